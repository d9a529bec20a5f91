// Tests of the area-map overlay's 2D layer (generated/guest/lifted_007/0019b800.cpp): whole frames
// for both panel variants and the flag and counter cases, with every blit's registers and return
// address against the call tables built here from the game's phases, the readouts through the
// real VU0 vector routines (digits from an independent decimal model), the clamped number, the
// point labels and the view quad through the real vector-matrix routine.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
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

// The layer's frame is 544 bytes. Its blits reuse fixed places in it: colour at sp+32, direct-blit
// corners at sp and texture coordinates at sp+48.
constexpr u32 kSp = kTestSp - 544;
constexpr u64 kSheet = 0x2007EC0622C11580ull, kDigits = 0x8007EC0622411180ull, kQuadTex = 0x8007E086213139C0ull;

// One expected sprite call. The return address comes first because it names the call site; tex0
// defaults to the sheet, so only the digit cells have to give another.
struct Blit {
  u32 ra;
  i32 x, y, w, h;
  float u, v;
  u64 tex0 = kSheet;
};

// The fixture of one frame: the state record, player 1's records, the flag byte, the constants.
struct Scene {
  // Zero selects variant B and the nonzero values tested, 1 and -128, select variant A, so the
  // byte is a flag and not an index.
  i8 variant = 1;
  // Bit 0 adds the lower flag picture; bit 1 adds the upper one and also lets the markers be
  // labelled.
  u8 flags = 0;
  i32 counter = 0;
  // The number shown is the sum of the two before clamping; the defaults give 105.
  float extra = 100.0f, offset = 5.0f;              // 0x2C2B98 and 0x43F82C: the clamped number
  float view_t[3] = {0, 0, 0};                      // MapViewMatrix row 3 (identity rotation)
  float position[3] = {0, 0, 0};                    // 0x2C2B10
  float angles[3] = {0, 0, 0};                      // MapPitchAngle, MapYawAngle, +232
  i32 marker_count = 0;
  // Writes the scene to the fixed guest addresses, including the pointers to the state record and
  // to the record whose byte 40 is the variant. It has to run before the call, and a test that
  // wants other memory must write it after Start.
  void Lay() const {
    Put32(0x004413E4, game::kAreaMapState);
    Put32(0x002BC058, 0x00520000);
    Put8(0x00520000 + 40, static_cast<u8>(variant));
    Put8(game::kFlagByte, flags);
    Put32(game::kAreaMapState + 240, static_cast<u32>(counter));
    PutF32(0x002C2B98, extra);
    PutF32(0x0043F82C, offset);
    PutF32(0x0043F820, 180.0f);
    PutF32(0x0043F824, 150.0f);
    PutF32(0x0043F828, 0.875f);
    PutF32(0x0043F830, 2.0f);
    PutF32(0x0043F834, 0.75f);
    PutF32(0x0043F838, 0.25f);
    // Elements 0, 5, 10 and 15 become 1. The translation at +176 is elements 12 to 14 of this same
    // matrix, so it has to be written after the identity.
    for (u32 i = 0; i < 16; ++i) PutF32(game::kAreaMapState + 128 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    for (u32 i = 0; i < 3; ++i) PutF32(game::kAreaMapState + 176 + 4 * i, view_t[i]);
    for (u32 i = 0; i < 3; ++i) PutF32(game::kFirstPlayer + 4 * i, position[i]);
    PutF32(0x002C2B1C, 1.0f);
    for (u32 i = 0; i < 3; ++i) PutF32(game::kAreaMapState + 224 + 4 * i, angles[i]);
    Put32(game::kMarkerCount, static_cast<u32>(marker_count));
    Put32(0x003EAED0, 0x00530000);
    // Four corner vectors with w = 1; corner 1, for instance, is (16, 20, 24, 1). The view-quad
    // test replaces them with its own.
    for (u32 k = 0; k < 16; ++k) PutF32(0x00434990 + 4 * k, (k % 4 == 3) ? 1.0f : static_cast<float>(k) * 4.0f);
  }
};

struct LayerRun {
  std::unique_ptr<GuestTable> table;
  std::unique_ptr<StandIns> stand_ins;
};

// Builds a run ready to call. The layer and the vector and matrix routines get their real rows, so
// readouts and quad corners come from real arithmetic, while the drawing, sound and wait calls are
// only recorded. The scene is laid last, and the caller still has to call the layer itself.
LayerRun Start(const Scene& scene) {
  LayerRun run{std::make_unique<GuestTable>(), nullptr};
  AddGameRow(*run.table, game::kMapLayer);
  for (u32 a : {game::kTransposeRoutine, game::kTransform, game::kToInt, game::kScale, game::kPointTransform,
                game::kMatrixCopy})
    AddGameRow(*run.table, a);
  run.table->Register();
  run.stand_ins = std::make_unique<StandIns>();
  for (u32 a : {game::kSpriteBlit, game::kBlit, game::kSound, game::kSync, game::kPointLabel, game::kViewQuad})
    run.stand_ins->Add(a);
  // The colour must be captured at each call: every sprite passes the same address, sp+32, and the
  // frame's words change between pieces.
  run.stand_ins->Capture(game::kSpriteBlit, {StandIns::AtRegister(lifted::kT1, 16)});
  // The 32 bytes are two opposite corners of four words each; the 16 bytes are the two pairs of
  // texture coordinates.
  run.stand_ins->Capture(game::kBlit, {StandIns::AtRegister(lifted::kA1, 32), StandIns::AtRegister(lifted::kA3, 16)});
  run.stand_ins->Capture(game::kViewQuad, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 64),
                                 StandIns::AtRegister(lifted::kA3, 16)});
  scene.Lay();
  return run;
}

