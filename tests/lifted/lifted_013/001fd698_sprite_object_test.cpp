// Tests of the hub sprite object 0x1fe060 (init), 0x1fe670 (draw), 0x1fe8c0 (close) and its two
// animation steps 0x1fe3c8 (intro) and 0x1fe1e0 (outro), reached through the dispatcher only
// (generated/guest/lifted_013/001fd698.cpp): the record byte for byte on poisoned memory with the
// update word 0x1fe1d8 installed (what runs there is resolved from the disc's code and is left to
// a run on a real disc); the four sprites' blocks as the primitive sees them; the sprite packets
// with the real primitive; the intro's exact values at every step and the outro's with exactly
// representable constants; the close's threshold.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

// Each routine is called by its guest address and judged by what it leaves in guest memory and by
// the recorded calls to its services. The fixture hands out one poisoned 240-byte record; the
// tests of the draw, the steps and the close fill it through Live instead of running the init, so
// they start from known values. The band's edges at +220 and +224, the alpha at +76 and the spread
// at +228 carry the state: the steps write them, the spread in the outro, the draw turns them into
// four sprites, and the close tests the top edge.
constexpr u32 kOutroStep = 0x001FE1E0, kIntroStep = 0x001FE3C8, kDraw = 0x001FE670, kClose = 0x001FE8C0;
// The object's slot is 321, so its word lies 4 * 321 = 0x504 past the start of each table:
// 0x422CC0 + 0x504 = 0x4231C4 for the update word, with the draw and close tables 0x800 and 0x1000
// further on.
constexpr u32 kUpdateWord = 0x4231C4, kDrawWord = 0x4239C4, kCloseWord = 0x4241C4;

class SpriteObject : public ::testing::Test {
 protected:
  SpriteObject() {
    s_.Add(game::kHeapFree);
    record_ = heap_.Alloc(240);
    // A byte the init does not write stays 0xCD, so a comparison of the whole record catches both
    // a missing write and an extra one.
    Poison(record_, 240);
    s_.Add(game::kAllocate, StandIns::Returns(record_));
  }
  Rows rows_{game::kSpriteObject, kOutroStep, kIntroStep, kDraw, kClose, game::kSlotAllocate};
  StandIns s_;
  FixtureHeap heap_;
  u32 record_ = 0;
};

TEST_F(SpriteObject, TheInitLaysItsRecordAndInstallsTheUpdateWord) {
  // Eight distinct source words show which one lands where: the first four are expected at +128
  // and the next four at +176.
  for (u32 i = 0; i < 8; ++i) Put32(0x003F7E00 + 4 * i, 0xA0000000 + i);
  FixtureHeap other(0x01D00000, 0x1000);
  const u32 old = other.Record(240, {U32(0, 321)});
  Put32(game::kSpritePointer, old);
  // The old object still holds the slot. A taken slot makes the init create nothing, as the next
  // test shows, so success here depends on the old object's words being cleared first.
  for (u32 a : {kUpdateWord, kDrawWord, kCloseWord}) Put32(a, 0x1FE1D8);
  // The order is checked inside the free because the init fills the draw word again before it
  // returns, and the end state could not show it.
  s_.Add(game::kHeapFree, [](lifted::Context&) { EXPECT_EQ(Get32(kDrawWord), 0u) << "cleared before the free"; });
  Call(game::kSpriteObject);
  std::vector<u8> want(240, 0xCD);
  auto w = [&](u32 o, u32 v) {
    for (u32 b = 0; b < 4; ++b) want[o + b] = static_cast<u8>(v >> (8 * b));
  };
  w(0, 321);
  w(36, Bits(96.0f));
  w(40, Bits(1.0f));
  w(52, Bits(352.0f));
  w(56, Bits(1.0f));
  for (u32 o : {64u, 68u, 72u}) w(o, Bits(128.0f));
  w(76, 0);
  for (u32 i = 0; i < 4; ++i) w(128 + 4 * i, 0xA0000000 + i);
  for (u32 i = 0; i < 4; ++i) w(176 + 4 * i, 0xA0000004 + i);
  w(144, 0);
  w(192, 1);
  w(208, 0);
  w(212, 0);
  w(216, Bits(1.0f));
  // The starting band is stored twice: 96 and 352 stand at +36 and +52 in the block the sprites
  // are drawn from, and here at +220 and +224 as the edges the steps move.
  w(220, Bits(96.0f));
  w(224, Bits(352.0f));
  w(228, 0);
  EXPECT_EQ(GetBytes(record_, 240), want);
  EXPECT_EQ(Get32(game::kSpritePointer), record_);
  EXPECT_EQ((std::vector<u32>{Get32(kUpdateWord), Get32(kDrawWord), Get32(kCloseWord)}),
            (std::vector<u32>{0x1FE1D8, 0x1FE670, 0x1FE8C0}));
  EXPECT_EQ(Get32(game::kCreatedFlag), 1u);
  ASSERT_EQ(s_.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Arg(0), old);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Ra(), game::kSpriteObject + 16);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Arg(0), 240u);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Ra(), game::kSpriteObject + 32);
}

