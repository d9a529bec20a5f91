// The machine setup screen's initialisation at its interface: the 4160-byte state block on a
// poisoned heap block compared byte for byte with one built here from the screen's layout tables,
// the slot's routine words, the screen's globals and part lists, the calls with their registers
// and return addresses, the three loops' heads, and the lookups and assembly rows at their edges
// (a key not found, an empty slot, a negative row number). Stand-ins for every callee.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// The call test checks this same number as the allocation request, so the byte comparison spans
// the whole block, including the tail that the init leaves untouched.
constexpr u32 kSize = 4160;
// The lists lie 56 bytes apart, which is fourteen words each, so the four fill 224 bytes from
// 0x01D1DF00 up to 0x01D1DFE0. One word too many in a list would land in the next list, or in the
// flags behind the last.
constexpr u32 kPartLists[4] = {0x01D1DF00, 0x01D1DF38, 0x01D1DF70, 0x01D1DFA8};
// A slot in the middle of the tables leaves neighbours on both sides: the routine words belong 12
// bytes in, and a misplaced store shows up in the entries around them.
constexpr u32 kSlot = 3;

// ---- the expected block, from the screen's layout tables ----

void Word(std::vector<u8>& b, u32 offset, u32 value) { std::memcpy(&b[offset], &value, 4); }
// Stores the bit pattern of the float, so the later comparison is exact and has no tolerance.
void Flt(std::vector<u8>& b, u32 offset, float value) { Word(b, offset, Bits(value)); }

// Holds only what differs between the window records. ExpectedBlock adds the shared values, such
// as the two 16s, 5, 50 and the 128 after the colour, when it lays out each record.
struct WindowRow {
  u32 offset;
  float x0, y0, x1, y1, r, g, b, w48, w52;
  u32 slot;
  u8 b76;
};
// x0 of record 0 is the left edge of the variant (set apart).
// clang-format off
constexpr WindowRow kWindows[] = {
    {0, 0, 24, 392, 40, 5, 125, 150, 0, 0, 13, 0},       {80, 16, 52, 196, 76, 5, 125, 150, 32, 0, 14, 1},
    {160, 40, 84, 304, 108, 2, 99, 119, 0, 0, 15, 2},    {240, 40, 272, 304, 376, 2, 99, 119, 1, -1, 16, 2},
    {320, 16, 392, 624, 424, 5, 125, 150, 0, 0, 17, 2},  {2000, 40, 107, 304, 272, 2, 59, 69, 1, -1, 10, 2},
};
// clang-format on

struct ImageRow {
  // The corners are not adjacent in the block: x0 and y0 go to +0 and +4 of the record, x1 and y1
  // to +16 and +20, and the colour to +32.
  float x0, y0, x1, y1, r, g, b;
  u8 blend;
  u32 tx0, ty0, tx1, ty1, picture, slot;
  int b81;  // -1: not written
};
// Row k describes the 96-byte record at 2208 + 96k, so the order of rows matters. Row 4, for
// example, is the record at 2592 (0xA20), which the warnings test expects as the first layout
// created.
constexpr ImageRow kImages[] = {
    {20, 92, 36, 108, 255, 134, 45, 0x44, 0, 144, 16, 160, 1, 410, -1},
    {20, 352, 36, 368, 255, 134, 45, 0x44, 16, 144, 32, 160, 1, 411, -1},
    {44, 184, 60, 200, 255, 134, 45, 0x44, 32, 144, 48, 160, 1, 412, -1},
    {284, 184, 300, 200, 255, 134, 45, 0x44, 48, 144, 64, 160, 1, 413, -1},
    {308, 114, 564, 146, 128, 128, 128, 0x48, 0, 32, 256, 64, 9, 18, -1},
    {564, 114, 616, 146, 128, 128, 128, 0x48, 0, 128, 52, 160, 9, 19, -1},
    {308, 178, 564, 210, 128, 128, 128, 0x48, 0, 96, 256, 128, 9, 20, -1},
    {564, 178, 616, 210, 128, 128, 128, 0x48, 0, 128, 52, 160, 9, 21, -1},
    {308, 82, 564, 114, 128, 128, 128, 0x48, 0, 0, 256, 32, 9, 22, -1},
    {564, 82, 616, 114, 128, 128, 128, 0x48, 0, 128, 52, 160, 9, 23, -1},
    {308, 146, 564, 178, 128, 128, 128, 0x48, 0, 64, 256, 96, 9, 24, -1},
    {564, 146, 616, 178, 128, 128, 128, 0x48, 52, 128, 104, 160, 9, 25, -1},
    {44, 112, 300, 180, 128, 128, 128, 0x48, 0, 0, 256, 68, 10, 46, -1},
    {44, 208, 300, 268, 128, 128, 128, 0x48, 0, 68, 256, 128, 10, 47, -1},
    {16, 88, 40, 112, 255, 160, 128, 0x48, 0, 176, 24, 200, 3, 414, 0},
    {16, 348, 40, 372, 255, 160, 128, 0x48, 24, 176, 48, 200, 3, 415, 1},
    {40, 180, 64, 204, 255, 160, 128, 0x48, 48, 176, 72, 200, 3, 416, 3},
    {280, 180, 304, 204, 255, 160, 128, 0x48, 72, 176, 96, 200, 3, 417, 2},
};

