// Tests of the save list scan of save kind 0's step routine 0x1aec58 (and its save kind 1 road)
// of generated/guest/lifted_009/001aace0.cpp, against a host model of the card layer's interface
// (a started request runs one layer step, its result comes from the model's card), with the C
// library's fill, print and copy standing in, doing the routines' work. The scan is driven
// call by call as the dispatcher does; the save-slot table, the port record and the printed paths
// are compared with the values the game's numbering, header copies and placeholder give.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Guest memory picked by the test. The model writes these addresses into the pointer words through
// which the scan finds its record, listing, slot table and header buffer.
constexpr u32 kRecord = 0x01300000, kListing = 0x01310000, kSlots = 0x01320000, kHeader = 0x01330000;

struct Card {
  std::vector<std::string> listed;     // the two number characters of each listed save
  std::map<std::string, u32> reads;    // save name -> header read result (72 when absent)
  std::map<std::string, u32> lookups;  // path -> lookup result (46 when absent)
  // Answer of the last-info routine. With an empty listing, 0 lets the scan finish and 3 sends it
  // to the recovery.
  u32 last_check = 0;
  // Number of list requests to turn down before one is accepted.
  int refuse_list = 0;
};
Card Listing(std::vector<std::string> listed, std::map<std::string, u32> reads = {},
             std::map<std::string, u32> lookups = {}, u32 last_check = 0, int refuse_list = 0) {
  return Card{std::move(listed), std::move(reads), std::move(lookups), last_check, refuse_list};
}

// The layer and the C library over one card; the paths printed and the recovery's calls.
struct Model {
  Card card;
  StandIns s;
  std::vector<std::string> paths;
  // Result of the request started last, and the layer steps it still needs. Each started request
  // overwrites both, so the model holds one request at a time.
  u32 result = 0;
  int left = 0;

