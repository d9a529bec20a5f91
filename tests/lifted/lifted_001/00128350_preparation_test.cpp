// Tests of the mission and versus stage preparations of the slice
// generated/guest/lifted_001/00128350.cpp: the published stage words, the descriptor links and
// their one relocation, the machines' and second-table descriptor words, the third-table
// relocation and the calls in order; the mission's module handshake through scripted module
// stand-ins: success, a failing status, a timeout, a late reply, a differing reply.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// The guest addresses lie far enough apart that no table runs into another: the highest word
// written from kQ is near 0x0106A300, well below kRecord at 0x01C00000.
constexpr u32 kRecord = 0x01C00000, kQ = 0x01000000, kFirst = 0x01C10000, kSecond = 0x01C20000;
constexpr u32 kComp1 = 0x01C30000, kComp2 = 0x01C40000;

struct Prep {
  GuestTable table;
  StandIns stand_ins;

  explicit Prep(u32 routine) {
    AddGameRow(table, routine);
    table.Register();
    for (u32 a :
         {game::kEnvironment, game::kScriptReset,  game::kBlank,      game::kSwap,           game::kChainPass,
          game::kChainPass2,  game::kChainPass3,   game::kChainPass4, game::kChainPass5,     game::kScreenFill,
          game::kPreset,      game::kSetPixelTest, game::kSync,       game::kLoadingPicture, game::kMessageReset,
          game::kMessageOpen, game::kMessageDraw,  game::kHoldOn,     game::kHoldOff,        game::kModuleUpdate,
          game::kMusicStep,   game::kShutDown,     game::kLinkQueue,  game::kIncomingTake,   game::kLinkCount,
          game::kLinkFill,    game::kStateBlock,   game::kModuleRun,  game::kStrcmp}) {
      stand_ins.Add(a);
    }
    stand_ins.Add(game::kEnvironment, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] + 0x40; });
    // The fill has to write memory for real: the handshake test compares whole 128-byte buffers,
    // and their zero tails come from these calls.
    stand_ins.Add(game::kFill, [](Context& c) {
      for (u32 n = 0; n < static_cast<u32>(c.gpr[lifted::kA2]); ++n) {
        Put8(static_cast<u32>(c.gpr[lifted::kA0]) + n, static_cast<u8>(c.gpr[lifted::kA1]));
      }
    });
    // The routine reaches everything else from this one word: it leads to kRecord, whose first
    // word leads to kQ.
    Put32(game::kHeapWord, kRecord);
    // The words at 0x08 and 0x14 become arguments of the environment and script-reset calls. The
    // words from 0x2C on are published to fixed globals, and 0xCAFE0030 is a marker that is copied
    // but not followed here.
    PutRecord(kRecord, {U32(0x00, kQ), U32(0x08, 0x01E80000), U32(0x14, 0x01D00000), U32(0x2C, kFirst),
                        U32(0x30, 0xCAFE0030), U32(0x34, kSecond), U32(0x3C, kComp1), U32(0x44, kComp2)});
    // These halfwords are entry counts. The one at 0 counts first-table objects; two entries each
    // show that the strides are applied, which one entry could not.
    PutRecord(kQ, {U16(0, 2), U16(4, 2), U16(8, 2)});
    for (u32 i = 0; i < 2; ++i) {
      // Words 44, 48 and 56 hold offsets that must gain kQ, so 0x101 becomes 0x01000101 for i = 1.
      // Words 40, 52 and 60 are neighbours that must stay as they are.
      PutRecord(kQ + 0x6A280 + 64 * i, {U32(40, 0x11), U32(44, 0x100 + i), U32(48, 0x200 + i), U32(52, 0x22),
                                        U32(56, 0x300 + i), U32(60, 0x33)});
      // Third-table entries are 480 bytes apart. The word at 0x48318 is relocated, while the 0x44
      // just before it catches a write at the wrong offset.
      Put32(kQ + 0x48318 + 480 * i, 0x400 + i);
      Put32(kQ + 0x48314 + 480 * i, 0x44);
    }
    // Distinct markers in the two second-table records tell an overwritten descriptor word
    // (mission) from one left alone (versus).
    Put32(kSecond + 0xC0, 0x77);
    Put32(kSecond + 384 + 0xC0, 0x78);
    // The text is 19 characters long, the same length as the 0xEE run below. Each fills the
    // opening of a 128-byte stack buffer, and the fill call clears the other 109 bytes.
    PutString(0x00433980, "KV2 MODULE HELLO 01");
    PutBytes(0x00433998, std::vector<u8>(19, 0xEE));
  }
};

