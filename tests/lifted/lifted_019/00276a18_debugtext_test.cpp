// The debug text layer at its interface: the layout and colour set-up, the glyph's six quadwords,
// the draw's layout in the window with its packet and DMA kick, the append with its 2048-character
// bound, the print's argument block, the texture set-up packet and the font upload. The DMA and
// GIF registers are scripted fakes; the image routines, the formatter, strlen and memcpy are
// strict stand-ins except in the print chain, which runs the guest C library's formatter.
// Expected values are the game's layouts and words, worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/lifted/lifted_022/libc_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kUpload = 0x00276A98, kLayout = 0x00276C98, kColour = 0x002771D8;
// The character area starts at 0x01D28110 and holds 2048 bytes, so it ends at 0x01D28910, exactly
// where the draw packet begins. That is why the append's bound matters: one character more would
// overwrite the packet's tag.
constexpr u32 kChars = game::kTextD280C0 + 0x50, kCount = game::kTextD280C0 + 0x4C, kWrite = game::kTextD280C0;
constexpr u32 kD2Chcr = 0x1000A000, kD2Madr = 0x1000A010, kD2Qwc = 0x1000A020, kGifStat = 0x10003020;

u64 R(i32 v) { return Arg32(static_cast<u32>(v)); }

// Little-endian bytes of words.
std::vector<u8> Bytes(std::initializer_list<u32> words) {
  std::vector<u8> v;
  for (u32 w : words) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<u8>(w >> (8 * i)));
  }
  return v;
}

// Window and Chars are public and static because the draw test, which is not built on this
// fixture, calls them too.
class DebugText : public ::testing::Test {
 public:
  void SetUp() override {
    for (u32 a : {kUpload, kLayout, game::kDebugGlyph, game::kTextureSend, game::kDebugAppend, game::kDebugPrint276FD8,
                  game::kDebugDraw, kColour})
      AddGameRow(table_, a);
    table_.Register();
  }
  // Window left, top, width, height, depth and colour.
  static void Window(i32 left, i32 top, i32 width, i32 height) {
    // The fifth word, 7, is the depth that the draw test expects back as the glyph routine's
    // fourth argument.
    PutWords(game::kTextD280C0 + 0x10, {static_cast<u32>(left), static_cast<u32>(top), static_cast<u32>(width),
                            static_cast<u32>(height), 7});
    PutWords(game::kTextD280C0 + 0x30, {10, 20, 30});
  }
  static void Chars(const std::string& s) {
    // No terminator is written; the count alone tells the draw where the text ends.
    for (size_t i = 0; i < s.size(); ++i) Put8(kChars + static_cast<u32>(i), static_cast<u8>(s[i]));
    Put32(kCount, static_cast<u32>(s.size()));
  }
  GuestTable table_;
};

TEST_F(DebugText, LayoutHalvesYAndHeightAndKeepsTheWidthAtLeast16) {
  struct Case {
    i32 x, y, w, h;
    u32 left, top, width, height;
  };
  // left = x + 2048 - 640/2, top = y/2 + 2048 - 448/2, truncating toward zero.
  const Case cases[] = {{10, 21, 8, 101, 1738, 1834, 16, 50}, {0, -3, 16, -5, 1728, 1823, 16, static_cast<u32>(-2)},
                        {5, 0, 200, 80, 1733, 1824, 200, 40}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.w);
    // A non-zero count beforehand makes the layout's reset to 0 visible.
    Put32(kCount, 9);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {R(t.x), R(t.y), R(t.w), R(t.h), 2048, 2048, 640, 448});
    // The eight argument registers are used up, so the depth travels as the ninth argument, on the
    // stack.
    SetStackArg(ctx, 0, 0x55);
    CallGuest(ctx, kLayout, Returns::kNothing);
    EXPECT_EQ(GetBytes(game::kTextD280C0 + 0x10, 20), Bytes({t.left, t.top, t.width, t.height, 0x55u}));
    EXPECT_EQ(Get32(game::kTextD280C0 + 0x30), 255u);
    EXPECT_EQ(Get32(game::kTextD280C0 + 0x34), 255u);
    EXPECT_EQ(Get32(game::kTextD280C0 + 0x38), 255u);
    EXPECT_EQ(Get32(kCount), 0u);
    EXPECT_EQ(Get32(kWrite), 0x01D28910u);
  }
  PutWords(0x00300000, {1, 2, 3});
  Call(kColour, {0x00300000});
  EXPECT_EQ(GetBytes(game::kTextD280C0 + 0x30, 12), (std::vector<u8>{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));
}

