// The versus enemy AP readout and the HUD preview panel of generated/guest/lifted_001/0011d838.cpp.
// The readout at its interface, every callee a recording stand-in, each call written as one line.
// The panel twice: at its interface the same way, and drawn for real (the HUD primitives, the
// TEST preset, the PATH3 send, the GIF channel, the software GS and the wait for idle paths are
// the game's and the host's own) on a frame whose every pixel is compared with a model that
// lays the game's piece rectangles over the darkened box.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;
using Lines = std::vector<std::string>;

// The readout test lays this address in the word kTextRoutine2, so the number's text call, made
// through that word, lands on a recorded routine.
constexpr u32 kText = 0x001130A0;
constexpr u32 kMachine1 = 0x2BB8F0 + 14560;
// TEX0 values of the panel's two sheets. Their low 14 bits give texture blocks 0x3140 and 0x3240,
// and bits 37-50 give palette blocks 0x3C88 and 0x3D20: the four places PanelScene fills, so a
// change here needs the same change there.
constexpr u64 kSheetA = 0x8007910621313140ull, kSheetB = 0x8007a405dd30b240ull;

// Keeps the low 32 bits and prints them signed, so a register holding 0xFFFFFFFD reads "-3"
// whatever its upper half holds.
std::string N(u64 v) { return std::to_string(static_cast<i32>(v)); }
// The value is cut toward zero, so 84.5 and 84.0 print alike: a fraction in a texture coordinate
// would not show in the compared lines.
std::string Fl(u32 bits) { return std::to_string(static_cast<int>(Float(bits))); }
// Builds a little-endian word from captured bytes: 01 02 00 00 gives 513. The caller must keep off
// + 3 inside the window, since the vector is indexed unchecked.
u32 Word(const std::vector<u8>& b, u32 off) {
  return static_cast<u32>(b[off] | b[off + 1] << 8 | b[off + 2] << 16 | b[off + 3] << 24);
}