// The blits of phases 2-4 (the flag pictures by the flag bits, with alpha pulse) and of the bar
// set and the lower-left panel, as the tables give them.
std::vector<Blit> FramePieces(bool variant_a, u8 flags) {
  // The first five pieces form the title strip and join end to end: 16 + 84 = 100, 100 + 28 = 128,
  // and so on up to 212.
  std::vector<Blit> b = {
      // clang-format off
      {0x19C5BC, 16, 16, 84, 20, 0, 236}, {0x19C5F8, 100, 16, 28, 20, 0, 236}, {0x19C638, 128, 16, 28, 20, 84, 236},
      {0x19C674, 156, 16, 28, 20, 0, 236}, {0x19C6B0, 184, 16, 28, 20, 112, 236},
      {0x19C704, 16, 44, 136, 8, 0, 212}, {0x19C740, 16, 56, 8, 32, 240, 172}, {0x19C77C, 92, 56, 8, 32, 248, 172}};
      // clang-format on
  for (i32 k = 0; k < 3; ++k) b.push_back({0x19C818, 24, 56 + 12 * k, 8, 8, 228.0f + 8 * k, 212});
  b.insert(b.end(), {{0x19C868, 16, 96, 92, 8, 136, 212},
                     {0x19C8AC, 16, 108, 8, 32, 240, 172},
                     {0x19C8EC, 92, 108, 8, 32, 248, 172}});
  // The three rows share one call site inside a loop. They are 12 apart, and u moves 8 per row:
  // 228, 236, 244.
  for (i32 k = 0; k < 3; ++k) b.push_back({0x19C938, 24, 108 + 12 * k, 8, 8, 228.0f + 8 * k, 212});
  b.insert(b.end(), {{0x19C988, 16, 356, 120, 8, 84, 220},
                     {0x19C9CC, 16, 368, 8, 32, 240, 172},
                     {0x19CA0C, 92, 368, 8, 32, 248, 172}});
  for (i32 k = 0; k < 3; ++k) b.push_back({0x19CA58, 24, 368 + 12 * k, 8, 8, 228.0f + 8 * k, 212});
  // Bit 1's pair is drawn before bit 0's. Without them the later pieces move forward in the call
  // list, so the flags here must match the scene's.
  if (flags & 2) b.insert(b.end(), {{0x19CAB8, 516, 332, 108, 28, 0, 180}, {0x19CAF8, 516, 364, 108, 16, 108, 196}});
  if (flags & 1) b.insert(b.end(), {{0x19CB40, 516, 388, 108, 28, 0, 150}, {0x19CB80, 516, 420, 108, 16, 108, 196}});
  // The top edge leaves a gap from 528 to 612. The stretched piece that fills it goes through the
  // direct blit, so it is checked separately and is not in this list.
  if (variant_a) {
    b.insert(b.end(), {{0x19CBD8, 216, 16, 48, 4, 204, 248},
                       {0x19CC18, 264, 16, 48, 4, 206, 248},
                       {0x19CC58, 312, 16, 48, 4, 206, 248},
                       {0x19CC90, 360, 16, 48, 4, 206, 248},
                       {0x19CCC8, 408, 16, 48, 4, 206, 248},
                       {0x19CD00, 456, 16, 44, 4, 206, 248},
                       {0x19CD3C, 500, 16, 28, 20, 172, 236},
                       {0x19CE10, 612, 16, 12, 20, 192, 236},
                       {0x19CE4C, 204, 420, 20, 16, 140, 240},
                       {0x19CE88, 224, 420, 28, 16, 144, 240},
                       {0x19CEC0, 252, 432, 48, 4, 206, 248},
                       {0x19CEF8, 300, 432, 48, 4, 206, 248},
                       {0x19CF30, 348, 432, 48, 4, 206, 248},
                       {0x19CF68, 396, 432, 48, 4, 206, 248},
                       {0x19CFA0, 444, 432, 48, 4, 206, 248},
                       {0x19CFD8, 492, 432, 20, 4, 236, 248}});
  } else {
    b.push_back({0x19D030, 216, 16, 44, 12, 204, 236});
    // Each tile has its own call site, 0x38 bytes after the one before, so these are unrolled
    // calls and not a loop.
    const u32 top[] = {0x19D068, 0x19D0A0, 0x19D0D8, 0x19D110, 0x19D148, 0x19D180,
                       0x19D1B8, 0x19D1F0, 0x19D228, 0x19D260, 0x19D298};
    // The last tile starts at 260 + 320 = 580 and is 44 wide instead of 32, which brings the edge
    // to 624.
    for (i32 k = 0; k < 11; ++k) b.push_back({top[k], 260 + 32 * k, 16, k == 10 ? 44 : 32, 12, 212, 236});
    b.push_back({0x19D2D0, 204, 424, 44, 12, 204, 236});
    const u32 bottom[] = {0x19D308, 0x19D340, 0x19D378, 0x19D3B0, 0x19D3E8, 0x19D420, 0x19D458};
    // Seven tiles of 32 from 248 end at 472, where the closing piece begins.
    for (i32 k = 0; k < 7; ++k) b.push_back({bottom[k], 248 + 32 * k, 424, 32, 12, 212, 236});
    b.push_back({0x19D494, 472, 424, 40, 12, 216, 236});
  }
  // The lower-left panel is common to both variants and follows whichever frame was drawn.
  b.insert(b.end(), {{0x19D4E4, 16, 408, 184, 8, 0, 228}, {0x19D528, 68, 420, 48, 16, 204, 220},
                     {0x19D56C, 116, 420, 36, 16, 208, 220}, {0x19D5A4, 152, 420, 48, 16, 208, 220}});
  return b;
}