TEST_F(DebugText, AGlyphIsSixQuadwordsOfItsCellAndLeavesTheUnwrittenWords) {
  struct Case {
    u32 ch, cell;
  };
  // Cells count from '!' (33): 'A' is 65 - 33 = 32 and 127 is 94. A space, a control code or a
  // code above 127 gets cell 95, and 0x1FF shows that a value wider than a byte does too.
  const Case cases[] = {{'A', 32}, {'!', 0}, {127, 94}, {' ', 95}, {9, 95}, {200, 95}, {0x1FF, 95}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.ch);
    // The fill byte marks the words the routine leaves alone; they must still read 0xEEEEEEEE
    // afterwards.
    Poison(0x01D28920, 96, 0xEE);
    PutWords(game::kTextD280C0 + 0x30, {10, 20, 30});
    Put32(kWrite, 0x01D28920);
    Call(game::kDebugGlyph, {t.ch, 100, 50, 7});
    // Sixteen cells to a row, each 16 texels wide and high, in sixteenths of a texel and moved in
    // by one texel. Cell 32 is column 0 of row 2, so u = 16 and v = 2 * 256 + 16 = 528.
    const u32 u = (t.cell % 16) * 256 + 16, v = (t.cell / 16) * 256 + 16;
    const u32 E = 0xEEEEEEEE;
    // Two corners of three quadwords each: texture position, colour with alpha 128, screen
    // position. Positions are in sixteenths: 100 * 16 = 1600 and 50 * 16 = 800, with the far
    // corner at 116 * 16 = 1856 and 58 * 16 = 928. A glyph thus covers 16 by 8 pixels, its 16
    // texel rows squeezed into 8 lines to match the halved y of the layout.
    const std::vector<u32> want = {u, v, E, E, 10, 20, 30, 128, 1600, 800, 112, E,
                                   u + 256, v + 256, E, E, 10, 20, 30, 128, 1856, 928, 112, E};
    for (size_t k = 0; k < want.size(); ++k) EXPECT_EQ(Get32(0x01D28920 + 4 * static_cast<u32>(k)), want[k]) << k;
    // The pointer moves on by 96 bytes, six quadwords, so the next glyph follows directly.
    EXPECT_EQ(Get32(kWrite), 0x01D28980u);
  }
}