// Turns a run of the routine under test into text. The constructor puts a recording routine at
// each callee's address, the test then lays its memory and makes the call, and Got() renders what
// was recorded. Comparing joined lines checks order, arguments and pointed-to colours at once.
class Recorder {
 public:
  Recorder() {
    for (u32 a : {game::kOpenHudPacket, game::kSend, game::kTexSetup, game::kAlpha, game::kGlyph, game::kScaled,
                  game::kWhiteSprite, game::kSetPixelTest, game::kSync, game::kSprintf, kText})
      stand_ins_.Add(a);
    // This one has to copy for real: the readout's labels are expected in the colour copied into
    // the record, and the test reads that colour back from the record afterwards.
    stand_ins_.Add(game::kCopyQuad, [](Context& c) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 n = 0; n < 16; n += 4) Put32(to + n, Get32(from + n));
    });
    // The colour is passed by address in T1, so its four words are captured with the call and
    // become windows[0]; the address alone would not show which colour was used.
    for (u32 a : {game::kGlyph, game::kScaled}) stand_ins_.Capture(a, {StandIns::AtRegister(lifted::kT1, 16)});
    // A1 points at the text's position, two words, x then y.
    stand_ins_.Capture(kText, {StandIns::AtRegister(lifted::kA1, 8)});
  }
  Lines Got() const {
    Lines out;
    std::map<u32, size_t> seen;
    // Order() gives the routines in the order they were called, while Calls(a) holds one routine's
    // own calls. The counter seen[a] joins the two: for glyph, tex, glyph it picks glyph call 0,
    // tex call 0, then glyph call 1.
    for (u32 a : stand_ins_.Order()) out.push_back(Describe(a, stand_ins_.Calls(a)[seen[a]++]));
    return out;
  }
  const StandIns& stand_ins() const { return stand_ins_; }

 private:
  static std::string Colour(const std::vector<u8>& w) {
    return N(Word(w, 0)) + "," + N(Word(w, 4)) + "," + N(Word(w, 8)) + "," + N(Word(w, 12));
  }
  // The strings made here must match, to the space, those built in the readout test and in
  // PanelCalls; change them together. A routine with no case gives "?", which neither list
  // expects.
  static std::string Describe(u32 a, const RecordedCall& r) {
    switch (a) {
      case game::kCopyQuad: return "copy " + std::to_string(static_cast<u32>(r.Arg(1)));
      case game::kOpenHudPacket: return "open";
      case game::kSend: return "send";
      case game::kTexSetup:
        // The comparison uses all 64 bits. Other values print in decimal, which is how the readout
        // test tells its sheets apart (0x1000 + n).
        return r.Arg(0) == kSheetA ? "tex A" : r.Arg(0) == kSheetB ? "tex B" : "tex " + std::to_string(r.Arg(0));
      // The four blend selectors are run together and the fifth argument stands apart, as in
      // "blend 0201 0".
      case game::kAlpha: return "blend " + N(r.Arg(0)) + N(r.Arg(1)) + N(r.Arg(2)) + N(r.Arg(3)) + " " + N(r.Arg(4));
      case game::kGlyph:
        return "glyph " + N(r.Arg(0)) + " " + N(r.Arg(1)) + " " + N(r.Arg(2)) + " " + N(r.Arg(3)) + " " + Fl(r.fpr[0]) +
               " " + Fl(r.fpr[1]) + " " + Colour(r.windows[0]);
      case game::kScaled:
        // The float registers hold the two texture corners as u0, v0, u1, v1; they are printed as
        // ranges, u0-u1 and then v0-v1.
        return "free " + N(r.Arg(0)) + " " + N(r.Arg(1)) + " " + N(r.Arg(2)) + " " + N(r.Arg(3)) + " " + Fl(r.fpr[0]) +
               "-" + Fl(r.fpr[2]) + " " + Fl(r.fpr[1]) + "-" + Fl(r.fpr[3]) + " " + Colour(r.windows[0]);
      case game::kWhiteSprite:
        return "white " + N(r.Arg(0)) + " " + N(r.Arg(1)) + " " + N(r.Arg(2)) + " " + N(r.Arg(3)) + " " + N(r.Arg(4));
      case game::kSetPixelTest: {
        std::string s = "test";
        for (int i = 0; i < 8; ++i) s += " " + N(r.Arg(i));
        return s + " / " + std::to_string(r.Word(0));
      }
      case game::kSync: return "wait " + N(r.Arg(0));
      case game::kSprintf: return "sprintf " + std::to_string(static_cast<u32>(r.Arg(1))) + " " + N(r.Arg(2));
      case kText: return "text " + std::to_string(Word(r.windows[0], 0)) + " " + std::to_string(Word(r.windows[0], 4));
      default: return "?";
    }
  }
  // Declared before stand_ins_ because members are initialised in declaration order:
  // UseGameFunctions() must have run before the recording routines are added.
  bool table_ = (UseGameFunctions(), true);
  StandIns stand_ins_;
};

