// Tests of the preview's sprite drawers F_00257710 (number plate), F_00257AF0, F_00257C38 (the
// pulsing two-piece picture) and F_00257F90 (the list box picture)
// (generated/guest/lifted_017/002551a8.cpp): the whole packet each hands to the send, word for
// word, with the real sprite writer (the drawer's frame, the sprites' UV, colour and corners
// worked out from the sprite writer's vertex rule), the glyphs a number selects, the strength of
// the pulse, the alphas, and the calls' registers and sites with a recording writer; the pulsing
// picture's transfer is also read by the independent GIF reader of the submenu's packets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kSingle = 0x00257AF0;
constexpr u32 kBuffer0 = 0x70000000, kBuffer1 = 0x70002000;
constexpr u32 kListBoxSetup = 0x00427C40;
constexpr u64 kTex0Plate = 0x80079085DD40B040ull, kTex0Pieces = 0x8007910621312BB0ull,
              kTex0ListBox = 0x8007B705DD30A5D0ull;

// Glyph d of the one-digit table and of the two-digit table: u, v, w, h, each different by d.
std::vector<u32> OneGlyph(u32 d) { return {8 * d + 1, 2 * d + 3, 5 + d, 10 + d}; }
std::vector<u32> TwoGlyph(u32 d) { return {100 + 8 * d, 60 + d, 4 + d, 7 + 2 * d}; }

void LayData(u32 left_width = 32) {
  Put32(game::kBufferIndex, 1);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Poison(kBuffer0, 1024, 0xEE);
  Poison(kBuffer1, 1024, 0xEE);
  PutWords(game::kPlateSetup, {0x100, 0x200, 96, 40, 0x700, 0x480, 0x11, 0x22});
  PutWords(game::kSingleSetup, {0x10, 0x20, 20, 30, 0x150, 0x200, 0x33, 0x44});
  PutWords(game::kLeftSetup, {0x40, 0x50, left_width, 24, 0x240, 0x1D0, 0x55, 0x66});
  PutWords(game::kRightSetup, {0x300, 0x50, 48, 24, 0x600, 0x1D0, 0x77, 0x88});
  PutWords(kListBoxSetup, {0, 0, 16, 8, 0x800, 0x800, 0x99, 0xAA});
  for (u32 d = 0; d < 10; ++d) {
    const std::vector<u32> a = OneGlyph(d), b = TwoGlyph(d);
    for (u32 k = 0; k < 4; ++k) {
      Put8(game::kOneDigit + 4 * d + k, static_cast<u8>(a[k]));
      Put8(game::kTwoDigits + 4 * d + k, static_cast<u8>(b[k]));
    }
  }
  PutWords(game::kTextColour, {200, 150, 100});
  PutF32(0x004402A4, 5.0f);
  PutF32(0x004402A8, 6.0f);
  PutF32(0x004402AC, 7.0f);
  PutF32(0x004402B0, 8.0f);
}

// The packet, built from its words: the frame, then the sprites.
struct Sprite {
  std::vector<u32> uv0, uv1;  // the two UV quadwords
  float x, y, w, h;
  u32 z;
};

// XYZ2 of a corner by the sprite writer's rule: (x + 1728) x 16, (y / 2 + 1936) x 16 (the test's
// values keep these exact).
std::vector<u32> Xyz(float x, float y, u32 z) {
  return {static_cast<u32>((x + 1728.0f) * 16.0f), static_cast<u32>((y * 0.5f + 1936.0f) * 16.0f), z, 0};
}

void AddFrame(std::vector<u32>& w, u32 blend, u64 tex0, u32 tag) {
  const std::vector<u32> frame = {4,   0x10000000, 14, 0, 0x30003, 0, 0x47, 0, blend, 0, 0x42, 0, 0, 0, 0x14, 0,
                                  static_cast<u32>(tex0), static_cast<u32>(tex0 >> 32), 0x06, 0,
                                  tag, 0x30AB4000, 0x513, 0};
  w.insert(w.end(), frame.begin(), frame.end());
}

void AddSprite(std::vector<u32>& w, const Sprite& s, const std::vector<u32>& colour) {
  const std::vector<u32> a = Xyz(s.x, s.y, s.z), b = Xyz(s.x + s.w, s.y + s.h, s.z);
  for (const auto* q : {&s.uv0, &colour, &a, &s.uv1, &colour, &b}) w.insert(w.end(), q->begin(), q->end());
}

