// Record list screen 1's initialisation on poisoned memory: the whole 8176-byte state record
// checked byte for byte against the independent model 00213208_model.py (window layout, gauge
// cells, boxes, bar, marker, sprites, dialog, control fields; the unwritten bytes left poisoned)
// over a table of lists and capacities, with recording stand-ins for the slot search, the
// allocator, the record lookups, the text formatter and measures, the screen-pass object and
// the auto-repeat switch; the calls with their registers, the globals, the saved floats, the
// loop heads charged, worked values and the stop when no slot is free.
//
// Record list screen 1's loading step at its interface, frame by frame: the read started once on
// the first frame (recording stand-ins for the allocation and the background read), the frames
// that wait, and the completion frame with the real id search and field cutter over a fixture
// ListEntryFile whose ListEntryInfo lies at an odd offset (the picture upload and the assembly
// check recording stand-ins); the skipped picture, a read that completes at once, the reload
// after a cursor move and the stops as cases.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kBuffer = 0x01C40000, kRecord = 0x01C80000;
constexpr u32 kInfoOffset = 0x203, kPictureOffset = 0x400;

u32 RaOf(u32 k) { return game::kLoadingStep + 8 * (k + 1) + 8; }

// The ListEntryInfo in the file: field 0 "RED ARROW" and field 41 "X7 KNIGHT", blank
// padded, then bytes of their own.
std::vector<u8> InfoBytes() {
  std::vector<u8> b(136, ' ');
  const std::string f0 = "RED ARROW", f1 = "X7 KNIGHT";
  for (size_t i = 0; i < f0.size(); ++i) b[i] = static_cast<u8>(f0[i]);
  for (size_t i = 0; i < f1.size(); ++i) b[41 + i] = static_cast<u8>(f1[i]);
  for (u32 i = 82; i < 136; ++i) b[i] = static_cast<u8>(0x40 + i);
  return b;
}

// InfoBytes with both fields cut at their first blank (offsets 3 and 43).
std::vector<u8> CutInfo() {
  std::vector<u8> b = InfoBytes();
  b[3] = 0;
  b[43] = 0;
  return b;
}

struct StepFixture {
  // ids: the file's id list from +6; picture_word: the first word of the picture.
  explicit StepFixture(std::vector<u8> ids = {3, 1, 0xFF}, u32 picture_word = 0x10) {
    s.Add(game::kAllocate, StandIns::Returns(kBuffer));
    s.Add(game::kReadFile, [this](lifted::Context&) {
      // The request starts: the completion word is cleared (set again when completes_at_once).
      Put32(game::kReadDone, completes_at_once ? 1 : 0);
    });
    s.Add(game::kUpload);
    s.Add(game::kCheck);
    s.Capture(game::kCheck, {StandIns::At(game::kLoadState, 1), StandIns::At(game::kEntryInfo, 8)});
    Poison(kBuffer, 0x800, 0xEE);
    std::vector<u8> list(10, 0xEE);
    for (size_t i = 0; i < ids.size(); ++i) list[i] = ids[i];
    PutBytes(kBuffer + 6, list);
    Put32(kBuffer + 52, kInfoOffset);
    Put32(kBuffer + 56, kPictureOffset);
    PutBytes(kBuffer + kInfoOffset, InfoBytes());
    Put32(kBuffer + kPictureOffset, picture_word);
    Put8(game::kReadStarted, 0);
    Put8(game::kLoadState, 0);
    Put32(game::kCursorEntry, 5);
    Put32(game::kFileBase, 7000);
    Put32(game::kReadDone, 0x55);
    Put32(game::kDataWord, kRecord);
    Put32(game::kDataFileWord, 0);
    Put32(game::kIncomingFileWord, 0);
    Poison(game::kEntryInfo - 16, 136 + 32);
  }
  Rows rows{{game::kLoadingStep, game::kFindEntry, game::kCut}};
  StandIns s;
  bool completes_at_once = false;
};

