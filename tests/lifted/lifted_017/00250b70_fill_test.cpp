// Tests of the save and load screen gauge's fill drawer F_002525C8
// (generated/guest/lifted_017/00250b70.cpp): the packet word for word against the independent
// model beside it (00250b70_fill_model.py) for empty, full, between and out-of-range values, the
// hidden and set-up-only cases, the blend selection, both of the screens' record addresses, the
// send's registers and the loop head on the path of state 1. The send is a stand-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;

// Draws the gauge's fill for a table of records and compares what reaches the buffer with a Python
// model given the same input bits. ModelInput turns a case into the model's input and LayRecord
// writes the same case into guest memory, so the two must agree on every field. The model's answer
// selects one of three checks: untouched memory, set-up words without a send, or a complete
// packet. The packet is copied at the moment of the send, and the buffers are poisoned again for
// each case.
constexpr u32 kBuffer0 = 0x70000000, kBuffer1 = 0x70001000;
constexpr u32 kWorkArea = 0x00600000;
// The two records are 0x70 = 112 bytes apart, the size that LayRecord fills, so they lie next to
// each other.
constexpr u32 kRecords[] = {kWorkArea + 0x46F0, kWorkArea + 0x4760};

const std::string kModel = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_017/00250b70_fill_model.py";

// One row of input for both the model and the guest. The order is that of the model's input, not
// of the record: the state, delay and rest here are stored as state, rest, delay.
struct Case {
  const char* name;
  float f[10];  // x y w h final_width final_height bar_left inset length least
  int state, delay, rest, value, alpha;
};

// The screens' gauge: final box 208 x 24, bar at 16 with inset 8, length 129, shown from 10 on.
const Case kCases[] = {
    {"empty", {204, 40, 208, 24, 208, 24, 16, 8, 129, 10}, 3, 0, 9, 0, 128},
    {"between", {204, 40, 208, 24, 208, 24, 16, 8, 129, 10}, 1, 0, 4, 63, 128},
    {"full", {204, 40, 208, 24, 208, 24, 16, 8, 129, 10}, 2, 0, 1, 127, 100},
    {"opening, blended", {230.5f, 44.25f, 101.3f, 13.7f, 208, 24, 16, 8, 129, 10}, 1, 0, 0, 40, 57},
    {"closing, blended", {210, 41, 150, 20, 208, 24, 16, 8, 129, 10}, 2, 0, 0, 90, 33},
    {"past full", {204, 40, 208, 24, 208, 24, 16, 8, 129, 10}, 3, 0, 0, 300, 128},
    {"length 2: largest share", {204, 40, 500, 24, 208, 24, 16, 8, 2, 10}, 3, 0, 0, 5, 128},
    {"negative value", {204, 40, 208, 24, 208, 24, 16, 8, 129, 10}, 3, 0, 0, -7, 128},
    {"zero final width", {204, 40, 208, 24, 0, 24, 16, 8, 129, 10}, 3, 0, 0, 20, 128},
    {"state 0", {204, 40, 208, 24, 208, 24, 16, 8, 129, 10}, 0, 0, 0, 63, 128},
    {"state 1 with delay", {204, 40, 208, 24, 208, 24, 16, 8, 129, 10}, 1, 2, 0, 63, 128},
    {"state 2 with delay", {204, 40, 208, 24, 208, 24, 16, 8, 129, 10}, 2, 2, 0, 63, 128},
    {"zero width", {204, 40, 0, 24, 208, 24, 16, 8, 129, 10}, 3, 0, 0, 63, 128},
    {"denormal height", {204, 40, 208, 1e-40f, 208, 24, 16, 8, 129, 10}, 3, 0, 0, 63, 128},
    {"below least height", {204, 40, 208, 9.5f, 208, 24, 16, 8, 129, 10}, 3, 0, 0, 63, 128},
    {"least 0", {204, 40, 208, 24, 208, 24, 16, 8, 129, 0}, 3, 0, 0, 63, 128},
    {"short bar", {204, 40, 6, 24, 208, 24, 16, 8, 129, 10}, 3, 0, 0, 63, 128},
};

// Floats travel as their 32-bit patterns in hex, so denormals and fractions reach the model
// without rounding. The integers are written in decimal, with the depth pattern last.
std::string ModelInput(const Case& k, u32 depth) {
  std::string s;
  // Eight hex digits, a space and the terminating zero take 10 bytes, so 16 are enough; the same
  // buffer serves the depth after the loop.
  char b[16];
  for (float v : k.f) {
    std::snprintf(b, sizeof b, "%08x ", Bits(v));
    s += b;
  }
  std::snprintf(b, sizeof b, "%08x", depth);
  return s + std::to_string(k.state) + " " + std::to_string(k.delay) + " " + std::to_string(k.rest) + " " +
         std::to_string(k.value) + " " + std::to_string(k.alpha) + " " + b + "\\n";
}

// The first four floats go to +0 and the other six to +24. The eight bytes between them keep their
// poison, so a result that depended on them would differ from the model's.
void LayRecord(u32 r, const Case& k) {
  Poison(r, 112, 0x5A);
  for (u32 n = 0; n < 4; ++n) PutF32(r + 4 * n, k.f[n]);
  for (u32 n = 0; n < 6; ++n) PutF32(r + 24 + 4 * n, k.f[4 + n]);
  Put8(r + 48, static_cast<u8>(k.state));
  Put8(r + 49, static_cast<u8>(k.rest));
  Put8(r + 50, static_cast<u8>(k.delay));
  // The cast keeps the bit pattern, so the value -7 is stored as 0xFFFFFFF9.
  Put32(r + 52, static_cast<u32>(k.value));
  Put32(r + 76, static_cast<u32>(k.alpha));
}

