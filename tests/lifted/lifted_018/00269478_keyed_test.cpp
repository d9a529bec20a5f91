// Tests of the keyed text file reader (generated/guest/lifted_018/00269478.cpp): its routines
// over TextStream records built in guest memory, the file's reads and seeks as recording
// stand-ins serving fixture files in small refills, the guest's own string routines running for
// real and a stand-in scan of "%d", against the independent model of the keyed format beside
// these tests (00269478_keyed_model.py); the settings loader's no-file path and its keyed reads and digit
// mask over a stand-in reader; the open, close, rewind and buffered read at their edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

const std::string kModel = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_018/00269478_keyed_model.py";

constexpr u32 kValues2 = 0x0026ED50, kNothing = 0x0026EFD0;
constexpr u32 kStream = 0x00510000, kBuffer = 0x00520000, kLineBuffer = 0x00500000, kDest = 0x00530000,
              kKey = 0x00540000;

// A file served through the read and seek stand-ins: each read gives up to its count bytes from
// the file position on.
struct File {
  std::string data;
  u32 pos = 0;
  StandIns s;
  File(std::string text, u32 size, u32 limit) : data(std::move(text)) {
    s.Add(game::kFileServerRead, [this](Context& c) {
      const u32 n = std::min<u32>(static_cast<u32>(c.gpr[lifted::kA2]), static_cast<u32>(data.size()) - pos);
      const u32 to = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 i = 0; i < n; ++i) Put8(to + i, static_cast<u8>(data[pos + i]));
      pos += n;
      c.gpr[lifted::kV0] = n;
    });
    s.Add(game::kFileSeek, [this](Context& c) {
      pos = static_cast<u32>(c.gpr[lifted::kA1]);
      c.gpr[lifted::kV0] = pos;
    });
    PutRecord(kStream,
              {U32(0x00, 9), U32(0x04, 0), U32(0x0C, 0x55), U32(0x10, 0), U32(0x14, kBuffer), U32(0x18, size)});
    Put32(0x004411E4, kLineBuffer);
    Put32(0x004411EC, limit);
    PutString(0x00441208, "%d");
  }
};

std::string HexOf(const std::string& text) {
  std::string out;
  char b[3];
  for (unsigned char ch : text) {
    std::snprintf(b, sizeof b, "%02x", ch);
    out += b;
  }
  return out;
}

// The key argument of a command: none (0), empty, or the key's text laid at kKey.
u32 KeyArg(const std::string& token) {
  if (token == "none") return 0;
  PutString(kKey, token == "empty" ? "" : token);
  return kKey;
}

struct Command {
  std::string op, key;
  i32 count;
};

