// Tests of the HUD number strings (generated/guest/lifted_000/00112e88.cpp): the six fixed-advance
// fonts and the proportional font against font_model.py, an independent model of the routines'
// advance tables; the calls of each string with their registers; the proportional font's jump
// table (entries inside a stretch, a word outside the routine) and its budget units; the empty
// routine. The HUD primitives are recording stand-ins.
#include <gtest/gtest.h>

#include <bit>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Colour, origin and text all lie within 0x200 bytes, the range that the test of the empty routine
// watches. The origin directly follows the four colour words.
constexpr u32 kColour = 0x00500000, kOrigin = 0x00500010, kText = 0x00500100;
constexpr u64 kTex1 = 0x1122334455667788ull, kTex3 = 0x99AABBCCDDEEFF00ull;

void AddPrimitives(StandIns& s) {
  for (u32 a : {game::kOpenHudPacket, game::kSend, game::kTexSetup, game::kGlyph}) s.Add(a);
}

// Special characters to handlers: the jump table at 0x433760, indexed by character - 32.
void Specials(u32 percent = game::kPercent, u32 star = game::kStar, u32 space = game::kSpace, u32 minus = game::kMinus,
              u32 dot = game::kDot) {
  // The 60 bytes are 15 entries, for the characters 32 to 46. '%' is 37, so its word is at
  // 0x433760 + 4 * 5 = 0x433774, and '.' fills the last entry. Characters without a handler here
  // keep 0xEEEEEEEE, so a wrong index leads to no real handler.
  Poison(0x00433760, 60, 0xEE);
  Put32(0x00433760 + 4 * ('%' - 32), percent);
  Put32(0x00433760 + 4 * ('*' - 32), star);
  Put32(0x00433760 + 4 * (' ' - 32), space);
  Put32(0x00433760 + 4 * ('-' - 32), minus);
  Put32(0x00433760 + 4 * ('.' - 32), dot);
}

// Sets up all inputs of a string and ends by writing the default jump table. A test that redirects
// an entry must therefore call Specials again after Fixture.
void Fixture(const std::string& text, i32 x, i32 y) {
  Put64(game::kHudSheet0, kTex1);
  Put64(game::kHudSheet2, kTex3);
  PutWords(kColour, {1, 2, 3, 0x80});
  PutWords(kOrigin, {static_cast<u32>(x), static_cast<u32>(y)});
  PutString(kText, text);
  Specials();
}

GuestResult RunFont(u32 routine) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kColour, kOrigin, kText});
  return CallGuest(ctx, routine);
}

// "x y w h u v" lines of the glyph calls, x and y relative to the origin.
std::string Glyphs(const StandIns& s, i32 x, i32 y) {
  // Positions are made relative to the origin so that they can be compared with the model, which
  // is given only the routine and the text. Position and size come from integer registers, u and v
  // from the first two float registers.
  std::ostringstream out;
  for (const RecordedCall& c : s.Calls(game::kGlyph)) {
    out << static_cast<i32>(c.Arg(0)) - x << " " << static_cast<i32>(c.Arg(1)) - y << " " << static_cast<i32>(c.Arg(2))
        << " " << static_cast<i32>(c.Arg(3)) << " " << std::bit_cast<float>(c.fpr[0]) << " "
        << std::bit_cast<float>(c.fpr[1]) << "\n";
  }
  return out.str();
}

// Runs the Python model with the routine address in hexadecimal and the text in single quotes, so
// a test text must not contain a single quote. The output is compared as a whole, so its format
// must match that of Glyphs.
std::string Model(u32 routine, const std::string& text) {
  std::ostringstream cmd;
  cmd << "python3 " << ZO2ZORI_SOURCE_DIR << "/tests/lifted/lifted_000/font_model.py " << std::hex << routine << " '"
      << text << "'";
  int status = -1;
  const std::string out = CommandOutput(cmd.str(), &status);
  EXPECT_EQ(status, 0) << out;
  return out;
}

// tex0 is the sheet expected both in the texture set-up and in every glyph call of the string.
struct FontCase {
  u32 routine;
  u64 tex0;
  std::string text;
};

