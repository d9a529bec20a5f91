// The machine screen's init at its interface, on poisoned guest memory, with recording stand-ins
// for the screen slot, heap, part search, message, text-width and key-repeat services. The state
// record is compared byte for byte with an image laid from the record's tables (every byte the
// tables do not list stays poisoned); the assembly repairs run over fixture item tables.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Fixture addresses.
constexpr u32 kRecord = 0x01C10000, kOldRecord = 0x01C20000, kData = 0x01C30000;
// Each table takes 14 rows of 64 signed count bytes, 0x380 in all, so the 0x400 spacing keeps them
// apart. The single 0x1000 poison fill from kTable0 covers both tables and kLoose.
constexpr u32 kTable0 = 0x01C40000, kTable1 = 0x01C40400, kLoose = 0x01C40800;
constexpr u32 kSlot = 3, kMessage = 2;
constexpr float kCentre = 321.5f;

// An assembly is 60 bytes: 14 part words, one per category with -1 for an empty one, then a word
// at 0x38 that a category 1 repair clears.
u32 Assembly(u32 n) { return kData + 0x8000 + 60 * n; }

// The state record as the tables lay it: a poisoned image with the listed fields written.
class Image {
 public:
  // The size equals the init's allocation request and the fill byte equals the poison, so a field
  // the init writes but the image omits shows up as a difference.
  Image() : bytes_(0x790, 0xCD) {}
  void W8(u32 off, u8 v) { bytes_[off] = v; }
  // Stores the low byte first, matching the guest's little-endian words.
  void W32(u32 off, u32 v) {
    for (int i = 0; i < 4; ++i) bytes_[off + i] = static_cast<u8>(v >> (8 * i));
  }
  void F(u32 off, float v) { W32(off, Bits(v)); }
  const std::vector<u8>& Bytes() const { return bytes_; }

 private:
  std::vector<u8> bytes_;
};

// Lays one window record. Records are 0x50 apart, but the last field written is the byte at 0x4D,
// so the two bytes after it are expected to stay poisoned.
void Window(Image& m, u32 w, float x0, float y0, float x1, float y1, i32 index, i32 delay, i32 id, i32 last,
            u8 b4c, u8 b4d) {
  const float style[] = {16, 16, 7, 50, 5, 125, 150, 128, -1, -1};
  m.F(w + 0x00, x0);
  m.F(w + 0x04, y0);
  m.F(w + 0x08, x1);
  m.F(w + 0x0C, y1);
  for (u32 i = 0; i < 10; ++i) m.F(w + 0x10 + 4 * i, style[i]);
  m.W32(w + 0x38, static_cast<u32>(index));
  m.W32(w + 0x3C, static_cast<u32>(delay));
  m.W32(w + 0x40, static_cast<u32>(id));
  m.W32(w + 0x44, 1);
  m.W32(w + 0x48, static_cast<u32>(last));
  m.W8(w + 0x4C, b4c);
  m.W8(w + 0x4D, b4d);
}