// The block the init leaves over a block of poison bytes.
std::vector<u8> ExpectedBlock(u8 poison, u32 left_edge, u32 variant, float centred_x, u32 text, u32 first_name) {
  // Starting from poison makes the untouched bytes part of the expectation: any gap the code below
  // does not fill must still hold the poison after the init.
  std::vector<u8> b(kSize, poison);
  for (const WindowRow& w : kWindows) {
    // Fourteen floats in record order, filling +0 to +55. The order is the layout, so an inserted
    // value would shift every one after it.
    const float v[] = {w.x0, w.y0, w.x1, w.y1, 16, 16, 5, 50, w.r, w.g, w.b, 128, w.w48, w.w52};
    for (u32 k = 0; k < 14; ++k) Flt(b, w.offset + 4 * k, v[k]);
    Word(b, w.offset + 56, 0xFFFFFFFF);
    Word(b, w.offset + 60, 0xFFFFFFFF);
    Word(b, w.offset + 64, w.slot);
    Word(b, w.offset + 68, 1);
    Word(b, w.offset + 72, 0xFFFFFFFF);
    b[w.offset + 76] = w.b76;
    b[w.offset + 77] = 255;
  }
  // Must follow the window loop, which has just written 0 as x0 of record 0. It is stored as a raw
  // word because the test's edge table holds integer markers, not floats.
  Word(b, 0, left_edge);
  // These words follow the last window record, which starts at 2000 and is 80 bytes long. The word
  // at 2092 is skipped and so is expected to keep its poison.
  Flt(b, 2080, 210);
  Flt(b, 2084, 210);
  Flt(b, 2088, 210);
  Flt(b, 2096, 24);
  Flt(b, 2100, 57);
  Flt(b, 2104, 10);
  Word(b, 2108, 14);
  Word(b, 2112, 51);
  // Fourteen pointers to consecutive 44-byte name records, starting from the one found. The init
  // looks up a single key and steps from there, so the records must be neighbours in the table.
  for (u32 k = 0; k < 14; ++k) Word(b, 2116 + 4 * k, first_name + 44 * k);
  b[2196] = 1;
  b[2197] = 255;
  b[2198] = 255;
  b[2199] = 0;
  for (u32 k = 0; k < 18; ++k) {
    const ImageRow& m = kImages[k];
    // Eighteen records of 96 bytes end at 2208 + 1728 = 3936, exactly where the dialog floats
    // begin.
    const u32 o = 2208 + 96 * k;
    Flt(b, o + 0, m.x0);
    Flt(b, o + 4, m.y0);
    Flt(b, o + 16, m.x1);
    Flt(b, o + 20, m.y1);
    Flt(b, o + 32, m.r);
    Flt(b, o + 36, m.g);
    Flt(b, o + 40, m.b);
    b[o + 48] = m.blend;
    b[o + 52] = 0;
    Word(b, o + 56, m.tx0);
    Word(b, o + 60, m.ty0);
    Word(b, o + 64, m.tx1);
    Word(b, o + 68, m.ty1);
    Word(b, o + 72, m.picture);
    Word(b, o + 76, m.slot);
    b[o + 80] = 1;
    // For the first fourteen rows the byte stays poison. Only the four arrow records carry a
    // direction here.
    if (m.b81 >= 0) b[o + 81] = static_cast<u8>(m.b81);
  }
  const float dialog[] = {100, 180, 540, 268, 108, 188, 532, 260, 116, 192, centred_x, 220, 208, 222, 248, 222, 104};
  for (u32 k = 0; k < 17; ++k) Flt(b, 3936 + 4 * k, dialog[k]);
  Word(b, 4004, 0);
  Word(b, 4008, 100);
  b[4012] = 1;
  Word(b, 4016, 0x00440AD8);
  Word(b, 4020, text);
  b[4024] = 2;
  Word(b, 4040, kSlot);
  Word(b, 4044, 0);
  Word(b, 4048, 0);
  Word(b, 4068, variant);
  Word(b, 4072, 0);
  // Sixteen words of -1 run from 4076 up to 4140, where the zeroed bytes start.
  for (u32 k = 0; k < 16; ++k) Word(b, 4076 + 4 * k, 0xFFFFFFFF);
  // Eleven bytes are cleared. They include the four warning flags at 4144 (0x1030) and the close
  // request at 4150 (0x1036) that the warnings and release tests use. The bytes from 4151 to the
  // end keep their poison.
  for (u32 o = 4140; o <= 4150; ++o) b[o] = 0;
  return b;
}