// Runs the commands on the routines and on the model, each row compared.
void RunAgainstModel(const std::string& text, u32 size, u32 limit, const std::vector<Command>& commands) {
  UseGameFunctions();  // the guest's own string routines run for real
  File file(text, size, limit);
  // The scan of "%d" (the C library's state record is not in fresh memory): blanks, a sign and
  // digits give one item; a text of blanks only gives -1, as the end of the input does.
  file.s.Add(game::kScanString, [](Context& c) {
    EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA1]), 0x00441208u);
    const std::string t = GetString(static_cast<u32>(c.gpr[lifted::kA0]));
    size_t k = t.find_first_not_of(" \t\n\v\f\r");
    if (k == std::string::npos) {
      c.gpr[lifted::kV0] = static_cast<u64>(-1);
      return;
    }
    i64 sign = 1, v = 0;
    if (t[k] == '+' || t[k] == '-') sign = t[k++] == '-' ? -1 : 1;
    const size_t first = k;
    while (k < t.size() && t[k] >= '0' && t[k] <= '9') v = v * 10 + (t[k++] - '0');
    if (k == first) {
      c.gpr[lifted::kV0] = 0;
      return;
    }
    Put32(static_cast<u32>(c.gpr[lifted::kA2]), static_cast<u32>(sign * v));
    c.gpr[lifted::kV0] = 1;
  });
  std::string input = "file " + HexOf(text) + " " + std::to_string(size) + " " + std::to_string(limit) + "\\n";
  std::vector<std::vector<u32>> seen;
  for (const Command& k : commands) {
    std::string key_hex = k.key == "none" || k.key == "empty" ? k.key : HexOf(k.key);
    if (k.op == "line") {
      input += "line\\n";
      const u32 t = static_cast<u32>(Call(game::kTextNextLine, {kLineBuffer, limit, kStream}, Returns::kWord).v0);
      std::vector<u32> row{t != 0};
      if (t != 0)
        for (char ch : GetString(t)) row.push_back(static_cast<u8>(ch));
      seen.push_back(row);
    } else if (k.op == "find") {
      input += "find " + key_hex + "\\n";
      seen.push_back({static_cast<u32>(Call(game::kTextFindKey, {kStream, KeyArg(k.key)}, Returns::kWord).v0)});
    } else {
      input += "values " + key_hex + " " + std::to_string(k.count) + "\\n";
      PutWords(kDest, {0xDEADBEEF, 0xDEADBEEF, 0xDEADBEEF, 0xDEADBEEF, 0x12121212});
      const u32 v0 = static_cast<u32>(
          Call(game::kTextValues, {kStream, KeyArg(k.key), kDest, Arg32(static_cast<u32>(k.count))}, Returns::kWord)
              .v0);
      std::vector<u32> row{v0};
      for (u32 w : GetWords(kDest, 4)) row.push_back(w);
      seen.push_back(row);
      EXPECT_EQ(Get32(kDest + 16), 0x12121212u);
    }
  }
  const auto model = HexRows(ModelText(kModel, input));
  ASSERT_EQ(model.size(), commands.size());
  for (size_t i = 0; i < commands.size(); ++i)
    EXPECT_EQ(seen[i], model[i]) << "command " << i << ": " << commands[i].op << " " << commands[i].key;
}

const std::string kSettingsFile =
    "# settings\n"
    "SPEED\n"
    "  12 // twelve\n"
    "#only a comment\n"
    "\t-7\n"
    "ABC\n"
    "3\n"
    "WORD/ONE\n"
    "  7 // x\n"
    "\r\n"
    "LAST\n"
    "5";

TEST(KeyedText, KeyedValuesFollowTheModel) {
  // Refills of 7 bytes: the rewinds leave bytes in the buffer that are read before the file's start.
  RunAgainstModel(kSettingsFile, 7, 40,
                  {{"values", "SPEED", 2},  // the comment line between the values is passed over
                   {"values", "AB", 1},     // a two-letter key matches ABC
                   {"values", "NOPE", 1},
                   {"values", "SPEED", 0},  // count 0 still scans the first line
                   {"values", "none", 3},   // from where the stream stands
                   {"values", "LAST", 3},   // the last line without a line feed
                   {"values", "LAST", 1},
                   {"values", "empty", 2}});
}

TEST(KeyedText, KeyedValuesWithLargeRefillsFollowTheModel) {
  RunAgainstModel(kSettingsFile, 4096, 40,
                  {{"values", "SPEED", 2}, {"values", "ABC", 1}, {"values", "LAST", 1}, {"values", "SPEED", -1}});
}

TEST(KeyedText, LinesFollowTheModel) {
  std::string text = "  7 // x\nWORD/ONE\n\t#\n";
  text += "\x82\n\x41\n";  // a byte with the top bit set takes the line feed after it
  text += "a#b//c\n\x1a\x62\nz\x1a\n5";
  std::vector<Command> lines(12, {"line", "", 0});
  lines.push_back({"find", "WORD", 0});
  RunAgainstModel(text, 5, 12, lines);
}

