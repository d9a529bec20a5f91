// Tests of the hub gauge element's drawer F_00251048 (generated/guest/lifted_017/00250b70.cpp):
// every call it makes, in order, against the independent model beside it
// (00250b70_hub_model.py): the sprites with their set-ups, rectangles, depths and colours, each
// packet's words in front of its sprites and its length at the send, the label's call; the
// hidden cases, the blend selection, the track-only states, the split of the count into blocks
// and slots, the slot mode's ramp and cap, the loop heads passed, the saved float registers and
// the cases that stop. The sprite writer, the send (switching the buffer index as the real one
// does) and the text drawer are recording stand-ins.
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
#include "zo2zori/errors.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kBuffer0 = 0x70000000, kBuffer1 = 0x70001000;
// The hub submenu's work area W and its six records from W + 0x7140 on, 0x90 apart.
constexpr u32 kWorkArea = 0x00600000, kFirstRecord = kWorkArea + 0x7140;
constexpr u32 kFrameBase = kTestSp - 240;

const std::string kModel = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_017/00250b70_hub_model.py";

// Width, height and pitch words of the set-up entries 38 to 44: slot, block, block of 20, ramp
// slot, the track's top, middle and bottom.
const int kPieces[7][3] = {{12, 2, 3}, {12, 20, 21}, {12, 40, 41}, {12, 2, 2}, {16, 4, 0}, {16, 0, 0}, {16, 4, 0}};
// Depths 0x44022C ... 0x440248.
const float kDepthValues[8] = {10, 11, 12, 13, 14, 15, 16, 17};

struct Case {
  const char* name;
  float box[4];  // current x y w h; the final box is (200, 100, 160, 40)
  int state, rest, delay, slot, n, k, alpha;
};

const Case kCases[] = {
    {"45 of k 20: two blocks, ten slots", {200, 100, 160, 40}, 3, 0, 0, 0, 45, 20, 128},
    {"40 of k 20: one block, top two slots empty", {200, 100, 160, 40}, 3, 0, 0, 0, 40, 20, 128},
    {"0 of k 10: no block, twenty slots", {200, 100, 160, 40}, 1, 1, 0, 0, 0, 10, 128},
    {"5 of k 10: no block", {200, 100, 160, 40}, 1, 9, 0, 0, 5, 10, 100},
    {"25 of k 10: two blocks", {200, 100, 160, 40}, 4, 0, 0, 0, 25, 10, 128},
    {"k 1: slots never drawn", {200, 100, 160, 40}, 3, 0, 0, 0, 3, 1, 128},
    {"slot mode 25 of k 10, cap", {200, 100, 160, 40}, 3, 0, 0, 1, 25, 10, 128},
    {"slot mode 1", {200, 100, 160, 40}, 3, 0, 0, 1, 1, 20, 90},
    {"slot mode 0", {200, 100, 160, 40}, 3, 0, 0, 1, 0, 10, 128},
    {"slot mode -3", {200, 100, 160, 40}, 3, 0, 0, 2, -3, 10, 128},
    {"slot mode 0 with k 0", {200, 100, 160, 40}, 3, 0, 0, 1, 0, 0, 128},
    {"opening: blended, track only", {231.5f, 91.25f, 97.3f, 12.9f}, 1, 0, 0, 0, 7, 10, 57},
    {"closing: track only", {205, 98, 150, 20}, 2, 3, 0, 1, 12, 10, 128},
    {"closing and moving: blended, track only", {205, 98, 150, 29.5f}, 2, 0, 0, 0, 12, 10, 128},
    {"small box: negative sizes", {200, 100, 20, 1.5f}, 3, 0, 0, 0, 2, 10, -5},
    {"tall box", {200, 100, 160, 90}, 3, 0, 0, 0, 1, 20, 3},
    {"state 0", {200, 100, 160, 40}, 0, 0, 0, 0, 5, 10, 128},
    {"state 1 with delay", {200, 100, 160, 40}, 1, 1, 2, 0, 5, 10, 128},
    {"state 2 with delay: drawn", {200, 100, 160, 40}, 2, 0, 2, 0, 5, 10, 128},
    {"zero width", {200, 100, 0, 40}, 3, 0, 0, 0, 5, 10, 128},
    {"minus zero height", {200, 100, 160, -0.0f}, 3, 0, 0, 0, 5, 10, 128},
    {"denormal height", {200, 100, 160, 1e-40f}, 3, 0, 0, 0, 5, 10, 128},
};

std::string Hex(float v) {
  char b[16];
  std::snprintf(b, sizeof b, "%08x ", Bits(v));
  return b;
}