  explicit Model(u8 kind) {
    // Answers 1 for each step still to run and then 0. As Started sets one step, a request is busy
    // once and finished at the next call.
    s.Add(game::kLayerStep, [this](lifted::Context& c) { c.gpr[lifted::kV0] = left > 0 ? (left--, 1) : 0; });
    s.Add(game::kListRequest, [this](lifted::Context& c) {
      // A refusal answers 1 and starts nothing: the listing, the result and the step count stay as
      // they were.
      if (card.refuse_list > 0) {
        --card.refuse_list;
        c.gpr[lifted::kV0] = 1;
        return;
      }
      for (u32 j = 0; j < card.listed.size(); ++j) {
        // Only the two number characters of a 64-byte entry are written. The rest stays poisoned,
        // so a scan that relied on other bytes would go wrong.
        Put8(kListing + 64 * j + 0x2d, static_cast<u8>(card.listed[j][0]));
        Put8(kListing + 64 * j + 0x2e, static_cast<u8>(card.listed[j][1]));
      }
      Started(c, 0);
    });
    s.Add(game::kResult, [this](lifted::Context& c) { c.gpr[lifted::kV0] = Arg32(result); });
    s.Add(game::kListedCount, [this](lifted::Context& c) { c.gpr[lifted::kV0] = card.listed.size(); });
    s.Add(game::kLastInfo, [this](lifted::Context& c) { c.gpr[lifted::kV0] = card.last_check; });
    s.Add(game::kReadRequest, [this](lifted::Context& c) {
      const std::string path = GetString(game::kPathBuffer);
      // The last three characters name the save: "P/S01/PS01" gives "S01".
      const std::string name = path.substr(path.size() - 3);
      const u32 r = card.reads.count(name) ? card.reads[name] : 72;
      // The header is filled in only for a full read. Its values carry the number's last digit:
      // for S01, '1' is 0x31, so the word is 0x1031 and the halfword 0x0231, and an entry filled
      // from another save's header is easy to tell.
      if (r == 72) {
        PutRecord(static_cast<u32>(c.gpr[lifted::kA3]),
                  {U32(0, 0x1000 + name[2]), U16(0xc, static_cast<u16>(0x200 + name[2])), Text(0x30, "title " + name)});
      }
      Started(c, r);
    });
    s.Add(game::kExistRequest, [this](lifted::Context& c) {
      const std::string path = GetString(game::kPathBuffer);
      Started(c, card.lookups.count(path) ? card.lookups[path] : 46);
    });
    s.Add(game::kCardSame, StandIns::Returns(0));
    s.Add(game::kFill, [](lifted::Context& c) {
      for (u32 i = 0; i < static_cast<u32>(c.gpr[lifted::kA2]); ++i) {
        Put8(static_cast<u32>(c.gpr[lifted::kA0]) + i, static_cast<u8>(c.gpr[lifted::kA1]));
      }
    });
    // The two path formats as "<prefix>/<name>/<prefix><name>" and "<prefix>/<name>".
    s.Add(game::kSprintf, [this](lifted::Context& c) {
      // The format's address tells the two layouts apart, as the strings themselves are not
      // expanded. The longer one takes two more arguments, which arrive in T0 and T1.
      const u32 format = static_cast<u32>(c.gpr[lifted::kA1]);
      std::string text =
          GetString(static_cast<u32>(c.gpr[lifted::kA2])) + "/" + GetString(static_cast<u32>(c.gpr[lifted::kA3]));
      if (format == game::kMainFormat) {
        text += "/" + GetString(static_cast<u32>(c.gpr[lifted::kT0])) + GetString(static_cast<u32>(c.gpr[lifted::kT1]));
      }
      PutString(static_cast<u32>(c.gpr[lifted::kA0]), text);
      // A format that is neither of the two is logged with "? ", so it fails the comparison of
      // paths.
      paths.push_back((format == game::kMainFormat ? "file " : format == game::kIconFormat ? "dir " : "? ") + text);
    });
    s.Add(game::kStringCopy, [](lifted::Context& c) {
      PutString(static_cast<u32>(c.gpr[lifted::kA0]), GetString(static_cast<u32>(c.gpr[lifted::kA1])));
    });
    // The reset does nothing here, so the slot contents set below survive into the scan and show
    // which fields it leaves alone.
    s.Add(game::kSlotsReset);
    s.Add(game::kCardFailureStep, StandIns::Returns(Arg32(0xFFFFFFFF)));  // the recovery has ended
    Put32(game::kOpPort, 0);
    Put32(game::kSaveRecords, kRecord);
    Put32(game::kListing, kListing);
    Put32(game::kCardDirectoryWord, kSlots);
    Put32(0x00441458, kHeader);
    Poison(kRecord, 32);
    // The halfword at +20 is two bytes, the card type 2 and above it the check mark 0.
    PutRecord(kRecord, {U16(20, 2), U8(23, kind), U8(25, 1), U8(26, 1)});
    // Bit 1 is set beforehand in each slot and must survive, which is why the expected flags end
    // in 3, 7 or b. The patterns at +1c and +20 stand for values no header has replaced.
    for (u32 i = 0; i < 8; ++i) PutRecord(kSlots + 36 * i, {U32(0, 0x2), U16(0x1c, 0xabab), U32(0x20, 0xab0e)});
    Poison(kListing, 64 * 8);
    PutString(game::kPrefix, "P");
    // 26 characters and a terminator. Copied to entry + 2, the terminator lands on entry + 0x1c
    // and clears the low byte there.
    PutBytes(game::kPlaceholder, std::vector<u8>(27, 'x'));
    Put8(game::kPlaceholder + 26, 0);
    Put8(game::kOpStep, 0);
    Put8(game::kOpRefusals, 0);
  }
  void Started(lifted::Context& c, u32 r) {
    result = r;
    left = 1;
    c.gpr[lifted::kV0] = 0;
  }
};

std::vector<i32> Scan(int limit = 80) {
  std::vector<i32> out;
  // The cap turns a scan that never finishes into a failed test instead of a hang.
  while (static_cast<int>(out.size()) < limit) {
    // Each call gets a fresh context, so whatever the scan carries from call to call must be in
    // guest memory and not in registers.
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(kTestBudget);
    SetArgs(ctx, {3});
    out.push_back(CallGuest(ctx, game::kListStep, Returns::kWord).Word());
    EXPECT_EQ(heads.Heads(), std::vector<u32>{game::kListStep});
    // 0 asks for another call; any other answer is final, 1 for a finished scan and -1 for a
    // recovery that has ended.
    if (out.back() != 0) break;
  }
  return out;
}

// Entry i as "flags title +1c +20" (the flags word's low byte; bit 0 used, bits 2 and 3 marks,
// bits 4-7 the number).
std::string Entry(u32 i) {
  const u32 e = kSlots + 36 * i;
  char text[96];
  // The title starts at +2 and is read for at most 27 bytes, which includes the terminator of a
  // full-length one.
  std::snprintf(text, sizeof text, "%02x %s %04x %08x", Get32(e) & 0xff, GetString(e + 2, 27).c_str(), Get16(e + 0x1c),
                Get32(e + 0x20));
  return text;
}