TEST(NumberStrings, GlyphPositionsAndCellsFollowTheModel) {
  const FontCase cases[] = {
      // clang-format off
      {0x00112ED8, kTex1, "0123456789"}, {0x00112ED8, kTex1, "12 4"},    {0x00112FE8, kTex1, "0123456789-"},
      {0x00113300, kTex1, "0123456789/-x"}, {0x00113450, kTex1, "10-2/9"}, {0x001135B8, kTex3, "/0123456789"},
      {0x001136A8, kTex3, "/09:5"},        {game::kProportional, kTex1, "1x2"},   {game::kProportional, kTex1, "*5"},
      {game::kProportional, kTex1, "9.5% -1*"},  {game::kProportional, kTex1, "-- 0..%"}};
      // clang-format on
  for (const FontCase& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.routine << " " << k.text);
    Rows rows({k.routine});
    // An origin with a nonzero x and a negative y exposes a routine that drops the origin or
    // treats it as unsigned.
    Fixture(k.text, 300, -40);
    StandIns s;
    AddPrimitives(s);
    RunFont(k.routine);
    EXPECT_EQ(Glyphs(s, 300, -40), Model(k.routine, k.text));
    ASSERT_EQ(s.Calls(game::kTexSetup).size(), 1u);
    EXPECT_EQ(s.Calls(game::kTexSetup)[0].Arg(0), k.tex0);
    EXPECT_EQ(s.Order().front(), game::kOpenHudPacket);
    EXPECT_EQ(s.Order()[1], game::kTexSetup);
    EXPECT_EQ(s.Order().back(), game::kSend);
    EXPECT_EQ(s.Calls(game::kSend).size(), 1u);
    for (const RecordedCall& g : s.Calls(game::kGlyph)) {
      EXPECT_EQ(g.Arg(4), k.tex0);  // the whole TEX0 in t0
      EXPECT_EQ(g.Arg(5), kColour);
    }
  }
}

// The bytes 0xB0, 0xB9 and 0xAF are '0', '9' and '/' with the top bit set. A routine that masked
// that bit would draw glyphs, whereas the expected calls are the same as for an empty text.
TEST(NumberStrings, HighBytesAreNeverDigitsAndAnEmptyTextStillSendsAPacket) {
  for (u32 routine : {0x00112ED8u, 0x00113450u, 0x001136A8u, game::kProportional}) {
    for (const std::string& text : {std::string(""), std::string("\xB0\xB9\xAF")}) {
      SCOPED_TRACE(testing::Message() << std::hex << routine << " " << text.size());
      Rows rows({routine});
      Fixture(text, 0, 0);
      StandIns s;
      AddPrimitives(s);
      RunFont(routine);
      EXPECT_TRUE(CallsAre(s, {game::kOpenHudPacket, game::kTexSetup, game::kSend}));
    }
  }
}

// Both glyphs of "12" return to the same address because one call site in the loop draws them all.
// The send that follows the loop has the next site.
TEST(NumberStrings, EachCallStandsAtItsOwnSite) {
  Rows rows({game::kHudNumbers12});
  Fixture("12", 0, 0);
  StandIns s;
  AddPrimitives(s);
  RunFont(game::kHudNumbers12);
  EXPECT_EQ(s.Calls(game::kOpenHudPacket)[0].Ra(), 0x00113300u + 16);
  EXPECT_EQ(s.Calls(game::kTexSetup)[0].Ra(), 0x00113300u + 24);
  EXPECT_EQ(s.Calls(game::kGlyph)[0].Ra(), 0x00113300u + 32);
  EXPECT_EQ(s.Calls(game::kGlyph)[1].Ra(), 0x00113300u + 32);
  EXPECT_EQ(s.Calls(game::kSend)[0].Ra(), 0x00113300u + 40);
}

TEST(NumberStrings, TheEmptyRoutineDoesNothing) {
  Rows rows({0x001137A0});
  Fixture("123", 0, 0);
  StandIns s;
  AddPrimitives(s);
  // The snapshot includes the whole test stack, so even a register saved there would count as a
  // change.
  MemorySnapshot snap({{0x00500000, 0x200}, {kTestStackLow, kTestStackTop - kTestStackLow}});
  RunFont(0x001137A0);
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(snap.ChangesOutside({}), "");
}

// ---- the proportional font's jump table ----

std::vector<u32> Units(u32 from, u32 to) {
  // Lists the address of each 4-byte instruction from the first bound up to, but not including,
  // the second.
  std::vector<u32> out;
  for (u32 a = from; a < to; a += 4) out.push_back(a);
  return out;
}
std::vector<u32> Join(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The entry is charged instruction by instruction, while each later pass over a character adds one
// unit at the routine's start. A handler then adds its own instructions, so "1%2" costs 51 + 1 + 9
// + 1 + 1 = 63 units.
TEST(ProportionalFont, EveryInstructionOfEachStretchIsOneUnit) {
  Rows rows({game::kProportional});
  Fixture("1%2", 0, 0);
  StandIns s;
  AddPrimitives(s);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  SetArgs(ctx, {kColour, kOrigin, kText});
  CallGuest(ctx, game::kProportional);
  // The entry's 51 (the first character), the '%' pass and its handler's 9, the '2' pass and the
  // pass that finds the NUL.
  std::vector<u32> want = Units(game::kProportional, game::kPercent);
  want.push_back(game::kProportional);
  want = Join(want, Units(game::kPercent, game::kStar));
  want.push_back(game::kProportional);
  want.push_back(game::kProportional);
  EXPECT_EQ(heads.Heads(), want);
}

TEST(ProportionalFont, AWordInsideAStretchEntersItThere) {
  struct Case {
    const char* name;
    u32 target;
    std::string glyphs;
  };
  // '%' sent to the middle of each handler: charged from there, the handler's step as a whole.
  const Case cases[] = {{"inside the '%' handler", game::kPercent + 8, "0 5 12 8 232 238\n"},
                        {"inside the '.' handler", game::kDot + 100, "0 2 12 8 244 206\n"},
                        {"inside the '-' handler", game::kMinus + 4, ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kProportional});
    Fixture("%", 0, 0);
    // The first parameter is the entry for '%', so the single character of the text jumps straight
    // to the target.
    Specials(k.target);
    StandIns s;
    AddPrimitives(s);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    SetArgs(ctx, {kColour, kOrigin, kText});
    CallGuest(ctx, game::kProportional);
    EXPECT_EQ(Glyphs(s, 0, 0), k.glyphs);
    u32 end = game::kHudNumbers12;
    // Finds where the entered stretch ends: the first listed address above the target. The list
    // has to stay in ascending order. For kPercent + 8 the end is kStar, which leaves 7 of that
    // handler's 9 instructions to be charged.
    for (u32 named : {game::kStar, game::kSpace, game::kMinus, game::kDot, game::kHudNumbers12}) {
      if (named > k.target) {
        end = named;
        break;
      }
    }
    std::vector<u32> want = Join(Units(game::kProportional, game::kPercent), Units(k.target, end));
    // The last unit is the pass that reads the terminating NUL.
    want.push_back(game::kProportional);
    EXPECT_EQ(heads.Heads(), want);
  }
}

