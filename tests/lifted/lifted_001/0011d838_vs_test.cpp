// The versus HUD's elements and the replay AP panel of generated/guest/lifted_001/0011d838.cpp at
// their interface: every primitive, preset, sprite routine, sprintf, sound and text routine is a
// recording stand-in, and each call is written down as one line ("glyph x y w h u v colour") so a
// case's whole call list is compared with the list its element's tables give.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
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
using Lines = std::vector<std::string>;

// The second machine's block starts 14560 bytes past the base. Per-machine offsets such as 0xB40
// are added to this address or to game::kMachine0.
constexpr u32 kMachine1 = 0x2BB8F0 + 14560;
// The position in this array is the number a "text" line shows: the constructor plants entry k at
// game::kApNumber + 4 * k, and Describe turns the address back into k. Reordering the array
// therefore changes the expected lines.
constexpr u32 kTextRoutines[7] = {0x00112ED8, 0x00113120, 0x001130A0, 0x00113200, 0x00113300, 0x00113400, 0x00113500};
// Routines replaced by recorders with no behaviour of their own. The two lamp routines in this
// list are given again to Capture in the constructor, because their lines also show the memory
// behind their pointers.
constexpr u32 kStub[] = {0x00276450, 0x00114680, 0x001146A0, 0x001146D8, 0x00114778, 0x00114800, 0x00114218,
                         0x00112EB0, 0x00114088, 0x001137A8, 0x00113DD8, 0x00113FA8, 0x0029E2B0, 0x0011A0A0,
                         0x00198770, 0x001104A0, 0x00276440};

// Any p other than 0 selects the second machine, so callers must pass only 0 or 1.
u32 Machine(u32 p) { return p == 0 ? game::kMachine0 : kMachine1; }
// Records are 64 bytes apart, so row 1 lies at 0x3C2AE0. The tests use byte 0 as the shown flag,
// byte 1 as the alert flag, the words at 16 and 20 as the element's x and y, and the four words
// from 32 as its colour.
u32 Record(u32 row) { return 0x3C2AA0 + 64 * row; }

// Reads a little-endian word from a captured window. There is no bounds check, so off + 3 must lie
// inside the size given to AtRegister when the window was captured.
u32 Word(const std::vector<u8>& b, u32 off) {
  return static_cast<u32>(b[off] | b[off + 1] << 8 | b[off + 2] << 16 | b[off + 3] << 24);
}

// Names for the addresses the lines show: records' colours, the fixed colours, the sheets.
std::string Name(u64 v) {
  // Addresses are compared by their low 32 bits, while the sheet values below are compared over
  // all 64.
  const u32 a = static_cast<u32>(v);
  // The colour sits 32 bytes into a record, so every row's colour prints as the same "rec". A line
  // therefore doesn't tell which record was used; a test that cares compares the address itself.
  for (u32 row = 0; row < 34; ++row) {
    if (a == Record(row) + 32) return "rec";
  }
  switch (a) {
    case 0x3C2910: return "fixed";
    case 0x3C2920: return "chosen";
    case 0x3C2940: return "warn";
    case 0x3C2950: return "listed";
    case 0x3C2A30: return "table1";
    case 0x3C2A40: return "table2";
    default: break;
  }
  // These are the values the constructor stores in the six 64-bit sheet slots, so a sheet is
  // recognised by its value and not by the slot's address.
  for (u32 n = 0; n < 6; ++n) {
    if (v == 0x1000u + n) return "sheet" + std::to_string(n);
  }
  // Everything unrecognised falls here, such as a colour built in the routine's own stack frame.
  // Expected lines thus don't depend on where that frame lies, but two different unknown addresses
  // look alike.
  return "local";
}