// Runs all cases at both record addresses, because the routine must give the same packet for
// either. Registers, record bytes and the unused buffer are checked whatever the model answers.
TEST(GaugeFill, PacketsAgainstModel) {
  const u32 depth = Bits(100.0f);
  for (u32 record : kRecords) {
    for (const Case& k : kCases) {
      SCOPED_TRACE(k.name);
      const std::string expected = ModelText(kModel, ModelInput(k, depth));
      Rows rows({game::kFilledRect});
      StandIns s;
      std::vector<u32> packet;
      // Copies 56 words, which is 224 bytes or 14 quadwords, when the send is called, so the
      // comparison sees the packet as it stood at that moment.
      s.Add(game::kSender, [&](lifted::Context&) { packet = GetWords(kBuffer0, 56); });
      s.Strict({game::kFilledRect});
      Put32(game::kWorkWord, kWorkArea);
      // Index 0 selects kBuffer0; kBuffer1 is in the snapshot below and must stay unchanged.
      Put32(game::kBufferIndex, 0);
      Put32(game::kBufferStarts, kBuffer0);
      Put32(game::kBufferStarts + 4, kBuffer1);
      Put32(game::kFillDepth, depth);
      Poison(kBuffer0, 256, 0xEE);
      Poison(kBuffer1, 256, 0xEE);
      LayRecord(record, k);
      MemorySnapshot record_bytes({{record, 112}, {kBuffer1, 256}});
      lifted::Context ctx = NewGuestContext();
      SetArgs(ctx, {record});
      const lifted::Context before = ctx;
      CallGuest(ctx, game::kFilledRect);
      EXPECT_EQ(ctx.gpr[lifted::kSp], before.gpr[lifted::kSp]);
      // Registers 16 to 23 are the ones a MIPS callee must preserve, so their values must match
      // those before the call.
      for (unsigned r = 16; r < 24; ++r) EXPECT_EQ(ctx.gpr[r], before.gpr[r]) << r;
      EXPECT_EQ(record_bytes.Describe(), "");
      const auto& calls = s.Calls(game::kSender);
      if (expected == "nothing\n") {
        EXPECT_TRUE(calls.empty());
        // The whole poisoned area of 64 words is compared, so a gate that closes after writing a
        // part of the set-up would fail here.
        EXPECT_EQ(GetWords(kBuffer0, 64), std::vector<u32>(64, 0xEEEEEEEE));
      } else if (expected == "setup\n") {
        EXPECT_TRUE(calls.empty());
        const std::vector<u32> words = GetWords(kBuffer0, 24);
        // State and rest form one 16-bit value, and blending needs exactly 1 or 2. State 1 with
        // rest 4 gives 1 + 256 x 4 = 1025, which selects the opaque 0x46.
        const bool moving = k.state + 256 * k.rest == 1 || k.state + 256 * k.rest == 2;
        EXPECT_EQ(std::vector<u32>(words.begin(), words.begin() + 20),
                  (std::vector<u32>{4, 0x10000000, 0xE, 0, 0x30003, 0, 0x47, 0, moving ? 0x48u : 0x46u, 0, 0x42, 0,
                                    0, 0, 0x14, 0, 0x21412B30, 0x80079086, 0x06, 0}));
        // The five set-up quadwords end at word 20; the poison after them shows that no tag was
        // begun.
        EXPECT_EQ(std::vector<u32>(words.begin() + 20, words.end()), std::vector<u32>(4, 0xEEEEEEEE));
      } else {
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Arg(0), kBuffer0 + 224);
        EXPECT_EQ(calls[0].Ra(), 0x002529ACu);
        EXPECT_EQ(calls[0].Sp(), kTestSp - 32);
        EXPECT_EQ(HexRows(expected).at(0), packet);
        // The word just past the 224 bytes must still be poison, which catches a packet longer
        // than the copied words.
        EXPECT_EQ(Get32(kBuffer0 + 224), 0xEEEEEEEEu);
      }
    }
  }
}

// The one loop head, 0x2525f8, is passed on the path of state 1 only.
TEST(GaugeFill, LoopHeadOnStateOne) {
  // The drop in budget counts loop heads passed: one for state 1, none for 2 or 3.
  for (int state : {1, 2, 3}) {
    Rows rows({game::kFilledRect});
    StandIns s;
    s.Add(game::kSender);
    s.Strict({game::kFilledRect});
    Put32(game::kBufferIndex, 0);
    Put32(game::kBufferStarts, kBuffer0);
    // A copy of the "between" case, which has no delay and a usable size, so changing the state
    // alone decides the path.
    Case k = kCases[1];
    k.state = state;
    LayRecord(kRecords[0], k);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecords[0]});
    const i64 budget = ctx.budget;
    CallGuest(ctx, game::kFilledRect);
    EXPECT_EQ(budget - ctx.budget, state == 1 ? 1 : 0) << state;
  }
}

}  // namespace
