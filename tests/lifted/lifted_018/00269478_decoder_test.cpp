// Tests of the movie decoder control (generated/guest/lifted_018/00269478.cpp): the decoder's
// creation with its six library callbacks and the video input ring, the stream registration, the
// stop word, the wrappers of the video input ring and the library, and the six callbacks, each at
// its interface with recording stand-ins for the library and the ring routines.
#include <gtest/gtest.h>

#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kCreate = 0x0026CD00, kDecodeMode = 0x0026CE18, kStream = 0x0026CE20, kFreeRegions = 0x0026CE40,
              kCommit = 0x0026CE48, kStopClear = 0x0026CE50, kDelete = 0x0026CE58, kStopRequest = 0x0026CE90,
              kStopRead = 0x0026CEA0, kStopSwap = 0x0026CEA8, kStamp = 0x0026CEB8, kHeld = 0x0026CEF8,
              kFreeTotal = 0x0026CF18, kSendAudio = 0x0026D3F0;
constexpr u32 kOnError = 0x0026D1A0, kOnIpuWait = 0x0026D1C8, kOnFeedStop = 0x0026D200,
              kOnFeedRestart = 0x0026D228, kOnConversion = 0x0026D250, kOnTimeStamp = 0x0026D278;
constexpr u32 kMpegCreate = 0x0028EAC8, kAddCallback = 0x0028EF28, kAddStream = 0x0028E238,
              kMpegDelete = 0x0028ED08, kSetDecodeMode = 0x0028EE28;
constexpr u32 kRingCreate = 0x0026BB50, kRingFree = 0x0026BDC0, kRingCommit = 0x0026BEA8, kRingDelete = 0x0026C510,
              kRingHeld = 0x0026C5A0, kStampPut = 0x0026C8A8, kStampGet = 0x0026C980, kFeedStep = 0x0026BEF8,
              kFeedStop = 0x0026C0F8, kFeedRestart = 0x0026C1F8, kAudioStep = 0x0026A058, kYield = 0x002698F0,
              kPadPoll = 0x00277438, kDebugPrint = 0x00284D80;
constexpr u32 kState = 0x00428930, kRing = 0x00428978, kStop = 0x004289D8, kAudio = 0x004289E8;

TEST(MovieDecoder, CreationRegistersTheSixCallbacksThenTheRing) {
  Rows rows({kCreate});
  StandIns s;
  for (u32 a : {kMpegCreate, kAddCallback, kStopClear, kRingCreate}) s.Add(a, StandIns::Returns(0x99));
  const CallResult r =
      Call(kCreate, {kState, 0x01000000, 0x13B800, 0x01200000, 0x01240000, 128, 0x01250000, 640}, Returns::kWord);
  EXPECT_EQ(r.v0, 1u);
  ASSERT_TRUE(CallsAre(s, {kMpegCreate, kAddCallback, kAddCallback, kAddCallback, kAddCallback, kAddCallback,
                           kAddCallback, kStopClear, kRingCreate}));
  const RecordedCall& create = s.Calls(kMpegCreate)[0];
  EXPECT_EQ(create.Arg(0), kState);
  EXPECT_EQ(create.Arg(1), 0x01000000u);
  EXPECT_EQ(create.Arg(2), 0x13B800u);
  const std::vector<u32> routines = {kOnError, kOnIpuWait, kOnFeedStop, kOnFeedRestart, kOnConversion, kOnTimeStamp};
  for (u32 type = 0; type < 6; ++type) {
    const RecordedCall& add = s.Calls(kAddCallback)[type];
    EXPECT_EQ(add.Arg(0), kState);
    EXPECT_EQ(add.Arg(1), type);
    EXPECT_EQ(add.Arg(2), routines[type]);
    EXPECT_EQ(add.Arg(3), 0u);
  }
  EXPECT_EQ(s.Calls(kStopClear)[0].Arg(0), kState);
  const RecordedCall& ring = s.Calls(kRingCreate)[0];
  EXPECT_EQ(ring.Arg(0), kRing);
  EXPECT_EQ(ring.Arg(1), 0x01200000u);
  EXPECT_EQ(ring.Arg(2), 0x01240000u);
  EXPECT_EQ(ring.Arg(3), 128u);
  EXPECT_EQ(ring.Arg(4), 0x01250000u);
  EXPECT_EQ(ring.Arg(5), 640u);
  EXPECT_EQ(create.Ra(), kCreate + 16);
}