TEST_F(SpriteObject, AnInitWhoseSlotIsTakenCreatesNothing) {
  Put32(kDrawWord, 0x1D8000);  // the preview-panel screen's object
  // The 0x1800 bytes take in the update, draw and close tables, 0x800 bytes each, so a word
  // installed in some other slot would show too.
  MemorySnapshot snap({{0x00422CC0, 0x1800}, {game::kSpritePointer, 4}, {record_, 240}});
  Call(game::kSpriteObject);
  EXPECT_EQ(snap.Describe(), "");
}

// A live object with the band, alpha and spread given; the game's texel sets and columns.
void Live(u32 r, float top, float bottom, float alpha, float d) {
  Put32(game::kSpritePointer, r);
  // Byte +84 overlaps bits 32-39 of the doubleword at +80. Its 9 and the 0 at +88 are values the
  // draw has to change, to 0 and 1, so a draw that left them alone would fail.
  PutRecord(r, {U32(0, 321), F32(36, 0), F32(40, 1), F32(52, 0), F32(56, 1), F32(64, 128), F32(68, 128),
                F32(72, 128), F32(76, alpha), U64(80, 0x1234567800000000ull), U8(84, 9), U8(88, 0),
                F32(220, top), F32(224, bottom), F32(228, d)});
  PutWords(0x00425E48, {1, 2, 3, 4, 5, 6, 7, 8});
  PutVec(0x00425E68, {100.5f, 300.25f, 340.0f, 540.75f});
}