// The stand-ins, the game data every element reads, and the call list as lines.
class Scene {
 public:
  Scene() {
    for (u32 a : kStub) stand_ins_.Add(a);
    for (u32 t : kTextRoutines) stand_ins_.Add(t);
    // Later calls show the copied colour, not just its address. With a recorder that copied
    // nothing, the weapon labels would print whatever the target held before instead of 2,2,2,2 or
    // 5,5,5,5.
    stand_ins_.Add(game::kCopyQuad, [](Context& c) {  // the copy does its copy
      const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 n = 0; n < 16; n += 4) Put32(to + n, Get32(from + n));
    });
    // Capture saves the bytes behind a pointer at the time of the call, which matters because a
    // routine can reuse one buffer for several calls. The order of the list gives the index in
    // RecordedCall::windows: here window 0 holds the gauge's two corners.
    stand_ins_.Capture(game::kGauge, {StandIns::AtRegister(lifted::kA1, 32)});
    stand_ins_.Capture(game::kWeaponBar, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 8)});
    // For these three, window 0 is the 16-byte colour and window 1 the 8-byte position, the same
    // arrangement as for the text routines.
    for (u32 a : {0x00113DD8u, 0x00113FA8u, game::kRadarDial}) {
      stand_ins_.Capture(a, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 8)});
    }
    stand_ins_.Capture(game::kFrameSprite,
                       {StandIns::AtRegister(lifted::kA1, 32), StandIns::AtRegister(lifted::kA3, 16)});
    for (u32 t : kTextRoutines)
      stand_ins_.Capture(t, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 8)});
    // Each sheet slot is 8 bytes wide and gets a distinct small value, 0x1000 to 0x1005, which
    // Name prints as "sheet0" to "sheet5".
    for (u32 n = 0; n < 6; ++n) Put64(game::kHudSheet0 + 8 * n, 0x1000 + n);
    // Fills the pointer table with the recorded routines, so a call made through entry k appears
    // as "text" followed by k.
    for (u32 k = 0; k < 7; ++k) Put32(game::kApNumber + 4 * k, kTextRoutines[k]);
    // One byte for each player, 656 bytes apart. The tests expect player 0 to copy "table1" and
    // player 1 to copy "table2", in step with the values 1 and 2 written here.
    Put8(game::kProgress + 0x17, 1);
    Put8(game::kProgress + 656 + 0x17, 2);
    PutWords(0x3C2A30, {10, 20, 30, 40});
    PutWords(0x3C2A40, {50, 60, 70, 80});
  }
  // Rebuilds the overall call list from logs kept per routine. Order() gives the routine addresses
  // in the order called, and seen counts how many calls of each address are already used. For the
  // order A, B, A it takes A's call 0, B's call 0 and then A's call 1.
  Lines Got() const {
    Lines out;
    std::map<u32, size_t> seen;
    for (u32 a : stand_ins_.Order()) {
      const RecordedCall& r = stand_ins_.Calls(a)[seen[a]++];
      out.push_back(Describe(a, r));
    }
    return out;
  }
  StandIns& stand_ins() { return stand_ins_; }
  // The place n of every call made, in order: the call returned to entry + 16 + 8n, the site of the
  // routine's n-th written call.
  std::vector<u32> Places(u32 entry) const {
    std::vector<u32> out;
    // For example, a call returning to entry + 40 has place (40 - 16) / 8 = 3. A call site inside
    // a loop gives the same place on each pass, which is why expected lists contain repeated
    // numbers.
    for (u32 ra : ReturnAddresses(stand_ins_)) out.push_back((ra - entry - 16) / 8);
    return out;
  }

 private:
  // Gives one call as text. Windows are read by index, so each case must agree with the list
  // passed to Capture for that routine.
  static std::string Describe(u32 a, const RecordedCall& r) {
    // Arguments print as signed 32-bit numbers, whatever the upper half of the register holds.
    auto n = [&](int i) { return std::to_string(static_cast<i32>(r.Arg(i))); };
    auto pair = [&](int w) {
      return std::to_string(static_cast<i32>(Word(r.windows[w], 0))) + " " +
             std::to_string(static_cast<i32>(Word(r.windows[w], 4)));
    };
    // Colour words print unsigned, so an alpha of -32 appears as 4294967264. Expected strings must
    // be built from a u32 to match.
    auto colour = [&](int w) {
      std::string s;
      for (u32 i = 0; i < 16; i += 4) s += (i ? "," : "") + std::to_string(Word(r.windows[w], i));
      return s;
    };
    switch (a) {
      case game::kCopyQuad: return "copy " + Name(r.Arg(1));
      case game::kCopyQuadword: return "quad " + Name(r.Arg(1));
      case game::kOpenHudPacket: return "open";
      case game::kSend: return "send";
      case game::kTexSetup: return "tex " + Name(r.Arg(0));
      case game::kAlpha: return "blend " + n(0) + n(1) + n(2) + n(3) + " " + n(4);
      case game::kAlphaPreset: return "preset " + n(0) + n(1) + n(2) + n(3) + " " + n(4) + " " + n(5);
      // The four integers are x, y, width and height. The texture position arrives in the first
      // two float registers as raw bits, and its fraction is cut off for the line. Argument 5 is
      // the colour's address.
      case game::kGlyph:
        return "glyph " + n(0) + " " + n(1) + " " + n(2) + " " + n(3) + " " +
               std::to_string(static_cast<int>(Float(r.fpr[0]))) + " " +
               std::to_string(static_cast<int>(Float(r.fpr[1]))) + " " + Name(r.Arg(5));
      case game::kRadarDial: return "disc " + Name(r.Arg(0)) + " " + pair(1) + " " + n(2);
      // Offsets 0, 4, 16 and 20 are x and y of the two corners, each corner filling 16 bytes. The
      // four words of window 1 are printed as raw bits, so they are compared exactly with no float
      // rounding.
      case game::kFrameSprite: {
        std::string s = "sprite " + Name(r.Arg(0)) + " " + Name(r.Arg(2));
        for (u32 off : {0u, 4u, 16u, 20u}) s += " " + std::to_string(Word(r.windows[0], off));
        for (u32 off = 0; off < 16; off += 4) s += " " + std::to_string(Word(r.windows[1], off));
        return s;
      }
      case game::kGauge: {
        std::string s = "gauge " + Name(r.Arg(0)) + " " + n(2);
        for (u32 off : {0u, 4u, 16u, 20u}) s += " " + std::to_string(Word(r.windows[0], off));
        // %g keeps six significant digits, so a single-precision quotient such as 200 / 1000
        // prints as plain 0.2.
        char f[32];
        std::snprintf(f, sizeof f, " %g", Float(r.fpr[0]));
        return s + f;
      }
      // The last argument prints in decimal: the 0x10007 of an unchosen weapon appears as 65543.
      case game::kWeaponBar:
        return "label " + colour(0) + " " + pair(1) + " " + std::to_string(static_cast<u32>(r.Arg(2)));
      case 0x00113DD8: return "lamp " + colour(0) + " " + pair(1) + " " + n(2);
      case 0x00113FA8: return "sublamp " + colour(0) + " " + pair(1) + " " + n(2);
      case game::kSprintf: {
        // The ammunition format takes two numbers, the others one.
        std::string s = "sprintf " + std::to_string(static_cast<u32>(r.Arg(1))) + " " + n(2);
        return static_cast<u32>(r.Arg(1)) == 0x4407D8 ? s + " " + n(3) : s;
      }
      case game::kFormatter: {
        char f[32];
        std::snprintf(f, sizeof f, "percent %g", Float(r.fpr[0]));
        return f;
      }
      case game::kSound: return "sound " + n(0) + " " + std::to_string(static_cast<u32>(r.Arg(1)));
      default: break;
    }
    for (u32 k = 0; k < 7; ++k) {
      if (a == kTextRoutines[k]) return "text" + std::to_string(k) + " " + colour(0) + " " + pair(1);
    }
    // A recorded routine that has no line of its own still leaves an entry. No expected list
    // contains "?", so such a call makes the comparison fail instead of passing unseen.
    return "?";
  }

  // Members are initialised in the order they are declared, so this one must stay above
  // stand_ins_. The comma expression is there to run UseGameFunctions() at that moment; the stored
  // value is not used.
  bool table_ = (UseGameFunctions(), true);  // the game's table, before the stand-ins take over
  StandIns stand_ins_;
};

