// The submenus' machine assembly check through the real assembly check, its message lookup and its
// empty-slot mask, with recording stand-ins for the three machine value routines: the verdicts of
// the empty-slot rule, the limits-off halfword and the three limit rules (each alone, at its
// boundary, several at once, and in their order) for several assembly numbers and positions of the
// key-6 message record, against an independent model (00247d38_assembly_model.py); and the
// registers and record each value routine is given.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

using namespace menu2d;

constexpr u32 kSlotRecords[15] = {0x412360, 0x412400, 0x4124B0, 0x412570, 0x412640, 0x4126D0, 0x4127A0, 0x412830,
                                  0x4128C0, 0x412950, 0x4129E0, 0x412A80, 0x412B20, 0x412BB0, 0x412C60};

struct Case {
  const char* what;
  // Signed, so that a negative assembly number can be tried. It selects the entry that the part
  // words are read from.
  i8 k;
  std::vector<i32> empty;  // the slots left empty (-1)
  u8 slot3_type;
  u16 limits_off;
  u32 key6;                // index of the message record with key 6
  // The order is slot 3, slot 1, slot 6, the order in which the rules are tried, and limits
  // follows it too.
  u32 values[3];           // what the value routines of slots 3, 1 and 6 report
  u16 limits[3];           // the limits at +138 of slot 3, +136 of slot 1, +128 of slot 6
};