std::string Join(const Lines& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// ---- the versus enemy AP readout ----

struct Label {
  // x counts from the left edge of the player's half, y from the top of the screen. The first
  // styled label, x 16, is drawn at 160 + 16 = 176 for player 0 and at 288 + 16 = 304 for player
  // 1.
  i32 x, y, w, h, u, v;
};
// The rows stand in call order, since the calls are compared as a sequence. With the styled layout
// all seven use sheet 0.
const Label kStyledLabels[7] = {{16, 60, 8, 20, 232, 108}, {24, 76, 64, 4, 140, 144},  {88, 76, 20, 4, 140, 144},
                                {108, 76, 8, 8, 240, 124}, {116, 80, 52, 4, 140, 144}, {168, 60, 8, 24, 248, 108},
                                {27, 64, 88, 8, 120, 238}};
// The first six rows use sheet 3; the seventh lies on sheet 0, so a texture change comes before
// it.
const Label kPlainLabels[7] = {{16, 64, 32, 14, 112, 158}, {48, 64, 24, 14, 120, 158}, {72, 64, 24, 14, 120, 158},
                               {96, 64, 12, 14, 120, 158}, {108, 54, 40, 24, 0, 132},  {148, 54, 28, 24, 20, 132},
                               {21, 68, 88, 8, 120, 238}};

TEST(VersusEnemyAp, OpponentsColourLabelsAndNumber) {
  struct Case {
    u32 player, style;
    bool flagged;
    i32 ap, shown;
  };
  // The shown number is (ap + 3) / 4 cut toward zero: 5 gives 8 / 4 = 2, 4 gives 7 / 4 = 1, and -7
  // gives -4 / 4 = -1. The case -6 gives -3 / 4 = 0, where an arithmetic shift would give -1.
  const Case cases[] = {{0, 1, true, 5, 2},  {1, 0, false, -7, -1}, {0, 0, false, 0, 0},
                        {1, 1, true, 4, 1},  {0, 1, false, -6, 0},  {1, 0, true, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.ap);
    Recorder rec;
    Put32(game::kCurrentPlayer, k.player);
    Put32(game::kHudVariant, k.style);
    // Each sheet word gets a value of its own, so the "tex" line names the sheet that was chosen.
    for (u32 n = 0; n < 6; ++n) Put64(game::kHudSheet0 + 8 * n, 0x1000 + n);
    Put32(game::kTextRoutine2, kText);
    PutWords(game::kColourFixed, {1, 2, 3, 4});
    PutWords(game::kListColour, {5, 6, 7, 8});
    const u32 other = k.player == 0 ? kMachine1 : game::kMachine0, self = k.player == 0 ? game::kMachine0 : kMachine1;
    Put32(other + 4, static_cast<u32>(k.ap));
    // The colour hangs on bit 3 alone: 0xFFF8 has it set, and 0xFFF7 has every other bit set but
    // not this one.
    Put16(other + 0x10, k.flagged ? 0xFFF8 : 0xFFF7);
    // The player's own machine holds a different AP and the opposite flag, so reading the wrong
    // machine changes both the number and the colour.
    Put32(self + 4, 999);
    Put16(self + 0x10, k.flagged ? 0 : 8);
    const u32 record = 0x3C2AA0 + 64 * 9;
    PutRecord(record, {U8(0, 0), U32(16, 77), U32(20, 88)});  // shown 0 and offsets: not read
    // Taken after the setup and before the call, so what it later reports was written by the
    // readout.
    MemorySnapshot snap({{0x3C2A00, 0x1000}});
    Call(0x0011FF60, {record});
    const i32 b = k.player == 0 ? 160 : 288;
    const std::string colour = k.flagged ? "1,2,3,4" : "5,6,7,8";
    Lines want = {"copy " + std::to_string(k.flagged ? 0x3C2910 : 0x3C2950), "open", "blend 0101 0",
                  "tex " + std::to_string(k.style ? 0x1000 : 0x1003)};
    const Label* labels = k.style ? kStyledLabels : kPlainLabels;
    for (int i = 0; i < 7; ++i) {
      if (i == 6 && !k.style) want.push_back("tex " + std::to_string(0x1000));
      const Label& l = labels[i];
      want.push_back("glyph " + std::to_string(b + l.x) + " " + std::to_string(l.y) + " " + std::to_string(l.w) + " " +
                     std::to_string(l.h) + " " + std::to_string(l.u) + " " + std::to_string(l.v) + " " + colour);
    }
    want.push_back("send");
    want.push_back("sprintf " + std::to_string(0x4407D0) + " " + std::to_string(k.shown));
    want.push_back("text " + std::to_string(b + (k.style ? 120 : 122)) + " " + std::to_string(k.style ? 64 : 60));
    EXPECT_EQ(Join(rec.Got()), Join(want));
    // The first six labels are one call in a loop; the plain layout's texture change, the last
    // label and the number each have their place.
    std::vector<u32> places = {0, 1, 2, 3, 4, 4, 4, 4, 4, 4};
    // Place 5 is the texture change before the seventh label, a call the styled layout never
    // makes; its number is skipped there and the later places keep theirs.
    if (!k.style) places.push_back(5);
    places.insert(places.end(), {6, 7, 8, 9});
    std::vector<u32> returns;
    // Call place n returns to the routine's address + 16 + 8 * n: the label loop, place 4, returns
    // to 0x0011FF90. Repeated labels must therefore share one return address.
    for (u32 n : places) returns.push_back(0x0011FF60 + 16 + 8 * n);
    EXPECT_EQ(ReturnAddresses(rec.stand_ins()), returns);
    // The text, its pair and the colour are handed over together.
    const RecordedCall& text = rec.stand_ins().Calls(kText).at(0);
    EXPECT_EQ(text.Arg(0), record + 32);
    // The text handed over is the buffer sprintf was given, and the position pair lies 32 bytes
    // after its start.
    EXPECT_EQ(text.Arg(2), rec.stand_ins().Calls(game::kSprintf).at(0).Arg(0));
    EXPECT_EQ(text.Arg(1), text.Arg(2) + 32);
    // Only the record's colour changed: put it back and nothing else differs.
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ(Get32(record + 32 + 4 * n), (k.flagged ? 1u : 5u) + n);
      Put32(record + 32 + 4 * n, 0);
    }
    EXPECT_EQ(snap.Describe(), "");
  }
}