// Joining into one string with a newline after each line lets gtest report a mismatch as a
// line-by-line difference.
std::string Join(const Lines& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

void ExpectLines(const Scene& scene, const Lines& want) { EXPECT_EQ(Join(scene.Got()), Join(want)); }

// Each element with its shown byte 0 calls nothing and writes nothing.
TEST(VersusHudElements, ShownByteZeroDoesNothing) {
  struct Element {
    u32 routine, row;
  };
  // The row is the record each routine is tested with elsewhere in these tests. Row 1 appears
  // twice because the AP banner and the replay panel both use it.
  const Element elements[] = {{0x0011F8E8, 0}, {0x0011FA50, 1}, {0x00120358, 3}, {0x001206C8, 4}, {0x00120998, 5},
                              {0x00120AD0, 6}, {0x00120C38, 8}, {0x00120ED0, 19}, {0x00121060, 20}, {0x001212A8, 21},
                              {0x00121690, 22}, {0x00121888, 7}, {0x00121E38, 1}};
  for (const Element& e : elements) {
    SCOPED_TRACE(e.routine);
    // A new scene for each element keeps one routine's calls out of the next one's list.
    Scene scene;
    // These writes light lamps, give a weapon count, run the timer and raise the alert byte, so a
    // routine that ignored the shown byte would have something to draw or change. Byte 0 itself is
    // left at 0.
    Put16(game::kBoostRows, 8);  // a lit lamp
    Put16(game::kSubRows, 1);
    Put32(game::kMachine0 + 0xB30, 2);
    Put32(game::kTimerWord, 100);
    Put8(Record(e.row) + 1, 1);
    // Taken after the setup and before the call, so only the element's own writes could show. The
    // first range holds all 34 records, since 0x3C2AA0 + 34 * 64 = 0x3C3320 lies below its end at
    // 0x3C3A00; the last holds the beep and alarm words at 0x441324 and 0x44132C.
    MemorySnapshot snap({{0x3C2A00, 0x1000}, {0x440600, 0x400}, {0x441300, 0x100}});
    // The 1 is the side, which the replay panel takes as its second argument. The other routines
    // are called with the record alone in their own tests.
    Call(e.routine, {Record(e.row), 1});
    ExpectLines(scene, {});
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST(VersusHudElements, RadarDiscAndFrame) {
  for (u32 style : {1u, 0u}) {
    SCOPED_TRACE(style);
    Scene scene;
    Put32(game::kCurrentPlayer, 1);
    Put32(game::kHudVariant, style);
    // The disc's position follows this centre plus the record's offset, while the frame glyph
    // stays at 352, 320 whatever they are.
    Put32(game::kRadarCentreX, 408);
    // This byte of the current player's machine comes back as the last number of the "disc" line.
    Put8(kMachine1 + 0x7A7, 3);
    // An x step counts 16 units and a y step 8, so (7, 9) gives X = 16 * 415 + 19776 = 26416 and Y
    // = 72 + 33504 = 33576.
    PutRecord(Record(0), {U8(0, 1), U32(16, 7), U32(20, 9)});
    Call(0x0011F8E8, {Record(0)});
    // Disc top-left at pixel 408 + 7 - 492, line 9 + 316: X = 16 * (408 + 7) + 0x4D40, Y = 72 + 0x82E0.
    ExpectLines(scene, {"copy table2",
                        "disc rec " + std::to_string(16 * 415 + 0x4D40) + " " + std::to_string(72 + 0x82E0) + " 3",
                        "open", "blend 0101 0", style ? "tex sheet0" : "tex sheet3",
                        style ? "glyph 352 320 112 112 64 0 rec" : "glyph 352 320 112 112 144 52 rec", "send"});
  }
}

TEST(VersusHudElements, ApBannerFrameAndNumber) {
  struct Case {
    // ap is the value stored in the machine and n the number handed to sprintf. The banner glyphs
    // change with both player and style, so the four cases cover each pairing once.
    u32 p, style;
    i32 ap, n;
    Lines banner;
    u32 sheet;
    // d is in pixels and is multiplied by 16 with the rest of x, while e is already in the units
    // of the final y. The text position is absolute and does not move with the record's offset (3,
    // 5).
    u32 d, e, text_x, text_y;
  };
  // clang-format off
  const Case cases[] = {
      {1, 1, 0, 0, {"glyph 304 16 80 44 92 212 rec", "glyph 384 16 80 44 96 212 rec"}, 2, 0x740, 0x7910, 309, 28},
      {1, 0, 5, 2,
       {"glyph 304 16 48 40 0 208 rec", "glyph 352 16 40 48 8 208 rec", "glyph 392 16 72 48 20 208 rec"}, 2, 0x743,
       0x7A18,
       309, 20},
      {0, 1, -7, -1,
       {"glyph 176 16 32 44 216 64 rec", "glyph 208 16 32 44 220 64 rec", "glyph 240 16 32 44 220 64 rec",
        "glyph 272 16 32 44 220 64 rec", "glyph 304 16 32 44 224 64 rec"},
       0, 0x6C5, 0x7910, 181, 28},
      {0, 0, 1, 1,
       {"glyph 176 16 20 48 24 52 rec", "glyph 196 16 64 48 32 52 rec", "glyph 260 16 32 40 60 52 rec",
        "glyph 292 16 44 40 60 52 rec"},
       3, 0x6C8, 0x7A18, 181, 20},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.p * 2 + k.style);
    Scene scene;
    Put32(game::kCurrentPlayer, k.p);
    Put32(game::kHudVariant, k.style);
    Put32(Machine(k.p) + 4, static_cast<u32>(k.ap));
    // The 0x7 sets the three bits below bit 3, so player 0's case also shows that those bits don't
    // bring in the fixed colour.
    Put16(Machine(k.p) + 0x10, k.p == 1 ? 0x8 : 0x7);  // bit 3 set for player 1 only
    PutRecord(Record(1), {U8(0, 1), U32(16, 3), U32(20, 5)});
    // Four consecutive bit patterns make the order visible: swapped texture coordinates would
    // change the "sprite" line.
    for (u32 i = 0; i < 4; ++i) Put32(0x43D6F4 + 4 * i, 0x3F000000 + i);
    Call(0x0011FA50, {Record(1)});
    Lines want = {"copy " + std::string(k.p ? "table2" : "table1")};
    // The fixed colour is copied after the table colour, not in place of it. The replay panel
    // differs here, as it makes just one copy.
    if (k.p == 1) want.push_back("copy fixed");
    want.insert(want.end(), {"open", "blend 0101 0", "tex sheet" + std::to_string(k.sheet)});
    want.insert(want.end(), k.banner.begin(), k.banner.end());
    // In the first case x0 = (3 + 288 + 1856) * 16 = 34352 and y0 = 40 + 30992 = 31032. The sprite
    // is 384 by 64 units, which is 24 pixels by 8 lines.
    const u32 x0 = (3 + (k.p ? 288 : 160) + k.d) * 16, y0 = 5 * 8 + k.e;
    want.insert(want.end(), {"tex sheet0", "send",
                             "sprite rec sheet0 " + std::to_string(x0) + " " + std::to_string(y0) + " " +
                                 std::to_string(x0 + 384) + " " + std::to_string(y0 + 64) + " " +
                                 std::to_string(0x3F000000) + " " + std::to_string(0x3F000001) + " " +
                                 std::to_string(0x3F000002) + " " + std::to_string(0x3F000003),
                             "sprintf " + std::to_string(0x4407D0) + " " + std::to_string(k.n)});
    Lines got = scene.Got();
    // The one extra line is the number's text, which must come last; its position and colour
    // address are checked separately below. The assertion stops the test before pop_back could
    // remove some other line or act on an empty list.
    ASSERT_EQ(got.size(), want.size() + 1);
    got.pop_back();
    EXPECT_EQ(Join(got), Join(want));
    // The fixed colour's copy has its place whether it is made or not; the frame glyphs are one
    // call in a loop.
    std::vector<u32> places = {0};
    if (k.p == 1) places.push_back(1);
    places.insert(places.end(), {2, 3, 4});
    places.insert(places.end(), k.banner.size(), 5);
    places.insert(places.end(), {6, 7, 8, 9, 10});
    EXPECT_EQ(scene.Places(0x0011FA50), places);
    const RecordedCall& text = scene.stand_ins().Calls(kTextRoutines[0]).at(0);
    EXPECT_EQ(Word(text.windows[1], 0), k.text_x);
    EXPECT_EQ(Word(text.windows[1], 4), k.text_y);
    // Compares the address and not the colour words, so the text has to be given the record's own
    // colour and not a copy of it.
    EXPECT_EQ(static_cast<u32>(text.Arg(0)), Record(1) + 32);
  }
}

TEST(VersusHudElements, ApNumberRounding) {
  const i32 ap[] = {0, 1, 4, 5, -1, -5, -7};
  // The results fit (ap + 3) / 4 with the division cut toward zero: 4 gives 7 / 4 = 1, 5 gives 8 /
  // 4 = 2, -5 gives -2 / 4 = 0 and -7 gives -4 / 4 = -1. Rounding down instead would turn -5 into
  // -1.
  const i32 n[] = {0, 1, 1, 2, 0, 0, -1};
  for (int i = 0; i < 7; ++i) {
    Scene scene;
    Put32(game::kMachine0 + 4, static_cast<u32>(ap[i]));
    PutRecord(Record(1), {U8(0, 1)});
    Call(0x0011FA50, {Record(1)});
    EXPECT_EQ(static_cast<i32>(scene.stand_ins().Calls(game::kSprintf).at(0).Arg(2)), n[i]) << ap[i];
  }
}

// Element at (2, 4): gauge corners X0 = 32 + 0x7680, Y0 = 32 + 0x82E0, X1 = 32 + 0x7740, Y1 = 32 + 0x7E40.
TEST(VersusHudElements, EnergyGaugeAndAlarm) {
  struct Case {
    // The "rec" gauge shows energy / capacity and appears only above the warning level; the "warn"
    // gauge shows the smaller of energy and warning. At exactly 300 of 300 only "warn" is drawn.
    // The blocked case with capacity 0 expects fractions 2 and 1, as if the capacity were 1 and
    // the warning level the full gauge.
    i32 energy, capacity, warning;
    u16 flags;
    i32 mark_before;
    Lines gauges;
    // The mark matters only at or below the warning level. It rises to the energy when that is
    // higher (200 becomes 300) and stays put on a drop of up to 800. A larger drop plays the sound
    // and moves the mark down, 1000 to 199. Above the warning level it is left alone, even at 5000
    // against an energy of 600.
    i32 mark_after;
  };
  // The second corner has the smaller y, 32352 against 33536, so the gauge runs upward from its
  // first corner.
  const std::string corners = " 1 " + std::to_string(32 + 0x7680) + " " + std::to_string(32 + 0x82E0) + " " +
                              std::to_string(32 + 0x7740) + " " + std::to_string(32 + 0x7E40);
  // clang-format off
  const Case cases[] = {
      {600, 1000, 300, 0, 5000, {"gauge rec" + corners + " 0.6", "gauge warn" + corners + " 0.3"}, 5000},
      {300, 1000, 300, 0, 200, {"gauge warn" + corners + " 0.3"}, 300},
      {200, 1000, 300, 0, 1000, {"gauge warn" + corners + " 0.2"}, 1000},    // a drop of 800: no sound
      {199, 1000, 300, 0, 1000, {"sound 22 127", "gauge warn" + corners + " 0.199"}, 199},  // 801
      {2, 0, 300, 0x4, 0, {"gauge rec" + corners + " 2", "gauge warn" + corners + " 1"}, 0},  // capacity 0, blocked
      {500, 1000, 300, 0x4, 500, {"gauge warn" + corners + " 0.5"}, 500},                    // blocked: all warning
      {1500, 1000, 300, 0, 0, {"gauge rec" + corners + " 1.5", "gauge warn" + corners + " 0.3"}, 0},
  };
  // clang-format on
  for (u32 style : {1u, 0u}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.energy);
      Scene scene;
      Put32(game::kCurrentPlayer, 1);
      Put32(game::kHudVariant, style);
      Put32(kMachine1 + 8, static_cast<u32>(k.energy));
      Put32(kMachine1 + 0xB40, static_cast<u32>(k.capacity));
      Put32(kMachine1 + 0xB44, static_cast<u32>(k.warning));
      Put16(kMachine1 + 0x10, k.flags);
      Put32(0x44132C, static_cast<u32>(k.mark_before));
      // The current player is 1, whose mark is at 0x44132C. This other mark must still hold 77
      // after the call.
      Put32(game::kAlarmMarks, 77);
      PutRecord(Record(3), {U8(0, 1), U32(16, 2), U32(20, 4)});
      Call(0x00120358, {Record(3)});
      Lines want = {"copy table2", "open", "blend 0101 0"};
      if (style) {
        want.insert(want.end(), {"tex sheet0", "glyph 180 252 24 64 176 0 rec", "glyph 180 316 24 48 176 16 rec",
                                 "glyph 180 364 28 68 176 44 rec"});
      } else {
        want.insert(want.end(), {"tex sheet2", "glyph 180 252 20 84 232 140 rec", "glyph 180 336 20 32 232 156 rec",
                                 "glyph 180 368 24 64 232 176 rec"});
      }
      want.push_back("send");
      want.insert(want.end(), k.gauges.begin(), k.gauges.end());
      ExpectLines(scene, want);
      // The labels are one call in a loop; the upper gauge, the alarm and the lower gauge each
      // have a place of their own.
      std::vector<u32> places = {0, 1, 2, 3, 4, 4, 4, 5};
      // rfind with start 0 is a prefix test. The upper gauge has place 6, the sound 7 and the
      // lower gauge 8, so a case without an alarm skips 7 and one at or below the warning level
      // skips 6.
      for (const std::string& g : k.gauges) places.push_back(g.rfind("gauge rec", 0) == 0 ? 6 : g[0] == 's' ? 7 : 8);
      EXPECT_EQ(scene.Places(0x00120358), places);
      EXPECT_EQ(static_cast<i32>(Get32(0x44132C)), k.mark_after);
      EXPECT_EQ(Get32(game::kAlarmMarks), 77u);
    }
  }
}