// ---- the fixture ----

struct Fixture {
  u32 block = 0, assembly = 0;
  float centred_x = 251.5f;
};

// Stand-ins with the given lookup answers; the block poisoned with `poison`, the assembly
// record's row r at +0x8000 + 60r laid with `row`.
Fixture Lay(StandIns& s, FixtureHeap& heap, u8 poison, u32 message_index, u32 name_index, i8 row_number,
            const std::vector<u32>& row, u32 slot = kSlot) {
  Fixture f;
  f.block = heap.Alloc(kSize);
  Poison(f.block, kSize, poison);
  f.assembly = heap.Alloc(0xA500);
  Put8(f.assembly + 42042, static_cast<u8>(row_number));
  // A row is 60 bytes but only its first fourteen words are laid. With row_number -1 the sum wraps
  // in unsigned arithmetic to 60 bytes before +0x8000, which is what the negative-row case needs.
  for (u32 k = 0; k < row.size(); ++k) Put32(f.assembly + 0x8000 + 60 * row_number + 4 * k, row[k]);
  Put32(game::kDataWord, f.assembly);
  // Each variant gets its own marker, so the stored left edge tells which entry was read.
  for (u32 v = 0; v < 4; ++v) Put32(game::kLeftEdges + 4 * v, 0x11110000 + v);
  s.Add(game::kScreenSlot, StandIns::Returns(Arg32(slot)));
  s.Add(game::kAllocate, StandIns::Returns(f.block));
  s.Add(game::kFindMessage, StandIns::Returns(message_index));
  // Copied to a local so that the lambda owns the value; it runs long after this function's
  // Fixture has gone.
  const float x = f.centred_x;
  s.Add(game::kCentreText, [x](lifted::Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA1]), x); });
  s.Add(game::kFindName, StandIns::Returns(name_index));
  // An odd value that the call test looks for again in v0 after the init returns.
  s.Add(game::kRepeatOn, StandIns::Returns(0x5A5A));
  return f;
}

// Fourteen different words, so a list copied in the wrong order or from the wrong start cannot
// match.
std::vector<u32> Row14(u32 base) {
  std::vector<u32> row;
  for (u32 k = 0; k < 14; ++k) row.push_back(base + k);
  return row;
}