// ---- the HUD preview panel ----

struct Piece {
  int group;  // -1 the frame, else the flag bit
  bool b;     // a sheet-B piece
  // x and y are relative to the panel's offset. Sheet-A pieces leave u1 and v1 at 0 because their
  // call takes one corner. Sheet-B pieces give both, spanning twice the piece's size: width 32
  // goes with u 0 to 64.
  i32 x, y, w, h, u0, v0, u1, v1;
};
// The game's layout tables: layout A, then layout B.
const std::vector<Piece> kLayouts[2] = {
    {{-1, false, 276, 100, 80, 32, 0, 0, 0, 0},      {-1, false, 276, 140, 12, 168, 0, 88, 0, 0},
     {-1, false, 396, 112, 64, 16, 28, 84, 0, 0},    {-1, false, 492, 100, 88, 56, 80, 0, 0, 0},
     {-1, false, 492, 300, 88, 8, 124, 216, 0, 0},   {-1, true, 492, 100, 32, 40, 0, 0, 64, 80},
     {-1, true, 520, 160, 60, 72, 136, 0, 256, 144}, {0, false, 372, 268, 36, 40, 220, 152, 0, 0},
     {0, true, 372, 270, 32, 34, 0, 144, 64, 212},   {1, false, 408, 276, 84, 4, 0, 72, 0, 0},
     {2, false, 412, 270, 68, 4, 0, 68, 0, 0},       {3, false, 398, 280, 52, 28, 124, 160, 0, 0},
     {3, false, 450, 280, 40, 28, 140, 160, 0, 0},   {3, true, 412, 284, 76, 24, 104, 144, 256, 192},
     {4, false, 492, 284, 88, 16, 124, 128, 0, 0},   {5, false, 288, 225, 40, 36, 212, 56, 0, 0},
     {6, false, 492, 140, 40, 16, 212, 120, 0, 0},   {7, false, 364, 100, 128, 12, 124, 232, 0, 0},
     {8, false, 364, 112, 32, 16, 100, 104, 0, 0},   {8, false, 460, 112, 32, 16, 132, 104, 0, 0},
     {9, false, 288, 260, 48, 48, 120, 56, 0, 0},    {9, false, 336, 292, 32, 16, 88, 56, 0, 0},
     {10, false, 364, 128, 24, 140, 28, 116, 0, 0},  {10, false, 468, 128, 24, 140, 52, 116, 0, 0}},
    {{-1, false, 276, 100, 80, 36, 0, 32, 0, 0},     {-1, false, 276, 140, 16, 168, 12, 88, 0, 0},
     {-1, false, 392, 112, 72, 16, 28, 100, 0, 0},   {-1, false, 492, 100, 88, 56, 168, 0, 0, 0},
     {-1, false, 492, 300, 88, 8, 124, 224, 0, 0},   {-1, true, 492, 100, 32, 44, 64, 0, 128, 88},
     {-1, true, 520, 160, 60, 72, 136, 0, 256, 144}, {0, false, 368, 268, 40, 40, 216, 192, 0, 0},
     {0, true, 372, 272, 28, 32, 0, 80, 56, 144},    {1, false, 408, 276, 84, 4, 0, 80, 0, 0},
     {2, false, 408, 270, 68, 4, 0, 76, 0, 0},       {3, false, 404, 280, 52, 28, 124, 188, 0, 0},
     {3, false, 456, 280, 36, 28, 144, 188, 0, 0},   {3, true, 412, 284, 76, 24, 104, 144, 256, 192},
     {4, false, 492, 284, 88, 16, 124, 144, 0, 0},   {5, false, 292, 216, 36, 48, 180, 168, 0, 0},
     {6, false, 492, 144, 40, 12, 212, 136, 0, 0},   {7, false, 364, 100, 128, 12, 124, 244, 0, 0},
     {8, false, 364, 112, 32, 16, 164, 104, 0, 0},   {8, false, 460, 112, 32, 16, 196, 104, 0, 0},
     {9, false, 292, 264, 44, 44, 168, 56, 0, 0},    {9, false, 336, 292, 28, 16, 92, 72, 0, 0},
     {10, false, 364, 132, 24, 132, 76, 124, 0, 0},  {10, false, 468, 132, 24, 132, 100, 124, 0, 0}},
};

