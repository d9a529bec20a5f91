// Tests of the menu text data file loaders and the default disc read
// (generated/guest/lifted_011/001ec3a0.cpp) over fixture files (001ec3a0_text/): the disc read,
// the buffer allocation and free are recording stand-ins, the three tokenizers stand-ins that
// behave as the heap and resource layer's line copy, word copy and number parse. The tables are
// checked against hand-worked records and, byte for byte, against the independent parser of the
// text format (001ec3a0_text_model.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kBuffer = 0x01800000;

const std::string kFixtures = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_011/001ec3a0_text/";
const std::string kModel = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_011/001ec3a0_text_model.py";

// The bytes of a fixture file.
std::string FixtureText(const std::string& name) {
  // Binary mode keeps the carriage returns of the file; the expected texts "gamma delta\r" and
  // "x\r" depend on them.
  std::ifstream in(kFixtures + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << kFixtures + name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The loader's surroundings: the file's bytes come in through the disc read.
struct Loader {
  StandIns s;
  std::string file;
  // The disc read handler captures this and reads file when the loader runs, so a Loader has to
  // stay at its address and must be built before the guest call.
  explicit Loader(std::string text) : file(std::move(text)) {
    s.Add(game::kAllocate, StandIns::Returns(kBuffer));
    s.Add(game::kReadWhole,
          [this](Context& c) { PutBytes(Lo(c, lifted::kA1), std::vector<u8>(file.begin(), file.end())); });
    s.Add(game::kFree);
    s.Add(game::kCopyLine, [](Context& c) { Copy(c, false); });
    s.Add(game::kCopyWord, [](Context& c) { Copy(c, true); });
    // Takes an optional sign, then digits: "-25 " gives -25 with a count of 3. Text without digits
    // gives 0, and the count then covers just the sign, if there is one.
    s.Add(game::kParseNumber, [](Context& c) {
      u32 p = Lo(c, lifted::kA0), value = 0;
      const u8 sign = Get8(p);
      if (sign == '+' || sign == '-') ++p;
      while (Get8(p) >= '0' && Get8(p) <= '9') value = value * 10 + (Get8(p++) - '0');
      // The count covers sign and digits but not the byte that ended the number, unlike Copy,
      // whose count steps over the terminator.
      Put32(Lo(c, lifted::kA1), p - Lo(c, lifted::kA0));
      // The value wraps at 32 bits and is then sign-extended, the form a 32-bit result has in a
      // 64-bit guest register.
      c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(static_cast<i32>(sign == '-' ? 0 - value : value)));
    });
    // Zeroes the first 0x400 bytes of the buffer, so that the rest of an earlier, longer file
    // cannot follow this one.
    Poison(kBuffer, 0x400, 0);
  }
  // Source in a0, address of the count in a1, destination in a2. A line ends at the newline; a
  // word ends at a newline or a blank and has each '^' turned into a blank, so "x^y" is stored as
  // "x y". a3 is not used here, which is why the tests check it on the recorded calls.
  static void Copy(Context& c, bool word) {
    u32 p = Lo(c, lifted::kA0), d = Lo(c, lifted::kA2);
    for (u8 b; (b = Get8(p)) != 0x0A && !(word && b == 0x20); ++p, ++d) Put8(d, word && b == '^' ? ' ' : b);
    Put8(d, 0);
    // The terminator is counted: "alpha" and the byte after it give 6, so the next word is read
    // from kBuffer + 6.
    const u32 count = p - Lo(c, lifted::kA0) + 1;
    Put32(Lo(c, lifted::kA1), count);
    c.gpr[lifted::kV0] = count;
  }
  // Call this after one loader run: it wants one allocation, one read and one free in the record.
  // A failed ASSERT leaves just this helper, and the calling test goes on.
  void ExpectBufferCycle(u32 entry, u32 file_number, u32 size = 0x8000, u32 heap = 0) {
    ASSERT_EQ(s.Calls(game::kAllocate).size(), 1u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), size);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), heap);
    // A return address lies 8 bytes past its call instruction, behind the delay slot, so this
    // places the allocation call at entry + 8.
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), entry + 16);
    ASSERT_EQ(s.Calls(game::kReadWhole).size(), 1u);
    EXPECT_EQ(s.Calls(game::kReadWhole)[0].Arg(0), file_number);
    EXPECT_EQ(s.Calls(game::kReadWhole)[0].Arg(1), kBuffer);
    ASSERT_EQ(s.Calls(game::kFree).size(), 1u);
    EXPECT_EQ(s.Calls(game::kFree)[0].Arg(0), kBuffer);
    // With the free as the last recorded call, no tokenizer has touched the buffer after it was
    // given back.
    EXPECT_EQ(s.Order().back(), game::kFree);
  }
};