// Four slots, slot 2 chosen: the others in the order 3, 0, 1; slot 0 of kind 5 leaves no gap.
TEST(VersusHudElements, WeaponListInCyclicOrder) {
  Scene scene;
  Put32(game::kCurrentPlayer, 1);
  Put8(kMachine1 + 0x1D, 2);
  Put8(kMachine1 + 0xB30, 4);
  // Kind 5 hides a slot unless it is the chosen one: slots 0 and 2 both have it, yet slot 2 is
  // drawn because it is selected.
  struct Slot {
    u8 kind;
    u16 ammo, capacity;
  };
  const Slot slots[4] = {{5, 9, 9}, {1, 0, 40}, {5, 12, 30}, {2, 7, 8}};
  for (u32 k = 0; k < 4; ++k) {
    // Slot entries start at 0x8B0 in the machine and are 128 bytes apart, so slot 2 lies at 0x9B0.
    const u32 e = kMachine1 + 0x8B0 + 128 * k;
    PutRecord(e, {U8(6, slots[k].kind), U16(0x18, slots[k].ammo), U16(0x1A, slots[k].capacity)});
  }
  // Each colour repeats one digit, so a label or text line shows directly which source was copied
  // before it.
  PutWords(game::kColourFixed, {1, 1, 1, 1});
  PutWords(game::kChosenColour, {2, 2, 2, 2});
  PutWords(game::kListColour, {5, 5, 5, 5});
  PutRecord(Record(4), {U8(0, 1), U32(16, 10), U32(20, 6)});
  Call(0x001206C8, {Record(4)});
  const std::string f = std::to_string(0x4407D8);
  // In the expected calls a2 is the slot index plus 4, with 0x10000 added for slots that aren't
  // chosen: 6 for slot 2, 0x10007 for slot 3 and 0x10005 for slot 1.
  auto label = [](u32 c, u32 x, u32 y, u32 a2) {
    return "label " + std::to_string(c) + "," + std::to_string(c) + "," + std::to_string(c) + "," + std::to_string(c) +
           " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(a2);
  };
  auto text = [](u32 k, u32 c, u32 x, u32 y) {
    const std::string cs = std::to_string(c);
    return "text" + std::to_string(k) + " " + cs + "," + cs + "," + cs + "," + cs + " " + std::to_string(x) + " " +
           std::to_string(y);
  };
  ExpectLines(scene,
              {"preset 0101 0 1", "copy chosen", label(2, 160 + 0x6200, 48 + 0x76C0, 6), "sprintf " + f + " 12 30",
               text(3, 2, 356, 76), "copy listed", label(5, 160 + 0x65C0, 48 + 0x77A0, 0x10007),
               "sprintf " + f + " 7 8", text(4, 5, 392, 102), "copy fixed",
               label(1, 160 + 0x65C0, 8 * (6 + 24) + 0x77A0, 0x10005), "sprintf " + f + " 0 40", text(4, 1, 392, 126)});
}

