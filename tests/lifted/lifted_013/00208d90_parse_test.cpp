// Machine screen variant 2's data parse, run as the loading phase runs it: the read protocol (the
// load flag, the buffer, the file named by the selected slot's part word, -1 while the read runs),
// then a whole run of the selectors 0 to 13 over fixture part files in the current MenuDataBlock
// (the second one), with the part data blocks, the model blocks, the record pairs and the
// MenuDataBlock slots checked byte for byte against an independent model of the copies (text
// fields cut at their first blank, 00208d90_parse_model.py), the picture uploads from the file's
// offsets, the member jump through a fixture table holding the members in address order, table
// targets inside and outside the routine, the unaligned slot copy and the budget sweep. The id
// search, the copy and the field cut are the real routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_013/00208d90_parse_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

using namespace screen2_parse;

GuestResult Step() {
  lifted::Context ctx = NewGuestContext();
  return CallGuest(ctx, game::kPaEntry, Returns::kWordPair);
}

TEST(MachineScreen2Parse, ReadsTheSlotsFileInTheBackgroundAndReturnsMinusOneUntilItEnds) {
  for (u32 k : {5u, 6u}) {
    SCOPED_TRACE(k);
    ResetRuntime();
    Rows rows({game::kPaEntry, game::kFindEntry, game::kMemCopy, game::kCut});
    Parse p;
    p.s.Capture(game::kAllocate, {StandIns::At(game::kParseFlag, 4)});
    Lay(p);
    Put8(game::kLoadState, static_cast<u8>(k));
    GuestResult r = Step();
    EXPECT_EQ(r.Word(), -1);
    EXPECT_EQ(r.v1, 0u);
    ASSERT_TRUE(CallsAre(p.s, {game::kAllocate, game::kReadFile}));
    EXPECT_EQ(p.s.Calls(game::kAllocate)[0].Arg(0), 0x48000u);
    EXPECT_EQ(p.s.Calls(game::kAllocate)[0].Arg(1), 1u);
    EXPECT_EQ(p.s.Calls(game::kAllocate)[0].Ra(), 0x002095C4u);
    EXPECT_EQ(p.s.Calls(game::kAllocate)[0].windows[0], (std::vector<u8>{1, 0, 0, 0})) << "the flag is set first";
    const RecordedCall& read = p.s.Calls(game::kReadFile)[0];
    EXPECT_EQ(read.Arg(0), FileNumber(k));
    EXPECT_EQ(read.Arg(1), kBuffer);
    EXPECT_EQ(read.Arg(2), 0u);
    EXPECT_EQ(read.Arg(3), 0u);
    EXPECT_EQ(read.Ra(), k == 5 ? 0x00209624u : 0x00209640u);
    EXPECT_EQ(Get32(game::kParseFlag), 1u);
    EXPECT_EQ(Get32(game::kFileBuffer), kBuffer);
    // A pending read: no call, -1, nothing changed.
    r = Step();
    EXPECT_EQ(r.Word(), -1);
    EXPECT_EQ(p.s.Order().size(), 2u);
    EXPECT_EQ(Get32(game::kParseFlag), 1u);
    EXPECT_EQ(Get8(game::kLoadState), k);
    // The read ended: the whole step and the finish.
    Put32(game::kReadDone, FileNumber(k) + 1);
    r = Step();
    EXPECT_EQ(r.Word(), static_cast<i32>(k + 1));
    EXPECT_EQ(Get8(game::kLoadState), k + 1);
    EXPECT_EQ(Get32(game::kParseFlag), 0u);
    EXPECT_EQ(Get32(game::kFileBuffer), 0u);
    ASSERT_EQ(p.s.Calls(game::kHeapFree).size(), 1u);
    EXPECT_EQ(p.s.Calls(game::kHeapFree)[0].Arg(0), kBuffer);
    EXPECT_EQ(p.s.Calls(game::kHeapFree)[0].Ra(), 0x0020ABC8u);
  }
}