// The low `n` decimal digits of |v|, leading zeros included.
std::vector<i32> LowDigits(i64 v, int n) {
  // Digits are filled from the right, so short values keep leading zeros and long ones lose their
  // top digits: 1234 in three cells is 2, 3, 4, and -250 in six is 0, 0, 0, 2, 5, 0.
  std::vector<i32> d(n);
  i64 a = v < 0 ? -v : v;
  for (int k = n - 1; k >= 0; --k) {
    d[k] = static_cast<i32>(a % 10);
    a /= 10;
  }
  return d;
}

// Positions and sizes are compared as their low 32 bits, tex0 as the full 64. The floats are
// compared bit for bit, with no tolerance.
void ExpectBlit(const RecordedCall& call, const Blit& b) {
  EXPECT_EQ(call.Ra(), b.ra);
  EXPECT_EQ(static_cast<i32>(call.Arg(0)), b.x);
  EXPECT_EQ(static_cast<i32>(call.Arg(1)), b.y);
  EXPECT_EQ(static_cast<i32>(call.Arg(2)), b.w);
  EXPECT_EQ(static_cast<i32>(call.Arg(3)), b.h);
  EXPECT_EQ(call.Arg(4), b.tex0);
  EXPECT_EQ(call.Arg(5), kSp + 32);
  EXPECT_EQ(call.fpr[0], Bits(b.u));
  EXPECT_EQ(call.fpr[1], Bits(b.v));
}

