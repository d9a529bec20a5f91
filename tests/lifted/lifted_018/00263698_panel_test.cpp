// The two-pass panel sprites with the real sprite writer and the send stood in for (it keeps the
// packet and flips the buffer index), the packets walked by the independent GIF decoder of the
// submenu layer (tests/lifted/lifted_016/00234dd0_gif_decoder.py): the settings blocks, tags,
// UV, colours and vertices of both passes of both packets against worked numbers, for both row
// kinds, both tints and the alpha edge cases; the frame and f20-f23; the budget.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

// The two packet buffers lie 0x2000 bytes apart, so the 0x4000 bytes that LayRecords poisons from
// kBuffer0 cover both of them.
constexpr u32 kBuffer0 = 0x70000000, kBuffer1 = 0x70002000;

struct Sent {
  u32 base;
  std::vector<u32> words;
};

// Record k: UV (8k, 4k) to (8k + w, 4k + h), width 40 + k, height 20 + k.
void LayRecords() {
  // Each record is 32 bytes: the UV start, the size, the UV end and two marker words. Record 20,
  // for example, has UV (160, 80) to (220, 120) and size 60 by 40. Since every record differs in
  // size and UV, a sprite drawn from the wrong record shows up in its vertices.
  for (u32 k = 0; k < 28; ++k) {
    const u32 r = game::kIconSetup + 32 * k;
    Put32(r + 0, 8 * k);
    Put32(r + 4, 4 * k);
    Put32(r + 8, 40 + k);
    Put32(r + 12, 20 + k);
    Put32(r + 16, 8 * k + 40 + k);
    Put32(r + 20, 4 * k + 20 + k);
    // The last two words carry the record number under a fixed pattern, so a test can recognise
    // them where they land in the unused half of a UV quadword.
    Put32(r + 24, 0xEEEE0000 + k);
    Put32(r + 28, 0xFFFF0000 + k);
  }
  // Four different depths let a vertex tell which depth word its sprite read. DepthOf holds the
  // matching table and must change together with these values.
  PutF32(game::kPictureDepth44039C, 7.0f);
  PutF32(game::kRowDepth, 9.0f);
  PutF32(0x004403A4, 11.0f);
  PutF32(0x004403A8, 13.0f);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Put32(game::kBufferIndex, 0);
  // Poisoning comes before the routine runs, so a quadword it fails to write cannot pass as
  // leftover data from an earlier case.
  Poison(kBuffer0, 0x4000);
}

// Prints the words in hex, separated by spaces, for the decoder's input. The terminator is a
// backslash and the letter n, two characters and not a newline byte, and Decode relies on it to
// keep its two passes apart.
std::string Hex(const std::vector<u32>& v) {
  std::string out;
  for (u32 w : v) {
    char t[12];
    std::snprintf(t, sizeof t, "%x ", w);
    out += t;
  }
  out += "\\n";
  return out;
}