TEST(ProportionalFont, AWordInTheEntryStretchStartsTheStringOver) {
  // '-' names an instruction of the entry's stretch: the packet is begun again and the text read
  // from its start, so the string loops until the budget stops it.
  Rows rows({game::kProportional});
  Fixture("1-", 0, 0);
  Specials(game::kPercent, game::kStar, game::kSpace, game::kProportional + 40);
  StandIns s;
  AddPrimitives(s);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  // The text would restart forever, so the limit of 300 units is what ends the run, and the call
  // is expected to throw.
  heads.Refill(0).Limit(300);
  SetArgs(ctx, {kColour, kOrigin, kText});
  std::vector<std::string> slips;
  EXPECT_ANY_THROW(CallGuestChecked(ctx, game::kProportional, Returns::kNothing, &slips));
  EXPECT_TRUE(heads.LimitReached());
  ASSERT_GE(s.Calls(game::kOpenHudPacket).size(), 2u);
  // Indices 0 to 50 are the entry's 51 units, which already include the '1'. Index 51 is thus the
  // first pass after them.
  EXPECT_EQ(heads.Heads()[51], game::kProportional);          // the '-' pass
  EXPECT_EQ(heads.Heads()[52], game::kProportional + 40);     // the re-entered entry stretch
  // The second glyph is the '1' drawn again at the same x, so starting over also puts the pen back
  // at the origin.
  EXPECT_EQ(s.Calls(game::kGlyph)[1].Arg(0), s.Calls(game::kGlyph)[0].Arg(0));
}

TEST(ProportionalFont, AWordOutsideTheRoutineIsAJumpThere) {
  constexpr u32 kElsewhere = 0x00200000;
  Rows rows({game::kProportional});
  Fixture("1.2", 0, 0);
  // Only the last parameter, the entry for '.', leaves the routine. The '2' after it is never
  // drawn and no packet is sent, as the expected calls show.
  Specials(game::kPercent, game::kStar, game::kSpace, game::kMinus, kElsewhere);
  StandIns s;
  AddPrimitives(s);
  s.Add(kElsewhere);
  RunFont(game::kProportional);
  ASSERT_TRUE(CallsAre(s, {game::kOpenHudPacket, game::kTexSetup, game::kGlyph, kElsewhere}));
  // The return address and stack pointer are those of the caller, so the routine has released its
  // frame before the jump.
  EXPECT_EQ(s.Calls(kElsewhere)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(s.Calls(kElsewhere)[0].Sp(), kTestSp);
}

std::string RunString(Context& ctx, const std::string& text) {
  Fixture(text, 7, 9);
  StandIns s;
  AddPrimitives(s);
  SetArgs(ctx, {kColour, kOrigin, kText});
  CallGuest(ctx, game::kProportional);
  std::string out = Glyphs(s, 0, 0);
  for (u32 a : s.Order()) out += std::to_string(a) + " ";
  return out;
}

TEST(ProportionalFont, StoppedAtAnyUnitAndResumedItDrawsTheSame) {
  Rows rows({game::kProportional});
  // Between them the two texts use all five special characters as well as digits, so each handler
  // is also interrupted.
  for (const char* text : {"*1.", "% 9-"}) {
    SCOPED_TRACE(text);
    const auto units =
        BudgetSweep([text](Context& ctx) { return RunString(ctx, text); }, game::kProportional, game::kHudNumbers12);
    // An empty list would mean that nothing was interrupted, and front() below needs at least one
    // element.
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kProportional);
  }
}

}  // namespace