// The frame is settled before the shift, which would be undefined for a group of -1. With flags 8,
// group 3 is drawn and the other numbered groups are not.
bool Drawn(int group, u32 flags) { return group < 0 || (flags >> group & 1) != 0; }

// The calls the panel makes for a layout, flags word, offsets and alpha; colour A is (10, 20, 30,
// alpha).
Lines PanelCalls(int layout, u32 flags, i32 ox, i32 oy, i32 alpha) {
  // Sheet-A pieces take the chosen colour and sheet-B pieces a fixed 128 grey; both take their
  // alpha from the panel's argument.
  const std::string a = "10,20,30," + std::to_string(alpha), b = "128,128,128," + std::to_string(alpha);
  Lines out = {"test 1 1 0 0 0 0 1 1 / 1", "open", "blend 2001 0",
               "white " + std::to_string(ox + 268) + " " + std::to_string(oy + 92) + " 320 224 " +
                   std::to_string(alpha),
               "send"};
  for (int g = -1; g <= 10; ++g) {
    if (!Drawn(g, flags)) continue;
    out.push_back("open");
    // Additive blending is set in the frame's packet alone. The later groups inherit it, so the
    // frame has to come first.
    if (g < 0) out.push_back("blend 0201 0");
    out.push_back("tex A");
    bool has_b = false;
    for (const Piece& p : kLayouts[layout]) {
      if (p.group != g) continue;
      const std::string at = std::to_string(ox + p.x) + " " + std::to_string(oy + p.y) + " " + std::to_string(p.w) +
                             " " + std::to_string(p.h) + " ";
      if (!p.b) {
        out.push_back("glyph " + at + std::to_string(p.u0) + " " + std::to_string(p.v0) + " " + a);
      } else {
        // Sheet B is chosen once per group, at its first B piece. This relies on both tables
        // listing a group's A pieces before its B pieces.
        if (!has_b) out.push_back("tex B");
        has_b = true;
        out.push_back("free " + at + std::to_string(p.u0) + "-" + std::to_string(p.u1) + " " + std::to_string(p.v0) +
                      "-" + std::to_string(p.v1) + " " + b);
      }
    }
    out.push_back("send");
  }
  out.push_back("wait 0");
  return out;
}

