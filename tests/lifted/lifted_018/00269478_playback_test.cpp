// Tests of the movie playback's set-up, teardown and play loop (generated/guest/lifted_018/
// 00269478.cpp), and the yield, the idle thread's body and the message print they share, at their
// interface with recording stand-ins for every callee: the call order with the stated arguments,
// the thread parameter records, the DMA controller words, the missing-file exit, the skip rules
// and the wind-down.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kPlayLoop = 0x002696A8, kYield = 0x002698F0, kSetUp = 0x002698F8, kTeardown = 0x00269C10,
              kIdleBody = 0x00269CB8, kMessage = 0x00269CD0;
constexpr u32 kRotate = 0x00282FD0, kPrintf = 0x0029E158, kCreateThread = 0x00282F20, kStartThread = 0x00282F40,
              kDeleteThread = 0x00282F30, kTerminateThread = 0x00282F70, kExit = 0x00282D40,
              kAddIntc = 0x00282E00, kRemoveIntc = 0x00282E20, kAddDmac = 0x00282E30, kRemoveDmac = 0x00282E50,
              kEnableIntc = 0x00283BE8, kDisableIntc = 0x00283B80, kEnableDmac = 0x00283CB8,
              kDisableDmac = 0x00283C50, kClose = 0x00285F38, kRead = 0x00286160, kDemux = 0x0028DF48,
              kPadEdge = 0x00101F10;
constexpr u32 kAudioCreate = 0x00269CE0, kSoundOff = 0x00269D60, kAudioFree = 0x00269E28,
              kPreloaded = 0x00269F68, kSoundOn = 0x00269F80, kDisplaySetUp = 0x0026A460,
              kDisplayEnd = 0x0026A678, kFieldChain = 0x0026A680, kClear = 0x0026AA50, kDisplayOn = 0x0026B4B0,
              kDisplayOff = 0x0026B4F0, kRingCreate = 0x0026B830, kRingDelete = 0x0026B848,
              kPutBegin = 0x0026B850, kPutEnd = 0x0026B880, kGetBegin = 0x0026B8C8, kGetEnd = 0x0026B910,
              kOpen = 0x0026B990, kQueueCreate = 0x0026CB20, kQueueEnd = 0x0026CB68, kQueueFull = 0x0026CB80,
              kDecoderCreate = 0x0026CD00, kStream = 0x0026CE20, kDecoderDelete = 0x0026CE58,
              kStopRequest = 0x0026CE90, kStopRead = 0x0026CEA0, kEndCode = 0x0026CF50, kDrained = 0x0026D020;
constexpr u32 kState = 0x00428930, kDisplay = 0x004288E8, kQueue = 0x004288D0, kAudio = 0x004289E8;
constexpr u32 kTable = 0x00428A50;
constexpr u32 kDecodeId = 0x00441180, kIdleId = 0x00441184, kFd = 0x0044118C, kFileSize = 0x00441190,
              kSkipRequested = 0x0044119C, kSkipMask = 0x004411A0, kPadHeld = 0x002AD102, kPrevious = 0x00440658;
constexpr u32 kDCtrl = 0x1000E000, kDStat = 0x1000E010;

u64 A(const RecordedCall& c, int n) { return c.Arg(n); }

TEST(MovieShared, YieldIdleBodyAndMessage) {
  Rows rows({kYield, kIdleBody, kMessage});
  StandIns s;
  s.Add(kRotate, StandIns::Returns(0));
  s.Add(kPrintf, StandIns::Returns(0x2A));
  Call(kYield, {9});
  ASSERT_EQ(s.Calls(kRotate).size(), 1u);
  EXPECT_EQ(A(s.Calls(kRotate)[0], 0), 0u) << "priority 0";
  EXPECT_EQ(Call(kMessage, {0x00438428}, Returns::kWord).v0, 0x2Au);
  EXPECT_EQ(A(s.Calls(kPrintf)[0], 0), 0x00438440u);
  EXPECT_EQ(A(s.Calls(kPrintf)[0], 1), 0x00438428u);
  // The idle body never returns: the third yield ends the run.
  int yields = 0;
  s.Add(kRotate, [&](lifted::Context&) {
    if (++yields == 3) throw std::runtime_error("enough");
  });
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  EXPECT_THROW(CallGuest(ctx, kIdleBody), std::runtime_error);
  EXPECT_EQ(yields, 3);
  EXPECT_EQ(s.Calls(kRotate).back().Ra(), kIdleBody + 16) << "the yield's tail call keeps the body's ra";
  EXPECT_EQ(heads.Count(kIdleBody), 3u);
}