TEST(SaveListScan, ListedSavesAreNumberedReadAndLookedUp) {
  // Entries with the placeholder show ab00 or 0200 at +1c: its terminator cleared the low byte of
  // the preset 0xabab, or of the 0x0230 already copied from the header.
  const std::string placeholder(26, 'x');
  struct Case {
    const char* name;
    u8 kind;
    Card card;
    // The high digit of the flags is the save number and the low digit its state: 43 is save 4,
    // read and found. 17 is save 1 with bit 2 for an unread header, 0b is save 0 with bit 3 for a
    // missing directory.
    std::vector<std::string> entries;  // Entry(i) for the listed saves
    // The lowest number no save has taken: 0 for saves 1, 3 and 4, and 1 for 00, 09 and 02. In
    // that last listing the count stays 3 but just two numbers are marked, so the third entry
    // falls back to save 0.
    u32 free;                          // R+24
    u32 room;                          // R+27
    std::vector<std::string> paths;
  };
  // clang-format off
  const Case cases[] = {
      {"saves 4, 1, 3 listed: numbered ascending", 0, Listing({"04", "01", "03"}),
       {"13 title S01 0231 00001031", "33 title S03 0233 00001033", "43 title S04 0234 00001034"}, 0, 1,
       {"file P/S01/PS01", "dir P/S01", "file P/S03/PS03", "dir P/S03", "file P/S04/PS04", "dir P/S04"}},
      {"saves 0, 1, 2: the lowest free number is 3", 0, Listing({"00", "01", "02"}),
       {"03 title S00 0230 00001030", "13 title S01 0231 00001031", "23 title S02 0232 00001032"}, 3, 1,
       {"file P/S00/PS00", "dir P/S00", "file P/S01/PS01", "dir P/S01", "file P/S02/PS02", "dir P/S02"}},
      {"saves 00, 09, 02: 09 takes no number", 0, Listing({"00", "09", "02"}),
       {"03 title S00 0230 00001030", "23 title S02 0232 00001032", "03 title S00 0230 00001030"}, 1, 1,
       {"file P/S00/PS00", "dir P/S00", "file P/S02/PS02", "dir P/S02", "file P/S00/PS00", "dir P/S00"}},
      {"the last save's header not read", 0, Listing({"00", "01"}, {{"S01", 71}}),
       {"03 title S00 0230 00001030", "17 " + placeholder + " ab00 0000ab0e"}, 2, 1,
       {"file P/S00/PS00", "dir P/S00", "file P/S01/PS01"}},
      {"a save's directory missing", 0, Listing({"00", "01"}, {}, {{"P/S00", 45}}),
       {"0b " + placeholder + " 0200 00001030", "13 title S01 0231 00001031"}, 2, 1,
       {"file P/S00/PS00", "dir P/S00", "file P/S01/PS01", "dir P/S01"}},
      {"kind 1: lookups, the first save missing", 1, Listing({"00", "01"}, {}, {{"P/E00/PE00", 45}}),
       {"07 " + placeholder + " ab00 0000ab0e", "13  abab 0000ab0e"}, 2, 1,
       {"file P/E00/PE00", "dir P/E01", "file P/E01/PE01", "dir P/E01"}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kListStep);
    table.Register();
    Model m(k.kind);
    m.card = k.card;
    const std::vector<i32> answers = Scan();
    EXPECT_EQ(answers.back(), 1);
    // An unreadable or missing save marks its own entry and does not send the whole scan to the
    // recovery.
    EXPECT_TRUE(m.s.Calls(game::kCardFailureStep).empty());
    for (u32 i = 0; i < k.entries.size(); ++i) EXPECT_EQ(Entry(i), k.entries[i]) << "entry " << i;
    EXPECT_EQ(Get8(kRecord + 22), k.card.listed.size());
    EXPECT_EQ(Get8(kRecord + 24), k.free);
    EXPECT_EQ(Get8(kRecord + 27), k.room);
    // The check mark goes from 0 to 1 once the scan has finished.
    EXPECT_EQ(Get8(kRecord + 21), 1u);
    EXPECT_EQ(m.paths, k.paths);
    ASSERT_EQ(m.s.Calls(game::kListRequest).size(), 1u);
    const RecordedCall& list = m.s.Calls(game::kListRequest)[0];
    EXPECT_EQ(list.Arg(2), k.kind != 0 ? 0x00434CA0u : 0x00434CB0u);
    // The request asks for at most eight entries, as many as the slot table holds.
    EXPECT_EQ(list.Arg(4), 8u);
    EXPECT_EQ(list.Arg(5), kListing);
    // Kind 0 looks up one directory for each header that was read. Halving rounds down, which fits
    // the unread case: three paths, but a single lookup. Kind 1 must not read any header.
    EXPECT_EQ(m.s.Calls(k.kind == 0 ? game::kExistRequest : game::kReadRequest).size(),
              k.kind == 0 ? k.paths.size() / 2 : 0u);
    for (const RecordedCall& r : m.s.Calls(game::kReadRequest)) {
      EXPECT_EQ(r.Arg(0), 0u);
      EXPECT_EQ(r.Arg(2), game::kPathBuffer);
      EXPECT_EQ(r.Arg(3), kHeader);
      EXPECT_EQ(r.Arg(4), 656u);
    }
    ASSERT_EQ(m.s.Calls(game::kCardSame).size(), 1u);
    EXPECT_EQ(m.s.Calls(game::kCardSame)[0].Arg(0), 0u) << "the card check of the operation's port";
    EXPECT_EQ(m.s.Calls(game::kCardSame)[0].Arg(1), 0u) << "slot 0";
    EXPECT_EQ(m.s.Calls(game::kSlotsReset)[0].Arg(0), k.kind);
  }
}