TEST_F(SpriteObject, TheDrawsFourSpritesShareTheBandAndSpreadByD) {
  s_.Add(game::kOpenSection);
  s_.Add(game::kSprite);
  // The four sprites share one block in the record, so its contents must be copied at each call;
  // afterwards only the last sprite's values would be left. Window offsets count from record + 16:
  // the alpha at +76 is window offset 60.
  s_.Capture(game::kSprite, {StandIns::AtRegister(lifted::kA1, 96)});
  struct Sprite {
    u32 texture, selector, set, tag;
    float x0, x1;
  };
  for (float d : {0.0f, 10.0f}) {
    SCOPED_TRACE(d);
    Live(record_, 150.0f, 290.0f, 77.0f, d);
    const size_t before = s_.Calls(game::kSprite).size();
    Call(kDraw, {321});
    // With d = 10 the columns become 90.5 to 310.25, 330 to 550.75, 80.5 to 290.25 and 340 to
    // 550.75: the third sprite's left edge moves by twice d and the fourth's not at all.
    const Sprite want[4] = {{5, 0x42, 0, 1, 100.5f - d, d + 300.25f},
                            {5, 0x42, 1, 1, 340.0f - d, d + 540.75f},
                            {4, 0x44, 0, 1, 100.5f - (d + d), 300.25f - d},
                            {4, 0x44, 1, 6, 340.0f, d + 540.75f}};
    ASSERT_EQ(s_.Calls(game::kSprite).size(), before + 4);
    for (u32 n = 0; n < 4; ++n) {
      SCOPED_TRACE(n + 1);
      const RecordedCall& call = s_.Calls(game::kSprite)[before + n];
      EXPECT_EQ(call.Arg(0), want[n].texture);
      EXPECT_EQ(call.Arg(1), record_ + 16);
      EXPECT_EQ(call.Arg(2), want[n].tag);
      EXPECT_EQ(call.Ra(), kDraw + 16 + 8 * n + 8);
      const std::vector<u8>& b = call.windows[0];
      auto word = [&](u32 o) { return u32{b[o]} | u32{b[o + 1]} << 8 | u32{b[o + 2]} << 16 | u32{b[o + 3]} << 24; };
      const u32 base = 4 * want[n].set + 1;
      EXPECT_EQ((std::vector<u32>{word(0), word(4), word(8), word(12)}),
                (std::vector<u32>{base, base + 1, base + 2, base + 3}));
      EXPECT_EQ(Float(word(16)), want[n].x0);
      EXPECT_EQ(Float(word(32)), want[n].x1);
      EXPECT_EQ(Float(word(20)), 150.0f);
      EXPECT_EQ(Float(word(36)), 290.0f);
      EXPECT_EQ(Float(word(60)), 77.0f);
      EXPECT_EQ(word(64), want[n].selector) << "the selector replaces the low byte only";
      EXPECT_EQ(word(68), 0x12345600u) << "FIX (bits 32-39) 0, the rest kept";
      EXPECT_EQ(b[72], 1) << "blending on";
    }
    const RecordedCall& section = s_.Calls(game::kOpenSection).back();
    EXPECT_EQ((std::vector<u64>{section.Arg(0), section.Arg(1), section.Arg(2), section.Arg(3)}),
              (std::vector<u64>{0x47, 0x30000, 5, 1}));
    EXPECT_EQ(section.Ra(), kDraw + 16);
  }
}

TEST_F(SpriteObject, TheIntroReachesItsBandAndAlphaExactlyOnItsSeventeenthStep) {
  Live(record_, 96.0f, 352.0f, 0.0f, 0.0f);
  PutRecord(record_, {U32(208, 0), F32(216, 1.0f)});
  // The step computes from the counter before raising it, so the first call works with c = 0 and
  // the seventeenth with c = 16.
  for (u32 c = 0; c <= 20; ++c) {
    SCOPED_TRACE(c);
    Call(kIntroStep);
    // Exact in single precision for c = 0 ... 16 (worked values); clamped after.
    const double cd = static_cast<double>(std::min(c, 16u));
    // At c = 8 the cube 512 gives 12, so the band is 108 to 340, and the square 64 gives alpha
    // 32.75. At c = 16 the cube 4096 gives 96, which lands exactly on 192 and 256, and the alpha
    // on 128.
    const float top = static_cast<float>(std::min(cd * cd * cd * 0.0234375 + 96.0, 192.0));
    const float bottom = static_cast<float>(std::max(352.0 - cd * cd * cd * 0.0234375, 256.0));
    const float alpha = static_cast<float>(std::min(cd * cd * 0.49609375 + 1.0, 128.0));
    EXPECT_EQ(GetF32(record_ + 220), top);
    EXPECT_EQ(GetF32(record_ + 224), bottom);
    EXPECT_EQ(GetF32(record_ + 216), alpha);
    EXPECT_EQ(GetF32(record_ + 76), alpha);
    EXPECT_EQ(Get32(record_ + 208), c + 1);
  }
  // Edges already past their ends are left alone, whatever c says; the counter stops at 10000.
  PutRecord(record_, {U32(208, 9999), F32(220, 200.0f), F32(224, 250.0f), F32(216, 130.0f), F32(76, 3.0f)});
  // Two calls are needed: the first takes the counter from 9999 to 10000, the second shows that it
  // stays there.
  Call(kIntroStep);
  Call(kIntroStep);
  EXPECT_EQ(GetF32(record_ + 220), 200.0f);
  EXPECT_EQ(GetF32(record_ + 224), 250.0f);
  EXPECT_EQ(GetF32(record_ + 76), 130.0f) << "copied from +216";
  EXPECT_EQ(Get32(record_ + 208), 10000u);
}