TEST(SetupScreenInit, FillsTheStateBlockByteForByte) {
  Rows rows({game::kSetupInit});
  // Two fills close each other's blind spots: over 0xCD a missing store of zero is visible, and
  // over 0x00 a stray store of 0xCD is.
  for (u8 poison : {u8{0xCD}, u8{0x00}}) {
    SCOPED_TRACE(poison);
    StandIns s;
    FixtureHeap heap;
    const Fixture f = Lay(s, heap, poison, 5, 7, 2, Row14(0x700));
    Call(game::kSetupInit, {1});
    EXPECT_EQ(Get32(game::kScreenRecordPtr), f.block);
    // The pointer skips the first word of record 5: 0x404C60 + 380 + 4 = 0x404DE0. The names work
    // the same way, with record 7 giving 0x3FF460 + 308 + 4 = 0x3FF598.
    const u32 text = 0x404C60 + 76 * 5 + 4;
    const std::vector<u8> expected = ExpectedBlock(poison, 0x11110001, 1, f.centred_x, text, 0x3FF460 + 44 * 7 + 4);
    const std::vector<u8> got = GetBytes(f.block, kSize);
    for (u32 o = 0; o < kSize; ++o) {
      if (got[o] != expected[o]) {
        ADD_FAILURE() << "block +" << o << ": 0x" << std::hex << int{got[o]} << ", expected 0x" << int{expected[o]};
        // One report is enough; a shifted record would otherwise print hundreds of failures.
        break;
      }
    }
  }
}

TEST(SetupScreenInit, InstallsTheScreenAndResetsItsGlobals) {
  Rows rows({game::kSetupInit});
  StandIns s;
  FixtureHeap heap;
  // Without the poison, memory that was already zero would satisfy the zero checks below even if
  // the init stored nothing there.
  Poison(game::kMenuScreenPassA, 0x60);
  Poison(game::kRovers, 0x60);
  Poison(game::kFirstFlags, 0x20);
  Poison(game::kAnswerRoutine, 0x10);
  Poison(0x01D1DEF0, 0x100);
  const Fixture f = Lay(s, heap, 0xCD, 5, 7, 2, Row14(0x700));
  // Taken after Lay, so that the words the fixture itself puts in guest memory do not count as
  // changes made by the init.
  const MemorySnapshot before({{0x004244C0, 0x60},
                               {game::kRovers, 0x60},
                               {game::kFirstFlags, 0x20},
                               {game::kAnswerRoutine, 0x10},
                               {0x01D1DEF0, 0x100}});
  Call(game::kSetupInit, {2});
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * kSlot), 0x001BE5B8u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * kSlot), 0x001C1EC8u);
  for (u32 a : {0x00441480u, 0x00441484u, 0x00441488u, 0x0044148Cu, 0x00441490u, 0x00441494u, 0x0044149Cu,
                0x00421974u})
    EXPECT_EQ(Get32(a), 0u) << std::hex << a;
  for (u32 a : {0x004414C8u, 0x004414C9u, 0x004414CAu, 0x00440BD1u, 0x00440BD2u, 0x0042197Au})
    EXPECT_EQ(Get8(a), 0u) << std::hex << a;
  EXPECT_EQ(Get8(game::kDialogLevel), 0xFFu);
  // All four lists receive the same assembly row, not four different ones.
  for (u32 list : kPartLists) EXPECT_EQ(GetWords(list, 14), Row14(0x700)) << std::hex << list;
  EXPECT_EQ(Get32(game::kScreenRecordPtr), f.block);
  // Nothing else of these ranges moves: the neighbouring slots, the refresh request 0x441498,
  // the busy byte 0x4414cb, the filled flags 0x1d1dfe0 and the bytes between stay.
  EXPECT_EQ(before.ChangesOutside({{0x004244C0 + 4 * kSlot, 4},
                                   {game::kMenuScreenPassB + 4 * kSlot, 4},
                                   {game::kPartSlot, 24},
                                   {game::kCloseEnable, 4},
                                   {game::kCurrentPairFlag, 3},
                                   {game::kScreenRecordPtr, 4},
                                   {game::kDataWord, 4},
                                   {game::kPartDataState, 2},
                                   {game::kCleared, 4},
                                   {game::kDialogLevel, 2},
                                   {game::kPartListA, 224}}),
            "");
}