// The completion frame's calls and effects.
void ExpectCompletion(const StandIns& s, bool uploads) {
  EXPECT_EQ(Get8(game::kLoadState), 30u);
  EXPECT_EQ(Get32(game::kIncomingFileWord), kBuffer);
  const auto& up = s.Calls(game::kUpload);
  ASSERT_EQ(up.size(), uploads ? 1u : 0u);
  if (uploads) {
    EXPECT_EQ(up[0].Arg(0), kBuffer + kPictureOffset);
    EXPECT_EQ(up[0].Arg(1), 0u);
    EXPECT_EQ(up[0].Arg(2), 1u);
    EXPECT_EQ(up[0].Ra(), RaOf(3));
    EXPECT_EQ(up[0].Sp(), kTestSp - 64);
  }
  ASSERT_EQ(s.Calls(game::kCheck).size(), 1u);
  const RecordedCall& check = s.Calls(game::kCheck)[0];
  EXPECT_EQ(check.Arg(0), 14u);
  EXPECT_EQ(check.Arg(1), kRecord + 42044);
  EXPECT_EQ(check.Arg(2), 0x003EEA60u);
  EXPECT_EQ(check.Arg(3), 1u);
  EXPECT_EQ(check.Ra(), RaOf(5));
  EXPECT_EQ(check.windows[0], std::vector<u8>{30}) << "the loading flag is set first";
  EXPECT_EQ(check.windows[1], std::vector<u8>(8, 0xCD)) << "the copy follows the check";
  EXPECT_EQ(GetBytes(game::kEntryInfo, 136), CutInfo());
  EXPECT_EQ(GetBytes(game::kEntryInfo - 16, 16), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(GetBytes(game::kEntryInfo + 136, 16), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(GetBytes(kBuffer + kInfoOffset, 136), InfoBytes()) << "the file is left alone";
}

TEST(ListScreen1LoadingStep, StartsTheReadOnceThenWaitsThenLoadsTheEntry) {
  StepFixture f;
  // Frame 1: the read starts and is still running.
  EXPECT_EQ(Call(game::kLoadingStep, {9, 9, 9, 9}, Returns::kWord).v0, 0xFFFFFFFFFFFFFFFFu);
  ASSERT_TRUE(CallsAre(f.s, {game::kAllocate, game::kReadFile}));
  const RecordedCall& alloc = f.s.Calls(game::kAllocate)[0];
  EXPECT_EQ(alloc.Arg(0), 0x48000u);
  EXPECT_EQ(alloc.Arg(1), 1u);
  EXPECT_EQ(alloc.Ra(), RaOf(0));
  EXPECT_EQ(alloc.Sp(), kTestSp - 64);
  const RecordedCall& read = f.s.Calls(game::kReadFile)[0];
  EXPECT_EQ(read.Arg(0), 7005u);
  EXPECT_EQ(read.Arg(1), kBuffer);
  EXPECT_EQ(read.Arg(2), 0u);
  EXPECT_EQ(read.Arg(3), 0u);
  EXPECT_EQ(read.Ra(), RaOf(1));
  EXPECT_EQ(Get8(game::kReadStarted), 1u);
  EXPECT_EQ(Get32(game::kDataFileWord), kBuffer);
  EXPECT_EQ(Get8(game::kLoadState), 0u);
  EXPECT_EQ(Get32(game::kIncomingFileWord), 0u);

  // Frames 2 and 3: still reading; the cursor entry changing does not start another read.
  Put32(game::kCursorEntry, 9);
  for (int frame = 2; frame <= 3; ++frame) {
    EXPECT_EQ(Call(game::kLoadingStep, {}, Returns::kWord).v0, 0xFFFFFFFFFFFFFFFFu) << frame;
  }
  EXPECT_EQ(f.s.Order().size(), 2u);
  EXPECT_EQ(GetBytes(game::kEntryInfo, 8), std::vector<u8>(8, 0xCD));

  // Frame 4: the read has completed.
  Put32(game::kReadDone, 1);
  EXPECT_EQ(Call(game::kLoadingStep, {}, Returns::kWord).v0, 1u);
  EXPECT_TRUE(CallsAre(f.s, {game::kAllocate, game::kReadFile, game::kUpload, game::kCheck}));
  ExpectCompletion(f.s, true);
}

TEST(ListScreen1LoadingStep, CompletionCases) {
  struct Case {
    const char* name;
    bool started;       // the read-started flag on entry (a reload after a cursor move)
    bool at_once;       // the read completes as it starts
    u32 picture_word;
    bool uploads;
  };
  for (const Case& k : {Case{"at once", false, true, 0x10, true}, Case{"picture 119 skipped", false, true, 119, false},
                        Case{"picture 118 uploaded", false, true, 118, true},
                        Case{"reload", true, false, 0x10, true}, Case{"reload, 119", true, false, 119, false}}) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    StepFixture f({3, 1, 0xFF}, k.picture_word);
    f.completes_at_once = k.at_once;
    if (k.started) {
      Put8(game::kReadStarted, 1);
      Put32(game::kDataFileWord, kBuffer);
      Put32(game::kReadDone, 1);
    }
    EXPECT_EQ(Call(game::kLoadingStep, {}, Returns::kWord).v0, 1u);
    EXPECT_EQ(f.s.Calls(game::kReadFile).size(), k.started ? 0u : 1u);
    EXPECT_EQ(f.s.Calls(game::kAllocate).size(), k.started ? 0u : 1u);
    ExpectCompletion(f.s, k.uploads);
  }
}

TEST(ListScreen1LoadingStep, TheIdsAreFoundAnywhereInTheList) {
  // The picture at position 3 and the ListEntryInfo at position 0 of a longer list.
  StepFixture f({3, 4, 2, 1, 0xFF});
  Put32(kBuffer + 52 + 12, kPictureOffset);
  Put32(kBuffer + 56, 0xDEAD);
  f.completes_at_once = true;
  EXPECT_EQ(Call(game::kLoadingStep, {}, Returns::kWord).v0, 1u);
  ExpectCompletion(f.s, true);
}

TEST(ListScreen1LoadingStep, AFileWithoutPictureOrListEntryInfoStopsTheRun) {
  for (const std::vector<u8>& ids : {std::vector<u8>{3, 0xFF}, std::vector<u8>{1, 0xFF},
                                     std::vector<u8>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4}}) {
    ResetRuntime();
    StepFixture f(ids);
    f.completes_at_once = true;
    EXPECT_THROW(Call(game::kLoadingStep), Unimplemented);
    EXPECT_TRUE(f.s.Calls(game::kCheck).empty());
    EXPECT_EQ(GetBytes(game::kEntryInfo, 8), std::vector<u8>(8, 0xCD));
  }
}