// The decoder's lines for the packet's passes, each walked on its own (each ends with a tag with
// EOP): quadwords [0, half) and [half, all).
std::vector<std::string> Decode(const Sent& p) {
  // Both passes of a packet have the same length, so the middle is the border. A 96-word packet
  // splits into two runs of 48 words, or 12 quadwords each.
  const size_t half = p.words.size() / 2;
  const std::string text = ModelText(
      std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00234dd0_gif_decoder.py",
      Hex(std::vector<u32>(p.words.begin(), p.words.begin() + static_cast<long>(half))) +
          Hex(std::vector<u32>(p.words.begin() + static_cast<long>(half), p.words.end())));
  std::vector<std::string> lines;
  size_t at = 0;
  // Splits at newlines. A final newline adds no empty line, because the loop stops once the
  // position reaches the end; a last line without one is still kept, since substr clamps the
  // oversized length.
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Builds a line in the decoder's output form, a kind letter followed by hex words. Here "a" lines
// are tags, "b" lines are register writes or vertices, and the "e" lines pushed by the tests give
// quadword counts in hex.
std::string Line(const char* kind, const std::vector<u32>& v) {
  std::string out = kind;
  for (u32 w : v) {
    char t[12];
    std::snprintf(t, sizeof t, " %x", w);
    out += t;
  }
  return out;
}

// The depth word each record's sprites take in the fixture.
u32 DepthOf(u32 k) { return k < 21 ? 7 : k < 26 ? 9 : k == 26 ? 11 : 13; }

// The vertices of the sprite of record k at (x, y), its size the record's unless given.
void ExpectSprites(std::vector<std::string>& out, u32 nloop, const std::vector<std::pair<u32, float>>& sprites,
                   float y, const std::array<u32, 4>& colour, float size = 0) {
  // The sprite tag: loop count, EOP set, PRE set with its PRIM value, packed format, and three
  // registers per loop, namely UV (3), RGBAQ (1) and XYZ2 (5). A sprite takes two vertices, so
  // nloop must be twice the number of sprites.
  out.push_back(Line("a", {nloop, 1, 1, 0x156, 0, 3, 3, 1, 5}));
  for (const auto& [k, x] : sprites) {
    // Size 0 means the record's own size. A given size changes the drawn rectangle only; the UV
    // end below still comes from the record.
    const float w = size != 0 ? size : 40.0f + k, h = size != 0 ? size : 20.0f + k;
    // Positions are 12.4 fixed point after an offset of 1728 in x and 1936 in y, with y halved
    // first. For x 104 and y 88 that gives 1832 * 16 = 0x7280 and (44 + 1936) * 16 = 0x7BC0.
    // Record 20, 60 by 40, then ends at 0x7640 and 0x7D00.
    const u32 x0 = static_cast<u32>((x + 1728.0f) * 16), y0 = static_cast<u32>((y * 0.5f + 1936.0f) * 16);
    const u32 x1 = static_cast<u32>((x + 1728.0f + w) * 16), y1 = static_cast<u32>(((y + h) * 0.5f + 1936.0f) * 16);
    // Alpha is compared as its low byte here, so -1 appears as ff. The tests that care about the
    // full 32-bit word read it from the packet directly.
    std::vector<u32> v0 = {8 * k, 4 * k, colour[0], colour[1], colour[2], colour[3] & 0xFF, x0 & 0xFFFF, y0 & 0xFFFF};
    // The fixture stores the depths as floats, while the vertex carries the whole number: 7.0
    // becomes 7.
    v0.push_back(DepthOf(k));
    v0.push_back(0);
    std::vector<u32> v1 = {8 * k + 40 + k, 4 * k + 20 + k, colour[0], colour[1], colour[2], colour[3] & 0xFF,
                           x1 & 0xFFFF, y1 & 0xFFFF};
    v1.push_back(DepthOf(k));
    v1.push_back(0);
    out.push_back(Line("b", v0));
    out.push_back(Line("b", v1));
  }
}

// The expected lines of one pass of the shared texture: settings, tag, sprites {record, x} at y.
void ExpectPass(std::vector<std::string>& out, u32 alpha, u32 nloop, const std::vector<std::pair<u32, float>>& sprites,
                float y, const std::array<u32, 4>& colour) {
  // The settings tag has EOP clear, so the decoder carries on into the sprite tag. Its single
  // register, 0xE, is address plus data, which makes each of the four loops one GS register write,
  // listed as address, low word and high word.
  out.push_back(Line("a", {4, 0, 0, 0, 0, 1, 0xE}));
  out.push_back(Line("b", {0x47, 0x30003, 0}));
  // The blend is what separates the two passes. By the GS blend equation 0x42 subtracts the source
  // from the destination and 0x48 adds it, so the white pass darkens the area and the tinted pass
  // then puts the colour on top.
  out.push_back(Line("b", {0x42, alpha, 0}));
  out.push_back(Line("b", {0x14, 0, 0}));
  // The TEX0 value is the same for both passes, for both packets of the panel and for the empty
  // picture slot, so it is written out once here.
  out.push_back(Line("b", {0x06, 0x21313040, 0x80079106}));
  ExpectSprites(out, nloop, sprites, y, colour);
}

// Runs the panel routine three times and compares everything it sends. The first packet holds the
// picture sprite and the second the row, and each is drawn in two passes over the same place.
TEST(PanelSprites, BothPacketsAsTheRoutineLaysThemOut) {
  Rows rows({game::kPanel, game::kSpriteWriter});
  struct Case {
    u64 kind;
    u32 picture, tint;
    i32 alpha;
  };
  // The third kind has a zero low word and a set bit above it, yet it must give the three-sprite
  // row: the routine tests all 64 bits. The alphas cover the top value, a negative odd one and
  // zero.
  for (const Case k : {Case{0, 1, 1, 255}, Case{5, 0, 0, -3}, Case{0x100000000ull, 1, 0, 0}}) {
    SCOPED_TRACE(std::to_string(k.kind) + " " + std::to_string(k.alpha));
    LayRecords();
    std::vector<Sent> sent;
    StandIns s;
    s.Strict({game::kPanel, game::kSpriteWriter});
    s.Add(game::kSender, [&sent](lifted::Context& c) {
      // The base has to be read before the index flips below, otherwise the copy would come from
      // the buffer that was not sent.
      const u32 base = Get32(game::kBufferStarts + 4 * Get32(game::kBufferIndex));
      const u32 end = static_cast<u32>(c.gpr[lifted::kA0]);
      sent.push_back({base, GetWords(base, (end - base) / 4)});
      Put32(game::kBufferIndex, 1 - Get32(game::kBufferIndex));
    });
    lifted::Context ctx = NewGuestContext();
    // Written to the register directly to keep all 64 bits, without which the third case would
    // look like kind 0.
    ctx.gpr[lifted::kA0] = k.kind;
    SetArg(ctx, 1, k.picture);
    SetArg(ctx, 2, k.tint);
    SetArg(ctx, 3, Arg32(static_cast<u32>(k.alpha)));
    // The first pair is the picture's position, (104, 88), and the second the row's, (16, 56).
    for (int i = 0; i < 4; ++i) SetFloatArg(ctx, i, std::array<float, 4>{104.0f, 88.0f, 16.0f, 56.0f}[i]);
    CallGuest(ctx, game::kPanel);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].base, kBuffer0);
    EXPECT_EQ(sent[1].base, kBuffer1);
    // One flip per packet brings the index back to where it started.
    EXPECT_EQ(Get32(game::kBufferIndex), 0u) << "flipped twice";
    const bool three = k.kind != 0;
    // A pass is a tag, four settings, a second tag and six quadwords per sprite. One sprite gives
    // 12 quadwords, so two passes take 96 words. Two sprites give 18 a pass, or 144 words, and
    // three give 24, or 192.
    ASSERT_EQ(sent[0].words.size(), 96u);
    ASSERT_EQ(sent[1].words.size(), three ? 192u : 144u);
    // The white pass runs at half alpha, truncated toward zero as C++ division does: 255 gives 127
    // and -3 gives -1. The tinted pass takes the alpha undivided.
    const std::array<u32, 4> white = {255, 255, 255, static_cast<u32>(k.alpha / 2)};
    const std::array<u32, 4> tint = k.tint == 0 ? std::array<u32, 4>{62, 102, 114, static_cast<u32>(k.alpha)}
                                                : std::array<u32, 4>{185, 117, 65, static_cast<u32>(k.alpha)};
    std::vector<std::string> picture, row;
    // The picture argument picks record 19 or 20.
    const u32 rec = 19 + k.picture;
    ExpectPass(picture, 0x42, 2, {{rec, 104.0f}}, 88.0f, white);
    picture.push_back("e c c");
    ExpectPass(picture, 0x48, 2, {{rec, 104.0f}}, 88.0f, tint);
    picture.push_back("e c c");
    // Each sprite starts where the one before it ends. Records 23 and 24 are 63 and 64 wide, so
    // the x values go 16, 79, 143; record 21 is 61 wide, so record 22 starts at 77.
    std::vector<std::pair<u32, float>> sprites =
        three ? std::vector<std::pair<u32, float>>{{23, 16.0f}, {24, 79.0f}, {25, 143.0f}}
              : std::vector<std::pair<u32, float>>{{21, 16.0f}, {22, 77.0f}};
    ExpectPass(row, 0x42, three ? 6 : 4, sprites, 56.0f, white);
    row.push_back(three ? "e 18 18" : "e 12 12");
    ExpectPass(row, 0x48, three ? 6 : 4, sprites, 56.0f, tint);
    row.push_back(three ? "e 18 18" : "e 12 12");
    EXPECT_EQ(Decode(sent[0]), picture);
    EXPECT_EQ(Decode(sent[1]), row);
    // Upper halves of the UV quadwords: the record's width and height, and its last 8 bytes.
    EXPECT_EQ(sent[0].words[4 * 6 + 2], 40u + rec);
    EXPECT_EQ(sent[0].words[4 * 6 + 3], 20u + rec);
    // Quadword 9 is the UV of the second vertex: tag at 0, settings at 1 to 4, tag at 5, then UV,
    // colour and position at 6 to 8 for the first vertex.
    EXPECT_EQ(sent[0].words[4 * 9 + 2], 0xEEEE0000u + rec);
    EXPECT_EQ(sent[0].words[4 * 9 + 3], 0xFFFF0000u + rec);
    // Reads the raw colour word, which the decoder's low-byte view would hide: -3 / 2 must be
    // stored as a full 32-bit -1.
    EXPECT_EQ(sent[0].words[4 * 7 + 3], k.alpha == 255 ? 127u : k.alpha == -3 ? 0xFFFFFFFFu : 0u) << "A / 2";
  }
}