TEST(MovieDecoder, StreamRegistrationPassesItsFiveArgumentsOn) {
  Rows rows({kStream});
  StandIns s;
  s.Add(kAddStream, StandIns::Returns(0x26B000));
  EXPECT_EQ(Call(kStream, {kState, 2, 0, 0x26B628, 0x01000000}, Returns::kWord).v0, 1u);
  const RecordedCall& add = s.Calls(kAddStream)[0];
  EXPECT_EQ(add.Arg(0), kState);
  EXPECT_EQ(add.Arg(1), 2u);
  EXPECT_EQ(add.Arg(2), 0u);
  EXPECT_EQ(add.Arg(3), 0x26B628u);
  EXPECT_EQ(add.Arg(4), 0x01000000u);
}

TEST(MovieDecoder, StopWordRoutines) {
  Rows rows({kStopClear, kStopRequest, kStopRead, kStopSwap});
  Put32(kStop, 7);
  Call(kStopClear, {kState});
  EXPECT_EQ(Get32(kStop), 0u);
  EXPECT_EQ(Call(kStopRequest, {kState}, Returns::kWord).v0, 1u);
  EXPECT_EQ(Get32(kStop), 1u);
  EXPECT_EQ(Call(kStopRead, {kState}, Returns::kWord).v0, 1u);
  EXPECT_EQ(Call(kStopSwap, {kState, 3}, Returns::kWord).v0, 1u) << "the old word";
  EXPECT_EQ(Get32(kStop), 3u);
  Put32(kStop, 0xFFFFFFFF);
  EXPECT_EQ(Call(kStopRead, {kState}, Returns::kWord).v0, Arg32(0xFFFFFFFF)) << "sign-extended";
}

TEST(MovieDecoder, WrappersReachTheRingAndTheLibrary) {
  Rows rows({kFreeRegions, kCommit, kDelete, kHeld, kDecodeMode, kSendAudio});
  StandIns s;
  s.Add(kRingFree, StandIns::Returns(0x11));
  s.Add(kRingCommit, StandIns::Returns(0x22));
  s.Add(kRingDelete);
  s.Add(kMpegDelete, StandIns::Returns(1));
  s.Add(kRingHeld, StandIns::Returns(0x3000));
  s.Add(kSetDecodeMode, StandIns::Returns(0x44));
  s.Add(kAudioStep, StandIns::Returns(0x55));
  EXPECT_EQ(Call(kFreeRegions, {kState, 1, 2, 3, 4}, Returns::kWord).v0, 0x11u);
  const RecordedCall& f = s.Calls(kRingFree)[0];
  EXPECT_EQ(f.Arg(0), kRing);
  EXPECT_EQ((std::vector<u64>{f.Arg(1), f.Arg(2), f.Arg(3), f.Arg(4)}), (std::vector<u64>{1, 2, 3, 4}));
  EXPECT_EQ(f.Ra(), kReturnSentinel) << "a tail call";
  EXPECT_EQ(Call(kCommit, {kState, 0x1800}, Returns::kWord).v0, 0x22u);
  EXPECT_EQ(s.Calls(kRingCommit)[0].Arg(0), kRing);
  EXPECT_EQ(s.Calls(kRingCommit)[0].Arg(1), 0x1800u);
  EXPECT_EQ(Call(kDelete, {kState}, Returns::kWord).v0, 1u);
  EXPECT_EQ(s.Calls(kRingDelete)[0].Arg(0), kRing);
  EXPECT_EQ(s.Calls(kMpegDelete)[0].Arg(0), kState);
  EXPECT_EQ(Call(kHeld, {kState}, Returns::kWord).v0, 0x3000u);
  EXPECT_EQ(s.Calls(kRingHeld)[0].Arg(0), kRing);
  EXPECT_EQ(Call(kDecodeMode, {kState, 7, 8, 9}, Returns::kWord).v0, 0x44u);
  const RecordedCall& m = s.Calls(kSetDecodeMode)[0];
  EXPECT_EQ((std::vector<u64>{m.Arg(0), m.Arg(1), m.Arg(2), m.Arg(3)}), (std::vector<u64>{kState, 7, 8, 9}));
  EXPECT_EQ(Call(kSendAudio, {}, Returns::kWord).v0, 0x55u);
  EXPECT_EQ(s.Calls(kAudioStep)[0].Arg(0), kAudio);
}