struct SetUpRun {
  StandIns s;
  std::vector<std::vector<u32>> records;
  explicit SetUpRun(i32 fd, u32 capacity = 5) {
    for (u32 a : {kRingCreate, kDisplaySetUp, kClear, kDecoderCreate, kAudioCreate, kStream, kFieldChain,
                  kStartThread, kEnableIntc, kEnableDmac, kMessage})
      s.Add(a);
    s.Add(kQueueCreate, [capacity](lifted::Context& c) {
      Put32(kQueue, static_cast<u32>(c.gpr[lifted::kA1]));
      Put32(kQueue + 4, static_cast<u32>(c.gpr[lifted::kA2]));
      Put32(kQueue + 0x10, capacity);
    });
    s.Add(kCreateThread, StandIns::Script({StandIns::Returns(0x21), StandIns::Returns(0x22)}));
    s.Capture(kCreateThread, {StandIns::AtRegister(lifted::kA0, 0x24)});
    s.Add(kOpen, StandIns::Returns(Arg32(static_cast<u32>(fd))));
    s.Add(kExit, StandIns::Throws(std::runtime_error("exit")));
    s.Add(kAddIntc, StandIns::Returns(0x31));
    s.Add(kAddDmac, StandIns::Returns(0x32));
    for (u32 i = 0; i < 11; ++i) Put32(kTable + 4 * i, 0x00800000 + 0x10000 * i);
    Put32(kDCtrl, 0x100);
  }
};

