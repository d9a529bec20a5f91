// The menu data-file tokenizers at their interface: tables of the worked tokens for the digit test,
// the integer and fraction routines (with the real digit test and the guest's soft-double
// routines), the quoted name, the line and the word, each with its count word, result and the
// bytes written (and those left alone); the integer routine's digit-test calls with a recording
// stand-in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kFraction = 0x001B3838, kQuoted = 0x001B39A8;
constexpr u32 kText = 0x00800000, kCount = 0x00800400, kOut = 0x00800800;

// The zeros after the text end tokens that have no delimiter of their own, such as "-45". The
// fills of the count and the output show afterwards whether a routine wrote there.
void PutText(const std::string& text) {
  Poison(kText, 0x100, 0x00);
  PutBytes(kText, std::vector<u8>(text.begin(), text.end()));
  Put32(kCount, 0xDEADBEEF);
  Poison(kOut, 0x40, 0xCC);
}

TEST(Tokenizers, DigitTestTakesTheLowByte) {
  Rows rows({game::kDigitTest});
  struct Case {
    u64 a0;
    u64 v0;
  };
  // The characters on either side of the digits are included, and so are words with high bits:
  // 0x135 has the low byte 0x35, '5', and counts as a digit.
  for (const Case& k : {Case{'0', 1}, Case{'9', 1}, Case{'/', 0}, Case{':', 0}, Case{0x135, 1}, Case{0xFFFFFF39ull, 1},
                        Case{0, 0}, Case{' ', 0}}) {
    EXPECT_EQ(Call(game::kDigitTest, {k.a0}, Returns::kWord).v0, k.v0) << k.a0;
  }
}

TEST(Tokenizers, IntegersAndFractionsAsTheWorkedTokensGive) {
  UseGameFunctions();
  struct IntCase {
    std::string text;
    i32 value;
    u32 count;
  };
  // The count covers the sign and the digits but not what ends them: "123 " gives 3. A lone sign
  // gives 0 with count 1, and 2147483648 wraps to the lowest negative value.
  for (const IntCase& k : {IntCase{"123 ", 123, 3}, IntCase{"-45", -45, 3}, IntCase{"+7", 7, 2}, IntCase{"-", 0, 1},
                           IntCase{"x9", 0, 0}, IntCase{"2147483648", static_cast<i32>(0x80000000u), 10}}) {
    SCOPED_TRACE(k.text);
    PutText(k.text);
    EXPECT_EQ(Call(game::kParseNumber, {kText, kCount}, Returns::kWord).Word(), k.value);
    EXPECT_EQ(Get32(kCount), k.count);
  }
  // 314159 / 100000 rounded toward zero, as the guest divides.
  const double pi5 = 314159.0 / 100000.0;
  float pi = static_cast<float>(pi5);
  // The host cast rounds to nearest; where that went up, one step towards zero gives the truncated
  // float.
  if (static_cast<double>(pi) > pi5) pi = std::nextafter(pi, 0.0f);
  struct FracCase {
    std::string text;
    float value;
    u32 count;
  };
  // The point is counted, even in "7.", and an exponent is not read: "1e3" stops at the e with 1.0
  // and count 1.
  for (const FracCase& k : {FracCase{"12.5", 12.5f, 4}, FracCase{"-0.25", -0.25f, 5}, FracCase{".5", 0.5f, 2},
                            FracCase{"7.", 7.0f, 2}, FracCase{"1e3", 1.0f, 1}, FracCase{"3.14159", pi, 7},
                            FracCase{"x", 0.0f, 0}, FracCase{"-", -0.0f, 1}}) {
    SCOPED_TRACE(k.text);
    PutText(k.text);
    const CallResult r = Call(kFraction, {kText, kCount}, Returns::kFloat);
    // Comparing bits tells -0.0 from 0.0, which the lone "-" needs.
    EXPECT_EQ(r.f0, Bits(k.value));
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(Get32(kCount), k.count);
  }
}

TEST(Tokenizers, IntegerAsksTheDigitTestForEveryCharacterItLooksAt) {
  Rows rows({game::kParseNumber});
  StandIns s;
  s.Add(game::kDigitTest, [](lifted::Context& c) {
    const u32 ch = static_cast<u32>(c.gpr[lifted::kA0]) & 0xFF;
    c.gpr[lifted::kV0] = ch >= '0' && ch <= '9' ? 1 : 0;
  });
  // The sign is handled without the digit test, so these four characters give three calls, the
  // last for the x that ends the number.
  PutText("-12x");
  EXPECT_EQ(Call(game::kParseNumber, {kText, kCount}, Returns::kWord).Word(), -12);
  ASSERT_EQ(s.Calls(game::kDigitTest).size(), 3u);
  const char seen[] = {'1', '2', 'x'};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.Calls(game::kDigitTest)[i].Arg(0), static_cast<u64>(seen[i]));
    EXPECT_EQ(s.Calls(game::kDigitTest)[i].Ra(), 0x001B3790u);
  }
}

TEST(Tokenizers, QuotedNamesLinesAndWordsCopyUpToTheirDelimiters) {
  Rows rows({kQuoted, game::kCopyLine, game::kCopyWord});
  struct Case {
    u32 routine;
    std::string text;
    i32 v0;
    u32 count;        // 0xDEADBEEF: untouched
    std::string out;  // the bytes written, its 0 included; empty: nothing written
  };
  // For lines and words the count takes in the delimiter, whose place in the output becomes the
  // closing 0. Lines keep a carriage return and run on past a 0 byte; words turn ^ into a space,
  // keep a tab and end at a space or newline. Quoted names get "sim:" in front; without an opening
  // quote the result is -1 and nothing is written.
  const Case cases[] = {
      {kQuoted, "\"abc\" ", 1, 5, std::string("sim:abc") + '\0'},
      {kQuoted, "\"\"", 1, 2, std::string("sim:") + '\0'},
      {kQuoted, "abc\"", -1, 0xDEADBEEF, ""},
      {game::kCopyLine, "ab\ncd", 3, 3, std::string("ab") + '\0'},
      {game::kCopyLine, "\nab", 1, 1, std::string("\0", 1)},
      {game::kCopyLine, "a\r\nb", 3, 3, std::string("a\r") + '\0'},
      {game::kCopyLine, std::string("a\0b\n", 4), 4, 4, std::string("a\0b\0", 4)},
      {game::kCopyWord, "a^b c", 4, 4, std::string("a b") + '\0'},
      {game::kCopyWord, " ab", 1, 1, std::string("\0", 1)},
      {game::kCopyWord, "a\tb\n", 4, 4, std::string("a\tb") + '\0'},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.routine) + " " + k.text);
    PutText(k.text);
    EXPECT_EQ(Call(k.routine, {kText, kCount, kOut}, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(Get32(kCount), k.count);
    std::vector<u8> want(k.out.begin(), k.out.end());
    // Pads with the poison to the size of the filled area, so a byte written past the closing 0
    // fails as well.
    want.resize(0x40, 0xCC);
    EXPECT_EQ(GetBytes(kOut, 0x40), want);
  }
}

}  // namespace
}  // namespace zo2zori::testing