TEST(AreaMapLayer, WholeFramesDrawThePiecesOfEachVariantInOrderWithThePulsingAlpha) {
  struct Case {
    const char* name;
    i8 variant;
    u8 flags;
    i32 counter;
    bool sound;
    // The expected alpha climbs from 32 by 2 per count to 128 at 48, then falls back over the next
    // 48 counts: 47 and 49 both give 126, and 95 gives 34. A count of -1 keeps its negative
    // remainder and gives 32 - 2 = 30.
    u32 alpha;
  };
  const Case cases[] = {
      {"variant A, both flags, top of the pulse", 1, 3, 48, true, 128},
      {"variant A -128, flag bit 1", -128, 2, 47, false, 126},
      {"variant B, flag bit 0", 0, 1, 49, false, 126},
      {"variant B, no flags, counter 0", 0, 0, 0, false, 32},
      {"variant B, both flags, 95", 0, 3, 95, false, 34},
      {"96: the pulse starts again", 1, 3, 96, false, 32},
      {"-1: remainders of a signed division", 1, 3, -1, false, 30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Scene scene;
    scene.variant = k.variant;
    scene.flags = k.flags;
    scene.counter = k.counter;
    LayerRun run = Start(scene);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kMapLayer);
    const StandIns& s = *run.stand_ins;
    // The sound at the top of the pulse.
    ASSERT_EQ(s.Calls(game::kSound).size(), k.sound ? 1u : 0u);
    if (k.sound) {
      EXPECT_EQ(s.Calls(game::kSound)[0].Arg(0), 41u);
      EXPECT_EQ(s.Calls(game::kSound)[0].Arg(1), 80u);
      EXPECT_EQ(s.Calls(game::kSound)[0].Ra(), 0x19C564u);
    }
    // The pieces, in order, with their colours.
    const std::vector<Blit> pieces = FramePieces(k.variant != 0, k.flags);
    const auto& sprites = s.Calls(game::kSpriteBlit);
    // More sprites follow the pieces, because the readout digits use the same call; only the
    // leading part of the list is compared here.
    ASSERT_GE(sprites.size(), pieces.size());
    for (size_t n = 0; n < pieces.size(); ++n) {
      SCOPED_TRACE(n);
      ExpectBlit(sprites[n], pieces[n]);
      const std::vector<u32> colour = WordsOf(sprites[n].windows[0]);
      const u32 ra = pieces[n].ra;
      // Only the four flag-picture sites take the pulsing alpha. The title's five pieces have
      // their own colour, and everything else is 255, 128, 0 at alpha 128.
      const bool title = n < 5, flag_piece = ra == 0x19CAB8 || ra == 0x19CAF8 || ra == 0x19CB40 || ra == 0x19CB80;
      EXPECT_EQ(colour, (std::vector<u32>{title ? 160u : 255u, title ? 16u : 128u, 0, flag_piece ? k.alpha : 128u}));
    }
    // The stretched piece of variant A.
    if (k.variant != 0) {
      const auto& direct = s.Calls(game::kBlit);
      ASSERT_GE(direct.size(), 1u);
      EXPECT_EQ(direct[0].Ra(), 0x19CDD4u);
      EXPECT_EQ(direct[0].Arg(0), kSp + 32);
      EXPECT_EQ(direct[0].Arg(1), kSp);
      EXPECT_EQ(direct[0].Arg(2), kSheet);
      EXPECT_EQ(direct[0].Arg(3), kSp + 48);
      EXPECT_EQ(direct[0].Arg(4), 0x302B4000u);
      // The corners are in sixteenths: 0x9240 - 0x8D00 is 1344, or 84 pixels, the width of the gap
      // from 528 to 612. Y counts half lines, so 0x7A20 - 0x7980 is 10, matching a height of 20.
      EXPECT_EQ(WordsOf(direct[0].windows[0]),
                (std::vector<u32>{0x8D00, 0x7980, 0xFFFFF0, 16, 0x9240, 0x7A20, 0xFFFFF0, 16}));
      EXPECT_EQ(WordsOf(direct[0].windows[1]), (std::vector<u32>{0x3F3C0000, Bits(0.875f), 0x3F4B0000, Bits(1.0f)}));
    }
    // The waits of the panel, the column loops' heads first.
    ASSERT_GE(s.Calls(game::kSync).size(), 2u);
    EXPECT_EQ(s.Calls(game::kSync)[0].Ra(), 0x19D4A0u);
    EXPECT_EQ(s.Calls(game::kSync)[1].Ra(), 0x19D5BCu);
    for (const RecordedCall& w : s.Calls(game::kSync)) {
      EXPECT_EQ(w.Arg(0), 0u);
      EXPECT_EQ(w.Arg(1), 0u);
    }
    // Each of the three columns passes its loop head three times, once per row. Later loops add
    // more heads, so only the first nine are taken.
    const std::vector<u32> first(heads.Heads().begin(), heads.Heads().begin() + 9);
    EXPECT_EQ(first, (std::vector<u32>{0x19C7D8, 0x19C7D8, 0x19C7D8, 0x19C8F8, 0x19C8F8, 0x19C8F8, 0x19CA18, 0x19CA18,
                                       0x19CA18}));
    // The frame's layout words.
    EXPECT_EQ(Get32(kSp + 304), kSp + 48);
    // Ten pointers to consecutive 16-byte slots, from sp+128 up to sp+272, are kept in the frame.
    for (u32 i = 0; i < 10; ++i) EXPECT_EQ(Get32(kSp + 308 + 4 * i), kSp + 128 + 16 * i);
    EXPECT_EQ(Get32(kSp + 292), 0x00FFFFF0u);
    // The caller's f20 and f23 must have been saved in the frame, at sp+512 and sp+536.
    EXPECT_EQ(Get32(kSp + 512), FloatCanary(20));
    EXPECT_EQ(Get32(kSp + 536), FloatCanary(23));
  }
}