TEST(VersusHudElements, WeaponNothingWithoutSlots) {
  Scene scene;
  // The slot count is left at 0, and then not even the opening preset may be called.
  PutRecord(Record(4), {U8(0, 1)});
  Call(0x001206C8, {Record(4)});
  ExpectLines(scene, {});
}

// Lamps at element (2, 3): position (32 + 0x8040, 24 + 0x7B48); levels 0, 1, 7, 8, 120, -2.
TEST(VersusHudElements, IndicatorLampAlphas) {
  Scene scene;
  Put32(game::kCurrentPlayer, 1);
  // Entries 8 to 11 hold 9 but have no expected lines, so the element must stop before them.
  const i16 levels[12] = {0, 1, 7, 8, 120, -2, 0, 0, 9, 9, 9, 9};
  // A player's row is twelve 16-bit levels, 24 bytes, which puts player 1's row right after player
  // 0's.
  for (u32 j = 0; j < 12; ++j) Put16(game::kBoostRows + 24 + 2 * j, static_cast<u16>(levels[j]));
  Put16(game::kBoostRows + 2 * 6, 8);  // the other player's row
  PutRecord(Record(5), {U8(0, 1), U32(16, 2), U32(20, 3)});
  PutWords(Record(5) + 32, {40, 50, 60, 70});
  Call(0x00120998, {Record(5)});
  const std::string pos = std::to_string(32 + 0x8040) + " " + std::to_string(24 + 0x7B48);
  Lines want;
  // The alpha is 16 times the level, capped at 128: 7 gives 112, while 8 and 120 both give 128.
  // There is no lower limit, so -2 gives -32.
  const u32 alphas[6] = {0, 16, 112, 128, 128, static_cast<u32>(-32)};
  // Starts at 1 because lamp 0 has level 0 and is not drawn. Each lit lamp is drawn twice with the
  // same alpha, first in neutral grey and then in the record's colour.
  for (u32 j = 1; j < 6; ++j) {
    const std::string a = std::to_string(alphas[j]);
    want.insert(want.end(), {"preset 2001 0 1", "lamp 128,128,128," + a + " " + pos + " " + std::to_string(j),
                             "preset 0201 0 1", "lamp 40,50,60," + a + " " + pos + " " + std::to_string(j)});
  }
  ExpectLines(scene, want);
  // The element writes each lamp's alpha into the record's fourth colour word, so the value of the
  // last lamp drawn remains there after the call.
  EXPECT_EQ(Get32(Record(5) + 44), static_cast<u32>(-32));
}

// The sub-weapon pulse: the sine fixture's entry 64 (c & 63) is (c & 63) / 64 - 0.5 here.
TEST(VersusHudElements, SubweaponLampPulse) {
  struct Case {
    u32 counter, alpha;
  };
  // alpha = trunc((s + 1) * 64): counter 0 -> s = -0.5 -> 32; 32 -> 0 -> 64; 64 + 48 -> 0.25 -> 80.
  const Case cases[] = {{0, 32}, {32, 64}, {112, 80}, {63, 95}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    Scene scene;
    // The table is read at every 64th float, a step of 256 bytes, so these 64 writes cover each
    // entry the pulse can reach.
    for (u32 e = 0; e < 64; ++e) PutF32(game::kSineTable + 256 * e, static_cast<float>(e) / 64.0f - 0.5f);
    Put32(game::kFrameCounter, k.counter);
    Put16(game::kSubRows + 2 * 4, 1);
    Put16(game::kSubRows + 2 * 7, 1);  // entry 7 never lights
    PutRecord(Record(6), {U8(0, 1), U32(16, 1), U32(20, 2)});
    Call(0x00120AD0, {Record(6)});
    const std::string a = std::to_string(k.alpha);
    const std::string pos = std::to_string(16 + 0x5740) + " " + std::to_string(16 + 0x7208);
    // The record's colour words are not set in this test, so the second pass shows 0,0,0 with the
    // pulse's alpha.
    ExpectLines(scene, {"preset 2001 0 1", "sublamp 128,128,128," + a + " " + pos + " 4", "preset 0201 0 1",
                        "sublamp 0,0,0," + a + " " + pos + " 4"});
  }
}

TEST(VersusHudElements, HeatGauge) {
  struct Case {
    float heat;
    u32 style;
    const char* fraction;
  };
  // The heat is cut to a whole number and capped at 999 before the division by 1000. So 999.9 and
  // 5000 both give 0.999, and 250.5 gives 0.25 and not 0.2505. Negative heat is not raised to 0.
  const Case cases[] = {{999.9f, 1, "0.999"}, {5000, 0, "0.999"}, {-10, 1, "-0.01"}, {250.5f, 0, "0.25"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.heat);
    Scene scene;
    Put32(game::kCurrentPlayer, 0);
    Put32(game::kHudVariant, k.style);
    PutF32(game::kMachine0 + 0xA0, k.heat);
    PutF32(0x43D704, 1000.0f);
    PutRecord(Record(8), {U8(0, 1), U32(16, 2), U32(20, 3)});
    Call(0x00120C38, {Record(8)});
    const u32 x = k.style ? 208 : 204;
    // For style 1, x0 = 16 * (2 + 1478) = 23680. The gauge is 64 units wide, or 4 pixels, and its
    // y falls by 800 units, or 100 lines.
    const u32 x0 = 16 * (2 + (k.style ? 1478 : 1474));
    ExpectLines(scene, {"copy table1", "open", "blend 0101 0", "tex sheet2",
                        "glyph " + std::to_string(x) + " 266 8 108 " + (k.style ? "108" : "116") + " 0 rec",
                        "tex sheet0", "glyph " + std::to_string(x) + " 256 8 8 232 248 rec",
                        "glyph " + std::to_string(x) + " 376 8 8 224 248 rec", "send",
                        "gauge rec 1 " + std::to_string(x0) + " " + std::to_string(24 + 0x7928) + " " +
                            std::to_string(x0 + 64) + " " + std::to_string(24 + 0x7608) + " " + k.fraction});
  }
}