// The UV pair of a glyph (only its words +0, +4, +16 and +20 are written by the drawer; the
// others are whatever the frame held, so they are read back from the packet).
std::vector<u32> GlyphUv0(const std::vector<u32>& g) { return {g[0] * 16, g[1] * 16}; }
std::vector<u32> GlyphUv1(const std::vector<u32>& g) { return {(g[0] + g[2]) * 16, (g[1] + g[3]) * 16}; }

struct Sent {
  std::vector<u32> packet;
  u32 a0 = 0, ra = 0, sp = 0;
};

Sent Draw(u32 routine, std::initializer_list<u64> args, std::vector<float> floats, u32 packet_words) {
  Rows rows({routine, game::kSpriteWriter});
  StandIns s;
  std::vector<u32> packet;
  s.Add(game::kSender, [&](lifted::Context&) { packet = GetWords(kBuffer1, packet_words); });
  s.Strict({routine, game::kSpriteWriter});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, args);
  for (size_t n = 0; n < floats.size(); ++n) SetFloatArg(ctx, static_cast<int>(n), floats[n]);
  CallGuest(ctx, routine);
  const auto& calls = s.Calls(game::kSender);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(GetWords(kBuffer0, 8), std::vector<u32>(8, 0xEEEEEEEE));
  EXPECT_EQ(Get32(kBuffer1 + 4 * packet_words), 0xEEEEEEEEu);
  if (calls.empty()) return {};
  return {packet, static_cast<u32>(calls[0].Arg(0)), calls[0].Ra(), calls[0].Sp()};
}

// Words 2, 3 of each glyph UV quadword come from the frame; take them from the packet.
void TakeGlyphPadding(const std::vector<u32>& packet, size_t sprite, Sprite& s) {
  const size_t base = 24 + 24 * sprite;
  if (packet.size() < base + 16) return;
  s.uv0.insert(s.uv0.end(), {packet[base + 2], packet[base + 3]});
  s.uv1.insert(s.uv1.end(), {packet[base + 14], packet[base + 15]});
}

TEST(NumberPlate, PacketsOfOneAndTwoDigits) {
  const struct {
    u32 number;
    std::vector<std::pair<std::vector<u32>, float>> glyphs;  // glyph, x offset
  } cases[] = {
      {9, {{OneGlyph(9), 50.0f}}},
      {0, {{OneGlyph(0), 50.0f}}},
      {10, {{TwoGlyph(1), 44.0f}, {TwoGlyph(0), 60.0f}}},
      {47, {{TwoGlyph(4), 44.0f}, {TwoGlyph(7), 60.0f}}},
      {99, {{TwoGlyph(9), 44.0f}, {TwoGlyph(9), 60.0f}}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.number));
    ResetRuntime();
    LayData();
    const u32 sprites = 1 + static_cast<u32>(t.glyphs.size());
    // The alpha is a1's low word.
    const Sent sent = Draw(game::kPlate, {t.number, 0x12345678000000ABull}, {100.0f, 50.0f}, 24 + 24 * sprites);
    std::vector<u32> want;
    AddFrame(want, 0x48, kTex0Plate, 0x8000 + 2 * sprites);
    const std::vector<u32> colour = {200, 150, 100, 0xAB};
    AddSprite(want, {{0x100, 0x200, 96, 40}, {0x700, 0x480, 0x11, 0x22}, 100.0f, 50.0f, 96.0f, 40.0f, 5}, colour);
    for (size_t k = 0; k < t.glyphs.size(); ++k) {
      const auto& [g, dx] = t.glyphs[k];
      Sprite s{GlyphUv0(g), GlyphUv1(g), 100.0f + dx, 38.0f, static_cast<float>(g[2]), static_cast<float>(g[3]), 5};
      TakeGlyphPadding(sent.packet, 1 + k, s);
      AddSprite(want, s, colour);
    }
    EXPECT_EQ(sent.packet, want);
    EXPECT_EQ(sent.a0, kBuffer1 + 96 + 96 * sprites);
    EXPECT_EQ(sent.ra, game::kPlate + 48);
    EXPECT_EQ(sent.sp, kTestSp - 192);
  }
}