// Lays twelve windows from 0, ten boxes from 0x4B0, the bar at 0x690, the dialog at 0x6D0 and the
// loose state from 0x738. The windows end at 0x3C0, so the gap up to 0x4B0 must stay poisoned.
// Only the two parameters vary between a first and a repeated init.
std::vector<u8> ExpectedRecord(u32 reentered, u8 hold_mode) {
  Image m;
  Window(m, 0, 164, 24, 320, 40, -1, -1, 13, -1, 0, 0xFF);
  // The delays drop by 5 per window and stop at 0. Window 0 spans y 56 to 80 with delay 35 and id
  // 14; window 9 spans 344 to 368 with delay 0 and id 23.
  const i32 delays[] = {35, 30, 25, 20, 15, 10, 5, 0, 0, 0};
  for (u32 k = 0; k < 10; ++k) {
    const float y = 56.0f + 32.0f * static_cast<float>(k);
    Window(m, 0x50 * (k + 1), 16, y, 196, y + 24, static_cast<i32>(k), delays[k], static_cast<i32>(14 + k), 0, 1,
           0);
  }
  Window(m, 0x50 * 11, 16, 408, 624, 424, -1, -1, 24, -1, 0, 0xFF);
  // Box k starts 5 below the top of window k + 1, at 61 + 32 * k. For k = 9 the record is at 0x660
  // with id 36 and pointer 0x3EE984. Offsets not set here, such as 0x0C and 0x24, must keep the
  // poison.
  for (u32 k = 0; k < 10; ++k) {
    const u32 b = 0x4B0 + 0x30 * k;
    m.F(b + 0x00, 210);
    m.F(b + 0x04, 210);
    m.F(b + 0x08, 210);
    m.F(b + 0x10, 24);
    m.F(b + 0x14, 61.0f + 32.0f * static_cast<float>(k));
    m.F(b + 0x18, 15);
    m.W32(b + 0x1C, 27 + k);
    m.W32(b + 0x20, 0x3EE8D0 + 0x14 * k);
    m.W8(b + 0x26, 1);
  }
  const u32 bar = 0x690;
  m.F(bar + 0x00, 12);
  m.F(bar + 0x04, 52);
  m.F(bar + 0x08, 200);
  m.F(bar + 0x0C, 84);
  m.F(bar + 0x10, 32);
  m.W32(bar + 0x20, 10);
  m.W32(bar + 0x24, 0xFFFFFFFF);
  m.W32(bar + 0x28, 0xFFFFFFFF);
  // The same number is the second argument of the message lookup.
  m.W32(bar + 0x2C, 0x19A);
  m.W8(bar + 0x30, 0);
  m.W8(bar + 0x31, 1);
  const u32 d = 0x6D0;
  const float dialog[] = {100, 180, 540, 268, 108, 188, 532, 260, 116, 192, kCentre, 220, 208, 222, 248, 222, 104};
  for (u32 i = 0; i < 17; ++i) m.F(d + 4 * i, dialog[i]);
  m.W32(d + 0x44, 0);
  m.W32(d + 0x48, 100);
  m.W8(d + 0x4C, 1);
  m.W32(d + 0x50, 0x440B18);
  // Message records are 76 bytes apart, so message 2 is at 0x404D48, the address also passed to
  // the text-width service.
  m.W32(d + 0x54, 0x404CB0 + 76 * kMessage);
  m.W8(d + 0x58, 2);
  // A later init reads this slot from the old record to know which two pass entries to clear.
  m.W32(0x738, kSlot);
  m.W32(0x73C, 0);
  m.W32(0x740, 0);
  m.W32(0x744, reentered);
  m.W8(0x780, 0);
  m.W8(0x781, hold_mode);
  m.W8(0x782, 0);
  m.W8(0x783, 0);
  m.W8(0x784, 0);
  return m.Bytes();
}

// Menu globals, the machine data block with three whole assemblies (category 1 holding part 4,
// every other slot empty), item tables with a count of 1 for part 4 of category 1, and the
// stand-ins. The heap hands out kRecord, the slot finder kSlot, the message lookup kMessage; the
// text-width service stores kCentre at its a1.
struct Screen {
  Rows rows{game::kMachineInit};
  StandIns s;