// The send stood in for: keeps the packet, flips the index.
void KeepSends(StandIns& s, std::vector<Sent>& sent) {
  s.Add(game::kSender, [&sent](lifted::Context& c) {
    const u32 base = Get32(game::kBufferStarts + 4 * Get32(game::kBufferIndex));
    const u32 end = static_cast<u32>(c.gpr[lifted::kA0]);
    sent.push_back({base, GetWords(base, (end - base) / 4)});
    Put32(game::kBufferIndex, 1 - Get32(game::kBufferIndex));
  });
}

// A null picture pointer selects the empty-slot drawing: record 27 in the same two passes as the
// panel, with no upload.
TEST(PictureSlotSprites, TheEmptySlotInTwoPasses) {
  Rows rows({game::kDrawFilePicture, game::kSpriteWriter});
  struct Case {
    u32 tint;
    i32 alpha;
    // The colour of the second pass. It depends on the tint number and carries the undivided
    // alpha, so -3 is expected as 0xFFFFFFFD.
    std::array<u32, 4> second;
  };
  for (const Case& k : {Case{0, 255, {100, 160, 190, 255}}, Case{1, -3, {255, 200, 120, 0xFFFFFFFD}},
                        Case{3, 0, {128, 128, 128, 0}}}) {
    SCOPED_TRACE(k.tint);
    LayRecords();
    std::vector<Sent> sent;
    StandIns s;
    s.Strict({game::kDrawFilePicture, game::kSpriteWriter});
    KeepSends(s, sent);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    // The arguments are the picture pointer, the alpha and the tint, in that order; the pointer is
    // null here.
    SetArgs(ctx, {0, Arg32(static_cast<u32>(k.alpha)), k.tint});
    SetFloatArg(ctx, 0, 100.0f);
    SetFloatArg(ctx, 1, 50.0f);
    CallGuest(ctx, game::kDrawFilePicture);
    EXPECT_EQ(heads.Count(game::kDrawFilePicture), 1u);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].words.size(), 96u);
    // The return address shows which of the routine's two sends was reached; the test with a
    // picture expects the other one.
    EXPECT_EQ(s.Calls(game::kSender)[0].Ra(), 0x00264258u);
    const std::array<u32, 4> white = {255, 255, 255, static_cast<u32>(k.alpha / 2)};
    std::vector<std::string> expected;
    // The sprite is placed 16 right of and 38 below the slot's corner, so (100, 50) becomes (116,
    // 88).
    ExpectPass(expected, 0x42, 2, {{27, 116.0f}}, 88.0f, white);
    expected.push_back("e c c");
    ExpectPass(expected, 0x48, 2, {{27, 116.0f}}, 88.0f, k.second);
    expected.push_back("e c c");
    EXPECT_EQ(Decode(sent[0]), expected);
  }
}