std::string ModelInput(const Case& k) {
  std::string s;
  for (float v : k.box) s += Hex(v);
  for (float v : {200.0f, 100.0f, 160.0f, 40.0f}) s += Hex(v);
  for (int v : {k.state, k.rest, k.delay, k.slot, k.n, k.k, 5, 99, 119, 77, 211, 148, 76, k.alpha})
    s += std::to_string(v) + " ";
  for (const auto& p : kPieces)
    for (int v : p) s += std::to_string(v) + " ";
  for (float d : kDepthValues) s += Hex(d);
  return s + "\\n";
}

void LayGuestData() {
  Put32(game::kBufferIndex, 1);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  for (u32 i = 0; i < 8; ++i) PutF32(game::kDepths + 4 * i, kDepthValues[i]);
  PutWords(game::kTextColour, {0x80, 0x81, 0x82});
  for (u32 i = 0; i < 7; ++i) {
    const u32 e = game::kTopEdge + 32 * (38 + i);
    PutWords(e, {0x100 + i, 0x200 + i, static_cast<u32>(kPieces[i][0]), static_cast<u32>(kPieces[i][1]),
                 0x300 + i, 0x400 + i, static_cast<u32>(kPieces[i][2]), 0});
  }
}

void LayRecord(u32 r, const Case& k) {
  Poison(r, 144, 0x5A);
  PutVec(r, {k.box[0], k.box[1], k.box[2], k.box[3], 200, 100, 160, 40});
  PutBytes(r + 0x20, {static_cast<u8>(k.state), static_cast<u8>(k.rest), static_cast<u8>(k.delay),
                      static_cast<u8>(k.slot)});
  Put32(r + 0x24, static_cast<u32>(k.n));
  Put32(r + 0x28, 60);
  Put32(r + 0x2C, static_cast<u32>(k.k));
  PutString(r + 0x30, "ARMOUR");
  PutWords(r + 0x50, {5, 99, 119, 77, 211, 148, 76, static_cast<u32>(k.alpha)});
}

// The stand-ins of the drawer's three callees; the send switches the buffer index and each call
// of it keeps both buffers' first 96 bytes.
void AddStandIns(StandIns& s) {
  s.Add(game::kSpriteWriter, [](lifted::Context& c) { c.gpr[lifted::kV0] = (c.gpr[lifted::kA0] + 96) & 0xFFFFFFFF; });
  s.Add(game::kSender, [](lifted::Context&) { Put32(game::kBufferIndex, Get32(game::kBufferIndex) == 0 ? 1 : 0); });
  s.Capture(game::kSender, {StandIns::At(kBuffer0, 96), StandIns::At(kBuffer1, 96)});
  s.Add(game::kTitleText);
  s.Strict({game::kTextPanel});
}

u32 Word(const std::vector<u8>& bytes, size_t i) {
  return bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 | static_cast<u32>(bytes[4 * i + 3]) << 24;
}

// The calls the stand-ins saw against the model's rows.
void ExpectCalls(const StandIns& s, const std::vector<std::vector<u32>>& model) {
  size_t sprite = 0, send = 0, packet_sprites = 0;
  ASSERT_EQ(s.Order().size() + 1, model.size());
  for (size_t i = 0; i < s.Order().size(); ++i) {
    SCOPED_TRACE("call " + std::to_string(i));
    const std::vector<u32>& m = model[i];
    const u32 buffer = send % 2 == 0 ? kBuffer1 : kBuffer0;
    switch (m.at(0)) {
      case 1: {
        ASSERT_EQ(s.Order()[i], game::kSpriteWriter);
        const RecordedCall& c = s.Calls(game::kSpriteWriter)[sprite++];
        // The packet's sprites follow its words in front, whose count the next send row gives.
        size_t next = i;
        while (model[next][0] != 2) ++next;
        EXPECT_EQ(c.Arg(0), buffer + 4 * (model[next].size() - 3) + 96 * packet_sprites++);
        EXPECT_EQ(c.Ra(), m[1]);
        EXPECT_EQ(c.Arg(1), m[2]);
        EXPECT_EQ(c.Arg(2), kFrameBase);
        EXPECT_EQ(std::vector<u32>(c.fpr.begin(), c.fpr.begin() + 5), std::vector<u32>(m.begin() + 3, m.begin() + 8));
        EXPECT_EQ(std::vector<u32>(c.stack.begin(), c.stack.begin() + 4), std::vector<u32>(m.begin() + 8, m.end()));
        break;
      }
      case 2: {
        ASSERT_EQ(s.Order()[i], game::kSender);
        const RecordedCall& c = s.Calls(game::kSender)[send++];
        EXPECT_EQ(c.Ra(), m[1]);
        EXPECT_EQ(c.Arg(0), buffer + m[2]);
        const std::vector<u8>& bytes = c.windows.at(buffer == kBuffer0 ? 0 : 1);
        for (size_t w = 3; w < m.size(); ++w) EXPECT_EQ(Word(bytes, w - 3), m[w]) << "packet word " << w - 3;
        packet_sprites = 0;
        break;
      }
      case 3: {
        ASSERT_EQ(s.Order()[i], game::kTitleText);
        const RecordedCall& c = s.Calls(game::kTitleText)[0];
        EXPECT_EQ(c.Ra(), m[1]);
        EXPECT_EQ(std::vector<u32>(c.fpr.begin(), c.fpr.begin() + 3), std::vector<u32>(m.begin() + 2, m.begin() + 5));
        EXPECT_EQ(std::vector<u32>(c.stack.begin(), c.stack.begin() + 4), std::vector<u32>(m.begin() + 5, m.end()));
        EXPECT_EQ(c.Arg(1), 255u);
        EXPECT_EQ(c.Arg(2), kFrameBase);
        break;
      }
      default:
        ADD_FAILURE() << "model row " << m.at(0);
    }
  }
}