TEST(MovieSetUp, BuildsEverythingInOrderAndInstallsTheHandlersLast) {
  Rows rows({kSetUp});
  SetUpRun run(7);
  StandIns& s = run.s;
  ScriptedRegister ctrl(kDCtrl), stat(kDStat);
  ctrl.Reads({0x100});
  Call(kSetUp, {0x00500000});
  ASSERT_EQ(ctrl.Writes().size(), 1u);
  EXPECT_EQ(ctrl.Writes()[0].value, 0x103u);
  ASSERT_EQ(stat.Writes().size(), 1u);
  EXPECT_EQ(stat.Writes()[0].value, 4u);
  std::vector<u32> order = {kRingCreate, kDisplaySetUp, kClear, kDecoderCreate, kAudioCreate, kStream, kStream,
                            kQueueCreate};
  for (int i = 0; i < 10; ++i) order.push_back(kFieldChain);
  for (u32 a : {kCreateThread, kStartThread, kCreateThread, kStartThread, kOpen, kAddIntc, kEnableIntc, kAddDmac,
                kEnableDmac})
    order.push_back(a);
  ASSERT_EQ(s.Order(), order);
  EXPECT_EQ(A(s.Calls(kRingCreate)[0], 0), 0x00800000u + 0xA0000u);
  const RecordedCall& d = s.Calls(kDisplaySetUp)[0];
  EXPECT_EQ((std::vector<u64>{A(d, 0), A(d, 1), A(d, 2), A(d, 3), A(d, 4), A(d, 5), A(d, 6)}),
            (std::vector<u64>{kDisplay, 0, 0, 640, 448, 640, 448}));
  EXPECT_EQ(A(s.Calls(kClear)[0], 0), kDisplay);
  EXPECT_EQ(A(s.Calls(kClear)[0], 1), 0u);
  const RecordedCall& dc = s.Calls(kDecoderCreate)[0];
  EXPECT_EQ((std::vector<u64>{A(dc, 0), A(dc, 1), A(dc, 2), A(dc, 3), A(dc, 4), A(dc, 5), A(dc, 6), A(dc, 7)}),
            (std::vector<u64>{kState, 0x00820000, 0x13B800, 0x00840000, 0x00850000, 128, 0x00880000, 640}));
  const RecordedCall& ac = s.Calls(kAudioCreate)[0];
  EXPECT_EQ((std::vector<u64>{A(ac, 0), A(ac, 1), A(ac, 2), A(ac, 3)}),
            (std::vector<u64>{kAudio, 0x00830000, 0xC000, 0x6000}));
  for (int i = 0; i < 2; ++i) {
    const RecordedCall& st = s.Calls(kStream)[static_cast<size_t>(i)];
    EXPECT_EQ((std::vector<u64>{A(st, 0), A(st, 1), A(st, 2), A(st, 3), A(st, 4)}),
              (std::vector<u64>{kState, i == 0 ? 0u : 2u, 0, i == 0 ? 0x26B500u : 0x26B628u, 0x008A0000}));
  }
  const RecordedCall& q = s.Calls(kQueueCreate)[0];
  EXPECT_EQ((std::vector<u64>{A(q, 0), A(q, 1), A(q, 2), A(q, 3)}),
            (std::vector<u64>{kQueue, 0x20860000, 0x00870000, 5}));
  for (u32 i = 0; i < 5; ++i) {
    for (u32 field = 0; field < 2; ++field) {
      const RecordedCall& f = s.Calls(kFieldChain)[2 * i + field];
      EXPECT_EQ(A(f, 0), kDisplay);
      EXPECT_EQ(A(f, 1), 0x00870000u + i * 0x85740u + (field == 0 ? 0x40u : 0x1AB40u));
      EXPECT_EQ(A(f, 2), 0x20860000u + i * 0x118000u);
      EXPECT_EQ(A(f, 3), field);
    }
  }
  const auto& threads = s.Calls(kCreateThread);
  const std::vector<u32> idle = WordsOf(threads[0].windows[0]), decode = WordsOf(threads[1].windows[0]);
  EXPECT_EQ((std::vector<u32>{idle[1], idle[2], idle[3], idle[4], idle[5], idle[8]}),
            (std::vector<u32>{0x269CB8, 0x00800000, 2048, 0x445470, 0, 0}));
  EXPECT_EQ((std::vector<u32>{decode[1], decode[2], decode[3], decode[4], decode[5], decode[8]}),
            (std::vector<u32>{0x26D068, 0x00810000, 0x4000, 0x445470, 0, 0}));
  EXPECT_EQ(Get32(kIdleId), 0x21u);
  EXPECT_EQ(Get32(kDecodeId), 0x22u);
  EXPECT_EQ(A(s.Calls(kStartThread)[0], 0), 0x21u);
  EXPECT_EQ(A(s.Calls(kStartThread)[0], 1), 0u);
  EXPECT_EQ(A(s.Calls(kStartThread)[1], 0), 0x22u);
  EXPECT_EQ(A(s.Calls(kStartThread)[1], 1), kState);
  EXPECT_EQ(A(s.Calls(kOpen)[0], 0), 0x00500000u);
  EXPECT_EQ(A(s.Calls(kOpen)[0], 1), kFileSize);
  EXPECT_EQ(Get32(kFd), 7u);
  EXPECT_EQ(A(s.Calls(kAddIntc)[0], 0), 2u);
  EXPECT_EQ(A(s.Calls(kAddIntc)[0], 1), 0x26B350u);
  EXPECT_EQ(A(s.Calls(kAddIntc)[0], 2), 0u);
  EXPECT_EQ(A(s.Calls(kAddDmac)[0], 0), 2u);
  EXPECT_EQ(A(s.Calls(kAddDmac)[0], 1), 0x26B470u);
  EXPECT_EQ(A(s.Calls(kAddDmac)[0], 2), 0u);
  EXPECT_EQ(Get32(kState + 0xB4), 0x31u);
  EXPECT_EQ(Get32(kState + 0xB0), 0x32u);
  EXPECT_EQ(A(s.Calls(kEnableIntc)[0], 0), 2u);
  EXPECT_EQ(A(s.Calls(kEnableDmac)[0], 0), 2u);
}

TEST(MovieSetUp, FrameQueueCapacityDrivesThePacketCount) {
  Rows rows({kSetUp});
  SetUpRun run(7, 2);
  Call(kSetUp, {0x00500000});
  EXPECT_EQ(run.s.Calls(kFieldChain).size(), 4u);
}