  Screen() {
    s.Add(game::kScreenSlot, StandIns::Returns(kSlot));
    s.Add(game::kAllocate, StandIns::Returns(kRecord));
    s.Add(game::kHeapFree);
    s.Add(game::kRepeatOn);
    s.Add(game::kRepeatOff);
    // All ones, -1 as a signed result, means that the search found no part. By default neither
    // search is reached, since every assembly has a category 1 part.
    s.Add(game::kFirstItem, StandIns::Returns(0xFFFFFFFFFFFFFFFFull));
    s.Add(game::kSecondItem, StandIns::Returns(0xFFFFFFFFFFFFFFFFull));
    s.Add(game::kFindMessage, StandIns::Returns(kMessage));
    s.Add(game::kCentreText,
          [](lifted::Context& ctx) { Put32(static_cast<u32>(ctx.gpr[lifted::kA1]), Bits(kCentre)); });
    Poison(game::kScreenState, 0x2D0);
    Poison(game::kCursorCopy, 4);
    Poison(game::kTreeCounter, 0x20);
    Poison(game::kLoadCategory, 0x10);
    Poison(game::kPreviousAssembly, 8);
    // The fill starts one word early and runs past the used entries, so that writes to
    // neighbouring slots can be seen.
    Poison(game::kMenuScreenPassA - 4, 0x70);
    Poison(kRecord, 0x790);
    Poison(kData, 0xA480);
    Poison(kTable0, 0x1000);
    // The values go in after the poison fills, which cover some of the same memory. A zero record
    // pointer and a zero init flag are what make this a first init.
    Put32(game::kRecordWord440B14, 0);
    Put8(game::kInitFlag, 0);
    Put8(game::kModeFlag, 0);
    Put32(game::kDataWord, kData);
    Put32(game::kFirstFlags, kTable0);
    Put32(game::kSecondFlags, kTable1);
    // The word at 0x38 is left poisoned on purpose: a repair clears it, so it tells a repaired
    // assembly from an untouched one.
    for (u32 n = 0; n < 3; ++n) {
      for (u32 k = 0; k < 14; ++k) Put32(Assembly(n) + 4 * k, 0xFFFFFFFF);
      Put32(Assembly(n) + 4, 4);
    }
    // The current assembly is given twice, as an index here and as a pointer in kPartListWord. The
    // index selects the halfword to clear and the pointer the record to edit, so a test that moves
    // one normally has to move the other.
    Put8(kData + 0xA43A, 1);
    Put32(game::kPartListWord, Assembly(1));
    for (u32 i = 0; i < 14 * 64; ++i) {
      Put8(kTable0 + i, 0);
      Put8(kTable1 + i, 0);
    }
    // A count is at table + 64 * category + part, here category 1, part 4. Without it the init
    // would empty that category in the current assembly and search for another part.
    Put8(kTable0 + 64 + 4, 1);
  }

  // Returns nothing: the effects are read from guest memory and from the recorded calls. The loop
  // heads are collected only when a list is passed.
  void Run(u32 cursor, RecordList<u32>* heads = nullptr) {
    lifted::Context ctx = NewGuestContext();
    LoopHeads h(ctx);
    h.Refill(0);
    SetArgs(ctx, {Arg32(cursor)});
    CallGuest(ctx, game::kMachineInit);
    if (heads) *heads = h.Heads();
  }
};