// Checks the memory effects that both preparations share. The flag changes just the second-table
// expectations at the end, since the mission links those records and the versus preparation does
// not.
void CheckStageSteps(bool mission) {
  EXPECT_EQ(Get32(kRecord + 0x08), 0x01E80040u) << "the environment's result stored back";
  EXPECT_EQ(Get32(game::kStageData), kQ);
  EXPECT_EQ(Get32(game::kObjectTableWord), kFirst);
  EXPECT_EQ(Get32(0x00440734), 0xCAFE0030u);
  EXPECT_EQ(Get32(game::kBodyTableWord), kSecond);
  EXPECT_EQ(Get32(0x00440740), kComp1);
  EXPECT_EQ(Get32(game::kShadowTableWord), kComp2);
  for (u32 i = 0; i < 2; ++i) {
    const u32 d = kQ + 0x6A280 + 64 * i;
    // Each first-table record gets its own descriptor at 0xC0 and its own kComp1 entry at 0xF8, so
    // i = 1 expects the descriptor at 0x0106A2C0 and the entry at kComp1 + 384.
    EXPECT_EQ(Get32(kFirst + 384 * i + 0xC0), d);
    EXPECT_EQ(Get32(kFirst + 384 * i + 0xF8), kComp1 + 384 * i);
    // Comparing with exactly one added kQ also catches a double relocation, which would leave
    // 0x02000100 in word 44 of the first descriptor.
    EXPECT_EQ((std::vector<u32>{Get32(d + 40), Get32(d + 44), Get32(d + 48), Get32(d + 52), Get32(d + 56),
                                Get32(d + 60)}),
              (std::vector<u32>{0x11, kQ + 0x100 + i, kQ + 0x200 + i, 0x22, kQ + 0x300 + i, 0x33}));
    EXPECT_EQ(Get32(kQ + 0x48318 + 480 * i), kQ + 0x400 + i);
    EXPECT_EQ(Get32(kQ + 0x48314 + 480 * i), 0x44u);
  }
  // The two machine records are 384 bytes apart, and both receive the first descriptor, not one
  // descriptor each.
  EXPECT_EQ(Get32(0x002C2BC0), kQ + 0x6A280);
  EXPECT_EQ(Get32(0x002C2D40), kQ + 0x6A280);
  EXPECT_EQ(Get32(kSecond + 0xC0), mission ? kQ + 0x6A280 : 0x77u);
  EXPECT_EQ(Get32(kSecond + 384 + 0xC0), mission ? kQ + 0x6A280 : 0x78u);
}

TEST(StagePreparation, TheVersusPreparationPublishesLinksRelocatesAndBuildsThreeChains) {
  Prep prep(game::kVersus);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kVersus);
  // The blank comes after the environment and script reset here, whereas the mission blanks first.
  // An ASSERT is used because the argument checks below index into the recorded calls.
  ASSERT_EQ(prep.stand_ins.Order(), (std::vector<u32>{game::kEnvironment, game::kScriptReset, game::kBlank,
                                                      game::kChainPass, game::kChainPass3, game::kChainPass2}));
  // The recorded argument is the value before the result was stored back, hence 0x01E80000 and not
  // 0x01E80040.
  EXPECT_EQ(prep.stand_ins.Calls(game::kEnvironment)[0].Arg(0), 0x01E80000u);
  EXPECT_EQ(prep.stand_ins.Calls(game::kScriptReset)[0].Arg(0), 0x01D00000u);
  CheckStageSteps(false);
}

TEST(StagePreparation, TheMissionPreparationWithoutHandshakeReturnsZero) {
  // Mode 1 is the one that starts the handshake, so these values lie on both sides of it, with
  // 0xFF as the largest byte.
  for (u8 mode : {0, 2, 0xFF}) {
    Prep prep(game::kPrepareMissionStage);
    Put8(game::kGameMode, mode);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kPrepareMissionStage, Returns::kWord).Word(), 0);
    EXPECT_EQ(prep.stand_ins.Order(),
              (std::vector<u32>{game::kBlank, game::kEnvironment, game::kScriptReset, game::kChainPass,
                                game::kChainPass3, game::kChainPass2, game::kChainPass4, game::kChainPass5}));
    CheckStageSteps(true);
  }
}