TEST(SetupScreenInit, CallsItsServicesInOrderWithTheirArguments) {
  Rows rows({game::kSetupInit});
  StandIns s;
  FixtureHeap heap;
  s.Capture(game::kCentreText, {StandIns::AtRegister(lifted::kA0, 4)});
  Lay(s, heap, 0xCD, 5, 7, 2, Row14(0x700));
  const CallResult r = Call(game::kSetupInit, {0});
  // The order is part of the contract: the slot is asked for before the block is allocated, and
  // the message is found before its text can be centred. The auto-repeat calls come last.
  ASSERT_TRUE(CallsAre(s, {game::kScreenSlot, game::kAllocate, game::kFindMessage, game::kCentreText, game::kFindName,
                           game::kRepeatOn, game::kRepeatOn, game::kRepeatOn, game::kRepeatOn, game::kRepeatOn,
                           game::kRepeatOn, game::kRepeatOn, game::kRepeatOn}));
  // The return addresses identify the call site in the guest code, which a count of calls alone
  // would not.
  EXPECT_EQ(s.Calls(game::kScreenSlot)[0].Ra(), 0x001BD564u);
  const RecordedCall& alloc = s.Calls(game::kAllocate)[0];
  EXPECT_EQ(alloc.Ra(), 0x001BD5B8u);
  EXPECT_EQ(alloc.Arg(0), 4160u);
  EXPECT_EQ(alloc.Arg(1), 0u);
  EXPECT_EQ(s.Calls(game::kFindMessage)[0].Ra(), 0x001BE2B8u);
  EXPECT_EQ(s.Calls(game::kFindMessage)[0].Arg(0), 2u);
  const RecordedCall& centre = s.Calls(game::kCentreText)[0];
  EXPECT_EQ(centre.Ra(), 0x001BE2D8u);
  EXPECT_EQ(centre.Arg(0), 0x404C60u + 76 * 5 + 4);
  // The out-pointer equals the stack pointer at the call, so the float sits at the very bottom of
  // the init's frame.
  EXPECT_EQ(centre.Arg(1), centre.Sp()) << "the local float of the frame";
  // After the call sp is back at the caller's value, so a lower sp inside shows that the init had
  // opened its own frame.
  EXPECT_LT(centre.Sp(), static_cast<u32>(r.ctx.gpr[lifted::kSp]));
  EXPECT_EQ(s.Calls(game::kFindName)[0].Ra(), 0x001BE3B0u);
  EXPECT_EQ(s.Calls(game::kFindName)[0].Arg(0), 6u);
  const u32 buttons[] = {0x20, 0x80, 0x10, 0x40};
  // Four buttons for first argument 0, then the same four for 1. Call 5, for example, has argument
  // 0 equal to 1 and button 0x80, and returns to 0x001BE4CC + 0x78 = 0x001BE544.
  for (u32 k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const RecordedCall& pad = s.Calls(game::kRepeatOn)[k];
    EXPECT_EQ(pad.Ra(), 0x001BE4CCu + 0x18 * k);
    EXPECT_EQ(pad.Arg(0), k / 4);
    EXPECT_EQ(pad.Arg(1), 0u);
    EXPECT_EQ(pad.Arg(2), buttons[k % 4]);
    EXPECT_EQ(pad.Arg(3), 20u);
    EXPECT_EQ(pad.Arg(4), 10u);
  }
  EXPECT_EQ(r.v0, 0x5A5Au) << "v0 as the last auto-repeat call left it";
}

TEST(SetupScreenInit, ChargesItsThreeLoopsAtTheirHeads) {
  Rows rows({game::kSetupInit});
  StandIns s;
  FixtureHeap heap;
  Lay(s, heap, 0xCD, 5, 7, 2, Row14(0x700));
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {0});
  // The context is built by hand here because the recorder has to be attached to it before the
  // call starts.
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kSetupInit);
  // One entry per pass, in execution order: 8, 14 and 14 make 36. A pass too many, or loops run in
  // another order, breaks the comparison.
  std::vector<u32> expected(8, 0x001BD630);
  expected.insert(expected.end(), 14, 0x001BE3D0);
  expected.insert(expected.end(), 14, 0x001BE428);
  EXPECT_EQ(heads.Heads(), expected);
}