TEST(MachineScreenInit, FirstInitLaysTheWholeRecordAndTheGlobals) {
  Screen f;
  // Taken after the fixture is complete. 0x800 bytes from kTable0 reach over both count tables.
  MemorySnapshot data({{kData, 0xA480}, {kTable0, 0x800}});
  RecordList<u32> heads;
  f.Run(7, &heads);

  EXPECT_EQ(GetBytes(kRecord, 0x790), ExpectedRecord(0, 1));
  EXPECT_EQ(Get32(game::kRecordWord440B14), kRecord);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * kSlot), 0x001DC098u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * kSlot), 0x001DCF78u);
  // The slot below in one pass table and the slot above in the other must still be poisoned, so an
  // index off by one in either direction is noticed.
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * kSlot - 4), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * kSlot + 4), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 7u);
  EXPECT_EQ(Get32(game::kCursorCopy), 7u);
  EXPECT_EQ(Get8(game::kInitFlag), 1u);
  EXPECT_EQ(Get8(game::kReloadRequest), 0u);
  EXPECT_EQ(Get8(0x441535), 0xCDu);
  EXPECT_EQ(Get32(game::kLoadCategory), 0u);
  EXPECT_EQ(Get32(game::kExtraBlockCountB), 0u);
  EXPECT_EQ(Get32(game::kListRecordCountA), 0u);
  EXPECT_EQ(Get32(game::kDecided), 0xCDCDCDCDu) << "state_request is not touched";
  EXPECT_EQ(Get32(game::kMachineArg), 0xCDCDCDCDu) << "state is not touched";
  EXPECT_TRUE(data.Changes().empty()) << "whole assemblies with counted parts stay as they are";

  // Fatal because the checks below index the recorded calls, which is valid only if each of them
  // was made.
  ASSERT_TRUE(CallsAre(f.s, {game::kScreenSlot, game::kAllocate, game::kFindMessage, game::kCentreText, game::kRepeatOn,
                             game::kRepeatOn}));
  const RecordedCall& alloc = f.s.Calls(game::kAllocate)[0];
  EXPECT_EQ(alloc.Arg(0), 0x790u);
  EXPECT_EQ(alloc.Arg(1), 0u);
  EXPECT_EQ(alloc.Ra(), 0x001DB99Cu);
  EXPECT_EQ(f.s.Calls(game::kScreenSlot)[0].Ra(), 0x001DB958u);
  const RecordedCall& msg = f.s.Calls(game::kFindMessage)[0];
  EXPECT_EQ(msg.Arg(0), 0u);
  EXPECT_EQ(msg.Arg(1), 0x19Au);
  EXPECT_EQ(msg.Ra(), 0x001DBF18u);
  const RecordedCall& width = f.s.Calls(game::kCentreText)[0];
  EXPECT_EQ(width.Arg(0), 0x404CB0u + 76 * kMessage);
  // The text-width service gets a local of the init's own frame to write to; the value is then
  // copied into the record.
  EXPECT_EQ(width.Arg(1), kTestSp - 0x80);
  EXPECT_EQ(width.Ra(), 0x001DBF38u);
  // Repeat is switched on for the same two masks that a repeated init first switches off.
  const u32 masks[] = {0x10, 0x40}, sites[] = {0x001DC044, 0x001DC05C};
  for (int i = 0; i < 2; ++i) {
    const RecordedCall& r = f.s.Calls(game::kRepeatOn)[i];
    EXPECT_EQ(r.Arg(0), 0u);
    EXPECT_EQ(r.Arg(1), 0u);
    EXPECT_EQ(r.Arg(2), masks[i]);
    EXPECT_EQ(r.Arg(3), 20u);
    EXPECT_EQ(r.Arg(4), 10u);
    EXPECT_EQ(r.Ra(), sites[i]);
  }
  // One unit at the entry for each pass: 3 assemblies, 14 categories, 10 windows, 10 boxes.
  EXPECT_EQ(heads, std::vector<u32>(37, game::kMachineInit));
}

TEST(MachineScreenInit, SecondInitRemovesTheOldScreenAndSeesTheMenuEntered) {
  // Of the flag values tried, 0 and 2 give a hold mode of 1, and only 1 gives 0.
  for (u8 mode_flag : {u8{1}, u8{2}}) {
    SCOPED_TRACE(static_cast<int>(mode_flag));
    Screen f;
    Poison(kOldRecord, 0x790);
    // The old slot, 5, differs from the new one, 3, so clearing the old entries cannot be mistaken
    // for, or hidden by, filling the new ones.
    Put32(kOldRecord + 0x738, 5);
    Put32(game::kRecordWord440B14, kOldRecord);
    Put32(game::kMenuScreenPassA + 4 * 5, 0x001DC098);
    Put32(game::kMenuScreenPassB + 4 * 5, 0x001DCF78);
    Put8(game::kInitFlag, 1);
    Put8(game::kModeFlag, mode_flag);
    f.Run(3);

    EXPECT_EQ(GetBytes(kRecord, 0x790), ExpectedRecord(1, mode_flag == 1 ? 0 : 1));
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * 5), 0u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * 5), 0u);
    EXPECT_EQ(Get32(game::kRecordWord440B14), kRecord);
    // The order matters: key repeat goes off and the old record is freed before the new slot and
    // record are requested.
    ASSERT_TRUE(CallsAre(f.s, {game::kRepeatOff, game::kRepeatOff, game::kHeapFree, game::kScreenSlot, game::kAllocate,
                               game::kFindMessage, game::kCentreText, game::kRepeatOn, game::kRepeatOn}));
    for (int i = 0; i < 2; ++i) {
      const RecordedCall& r = f.s.Calls(game::kRepeatOff)[i];
      EXPECT_EQ(r.Arg(0), 0u);
      EXPECT_EQ(r.Arg(1), 0u);
      EXPECT_EQ(r.Arg(2), i == 0 ? 0x10u : 0x40u);
      EXPECT_EQ(r.Ra(), i == 0 ? 0x001DB914u : 0x001DB924u);
    }
    EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kOldRecord);
    EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Ra(), 0x001DB94Cu);
    // The comparison stops at 0x738, because the slot word written there by the test is not
    // poison.
    EXPECT_EQ(GetBytes(kOldRecord, 0x738), std::vector<u8>(0x738, 0xCD)) << "the old record is only read";
  }
}