// ---- the initialisation ----

constexpr u32 kStateRecord = 0x01D00000, kFlags = 0x01C90000;

u32 InitRa(u32 k) { return game::kRecordListInit + 8 * (k + 1) + 8; }

struct InitCase {
  const char* name;
  std::vector<u32> available;  // flag indices set in category 14 (with varied non-zero values)
  u32 capacity;
  u32 arg;
  i8 slot_index;  // the game record's signed byte +42042
};

TEST(ListScreen1Init, FillsTheStateRecordByteForByte) {
  for (const InitCase& k :
       {InitCase{"flags 0, 2, 5; C = 3", {0, 2, 5}, 3, 1, 2}, InitCase{"empty list, C = 0", {}, 0, 0, 0},
        InitCase{"thirteen items from flag 1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 0, 2, -1},
        InitCase{"twelve items, C = 5", {3, 9, 17, 20, 21, 30, 33, 40, 41, 50, 62, 63}, 5, 0, 3},
        InitCase{"one item at flag 63, C = 1", {63}, 1, 2, 1}}) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    Rows rows{{game::kRecordListInit}};
    StandIns s;
    constexpr u32 kSlot = 3, kR = 7, kW = 36, kB0 = 40, kM = 5, kCentre = 0x43280000, kY = 0x43A10000;
    s.Add(game::kScreenSlot, StandIns::Returns(kSlot));
    s.Add(game::kAllocate, StandIns::Returns(kStateRecord));
    s.Add(game::kFindName, StandIns::Returns(kR));
    s.Add(game::kSprintf);
    s.Add(game::kTextWidth, StandIns::Returns(kW));
    s.Add(game::kFindList, StandIns::Returns(kB0));
    s.Add(game::kFindMessage, StandIns::Returns(kM));
    s.Add(game::kCentreText, [](lifted::Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA1]), kCentre); });
    s.Add(game::kPassObject);
    s.Add(game::kRepeatOn);
    Poison(kStateRecord - 16, 8176 + 32);
    std::vector<u8> flags(64, 0);
    std::string hex;
    for (size_t n = 0; n < k.available.size(); ++n) flags[k.available[n]] = static_cast<u8>(1 + 37 * n);
    for (u8 b : flags) {
      static const char* digits = "0123456789abcdef";
      hex += digits[b >> 4];
      hex += digits[b & 15];
    }
    Put32(game::kFirstFlags, kFlags);
    PutBytes(kFlags + 896, flags);
    Put32(game::kDataWord, kRecord);
    Put8(kRecord + 34172, static_cast<u8>(k.capacity));
    Put8(kRecord + 42042, static_cast<u8>(k.slot_index));
    Put16(kRecord + 41844 + 2 * k.slot_index, 0x1234);
    PutWords(game::kLeftEdges, {0x41000000, 0x41400000, 0x41800000});
    Put32(0x0043FF88, kY);
    Poison(game::kMenuScreenPassA, 0x60);
    Put32(game::kStateWord4415B4, 0);
    for (u32 g : {game::kReadStarted, game::kLoadState, game::kPulse, game::kSlide}) Put8(g, 0x77);
    for (u32 g : {game::kLeave, game::kCursorEntry, game::kCursorCopy, game::kOptionA}) Put32(g, 0x77777777);

    CallResult result = Call(game::kRecordListInit, {k.arg});

    // The record, against the model.
    const std::vector<std::vector<u32>> model = ModelRows(
        std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_014/00213208_model.py",
        hex + " " + std::to_string(k.capacity) + " " + std::to_string(0x41000000 + 0x400000 * k.arg) + " " +
            std::to_string(kSlot) + " " + std::to_string(k.arg) + " " + std::to_string(kR) + " " +
            std::to_string(kW) + " " + std::to_string(kB0) + " " + std::to_string(kM) + " " +
            std::to_string(kCentre) + " " + std::to_string(kY) + "\\n");
    ASSERT_EQ(model.size(), 1u);
    ASSERT_EQ(model[0].size(), 2044u);
    for (u32 w = 0; w < 2044; ++w) {
      ASSERT_EQ(Get32(kStateRecord + 4 * w), model[0][w]) << "record +" << 4 * w;
    }
    EXPECT_EQ(GetBytes(kStateRecord - 16, 16), std::vector<u8>(16, 0xCD));
    EXPECT_EQ(GetBytes(kStateRecord + 8176, 16), std::vector<u8>(16, 0xCD));

    // The globals.
    EXPECT_EQ(Get32(game::kStateWord4415B4), kStateRecord);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * kSlot), 0x00214528u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * kSlot), 0x00215828u);
    std::vector<u8> slots = GetBytes(game::kMenuScreenPassA, 0x60);
    for (u32 b = 0; b < 4; ++b) slots[4 * kSlot + b] = slots[0x30 + 4 * kSlot + b] = 0xCD;
    EXPECT_EQ(slots, std::vector<u8>(0x60, 0xCD)) << "the other slots' words are left alone";
    for (u32 g : {0x004415B2u, 0x00440BD2u, 0x0042198Cu, 0x0042198Du}) EXPECT_EQ(Get8(g), 0u) << std::hex << g;
    for (u32 g : {0x003F8900u, 0x0041EAD0u, 0x0041EAD4u}) EXPECT_EQ(Get32(g), 0u) << std::hex << g;
    EXPECT_EQ(Get32(game::kCursorEntry), k.available.empty() ? 64u : k.available[0]);
    EXPECT_EQ(Get16(game::kCapacityTotal), 0x1234u);

    // The calls.
    ASSERT_TRUE(CallsAre(s, {game::kScreenSlot, game::kAllocate, game::kFindName, game::kSprintf, game::kTextWidth,
                             game::kFindList, game::kFindMessage, game::kCentreText, game::kPassObject, game::kRepeatOn,
                             game::kRepeatOn, game::kRepeatOn, game::kRepeatOn}));
    std::vector<RecordedCall> order;
    std::map<u32, size_t> seen;
    for (u32 a : s.Order()) order.push_back(s.Calls(a)[seen[a]++]);
    for (u32 n = 0; n < order.size(); ++n) {
      EXPECT_EQ(order[n].Ra(), InitRa(n)) << n;
      EXPECT_EQ(order[n].Sp(), kTestSp - 208) << n;
    }
    EXPECT_EQ(order[1].Arg(0), 8176u);
    EXPECT_EQ(order[1].Arg(1), 0u);
    EXPECT_EQ(order[2].Arg(0), 18u);
    EXPECT_EQ(order[3].Arg(0), 0x01D24590u);
    EXPECT_EQ(order[3].Arg(1), 0x00440D20u);
    EXPECT_EQ(order[3].Arg(2), k.capacity);
    EXPECT_EQ(order[4].Arg(0), 0x01D24590u);
    EXPECT_EQ(order[5].Arg(0), 13u);
    EXPECT_EQ(order[6].Arg(0), 0u);
    EXPECT_EQ(order[7].Arg(0), 0x00404C64u + 76 * kM);
    EXPECT_EQ(order[7].Arg(1), kTestSp - 208);
    EXPECT_EQ(order[8].Arg(0), 0u);
    const u32 pads[4][2] = {{0, 0x10}, {0, 0x40}, {1, 0x10}, {1, 0x40}};
    for (u32 n = 0; n < 4; ++n) {
      const RecordedCall& r = order[9 + n];
      EXPECT_EQ(r.Arg(0), pads[n][0]) << n;
      EXPECT_EQ(r.Arg(1), 0u) << n;
      EXPECT_EQ(r.Arg(2), pads[n][1]) << n;
      EXPECT_EQ(r.Arg(3), 20u) << n;
      EXPECT_EQ(r.Arg(4), 10u) << n;
    }

    // The saved floats at their slots.
    EXPECT_EQ(Get32(kTestSp - 208 + 176), FloatCanary(20));
    EXPECT_EQ(Get32(kTestSp - 208 + 184), FloatCanary(21));
    EXPECT_EQ(Get32(kTestSp - 208 + 192), FloatCanary(22));
    (void)result;
  }
}