TEST(KeyedText, TheLineReaderStopsAtItsLimitAndMayWriteOnePast) {
  struct Case {
    std::string text;
    i32 limit;
    std::vector<u8> stored;  // the buffer after the call, to the terminator
    bool line;
  };
  const Case cases[] = {
      {"abcdef\n", 3, {'a', 'b', 'c', 0}, true},
      {"ab\x81x\n", 3, {'a', 'b', 0x81, 'x', 0}, true},  // the pair at limit - 1 ends at index limit
      {"", 5, {0}, false},
      {"q", 4, {'q', 0x1A, 0x1A, 0x1A, 0}, true},
      {"\n", 4, {0}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    Rows rows({game::kTextLine, game::kTextChar});
    File file(k.text, 16, 0);
    Poison(kLineBuffer, 16, 0xEE);
    const CallResult r =
        Call(game::kTextLine, {kLineBuffer, Arg32(static_cast<u32>(k.limit)), kStream}, Returns::kWord);
    EXPECT_EQ(r.v0, k.line ? kLineBuffer : 0u);
    EXPECT_EQ(GetBytes(kLineBuffer, static_cast<u32>(k.stored.size())), k.stored);
    EXPECT_EQ(Get8(kLineBuffer + static_cast<u32>(k.stored.size())), 0xEE);
  }
  // Bad arguments touch nothing.
  Rows rows({game::kTextLine});
  StandIns s;
  s.Add(game::kTextChar);
  Poison(kLineBuffer, 16, 0xEE);
  EXPECT_EQ(Call(game::kTextLine, {kLineBuffer, 0, kStream}, Returns::kWord).v0, 0u);
  EXPECT_EQ(Call(game::kTextLine, {kLineBuffer, Arg32(static_cast<u32>(-3)), kStream}, Returns::kWord).v0, 0u);
  EXPECT_EQ(Call(game::kTextLine, {kLineBuffer, 8, 0}, Returns::kWord).v0, 0u);
  EXPECT_EQ(Get8(kLineBuffer), 0xEE);
  EXPECT_TRUE(s.Order().empty());
}

TEST(KeyedText, BlanksAndCommentsAreCut) {
  Rows rows({game::kTextSkipBlanks, game::kTextCutComment});
  struct Case {
    std::string text, v0_text, after;
    u32 skipped;
  };
  // clang-format off
  const Case cases[] = {
      {"  7 // c", "7 ", "7 ", 2},     {"a/b", "a/b", "a/b", 0}, {"\t \tx#y", "x", "x", 3},
      {"   ", "", "", 3},              {"#", "", "", 0},         {"a/", "a/", "a/", 0},
      {"x/ /y//z", "x/ /y", "x/ /y", 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    PutString(0x00500100, k.text);
    EXPECT_EQ(Call(game::kTextSkipBlanks, {0x00500100}, Returns::kWord).v0, 0x00500100u + k.skipped);
    const u32 t = static_cast<u32>(Call(game::kTextCutComment, {0x00500100}, Returns::kWord).v0);
    EXPECT_EQ(t, 0x00500100u + k.skipped);
    EXPECT_EQ(GetString(t), k.after);
  }
}

TEST(KeyedText, TheBufferedReadRefillsAndMarksTheEnd) {
  Rows rows({game::kTextChar});
  File file("\xF0Z", 1, 0);
  MemorySnapshot snap({{kStream, 0x20}});
  EXPECT_EQ(Call(game::kTextChar, {kStream}, Returns::kWord).v0,
            static_cast<u64>(static_cast<i64>(-16)));  // sign-extended
  EXPECT_EQ(GetWords(kStream, 7), (std::vector<u32>{9, 0, 0, 0x55, kBuffer + 1, kBuffer, 1}));
  EXPECT_EQ(Call(game::kTextChar, {kStream}, Returns::kWord).v0, static_cast<u64>('Z'));
  EXPECT_EQ(Call(game::kTextChar, {kStream}, Returns::kWord).v0, 0x1Au);
  EXPECT_EQ(Get32(kStream + 0x10), kBuffer);
  EXPECT_EQ(Call(game::kTextChar, {kStream}, Returns::kWord).v0, 0x1Au);
  const auto& reads = file.s.Calls(game::kFileServerRead);
  ASSERT_EQ(reads.size(), 4u);
  EXPECT_EQ((std::vector<u64>{reads[0].Arg(0), reads[0].Arg(1), reads[0].Arg(2)}),
            (std::vector<u64>{9, kBuffer, 1}));
  EXPECT_EQ(reads[0].Ra(), game::kTextChar + 16);
}

TEST(KeyedText, OpenCloseRewindAndTheEmptyRoutine) {
  Rows rows({game::kTextOpen, game::kTextStreamClose, game::kTextRewind, kNothing});
  StandIns s;
  s.Add(game::kFileClose, StandIns::Returns(static_cast<u64>(-4)));
  s.Add(game::kFileSeek, StandIns::Returns(0));
  PutRecord(kStream, {U32(0x00, 6), U32(0x04, 3), U32(0x0C, 0x55), U32(0x10, kBuffer + 2)});
  EXPECT_EQ(Call(game::kTextOpen, {kKey, 1}, Returns::kWord).v0, 0u);
  EXPECT_EQ(Call(game::kTextStreamClose, {0}, Returns::kWord).v0, 0u);
  EXPECT_EQ(Call(game::kTextRewind, {0}, Returns::kWord).v0, 0u);
  EXPECT_TRUE(s.Order().empty());
  MemorySnapshot snap({{kStream, 0x20}});
  EXPECT_EQ(Call(game::kTextStreamClose, {kStream}, Returns::kWord).v0, static_cast<u64>(-4));
  EXPECT_EQ(snap.Describe(), "");
  EXPECT_EQ(Call(game::kTextRewind, {kStream}, Returns::kWord).v0, 1u);
  EXPECT_EQ(snap.ChangesOutside({{kStream + 0x0C, 4}}), "");
  EXPECT_EQ(Get32(kStream + 0x0C), 0u);
  EXPECT_EQ(Get32(kStream + 0x04), 3u);
  const RecordedCall& seek = s.Calls(game::kFileSeek)[0];
  EXPECT_EQ((std::vector<u64>{seek.Arg(0), seek.Arg(1), seek.Arg(2)}), (std::vector<u64>{6, 0, 0}));
  EXPECT_EQ(s.Calls(game::kFileClose)[0].Arg(0), 6u);
  MemorySnapshot all({{0x00400000, 0x100000}});
  Call(kNothing, {kStream, kKey});
  EXPECT_EQ(all.Describe(), "");
}

TEST(KeyedText, TheSecondValueReaderUsesItsOwnFormat) {
  Rows rows({kValues2});
  StandIns s;
  s.Add(game::kTextRewind, StandIns::Returns(1));
  s.Add(game::kTextFindKey, StandIns::Returns(1));
  s.Add(game::kTextNextLine, StandIns::Returns(0x00500200));
  s.Add(game::kScanString, StandIns::Script({StandIns::Returns(2), StandIns::Returns(1),
                                             StandIns::Returns(static_cast<u64>(-1)), StandIns::Returns(1)}));
  PutString(kKey, "K");
  Put32(0x004411E4, kLineBuffer);
  Put32(0x004411EC, 33);
  const CallResult r = Call(kValues2, {kStream, kKey, kDest, 2}, Returns::kWord);
  EXPECT_EQ(r.v0, 2u);
  ASSERT_TRUE(
      CallsAre(s, {game::kTextRewind, game::kTextFindKey, game::kTextNextLine, game::kScanString, game::kTextNextLine,
                   game::kScanString, game::kTextNextLine, game::kScanString, game::kTextNextLine, game::kScanString}));
  const auto& scans = s.Calls(game::kScanString);
  for (const RecordedCall& c : scans) EXPECT_EQ(c.Arg(1), 0x00441210u);
  // A first scan of two items stores nothing counted: the next lines go to +0, +0 again, then +4.
  EXPECT_EQ(scans[0].Arg(2), kDest);
  EXPECT_EQ(scans[1].Arg(2), kDest);
  EXPECT_EQ(scans[2].Arg(2), kDest + 4);
  EXPECT_EQ(scans[3].Arg(2), kDest + 4);
  const RecordedCall& line = s.Calls(game::kTextNextLine)[0];
  EXPECT_EQ((std::vector<u64>{line.Arg(0), line.Arg(1), line.Arg(2)}), (std::vector<u64>{kLineBuffer, 33, kStream}));
}

TEST(KeyedText, TheSettingsLoaderTakesItsNoFilePath) {
  Rows rows({game::kSettingsLoad, game::kTextOpen});
  StandIns s;
  s.Add(game::kTextValues);
  s.Add(game::kTextStreamClose);
  MemorySnapshot snap({{game::kSettingsRecord, 32}, {game::kProgress, 2 * 656}});
  EXPECT_EQ(Call(game::kSettingsLoad, {0x00500000}, Returns::kWord).v0, 0u);
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(snap.Describe(), "");
}

// The loader over a stand-in open that gives a stream and a stand-in keyed reader that stores
// the value of each key from a table.
TEST(KeyedText, TheSettingsLoaderReadsItsKeysAndBuildsTheDigitMask) {
  struct Case {
    i32 flag, digits;
    bool flag_found, digits_found;
    u8 flag_byte;
    u32 mask;
  };
  // clang-format off
  const Case cases[] = {
      {7, 105, true, true, 1, 0b101},  {0, 0, true, true, 0, 0},         {-3, 1011, true, true, 1, 0b1011},
      {5, 90, false, true, 0xEE, 0b10}, {5, -20, true, false, 1, 0x5A5A5A5A}, {1, 2000000000, true, true, 1, 1u << 9},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.flag << " " << k.digits);
    Rows rows({game::kSettingsLoad});
    StandIns s;
    s.Add(game::kTextOpen, StandIns::Returns(kStream));
    s.Add(game::kTextStreamClose);
    const u32 keys[] = {0x00439BB8, 0x00439BC8, 0x00439BD8, 0x00441218, 0x00439BE8, 0x00439BF8, 0x00439C08,
                        0x00439C18, 0x00439C28};
    s.Add(game::kTextValues, [&](Context& c) {
      const u32 key = static_cast<u32>(c.gpr[lifted::kA1]);
      const u32 to = static_cast<u32>(c.gpr[lifted::kA2]);
      u32 n = 1;
      if (key == 0x00439C18) {
        n = k.flag_found;
        if (n) Put32(to, static_cast<u32>(k.flag));
      } else if (key == 0x00439C28) {
        n = k.digits_found;
        if (n) Put32(to, static_cast<u32>(k.digits));
      } else {
        Put32(to, key & 0xFFFF);
      }
      c.gpr[lifted::kV0] = n;
    });
    Poison(game::kSettingsRecord, 32, 0x5A);
    Put8(game::kLevelOff, 0xEE);
    Put8(0x003B8F70, 0xEE);
    EXPECT_EQ(Call(game::kSettingsLoad, {0x00500000}, Returns::kWord).v0, 1u);
    ASSERT_EQ(s.Calls(game::kTextValues).size(), 9u);
    for (u32 i = 0; i < 9; ++i) {
      const RecordedCall& c = s.Calls(game::kTextValues)[i];
      EXPECT_EQ(c.Arg(0), kStream);
      EXPECT_EQ(c.Arg(1), keys[i]);
      EXPECT_EQ(c.Arg(3), 1u);
      EXPECT_EQ(c.Ra(), game::kSettingsLoad + 24 + 8 * i);
    }
    EXPECT_EQ(s.Calls(game::kTextOpen)[0].Arg(1), 1u);
    EXPECT_EQ(s.Calls(game::kTextStreamClose)[0].Arg(0), kStream);
    EXPECT_EQ(GetWords(game::kSettingsRecord, 8),
              (std::vector<u32>{0x9BB8, 0x1218, 0x9BC8, 0x9BD8, 0x9BE8, 0x9BF8, 0x9C08, k.mask}));
    EXPECT_EQ(Get8(game::kLevelOff), k.flag_byte);
    EXPECT_EQ(Get8(0x003B8F70), k.flag_byte);
  }
}

}  // namespace