TEST(AssemblyLimits, TheRealCheckGivesTheModelsVerdict) {
  // Equal to the limit passes and one above fails, as 100 and 101 against 100 show. The values
  // 0x8000 and 0x10000 would slip under 0x7FFF if they were cut to a signed halfword before the
  // comparison.
  const Case cases[] = {
      {"all within the limits", 0, {}, 3, 0, 5, {100, 200, 300}, {100, 200, 300}},
      {"slot 3's value one above its limit", 0, {}, 3, 0, 5, {101, 200, 300}, {100, 200, 300}},
      {"slot 1's value one above its limit", 1, {}, 4, 0, 5, {100, 201, 300}, {100, 200, 300}},
      {"slot 6's value one above its limit", 2, {}, 3, 0, 5, {100, 200, 301}, {100, 200, 300}},
      {"all three above: the first rule wins", 1, {}, 3, 0, 5, {0x7FFF, 0x7FFF, 0x7FFF}, {0, 0, 0}},
      {"slots 1 and 6 above: the second rule wins", 1, {}, 3, 0, 9, {0, 5000, 5000}, {0x7FFF, 1, 1}},
      {"zero values under zero limits", 0, {}, 3, 0, 5, {0, 0, 0}, {0, 0, 0}},
      {"values beyond sixteen bits", 0, {}, 3, 0, 0, {0x8000, 0, 0}, {0x7FFF, 0, 0}},
      {"the key-6 record first", 2, {}, 4, 0, 0, {0, 0, 0x10000}, {0, 0, 0x7FFF}},
      {"the key-6 record late", 1, {}, 3, 0, 120, {0, 2, 0}, {0, 1, 0}},
      {"limits off: nothing above counts", 1, {}, 3, 1, 5, {500, 500, 500}, {1, 1, 1}},
      {"limits off, any nonzero halfword", 0, {}, 3, 0x8000, 5, {500, 0, 0}, {1, 0, 0}},
      {"an empty required slot before the limits", 1, {6}, 3, 0, 5, {500, 500, 500}, {1, 1, 1}},
      {"an empty slot with the limits off", 0, {0}, 3, 1, 5, {0, 0, 0}, {0, 0, 0}},
      {"slot 4 empty behind a slot-3 part of type 3", 1, {4}, 3, 0, 5, {0, 0, 9}, {0, 0, 8}},
      {"slot 4 empty behind a slot-3 part of type 4", 2, {4}, 4, 0, 5, {0, 9, 0}, {0, 8, 0}},
      {"slot 4 empty behind a slot-3 part of type 5", 1, {4}, 5, 0, 5, {0, 0, 9}, {0, 0, 8}},
      {"slot 4 filled behind a slot-3 part of type 5", 1, {}, 5, 0, 5, {0, 0, 9}, {0, 0, 8}},
      {"slots 3 and 4 empty", 1, {3, 4}, 5, 0, 5, {9, 0, 0}, {8, 0, 0}},
      {"slots 8 to 14 empty do not count", 2, {8, 11, 14}, 3, 0, 5, {0, 9, 0}, {0, 8, 0}},
      {"a negative assembly number", -1, {}, 3, 0, 5, {0, 0, 9}, {0, 0, 8}},
  };
  std::vector<std::string> commands;
  std::vector<std::vector<u32>> words_of;
  for (const Case& c : cases) {
    std::vector<u32> words;
    for (u32 s = 0; s < 15; ++s) {
      bool empty = false;
      for (i32 e : c.empty) empty = empty || e == static_cast<i32>(s);
      // Filled slots get distinct words, so parts copied in the wrong order are noticed.
      words.push_back(empty ? 0xFFFFFFFFu : 0x20 + s);
    }
    char buffer[32];
    // The cast keeps -1 to two digits, ff, instead of a sign-extended ffffffff.
    std::snprintf(buffer, sizeof buffer, "%x", static_cast<u8>(c.k));
    std::string line = buffer;
    // The comma makes both the formatting and the append part of the loop body, so the small
    // buffer can be reused for each word.
    for (u32 w : words) std::snprintf(buffer, sizeof buffer, " %x", w), line += buffer;
    std::snprintf(buffer, sizeof buffer, " %x %x %x", c.slot3_type, c.limits_off, c.key6);
    line += buffer;
    for (int n = 0; n < 3; ++n)
      std::snprintf(buffer, sizeof buffer, " %x %x", c.values[n], c.limits[n]), line += buffer;
    commands.push_back(line);
    words_of.push_back(words);
  }
  const auto expected =
      ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00247d38_assembly_model.py", commands);

  for (size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.what);
    ASSERT_EQ(expected[n].size(), 2u);
    // The model's first number is the address of the assembly's entry, and its second is the
    // expected return value.
    const u32 entry = expected[n][0];
    Rows rows({game::kFollowUp, game::kSilent, game::kFindMessage, game::kEmptySlots});
    // The other keys run from 100 to 227, so only the record set next can match key 6.
    for (u32 i = 0; i < 128; ++i) Put32(game::kMessages + 76 * i, 100 + i);
    Put32(game::kMessages + 76 * c.key6, 6);
    Put8(game::kSlotByte, static_cast<u8>(c.k));
    for (u32 s = 0; s < 15; ++s) Put32(entry + 4 * s, words_of[n][s]);
    Put8(kSlotRecords[3] + 136, c.slot3_type);
    Put16(kSlotRecords[3] + 138, c.limits[0]);
    // The offset is the same as that of slot 3's type byte, but in another slot's record.
    Put16(kSlotRecords[1] + 136, c.limits[1]);
    Put16(kSlotRecords[6] + 128, c.limits[2]);
    Put16(game::kListAll, c.limits_off);

    lifted::Context ctx = NewGuestContext();
    // The frame address is worked out before the call, because the check builds the record at the
    // bottom of its own 192-byte frame.
    const u32 frame = static_cast<u32>(ctx.gpr[lifted::kSp]) - 192;
    StandIns s;
    std::vector<std::vector<u32>> records;  // the 31 words at a0 at each value call
    const u32 value_routines[3] = {game::kFirstTotal, game::kSecondTotal, game::kThirdTotal};
    for (int v = 0; v < 3; ++v) {
      s.Add(value_routines[v], [&, v](lifted::Context& callee) {
        // The words are copied during the call, since the record is on the guest stack and may be
        // gone once the check returns.
        records.push_back(GetWords(static_cast<u32>(callee.gpr[lifted::kA0]), 31));
        // The value is sign-extended to 64 bits, the way a 32-bit result sits in a 64-bit MIPS
        // register.
        callee.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(static_cast<i32>(c.values[v])));
      });
    }
    EXPECT_EQ(CallGuest(ctx, game::kFollowUp, Returns::kWord).v0, expected[n][1]);

    for (int v = 0; v < 3; ++v) {
      // A rule that is not reached leaves no calls, so these checks cover only the routines that
      // ran.
      for (const RecordedCall& r : s.Calls(value_routines[v])) {
        EXPECT_EQ(r.Arg(0), frame) << std::hex << value_routines[v];
        EXPECT_EQ(r.Arg(1), frame + 64) << std::hex << value_routines[v];
        if (v == 0) {
          EXPECT_EQ(r.Arg(2), 0u) << "the slot-3 value is asked for with a2 = 0";
        }
      }
    }
    for (const std::vector<u32>& seen : records) {
      for (u32 i = 0; i < 15; ++i) EXPECT_EQ(seen[i], words_of[n][i]) << i;
      // The record holds 15 part words, then word 15, which is not checked, then the 15 slot
      // record addresses from word 16.
      for (u32 i = 0; i < 15; ++i) EXPECT_EQ(seen[16 + i], kSlotRecords[i]) << i;
    }
    // This address belongs to the key-6 message, the verdict for an empty slot, which comes before
    // any limit. With key6 = 5 it is 0x00404C64 + 380.
    const bool reaches_limits = expected[n][1] != 0x00404C64u + 76 * c.key6 && c.limits_off == 0;
    if (reaches_limits) {
      // Only the first routine is required, because a failed first rule ends the check before the
      // other two are asked.
      EXPECT_FALSE(s.Calls(game::kFirstTotal).empty()) << "the first limit rule is asked";
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