// The whole run, step by step, against the model.
TEST(MachineScreen2Parse, AWholeRunCopiesWhatTheModelCopies) {
  Rows rows({game::kPaEntry, game::kFindEntry, game::kMemCopy, game::kCut});
  Parse p;
  Lay(p);
  std::string input;
  for (u32 k = 0; k < 14; ++k) {
    char head[64];
    std::snprintf(head, sizeof head, "s %u %u %x ", k, Present(k) ? 1 : 0, SizeOf(k));
    input += head + Hex(p.files[FileNumber(k)]) + "\\n";
  }
  const std::vector<std::vector<u32>> model =
      HexRows(ModelText(ZO2ZORI_SOURCE_DIR "/tests/lifted/lifted_013/00208d90_parse_model.py", input));
  ASSERT_EQ(model.size(), 14u * 5u);
  std::vector<u8> want_slots(0x8D50 - 0x8450, 0xCD);
  u32 first_set = 0, second_set = 0;
  for (u32 k = 0; k < 14; ++k) {
    SCOPED_TRACE(k);
    const std::vector<u32>* m = &model[5 * k];
    const size_t blocks_before = p.blocks.size();
    const size_t uploads_before = p.s.Calls(game::kUpload).size();
    EXPECT_EQ(Step().Word(), -1);
    Put32(game::kReadDone, FileNumber(k) + 1);
    const u32 file = Get32(game::kFileBuffer);
    EXPECT_EQ(Step().Word(), static_cast<i32>(k + 1));
    // Part data: block A, and block B for 5 to 9.
    const u32 pair = game::kMenuDataBlock1 + 0xA2F0 + 8 * k;
    ASSERT_GT(p.blocks.size(), blocks_before + 1);
    const Block a = p.blocks[blocks_before + 1];
    EXPECT_EQ(Get32(pair), a.address);
    EXPECT_EQ(a.size, SizeOf(k));
    EXPECT_EQ(GetBytes(a.address, a.size), BytesOfWords(m[0])) << "block A";
    if (k >= 5 && k <= 9) {
      const Block b = p.blocks[blocks_before + 2];
      EXPECT_EQ(Get32(pair + 4), b.address);
      EXPECT_EQ(GetBytes(b.address, b.size), BytesOfWords(m[1])) << "block B";
    } else {
      EXPECT_EQ(Get32(pair + 4), 0u);
    }
    // Pictures: the first four id 1 entries, up to an offset of -1, from the file in place.
    std::vector<u32> want_uploads;
    if (Present(k)) {
      const std::vector<u8>& f = p.files[FileNumber(k)];
      for (u32 i = 0; i < 8 && want_uploads.size() < 4; ++i) {
        if (f[6 + i] == 0xFF) break;
        if (f[6 + i] != 1) continue;
        const u32 off = Get32(file + 52 + 4 * i);
        if (off == 0xFFFFFFFF) break;
        want_uploads.push_back(file + off);
      }
    }
    if (k == 2) want_uploads.push_back(game::kMenuDataBlock1);
    std::vector<u32> uploads;
    for (size_t i = uploads_before; i < p.s.Calls(game::kUpload).size(); ++i) {
      const RecordedCall& u = p.s.Calls(game::kUpload)[i];
      uploads.push_back(static_cast<u32>(u.Arg(0)));
      EXPECT_EQ((std::vector<u64>{u.Arg(1), u.Arg(2), u.Arg(3), u.Arg(4)}), (std::vector<u64>{0, 1, 0, 0}));
    }
    EXPECT_EQ(uploads, want_uploads);
    if (k == 11) {
      // Each picture also copied into a 0x18000-byte block; +0xA360 holds the second.
      const Block c1 = p.blocks[blocks_before + 2], c2 = p.blocks[blocks_before + 3];
      EXPECT_EQ(c1.size, 0x18000u);
      EXPECT_EQ(Get32(game::kMenuDataBlock1 + 0xA360), c2.address);
      EXPECT_EQ(GetBytes(c1.address, 32), GetBytes(want_uploads[0], 32));
      EXPECT_EQ(GetBytes(c2.address, 32), GetBytes(want_uploads[1], 32));
    }
    // Model blocks, into the next slot of their set.
    const std::vector<u8> models = BytesOfWords(m[2]);
    auto model_slot = [&](u32 word, size_t from, size_t length) {
      const u32 block = Get32(word);
      ASSERT_NE(block, 0u);
      std::vector<u8> want(models.begin() + static_cast<long>(from), models.begin() + static_cast<long>(from + length));
      EXPECT_EQ(GetBytes(block, static_cast<u32>(length)), want);
      EXPECT_EQ(Get8(block + static_cast<u32>(length)), 0xCDu) << "the copy stops at the entry's length";
    };
    if (k <= 3) {
      if (Present(k)) {
        model_slot(game::kMenuDataBlock1 + 0x8330 + 80 * first_set, 0, 40);
      } else {
        EXPECT_EQ(Get32(game::kMenuDataBlock1 + 0x8330 + 80 * first_set), 0u);
      }
      EXPECT_EQ(Get32(game::kFirstModels), ++first_set);
    } else if (k >= 9) {
      if (Present(k)) {
        model_slot(game::kMenuDataBlock1 + 0x8100 + 80 * second_set, 0, 40);
        if (k == 9) model_slot(game::kMenuDataBlock1 + 0x8100 + 80 * (second_set + 1), 40, 44);
      } else {
        EXPECT_EQ(Get32(game::kMenuDataBlock1 + 0x8100 + 80 * second_set), 0u);
      }
      second_set += k == 9 ? 2 : 1;
      EXPECT_EQ(Get32(game::kSecondModels), second_set);
    } else {
      EXPECT_TRUE(models.empty());
      EXPECT_EQ(Get32(game::kFirstModels), first_set) << "4 to 8 leave both counts";
      EXPECT_EQ(Get32(game::kSecondModels), second_set);
    }
    // The record pair and the slot.
    const u32 r = m[4][0], n = m[4][1], d = m[4][2];
    EXPECT_EQ(GetBytes(r, 2 * n), BytesOfWords(m[3])) << "record pair";
    if (Present(k)) {
      const std::vector<u8> pair_bytes = BytesOfWords(m[3]);
      std::copy(pair_bytes.begin(), pair_bytes.begin() + n, want_slots.begin() + (d - 0x8450));
    }
  }
  EXPECT_EQ(GetBytes(game::kMenuDataBlock1 + 0x8450, 0x8D50 - 0x8450), want_slots) << "the MenuDataBlock's text slots";
  EXPECT_EQ(GetBytes(game::kMenuDataBlock0 + 0x8000, 0xA480 - 0x8000), std::vector<u8>(0xA480 - 0x8000, 0xCD))
      << "block 0 untouched";
  EXPECT_EQ(Get32(game::kMenuDataBlock1 + 0x8100 + 80 * 6), 0xCDCDCDCDu)
      << "the seventh second-set slot is not written";
  EXPECT_EQ(GetString(game::kMenuDataBlock1 + 0x8450), "PART0");
  EXPECT_EQ(GetString(game::kMenuDataBlock1 + 0x8450 + 41), "MAKER0");
  EXPECT_EQ(Get8(game::kMenuDataBlock1 + 0x8660), 0u) << "category 3's first field starts with a blank";
}