TEST(PictureSlotSprites, APictureUploadedAndDrawnAs96By96) {
  Rows rows({game::kDrawFilePicture, game::kSpriteWriter});
  // Both size words must give the same upload and the same packet: this routine does not skip a
  // picture whose first word is 0.
  for (const u32 size_word : {17440u, 0u}) {
    LayRecords();
    constexpr u32 kPicture = 0x00B00000;
    Put32(kPicture, size_word);
    std::vector<Sent> sent;
    StandIns s;
    s.Strict({game::kDrawFilePicture, game::kSpriteWriter});
    // The upload flips nothing; the packet goes into the buffer current after it.
    s.Add(game::kUploadSync, [](lifted::Context&) { Put32(game::kBufferIndex, 1); });
    KeepSends(s, sent);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kPicture, 200, 3});
    SetFloatArg(ctx, 0, 28.0f);
    SetFloatArg(ctx, 1, 232.0f);
    CallGuest(ctx, game::kDrawFilePicture);
    ASSERT_EQ(s.Calls(game::kUploadSync).size(), 1u);
    const RecordedCall& u = s.Calls(game::kUploadSync)[0];
    EXPECT_EQ(u.Arg(0), kPicture);
    // These two arguments recur in the TEX0 value expected below. The low 14 bits of 0xDD30AF84
    // are 0x2F84, the texture base, and bits 5 to 18 of 0x4007A405 are 0x3D20, the palette base.
    // The upload and the draw must agree on both.
    EXPECT_EQ(u.Arg(1), 0x2F84u);
    EXPECT_EQ(u.Arg(2), 0x3D20u);
    EXPECT_EQ(u.Ra(), 0x00263FE0u);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].base, kBuffer1) << "the index read after the upload";
    // There is only one pass: a tag, five settings, a tag and six vertex quadwords make 13, or 52
    // words. The sprite is stretched to 96 by 96, while its UV stays that of record 26, (208, 104)
    // to (274, 150).
    ASSERT_EQ(sent[0].words.size(), 52u);
    EXPECT_EQ(s.Calls(game::kSender)[0].Ra(), 0x002640FCu);
    // clang-format off
    std::vector<std::string> expected = {
        Line("a", {5, 0, 0, 0, 0, 1, 0xE}),         Line("b", {0x3F, 0xFFFFFFFF, 0}),
        Line("b", {0x47, 0x30003, 0}),              Line("b", {0x42, 0x44, 0}),
        Line("b", {0x14, 0x60, 0}),                 Line("b", {0x06, 0xDD30AF84, 0x4007A405}),
    };
    // clang-format on
    ExpectSprites(expected, 2, {{26, 28.0f}}, 232.0f, {128, 128, 128, 200}, 96.0f);
    expected.push_back("e d d");
    // The packet goes to the decoder in one piece, because Decode would cut this single pass in
    // half.
    const std::string text = ModelText(
        std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00234dd0_gif_decoder.py", Hex(sent[0].words));
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
      at = end == std::string::npos ? text.size() : end + 1;
    }
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(u.Sp(), kTestSp - 176u);
    // The alpha passed was 200, so the white colour prepared in the frame holds 200 / 2 = 100,
    // although this branch never draws with it.
    EXPECT_EQ(Get32(u.Sp() + 32 + 12), 100u) << "the white record written all the same";
    EXPECT_EQ(Get32(u.Sp() + 160), FloatCanary(20));
  }
}