TEST(AreaMapLayer, ReadoutsShowTheViewOriginThePlayersPositionAndTheScaledAngles) {
  Scene scene;
  scene.variant = 0;
  scene.view_t[0] = 1234.7f;  // x shown sign-flipped: -1234
  scene.view_t[1] = 56.0f;
  scene.view_t[2] = -7.5f;    // z shown sign-flipped: 7
  // Seven digits do not fit six cells, so only the low six are drawn, all zeros; the expected
  // table lists this value as 0.
  scene.position[0] = 1000000.0f;
  scene.position[1] = 250.6f;  // y flipped after conversion: -250
  scene.position[2] = -5.0f;
  scene.angles[0] = 617.0f;    // times 2: 1234, three digits 234
  scene.angles[1] = -1.5f;     // -3
  scene.angles[2] = 0.0f;
  LayerRun run = Start(scene);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kMapLayer);
  const StandIns& s = *run.stand_ins;
  // The digit calls follow the 4 panel pieces and 21 bars of variant B and the column.
  const size_t first = FramePieces(false, 0).size();
  std::vector<Blit> want;
  struct Block {
    std::vector<i64> values;
    int digits;
    i32 x0, y0;
    u32 ra;
  };
  // Each block gives its values after sign flips, scaling and truncation. The six-cell rows start
  // at 44 and the three-cell rows at 68, so both end at x = 92, where the column's right-hand
  // piece stands.
  const Block blocks[] = {{{-1234, 56, 7}, 6, 44, 56, 0x19D7DC},
                          {{0, -250, -5}, 6, 44, 368, 0x19D9B4},
                          {{1234, -3, 0}, 3, 68, 108, 0x19DB90}};
  for (const Block& b : blocks) {
    for (int row = 0; row < 3; ++row) {
      const std::vector<i32> d = LowDigits(b.values[row], b.digits);
      for (int j = 0; j < b.digits; ++j)
        want.push_back({b.ra, b.x0 + 8 * j, b.y0 + 12 * row, 8, 8, 8.0f * d[j], 248, kDigits});
    }
  }
  const auto& sprites = s.Calls(game::kSpriteBlit);
  ASSERT_GE(sprites.size(), first + want.size());
  for (size_t n = 0; n < want.size(); ++n) {
    SCOPED_TRACE(n);
    ExpectBlit(sprites[first + n], want[n]);
  }
  // Minus bars: view-origin row 0, object rows 1 and 2, angle row 1.
  const auto& bars = s.Calls(game::kBlit);
  // Variant B has no stretched piece, so every direct blit in this frame is a minus bar and the
  // count can be exact.
  ASSERT_EQ(bars.size(), 4u);
  struct Bar {
    u32 ra, x0, y0, x1, y1, s1;
  };
  // The bars sit just left of the digits: 0x6E50 is pixel 1765, or 37 on screen after taking off
  // 1728, and the digits begin at 44. A row step is 96 units, which is 6 half lines or 12 rows.
  const Bar want_bars[] = {{0x19D70C, 0x6E50, 0x7AD0, 0x6EB0, 0x7AE0, 0x3DD00000},
                           {0x19D8E4, 0x6E50, 0x8490 + 96, 0x6EB0, 0x84B0 + 96, 0x3DD80000},
                           {0x19D8E4, 0x6E50, 0x8490 + 192, 0x6EB0, 0x84B0 + 192, 0x3DD80000},
                           {0x19DACC, 0x6FD0, 0x7C70 + 96, 0x7030, 0x7C80 + 96, 0x3DD00000}};
  for (size_t n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(bars[n].Ra(), want_bars[n].ra);
    EXPECT_EQ(bars[n].Arg(2), kDigits);
    EXPECT_EQ(bars[n].Arg(3), kSp + 48);
    EXPECT_EQ(WordsOf(bars[n].windows[0]), (std::vector<u32>{want_bars[n].x0, want_bars[n].y0, 0x00FFFFF0, 16,
                                                             want_bars[n].x1, want_bars[n].y1, 0x00FFFFF0, 16}));
    EXPECT_EQ(WordsOf(bars[n].windows[1]), (std::vector<u32>{0x3DC80000, 0x3F780000, want_bars[n].s1, 0x3F7A0000}));
  }
  // Waits: panel 2, one after each position bar, three angle rows, then the labels' wait.
  std::vector<u32> waits;
  for (const RecordedCall& w : s.Calls(game::kSync)) waits.push_back(w.Ra());
  EXPECT_EQ(waits, (std::vector<u32>{0x19D4A0, 0x19D5BC, 0x19D718, 0x19D8F0, 0x19D8F0, 0x19DBA4, 0x19DBA4, 0x19DBA4,
                                     0x19DD7C}));
}

