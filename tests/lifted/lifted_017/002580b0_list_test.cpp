// Hub submenu 2's list builder and window schedule: the entry list against an independent model
// over fixture order tables, the count and flags, the 80 row elements' arguments at the top
// indices 0 and 10, the loop charges, and the windows opened on the state frames 5 and 11.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kR = 0x00800040;

TEST(HubSubmenu2List, EntryListAgainstTheModel) {
  std::mt19937 g(7);
  std::vector<std::vector<u8>> tables;
  tables.push_back(std::vector<u8>(80, 0));                  // nothing listed
  tables.push_back(std::vector<u8>(80, 3));                  // all equal
  std::vector<u8> high(80, 0);
  high[4] = 0x85, high[9] = 5, high[1] = 81, high[2] = 127, high[3] = 80, high[70] = 0x80;
  tables.push_back(high);                                    // bit 7, numbers above 80, 0x80
  for (int k = 0; k < 3; ++k) {
    std::vector<u8> t(80);
    // The model is given these same bytes, so the comparison holds whatever values the library's
    // distribution yields for seed 7.
    for (auto& b : t) b = static_cast<u8>(std::uniform_int_distribution<int>(0, 255)(g));
    tables.push_back(t);
  }
  std::vector<std::string> commands;
  for (const auto& t : tables) {
    std::string c = "order";
    for (u8 b : t) c += " " + std::to_string(b);
    commands.push_back(c);
  }
  const auto expected = ModelRows(ZO2ZORI_SOURCE_DIR "/tests/lifted/lifted_017/002580b0_list_model.py", commands);
  for (size_t k = 0; k < tables.size(); ++k) {
    SCOPED_TRACE(k);
    ResetRuntime();
    Rows rows({game::kHubSubmenu2List});
    StandIns s;
    s.Add(game::kElementInit, StandIns::Returns(2));
    s.Strict({game::kHubSubmenu2List});
    Put32(game::kWorkAreaWord, kR);
    // Covers the 82 four-byte entries and 16 bytes past them, so unwritten bytes read 0xCD and an
    // overrun shows in the snapshot. It must come before the stores at +32 and +34, which lie
    // inside the range.
    Poison(kR, 0x3230 + 82 * 4 + 16);
    Put16(kR + 32, 0);
    Put16(kR + 34, 1);
    PutBytes(game::kEntryFlags, tables[k]);
    MemorySnapshot before({{kR, 0x3230 + 82 * 4 + 16}});
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kHubSubmenu2List, Returns::kWord).v0, 1u);
    const std::vector<u32>& listed = expected[k];
    ASSERT_EQ(Get32(game::kListCount), listed.size());
    EXPECT_EQ(Get8(kR + 0x3230), 0) << "entry 0 holds no index";
    // With three indices listed, entries 1 to 3 have flag 1 and their index at +1; entries 4 to 81
    // have flag 0 and keep the poison in the index byte.
    for (u32 n = 1; n < 82; ++n) {
      if (n <= listed.size()) {
        EXPECT_EQ(Get8(kR + 0x3230 + 4 * n), 1) << n;
        EXPECT_EQ(Get8(kR + 0x3231 + 4 * n), listed[n - 1]) << n;
      } else {
        EXPECT_EQ(Get8(kR + 0x3230 + 4 * n), 0) << n;
        EXPECT_EQ(Get8(kR + 0x3231 + 4 * n), 0xCD) << n;
      }
      EXPECT_EQ(Get16(kR + 0x3232 + 4 * n), 0xCDCD) << "bytes +2 and +3 are not written";
    }
    EXPECT_EQ(GetBytes(kR + 36, 12), (std::vector<u8>{0, 1, 0xCD, 0xCD, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The list, the flags, the fields +36 ... +47 and nothing else of the record.
    EXPECT_EQ(before.ChangesOutside({{kR + 36, 2}, {kR + 40, 8}, {kR + 0x3230, 82 * 4}}), "");
    // That is 82 + 80 + 6400 + 80 = 6642 for every table, so the charge does not depend on how
    // many entries are listed.
    EXPECT_EQ(heads.Count(game::kHubSubmenu2List), 82u + 80u + 80u * 80u + 80u);
    EXPECT_EQ(heads.Heads().size(), heads.Count(game::kHubSubmenu2List));
  }
}

TEST(HubSubmenu2List, RowElementsArePlacedFromTheTopIndex) {
  // The top index is h34 - h32 - 1. With d = element - top, y is 46 + 40.5 * d and t3 is 15 + 5 *
  // d. For -5 and 6 the top is 10, so element 0 has d = -10, y = -359 and t3 = -35.
  struct Case {
    i16 h32, h34;
    u32 element;
    float y;
    u32 t3;
  };
  // clang-format off
  const Case cases[] = {
      {0, 1, 0, 46.0f, 15}, {0, 1, 79, 3245.5f, 410}, {0, 1, 1, 86.5f, 20},
      {-5, 6, 10, 46.0f, 15}, {-5, 6, 0, -359.0f, static_cast<u32>(-35)}, {-5, 6, 79, 2840.5f, 360},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(std::to_string(t.h34 - t.h32 - 1) + " element " + std::to_string(t.element));
    ResetRuntime();
    Rows rows({game::kHubSubmenu2List});
    StandIns s;
    s.Add(game::kElementInit);
    s.Strict({game::kHubSubmenu2List});
    Put32(game::kWorkAreaWord, kR);
    Put16(kR + 32, static_cast<u16>(t.h32));
    Put16(kR + 34, static_cast<u16>(t.h34));
    Call(game::kHubSubmenu2List, {}, Returns::kWord);
    const auto& calls = s.Calls(game::kElementInit);
    ASSERT_EQ(calls.size(), 80u);
    const RecordedCall& call = calls[t.element];
    // Elements are 160 bytes each from +48, so the 80 of them end at 48 + 12800 = 0x3230, exactly
    // where the entry list starts.
    EXPECT_EQ(call.Arg(0), kR + 48 + 160 * t.element);
    const std::vector<u64> ints = {2, 99, 119, 255, 134, 45};
    for (int a = 0; a < 6; ++a) EXPECT_EQ(call.Arg(a + 1), ints[a]) << a;
    EXPECT_EQ(call.Arg(7), Arg32(t.t3));
    EXPECT_EQ(call.fpr[0], Bits(68.0f));
    EXPECT_EQ(call.fpr[1], Bits(t.y));
    EXPECT_EQ(call.fpr[2], Bits(504.0f));
    EXPECT_EQ(call.fpr[3], Bits(32.0f));
    EXPECT_EQ(call.fpr[4], Bits(4.0f));
    EXPECT_EQ(call.Ra(), game::kHubSubmenu2List + 16);
  }
}

TEST(HubSubmenu2List, WindowScheduleOpensTheWindowsOnFrames5And11) {
  // Both neighbours of each opening frame are tried, so a schedule that opened a window from frame
  // 5 onwards would fail at 6.
  for (u32 frame : {0u, 4u, 5u, 6u, 10u, 11u, 12u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(frame);
    ResetRuntime();
    Rows rows({game::kSchedule});
    StandIns s;
    s.Add(game::kWindow, StandIns::Returns(7));
    s.Strict({game::kSchedule});
    Put32(game::kWorkAreaWord, kR);
    Put32(kR + 24, frame);
    Put32(game::kScreenStateWord, 0x00900000);
    EXPECT_EQ(Call(game::kSchedule, {}, Returns::kWord).v0, 0u);
    const auto& calls = s.Calls(game::kWindow);
    if (frame == 5 || frame == 11) {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].Arg(0), frame == 5 ? 0x00900000u : 0x00900050u);
      // The return address tells the two call sites apart: +16 for the window of frame 5, +24 for
      // that of frame 11.
      EXPECT_EQ(calls[0].Ra(), game::kSchedule + (frame == 5 ? 16 : 24));
    } else {
      EXPECT_TRUE(calls.empty());
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