// A worked glyph: u = 16, v = 32, w = 12, h = 20 gives the UV words 256, 512 and 448, 832 and a
// sprite of 12.0 x 20.0.
TEST(NumberPlate, WorkedGlyph) {
  LayData();
  for (u32 k = 0; k < 4; ++k) Put8(game::kOneDigit + 4 * 3 + k, static_cast<u8>(std::vector<u32>{16, 32, 12, 20}[k]));
  const Sent sent = Draw(game::kPlate, {3, 128}, {0.0f, 20.0f}, 72);
  ASSERT_EQ(sent.packet.size(), 72u);
  EXPECT_EQ(sent.packet[48], 256u);
  EXPECT_EQ(sent.packet[49], 512u);
  EXPECT_EQ(sent.packet[60], 448u);
  EXPECT_EQ(sent.packet[61], 832u);
  // Corners (50, 8) and (62, 28).
  EXPECT_EQ(std::vector<u32>(sent.packet.begin() + 56, sent.packet.begin() + 60), Xyz(50.0f, 8.0f, 5));
  EXPECT_EQ(std::vector<u32>(sent.packet.begin() + 68, sent.packet.begin() + 72), Xyz(62.0f, 28.0f, 5));
}

// With a recording writer: the writer's registers, the chained write pointer and the sites.
TEST(NumberPlate, WriterCallsChainTheWritePointer) {
  LayData();
  PutF32(0x004402A4, -3.5f);
  Rows rows({game::kPlate});
  StandIns s;
  s.Add(game::kSpriteWriter, [](lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] + 96; });
  s.Add(game::kSender);
  s.Strict({game::kPlate});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {58, 7});
  SetFloatArg(ctx, 0, 1.25f);
  SetFloatArg(ctx, 1, 3.0f);
  for (unsigned f = 20; f < 24; ++f) ctx.fpr[f] = 0x3F800000 + f;
  CallGuest(ctx, game::kPlate);
  const auto& w = s.Calls(game::kSpriteWriter);
  ASSERT_EQ(w.size(), 3u);
  const u32 z = Bits(-3.5f);
  const std::vector<std::vector<u32>> floats = {
      {Bits(1.25f), Bits(3.0f), Bits(96.0f), Bits(40.0f), z},
      {Bits(45.25f), Bits(-9.0f), Bits(9.0f), Bits(17.0f), z},
      {Bits(61.25f), Bits(-9.0f), Bits(12.0f), Bits(23.0f), z},
  };
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(w[k].Arg(0), kBuffer1 + 96 + 96 * k);
    EXPECT_EQ(w[k].Arg(1), k == 0 ? game::kPlateSetup : kTestSp - 192 + 16);
    EXPECT_EQ(w[k].Arg(2), kTestSp - 192);
    EXPECT_EQ(std::vector<u32>(w[k].fpr.begin(), w[k].fpr.begin() + 5), floats[k]);
  }
  EXPECT_EQ(w[0].Ra(), game::kPlate + 16);
  EXPECT_EQ(w[1].Ra(), game::kPlate + 32);
  EXPECT_EQ(w[2].Ra(), game::kPlate + 40);
  ASSERT_EQ(s.Calls(game::kSender).size(), 1u);
  EXPECT_EQ(s.Calls(game::kSender)[0].Arg(0), kBuffer1 + 384);
  for (unsigned f = 20; f < 24; ++f) EXPECT_EQ(ctx.fpr[f], 0x3F800000 + f);
}

// The pulse strength E over the phase counter, and a strength that is not 128.
TEST(PulsingPicture, StrengthOverThePhase) {
  const struct {
    i64 strength, phase;
    u32 e;
  } cases[] = {{128, 0, 64},  {128, 24, 128}, {128, 25, 125}, {128, 47, 66}, {128, 48, 64}, {128, 12, 96},
               {128, 3, 72},  {128, 1000, 85}, {128, -1, 62}, {127, 24, 127}, {0, 5, 0}, {-3, 0, 0xFFFFFFFD}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.strength) + " " + std::to_string(t.phase));
    ResetRuntime();
    LayData();
    const Sent sent =
        Draw(game::kPulsingPicture, {static_cast<u64>(t.strength), static_cast<u64>(t.phase)}, {0.0f, 0.0f}, 144);
    ASSERT_EQ(sent.packet.size(), 144u);
    const u32 half = static_cast<u32>(static_cast<i32>(t.e) / 2);
    EXPECT_EQ(sent.packet[24 + 7], half);
    EXPECT_EQ(sent.packet[48 + 7], half);
    EXPECT_EQ(sent.packet[96 + 7], t.e);
    EXPECT_EQ(sent.packet[120 + 7], t.e);
  }
}