// The button panel's tables: TEX0 0x1122334400000000 + i, x 10 i, y 5 i; depth 7.0.
void LayButtonTables() {
  // The records come first because the sprites still take their size and UV from them; the tables
  // below supply only texture, position and depth.
  LayRecords();
  for (u32 i = 0; i < 18; ++i) {
    // The three tables lie back to back: 18 entries of 8 bytes end at 0x00437FD0, and 18 floats
    // from there end at 0x00438018. A larger count would run each table into the next.
    Put64(0x00437F40 + 8 * i, 0x1122334400000000ull + i);
    PutF32(0x00437FD0 + 4 * i, 10.0f * static_cast<float>(i));
    PutF32(0x00438018 + 4 * i, 5.0f * static_cast<float>(i));
  }
  PutF32(0x00440398, 7.0f);
}

// A packet's words from quadword a to b.
Sent Slice(const Sent& p, u32 a, u32 b) {
  // Takes the half-open range [a, b), at four words per quadword, and keeps the base.
  return {p.base, std::vector<u32>(p.words.begin() + 4 * a, p.words.begin() + 4 * b)};
}
// Decodes all the words as one run, for slices that end with their own EOP tag, where Decode would
// split them in two.
std::vector<std::string> DecodeWhole(const Sent& p) {
  const std::string text =
      ModelText(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00234dd0_gif_decoder.py", Hex(p.words));
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Draws the eighteen buttons, one packet each, and checks which entry gets the highlight colour
// for several selectors and alphas.
TEST(ButtonAssignmentPanel, EighteenPacketsOfTwoPassesWithTheHighlight) {
  Rows rows({game::kButtons, game::kSpriteWriter});
  struct Case {
    // The lit entry is the selector plus 4: 0 lights 4, 13 lights 17, and 0xFFFFFFFE passed
    // through Arg32 wraps round to 2. Selector 14 would give 18, past the last entry, so none is
    // lit. All ones lights none either, though the sum would be 3.
    u64 selector;
    i32 alpha;
    i32 lit;  // the highlighted entry, -1 none
  };
  bool decode = true;  // the first case walked by the decoder, the others by their colour words
  for (const Case k : {Case{0, 255, 4}, Case{~u64{0}, 128, -1}, Case{13, -3, 17}, Case{14, 0, -1},
                       Case{Arg32(0xFFFFFFFE), 128, 2}, Case{0xFFFFFFFFull, 128, -1}}) {
    SCOPED_TRACE(std::to_string(k.selector) + " " + std::to_string(k.alpha));
    LayButtonTables();
    std::vector<Sent> sent;
    StandIns s;
    s.Strict({game::kButtons, game::kSpriteWriter});
    KeepSends(s, sent);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    ctx.gpr[lifted::kA0] = k.selector;
    SetArg(ctx, 1, Arg32(static_cast<u32>(k.alpha)));
    const GuestResult r = CallGuest(ctx, game::kButtons, Returns::kWord);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(heads.Count(game::kButtons), 4u + 2 + 2 + 18);
    ASSERT_EQ(sent.size(), 18u);
    // Eighteen flips are an even number, so the index ends where it began.
    EXPECT_EQ(Get32(game::kBufferIndex), 0u);
    const std::array<u32, 4> white = {255, 255, 255, static_cast<u32>(k.alpha / 2)};
    for (u32 i = 0; i < 18; ++i) {
      SCOPED_TRACE(i);
      const Sent& p = sent[i];
      EXPECT_EQ(p.base, i % 2 == 0 ? kBuffer0 : kBuffer1);
      ASSERT_EQ(p.words.size(), 96u);
      const std::array<u32, 4> tint = static_cast<i32>(i) == k.lit
                                          ? std::array<u32, 4>{185, 117, 65, static_cast<u32>(k.alpha)}
                                          : std::array<u32, 4>{62, 102, 114, static_cast<u32>(k.alpha)};
      // The colours sit in quadwords 7 and 10 of the first pass and 19 and 22 of the second. Whole
      // words are compared, so a negative alpha is checked in all 32 bits.
      for (u32 pass = 0; pass < 2; ++pass) {
        const std::array<u32, 4> want = pass == 0 ? white : tint;
        for (u32 v = 0; v < 2; ++v)
          for (u32 w = 0; w < 4; ++w)
            EXPECT_EQ(p.words[4 * (12 * pass + 7 + 3 * v) + w], want[w]) << pass << " " << v << " " << w;
        if (!decode) continue;
        // Unlike the panel's, this settings tag has EOP set. The decoder therefore stops after
        // five quadwords, and the sprite part has to be walked as a slice of its own.
        const std::vector<std::string> settings = {
            // clang-format off
            Line("a", {4, 1, 0, 0, 0, 1, 0xE}), Line("b", {0x47, 0x30003, 0}),
            Line("b", {0x42, pass == 0 ? 0x42u : 0x48u, 0}), Line("b", {0x14, 0, 0}),
            Line("b", {0x06, i, 0x11223344}), "e 5 5"};
            // clang-format on
        EXPECT_EQ(DecodeWhole(Slice(p, 12 * pass, 12 * pass + 5)), settings);
        std::vector<std::string> sprite;
        // Entry i uses record i + 1 and takes its position from the tables, so entry 4 draws
        // record 5 at (40, 20).
        ExpectSprites(sprite, 2, {{i + 1, 10.0f * static_cast<float>(i)}}, 5.0f * static_cast<float>(i),
                      pass == 0 ? white : tint);
        sprite.push_back("e 7 7");
        EXPECT_EQ(DecodeWhole(Slice(p, 12 * pass + 5, 12 * pass + 12)), sprite);
      }
    }
    const RecordedCall& first = s.Calls(game::kSender)[0];
    EXPECT_EQ(first.Ra(), game::kButtons + 32);
    EXPECT_EQ(first.Sp(), kTestSp - 544u);
    // The frame keeps pointers to its own local areas, among them the copy of the y table at +272,
    // so these offsets must hold together with the 544-byte frame.
    EXPECT_EQ(Get32(first.Sp() + 352), first.Sp() + 272);
    EXPECT_EQ(Get32(first.Sp() + 356), first.Sp() + 192);
    EXPECT_EQ(Get32(first.Sp() + 360), first.Sp() + 16);
    EXPECT_EQ(Get32(first.Sp() + 364), first.Sp() + 32);
    EXPECT_EQ(Get32(first.Sp() + 528), FloatCanary(20));
    // Entry 17 is the last, so finding it in both copies shows that they ran to the end of their
    // tables: 0x11 in the TEX0 word, and 5 * 17 = 85 for y.
    EXPECT_EQ(Get64(first.Sp() + 48 + 8 * 17), 0x1122334400000011ull) << "the TEX0 table's copy";
    EXPECT_EQ(GetF32(first.Sp() + 272 + 4 * 17), 85.0f) << "the y table's copy";
    decode = false;
  }
}

// Every pass of the panel's loops is charged one unit at its entry as the pass begins, the first
// included: the four TEX0 blocks' copies (heads 1-4), the two blocks of each float table (5-8)
// and the eighteen entries (9-26). At the head of pass n of a loop, n of its passes are done.
TEST(ButtonAssignmentPanel, ChargesEveryPassOfItsLoopsAtItsEntry) {
  Rows rows({game::kButtons});
  struct Case {
    const char* what;
    size_t head;       // the charge, counted from 1
    u32 copied, sent;  // the TEX0 blocks copied and the packets sent by then
  };
  const Case cases[] = {
      {"copy pass 0", 1, 0, 0},  {"copy pass 1", 2, 1, 0},   {"copy pass 3", 4, 3, 0},
      {"entry pass 0", 9, 4, 0}, {"entry pass 1", 10, 4, 1}, {"entry pass 3", 12, 4, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LayButtonTables();
    std::vector<Sent> sent;
    StandIns s;
    // Returns its a0 unchanged and writes no vertices; only the order of charges, copies and sends
    // matters in this test.
    s.Add(game::kSpriteWriter, [](lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0]; });
    KeepSends(s, sent);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const u32 frame = kTestSp - 544;
    // Cleared so that a copy left in the frame by the previous case cannot be counted as made in
    // this one.
    for (u32 b = 0; b < 4; ++b) Put64(frame + 48 + 32 * b, 0);
    // No case expects 99, so the checks fail if the callback at the chosen head does not run.
    u32 copied = 99, sends = 99;
    heads.At(k.head, [&](lifted::Context&) {
      copied = 0;
      // A block is 32 bytes, or four TEX0 entries, so block b is recognised by its first entry, 4
      // * b.
      for (u32 b = 0; b < 4; ++b) copied += Get64(frame + 48 + 32 * b) == 0x1122334400000000ull + 4 * b ? 1 : 0;
      sends = static_cast<u32>(sent.size());
    });
    SetArg(ctx, 1, 128);
    CallGuest(ctx, game::kButtons, Returns::kWord);
    EXPECT_EQ(copied, k.copied);
    EXPECT_EQ(sends, k.sent);
    EXPECT_EQ(heads.Count(game::kButtons), 26u);
    EXPECT_EQ(heads.Heads().size(), 26u) << "no other loop head";
    EXPECT_EQ(sent.size(), 18u);
  }
}

// Checks the frame, the saved float registers and the charges with the sprite writer replaced, for
// a row of two sprites and one of three.
TEST(PanelSprites, KeepsF20ToF23AndChargesItsPasses) {
  Rows rows({game::kPanel});
  for (const u64 kind : {0ull, 1ull}) {
    LayRecords();
    StandIns s;
    s.Add(game::kSpriteWriter, [](lifted::Context& c) {
      // Advances the pointer by one sprite: two vertices of three quadwords are 96 bytes.
      c.gpr[lifted::kV0] = c.gpr[lifted::kA0] + 96;
      for (int i = 20; i < 24; ++i) c.fpr[i] = 0;  // a callee may not, but the routine reloads them
    });
    s.Add(game::kSender, [](lifted::Context&) { Put32(game::kBufferIndex, 1 - Get32(game::kBufferIndex)); });
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kind, 0, 0, 0});  // picture record 0, tint 0, alpha 0
    for (int i = 0; i < 4; ++i) SetFloatArg(ctx, i, 1.0f + static_cast<float>(i));
    CallGuest(ctx, game::kPanel);
    const u32 n = kind != 0 ? 3 : 2;
    // Two sprites give 4 charges and three give 6. The total below is the same number, so no other
    // loop head is charged.
    EXPECT_EQ(heads.Count(game::kPanel), 2 + 2 * (n - 1));
    EXPECT_EQ(heads.Heads().size(), 2 + 2 * (n - 1));
    const RecordedCall& first = s.Calls(game::kSpriteWriter)[0];
    EXPECT_EQ(first.Sp(), kTestSp - 256u);
    // The registers are saved 8 bytes apart, f20 at +224 through f23 at +248, which is why the two
    // ends are checked.
    EXPECT_EQ(Get32(first.Sp() + 224), FloatCanary(20));
    EXPECT_EQ(Get32(first.Sp() + 248), FloatCanary(23));
    // The low word of the row's sprite tag: EOP is bit 15, and the loop count is two vertices per
    // sprite, 4 or 6. It is already in the frame when the first packet, the picture's, is sent.
    EXPECT_EQ(Get32(s.Calls(game::kSender)[0].Sp() + 48), kind != 0 ? 0x8006u : 0x8004u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