TEST(MovieSetUp, MissingMovieFileExitsWithOneBeforeAnyHandler) {
  Rows rows({kSetUp});
  SetUpRun run(-1);
  EXPECT_THROW(Call(kSetUp, {0x00500000}), std::runtime_error);
  const std::vector<u32>& order = run.s.Order();
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ((std::vector<u32>(order.end() - 3, order.end())), (std::vector<u32>{kOpen, kMessage, kExit}));
  EXPECT_TRUE(run.s.Calls(kAddIntc).empty());
  EXPECT_TRUE(run.s.Calls(kAddDmac).empty());
  EXPECT_EQ(A(run.s.Calls(kMessage)[0], 0), 0x00438428u);
  EXPECT_EQ(A(run.s.Calls(kExit)[0], 0), 1u);
  EXPECT_EQ(Get32(kFd), 0xFFFFFFFFu);
}

TEST(MovieTeardown, ReleasesInTheStatedOrder) {
  Rows rows({kTeardown});
  StandIns s;
  for (u32 a : {kDisplayEnd, kRingDelete, kQueueEnd, kTerminateThread, kDeleteThread, kDisableDmac, kRemoveDmac,
                kDisableIntc, kRemoveIntc, kDecoderDelete, kAudioFree})
    s.Add(a);
  s.Add(kClose, StandIns::Returns(Arg32(0xFFFFFFFE)));
  Put32(kDecodeId, 0x22);
  Put32(kIdleId, 0x21);
  Put32(kFd, 7);
  Put32(kState + 0xB0, 0x32);
  Put32(kState + 0xB4, 0x31);
  Put32(kTable + 40, 0x008A0000);
  const CallResult r = Call(kTeardown, {}, Returns::kWord);
  EXPECT_EQ(r.v0, Arg32(0xFFFFFFFE));
  ASSERT_TRUE(CallsAre(s, {kDisplayEnd, kRingDelete, kQueueEnd, kTerminateThread, kDeleteThread, kTerminateThread,
                           kDeleteThread, kDisableDmac, kRemoveDmac, kDisableIntc, kRemoveIntc, kDecoderDelete,
                           kAudioFree, kClose}));
  EXPECT_EQ(A(s.Calls(kDisplayEnd)[0], 0), kDisplay);
  EXPECT_EQ(A(s.Calls(kRingDelete)[0], 0), 0x008A0000u);
  EXPECT_EQ(A(s.Calls(kQueueEnd)[0], 0), kQueue);
  EXPECT_EQ(A(s.Calls(kTerminateThread)[0], 0), 0x22u);
  EXPECT_EQ(A(s.Calls(kDeleteThread)[0], 0), 0x22u);
  EXPECT_EQ(A(s.Calls(kTerminateThread)[1], 0), 0x21u);
  EXPECT_EQ(A(s.Calls(kDeleteThread)[1], 0), 0x21u);
  EXPECT_EQ(A(s.Calls(kDisableDmac)[0], 0), 2u);
  EXPECT_EQ(A(s.Calls(kRemoveDmac)[0], 0), 2u);
  EXPECT_EQ(A(s.Calls(kRemoveDmac)[0], 1), 0x32u);
  EXPECT_EQ(A(s.Calls(kDisableIntc)[0], 0), 2u);
  EXPECT_EQ(A(s.Calls(kRemoveIntc)[0], 0), 2u);
  EXPECT_EQ(A(s.Calls(kRemoveIntc)[0], 1), 0x31u);
  EXPECT_EQ(A(s.Calls(kDecoderDelete)[0], 0), kState);
  EXPECT_EQ(A(s.Calls(kAudioFree)[0], 0), kAudio);
  EXPECT_EQ(A(s.Calls(kClose)[0], 0), 7u);
}