TEST(PulsingPicture, PacketOfBothPasses) {
  LayData();
  const Sent sent = Draw(game::kPulsingPicture, {128, 12}, {100.0f, 50.0f}, 144);
  std::vector<u32> want;
  const Sprite left{{0x40, 0x50, 32, 24}, {0x240, 0x1D0, 0x55, 0x66}, 100.0f, 50.0f, 32.0f, 24.0f, 7};
  const Sprite right{{0x300, 0x50, 48, 24}, {0x600, 0x1D0, 0x77, 0x88}, 132.0f, 50.0f, 48.0f, 24.0f, 7};
  AddFrame(want, 0x42, kTex0Pieces, 4);
  AddSprite(want, left, {255, 255, 255, 48});
  AddSprite(want, right, {255, 255, 255, 48});
  AddFrame(want, 0x48, kTex0Pieces, 0x8004);
  AddSprite(want, left, {255, 160, 144, 96});
  AddSprite(want, right, {255, 160, 144, 96});
  EXPECT_EQ(sent.packet, want);
  EXPECT_EQ(sent.a0, kBuffer1 + 576);
  EXPECT_EQ(sent.ra, game::kPulsingPicture + 48);
  EXPECT_EQ(sent.sp, kTestSp - 208);
}

// A left width of 0 puts both pieces at x.
TEST(PulsingPicture, ZeroLeftWidthPutsBothPiecesAtX) {
  LayData(0);
  const Sent sent = Draw(game::kPulsingPicture, {64, 0}, {100.0f, 50.0f}, 144);
  ASSERT_EQ(sent.packet.size(), 144u);
  EXPECT_EQ(std::vector<u32>(sent.packet.begin() + 32, sent.packet.begin() + 36), Xyz(100.0f, 50.0f, 7));
  EXPECT_EQ(std::vector<u32>(sent.packet.begin() + 56, sent.packet.begin() + 60), Xyz(100.0f, 50.0f, 7));
  EXPECT_EQ(std::vector<u32>(sent.packet.begin() + 68, sent.packet.begin() + 72), Xyz(148.0f, 74.0f, 7));
}

TEST(PulsingPicture, WriterSites) {
  LayData();
  Rows rows({game::kPulsingPicture});
  StandIns s;
  s.Add(game::kSpriteWriter, [](lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] + 96; });
  s.Add(game::kSender);
  s.Strict({game::kPulsingPicture});
  Call(game::kPulsingPicture, {128, 0}, Returns::kNothing, {10.0f, 20.0f});
  const auto& w = s.Calls(game::kSpriteWriter);
  ASSERT_EQ(w.size(), 4u);
  const u32 sites[] = {16, 24, 32, 40};
  const u32 at[] = {96, 192, 384, 480};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(w[k].Ra(), game::kPulsingPicture + sites[k]) << k;
    EXPECT_EQ(w[k].Arg(0), kBuffer1 + at[k]) << k;
    EXPECT_EQ(w[k].Arg(1), k % 2 == 0 ? game::kLeftSetup : game::kRightSetup) << k;
    EXPECT_EQ(w[k].fpr[0], k % 2 == 0 ? Bits(10.0f) : Bits(42.0f)) << k;
    EXPECT_EQ(w[k].fpr[4], Bits(7.0f)) << k;
  }
  // The second frame is written after the first pass's sprites (at the writer's v0).
  EXPECT_EQ(GetWords(kBuffer1 + 288, 4), (std::vector<u32>{4, 0x10000000, 14, 0}));
  EXPECT_EQ(GetWords(kBuffer1 + 288 + 80, 4), (std::vector<u32>{0x8004, 0x30AB4000, 0x513, 0}));
}