TEST(VersusHudElements, BlLabel) {
  struct Case {
    i16 state;
    u32 counter;
    const char* colour;
    u32 neutral;
  };
  // Only state 3 lights the label, with an alpha that pulses by counter & 63: 96 becomes 32, the
  // table gives 0 there and the alpha is (0 + 1) * 64 = 64. States on either side of it give a dim
  // 80 in all four words, whatever the counter.
  const Case cases[] = {{3, 0, "255,70,60,32", 32}, {3, 96, "255,70,60,64", 64}, {2, 0, "80,80,80,80", 80},
                        {4, 5, "80,80,80,80", 80}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    Scene scene;
    for (u32 e = 0; e < 64; ++e) PutF32(game::kSineTable + 256 * e, static_cast<float>(e) / 64.0f - 0.5f);
    Put32(game::kCurrentPlayer, 1);
    Put32(game::kFrameCounter, k.counter);
    Put16(kMachine1 + 0xD0, static_cast<u16>(k.state));
    PutRecord(Record(19), {U8(0, 1)});
    Call(0x00120ED0, {Record(19)});
    std::string colour;
    for (u32 i = 0; i < 16; i += 4) colour += (i ? "," : "") + std::to_string(Get32(Record(19) + 32 + i));
    EXPECT_EQ(colour, k.colour);
    // The first glyph is the neutral pass, so its colour argument points into the routine's own
    // frame. The check makes sure that this pass carries the same alpha as the coloured one.
    const u32 neutral = scene.stand_ins().Calls(game::kGlyph).at(0).Arg(5);
    EXPECT_EQ(Get32(static_cast<u32>(neutral) + 12), k.neutral);  // the frame keeps its last contents
    ExpectLines(scene, {"open", "blend 2001 0", "tex sheet2", "glyph 270 406 88 10 0 138 local", "blend 0201 0",
                        "glyph 270 406 88 10 0 138 rec", "send"});
  }
}

TEST(VersusHudElements, ExtensionLabelAndCount) {
  for (u32 alert : {1u, 0u}) {
    for (u16 shown : {u16{1}, u16{0}}) {
      SCOPED_TRACE(alert * 2 + shown);
      Scene scene;
      Put32(game::kCurrentPlayer, 0);
      // This halfword decides whether the count or an empty cell is drawn. The count itself, at
      // 0xAC8, is 0 in both cases, so a shown 0 is still printed.
      Put16(game::kMachine0 + 0xACA, shown);
      Put16(game::kMachine0 + 0xAC8, 0);
      PutRecord(Record(20), {U8(0, 1), U8(1, static_cast<u8>(alert))});
      PutWords(Record(20) + 32, {1, 2, 3, 4});
      Call(0x00121060, {Record(20)});
      const std::string a = alert ? "128" : "80";
      // The alert sets only the first and fourth words, to 255 and 128, or 80 and 80 without it.
      // The 2 and 3 must come through unchanged.
      const std::string rec = std::string(alert ? "255" : "80") + ",2,3," + a;
      Lines want = {"open", "blend 2001 0", "tex sheet2", "glyph 270 423 68 10 0 128 local", "send"};
      // The number is formatted once and its text drawn in both passes, neutral here and in the
      // record's colour below. The empty cell is drawn twice too, but both times with a colour
      // from the routine's frame.
      if (shown) {
        want.insert(want.end(), {"sprintf " + std::to_string(0x4407E0) + " 0", "text6 128,128,128," + a + " 336 422"});
      } else {
        want.insert(want.end(), {"open", "glyph 180 422 20 10 212 200 local", "send"});
      }
      want.insert(want.end(), {"open", "blend 0201 0", "glyph 270 423 68 10 0 128 rec", "send"});
      if (shown) {
        want.push_back("text6 " + rec + " 336 422");
      } else {
        want.insert(want.end(), {"open", "glyph 180 422 20 10 212 200 local", "send"});
      }
      ExpectLines(scene, want);
      // The number's calls or the first empty cell's, the second pass, then the number's text or
      // the second empty cell's, each at its written call's site.
      const std::vector<u32> places = shown ? std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14}
                                            : std::vector<u32>{0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17};
      EXPECT_EQ(scene.Places(0x00121060), places);
    }
  }
}

// The warning box from (0, 0, 0) to (100, 50, 100), the limit box 40 beyond it on every face; the
// overshoot past one face sets k = trunc(64 d² / W²) and the interval.
TEST(VersusHudElements, AreaWarningBeepInterval) {
  // With W = 40, an overshoot of 10 gives k = 64 * 100 / 1600 = 4, 30 gives 36 and 40 gives 64.
  // Each interval is tested at its last silent frame and its first beeping one, except 6, where
  // the frames tried are 5 and 6.
  struct Case {
    float x, y, z;
    u32 counter, last;
    bool beeps;
  };
  // clang-format off
  const Case cases[] = {
      {110, 25, 50, 164, 100, true},    // 10 past x: k = 4, interval 64: 64 frames beep
      {110, 25, 50, 163, 100, false},   // 63 frames: no
      {130, 25, 50, 132, 100, true},    // 30 past: k = 36, interval 32
      {130, 25, 50, 131, 100, false},
      {140, 25, 50, 106, 100, true},    // 40 past (on the limit): k = 64, interval 6
      {140, 25, 50, 105, 100, false},   // 5 frames with interval 6
      {130, 25, -10, 112, 100, false},  // beyond two faces: the smaller overshoot (10) decides, interval 64
      {50, 25, 50, 90, 100, true},      // inside: the starting overshoot and the entry band; counter went back
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    SCOPED_TRACE(k.counter);
    Scene scene;
    FixtureHeap heap;
    const u32 stage = heap.Record(0x200);
    // The four corners are stored as the warning box's high and low, then the limit box's high and
    // low. The 40 between matching faces, such as 140 - 100 and 0 - (-40), is the band W.
    PutRecord(stage,
              {F32(0x170, 100), F32(0x174, 50), F32(0x178, 100), F32(0x180, 0), F32(0x184, 0), F32(0x188, 0),
               F32(0x190, 140), F32(0x194, 90), F32(0x198, 140), F32(0x1A0, -40), F32(0x1A4, -40), F32(0x1A8, -40)});
    Put32(game::kStageData, stage);
    Put32(game::kCurrentPlayer, 1);
    PutRecord(game::kFirstPlayer + 384, {F32(0, k.x), F32(4, k.y), F32(8, k.z), F32(12, 1)});
    // The search for the smallest overshoot starts from this value. Inside the box no face
    // replaces it, and with the entry band of 40 it gives k = 64 * 1000000 / 1600 = 40000, far
    // beyond the 64 reached at the limit.
    PutF32(0x43D708, 1000.0f);
    Put32(game::kFrameCounter, k.counter);
    // Player 1's last beep time. The word at kBeepTimes belongs to the other player and must still
    // be 5 afterwards.
    Put32(0x441324, k.last);
    Put32(game::kBeepTimes, 5);
    PutRecord(Record(21), {U8(0, 1), U8(1, 1)});
    PutWords(Record(21) + 32, {1, 2, 3, 4});
    // Replaces the plain recorder, because the routine works on local copies of the box corners
    // and the position. Without a real copy it would compare whatever its frame held.
    scene.stand_ins().Add(game::kCopyQuadword, [](Context& c) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 n = 0; n < 16; n += 4) Put32(to + n, Get32(from + n));
    });
    // The context is built by hand because the inside case depends on the value f20 holds on
    // entry, which the plain Call helper is not given.
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Record(21)});
    SetFloatArg(ctx, 8, 40.0f);  // f20: the band on entry
    CallGuest(ctx, 0x001212A8);
    Lines want = {"quad local", "quad local", "quad local", "quad local", "quad local"};
    if (k.beeps) want.push_back("sound 21 " + std::to_string(0x3C0050));
    want.insert(want.end(), {"open", "blend 2001 0", "tex sheet2", "glyph 368 296 108 10 124 178 local", "blend 0201 0",
                             "glyph 368 296 108 10 124 178 rec", "send"});
    ExpectLines(scene, want);
    std::vector<u32> places = {0, 1, 2, 3, 4};
    if (k.beeps) places.push_back(5);
    places.insert(places.end(), {6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(scene.Places(0x001212A8), places) << "the label's seven calls after the box's and the beep's";
    // The time is renewed only when a beep sounds, so silent frames keep adding up toward the
    // interval.
    EXPECT_EQ(Get32(0x441324), k.beeps ? k.counter : k.last);
    EXPECT_EQ(Get32(game::kBeepTimes), 5u);
    // The sine table is all 0 here: R 167, A 103.
    EXPECT_EQ(Get32(Record(21) + 32), 167u);
    EXPECT_EQ(Get32(Record(21) + 44), 103u);
    EXPECT_EQ(Get32(Record(21) + 36), 2u);
  }
}