TEST(StagePreparation, WithNoFirstTableObjectsTheMachinesStillGetTheFirstRecordsWord) {
  Prep prep(game::kVersus);
  // Just the halfwords at 0 and 8 are zeroed, which empties the descriptor and third-table loops;
  // the count at 4 stays 2.
  PutRecord(kQ, {U16(0, 0), U16(8, 0)});
  // No link is written when the count is zero, so the machines must receive whatever the first
  // record already holds. The marker 0x5151 shows that the word is read from the record and not
  // computed from kQ.
  Put32(kFirst + 0xC0, 0x5151);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kVersus);
  EXPECT_EQ(Get32(0x002C2BC0), 0x5151u);
  EXPECT_EQ(Get32(0x002C2D40), 0x5151u);
  EXPECT_EQ(Get32(kFirst + 0xF8), 0u);
  EXPECT_EQ(Get32(kQ + 0x6A280 + 44), 0x100u) << "no descriptor relocated";
  EXPECT_EQ(Get32(kQ + 0x48318), 0x400u) << "no third-table word relocated";
}

// Joins n copies of v, which lets waits of 1200 frames be compared call by call. An n of zero
// gives an empty list.
std::vector<u32> Repeat(const std::vector<u32>& v, int n) {
  std::vector<u32> out;
  for (int k = 0; k < n; ++k) out.insert(out.end(), v.begin(), v.end());
  return out;
}

const std::vector<u32> kStageCalls = {game::kBlank,      game::kEnvironment, game::kScriptReset, game::kChainPass,
                                      game::kChainPass3, game::kChainPass2,  game::kChainPass4,  game::kChainPass5};
// Each failing outcome starts with these three calls, before the message is reset and opened.
const std::vector<u32> kFailCalls = {game::kMusicStep, game::kHoldOff, game::kShutDown};
// One frame of waiting for the module to become ready. It has the same calls as kExchangeFrame,
// but the preset comes before the screen fill; in the exchange the two change places.
const std::vector<u32> kWaitFrame = {game::kPreset, game::kSync,           game::kScreenFill,
                                     game::kSync,   game::kLoadingPicture, game::kSync};
const std::vector<u32> kExchangeFrame = {game::kScreenFill, game::kSync,           game::kPreset,
                                         game::kSync,       game::kLoadingPicture, game::kSync};
// One frame of the failure message. It sets the pixel test twice, which the parity check on
// Word(0) further down relies on.
const std::vector<u32> kMessageFrame = {game::kSwap,         game::kPreset, game::kSync,       game::kSetPixelTest,
                                        game::kSetPixelTest, game::kSync,   game::kScreenFill, game::kSync,
                                        game::kMessageDraw,  game::kSync};