TEST(DebugTextDraw, FourGlyphsPerLineInA64PixelWindowAndTheWindowsBottom) {
  struct Case {
    std::string text;
    i32 left, top, width, height;
    std::vector<std::pair<i32, i32>> at;  // glyph positions
  };
  // clang-format off
  const Case cases[] = {
      {"ABCDE", 100, 40, 64, 100, {{100, 40}, {116, 40}, {132, 40}, {148, 40}, {100, 48}}},
      {"A\n\nB", 100, 40, 64, 100, {{100, 40}, {100, 56}}},  // two breaks: one empty line
      {"ABCDEFGHIJ", 0, 0, 0, 0, {{0, 0}}},                   // all fields zero: one glyph
      {"\nAB", 0, 0, 0, 0, {}},
      {"ABCDEFGHIJ", 100, 40, 64, 16,
       {{100, 40}, {116, 40}, {132, 40}, {148, 40}, {100, 48}, {116, 48}, {132, 48}, {148, 48}}},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.text + " " + std::to_string(t.height));
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kDebugDraw);
    table.Register();
    StandIns s;
    s.Add(game::kTextureSend);
    s.Add(game::kFlushCache);
    ScriptedRegister chcr(kD2Chcr), madr(kD2Madr), qwc(kD2Qwc);
    DebugText::Window(t.left, t.top, t.width, t.height);
    DebugText::Chars(t.text);
    s.Add(game::kDebugGlyph, [](Context&) { Put32(kWrite, Get32(kWrite) + 96); });  // as the glyph routine moves it
    // The packet is still expected at 0x01D28910 below, so the draw must not depend on the pointer
    // left here.
    Put32(kWrite, 0);
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kDebugDraw, Returns::kNothing);
    std::string drawn;
    // Line breaks produce no glyph call; leaving them out lines up drawn[k] with the k-th call.
    for (char ch : t.text) {
      if (ch != '\n') drawn += ch;
    }
    // Fatal on mismatch, because the loop below indexes the recorded calls by the expected
    // positions.
    ASSERT_EQ(s.Calls(game::kDebugGlyph).size(), t.at.size());
    for (size_t k = 0; k < t.at.size(); ++k) {
      const RecordedCall& g = s.Calls(game::kDebugGlyph)[k];
      EXPECT_EQ(g.Arg(0), static_cast<u64>(static_cast<u8>(drawn[k]))) << k;
      EXPECT_EQ(g.Arg(1), R(t.at[k].first)) << k;
      EXPECT_EQ(g.Arg(2), R(t.at[k].second)) << k;
      EXPECT_EQ(g.Arg(3), 7u);
    }
    EXPECT_EQ(Get32(kCount), 0u);
    // With no glyph to show there is no texture packet, cache flush or DMA access, yet the text is
    // still discarded by the zeroed count.
    if (t.at.empty()) {
      EXPECT_TRUE(CallsAre(s, {}));
      EXPECT_EQ(DescribeDeviceLog(), "");
      continue;
    }
    // DMA reads main memory, so the packet has to be written back from the data cache before the
    // channel starts.
    EXPECT_EQ(s.Order().back(), game::kFlushCache);
    EXPECT_EQ(s.Calls(game::kTextureSend).size(), 1u);
    // Two vertices per glyph give the tag's loop count, and 0x8000 marks the end of the packet:
    // five glyphs give 0x800A. The three descriptors in 0x413, read from the low digit, match the
    // glyph's order of texture position, colour and screen position.
    const u32 n = 2 * static_cast<u32>(t.at.size());
    EXPECT_EQ(GetBytes(0x01D28910, 16), Bytes({n | 0x8000, 0x30AB4000u, 0x413u, 0u}));
    // The length is one quadword of tag plus six per glyph, so 31 for five glyphs. The control
    // register is read first to find the channel idle and written last, since that write starts
    // the transfer with the length and address already set.
    EXPECT_EQ(DescribeDeviceLog(), "R 0x1000A000 -> 0x00000000\n"
                                   "W 0x1000A020 = " + Hex32(1 + 6 * static_cast<u32>(t.at.size())) + " (4)\n"
                                   "W 0x1000A010 = 0x01D28910 (4)\n"
                                   "W 0x1000A000 = 0x00000100 (4)\n");
  }
}

TEST_F(DebugText, AppendCopiesWhatFitsOfTheFormattedText) {
  struct Case {
    u32 count, length, copied;
  };
  // 2045 + 10 would pass 2048, so only 3 characters are copied. At 2048 nothing fits, and the copy
  // is still called, with length 0.
  const Case cases[] = {{0, 5, 5}, {2045, 10, 3}, {2048, 10, 0}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.count);
    StandIns s;
    s.Add(game::kPrintList);
    s.Add(game::kStringLength, StandIns::Returns(t.length));
    // Like memcpy, this returns its destination; the append passes that value on as its own
    // result, which r.v0 checks below.
    s.Add(game::kMemCopy, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0]; });
    Put32(kCount, t.count);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00300000, 0x00310000});
    const GuestResult r = CallGuest(ctx, game::kDebugAppend, Returns::kWord);
    ASSERT_TRUE(CallsAre(s, {game::kPrintList, game::kStringLength, game::kMemCopy}));
    const u32 buffer = static_cast<u32>(s.Calls(game::kPrintList)[0].Arg(0));
    EXPECT_EQ(s.Calls(game::kPrintList)[0].Arg(1), 0x00300000u);
    EXPECT_EQ(s.Calls(game::kPrintList)[0].Arg(2), 0x00310000u);
    EXPECT_EQ(s.Calls(game::kStringLength)[0].Arg(0), buffer);
    const RecordedCall& copy = s.Calls(game::kMemCopy)[0];
    EXPECT_EQ(copy.Arg(0), kChars + t.count);
    EXPECT_EQ(copy.Arg(1), buffer);
    EXPECT_EQ(copy.Arg(2), t.copied);
    EXPECT_EQ(r.v0, kChars + t.count);
    EXPECT_EQ(Get32(kCount), t.count + t.copied);
    EXPECT_EQ(buffer, static_cast<u32>(copy.Sp())) << "the text buffer at the 1072-byte frame's base";
  }
}