// size is the distance between records in bytes, each with a four-byte key at +0 and its text at
// +4. copy_arg is the a3 value the word copy must receive.
struct WordTable {
  u32 fn, file, table, size, copy_arg;
};

TEST(MenuTextFiles, WordLoadersKeyEachWordByTheMarkersBeforeIt) {
  const WordTable tables[] = {{0x001EE268, 3300, game::kNames, 44, 32}, {0x001EE3E0, 3302, game::kMessages, 76, 64},
                              {0x001EE558, 3303, game::kListRecords, 32, 20}};
  for (const WordTable& t : tables) {
    SCOPED_TRACE(t.fn);
    Rows rows({t.fn});
    Loader l(FixtureText("words.txt"));
    // Six records are poisoned though four are written, so a loader that runs on past the last
    // word shows up.
    Poison(t.table, t.size * 6, 0xCC);
    const MemorySnapshot before({{t.table, t.size * 6}, {game::kShortPages, 0x100}});
    Call(t.fn);
    l.ExpectBufferCycle(t.fn, t.file);
    // Each marker raises the key by one: two words before the first marker get 0, the next word
    // gets 1, and two more markers take the last one to 3. A word goes into the next record
    // whatever its key, so no record is skipped. A ';' inside a word stays text.
    const struct {
      i32 key;
      std::string text;
    } want[] = {{0, "alpha"}, {0, "beta"}, {1, "gamma delta\r"}, {3, "eps;x"}};
    std::vector<std::pair<u32, u32>> written;
    for (u32 n = 0; n < 4; ++n) {
      EXPECT_EQ(static_cast<i32>(Get32(t.table + t.size * n)), want[n].key) << n;
      EXPECT_EQ(GetString(t.table + t.size * n + 4), want[n].text) << n;
      // Key, text and terminating zero: for "alpha" 4 + 5 + 1 = 10 bytes. The other 34 bytes of a
      // 44-byte record must keep the poison.
      written.push_back({t.table + t.size * n, 4 + static_cast<u32>(want[n].text.size()) + 1});
    }
    EXPECT_EQ(before.ChangesOutside({written[0], written[1], written[2], written[3]}), "");
    const auto& copies = l.s.Calls(game::kCopyWord);
    ASSERT_EQ(copies.size(), 4u);
    for (const RecordedCall& call : copies) {
      EXPECT_EQ(call.Arg(3), t.copy_arg);
      EXPECT_EQ(call.Ra(), t.fn + 32);
      EXPECT_EQ(call.Arg(1), call.Sp()) << "the count word at the base of the loader's frame";
    }
    EXPECT_EQ(copies[0].Arg(0), kBuffer);
    EXPECT_EQ(copies[1].Arg(0), kBuffer + 6);
  }
}

// Here the marker count picks the record as well as its key, so the lines between two markers
// share one record.
TEST(MenuTextFiles, LineLoadersFillRecordsLineByLine) {
  const struct {
    u32 fn, file, table, size;
  } tables[] = {{0x001EDF38, 3201, game::kShortPages, 200}, {0x001EE0D0, 3200, game::kLongPages, 656}};
  for (const auto& t : tables) {
    SCOPED_TRACE(t.fn);
    Rows rows({t.fn});
    Loader l(FixtureText("lines.txt"));
    Poison(t.table, t.size * 5, 0xCC);
    const MemorySnapshot before({{t.table, t.size * 5}});
    Call(t.fn);
    l.ExpectBufferCycle(t.fn, t.file);
    EXPECT_EQ(Get32(t.table), 0u);
    EXPECT_EQ(GetString(t.table + 4), "first line");
    EXPECT_EQ(Get32(t.table + t.size), 1u);
    EXPECT_EQ(GetString(t.table + t.size + 4), "second ;not a comment");
    // The second line of a record sits 32 bytes after the first, at 4 + 32 = 36, in step with the
    // a3 of 32 on the line copies.
    EXPECT_EQ(GetString(t.table + t.size + 36), "third");
    EXPECT_EQ(Get32(t.table + 3 * t.size), 3u);
    EXPECT_EQ(GetString(t.table + 3 * t.size + 4), "x\r");
    // Lengths are key plus text plus zero, as 4 + (10 + 1) for "first line". The range at +36 has
    // no key, since a record holds its key once, at its start.
    EXPECT_EQ(before.ChangesOutside({{t.table, 4 + 11},
                                     {t.table + t.size, 4 + 22},
                                     {t.table + t.size + 36, 6},
                                     {t.table + 3 * t.size, 4 + 3}}),
              "")
        << "record 2, skipped by two markers in a row, keeps its old contents";
    for (const RecordedCall& call : l.s.Calls(game::kCopyLine)) EXPECT_EQ(call.Arg(3), 32u);
  }
}