TEST(VersusHudElements, AreaWarningDimWithoutAlert) {
  Scene scene;
  // With the alert byte at 0 the box is not examined at all: no corner is copied, no beep is
  // possible and no stage data is needed. Only the label is drawn, with its first and fourth
  // colour words at 80.
  PutRecord(Record(21), {U8(0, 1), U8(1, 0)});
  PutWords(Record(21) + 32, {1, 2, 3, 4});
  Call(0x001212A8, {Record(21)});
  ExpectLines(scene, {"open", "blend 2001 0", "tex sheet2", "glyph 368 296 108 10 124 178 local", "blend 0201 0",
                      "glyph 368 296 108 10 124 178 rec", "send"});
  EXPECT_EQ(scene.Places(0x001212A8), (std::vector<u32>{6, 7, 8, 9, 10, 11, 12})) << "after the alert's places";
  EXPECT_EQ(Get32(Record(21) + 32), 80u);
  EXPECT_EQ(Get32(Record(21) + 36), 2u);
  EXPECT_EQ(Get32(Record(21) + 44), 80u);
}

// The lock-on strip tests the other machine; the pulse entry is trunc(c × 128) mod 4096.
TEST(VersusHudElements, LockOnStripPulse) {
  struct Case {
    u32 p;
    u32 target;
    // The strip lights only when the target word is 1 and the flag with value 2 is set. Flags 3
    // still pass, while flags 1 or target 0 give the dim 80, 80.
    u16 flags;
    // 33 * 128 = 4224 wraps to entry 128, the same as counter 1. For 16777216 the product is 2^31,
    // which saturates to 0x7FFFFFFF and gives entry 4095. 0xFFFFFFFF must land there too, which
    // needs the counter taken as unsigned: as -1 it would give entry 3968.
    u32 counter;
    u32 red, alpha;
  };
  // Entry 128 holds 0.5: R = trunc(1.5 * 88 + 79) = 211, A = trunc(1.5 * 24 + 79) = 115; entry
  // 4095 holds -1: 79, 79; entry 0 holds 0: 167, 103.
  // clang-format off
  const Case cases[] = {
      {0, 1, 2, 1, 211, 115},  {0, 1, 2, 33, 211, 115}, {1, 1, 3, 0, 167, 103}, {1, 1, 2, 16777216, 79, 79},
      {0, 0, 2, 1, 80, 80},    {0, 1, 1, 1, 80, 80},    {1, 1, 2, 0xFFFFFFFFu, 79, 79},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    Scene scene;
    PutF32(game::kSineTable + 4 * 128, 0.5f);
    PutF32(game::kSineTable + 4 * 4095, -1.0f);
    PutF32(game::kSineTable, 0.0f);
    Put32(game::kCurrentPlayer, k.p);
    const u32 other = k.p == 0 ? kMachine1 : game::kMachine0;
    Put32(other + 0x130, k.target);
    Put16(other + 0x13E, k.flags);
    Put32(Machine(k.p) + 0x130, 1);  // the own machine's entry is never read
    Put16(Machine(k.p) + 0x13E, 2);
    Put32(game::kFrameCounter, k.counter);
    PutRecord(Record(22), {U8(0, 1)});
    PutWords(Record(22) + 32, {1, 2, 3, 4});
    Call(0x00121690, {Record(22)});
    EXPECT_EQ(Get32(Record(22) + 32), k.red);
    EXPECT_EQ(Get32(Record(22) + 36), 2u);
    EXPECT_EQ(Get32(Record(22) + 44), k.alpha);
    const u32 neutral = static_cast<u32>(scene.stand_ins().Calls(game::kGlyph).at(0).Arg(5));
    EXPECT_EQ(Get32(neutral + 12), k.alpha);
    ExpectLines(scene, {"open", "blend 2001 0", "tex sheet2", "glyph 368 308 108 10 124 188 local", "blend 0201 0",
                        "glyph 368 308 108 10 124 188 rec", "send"});
    EXPECT_EQ(scene.Places(0x00121690), (std::vector<u32>{0, 1, 2, 3, 4, 5, 6}));
  }
}

TEST(VersusHudElements, TimerCountdownPanelsAndShares) {
  struct Case {
    // Sixty frames make a second: 3725 / 60 is 62 seconds, or 1:02. The display uses the value
    // before the countdown, as 216000 must still show 60:00.
    i32 time;
    u32 minutes, seconds;
    // The timer goes down by one only while it is above 0. At 0 or below it keeps its value and
    // shows 0:00.
    i32 after;
  };
  const Case cases[] = {{0, 0, 0, 0}, {-5, 0, 0, -5}, {3599, 0, 59, 3598}, {216000, 60, 0, 215999}, {3725, 1, 2, 3724}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.time);
    Scene scene;
    FixtureHeap heap;
    // The style byte 0xFF is -1 when read as signed. Giving one player a styled record and the
    // other a plain one covers both panel forms in a single call.
    const u32 styled = heap.Record(64, {U8(40, 0xFF)}), plain = heap.Record(64);
    Put32(game::kMachine0 + 0x768, plain);
    Put32(kMachine1 + 0x768, styled);
    Put32(game::kTimerWord, static_cast<u32>(k.time));
    // The first three floats are 10 each and sum to 30; the next three are 5, 5 and 0 and sum to
    // 10. The shares are 100 * 30 / 40 = 75 and 100 * 10 / 40 = 25, plus the offset at 0x43D70C,
    // set to 0 below.
    PutWords(game::kGaugeValues, {0x41200000, 0x41200000, 0x41200000, 0x40A00000, 0x40A00000, 0x0});  // J = 30, I = 10
    PutF32(0x43D70C, 0.0f);
    PutRecord(Record(7), {U8(0, 1)});
    Call(0x00121888, {Record(7)});
    const std::string f = "sprintf " + std::to_string(0x4407E8) + " ";
    // Seconds are formatted and drawn before minutes, though they stand to the right at x 324
    // against 262.
    Lines want = {"preset 0101 0 1", f + std::to_string(k.seconds), "text1 0,0,0,0 324 16",
                  f + std::to_string(k.minutes), "text1 0,0,0,0 262 16", "open",
                  "glyph 318 16 4 20 252 236 rec", "glyph 280 39 80 8 80 248 rec"};
    for (int pass = 0; pass < 2; ++pass) {
      want.insert(want.end(),
                  {"glyph 240 25 12 8 232 238 rec", "glyph 195 39 56 8 156 228 rec", "glyph 243 39 8 8 8 248 rec",
                   "glyph 428 25 12 8 232 238 rec", "glyph 389 39 56 8 156 228 rec", "glyph 437 39 8 8 16 248 rec"});
    }
    want.insert(want.end(), {"tex sheet1", "glyph 260 38 20 8 236 60 rec", "glyph 196 16 60 20 128 64 rec",
                             "tex sheet0", "glyph 360 34 28 12 164 112 rec", "glyph 384 16 60 20 4 72 rec", "send",
                             "percent 75", "text2 0,0,0,0 200 20", "percent 25", "text2 0,0,0,0 388 20"});
    ExpectLines(scene, want);
    // The group's glyph, twice over its table, and each player's panel texture and glyph are one
    // call each in their loops.
    std::vector<u32> places = {0, 1, 2, 3, 4, 5, 6, 7};
    places.insert(places.end(), 12, 8);
    places.insert(places.end(), {9, 10, 10, 9, 10, 10, 11, 12, 13, 14, 15});
    EXPECT_EQ(scene.Places(0x00121888), places);
    EXPECT_EQ(static_cast<i32>(Get32(game::kTimerWord)), k.after);
  }
}