TEST_F(DebugText, PrintPassesItsSevenArgumentsAsAnEightByteList) {
  StandIns s;
  s.Add(game::kDebugAppend);
  // The 56 bytes are captured during the call because the argument block lives in the print's own
  // stack frame.
  s.Capture(game::kDebugAppend, {StandIns::AtRegister(lifted::kA1, 56)});
  Context ctx = NewGuestContext();
  // The upper half of the last argument shows that whole 64-bit registers are saved, not just
  // their low words.
  SetArgs(ctx, {0x00300000, 1, 2, 3, 4, 5, 6, 0xFFFFFFFF00000007ull});
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  CallGuest(ctx, game::kDebugPrint276FD8, Returns::kNothing);
  ASSERT_TRUE(CallsAre(s, {game::kDebugAppend}));
  const RecordedCall& call = s.Calls(game::kDebugAppend)[0];
  EXPECT_EQ(call.Arg(0), 0x00300000u);
  // The frame is 144 bytes and the list begins at 88; 88 + 7 * 8 = 144, so it ends exactly at the
  // caller's stack pointer.
  EXPECT_EQ(call.Arg(1), sp - 144 + 88);
  std::vector<u8> want;
  for (u64 w : {1ull, 2ull, 3ull, 4ull, 5ull, 6ull, 0xFFFFFFFF00000007ull}) {
    for (int i = 0; i < 8; ++i) want.push_back(static_cast<u8>(w >> (8 * i)));
  }
  EXPECT_EQ(call.windows[0], want);
}

TEST_F(DebugText, TextureSetUpPacketCarriesTheFontFields) {
  ScriptedRegister chcr(kD2Chcr), madr(kD2Madr), qwc(kD2Qwc);
  // Busy on the first read and idle on the second, so the routine has to wait through exactly one
  // more read before it may touch the channel.
  chcr.Reads({0x100, 0});
  PutWords(game::kTextD280C0 + 0x40, {0x1A40, 0x3FFF, 4});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kTextureSend, Returns::kNothing);
  // TEX0: 0x1a40 | 4 << 14 | 0x3fff << 37 | 0x80000005e1400000, computed by hand.
  const u64 tex0 = 0x1A40ull | (4ull << 14) | (0x3FFFull << 37) | 0x80000005E1400000ull;
  // A 16-byte tag, then five pairs of value and register number: 12 doublewords, or 96 bytes,
  // which is the 6 quadwords in the length register.
  const std::vector<u64> want = {0x1000400000008005ull, 0xE, tex0, 0x06, 0x60, 0x14, 0, 0x49, 0x44, 0x42, 1, 0x1C};
  for (size_t k = 0; k < want.size(); ++k) EXPECT_EQ(Get64(0x01D28060 + 8 * static_cast<u32>(k)), want[k]) << k;
  EXPECT_EQ(DescribeDeviceLog(), "R 0x1000A000 -> 0x00000100\n"
                                 "R 0x1000A000 -> 0x00000000\n"
                                 "W 0x1000A020 = 0x00000006 (4)\n"
                                 "W 0x1000A010 = 0x01D28060 (4)\n"
                                 "W 0x1000A000 = 0x00000100 (4)\n");
  EXPECT_EQ(heads.Heads(), std::vector<u32>{game::kTextureSend}) << "the one re-read";
}