TEST(SinglePicture, PacketAndAlpha) {
  const struct {
    i64 a0;
    u32 alpha;
  } cases[] = {{1, 1}, {85, 127}, {128, 192}, {171, 256}, {0, 0}, {-3, 0xFFFFFFFC}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.a0));
    ResetRuntime();
    LayData();
    const Sent sent = Draw(kSingle, {static_cast<u64>(t.a0)}, {-20.0f, 100.0f}, 48);
    std::vector<u32> want;
    AddFrame(want, 0x48, kTex0Pieces, 0x8002);
    AddSprite(want, {{0x10, 0x20, 20, 30}, {0x150, 0x200, 0x33, 0x44}, -20.0f, 100.0f, 20.0f, 30.0f, 6},
              {128, 128, 128, t.alpha});
    EXPECT_EQ(sent.packet, want);
    EXPECT_EQ(sent.a0, kBuffer1 + 192);
    EXPECT_EQ(sent.ra, kSingle + 24);
    EXPECT_EQ(sent.sp, kTestSp - 48);
  }
}

// Always 128.0 x 128.0, whatever the set-up's size words hold.
TEST(ListBoxPicture, PacketIsAlways128Square) {
  LayData();
  const Sent sent = Draw(game::kListBoxPicture, {0xFFFFFF80}, {400.0f, 200.0f}, 48);
  std::vector<u32> want;
  AddFrame(want, 0x44, kTex0ListBox, 0x8002);
  AddSprite(want, {{0, 0, 16, 8}, {0x800, 0x800, 0x99, 0xAA}, 400.0f, 200.0f, 128.0f, 128.0f, 8},
            {128, 128, 128, 0xFFFFFF80});
  EXPECT_EQ(sent.packet, want);
  EXPECT_EQ(sent.a0, kBuffer1 + 192);
  EXPECT_EQ(sent.ra, game::kListBoxPicture + 24);
  EXPECT_EQ(sent.sp, kTestSp - 32);
}

}  // namespace

namespace {

using namespace zo2zori::testing;

// The pulsing picture's one transfer read by the independent GIF reader of the submenu's packets
// (00231d48_gif_model.py), through the real sender and a recording PATH3 send: two GIF packets,
// the first without EOP on its sprite tag, the whole 36 quadwords in one send.
TEST(PulsingPicture, TheReaderSeesBothFramesInOneTransfer) {
  Rows rows({game::kPulsingPicture, game::kSpriteWriter, game::kSender});
  StandIns s;
  std::vector<menu2d::Sent> sent;
  menu2d::CatchSends(s, sent);
  s.Strict({game::kPulsingPicture, game::kSpriteWriter, game::kSender});
  LayData();
  menu2d::LayBuffers(1);
  Call(game::kPulsingPicture, {128, 0}, Returns::kNothing, {100.0f, 50.0f});
  const std::vector<std::vector<std::string>> packets = menu2d::ReadPackets(sent);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].address, menu2d::kBuffer1);
  EXPECT_EQ(sent[0].words.size(), 36u * 4);
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
  // E = 64: the darkening pass with alpha 32, the glow pass with 64.
  auto frame = [](u32 blend, u32 eop, u32 alpha, u32 g, u32 b) {
    std::vector<std::string> l = {
        "tag 4 0 0 0 0 1 e", "ad 47 30003 0",          menu2d::Line("ad 42 %x 0", blend, 0),
        "ad 14 0 0",         "ad 6 21312bb0 80079106", menu2d::Line("tag 4 %x 1 156 0 3 513", eop, 0)};
    const auto xyz = [](double x, double y) {
      return menu2d::Line("xyz2 %x %x 7 0", menu2d::Fx(x + 1728), menu2d::Fx(y * 0.5 + 1936));
    };
    const std::string colour = menu2d::Line("rgbaq ff %x %x %x", g, b, alpha);
    for (const auto& piece : {std::vector<std::string>{"uv 40 50", "uv 240 1d0"},
                              std::vector<std::string>{"uv 300 50", "uv 600 1d0"}}) {
      const bool left = piece[0] == "uv 40 50";
      l.insert(l.end(), {piece[0], colour, left ? xyz(100, 50) : xyz(132, 50), piece[1], colour,
                         left ? xyz(132, 74) : xyz(180, 74)});
    }
    return l;
  };
  std::vector<std::string> want = frame(0x42, 0, 32, 0xff, 0xff);
  const std::vector<std::string> second = frame(0x48, 1, 64, 0xa0, 0x90);
  want.insert(want.end(), second.begin(), second.end());
  want.push_back("end 24");
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], want);
}

}  // namespace