TEST(MenuTextFiles, LineLoaderStopsAtTheThirtySecondMarker) {
  Rows rows({0x001EDF38});
  std::string text = "a\n";
  for (int i = 1; i <= 40; ++i) text += "@b" + std::to_string(i) + "\n";
  Loader l(text + "END");
  Poison(game::kShortPages, 200 * 33, 0xCC);
  Call(0x001EDF38);
  l.ExpectBufferCycle(0x001EDF38, 3201);
  // "a" fills record 0 and the first 31 markers fill records 1 to 31, which makes 1 + 31 copies.
  // Marker 32 ends the parse, so b32 to b40 and the END behind them are not reached, and record 32
  // keeps its poison.
  EXPECT_EQ(l.s.Calls(game::kCopyLine).size(), 32u);
  EXPECT_EQ(GetString(game::kShortPages + 31 * 200 + 4), "b31");
  EXPECT_EQ(Get32(game::kShortPages + 31 * 200), 31u);
  EXPECT_EQ(Get32(game::kShortPages + 32 * 200), 0xCCCCCCCCu);
}

// END is matched as three letters at the cursor, even within a comment or at the head of a longer
// word, so in the second and third case "two" is not stored.
TEST(MenuTextFiles, EndWordEndsTheParseWhereverTheCursorMeetsIt) {
  const struct {
    const char* what;
    std::string text;
    // Serves both as the number of word copies and as the index of the first untouched record,
    // since each word fills one record.
    u32 words;
  } cases[] = {{"at the start", "END alpha", 0},
               {"inside a comment", "one ;note END\ntwo\nEND", 1},
               {"as the start of a word", "one ENDgame two\nEND", 1},
               {"right after a word", "one\nEND", 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({0x001EE268});
    Loader l(k.text);
    Poison(game::kNames, 44 * 3, 0xCC);
    Call(0x001EE268);
    l.ExpectBufferCycle(0x001EE268, 3300);
    EXPECT_EQ(l.s.Calls(game::kCopyWord).size(), k.words);
    EXPECT_EQ(Get32(game::kNames + 44 * k.words), 0xCCCCCCCCu);
  }
}

// These records are 16 bytes with the value at +0 and the key at +4, the reverse of the word
// tables.
TEST(MenuTextFiles, NumberLoaderStoresValuesAndKeys) {
  Rows rows({game::kLoad3301});
  Loader l(FixtureText("numbers.txt"));
  Poison(game::kNumbers, 16 * 7, 0xCC);
  const MemorySnapshot before({{game::kNumbers, 16 * 7}});
  Call(game::kLoad3301);
  l.ExpectBufferCycle(0x001EE9C0, 3301);
  const struct {
    i32 value, key;
  } want[] = {{12, 0}, {-25, 0}, {7, 0}, {0, 1}, {3, 1}, {0, 3}};
  for (u32 n = 0; n < 6; ++n) {
    EXPECT_EQ(static_cast<i32>(Get32(game::kNumbers + 16 * n)), want[n].value) << n;
    EXPECT_EQ(static_cast<i32>(Get32(game::kNumbers + 16 * n + 4)), want[n].key) << n;
  }
  // Value and key take the first 8 bytes of a record; the other 8, and the whole seventh record,
  // must keep the poison.
  EXPECT_EQ(before.ChangesOutside({{game::kNumbers, 8},
                                   {game::kNumbers + 16, 8},
                                   {game::kNumbers + 32, 8},
                                   {game::kNumbers + 48, 8},
                                   {game::kNumbers + 64, 8},
                                   {game::kNumbers + 80, 8}}),
            "");
}

TEST(MenuTextFiles, WordFileWithoutMarkersStoresBareWords) {
  Rows rows({game::kLoad3202});
  Loader l(FixtureText("bare_words.txt"));
  Poison(game::kWordRecords, 48 * 4, 0xCC);
  Call(game::kLoad3202);
  l.ExpectBufferCycle(0x001EE858, 3202);
  // No key is stored in this table, so the text starts at +0, and '@' is an ordinary letter that
  // stays in the word.
  EXPECT_EQ(GetString(game::kWordRecords), "@at");
  EXPECT_EQ(GetString(game::kWordRecords + 48), "x y");
  EXPECT_EQ(GetString(game::kWordRecords + 96), "last");
  EXPECT_EQ(Get32(game::kWordRecords + 144), 0xCCCCCCCCu);
  for (const RecordedCall& call : l.s.Calls(game::kCopyWord)) EXPECT_EQ(call.Arg(3), 48u);
}

TEST(MenuTextFiles, GeneralWordLoaderTakesFileSizeTableAndCopyValueFromItsArguments) {
  Rows rows({0x001EE6D0});
  Loader l("one @two\nEND");
  const u32 table = 0x01900000;
  Poison(table, 44 * 3, 0xCC);
  Context ctx = NewGuestContext();
  // The second argument is the allocation size, the third the table, the fifth the a3 of the word
  // copies and the sixth the file number. The first and fourth are filler that no check expects to
  // see again.
  SetArgs(ctx, {0xDEAD, 0x2000, table, 0xBEEF, 17, 3555});
  CallGuest(ctx, 0x001EE6D0);
  // The heap argument is 1 here, where the loaders with a fixed file pass 0.
  l.ExpectBufferCycle(0x001EE6D0, 3555, 0x2000, 1);
  EXPECT_EQ(Get32(table), 0u);
  EXPECT_EQ(GetString(table + 4), "one");
  EXPECT_EQ(Get32(table + 44), 1u);
  EXPECT_EQ(GetString(table + 48), "two");
  EXPECT_EQ(Get32(table + 88), 0xCCCCCCCCu);
  for (const RecordedCall& call : l.s.Calls(game::kCopyWord)) EXPECT_EQ(call.Arg(3), 17u);
}

// Every loader over every fixture file it can read (the number loader reads only files of
// numbers), against the parser's tokenizer calls and writes applied to the poisoned table.
TEST(MenuTextFiles, LoadersAgreeWithTheIndependentParserOfTheFormat) {
  struct Member {
    u32 fn, file, table, size;
    // Picks the parser's mode and, further down, the tokenizer whose calls are compared; "words"
    // and "bare" share the word copy.
    const char* kind;
  };
  const Member members[] = {
      {0x001EDF38, 3201, game::kShortPages, 200, "lines"}, {0x001EE0D0, 3200, game::kLongPages, 656, "lines"},
      {0x001EE268, 3300, game::kNames, 44, "words"},       {0x001EE3E0, 3302, game::kMessages, 76, "words"},
      {0x001EE558, 3303, game::kListRecords, 32, "words"}, {0x001EE858, 3202, game::kWordRecords, 48, "bare"},
      {0x001EE9C0, 3301, game::kNumbers, 16, "numbers"}};
  struct FileCase {
    const char* name;
    bool numbers;
  };
  const FileCase files[] = {{"words.txt", false},     {"lines.txt", false},   {"bare_words.txt", false},
                            {"markers.txt", false},   {"crlf_menu.txt", false}, {"numbers.txt", true},
                            {"wrapping_numbers.txt", true}};
  std::vector<std::pair<const Member*, const FileCase*>> runs;
  std::string commands;
  for (const FileCase& f : files)
    for (const Member& m : members) {
      if (std::string(m.kind) == "numbers" && !f.numbers) continue;
      // The parser's rows do not name their pair, so runs must keep the same order as commands:
      // events[r] belongs to runs[r].
      runs.push_back({&m, &f});
      commands += std::string(m.kind) + " " + std::to_string(m.size) + " " + kFixtures + f.name + "\\n";
    }
  // One run of the parser for every pair; each pair's events end with a row "3".
  std::vector<std::vector<std::vector<u32>>> events(1);
  for (const auto& row : ModelRows(kModel, commands)) {
    if (row.empty()) continue;
    if (row[0] == 3) {
      events.emplace_back();
    } else {
      events.back().push_back(row);
    }
  }
  // The closing row of the last pair opens a list as well, which leaves one empty list more than
  // there are pairs.
  ASSERT_EQ(events.size(), runs.size() + 1);
  for (size_t r = 0; r < runs.size(); ++r) {
    const Member& m = *runs[r].first;
    const FileCase& f = *runs[r].second;
    SCOPED_TRACE(::testing::Message() << f.name << " through 0x" << std::hex << m.fn);
    // The table image the parser's writes give over the poison, and its tokenizer cursors.
    u32 span = 0;
    for (const auto& row : events[r])
      if (row.at(0) == 1) span = std::max(span, row.at(1) + row.at(2));
    // Ends on a record boundary with at least one whole untouched record: with size 44 and the
    // last write ending at 54, (1 + 2) * 44 = 132, so record 2 is compared as plain poison.
    span = (span / m.size + 2) * m.size;
    std::vector<u8> image(span, 0xCC);
    std::vector<u32> cursors;
    // A row that starts with 0 is a tokenizer call with its cursor; one that starts with 1 is a
    // write with offset, byte count and the bytes. Writes are applied in order, so a later one
    // wins where two overlap.
    for (const auto& row : events[r]) {
      if (row[0] == 0) cursors.push_back(row.at(1));
      if (row[0] != 1) continue;
      ASSERT_EQ(row.size(), 3 + row[2]);
      for (u32 n = 0; n < row[2]; ++n) image[row[1] + n] = static_cast<u8>(row[3 + n]);
    }
    // Without this, two empty cursor lists would count as agreement.
    ASSERT_FALSE(cursors.empty());

    Rows rows({m.fn});
    Loader l(FixtureText(f.name));
    Poison(m.table, span + 256, 0xCC);
    // Watches 64 bytes before the table and 256 past the compared span, to catch writes on either
    // side.
    const MemorySnapshot before({{m.table - 64, span + 320}});
    Call(m.fn);
    l.ExpectBufferCycle(m.fn, m.file);
    EXPECT_EQ(GetBytes(m.table, span), image);
    EXPECT_EQ(before.ChangesOutside({{m.table, span}}), "");
    const std::string kind = m.kind;
    const u32 tokenizer = kind == "lines" ? game::kCopyLine : kind == "numbers" ? game::kParseNumber : game::kCopyWord;
    std::vector<u32> called;
    for (const RecordedCall& call : l.s.Calls(tokenizer)) called.push_back(static_cast<u32>(call.Arg(0)) - kBuffer);
    EXPECT_EQ(called, cursors) << "the tokenizer calls, by buffer offset";
  }
}

TEST(MenuTextFiles, DefaultDiscReadContinuesInTheDiscReadWithWaitOn) {
  Rows rows({game::kReadWhole});
  StandIns s;
  s.Add(game::kReadFile, StandIns::ReturnsPair(5, 6));
  // The 0x77 and 0x88 passed in a2 and a3 must not get through: the disc read has to receive 0 and
  // 1 in their place.
  const CallResult r = Call(game::kReadWhole, {3301, kBuffer, 0x77, 0x88}, Returns::kWordPair);
  ASSERT_EQ(s.Calls(game::kReadFile).size(), 1u);
  const RecordedCall& call = s.Calls(game::kReadFile)[0];
  EXPECT_EQ(call.Arg(0), 3301u);
  EXPECT_EQ(call.Arg(1), kBuffer);
  EXPECT_EQ(call.Arg(2), 0u);
  EXPECT_EQ(call.Arg(3), 1u);
  // The return address is still the outer caller's, so the routine ends in a jump to the disc
  // read, whose two result words reach the caller unchanged.
  EXPECT_EQ(call.Ra(), kReturnSentinel);
  EXPECT_EQ(r.v0, 5u);
  EXPECT_EQ(r.v1, 6u);
}

}  // namespace