// The play loop over a scripted file of `size` bytes: every read returns min(0x10000, left), the
// ring reports `free` bytes and holds what was read, the demultiplexer consumes all it is given,
// the stop word follows `stops` (the last repeats), the picture count follows `pictures` pass by
// pass, and the start tests answer `ready`.
struct LoopRun {
  StandIns s;
  i32 left;
  u32 held = 0;
  std::vector<u32> pictures;
  std::vector<u32> pad;  // the held buttons at each pad sample
  size_t pass = 0, samples = 0;
  LoopRun(i32 size, std::vector<u64> stops, std::vector<u32> pictures_per_pass, bool ready, u32 free = 0x10000,
          std::vector<u32> pad_samples = {0})
      : left(size), pictures(std::move(pictures_per_pass)), pad(std::move(pad_samples)) {
    std::vector<StandIns::Behaviour> stop_script;
    for (u64 v : stops) stop_script.push_back(StandIns::Returns(v));
    s.Add(kStopRead, [this, stop_script](lifted::Context& c) {
      const size_t k = s.Calls(kStopRead).size() - 1;
      stop_script[k < stop_script.size() ? k : stop_script.size() - 1](c);
      const size_t p = pass < pictures.size() ? pass : pictures.size() - 1;
      Put32(kState + 8, pictures[p]);
      ++pass;
    });
    s.Add(kPadEdge, [this](lifted::Context&) {
      Put16(kPadHeld, static_cast<u16>(pad[samples < pad.size() ? samples : pad.size() - 1]));
      ++samples;
    });
    s.Add(kStopRequest, StandIns::Returns(1));
    s.Add(kPutBegin, [free](lifted::Context& c) {
      Put32(static_cast<u32>(c.gpr[lifted::kA1]), 0x00900000);
      c.gpr[lifted::kV0] = free;
    });
    s.Add(kRead, [this](lifted::Context& c) {
      const i32 n = left < 0x10000 ? left : 0x10000;
      left -= n;
      held += static_cast<u32>(n);
      c.gpr[lifted::kV0] = Arg32(static_cast<u32>(n));
    });
    s.Add(kPutEnd);
    s.Add(kYield);
    s.Add(kGetBegin, [this](lifted::Context& c) {
      if (held != 0) Put32(static_cast<u32>(c.gpr[lifted::kA1]), 0x00910000);
      c.gpr[lifted::kV0] = held;
    });
    s.Add(kDemux, [](lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA2]; });
    s.Add(kGetEnd, [this](lifted::Context& c) { held -= static_cast<u32>(c.gpr[lifted::kA1]); });
    s.Add(kPreloaded, StandIns::Returns(ready ? 1 : 0));
    s.Add(kQueueFull, StandIns::Returns(1));
    s.Add(kDisplayOn);
    s.Add(kSoundOn);
    s.Add(kEndCode, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
    s.Add(kDrained, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
    s.Add(kDisplayOff);
    s.Add(kSoundOff);
    Put32(0x008A0000 + 0x50008, 0x50000);
  }
  CallResult Run(u32 skip, u32 size) {
    return Call(kPlayLoop, {kState, 0x008A0000, 5, size, skip}, Returns::kWord);
  }
};

TEST(MoviePlayLoop, ReadsDemultiplexesStartsAndWindsDown) {
  Rows rows({kPlayLoop});
  LoopRun run(0x18000, {0}, {0}, true);
  Put32(kSkipRequested, 1);
  const CallResult r = run.Run(1, 0x18000);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(Get32(kSkipRequested), 0u) << "cleared at the start; the pad is not sampled before picture 11";
  const auto& reads = run.s.Calls(kRead);
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(A(reads[0], 0), 5u);
  EXPECT_EQ(A(reads[0], 1), 0x00900000u);
  EXPECT_EQ(A(reads[0], 2), 0x10000u);
  EXPECT_EQ(A(run.s.Calls(kPutEnd)[1], 1), 0x8000u) << "the short last read";
  const auto& demux = run.s.Calls(kDemux);
  ASSERT_EQ(demux.size(), 2u);
  EXPECT_EQ((std::vector<u64>{A(demux[0], 0), A(demux[0], 1), A(demux[0], 2), A(demux[0], 3), A(demux[0], 4)}),
            (std::vector<u64>{kState, 0x00910000, 0x10000, 0x008A0000, 0x50000}));
  ASSERT_EQ(run.s.Calls(kDisplayOn).size(), 1u) << "started once";
  EXPECT_EQ(A(run.s.Calls(kDisplayOn)[0], 0), 1u);
  EXPECT_EQ(A(run.s.Calls(kSoundOn)[0], 0), kAudio);
  EXPECT_EQ(A(run.s.Calls(kQueueFull)[0], 0), kQueue);
  EXPECT_EQ(run.s.Calls(kPreloaded).size(), 1u) << "once started, the start test is skipped";
  ASSERT_TRUE(CallsInclude(run.s, {kEndCode, kYield, kEndCode, kDrained, kStopRead, kYield, kDrained, kDisplayOff,
                                   kSoundOff}));
  EXPECT_EQ(A(run.s.Calls(kSoundOff)[0], 0), kAudio);
  EXPECT_EQ(A(run.s.Calls(kEndCode)[0], 0), kState);
  EXPECT_TRUE(run.s.Calls(kPadEdge).empty());
}

TEST(MoviePlayLoop, TinyFileGoesStraightToTheWindDown) {
  Rows rows({kPlayLoop});
  LoopRun run(4, {0}, {0}, true);
  EXPECT_EQ(run.Run(1, 4).v0, 1u);
  EXPECT_TRUE(CallsAre(run.s, {kEndCode, kYield, kEndCode, kDrained, kStopRead, kYield, kDrained, kDisplayOff,
                               kSoundOff}));
}

TEST(MoviePlayLoop, StopWordThreeEndsTheMainLoopAndTheDrain) {
  Rows rows({kPlayLoop});
  LoopRun run(0x100000, {0, 3}, {0}, false);
  run.s.Add(kDrained, StandIns::Returns(0));
  EXPECT_EQ(run.Run(0, 0x100000).v0, 1u);
  EXPECT_EQ(run.s.Calls(kRead).size(), 1u);
  EXPECT_TRUE(run.s.Calls(kDisplayOn).empty()) << "never ready";
  EXPECT_EQ(run.s.Calls(kDrained).size(), 1u) << "stop word 3 leaves the drain";
  EXPECT_EQ(run.s.Calls(kQueueFull).size(), 0u) << "the audio test failed first";
}

TEST(MoviePlayLoop, SkipSamplesFromPictureElevenAndStopsFromSixteen) {
  struct Case {
    u32 enable, mask, previous;
    std::vector<u32> pictures, pad;
    size_t samples;
    bool requested;
    size_t stop_requests;
  };
  const Case cases[] = {
      // Start held at two samples: the second sets the request; 16 pictures stop it on every pass.
      {1, 8, 0, {11, 11, 16, 16}, {8}, 2, true, 2},
      // A press at the first sample of a word already holding the mask bit.
      {1, 8, 8, {12, 16, 16, 16}, {0}, 1, true, 3},
      // Mask 0: never skippable by the pad.
      {1, 0, 0xFFFF, {20, 20, 20, 20}, {0xFFFF}, 4, false, 0},
      // Pad off: no sample.
      {0, 8, 8, {20, 20, 20, 20}, {8}, 0, false, 0},
      // Below 11 pictures: no sample.
      {1, 8, 8, {10, 10, 10, 10}, {8}, 0, false, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.enable << " " << t.mask << " " << t.previous);
    Rows rows({kPlayLoop});
    LoopRun run(0x100000, {0, 0, 0, 0, 3}, t.pictures, false, 0x10000, t.pad);
    Put32(kSkipMask, t.mask);
    Put32(kPrevious, t.previous);
    run.Run(t.enable, 0x100000);
    EXPECT_EQ(run.samples, t.samples);
    EXPECT_EQ(Get32(kSkipRequested), t.requested ? 1u : 0u);
    ASSERT_EQ(run.s.Calls(kStopRequest).size(), t.stop_requests);
    if (!run.s.Calls(kStopRequest).empty()) { EXPECT_EQ(A(run.s.Calls(kStopRequest)[0], 0), kState); }
    if (t.samples > 0) { EXPECT_EQ(Get16(kPrevious), static_cast<u16>(t.pad.back())) << "the last sample is kept"; }
  }
}

TEST(MoviePlayLoop, ASkipSetElsewhereStillStopsFromPictureSixteen) {
  Rows rows({kPlayLoop});
  LoopRun run(0x100000, {0, 0, 3}, {15, 16}, false);
  run.s.Add(kPutBegin, [](lifted::Context& c) {
    Put32(kSkipRequested, 1);
    c.gpr[lifted::kV0] = 0;
  });
  run.Run(0, 0x100000);
  EXPECT_EQ(run.s.Calls(kStopRequest).size(), 1u);
  EXPECT_TRUE(run.s.Calls(kRead).empty()) << "no free piece of 0x10000";
}

}  // namespace