// Stand-ins that answer 0 (slot 0, every record index 0, a 36-pixel capacity text), a fresh
// record, the given category 14 flags and capacity.
struct PlainInit {
  PlainInit(const std::vector<u32>& available, u32 capacity) {
    s.Add(game::kScreenSlot, StandIns::Returns(0));
    s.Add(game::kAllocate, StandIns::Returns(kStateRecord));
    s.Add(game::kFindName, StandIns::Returns(0));
    s.Add(game::kSprintf);
    s.Add(game::kTextWidth, StandIns::Returns(36));
    s.Add(game::kFindList, StandIns::Returns(0));
    s.Add(game::kFindMessage, StandIns::Returns(0));
    s.Add(game::kCentreText);
    s.Add(game::kPassObject);
    s.Add(game::kRepeatOn);
    Poison(kStateRecord, 8176);
    std::vector<u8> flags(64, 0);
    for (u32 a : available) flags[a] = 1;
    Put32(game::kFirstFlags, kFlags);
    PutBytes(kFlags + 896, flags);
    Put32(game::kDataWord, kRecord);
    Put8(kRecord + 34172, static_cast<u8>(capacity));
    Put8(kRecord + 42042, 0);
  }
  Rows rows{{game::kRecordListInit}};
  StandIns s;
};