TEST(HudPreviewPanel, GroupsPerFlagBitInBothLayouts) {
  struct Case {
    i8 selector;
    u32 flags;
    i32 ox, oy, alpha;
  };
  std::vector<Case> cases;
  // The selector is a signed byte and any nonzero value picks the second layout; -128 would expose
  // a test for "greater than 0".
  for (i8 sel : {i8{0}, i8{1}, i8{-128}}) {
    cases.push_back({sel, 0, 0, 0, 0x80});
    cases.push_back({sel, 0x7FF, 0, 0, 0x80});
    cases.push_back({sel, 0xFFFFF800u, 5, -7, 0x40});  // bits 11-31 draw nothing
  }
  // One bit at a time, even bits with the first layout and odd bits with the second, under a
  // negative x offset.
  for (u32 n = 0; n < 11; ++n) cases.push_back({static_cast<i8>(n % 2), 1u << n, -3, 9, 0x60});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.selector);
    SCOPED_TRACE(k.flags);
    Recorder rec;
    Put8(0x412388, static_cast<u8>(k.selector));
    Put8(game::kColourSelect, static_cast<u8>(-2));  // a negative index is used as read
    // The words the index -2 reaches. The fourth, 99, must not appear in any line, because the
    // alpha argument takes its place.
    PutWords(game::kHudScale, {10, 20, 30, 99});
    Put32(game::kOptionWord, k.flags);
    MemorySnapshot snap({{0x3B8C00, 0x100}, {0x3C2900, 0x200}, {0x412300, 0x100}});
    Call(game::kHudText, {static_cast<u32>(k.ox), static_cast<u32>(k.oy), static_cast<u32>(k.alpha)});
    const Lines lines = PanelCalls(k.selector != 0 ? 1 : 0, k.flags, k.ox, k.oy, k.alpha);
    EXPECT_EQ(Join(rec.Got()), Join(lines));
    // The box's five calls, then one group's seven, made for every group drawn from the same
    // sites, then the wait.
    std::vector<u32> returns;
    for (size_t i = 0; i < lines.size(); ++i) {
      // For a line without a space, such as "open", find returns npos and substr keeps the whole
      // line.
      const std::string kind = lines[i].substr(0, lines[i].find(' '));
      // The first five lines go by position, because the box makes its own open, blend and send
      // calls at places other than the groups'. The two texture lines need the whole text, as
      // their first word is the same.
      const u32 n = i < 5                 ? static_cast<u32>(i)
                    : kind == "open"      ? 5
                    : kind == "blend"     ? 6
                    : lines[i] == "tex A" ? 7
                    : kind == "glyph"     ? 8
                    : lines[i] == "tex B" ? 9
                    : kind == "free"      ? 10
                    : kind == "send"      ? 11
                                          : 12;
      returns.push_back(game::kHudText + 16 + 8 * n);
    }
    EXPECT_EQ(ReturnAddresses(rec.stand_ins()), returns);
    EXPECT_EQ(snap.Describe(), "");
  }
}

// ---- the panel on the software GS ----

constexpr u32 kFill = 0x11C0A090;
// The GS frame has 224 rows while the panel's y counts frame lines, two to a row; hence the
// halving in ModelRgb.
constexpr u32 kWidth = 640, kHeight = 224;