TEST(AreaMapLayer, TheClampedNumberShowsThreeCellsOrABarAndTwo) {
  struct Case {
    const char* name;
    float extra;
    bool bar;
    // Each cell is 12 texels wide, so digit d has u = 12 * d: 105 gives 12, 0, 60.
    std::vector<float> u;  // the digit cells' u, left to right
    // The sum is clamped to -99..999 and truncated toward zero before its magnitude is kept: -8.9
    // + 5 = -3.9 leaves 3, and -150.5 leaves 99.
    i32 left;              // sp+288 afterwards
  };
  const Case cases[] = {
      {"0", -5.0f, false, {0, 0, 0}, 0},
      {"999", 994.0f, false, {108, 108, 108}, 999},
      {"105", 100.0f, false, {12, 0, 60}, 105},
      {"1500 clamps to 999", 1495.0f, false, {108, 108, 108}, 999},
      {"-7", -12.0f, true, {0, 84}, 7},
      {"-3.9 truncates to -3", -8.9f, true, {0, 36}, 3},
      {"-150.5 clamps to -99", -155.5f, true, {108, 108}, 99},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Scene scene;
    scene.variant = 0;
    scene.extra = k.extra;
    LayerRun run = Start(scene);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kMapLayer);
    const StandIns& s = *run.stand_ins;
    const auto& sprites = s.Calls(game::kSpriteBlit);
    // The digit cells are followed by one closing symbol. These are the last sprites of the frame,
    // as the labels and the quad go through other calls, so they are found by counting back from
    // the end.
    const size_t cells = k.u.size() + 1;
    ASSERT_GE(sprites.size(), cells);
    for (size_t n = 0; n < cells; ++n) {
      SCOPED_TRACE(n);
      const bool symbol = n + 1 == cells;
      // The last digit stays at 40 whatever the count: three digits stand at 16, 28, 40 and two at
      // 28, 40, with the symbol at 52.
      const i32 x = symbol ? 52 : 40 - 12 * static_cast<i32>(k.u.size() - 1 - n);
      ExpectBlit(sprites[sprites.size() - cells + n],
                 {symbol ? 0x19DD70u : 0x19DD28u, x, 421, 12, 14, symbol ? 120.0f : k.u[n], 224, kDigits});
    }
    const auto& bars = s.Calls(game::kBlit);
    ASSERT_EQ(bars.size(), k.bar ? 1u : 0u);
    if (k.bar) {
      EXPECT_EQ(bars[0].Ra(), 0x19DC5Cu);
      // The minus bar takes the place of the missing first digit: 0x6D00 is 1744 pixels, or 16 on
      // screen, and it ends at 27, before the cell at 28.
      EXPECT_EQ(WordsOf(bars[0].windows[0]),
                (std::vector<u32>{0x6D00, 0x8650, 0x00FFFFF0, 16, 0x6DB0, 0x8670, 0x00FFFFF0, 16}));
      EXPECT_EQ(WordsOf(bars[0].windows[1]), (std::vector<u32>{0x3DC80000, 0x3F780000, 0x3DD00000, 0x3F780000}));
    }
    EXPECT_EQ(static_cast<i32>(Get32(kSp + 288)), k.left);
    std::vector<u32> power;
    for (u32 h : heads.Heads()) {
      if (h == 0x19DC88 || h == 0x19DCA0) power.push_back(h);
    }
    // 0x19DC88 heads the digit loop and 0x19DCA0 the inner loop that builds its power of ten.
    // Three digits need 2, 1 and 0 inner passes; after a bar the two digits need 1 and 0.
    const std::vector<u32> want = k.bar ? std::vector<u32>{0x19DC88, 0x19DCA0, 0x19DC88}
                                        : std::vector<u32>{0x19DC88, 0x19DCA0, 0x19DCA0, 0x19DC88, 0x19DCA0, 0x19DC88};
    EXPECT_EQ(power, want);
  }
}