// Both sums 0: the shares are the largest float plus the offset.
TEST(VersusHudElements, TimerSharesOfZeroSums) {
  Scene scene;
  FixtureHeap heap;
  const u32 plain = heap.Record(64);
  Put32(game::kMachine0 + 0x768, plain);
  Put32(kMachine1 + 0x768, plain);
  PutF32(0x43D70C, 0.0f);
  PutRecord(Record(7), {U8(0, 1)});
  Call(0x00121888, {Record(7)});
  // Compares raw bits: 0x7F7FFFFF is the largest finite single. Ordinary IEEE division of 0 by 0
  // would give a NaN, so this pins down the console's own result.
  for (const RecordedCall& r : scene.stand_ins().Calls(game::kFormatter)) EXPECT_EQ(r.fpr[0], 0x7F7FFFFFu);
}

TEST(VersusHudElements, ReplayPanelPerSide) {
  struct Case {
    u32 side;
    // The style is a signed byte, and any value other than 0 selects the styled panel. The -3 case
    // shows that it counts as styled and reaches the variant word with its sign kept.
    i8 style;
    u16 flags;
    i32 ap, n;
  };
  const Case cases[] = {{0, 1, 0, 5, 2}, {1, 0, 0x8, -7, -1}, {1, -3, 0, 4, 1}, {0, 0, 0x8, -6, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.side * 4 + static_cast<u32>(k.flags));
    Scene scene;
    FixtureHeap heap;
    const u32 style = heap.Record(64, {U8(40, static_cast<u8>(k.style))});
    const u32 m = Machine(k.side);
    // The style record and the values hang on the machine of the side passed in. The test doesn't
    // set the current player, since the side argument alone picks the machine.
    Put32(m + 0x768, style);
    Put16(m + 0x10, k.flags);
    Put32(m + 4, static_cast<u32>(k.ap));
    // A value that matches none of the styles, so the check after the call proves that the routine
    // stored the side's own style.
    Put32(game::kHudVariant, 0x55);
    for (u32 i = 0; i < 4; ++i) Put32(0x43D710 + 4 * i, 0x3E000000 + i);
    PutRecord(Record(1), {U8(0, 1), U32(16, 3), U32(20, 5)});
    Call(0x00121E38, {Record(1), k.side});
    EXPECT_EQ(static_cast<i32>(Get32(game::kHudVariant)), static_cast<i32>(k.style));
    const u32 xoff = k.side ? 448 : 0;
    const bool styled = k.style != 0;
    // Exactly one colour copy is made: the fixed colour when flag 0x8 is set, otherwise the side's
    // table colour.
    Lines want = {std::string("copy ") + (k.flags ? "fixed" : (k.side ? "table2" : "table1")), "open", "blend 0101 0",
                  styled ? "tex sheet0" : "tex sheet3"};
    struct P {
      u32 x, w, h, u, v;
    };
    // The same two layouts as player 0's banners in the AP test, moved 160 pixels to the left: 176
    // becomes 16, and the text's 181 becomes 21. Side 1 adds 448 to each x.
    const std::vector<P> panel =
        styled
            ? std::vector<P>{{16, 32, 44, 216, 64},
                             {48, 32, 44, 220, 64},
                             {80, 32, 44, 220, 64},
                             {112, 32, 44, 220, 64},
                             {144, 32, 44, 224, 64}}
            : std::vector<P>{{16, 20, 48, 24, 52}, {36, 64, 48, 32, 52}, {100, 32, 40, 60, 52}, {132, 44, 40, 60, 52}};
    for (const P& g : panel) {
      want.push_back("glyph " + std::to_string(xoff + g.x) + " 16 " + std::to_string(g.w) + " " + std::to_string(g.h) +
                     " " + std::to_string(g.u) + " " + std::to_string(g.v) + " rec");
    }
    // For side 0, styled, x0 = (3 + 0 + 5) * 16 + 27648 = 27776 and y0 = 40 + 30992 = 31032.
    const u32 x0 = (3 + xoff + (styled ? 5 : 8)) * 16 + 0x6C00, y0 = 5 * 8 + (styled ? 0x7910 : 0x7A18);
    want.insert(want.end(), {"tex sheet0", "send",
                             "sprite rec sheet0 " + std::to_string(x0) + " " + std::to_string(y0) + " " +
                                 std::to_string(x0 + 384) + " " + std::to_string(y0 + 64) + " " +
                                 std::to_string(0x3E000000) + " " + std::to_string(0x3E000001) + " " +
                                 std::to_string(0x3E000002) + " " + std::to_string(0x3E000003),
                             "sprintf " + std::to_string(0x4407D0) + " " + std::to_string(k.n)});
    Lines got = scene.Got();
    // As in the banner test, the text is the one line left out of want. The size check must come
    // first, so that pop_back removes exactly that line.
    ASSERT_EQ(got.size(), want.size() + 1);
    const RecordedCall& text = scene.stand_ins().Calls(kTextRoutines[0]).at(0);
    EXPECT_EQ(Word(text.windows[1], 0), xoff + 21);
    EXPECT_EQ(Word(text.windows[1], 4), styled ? 28u : 20u);
    got.pop_back();
    EXPECT_EQ(Join(got), Join(want));
    // Either colour copy is the one written call at the first site; the panel glyphs one in a loop.
    std::vector<u32> places = {0, 1, 2, 3};
    places.insert(places.end(), panel.size(), 4);
    places.insert(places.end(), {5, 6, 7, 8, 9});
    EXPECT_EQ(scene.Places(0x00121E38), places);
  }
}

}  // namespace