// Taking an initializer list lets named sequences and short braced lists be mixed in one
// expression.
std::vector<u32> Cat(std::initializer_list<std::vector<u32>> parts) {
  std::vector<u32> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Runs the mission preparation in mode 1 against scripted statuses, received counts and queue
// levels, then compares the complete call order. Both waits last at most 1200 frames: after that
// many, one more swap and module update lead straight to the failure message, without another
// count read in the reply wait.
TEST(ModuleHandshake, TheCallsFollowEachOutcome) {
  // The message stays up for 251 frames of ten calls, so a failure adds 2516 calls in all,
  // counting the five before the frames and the closing blank.
  const std::vector<u32> failure =
      Cat({kFailCalls, {game::kMessageReset, game::kMessageOpen}, Repeat(kMessageFrame, 251), {game::kBlank}});
  struct Case {
    const char* what;
    // Status 3 means ready, 0 and 1 keep waiting, and -2 fails at the first read.
    std::vector<i64> statuses;  // per status read; the last repeats
    // The reply counts as arrived from 128 bytes on: 127 waits until the limit, while 128 and 200
    // go on.
    std::vector<u64> received;  // per read of the received count; the last repeats
    // Read once enough bytes have been received, and it must be 0 to proceed. In the late-reply
    // case the counts 0, 200, 200 meet queue values of 5 and then 0, so the reply is taken on the
    // third exchange frame.
    std::vector<i64> queued;
    // The comparison's result: 0 accepts the reply, 1 leads to the failure message and -1.
    u64 compare;
    std::vector<u32> calls;  // after the stage calls and the hold
    i32 result;
  };
  // Both fills run before the first status is read, so even the failing cases record two of them.
  const std::vector<u32> open = {game::kFill, game::kFill, game::kScreenFill};
  // clang-format off
  const std::vector<Case> cases = {
      {"ready at once", {3}, {128}, {0}, 0,
       Cat({open,
            {game::kSwap, game::kModuleUpdate, game::kLinkQueue, game::kScreenFill, game::kSwap, game::kModuleUpdate,
             game::kLinkCount, game::kLinkFill, game::kIncomingTake, game::kStrcmp, game::kStateBlock, game::kModuleRun,
             game::kBlank}}), 0},
      {"ready on the third frame, reply late", {0, 1, 3}, {0, 200}, {5, 0}, 0,
       Cat({open, {game::kSwap, game::kModuleUpdate}, kWaitFrame, {game::kSwap, game::kModuleUpdate}, kWaitFrame,
            {game::kSwap, game::kModuleUpdate, game::kLinkQueue, game::kScreenFill},
            {game::kSwap, game::kModuleUpdate, game::kLinkCount}, kExchangeFrame,
            {game::kSwap, game::kModuleUpdate, game::kLinkCount, game::kLinkFill}, kExchangeFrame,
            {game::kSwap, game::kModuleUpdate, game::kLinkCount, game::kLinkFill, game::kIncomingTake, game::kStrcmp,
             game::kStateBlock, game::kModuleRun, game::kBlank}}), 0},
      {"a negative status", {-2}, {0}, {0}, 0, Cat({open, {game::kSwap, game::kModuleUpdate}, failure}), -1},
      {"a differing reply", {3}, {128}, {0}, 1,
       Cat({open,
            {game::kSwap, game::kModuleUpdate, game::kLinkQueue, game::kScreenFill, game::kSwap, game::kModuleUpdate,
             game::kLinkCount, game::kLinkFill, game::kIncomingTake, game::kStrcmp}, failure}), -1},
      {"never ready", {0}, {0}, {0}, 0,
       Cat({open, Repeat(Cat({{game::kSwap, game::kModuleUpdate}, kWaitFrame}), 1200),
            {game::kSwap, game::kModuleUpdate}, failure}), -1},
      {"no reply", {3}, {127}, {0}, 0,
       Cat({open, {game::kSwap, game::kModuleUpdate, game::kLinkQueue, game::kScreenFill},
            Repeat(Cat({{game::kSwap, game::kModuleUpdate, game::kLinkCount}, kExchangeFrame}), 1200),
            {game::kSwap, game::kModuleUpdate}, failure}), -1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Prep prep(game::kPrepareMissionStage);
    Put8(game::kGameMode, 1);
    auto script = [](std::vector<i64> values) {
      auto n = std::make_shared<size_t>(0);
      return [values, n](Context& c) {
        c.gpr[lifted::kV0] = static_cast<u64>(values[std::min(*n, values.size() - 1)]);
        ++*n;
      };
    };
    prep.stand_ins.Add(game::kModuleUpdate, script(k.statuses));
    prep.stand_ins.Add(game::kLinkCount, script(std::vector<i64>(k.received.begin(), k.received.end())));
    prep.stand_ins.Add(game::kLinkFill, script(k.queued));
    prep.stand_ins.Add(game::kStrcmp, StandIns::Returns(k.compare));
    // The buffers live in the routine's stack frame, so their 128 bytes are captured at the moment
    // of the call; afterwards the frame may have been reused.
    prep.stand_ins.Capture(game::kLinkQueue, {StandIns::AtRegister(lifted::kA0, 128)});
    prep.stand_ins.Capture(game::kStrcmp, {StandIns::AtRegister(lifted::kA1, 128)});
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kPrepareMissionStage, Returns::kWord).Word(), k.result);
    ASSERT_EQ(prep.stand_ins.Order(), Cat({kStageCalls, {game::kHoldOn}, k.calls}));
    // The expected message is 19 characters followed by 109 zeros, 128 bytes together.
    std::vector<u8> sent(128, 0);
    std::memcpy(sent.data(), "KV2 MODULE HELLO 01", 19);
    // The negative status and the never-ready case fail before anything is queued, so there is no
    // send to check.
    if (!prep.stand_ins.Calls(game::kLinkQueue).empty()) {
      const RecordedCall& send = prep.stand_ins.Calls(game::kLinkQueue)[0];
      EXPECT_EQ(send.windows[0], sent);
      EXPECT_EQ(send.Arg(1), 128u);
      // The outgoing buffer fills sp + 16 to sp + 143, and the reply buffer checked below starts
      // right after it at sp + 144.
      EXPECT_EQ(send.Arg(0), send.Sp() + 16);
    }
    if (!prep.stand_ins.Calls(game::kStrcmp).empty()) {
      const RecordedCall& cmp = prep.stand_ins.Calls(game::kStrcmp)[0];
      EXPECT_EQ(cmp.Arg(0), cmp.Sp() + 16);
      EXPECT_EQ(cmp.Arg(1), cmp.Sp() + 144);
      std::vector<u8> reply(128, 0);
      std::fill(reply.begin(), reply.begin() + 19, 0xEE);
      EXPECT_EQ(cmp.windows[0], reply) << "the reply buffer's opening bytes and zeros (the stand-in receives nothing)";
      // The receive call must be given the same buffer that is compared afterwards.
      EXPECT_EQ(prep.stand_ins.Calls(game::kIncomingTake)[0].Arg(0), cmp.Sp() + 144);
    }
    if (!prep.stand_ins.Calls(game::kStateBlock).empty()) {
      const RecordedCall& st = prep.stand_ins.Calls(game::kStateBlock)[0];
      // The fifth argument is -1 as a full 64-bit register value.
      EXPECT_EQ((std::vector<u64>{st.Arg(0), st.Arg(1), st.Arg(2), st.Arg(3), st.Arg(4)}),
                (std::vector<u64>{2, 36, 60, 0, 0xFFFFFFFFFFFFFFFFull}));
    }
    const auto& fills = prep.stand_ins.Calls(game::kFill);
    ASSERT_EQ(fills.size(), 2u);
    for (size_t n = 0; n < 2; ++n) {
      // The fills start just past the 19 copied bytes: 16 + 19 = 35 for the outgoing buffer and
      // 144 + 19 = 163 for the reply. Each clears the remaining 128 - 19 = 109 bytes.
      EXPECT_EQ((std::vector<u64>{fills[n].Arg(0), fills[n].Arg(1), fills[n].Arg(2)}),
                (std::vector<u64>{fills[n].Sp() + (n == 0 ? 35u : 163u), 0, 109}));
    }
    const auto& pixels = prep.stand_ins.Calls(game::kSetPixelTest);
    for (size_t n = 0; n < pixels.size(); ++n) {
      EXPECT_EQ((std::vector<u64>{pixels[n].Arg(0), pixels[n].Arg(1), pixels[n].Arg(2), pixels[n].Arg(3),
                                  pixels[n].Arg(4), pixels[n].Arg(5), pixels[n].Arg(6), pixels[n].Arg(7)}),
                (std::vector<u64>{0, 0, 255, 0, 0, 0, 1, 1}));
      // The two pixel tests of a message frame differ in this word alone: 1 at even positions and
      // 2 at odd ones, through all 502 calls of a failure. Successful cases record none.
      ASSERT_EQ(pixels[n].Word(0), n % 2 == 0 ? 1u : 2u) << "pixel test " << n;
    }
    for (const RecordedCall& f : prep.stand_ins.Calls(game::kScreenFill)) {
      EXPECT_EQ((std::vector<u64>{f.Arg(0), f.Arg(1), f.Arg(2), f.Arg(3)}), (std::vector<u64>{0, 0, 0, 128}));
    }
    for (const RecordedCall& p : prep.stand_ins.Calls(game::kLoadingPicture)) EXPECT_EQ(p.Arg(0), 1u);
    if (!prep.stand_ins.Calls(game::kMessageOpen).empty()) {
      EXPECT_EQ(prep.stand_ins.Calls(game::kMessageOpen)[0].Arg(0), 2u);
    }
  }
}

}  // namespace