TEST(AreaMapLayer, LabelsGoToPlayerOneAndTheShownMarkersWhenTheFlagAllowsThem) {
  struct Case {
    const char* name;
    u8 flags;
    i32 count;
    std::vector<u32> markers;  // records labelled
  };
  const Case cases[] = {
      {"markers enabled, shown 1, 0, -1", 2, 3, {0, 2}},
      {"flag bit 1 clear", 1, 3, {}},
      {"count 0", 2, 0, {}},
      {"count negative", 2, -1, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Scene scene;
    scene.flags = k.flags;
    scene.marker_count = k.count;
    LayerRun run = Start(scene);
    // A marker is shown when this byte is nonzero, so -1 counts as shown and only record 1 is left
    // out.
    const i8 shown[3] = {1, 0, -1};
    const i8 kinds[3] = {3, 1, -2};
    for (u32 i = 0; i < 3; ++i) {
      Put8(game::kMarkers3EAF50 + 32 * i, static_cast<u8>(kinds[i]));
      Put8(0x003EAF51 + 32 * i, static_cast<u8>(shown[i]));
    }
    // The kind is a signed index, so entries before the table's base are filled too: kind -2 wraps
    // in unsigned arithmetic to 0x003EAEC8. Kind k points to 0x00540000 + 0x100 * (k + 2). This
    // runs after Start and replaces the entry 0 laid there.
    for (i32 kind = -2; kind < 4; ++kind)
      Put32(0x003EAED0 + 4 * static_cast<u32>(kind), 0x00540000 + 0x100 * static_cast<u32>(kind + 2));
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kMapLayer);
    const auto& labels = run.stand_ins->Calls(game::kPointLabel);
    // Player 1's label is drawn in every case, even with the flag clear or a negative count.
    ASSERT_EQ(labels.size(), 1 + k.markers.size());
    EXPECT_EQ(labels[0].Arg(0), 0x002C2B10u);
    EXPECT_EQ(labels[0].Arg(1), kSp + 32);
    EXPECT_EQ(labels[0].Arg(2), 0x00540200u);  // entry 0
    EXPECT_EQ(labels[0].Ra(), 0x19DD94u);
    for (size_t n = 0; n < k.markers.size(); ++n) {
      const u32 i = k.markers[n];
      // Records are 32 bytes apart, with the kind at +0, the shown byte at +1 and the point at
      // +16.
      EXPECT_EQ(labels[1 + n].Arg(0), 0x003EAF60 + 32 * i);
      EXPECT_EQ(labels[1 + n].Arg(1), kSp + 32);
      EXPECT_EQ(labels[1 + n].Arg(2), 0x00540000 + 0x100 * static_cast<u32>(kinds[i] + 2));
      EXPECT_EQ(labels[1 + n].Ra(), 0x19DDF4u);
    }
    // The loop visits hidden records too: a count of 3 gives three passes but two labels. With the
    // flag clear, or a count of zero or less, it is not entered.
    size_t passes = 0;
    for (u32 h : heads.Heads()) passes += h == 0x19DDD0;
    EXPECT_EQ(passes, (k.flags & 2) && k.count > 0 ? static_cast<size_t>(k.count) : 0u);
  }
}