// A fresh GS, frame and set of sheets for one drawing. The constructor resets the runtime, so the
// layout selector and the flags word must be laid after it and before Draw(); the pixels and
// State() are read after Draw().
class PanelScene {
 public:
  PanelScene() : gs_(Start()) {
    gs_.WriteRegister(0x4C, 0 | u64{10} << 16);                // FRAME_1: block 0, 640 wide, PSMCT32
    // In sixteenths of a pixel: 1728 and 1936, that is 2048 - 320 and 2048 - 112, which centres
    // the 640 x 224 frame on (2048, 2048).
    gs_.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);       // XYOFFSET_1
    gs_.WriteRegister(0x4E, 0x50);                             // ZBUF_1: page 0x50, clear of the frame
    // SCISSOR_1. Its bounds are inclusive, hence the - 1.
    gs_.WriteRegister(0x40, 0 | u64{kWidth - 1} << 16 | u64{0} << 32 | u64{kHeight - 1} << 48);
    // Both sheets hold index 1 in every texel; every palette entry is (0x40, 0x40, 0x40, 0x80).
    for (u32 y = 0; y < 256; ++y) {
      for (u32 x = 0; x < 256; ++x) gs_.memory.Write(0x3140, 4, x, y, 0x13, 1);
    }
    for (u32 y = 0; y < 128; ++y) {
      for (u32 x = 0; x < 128; ++x) gs_.memory.Write(0x3240, 2, x, y, 0x13, 1);
    }
    for (u32 base : {0x3C88u, 0x3D20u}) {
      for (u32 y = 0; y < 16; ++y) {
        // With the vertex colour at 128 the texel passes unchanged, and with both alphas at 0x80
        // the blend adds it in full. That is why each piece brightens a pixel by exactly 0x40.
        for (u32 x = 0; x < 16; ++x) gs_.memory.Write(base, 1, x, y, 0, 0x80404040);
      }
    }
    Put32(game::kBufferIndex, 0);
    Put32(game::kBufferStarts, 0x70000400);
    Put32(0x4407A4, 0x70001400);
    // Index 3 picks the colour at 3 * 16 = 48 bytes into the table, the one laid next. Its fourth
    // word, 7, must not affect the picture, since the alpha comes from the argument.
    Put8(game::kColourSelect, 3);
    PutWords(game::kColourTable + 48, {128, 128, 128, 7});
    // TEST_1 and ALPHA_1 start at 0, so the values checked after the drawing can only come from
    // the panel.
    gs_.WriteRegister(0x47, 0);
    gs_.WriteRegister(0x42, 0);
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) gs_.memory.Write(0, 10, x, y, 0, kFill);
    }
  }
  void Draw(i32 ox, i32 oy, u32 alpha) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {static_cast<u32>(ox), static_cast<u32>(oy), alpha});
    CallGuest(ctx, game::kHudText);
    // The GS work has to be completed before the frame is read, or the comparison could see a
    // picture still being drawn.
    gs_.Finish();
    gs_.FinishJobs();
  }
  // Drops the alpha byte, which the model does not predict.
  u32 Rgb(u32 x, u32 y) const { return gs_.memory.Read(0, 10, x, y, 0) & 0xFFFFFF; }
  const zo2zori::gs::Context& State() const { return gs_.contexts[0]; }

 private:
  // Called from the initialiser list, so the reset and the devices are in place before the
  // constructor body writes the first register.
  static zo2zori::gs::Gs& Start() {
    ResetRuntime();
    UseGameFunctions();
    zo2zori::InstallDevices();
    return zo2zori::gs::TheGs();
  }
  zo2zori::gs::Gs& gs_;
};