TEST(MachineScreenInit, AssembliesWithoutCategoryOnePartGetOne) {
  Screen f;
  // Assembly 0 keeps its part; assembly 1 takes table 0's part 5; assembly 2 finds none in
  // table 0 and takes table 1's part 7, which moves one count from table 1 to table 0.
  Put32(Assembly(1) + 4, 0xFFFFFFFF);
  Put32(Assembly(2) + 4, 0xFFFFFFFF);
  Put8(kTable0 + 64 + 5, 1);
  // Counts are signed bytes, so 0xFF is -1 and moving one part in gives exactly 0. The count in
  // the second table drops from 3 to 2.
  Put8(kTable0 + 64 + 7, 0xFF);
  Put8(kTable1 + 64 + 7, 3);
  Put8(kData + 0xA43A, 0);
  Put32(game::kPartListWord, Assembly(0));
  f.s.Add(game::kFirstItem, StandIns::Script({StandIns::Returns(5), StandIns::Returns(0xFFFFFFFFFFFFFFFFull)}));
  f.s.Add(game::kSecondItem, StandIns::Returns(7));
  f.Run(0);

  EXPECT_EQ(Get32(Assembly(0) + 4), 4u);
  EXPECT_EQ(Get32(Assembly(0) + 0x38), 0xCDCDCDCDu);
  // One halfword per assembly starts at 0xA374. It is cleared together with the word at 0x38, and
  // only for the repaired assemblies 1 and 2.
  EXPECT_EQ(Get16(kData + 0xA374), 0xCDCDu);
  EXPECT_EQ(Get32(Assembly(1) + 4), 5u);
  EXPECT_EQ(Get32(Assembly(1) + 0x38), 0u);
  EXPECT_EQ(Get16(kData + 0xA376), 0u);
  EXPECT_EQ(Get32(Assembly(2) + 4), 7u);
  EXPECT_EQ(Get32(Assembly(2) + 0x38), 0u);
  EXPECT_EQ(Get16(kData + 0xA378), 0u);
  EXPECT_EQ(Get8(kTable0 + 64 + 7), 0u) << "-1 + 1";
  EXPECT_EQ(Get8(kTable1 + 64 + 7), 2u);
  // Taking a part from the first table leaves its count alone; only a part from the second table
  // moves a count.
  EXPECT_EQ(Get8(kTable0 + 64 + 5), 1u);
  const auto order = f.s.Order();
  // The first two calls are the screen slot and the allocation, so the searches are calls 2 to 4.
  // Assembly 0 causes none.
  EXPECT_EQ(std::vector<u32>(order.begin() + 2, order.begin() + 5),
            (std::vector<u32>{game::kFirstItem, game::kFirstItem, game::kSecondItem}));
  for (const RecordedCall& r : f.s.Calls(game::kFirstItem)) {
    EXPECT_EQ(r.Arg(0), 1u);
    EXPECT_EQ(r.Arg(1), 0u);
    EXPECT_EQ(r.Ra(), 0x001DBA3Cu);
  }
  EXPECT_EQ(f.s.Calls(game::kSecondItem)[0].Arg(0), 1u);
  EXPECT_EQ(f.s.Calls(game::kSecondItem)[0].Arg(1), 0u);
  EXPECT_EQ(f.s.Calls(game::kSecondItem)[0].Ra(), 0x001DBA5Cu);
}