TEST(MachineScreen2Parse, AnUnalignedSlotGetsTheSameBytes) {
  // Category 1 (176 bytes, ending in member 9's 16-byte step) with the MenuDataBlock word 4 bytes
  // off: the unaligned loop runs.
  Rows rows({game::kPaEntry, game::kFindEntry, game::kMemCopy, game::kCut});
  Parse p;
  Lay(p, game::kMenuDataBlock1 + 4);
  Put8(game::kLoadState, 1);
  Step();
  Put32(game::kReadDone, 1);
  EXPECT_EQ(Step().Word(), 2);
  const u32 r = 0x004219A0 + 2 * 160, n = 176;
  EXPECT_EQ(GetBytes(game::kMenuDataBlock1 + 4 + 0x84F0, n), GetBytes(r, n));
  EXPECT_EQ(Get8(game::kMenuDataBlock1 + 4 + 0x84F0 + n), 0xCDu);
  EXPECT_EQ(Get8(game::kMenuDataBlock1 + 4 + 0x84F0 - 1), 0xCDu);
  EXPECT_EQ(GetString(r), "PART1");
  EXPECT_EQ(GetString(r + n + 41), "MAKER1");
}

TEST(MachineScreen2Parse, MemberTableWordsResumeAtTheirInstructionOrJumpOut) {
  struct Case {
    const char* name;
    u32 target;
    bool member1;   // member 1's copies ran (the record pair of selector 0)
    bool finished;  // the finish ran
  };
  const Case cases[] = {
      {"member 1", 0x00209B5C, true, true},
      {"the jump's delay slot runs on into member 1", 0x00209B58, true, true},
      {"the finish", 0x0020ABC0, false, true},
      {"outside", 0x00300000, false, false},
      {"not aligned", 0x00209B5E, false, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kPaEntry, game::kFindEntry, game::kMemCopy, game::kCut});
    Parse p;
    if (!t.finished) p.s.Add(t.target);
    Lay(p);
    Put32(game::kMemberTable, t.target);
    Step();
    Put32(game::kReadDone, 1);
    lifted::Context ctx = NewGuestContext();
    std::vector<std::string> slips;
    const GuestResult r = CallGuestChecked(ctx, game::kPaEntry, Returns::kNothing, &slips);
    if (t.member1) {
      EXPECT_EQ(GetString(game::kPairs), "PART0");
      EXPECT_EQ(GetString(game::kPairs + 160 + 41), "MAKER0");
    } else {
      EXPECT_EQ(Get8(game::kPairs), 0x2Eu);
    }
    if (t.finished) {
      EXPECT_TRUE(slips.empty()) << slips[0];
      EXPECT_EQ(r.Word(), 1);
      EXPECT_EQ(Get8(game::kLoadState), 1u);
    } else {
      ASSERT_EQ(p.s.Calls(t.target).size(), 1u);
      EXPECT_EQ(p.s.Calls(t.target)[0].Sp(), kFrame) << "the frame is not undone";
      EXPECT_EQ(p.s.Calls(t.target)[0].Ra(), 0x00209B30u);
      EXPECT_EQ(Get8(game::kLoadState), 0u);
    }
  }
}