TEST(SaveListScan, EmptyCardsRefusalsAndFailures) {
  struct Case {
    const char* name;
    u8 kind;
    Card card;
    u16 type_and_mark;   // R+20 as a halfword
    i32 last;            // the last answer (-1: the recovery's)
    size_t calls;
  };
  // An empty card takes five calls. Each refusal costs one more, so four refusals give nine, while
  // the fifth sends the scan to the recovery at the sixth call. A wrong type or mark goes there in
  // the first call.
  const Case cases[] = {
      {"no saves, the same card", 0, Listing({}), 2, 1, 5},
      {"no saves, a changed card", 0, Listing({}, {}, {}, 3), 2, -1, 5},
      {"check mark 2", 0, Listing({}), 0x0202, -1, 1},
      {"card type 1", 0, Listing({}), 1, -1, 1},
      {"the listing refused four times", 0, Listing({}, {}, {}, 0, 4), 2, 1, 9},
      {"the listing refused five times", 0, Listing({}, {}, {}, 0, 5), 2, -1, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kListStep);
    table.Register();
    Model m(k.kind);
    m.card = k.card;
    // Replaces the type and mark set by the model: 0x0202 is type 2 with mark 2, and 1 is type 1
    // with mark 0.
    Put16(kRecord + 20, k.type_and_mark);
    const std::vector<i32> answers = Scan();
    ASSERT_EQ(answers.size(), k.calls);
    EXPECT_EQ(answers.back(), k.last);
    EXPECT_EQ(m.s.Calls(game::kCardFailureStep).size(), k.last == -1 ? 1u : 0u);
    EXPECT_TRUE(m.s.Calls(game::kReadRequest).empty());
    // The record's counts are checked for a finished scan alone; after a recovery nothing is
    // expected of them.
    if (k.last == 1) {
      EXPECT_EQ(Get8(kRecord + 22), 0u);
      EXPECT_EQ(Get8(kRecord + 24), 0u);
      EXPECT_EQ(Get8(kRecord + 27), 1u);
    }
  }
}

TEST(SaveListScan, AStepOutsideZeroToNineDoesNothing) {
  GuestTable table;
  AddGameRow(table, game::kListStep);
  table.Register();
  Model m(0);
  Put8(game::kOpStep, 10);
  // Covers the record, all eight slots, the step with the byte after it, and the save index, so a
  // stray write to any of these is reported.
  MemorySnapshot snapshot({{kRecord, 32}, {kSlots, 36 * 8}, {game::kOpStep, 2}, {game::kSaveIndex, 4}});
  lifted::Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kListStep, Returns::kWord).Word(), 0);
  EXPECT_EQ(snapshot.Describe(), "");
  // The fill still runs, so it does not depend on the step being valid.
  EXPECT_TRUE(CallsAre(m.s, {game::kFill}));
}

}  // namespace
}  // namespace zo2zori::testing