TEST(MachineScreenInit, CurrentAssemblyTakesTheFirstCountedCategoryOnePart) {
  struct Case {
    const char* name;
    std::vector<std::pair<u32, u8>> counts;  // row-1 index, count
    u32 expected;
    size_t searched;  // passes of the search over 1..63
  };
  // Index 0 is tested before the loop, hence no passes in the first case. A hit at index 9 takes
  // passes 1 to 9, and a search without a hit takes all 63 and stores -1. The bytes 0xFF, 0x80 and
  // 0xFE are -1, -128 and -2, so they are skipped although they are not zero.
  const Case cases[] = {
      {"index 0 counted", {{0, 1}, {9, 2}}, 0, 0},
      {"first positive from 1 on", {{0, 0}, {3, 0xFF}, {9, 2}, {12, 1}}, 9, 9},
      {"last index", {{0, 0x80}, {63, 1}}, 63, 63},
      {"none positive", {{0, 0}, {5, 0xFE}}, 0xFFFFFFFF, 63},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Screen f;
    // Removes the fixture's count for part 4, which would otherwise end the search before index 9.
    Put8(kTable0 + 64 + 4, 0);
    for (const auto& [i, v] : k.counts) Put8(kTable0 + 64 + i, v);
    // The current assembly is a loose record, so that only this step touches it; its assembly
    // index (2) names the halfword that is cleared.
    Poison(kLoose, 60);
    Put32(kLoose + 4, 0xFFFFFFFF);
    Put32(game::kPartListWord, kLoose);
    Put8(kData + 0xA43A, 2);
    RecordList<u32> heads;
    f.Run(0, &heads);
    EXPECT_EQ(Get32(kLoose + 4), k.expected);
    EXPECT_EQ(Get32(kLoose + 0x38), 0u);
    EXPECT_EQ(Get16(kData + 0xA374 + 2 * 2), 0u);
    EXPECT_EQ(Get32(kLoose + 0), 0xCDCDCDCDu);
    // The 37 fixed passes of an init plus those of the search, so a hit at index 9 gives 46.
    EXPECT_EQ(heads.size(), 37 + k.searched);
  }
}

TEST(MachineScreenInit, PartsWithoutPositiveCountLeaveTheCurrentAssembly) {
  Screen f;
  // Assembly 2 is current; its categories: 0 part 2 (count 0), 1 part 4 (count 1), 2 empty,
  // 3 part 5 (count -3), 13 part 63 (count 127), 7 part 1 (count 1 in table 1 only).
  Put8(kData + 0xA43A, 2);
  Put32(game::kPartListWord, Assembly(2));
  const u32 e = Assembly(2);
  Put32(e + 0, 2);
  Put32(e + 4 * 3, 5);
  Put32(e + 4 * 13, 63);
  Put32(e + 4 * 7, 1);
  Put8(kTable0 + 64 * 3 + 5, 0xFD);
  Put8(kTable0 + 64 * 13 + 63, 0x7F);
  // A count in the second table does not keep a part: category 7 is still emptied.
  Put8(kTable1 + 64 * 7 + 1, 1);
  // Assembly 0 has the same uncounted part but is not current.
  Put32(Assembly(0) + 0, 2);
  f.Run(0);
  // Only category 1 with count 1 and category 13 with count 127, the largest signed byte, survive.
  // Counts of 0 and -3 both empty their category.
  const u32 expected[14] = {0xFFFFFFFF, 4, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                            0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 63};
  for (u32 k = 0; k < 14; ++k) EXPECT_EQ(Get32(e + 4 * k), expected[k]) << k;
  // The count check covers only the current assembly, so the same uncounted part stays in assembly
  // 0.
  EXPECT_EQ(Get32(Assembly(0)), 2u);
}

}  // namespace
}  // namespace zo2zori::testing