TEST(MachineScreen2Parse, TheJumpsDelaySlotCostsOneUnitMore) {
  std::vector<size_t> units;
  for (u32 target : {0x00209B5Cu, 0x00209B58u}) {
    ResetRuntime();
    Rows rows({game::kPaEntry, game::kFindEntry, game::kMemCopy, game::kCut});
    Parse p;
    Lay(p);
    Put32(game::kMemberTable, target);
    Step();
    Put32(game::kReadDone, 1);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kPaEntry);
    size_t own = 0;
    for (u32 h : heads.Heads()) own += h >= game::kPaEntry && h < game::kParseEnd ? 1 : 0;
    units.push_back(own);
    if (target == 0x00209B58u) {
      EXPECT_EQ(heads.Count(0x00209B58), 1u);
    }
  }
  EXPECT_EQ(units[1], units[0] + 1);
}

TEST(MachineScreen2Parse, BudgetSweep) {
  for (u32 k : {0u, 2u, 4u, 9u, 11u}) {
    SCOPED_TRACE(k);
    ResetRuntime();
    Rows rows({game::kPaEntry, game::kFindEntry, game::kMemCopy, game::kCut});
    Parse p;
    BudgetSweep([&p, k](lifted::Context& ctx) {
      p.next = kHeap;
      p.blocks.clear();
      const size_t mark = p.s.Order().size();
      Lay(p);
      Put8(game::kLoadState, static_cast<u8>(k));
      Put32(game::kParseFlag, 1);
      Put32(game::kFileBuffer, kBuffer);
      PutBytes(kBuffer, p.files[FileNumber(k)]);
      Put32(game::kReadDone, 1);
      const GuestResult r = CallGuest(ctx, game::kPaEntry, Returns::kWordPair);
      std::string left = std::to_string(r.v0);
      for (u32 w : GetWords(game::kMenuDataBlock1 + 0x8100, (0xA480 - 0x8100) / 4)) left += " " + std::to_string(w);
      for (u32 w : GetWords(game::kPairs, (game::kPairsEnd - game::kPairs) / 4)) left += " " + std::to_string(w);
      for (const Block& b : p.blocks) {
        for (u32 w : GetWords(b.address, std::min(b.size, 256u) / 4)) left += " " + std::to_string(w);
      }
      for (size_t i = mark; i < p.s.Order().size(); ++i) left += " c" + std::to_string(p.s.Order()[i]);
      return left;
    });
  }
}

}  // namespace
}  // namespace zo2zori::testing