TEST(AreaMapLayer, TheViewQuadIsTurnedHalvedAndPlacedAtTheUpperRight) {
  Scene scene;
  LayerRun run = Start(scene);
  // MapViewMatrix: a quarter turn in x-y (x' = -y, y' = x) with a scale of 2 in y and no
  // translation.
  const float m[16] = {0, 2, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Start has already laid the identity matrix, so this has to come after it and before the call.
  for (u32 i = 0; i < 16; ++i) PutF32(game::kAreaMapState + 128 + 4 * i, m[i]);
  const float corners[4][2] = {{-25, 13}, {3, 13}, {-25, -15}, {3, -15}};
  for (u32 i = 0; i < 4; ++i) {
    PutWords(0x00434990 + 16 * i, {Bits(corners[i][0]), Bits(corners[i][1]), Bits(0.0f), Bits(1.0f)});
  }
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kMapLayer);
  const auto& quads = run.stand_ins->Calls(game::kViewQuad);
  ASSERT_EQ(quads.size(), 1u);
  const RecordedCall& q = quads[0];
  EXPECT_EQ(q.Ra(), 0x19E004u);
  EXPECT_EQ(q.Arg(0), kSp + 32);
  EXPECT_EQ(q.Arg(1), kSp + 224);
  EXPECT_EQ(q.Arg(2), kQuadTex);
  EXPECT_EQ(q.Arg(3), kSp + 48);
  EXPECT_EQ(WordsOf(q.windows[0]), (std::vector<u32>{128, 128, 128, 128}));
  EXPECT_EQ(WordsOf(q.windows[2]), (std::vector<u32>{Bits(0.25f), 0, Bits(0.75f), Bits(0.3125f)}));
  std::vector<u32> want;
  for (u32 i = 0; i < 4; ++i) {
    const float cx = corners[i][0], cy = corners[i][1];
    const i32 x = static_cast<i32>(-cy), y = static_cast<i32>(2 * cx);  // x' = -y, y' = 2x
    // The integer divisions truncate toward zero, as the routine must. Corner 3, (3, -15), turns
    // to (15, 6) and lands at 560 + 7 = 567 and 40 + 1 = 41. The position words are integers, not
    // floats.
    want.insert(want.end(), {static_cast<u32>(x / 2 + 560), static_cast<u32>(y / 4 + 40), 0, 1});
  }
  EXPECT_EQ(WordsOf(q.windows[1]), want);
  // Truncation toward zero: corner 0 turns to (-13, -50): 560 - 6 = 554 and 40 - 12 = 28; corner 1
  // to (-13, 6): 554 and 41.
  EXPECT_EQ(want[0], 554u);
  EXPECT_EQ(want[1], 28u);
  EXPECT_EQ(want[5], 41u);
}

}  // namespace