// The model: outside the box the fill; inside it black, plus 0x40 per channel for every piece
// drawn over the pixel (a piece covers pixels x .. x + w - 1 and GS rows y / 2 .. y / 2 + h / 2 - 1).
u32 ModelRgb(int layout, u32 flags, i32 ox, i32 oy, i32 px, i32 row) {
  // With no offset the box covers pixels 268 to 587 and rows 46 to 157: 92 / 2 = 46, and 224 lines
  // make 112 rows.
  const bool in_box = px >= ox + 268 && px < ox + 588 && row >= (oy + 92) / 2 && row < (oy + 92) / 2 + 112;
  if (!in_box) return kFill & 0xFFFFFF;
  u32 n = 0;
  for (const Piece& p : kLayouts[layout]) {
    if (!Drawn(p.group, flags)) continue;
    // The offset is added before halving. An odd y rounds down: 225 starts at row 112, and a
    // height of 36 ends at row 129.
    const i32 top = (oy + p.y) / 2;
    n += px >= ox + p.x && px < ox + p.x + p.w && row >= top && row < top + p.h / 2;
  }
  // Additive blending saturates: three overlapping pieces give 0xC0, and four would give 0x100,
  // held at 0xFF.
  const u32 v = n * 0x40 > 0xFF ? 0xFF : n * 0x40;
  return v | v << 8 | v << 16;
}

TEST(HudPreviewPanelOnGs, EveryPixelFollowsThePieces) {
  struct Case {
    int layout;
    u32 flags;
    i32 ox, oy;
  };
  std::vector<Case> cases;
  for (int layout : {0, 1}) {
    cases.push_back({layout, 0, 0, 0});
    cases.push_back({layout, 0x7FF, 0, 0});
    for (u32 n = 0; n < 11; ++n) cases.push_back({layout, 1u << n, 0, 0});
    // The whole panel moved left and down, to show that the box and the pieces shift together.
    cases.push_back({layout, 0x7FF, -40, 30});
  }
  for (const Case& k : cases) {
    SCOPED_TRACE(k.layout);
    SCOPED_TRACE(k.flags);
    PanelScene scene;
    // 0xFF is -1 as a signed byte, another nonzero selector for the second layout.
    Put8(0x412388, k.layout != 0 ? 0xFF : 0);
    Put32(game::kOptionWord, k.flags);
    scene.Draw(k.ox, k.oy, 0x80);
    u32 wrong = 0, first_x = 0, first_y = 0;
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) {
        if (scene.Rgb(x, y) != ModelRgb(k.layout, k.flags, k.ox, k.oy, static_cast<i32>(x), static_cast<i32>(y))) {
          // Counts every mismatch but keeps the first position, in row order, for the failure
          // message.
          if (wrong++ == 0) first_x = x, first_y = y;
        }
      }
    }
    EXPECT_EQ(wrong, 0u) << "first at " << first_x << "," << first_y << ": " << std::hex << scene.Rgb(first_x, first_y);
    EXPECT_EQ(scene.State().alpha, 0x48u);  // additive blending stays in force
    // The TEST_1 form of the arguments 1 1 0 0 0 0 1 1: alpha and depth tests both enabled, both
    // set to pass always.
    EXPECT_EQ(scene.State().test, 0x30003u);
    // Each group flipped the buffer index once: the box, the frame and one per set bit.
    u32 groups = 2;
    // No flags gives 2 groups and index 0; one bit gives 3 and index 1; all eleven give 13 and
    // index 1.
    for (u32 n = 0; n < 11; ++n) groups += (k.flags >> n) & 1;
    EXPECT_EQ(Get32(game::kBufferIndex), groups % 2);
  }
}

// An alpha of 0 leaves the picture as it was.
TEST(HudPreviewPanelOnGs, ZeroAlphaChangesNoPixel) {
  for (int layout : {0, 1}) {
    PanelScene scene;
    Put8(0x412388, static_cast<u8>(layout));
    Put32(game::kOptionWord, 0x7FF);
    // The alpha scales both the box's subtraction and the pieces' addition, so at 0 each leaves
    // the colour below it alone, even with every group drawn.
    scene.Draw(0, 0, 0);
    u32 changed = 0;
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) changed += scene.Rgb(x, y) != (kFill & 0xFFFFFF);
    }
    EXPECT_EQ(changed, 0u) << layout;
  }
}

}  // namespace