TEST(HubGaugeDrawer, CallsAndPacketsAgainstTheModel) {
  for (u32 j : {0u, 5u}) {
    const u32 record = kFirstRecord + 0x90 * j;
    for (const Case& k : kCases) {
      SCOPED_TRACE(std::string(k.name) + ", record " + std::to_string(j));
      const auto model = HexRows(ModelText(kModel, ModelInput(k)));
      ASSERT_FALSE(model.empty());
      ASSERT_NE(model.back()[0], 5u) << "a case that stops";
      ResetRuntime();
      Rows rows({game::kTextPanel});
      StandIns s;
      AddStandIns(s);
      LayGuestData();
      Poison(kBuffer0, 96, 0xEE);
      Poison(kBuffer1, 96, 0xEE);
      LayRecord(record, k);
      MemorySnapshot record_bytes({{record, 144}});
      lifted::Context ctx = NewGuestContext();
      SetArgs(ctx, {record});
      for (int f = 20; f < 28; ++f) ctx.fpr[f] = 0x41000000u + f;
      LoopHeads heads(ctx);
      const lifted::Context before = ctx;
      CallGuest(ctx, game::kTextPanel);
      for (unsigned f = 20; f < 28; ++f) {
        EXPECT_EQ(ctx.fpr[f], before.fpr[f]) << f;
        EXPECT_EQ(Get32(kFrameBase + 176 + 8 * (f - 20)), before.fpr[f]) << f;
      }
      EXPECT_EQ(record_bytes.Describe(), "");
      if (model.size() == 1 && model[0] == std::vector<u32>{0}) {
        EXPECT_TRUE(s.Order().empty());
        EXPECT_EQ(Get32(game::kBufferIndex), 1u);
        EXPECT_EQ(GetWords(kBuffer1, 24), std::vector<u32>(24, 0xEEEEEEEE));
        EXPECT_TRUE(heads.Heads().empty());
        continue;
      }
      ExpectCalls(s, model);
      EXPECT_EQ(s.Calls(game::kTitleText).at(0).Arg(0), record + 0x30);
      EXPECT_EQ(heads.Count(game::kHubBlockHead), model.back().at(1));
      EXPECT_EQ(heads.Count(game::kHubSlotHead), model.back().at(2));
      EXPECT_EQ(heads.Heads().size(), model.back().at(1) + model.back().at(2));
    }
  }
}

// The slot mode with 25 units of k = 10, which make fifty slots in runs of 18 with slots
// 18, 19, 38 and 39 empty, the ramp from (68, 154, 128) over (76, 154, 124) at slot 10, then the
// cap at the last slot's position in the last slot's colour.
TEST(HubGaugeDrawer, SlotModeRampAndCap) {
  Rows rows({game::kTextPanel});
  StandIns s;
  AddStandIns(s);
  LayGuestData();
  LayRecord(kFirstRecord, {"", {200, 100, 160, 40}, 3, 0, 0, 1, 25, 10, 128});
  Call(game::kTextPanel, {kFirstRecord});
  std::vector<RecordedCall> slots, caps;
  for (const RecordedCall& c : s.Calls(game::kSpriteWriter)) {
    if (c.Ra() == 0x00251A60) slots.push_back(c);
    if (c.Ra() == 0x00251B08) caps.push_back(c);
  }
  ASSERT_EQ(slots.size(), 46u);
  ASSERT_EQ(caps.size(), 1u);
  EXPECT_EQ(s.Calls(game::kSpriteWriter).back().Ra(), 0x00251B08u);
  EXPECT_EQ(std::vector<u32>(slots[0].stack.begin(), slots[0].stack.begin() + 4),
            (std::vector<u32>{68, 154, 128, 128}));
  EXPECT_EQ(std::vector<u32>(slots[10].stack.begin(), slots[10].stack.begin() + 3), (std::vector<u32>{76, 154, 124}));
  // Slots 0-17 drawn at BY - 3 - (2 - 2) = 137 stepping 2 up; 18, 19 empty; 20 on at 137 - 40.
  EXPECT_EQ(Float(slots[0].fpr[1]), 137.0f);
  EXPECT_EQ(Float(slots[17].fpr[1]), 137.0f - 34);
  EXPECT_EQ(Float(slots[18].fpr[1]), 137.0f - 40);
  EXPECT_EQ(slots[0].Arg(1), game::kTopEdge + 32 * 41);
  EXPECT_EQ(caps[0].Arg(1), game::kTopEdge + 32 * 38);
  EXPECT_EQ(caps[0].fpr[1], slots.back().fpr[1]);
  EXPECT_EQ(caps[0].fpr[0], slots.back().fpr[0]);
  // Slot 49's colour: 68 + 7840 / 199, 154 - 784 / 199, 128 - 4214 / 199.
  EXPECT_EQ(std::vector<u32>(caps[0].stack.begin(), caps[0].stack.begin() + 4), (std::vector<u32>{107, 151, 107, 128}));
  EXPECT_EQ(Float(caps[0].fpr[4]), 17.0f);
}