TEST(MovieDecoder, FreeTotalSumsTheTwoRegionLengths) {
  Rows rows({kFreeTotal});
  StandIns s;
  s.Add(kFreeRegions, [](lifted::Context& c) {
    Put32(static_cast<u32>(c.gpr[lifted::kA1]), 0x01200000);
    Put32(static_cast<u32>(c.gpr[lifted::kA2]), 0x3800);
    Put32(static_cast<u32>(c.gpr[lifted::kA3]), 0x01210000);
    Put32(static_cast<u32>(c.gpr[lifted::kT0]), 0x800);
  });
  const CallResult r = Call(kFreeTotal, {kState}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 0x4000u);
  EXPECT_EQ(r.v1, 0x3800u);
  const RecordedCall& f = s.Calls(kFreeRegions)[0];
  EXPECT_EQ(f.Arg(0), kState);
  EXPECT_EQ(f.Arg(2), f.Arg(1) + 4);
  EXPECT_EQ(f.Arg(3), f.Arg(1) + 8);
  EXPECT_EQ(f.Arg(4), f.Arg(1) + 12);
}

TEST(MovieDecoder, TimeStampEntryHoldsTheOffsetInTheRingsData) {
  Rows rows({kStamp});
  struct Case {
    u32 data;
    u32 offset;
  };
  for (const Case t : {Case{0x01200000, 0}, Case{0x01234560, 0x34560}}) {
    StandIns s;
    s.Add(kStampPut, StandIns::Returns(0x66));
    s.Capture(kStampPut, {StandIns::AtRegister(lifted::kA1, 24)});
    Put32(kRing, 0x01200000);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kState, 0x0000000123456789ull, 0xFFFFFFFFFFFFFFFFull, t.data, 0x1000});
    const GuestResult r = CallGuest(ctx, kStamp, Returns::kWord);
    EXPECT_EQ(r.v0, 0x66u);
    const RecordedCall& put = s.Calls(kStampPut)[0];
    EXPECT_EQ(put.Arg(0), kRing);
    const std::vector<u32> entry = WordsOf(put.windows[0]);
    EXPECT_EQ(entry, (std::vector<u32>{0x23456789, 0x1, 0xFFFFFFFF, 0xFFFFFFFF, t.offset, 0x1000}));
  }
}

TEST(MovieDecoder, EveryCallbackReturnsOne) {
  Rows rows({kOnError, kOnIpuWait, kOnFeedStop, kOnFeedRestart, kOnConversion, kOnTimeStamp});
  StandIns s;
  for (u32 a : {kDebugPrint, kSendAudio, kYield, kFeedStep, kFeedStop, kFeedRestart, kPadPoll})
    s.Add(a, StandIns::Returns(0x7777));
  s.Add(kStampGet, [](lifted::Context& c) {
    const u32 rec = static_cast<u32>(c.gpr[lifted::kA1]);
    Put64(rec, 0x1111222233334444ull);
    Put64(rec + 8, 0x5555666677778888ull);
    c.gpr[lifted::kV0] = 0;
  });
  const u32 data = 0x00500000;
  PutWords(data, {5, 0xE0E0, 0, 0, 0, 0, 0, 0});
  struct Case {
    u32 routine;
    std::vector<u32> order;
  };
  const Case cases[] = {
      {kOnError, {kDebugPrint}},
      {kOnIpuWait, {kSendAudio, kYield, kFeedStep}},
      {kOnFeedStop, {kFeedStop}},
      {kOnFeedRestart, {kFeedRestart}},
      {kOnConversion, {kPadPoll, kSendAudio}},
      {kOnTimeStamp, {kStampGet}},
  };
  size_t seen = 0;
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.routine);
    EXPECT_EQ(Call(t.routine, {kState, data, 0}, Returns::kWord).v0, 1u);
    const std::vector<u32> order(s.Order().begin() + static_cast<long>(seen), s.Order().end());
    seen = s.Order().size();
    EXPECT_EQ(order, t.order);
  }
  EXPECT_EQ(s.Calls(kDebugPrint)[0].Arg(0), 0x004411C8u);
  EXPECT_EQ(s.Calls(kDebugPrint)[0].Arg(1), 0xE0E0u);
  for (u32 a : {kFeedStep, kFeedStop, kFeedRestart, kStampGet}) EXPECT_EQ(s.Calls(a)[0].Arg(0), kRing);
  EXPECT_EQ(Get64(data + 8), 0x1111222233334444ull) << "pts";
  EXPECT_EQ(Get64(data + 16), 0x5555666677778888ull) << "dts";
  EXPECT_EQ(Get32(data), 5u);
  EXPECT_EQ(Get32(data + 4), 0xE0E0u);
}

}  // namespace