// The lookups and the assembly row at their edges.
TEST(SetupScreenInit, KeysNotFoundEmptySlotsAndANegativeRow) {
  Rows rows({game::kSetupInit});
  struct Case {
    const char* what;
    u32 message_index, name_index;
    i8 row_number;
    std::vector<u32> row;
  };
  // Empty words go at the first, a middle and the last position, so special treatment of -1 at
  // either end would show.
  std::vector<u32> with_empty = Row14(0x900);
  with_empty[0] = with_empty[5] = with_empty[13] = 0xFFFFFFFF;
  // Name index 498 is the highest that fits: the tables start (0x404C60 - 0x3FF460) / 44 = 512
  // records apart, and 498 + 13 = 511. Row byte 0xFF must be read as signed; as 255 it would give
  // offset 0x8000 + 15300, past the end of the 0xA500-byte record.
  const Case cases[] = {
      {"keys 2 and 6 not found: records 0 and 0..13", 0, 0, 0, Row14(0x100)},
      {"empty slots copied unchanged", 1, 2, 3, with_empty},
      {"row byte 0xff: the row 60 bytes before +0x8000", 4, 498, -1, Row14(0x300)},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    StandIns s;
    FixtureHeap heap;
    const Fixture f = Lay(s, heap, 0xCD, t.message_index, t.name_index, t.row_number, t.row);
    Call(game::kSetupInit, {1});
    // 0x404C64 is the table base with the 4-byte skip already added. Index 0 therefore still gives
    // a valid text pointer, so a key not found looks the same as a match on record 0.
    EXPECT_EQ(Get32(f.block + 4020), 0x404C64u + 76 * t.message_index);
    EXPECT_EQ(s.Calls(game::kCentreText)[0].Arg(0), 0x404C64u + 76 * t.message_index);
    for (u32 k = 0; k < 14; ++k) EXPECT_EQ(Get32(f.block + 2116 + 4 * k), 0x3FF464u + 44 * (t.name_index + k));
    for (u32 list : kPartLists) EXPECT_EQ(GetWords(list, 14), t.row) << std::hex << list;
    EXPECT_EQ(Get32(game::kPartSlot), 0u);
  }
}

// The variant is kept as given and indexes the left-edge table without a bound.
TEST(SetupScreenInit, TheVariantIndexesTheLeftEdgeTable) {
  Rows rows({game::kSetupInit});
  // Variant 1 is already covered by the byte-for-byte test; these are the other entries that Lay
  // fills.
  for (u32 variant : {0u, 2u, 3u}) {
    SCOPED_TRACE(variant);
    StandIns s;
    FixtureHeap heap;
    const Fixture f = Lay(s, heap, 0xCD, 0, 0, 0, Row14(0));
    Call(game::kSetupInit, {variant});
    EXPECT_EQ(Get32(f.block + 0), 0x11110000u + variant);
    EXPECT_EQ(Get32(f.block + 4068), variant);
  }
}

// No free screen slot (-1): the init goes on with it unchecked, as the game does.
TEST(SetupScreenInit, ANoFreeSlotAnswerIsUsedAsGiven) {
  Rows rows({game::kSetupInit});
  StandIns s;
  FixtureHeap heap;
  // The range starts 8 bytes before the first routine table and reaches past the start of the
  // second, so both words written for slot -1 fall inside it.
  Poison(0x004244B8, 0x40);
  const Fixture f = Lay(s, heap, 0xCD, 0, 0, 0, Row14(0), 0xFFFFFFFF);
  const MemorySnapshot before({{0x004244B8, 0x40}});
  Call(game::kSetupInit, {0});
  // Slot -1 addresses the word before each table: 0x004244C0 - 4 here, and 0x004244F0 - 4 for the
  // second routine.
  EXPECT_EQ(Get32(0x004244BC), 0x001BE5B8u);
  EXPECT_EQ(Get32(0x004244EC), 0x001C1EC8u);
  EXPECT_EQ(before.ChangesOutside({{0x004244BC, 4}, {0x004244EC, 4}}), "");
  EXPECT_EQ(Get32(f.block + 4040), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace zo2zori::testing