TEST_F(SpriteObject, TheOutroClosesTheBandFadesAndSpreads) {
  PutF32(0x0043FEE4, 0.25f);   // K1: 192 + 0.25 c^3 reaches 224 at c = 6
  PutF32(0x0043FEE8, 0.125f);  // K2
  PutF32(0x0043FEEC, 12.0f);   // K3
  PutF32(0x0043FEF0, 30.0f);   // K4
  // The starting top edge of 150 has no effect, since the outro computes that edge afresh from its
  // counter. The bottom edge and the alpha are lowered from their stored values.
  Live(record_, 150.0f, 260.0f, 100.0f, 0.0f);
  PutRecord(record_, {U32(208, 9999), U32(212, 0)});
  for (u32 c = 0; c < 8; ++c) {
    SCOPED_TRACE(c);
    Call(kOutroStep);
    const float cf = static_cast<float>(c);
    // K1 decides when the edge snaps to 224, and K2 gives the value until then. At c = 5, 192 +
    // 0.25 * 125 = 223.25 is still short and 192 + 0.125 * 125 = 207.625 is stored; at c = 6 the
    // edge goes straight to 224.
    EXPECT_EQ(GetF32(record_ + 220), c < 6 ? 192.0f + 0.125f * cf * cf * cf : 224.0f);
    // From 260 the edge goes 248, 236, 224 and then holds; the alpha goes 70, 40, 10, 0.
    EXPECT_EQ(GetF32(record_ + 224), std::max(260.0f - 12.0f * (cf + 1), 224.0f));
    EXPECT_EQ(GetF32(record_ + 76), std::max(100.0f - 30.0f * (cf + 1), 0.0f));
    EXPECT_EQ(GetF32(record_ + 228), 10.0f * (cf + 1));
    EXPECT_EQ(Get32(record_ + 212), c + 1);
    EXPECT_EQ(Get32(record_ + 208), 10000u);
  }
  Put32(record_ + 212, 0xFFFFFFFF);
  Call(kOutroStep);
  EXPECT_EQ(Get32(record_ + 212), 0u) << "the outro counter wraps";
}

TEST_F(SpriteObject, TheCloseReleasesInTheOutroOnceTheTopEdgeReachesTheMargin) {
  PutF32(0x0043FEF4, 2.0f);
  struct Case {
    u32 outro;
    float top;
    bool released;
  };
  // The margin is 224 - 2 = 222 and counts as reached, so 221.5 keeps the object and 222 releases
  // it. Outside the outro even 250 does not.
  const Case cases[] = {{0, 250.0f, false}, {1, 221.5f, false}, {1, 222.0f, true}, {1, 224.0f, true}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.top);
    Live(record_, t.top, 224.0f, 0.0f, 0.0f);
    for (u32 a : {kUpdateWord, kDrawWord, kCloseWord}) Put32(a, 0x1FE000);
    Put32(game::kOutro, t.outro);
    const size_t frees = s_.Calls(game::kHeapFree).size();
    Call(kClose, {321});
    EXPECT_EQ(Get32(game::kSpritePointer), t.released ? 0u : record_);
    EXPECT_EQ(Get32(kDrawWord), t.released ? 0u : 0x1FE000u);
    ASSERT_EQ(s_.Calls(game::kHeapFree).size(), frees + (t.released ? 1 : 0));
    if (t.released) {
      EXPECT_EQ(s_.Calls(game::kHeapFree).back().Ra(), kClose + 16);
    }
  }
}

}  // namespace