// Worked numbers for the box and the track: h = 40 gives the bar Y = y + 26 with H 14 and the
// right-hand segments 16 and 11; h = 20 gives Y = y + 6, 7 and 0; n = 5 a middle piece 8 units
// tall; the track's alpha is the gauge's alpha / 4 (128 -> 32, -5 -> -1).
TEST(HubGaugeDrawer, WorkedNumbers) {
  struct Numbers {
    float h;
    int n, alpha;
    float bar_y, upper, lower, middle;
    u32 track_alpha;
  };
  for (const Numbers& k : {Numbers{40, 5, 128, 126, 16, 11, 8, 32}, Numbers{20, 1, -5, 106, 7, 0, 0, 0xFFFFFFFF},
                           Numbers{13, 0, 7, 100, 0, 0, 0, 1}}) {
    SCOPED_TRACE(k.h);
    ResetRuntime();
    Rows rows({game::kTextPanel});
    StandIns s;
    AddStandIns(s);
    LayGuestData();
    LayRecord(kFirstRecord, {"", {200, 100, 160, k.h}, 2, 0, 0, 0, k.n, 10, k.alpha});
    Call(game::kTextPanel, {kFirstRecord});
    const auto& sp = s.Calls(game::kSpriteWriter);
    ASSERT_EQ(sp.size(), 10u);
    EXPECT_EQ(Float(sp[0].fpr[1]), k.bar_y);
    EXPECT_EQ(Float(sp[5].fpr[3]), k.upper);
    EXPECT_EQ(Float(sp[6].fpr[3]), k.lower);
    EXPECT_EQ(Float(sp[8].fpr[3]), k.middle);
    // The bottom piece ends 3 units left of RX = 360 and 1 above BY = 140.
    EXPECT_EQ(Float(sp[7].fpr[0]) + Float(sp[7].fpr[2]), 357.0f);
    EXPECT_EQ(Float(sp[7].fpr[1]) + Float(sp[7].fpr[3]), 139.0f);
    EXPECT_EQ(sp[7].stack[3], k.track_alpha);
    EXPECT_EQ(s.Calls(game::kSender).size(), 3u) << "the closing state draws the track alone";
  }
}

// k of 0 or below where the split or the slot loop divides by it, and slot mode's cap with no
// drawn slot (k = 1): the run stops naming the routine and k, after the track.
TEST(HubGaugeDrawer, OpenCasesStop) {
  struct Stop {
    int slot, n, k;
  };
  for (const Stop& k : {Stop{0, 5, 0}, Stop{0, 5, -4}, Stop{1, 2, -3}, Stop{1, 3, 1}}) {
    SCOPED_TRACE(k.k);
    const Case c{"", {200, 100, 160, 40}, 3, 0, 0, k.slot, k.n, k.k, 128};
    const auto model = HexRows(ModelText(kModel, ModelInput(c)));
    ASSERT_EQ(model.back(), (std::vector<u32>{5, static_cast<u32>(k.k)}));
    ResetRuntime();
    Rows rows({game::kTextPanel});
    StandIns s;
    AddStandIns(s);
    LayGuestData();
    LayRecord(kFirstRecord, c);
    try {
      Call(game::kTextPanel, {kFirstRecord});
      ADD_FAILURE() << "no stop";
    } catch (const zo2zori::Unimplemented& u) {
      const std::string want =
          "case " + std::to_string(static_cast<u32>(k.k)) + " of the translated function 0x00251048";
      EXPECT_NE(u.text.find(want), std::string::npos) << u.text;
    }
    EXPECT_EQ(s.Calls(game::kSender).size(), 4u) << "the box, its bar, the track and the state packet went out";
  }
}

}  // namespace