TEST_F(DebugText, FontUploadSendsImageAndColourTableThenTheClosingPacket) {
  StandIns s;
  s.Add(game::kFillUpload);
  s.Add(game::kRunLoadImage);
  s.Add(game::kFlushCache);
  ScriptedRegister chcr(kD2Chcr), madr(kD2Madr), qwc(kD2Qwc), gif(kGifStat);
  gif.Reads({0x400, 0, 0, 0});
  Call(kUpload, {0x18000, 0x3FFF});
  // Each transfer block is flushed between being filled and being sent, so that the DMA sees the
  // finished block.
  ASSERT_TRUE(CallsAre(s, {game::kFillUpload, game::kFlushCache, game::kRunLoadImage, game::kFillUpload,
                           game::kFlushCache, game::kRunLoadImage}));
  const auto& b = s.Calls(game::kFillUpload);
  // The first address is passed on as a signed halfword: 0x18000 keeps its low half 0x8000, which
  // is -0x8000. The stored font field checked below keeps the full 0x18000.
  const std::vector<u64> font = {b[0].Arg(0), R(-0x8000), 4, 0x14, 0, 0, 256, 128};
  // Comparing with the first call's block address shows that both uploads reuse one block. The
  // colour table is 8 by 2, sixteen entries of four bytes, so it fills the 64 bytes from
  // 0x0042B730 up to the font image at 0x0042B770.
  const std::vector<u64> clut = {b[0].Arg(0), 0x3FFF, 1, 0, 0, 0, 8, 2};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(b[0].Arg(k), font[static_cast<size_t>(k)]) << k;
    EXPECT_EQ(b[1].Arg(k), clut[static_cast<size_t>(k)]) << k;
  }
  EXPECT_EQ(s.Calls(game::kRunLoadImage)[0].Arg(1), 0x0042B770u);
  EXPECT_EQ(s.Calls(game::kRunLoadImage)[1].Arg(1), 0x0042B730u);
  EXPECT_EQ(GetBytes(game::kTextD280C0 + 0x40, 12), (std::vector<u8>{0, 0x80, 1, 0, 0xFF, 0x3F, 0, 0, 4, 0, 0, 0}));
  const std::vector<u32> packet = {0x8001, 0x10004000, 0xE, 0, 0xFFFFFFFF, 0, 3, 0};
  for (size_t k = 0; k < packet.size(); ++k) EXPECT_EQ(Get32(0x01D28040 + 4 * static_cast<u32>(k)), packet[k]) << k;
  const std::string log = DescribeDeviceLog();
  // Only the final kick is searched for, so the number of status reads before it does not matter
  // here.
  EXPECT_NE(log.find("W 0x1000A020 = 0x00000002 (4)\nW 0x1000A010 = 0x01D28040 (4)\nW 0x1000A000 = 0x00000100 (4)\n"),
            std::string::npos)
      << log;
}

// The print chain over the guest C library's own formatter, strlen and memcpy, with the library's
// data and models of the other slices it calls.
TEST(DebugTextChain, PrintFormatsThroughTheLibraryAndAppendsWithoutTheTerminator) {
  libc::PutReent();
  libc::PutEngineData();
  libc::PutConversionData();
  libc::PutScanData();
  libc::PutEmptyAllocator();
  UseGameFunctions();
  libc::UseForeignModels();
  const std::string format = "HP %d/%s %x\n";
  for (size_t i = 0; i <= format.size(); ++i)
    Put8(0x00300000 + static_cast<u32>(i), i < format.size() ? static_cast<u8>(format[i]) : 0);
  const std::string name = "AX";
  for (size_t i = 0; i <= name.size(); ++i)
    Put8(0x00300100 + static_cast<u32>(i), i < name.size() ? static_cast<u8>(name[i]) : 0);
  Poison(0x01D28110, 64, 0xEE);
  // Three characters are already counted, so the new text must start at 0x01D28113 and leave the
  // first three bytes as they were.
  Put32(0x01D2810C, 3);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x00300000, R(-12), 0x00300100, 0xBEEF});
  CallGuest(ctx, game::kDebugPrint276FD8, Returns::kNothing);
  const std::string want = "HP -12/AX beef\n";
  EXPECT_EQ(Get32(0x01D2810C), 3 + want.size());
  std::vector<u8> bytes(3, 0xEE);
  for (char ch : want) bytes.push_back(static_cast<u8>(ch));
  // The byte after the text must keep its fill value: the copy length comes from strlen, which
  // leaves out the terminator. The 15 characters bring the count to 18.
  bytes.push_back(0xEE);
  EXPECT_EQ(GetBytes(0x01D28110, static_cast<u32>(bytes.size())), bytes) << "appended at the count, no terminator";
}

}  // namespace
}  // namespace zo2zori::testing