TEST(ListScreen1Init, LoopHeadsCharged) {
  // The gauge loop charges 0x213b40 once a cell; the list count (64 passes), the first-entry
  // search (flags 1 to 63 until the first set one), the row loop (V) and the list-entry loop (up
  // to the last set flag) charge the entry once a pass.
  struct Case {
    std::vector<u32> available;
    u32 capacity;
    size_t entry_heads;
  };
  for (const Case& k : {Case{{0, 2, 5}, 3, 64 + 0 + 3 + 6}, Case{{}, 0, 64 + 63}, Case{{9, 40}, 7, 64 + 9 + 2 + 41},
                        Case{{63}, 1, 64 + 63 + 1 + 64}}) {
    ResetRuntime();
    PlainInit f(k.available, k.capacity);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {0});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kRecordListInit);
    EXPECT_EQ(heads.Count(game::kRecordListInit), k.entry_heads) << k.available.size();
    EXPECT_EQ(heads.Count(0x00213B40), k.capacity);
    EXPECT_EQ(heads.Heads().size(), k.entry_heads + k.capacity);
  }
}

TEST(ListScreen1Init, WorkedValues) {
  // Numbers worked by hand for flags 0, 2 and 5 and C = 3 (independent of the model).
  PlainInit f({0, 2, 5}, 3);
  Call(game::kRecordListInit, {0});
  const u32 v = 3;
  EXPECT_EQ(Get16(kStateRecord + 8154), 3u);
  EXPECT_EQ(Get16(kStateRecord + 8162), 2u);
  EXPECT_EQ(GetF32(kStateRecord + 6496 + 16), 364.0f) << "a 36-pixel text ends at 400";
  for (u32 i = 0; i < 3; ++i) {
    const u32 box = kStateRecord + 6544 + 48 * i;
    EXPECT_EQ(GetF32(box + 20), 57.0f + 28.0f * i);
    EXPECT_EQ(Get32(box + 28), 106 + i);
    const u32 shown[3] = {0, 2, 5};
    EXPECT_EQ(Get32(box + 32), 0x00407264u + 32 * shown[i]);
  }
  for (u32 j = 0; j < 3; ++j) {
    const u32 cell = kStateRecord + 80 * (2 * v + 7 + j);
    EXPECT_EQ(GetF32(cell + 0), 556.0f - 8.0f * j);
    EXPECT_EQ(GetF32(cell + 8), 564.0f - 8.0f * j);
    EXPECT_EQ(Get32(cell + 64), 2 * v + 22 + j);
  }
  for (u32 r = 0; r < 3; ++r) EXPECT_EQ(Get32(kStateRecord + 80 * (1 + r) + 60), 35 - 5 * r);
}

TEST(ListScreen1Init, NoFreeScreenSlotStopsTheRun) {
  Rows rows{{game::kRecordListInit}};
  StandIns s;
  s.Add(game::kScreenSlot, StandIns::Returns(0xFFFFFFFF));
  s.Add(game::kAllocate, StandIns::Returns(kStateRecord));
  Poison(0x004244B0, 0x60);
  EXPECT_THROW(Call(game::kRecordListInit, {0}), Unimplemented);
  EXPECT_TRUE(s.Calls(game::kAllocate).empty());
  EXPECT_EQ(GetBytes(0x004244B0, 0x60), std::vector<u8>(0x60, 0xCD));
}

}  // namespace
}  // namespace zo2zori::testing
