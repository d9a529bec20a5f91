// Tests of the script values (generated/guest/lifted_008/001a7cc0.cpp): the operand decoder over
// its routes, loads and range flags, the four variable stores and the two result stores with
// their widths and flags, the object operand fetch, all three under the budget sweep where they
// continue through the game's tables, and the calculation statement over the worked chains.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Guest thread records lie this many bytes apart. A thread's local variables start at byte 2316 of
// its record, so the 128 bytes of locals end exactly where the next record begins (2316 + 128 =
// 2444).
constexpr u32 kThreadSize = 2444;
// Two of the sixteen flag bytes the tests watch. A routine reports a problem by setting its byte
// to 1, and the range flags do not stop the access: the load or store still happens.
constexpr u32 kBadKind = game::kScriptErrorFlags + 2, kGlobalRange = game::kScriptErrorFlags + 10,
              kLocalRange = game::kScriptErrorFlags + 11;
// Scratch guest addresses. kOperand holds a two-word operand (reference word, then offset or
// immediate), kRecord the two-word decoded form (type, then value), kStatement a whole statement,
// and kField the memory that pointer table entries point at.
constexpr u32 kOperand = 0x01C00000, kRecord = 0x01C00100, kStatement = 0x01C00200, kField = 0x01C10000;

// Address of thread record i, so Slot(2) + 2316 + 124 is local byte 124 of thread 2.
u32 Slot(u32 i) { return game::kScriptThreads + kThreadSize * i; }

// Lays down the jump tables the decoder branches through. The tests must write them before calling
// it, since the decoder takes its route and its load address from guest memory.
void PutOperandTables() {
  // One route address per operand kind 0 to 19. Kinds 5 to 16 keep the default, the route that
  // sets the bad-kind flag; kinds from 20 up have no entry here and must be turned away before the
  // table is read.
  for (u32 k = 0; k < 20; ++k) {
    u32 t = 0x001A8E34;
    if (k == 0 || k == 4) t = 0x001A8E1C;
    if (k == 1) t = 0x001A8DEC;
    if (k == 2) t = 0x001A8DFC;
    if (k == 3) t = 0x001A8E0C;
    if (k >= 17 && k <= 19) t = 0x001A8E28;
    Put32(0x00434B30 + 4 * k, t);
  }
  // Load code for each route, one entry per type, 8 bytes apart. Types 4, 5 and 6 share the word
  // load, so type 6 reads loads[b] + 32 just like type 4. The table addresses are paired with the
  // loads by position and are not in ascending order, so keep both arrays in step.
  const u32 loads[3] = {0x001A8E94, 0x001A8F94, 0x001A8F18};
  const u32 tables[3] = {0x00434B80, 0x00434BC0, 0x00434BA0};
  for (int b = 0; b < 3; ++b)
    for (u32 ty = 0; ty < 7; ++ty) Put32(tables[b] + 4 * ty, loads[b] + 8 * (ty < 4 ? ty : 4));
}

// Store tables and the byte-store address each one starts from; entry s of one array belongs to
// entry s of the other.
constexpr u32 kStoreTables[4] = {0x00434BE0, 0x00434C00, 0x00434C20, 0x00434C40};
constexpr u32 kByteStores[4] = {0x001A9014, 0x001A9090, 0x001A9108, 0x001A917C};
// Fills the type tables of the four variable stores. Types 0 and 1 share the byte store, 2 and 3
// the halfword store 12 bytes on, and 4 to 6 the word store 24 bytes on. Signedness matters to a
// load but not to a store, which is why the pairs collapse here and not in the decoder's tables.
void PutStoreTables() {
  for (int s = 0; s < 4; ++s)
    for (u32 ty = 0; ty < 7; ++ty) Put32(kStoreTables[s] + 4 * ty, kByteStores[s] + 12 * (ty < 2 ? 0 : ty < 4 ? 1 : 2));
}

// Builds a reference word: kind in the low byte, pointer table index in the next, type from bit 16
// up. Ref(1, 2, 3) is 0x00020301, meaning pointer table entry 3, signed halfword.
u32 Ref(u32 kind, u32 type, u32 index = 0) { return kind | index << 8 | type << 16; }

// ---- the decoder ----

struct DecodeCase {
  const char* what;
  u32 w, x;
  u32 at, value, width;  // a variable laid before the call (width 0: none)
  bool written;
  u32 type_word, value_word;
  u32 flag;  // flag byte set, 0 for none
};

class OperandDecoder : public ::testing::TestWithParam<DecodeCase> {};

// Decodes one operand and checks both record words and the whole flag block, so a wrong extra flag
// fails as surely as a missing one.
TEST_P(OperandDecoder, DecodesAsItsRouteSays) {
  const DecodeCase& k = GetParam();
  Rows rows({game::kDecode});
  PutOperandTables();
  const u32 thread = Slot(2);
  // Entry 2 of the pointer table, four bytes per entry, for the case whose reference carries index
  // 2.
  Put32(game::kPointerTable + 8, kField);
  if (k.width == 1) Put8(k.at, static_cast<u8>(k.value));
  if (k.width == 2) Put16(k.at, static_cast<u16>(k.value));
  if (k.width == 4) Put32(k.at, k.value);
  PutWords(kOperand, {k.w, k.x});
  // Two distinct markers tell a word that was never written from one written with zero. The type 7
  // case relies on this: its type word is stored while the value word keeps 0xBBBBBBBB.
  Put32(kRecord, 0xAAAAAAAA);
  Put32(kRecord + 4, 0xBBBBBBBB);
  Poison(game::kScriptErrorFlags, 16, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {thread, kOperand, kRecord});
  CallGuest(ctx, game::kDecode);
  EXPECT_EQ(Get32(kRecord), k.written ? k.type_word : 0xAAAAAAAAu);
  EXPECT_EQ(Get32(kRecord + 4), k.written ? k.value_word : 0xBBBBBBBBu);
  for (u32 f = game::kScriptErrorFlags; f < game::kScriptErrorFlags + 16; ++f)
    EXPECT_EQ(Get8(f), f == k.flag ? 1u : 0u) << std::hex << f;
}

// The range limits sit four bytes before the end of each area, whatever the width read: global
// 1020 passes and 1021 is flagged, local 124 passes and 125 is flagged, even for single bytes. The
// offset is compared as signed, so global offset -2 reads below the area without a flag. Types 0
// and 2 extend the sign (0xFF becomes 0xFFFFFFFF), types 1 and 3 do not. Kinds 17 to 19 are not
// loaded: the record receives the reference word and the offset as they stand.
INSTANTIATE_TEST_SUITE_P(
    Routes, OperandDecoder,
    ::testing::Values(
        DecodeCase{"global word at 0", Ref(3, 4), 0, game::kScriptGlobals, 0x11223344, 4, true, 4, 0x11223344, 0},
        DecodeCase{"global at 1021 flagged", Ref(3, 1), 1021, game::kScriptGlobals + 1021, 0x9C, 1, true, 1, 0x9C,
                   kGlobalRange},
        DecodeCase{"global at 1020", Ref(3, 1), 1020, game::kScriptGlobals + 1020, 0x9D, 1, true, 1, 0x9D, 0},
        DecodeCase{"global negative", Ref(3, 3), 0xFFFFFFFE, game::kScriptGlobals - 2, 0xFEDC, 2, true, 3, 0xFEDC, 0},
        DecodeCase{"local byte at 124", Ref(2, 1), 124, Slot(2) + 2316 + 124, 0x42, 1, true, 1, 0x42, 0},
        DecodeCase{"local byte at 125", Ref(2, 1), 125, Slot(2) + 2441, 0x43, 1, true, 1, 0x43, kLocalRange},
        DecodeCase{"signed byte", Ref(3, 0), 8, game::kScriptGlobals + 8, 0xFF, 1, true, 0, 0xFFFFFFFF, 0},
        DecodeCase{"unsigned byte", Ref(3, 1), 8, game::kScriptGlobals + 8, 0xFF, 1, true, 1, 0xFF, 0},
        DecodeCase{"signed half", Ref(2, 2), 6, Slot(2) + 2322, 0x8001, 2, true, 2, 0xFFFF8001, 0},
        DecodeCase{"float bits", Ref(3, 6), 12, game::kScriptGlobals + 12, 0x3FC00000, 4, true, 6, 0x3FC00000, 0},
        DecodeCase{"pointer table", Ref(1, 2, 2), 6, kField + 6, 0x8001, 2, true, 2, 0xFFFF8001, 0},
        DecodeCase{"type 7 writes the type", Ref(3, 7), 0, game::kScriptGlobals, 5, 4, true, 7, 0xBBBBBBBB, 0},
        DecodeCase{"reference", Ref(17, 4, 1), 8, 0, 0, 0, true, Ref(17, 4, 1), 8, 0},
        DecodeCase{"immediate", Ref(0, 6), 0x40490FDB, 0, 0, 0, true, 6, 0x40490FDB, 0},
        DecodeCase{"kind 20", Ref(20, 4), 1, 0, 0, 0, false, 0, 0, kBadKind},
        DecodeCase{"kind 0xFF", Ref(0xFF, 4), 1, 0, 0, 0, false, 0, 0, kBadKind},
        DecodeCase{"table bad kind", Ref(5, 4), 1, 0, 0, 0, false, 0, 0, kBadKind}));

// The route address comes from guest memory, so it need not be the start of a route. This covers a
// word in the middle of a route and one outside the decoder altogether.
TEST(OperandDecoder, TableWordsInsideAStretchAndOutside) {
  Rows rows({game::kDecode});
  PutOperandTables();
  StandIns stand_ins;
  stand_ins.Add(0x00300000);
  // Kind 3's word inside the global route's stretch: the route runs, charged from there.
  Put32(0x00434B30 + 12, 0x001A8E10);
  Put32(game::kScriptGlobals + 4, 0x01020304);
  PutWords(kOperand, {Ref(3, 4), 4});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Slot(0), kOperand, kRecord});
  {
    // The recorder lives in its own block so that it is gone before the budget is refilled and the
    // second call is made. The counts show the route was entered at the patched address and its
    // usual head was not passed.
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kDecode);
    EXPECT_EQ(heads.Count(0x001A8E10), 1u);
    EXPECT_EQ(heads.Count(0x001A8E0C), 0u);
  }
  EXPECT_EQ(Get32(kRecord + 4), 0x01020304u);
  ctx.budget = kTestBudget;
  // A word outside the routine: the call goes there and the record is left alone.
  Put32(0x00434B30 + 12, 0x00300000);
  Put32(kRecord + 4, 0);
  CallGuest(ctx, game::kDecode);
  EXPECT_TRUE(CallsAre(stand_ins, {0x00300000}));
  EXPECT_EQ(Get32(kRecord + 4), 0u);
}

// Runs operands of several routes under the budget sweep, including a bad kind (9) and a type with
// no table entry (9 on a global). The last two arguments of the sweep bound the decoder's 540
// bytes of code.
TEST(OperandDecoder, BudgetSweep) {
  Rows rows({game::kDecode});
  for (u32 w : {Ref(3, 4), Ref(2, 0), Ref(1, 3, 2), Ref(18, 4), Ref(0, 6), Ref(9, 1), Ref(3, 9)}) {
    SCOPED_TRACE(w);
    BudgetSweep(
        [&](Context& ctx) {
          // The callback lays its tables, variables and operand again each time, because the
          // decoder overwrites the record and an earlier run must not supply the expected answer.
          PutOperandTables();
          Put32(game::kPointerTable + 8, kField);
          Put32(kField + 4, 0x1234ABCD);
          Put32(game::kScriptGlobals + 4, 0x55667788);
          Put32(Slot(1) + 2320, 0x99AABBCC);
          // Offset 4 serves the variable routes alike: it selects the words laid at kScriptGlobals
          // + 4, at Slot(1) + 2320 (2316 + 4) and at kField + 4. For the reference and immediate
          // operands it is simply the value.
          PutWords(kOperand, {w, 4});
          Put32(kRecord, 0);
          Put32(kRecord + 4, 0);
          SetArgs(ctx, {Slot(1), kOperand, kRecord});
          CallGuest(ctx, game::kDecode);
          return std::to_string(Get32(kRecord)) + " " + std::to_string(Get32(kRecord + 4)) + " " +
                 std::to_string(Get8(kBadKind));
        },
        game::kDecode, game::kDecode + 540);
  }
}

// ---- the stores ----

struct StoreCase {
  const char* what;
  u32 routine;
  u32 reference, offset;  // a1 (or a2) = reference >> 8, a2 (a3) = offset
  u32 at;                 // where the store lands
  u32 width;              // 0: nothing stored
  u32 flag;
};

class VariableStores : public ::testing::TestWithParam<StoreCase> {};

// Stores 0x12345678 through one routine and checks that exactly the bytes of the type's width
// change, and that the flag block holds the expected flag and no other.
TEST_P(VariableStores, StoreTheWidthOfTheType) {
  const StoreCase& k = GetParam();
  Rows rows({k.routine});
  PutStoreTables();
  Put32(game::kPointerTable + 12, kField);
  Put32(game::kCurrentScriptThread, Slot(5));
  // The record's type word is deliberately nonsense: the width must come from the reference
  // argument, and the routine should take just the value word at +4 from the record.
  Put32(kRecord, 0xEEEEEEEE);
  Put32(kRecord + 4, 0x12345678);
  // The watched window starts at the 256-byte boundary at or below the target and runs for 0x300
  // bytes, so it has room on both sides of most targets to catch a store that is too wide or
  // misplaced.
  const u32 area = k.at & ~0xFFu;
  Poison(area, 0x300, 0xCD);
  Poison(game::kScriptErrorFlags, 16, 0);
  // Taken after the fills, so that the fills themselves do not count as changes.
  MemorySnapshot snap({{area, 0x300}});
  Context ctx = NewGuestContext();
  // The thread-local store takes the thread as an extra second argument, which moves the reference
  // and offset one place along. The current-thread store finds its record through
  // kCurrentScriptThread, set to slot 5 above; using slot 7 here keeps the two apart.
  if (k.routine == game::kStoreLocal) SetArgs(ctx, {kRecord, Slot(7), k.reference >> 8, k.offset});
  else SetArgs(ctx, {kRecord, k.reference >> 8, k.offset});
  CallGuest(ctx, k.routine);
  // The value in guest byte order, low byte first. A narrower store writes a prefix of it, so a
  // halfword leaves 78 56 and a width of 0 compares two empty lists.
  const std::vector<u8> want = {0x78, 0x56, 0x34, 0x12};
  EXPECT_EQ(snap.ChangesOutside({{k.at, k.width}}), "");
  EXPECT_EQ(GetBytes(k.at, k.width), std::vector<u8>(want.begin(), want.begin() + k.width));
  for (u32 f = game::kScriptErrorFlags; f < game::kScriptErrorFlags + 16; ++f)
    EXPECT_EQ(Get8(f), f == k.flag ? 1u : 0u) << std::hex << f;
}

// The stores do not share the decoder's limits: local byte 127 passes here although the decoder
// flags 125, and the flagged cases lie at 509 for locals and 513 for globals. Flagged stores still
// write their value, and the pointer table store at offset 0x200 raises no flag. Type 7 has no
// table entry and stores nothing.
INSTANTIATE_TEST_SUITE_P(
    Widths, VariableStores,
    ::testing::Values(
        StoreCase{"global word at 508", game::kStoreGlobal, Ref(3, 4), 508, game::kScriptGlobals + 508, 4, 0},
        StoreCase{"global at 513 flagged", game::kStoreGlobal, Ref(3, 1), 513, game::kScriptGlobals + 513, 1,
                  kGlobalRange},
        StoreCase{"global half", game::kStoreGlobal, Ref(3, 3), 16, game::kScriptGlobals + 16, 2, 0},
        StoreCase{"global float", game::kStoreGlobal, Ref(3, 6), 20, game::kScriptGlobals + 20, 4, 0},
        StoreCase{"global type 7", game::kStoreGlobal, Ref(3, 7), 20, game::kScriptGlobals + 20, 0, 0},
        StoreCase{"current local byte at 127", game::kStoreCurrent, Ref(2, 0), 127, Slot(5) + 2316 + 127, 1, 0},
        StoreCase{"current local at 509", game::kStoreCurrent, Ref(2, 0), 509, Slot(5) + 2316 + 509, 1, kLocalRange},
        StoreCase{"thread local word", game::kStoreLocal, Ref(2, 5), 8, Slot(7) + 2324, 4, 0},
        StoreCase{"thread local at 509", game::kStoreLocal, Ref(2, 2), 509, Slot(7) + 2316 + 509, 2, kLocalRange},
        StoreCase{"pointer table half", game::kStorePointer, Ref(1, 2, 3), 10, kField + 10, 2, 0},
        StoreCase{"pointer table far", game::kStorePointer, Ref(1, 4, 3), 0x200, kField + 0x200, 4, 0}));

TEST(VariableStores, BudgetSweep) {
  Rows rows({game::kStorePointer, game::kStoreGlobal, game::kStoreCurrent, game::kStoreLocal});
  for (int s = 0; s < 4; ++s) {
    const u32 routine = (u32[]){game::kStorePointer, game::kStoreGlobal, game::kStoreCurrent, game::kStoreLocal}[s];
    // A byte, a halfword and a word type, then type 8, which lies past the tables and must leave
    // memory alone.
    for (u32 type : {0u, 3u, 6u, 8u}) {
      SCOPED_TRACE(std::to_string(s) + " " + std::to_string(type));
      BudgetSweep(
          [&](Context& ctx) {
            PutStoreTables();
            Put32(game::kPointerTable + 4, kField);
            Put32(game::kCurrentScriptThread, Slot(5));
            Put32(kRecord + 4, 0xCAFEF00D);
            // The four possible targets are cleared before each run and all of them are read back
            // below, so a store that lands in another routine's area changes the result as well.
            Put32(kField + 4, 0);
            Put32(game::kScriptGlobals + 4, 0);
            Put32(Slot(5) + 2320, 0);
            Put32(Slot(6) + 2320, 0);
            // Index 1 selects the pointer table entry written at +4 above. The global and local
            // stores receive the same word, though their targets do not depend on the index.
            const u32 ref = Ref(1, type, 1) >> 8;
            if (routine == game::kStoreLocal) SetArgs(ctx, {kRecord, Slot(6), ref, 4});
            else SetArgs(ctx, {kRecord, ref, 4});
            CallGuest(ctx, routine);
            return std::to_string(Get32(kField + 4)) + std::to_string(Get32(game::kScriptGlobals + 4)) +
                   std::to_string(Get32(Slot(5) + 2320)) + std::to_string(Get32(Slot(6) + 2320));
          },
          routine, routine + 120);
    }
  }
}

// The result stores take an operand that is itself a reference and pass the value on to a variable
// store: kind 17 for the pointer table, 18 for the running thread's locals, 19 for globals. The
// variable stores run for real here, so the check is on final memory.
TEST(ResultStores, IntegerAndFloatThroughTheirReferences) {
  Rows rows({game::kStoreInt, game::kStoreFloat, game::kStorePointer, game::kStoreGlobal, game::kStoreCurrent});
  PutStoreTables();
  Put32(game::kCurrentScriptThread, Slot(3));
  // Kind 19, offset 16: the word store writes the whole word, the byte store the low byte.
  Put32(game::kScriptGlobals + 16, 0);
  PutWords(kOperand, {Ref(19, 4), 16});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kOperand, 0x12345678});
  CallGuest(ctx, game::kStoreInt);
  EXPECT_EQ(Get32(game::kScriptGlobals + 16), 0x12345678u);
  // Cleared again so that the upper three bytes show the byte store left them alone: 0x00000000
  // becomes 0x00000078, not 0x12345678.
  Put32(game::kScriptGlobals + 16, 0);
  PutWords(kOperand, {Ref(19, 1), 16});
  SetArgs(ctx, {kOperand, 0x12345678});
  CallGuest(ctx, game::kStoreInt);
  EXPECT_EQ(Get32(game::kScriptGlobals + 16), 0x78u);
  // f12 = 1.0 into the running thread's locals.
  PutWords(kOperand, {Ref(18, 6), 12});
  SetArgs(ctx, {kOperand});
  SetFloatArg(ctx, 0, 1.0f);
  CallGuest(ctx, game::kStoreFloat);
  EXPECT_EQ(Get32(Slot(3) + 2316 + 12), 0x3F800000u);
  // A decoded variable (kind 3) is no reference: the flag, nothing stored.
  for (u32 routine : {game::kStoreInt, game::kStoreFloat}) {
    // Both routines go through the same check, so the flags and the target are cleared for each
    // pass; otherwise the first routine's flag or value could hide a failure in the second.
    Poison(game::kScriptErrorFlags, 16, 0);
    Put32(game::kScriptGlobals + 16, 0);
    PutWords(kOperand, {Ref(3, 4), 16});
    SetArgs(ctx, {kOperand, 0x77});
    const GuestResult r = CallGuest(ctx, routine, Returns::kWordPair);
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(r.v1, 0x002B0000u);
    // Each routine reports through its own flag byte, +3 for the integer store and +4 for the
    // float store.
    EXPECT_EQ(Get8(game::kScriptErrorFlags + (routine == game::kStoreInt ? 3 : 4)), 1u);
    EXPECT_EQ(Get32(game::kScriptGlobals + 16), 0u);
  }
}

TEST(ResultStores, CallTheStoreWithTheValueInTheFrame) {
  Rows rows({game::kStoreInt});
  StandIns stand_ins;
  for (u32 a : {game::kStorePointer, game::kStoreGlobal, game::kStoreCurrent}) {
    stand_ins.Add(a);
    // Copies the eight bytes behind the first argument at call time. The record lives in the
    // caller's stack frame, so its contents have to be captured while the call is in progress.
    stand_ins.Capture(a, {StandIns::AtRegister(lifted::kA0, 8)});
  }
  const u32 kinds[3] = {17, 18, 19};
  // In the order of kinds 17, 18 and 19: pointer table, current thread, globals.
  const u32 stores[3] = {game::kStorePointer, game::kStoreCurrent, game::kStoreGlobal};
  for (int i = 0; i < 3; ++i) {
    // The top bit is set to reveal the kind of shift. 0x80040211 shifted right by 8 with its sign
    // is 0xFF800402; a logical shift would give 0x00800402. The kind falls off the low end, so all
    // three kinds expect the same argument.
    PutWords(kOperand, {0x80000000u | Ref(kinds[i], 4, 2), 0x40});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOperand, 0xA1B2C3D4});
    CallGuest(ctx, game::kStoreInt);
    const RecordedCall& call = stand_ins.Calls(stores[i]).back();
    EXPECT_EQ(call.Arg(0), static_cast<u64>(kTestSp - 32));
    EXPECT_EQ(static_cast<u32>(call.Arg(1)), 0xFF800402u);  // arithmetic shift of the reference word
    EXPECT_EQ(call.Arg(2), 0x40u);
    const std::vector<u8>& frame = call.windows[0];
    // Only the value word at +4 is compared; nothing is asserted about the record's first word.
    EXPECT_EQ(std::vector<u8>(frame.begin() + 4, frame.end()), (std::vector<u8>{0xD4, 0xC3, 0xB2, 0xA1}));
  }
  EXPECT_TRUE(CallsAre(stand_ins, {game::kStorePointer, game::kStoreCurrent, game::kStoreGlobal}));
}

// ---- the object operand fetch ----

TEST(ObjectFetch, KindsIndicesAndTheArgument) {
  Rows rows({game::kOperand});
  // The table is indexed by kind + 1, so its first entry belongs to kind -1 and its second to kind
  // 0.
  PutJumpTable(0x00434AD0, {0x001A8798, 0x001A8760, 0x001A8774, 0x001A8780, 0x001A878C});
  Put32(game::kObjectTableWord, 0x00500000);
  Put32(0x00440734, 0x00600000);
  Put32(game::kBodyTableWord, 0x00700000);
  Put32(0x0044073C, 0x00800000);
  Put32(game::kCurrentScriptThread, Slot(4));
  // The word at +8 of the thread record is what kind -1 returns.
  Put32(Slot(4) + 8, 0x0ABCDEF0);
  struct Case {
    i32 kind, index;
    u32 result;
  };
  // Index 100 of kind 3 gives 0x00800000 + 100 * 0x180 = 0x00809600, and index -1 of kind 2 steps
  // back to 0x006FFE80, so the index is signed and not range checked. Kind -1 ignores its index.
  // Kinds -2 and 0x7FFFFFFF probe both sides of the range test; the second wraps to a negative
  // number when 1 is added.
  const Case cases[] = {{0, 0, 0x00500000},  {0, 2, 0x00500300},         {1, 1, 0x00600180},
                        {2, -1, 0x006FFE80}, {3, 100, 0x00809600},       {-1, 7, 0x0ABCDEF0},
                        {4, 0, 0},           {-2, 0, 0},                 {0x7FFFFFFF, 1, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(k.kind)), Arg32(static_cast<u32>(k.index))});
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kOperand, Returns::kWord).Word()), k.result);
  }
}

TEST(ObjectFetch, DelaySlotEntriesAndBudgetSweep) {
  Rows rows({game::kOperand});
  StandIns stand_ins;
  stand_ins.Add(game::kCondition);
  Put32(game::kObjectTableWord, 0x00500000);
  Put32(0x00440734, 0x00600000);
  Put32(game::kBodyTableWord, 0x00700000);
  Put32(0x0044073C, 0x00800000);
  Put32(game::kCurrentScriptThread, Slot(4));
  Put32(Slot(4) + 8, 0x0ABCDEF0);
  // 0x1a877c loads the second table word alone, then 0x1a8780 goes on with the third table.
  PutJumpTable(0x00434AD0, {0, 0x001A877C});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 2});
  EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kOperand, Returns::kWord).Word()), 0x00700300u);
  // 0x1a87a4 goes on into the next routine.
  PutJumpTable(0x00434AD0, {0, 0x001A87A4});
  SetArgs(ctx, {0, 2});
  CallGuest(ctx, game::kOperand);
  EXPECT_TRUE(CallsAre(stand_ins, {game::kCondition}));
  for (u32 kind : {0xFFFFFFFFu, 0u, 1u, 2u, 3u, 4u}) {
    BudgetSweep(
        [&](Context& c) {
          // Puts the regular table back for each run, since the steps above left it pointing into
          // the middle of the routine.
          PutJumpTable(0x00434AD0, {0x001A8798, 0x001A8760, 0x001A8774, 0x001A8780, 0x001A878C});
          SetArgs(c, {Arg32(kind), 3});
          return std::to_string(CallGuest(c, game::kOperand, Returns::kWord).v0);
        },
        game::kOperand, game::kOperand + 112);
  }
}

// ---- the calculation statement ----

constexpr u32 kDestInt = 0x00040003, kDestFloat = 0x00060003;  // global, types 4 and 6
// An operator word has 4 in its low byte and the operator code in the next: Op(3) is 0x0304. That
// low byte separates operators from operands, whose low byte is their kind, and from the end word
// 0xFF.
u32 Op(u32 code) { return code << 8 | 4; }
constexpr u32 kEnd = 0xFF;
// Reference words of kind 0, so the word that follows each one is the value itself.
constexpr u32 kIntImmediate = 4u << 16, kFloatImmediate = 6u << 16;

// One calculation, with its destination fixed at global offset 32 and the rest of the statement
// given word by word.
struct CalcCase {
  const char* what;
  u32 destination;            // reference word of the destination at global offset 32
  std::vector<u32> terms;     // the words after the destination, end word included
  u32 result;                 // the word at the destination afterwards
};

class CalculationStatement : public ::testing::TestWithParam<CalcCase> {};

// Runs a whole statement through the real decoder and global store. Besides the stored result it
// checks the returned address, which must be the word after the end word: a single operand makes
// six words, so the result is kStatement + 24.
TEST_P(CalculationStatement, EvaluatesFromTheLeft) {
  const CalcCase& k = GetParam();
  Rows rows({game::kCalculation, game::kDecode, game::kStoreGlobal, game::kStorePointer, game::kStoreLocal});
  PutOperandTables();
  PutStoreTables();
  Put32(game::kScriptGlobals + 32, 0x5A5A5A5A);
  std::vector<u32> words = {409u << 16, k.destination, 32};
  words.insert(words.end(), k.terms.begin(), k.terms.end());
  PutWords(kStatement, words);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Slot(0), kStatement});
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, game::kCalculation, Returns::kWord);
  EXPECT_EQ(static_cast<u32>(r.Word()), kStatement + 4 * static_cast<u32>(words.size()));
  EXPECT_EQ(Get32(game::kScriptGlobals + 32), k.result);
}

// There is no precedence: 10 - 3 * 2 gives (10 - 3) * 2 = 14. Integer division truncates toward
// zero, so -7 / 2 is -3 with remainder -1. Shift counts use their low five bits, so 33 shifts by
// 1, and right shifts keep the sign. An unknown code leaves the running value alone, and an
// operand with no operator before it replaces it. A float divided by zero gives the largest finite
// magnitude with its sign, not infinity. Integer operands in a float chain are taken as raw bits,
// not converted.
INSTANTIATE_TEST_SUITE_P(
    Chains, CalculationStatement,
    ::testing::Values(
        CalcCase{"single operand", kDestInt, {kIntImmediate, 7, kEnd}, 7},
        CalcCase{
            "from the left", kDestInt, {kIntImmediate, 10, Op(1), kIntImmediate, 3, Op(2), kIntImmediate, 2, kEnd}, 14},
        CalcCase{"divide",
                 kDestInt,
                 {kIntImmediate, static_cast<u32>(-7), Op(3), kIntImmediate, 2, kEnd},
                 static_cast<u32>(-3)},
        CalcCase{"remainder",
                 kDestInt,
                 {kIntImmediate, static_cast<u32>(-7), Op(4), kIntImmediate, 2, kEnd},
                 static_cast<u32>(-1)},
        CalcCase{
            "min over -1", kDestInt, {kIntImmediate, 0x80000000, Op(3), kIntImmediate, 0xFFFFFFFF, kEnd}, 0x80000000},
        CalcCase{"shift left 33", kDestInt, {kIntImmediate, 1, Op(5), kIntImmediate, 33, kEnd}, 2},
        CalcCase{"shift right",
                 kDestInt,
                 {kIntImmediate, static_cast<u32>(-8), Op(6), kIntImmediate, 1, kEnd},
                 static_cast<u32>(-4)},
        CalcCase{"and or",
                 kDestInt,
                 {kIntImmediate, 0xF0F0, Op(7), kIntImmediate, 0xFF00, Op(8), kIntImmediate, 1, kEnd},
                 0xF001},
        CalcCase{"product wraps", kDestInt, {kIntImmediate, 0x10000, Op(2), kIntImmediate, 0x10001, kEnd}, 0x10000},
        CalcCase{"code 9", kDestInt, {kIntImmediate, 10, Op(9), kIntImmediate, 3, kEnd}, 10},
        CalcCase{"two operands", kDestInt, {kIntImmediate, 5, kIntImmediate, 9, kEnd}, 9},
        CalcCase{"float divide by zero",
                 kDestFloat,
                 {kFloatImmediate, Bits(1.0f), Op(3), kFloatImmediate, 0, kEnd},
                 0x7F7FFFFF},
        CalcCase{"negative over zero",
                 kDestFloat,
                 {kFloatImmediate, Bits(-1.0f), Op(3), kFloatImmediate, 0, kEnd},
                 0xFF7FFFFF},
        CalcCase{"integer bits as denormal",
                 kDestFloat,
                 {kFloatImmediate, Bits(2.0f), Op(0), kIntImmediate, 1, kEnd},
                 Bits(2.0f)},
        CalcCase{"float remainder unchanged",
                 kDestFloat,
                 {kFloatImmediate, Bits(2.5f), Op(4), kFloatImmediate, Bits(2.0f), kEnd},
                 Bits(2.5f)},
        CalcCase{"float chain",
                 kDestFloat,
                 {kFloatImmediate, Bits(1.5f), Op(2), kFloatImmediate, Bits(3.0f), Op(1), kFloatImmediate, Bits(0.25f),
                  kEnd},
                 Bits(4.25f)}));

// Checks the calls the statement makes, with the decoder and the stores replaced: one decode for
// the destination, one for each operand, none for the operator, then one store chosen by the
// destination's kind.
TEST(CalculationStatementCalls, DecodesLoopsAndStores) {
  Rows rows({game::kCalculation});
  StandIns stand_ins;
  // The decoder stand-in hands back {type 4, the operand word}.
  stand_ins.Add(game::kDecode, [](Context& c) {
    const u32 rec = static_cast<u32>(c.gpr[lifted::kA2]);
    Put32(rec, 4);
    Put32(rec + 4, Get32(static_cast<u32>(c.gpr[lifted::kA1]) + 4));
  });
  for (u32 a : {game::kStorePointer, game::kStoreGlobal, game::kStoreLocal}) {
    stand_ins.Add(a);
    stand_ins.Capture(a, {StandIns::AtRegister(lifted::kA0, 8)});
  }
  const u32 kinds[4] = {1, 2, 3, 0};
  for (u32 kind : kinds) {
    SCOPED_TRACE(kind);
    // Type 4 and index 2 in front of the kind. The stores should receive this word shifted right
    // by 8, which is 0x0402.
    const u32 w = 0x00040200 | kind;
    // The last word lies beyond the end word and must not be consumed: the returned address,
    // kStatement + 36, points at it.
    PutWords(kStatement, {408u << 16, w, 24, kIntImmediate, 6, Op(0), kIntImmediate, 5, kEnd, 0x12345678});
    const size_t decodes = stand_ins.Calls(game::kDecode).size();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Slot(9), kStatement});
    LoopHeads heads(ctx);
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kCalculation, Returns::kWord).Word()), kStatement + 36);
    EXPECT_EQ(heads.Count(0x001A8B00), 4u);  // operand, operator, operand, end word
    ASSERT_EQ(stand_ins.Calls(game::kDecode).size(), decodes + 3);
    EXPECT_EQ(stand_ins.Calls(game::kDecode)[decodes].Ra(), 0x001A8AECu);
    // The destination is decoded into its own record at +16 of the 256-byte frame, apart from the
    // operand record at +32.
    EXPECT_EQ(stand_ins.Calls(game::kDecode)[decodes].Arg(2), static_cast<u64>(kTestSp - 256 + 16));
    EXPECT_EQ(stand_ins.Calls(game::kDecode)[decodes + 1].Ra(), 0x001A8B1Cu);
    EXPECT_EQ(stand_ins.Calls(game::kDecode)[decodes + 2].Arg(1), kStatement + 24);
    EXPECT_EQ(stand_ins.Calls(game::kDecode)[decodes + 2].Arg(2), static_cast<u64>(kTestSp - 256 + 32));
  }
  // The last group is three decodes with no store after them: a destination of kind 0 is an
  // immediate and cannot be written, so the sum is dropped.
  ASSERT_TRUE(CallsAre(stand_ins, {game::kDecode, game::kDecode, game::kDecode, game::kStorePointer, game::kDecode,
                                   game::kDecode, game::kDecode, game::kStoreLocal, game::kDecode, game::kDecode,
                                   game::kDecode, game::kStoreGlobal, game::kDecode, game::kDecode, game::kDecode}));
  const RecordedCall& p = stand_ins.Calls(game::kStorePointer)[0];
  EXPECT_EQ(p.Ra(), 0x001A8D40u);
  EXPECT_EQ(p.Arg(1), 0x0402u);
  EXPECT_EQ(p.Arg(2), 24u);
  // The captured value word holds 6 + 5 = 11, low byte first.
  EXPECT_EQ(std::vector<u8>(p.windows[0].begin() + 4, p.windows[0].end()), (std::vector<u8>{11, 0, 0, 0}));
  const RecordedCall& l = stand_ins.Calls(game::kStoreLocal)[0];
  EXPECT_EQ(l.Ra(), 0x001A8D54u);
  // A kind 2 destination goes to the store that takes the thread explicitly, with the thread given
  // to the statement, not the running one.
  EXPECT_EQ(l.Arg(1), Slot(9));
  EXPECT_EQ(l.Arg(2), 0x0402u);
  EXPECT_EQ(l.Arg(3), 24u);
  EXPECT_EQ(stand_ins.Calls(game::kStoreGlobal)[0].Ra(), 0x001A8D6Cu);
}

// Integer division by zero stops the run with an abort, unlike the float case above. Divide and
// remainder each have their own trap address, so the test also tells which of the two was reached.
TEST(CalculationStatementCalls, IntegerDivisionByZeroTraps) {
  Rows rows({game::kCalculation, game::kDecode, game::kStoreGlobal});
  PutOperandTables();
  PutStoreTables();
  for (u32 code : {3u, 4u}) {
    PutWords(kStatement, {408u << 16, kDestInt, 0, kIntImmediate, 5, Op(code), kIntImmediate, 0, kEnd});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Slot(0), kStatement});
    try {
      CallGuest(ctx, game::kCalculation);
      ADD_FAILURE() << "no trap";
    } catch (const lifted::Abort& abort) {
      EXPECT_EQ(abort.address, code == 3 ? 0x001A8BDCu : 0x001A8BF8u);
      EXPECT_EQ(abort.reason, 1u);
    }
  }
}

}  // namespace

// ---- the condition statement ----

namespace {

// Operator codes 0..5 of the fixture tables: =, !=, >, <, >=, <=.
void PutConditionTables() {
  // Operators for float comparisons; the table on the next line serves integer ones. Both have six
  // entries, so operator 6 lies past the end.
  PutJumpTable(0x00434AF0, {0x001A8868, 0x001A8874, 0x001A8890, 0x001A889C, 0x001A88A8, 0x001A88B4});
  PutJumpTable(0x00434B10, {0x001A88F4, 0x001A8914, 0x001A8934, 0x001A894C, 0x001A8968, 0x001A8988});
}

// One comparison: two immediate operands, each with its type, and the operator code between them.
struct Comparison {
  u32 type_a, a;
  u32 op;
  u32 type_b, b;
};

// Builds a condition statement: a header with 407 in the upper half, the number of comparisons in
// the second byte and the mode in the lowest, then the skip word, then five words per comparison.
// Two comparisons in mode 0 give the header 0x01970200 and 12 words in all. Shifting the types
// left by 16 leaves kind 0, an immediate.
std::vector<u32> ConditionWords(u32 mode, u32 skip, const std::vector<Comparison>& list) {
  std::vector<u32> w = {407u << 16 | static_cast<u32>(list.size()) << 8 | mode, skip};
  for (const Comparison& k : list) {
    w.insert(w.end(), {k.type_a << 16, k.a, k.op, k.type_b << 16, k.b});
  }
  return w;
}

// v0 is the expected return value: 0 when the condition holds, otherwise the skip word read as
// signed.
struct ConditionCase {
  const char* what;
  u32 mode, skip;
  std::vector<Comparison> list;
  i32 v0;
};

class ConditionStatement : public ::testing::TestWithParam<ConditionCase> {};

// Runs a condition through the real decoder and checks the return value, and that word +4 of the
// thread holds the address after the last comparison whether or not the condition held.
TEST_P(ConditionStatement, CombinesItsComparisons) {
  const ConditionCase& k = GetParam();
  Rows rows({game::kCondition, game::kDecode});
  PutOperandTables();
  PutConditionTables();
  // The result slots' previous contents: slot 0 true, the rest false.
  Put32(kTestSp - 288, 5);
  for (u32 j = 1; j < 32; ++j) Put32(kTestSp - 288 + 4 * j, 0);
  PutWords(kStatement, ConditionWords(k.mode, k.skip, k.list));
  const u32 thread = Slot(1);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {thread, kStatement});
  EXPECT_EQ(CallGuest(ctx, game::kCondition, Returns::kWord).Word(), k.v0);
  EXPECT_EQ(Get32(thread + 4), kStatement + 8 + 20 * static_cast<u32>(k.list.size()));
}

constexpr u32 I = 4, Fl = 6;
// Mode 0 needs one true comparison, a nonzero mode needs all of them, and a single comparison
// ignores the mode. One float operand is enough to compare both as floats, on raw bits: integer 1
// is then a denormal and equals 0.0. Operators outside 0 to 5 leave their slot alone, so operator
// 6 sees the 5 in slot 0 and holds, while -1 in slot 1 sees 0 and fails. With no comparisons, slot
// 0 alone decides.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ConditionStatement,
    ::testing::Values(
        ConditionCase{"n 1 true, mode ignored", 7, 9, {{I, 3, 0, I, 3}}, 0},
        ConditionCase{"n 1 false", 0, 9, {{I, 3, 0, I, 4}}, 9},
        ConditionCase{"any of 0 0 1", 0, 9, {{I, 1, 0, I, 2}, {I, 1, 2, I, 2}, {I, 1, 3, I, 2}}, 0},
        ConditionCase{"all of 1 1 0", 7, 9, {{I, 1, 3, I, 2}, {I, 2, 4, I, 2}, {I, 2, 1, I, 2}}, 9},
        ConditionCase{"all of 1 1 1", 1, 9, {{I, 1, 5, I, 1}, {I, 0xFFFFFFFF, 3, I, 0}, {I, 2, 1, I, 3}}, 0},
        ConditionCase{"signed >", 0, 9, {{I, 0xFFFFFFFF, 2, I, 1}}, 9},
        ConditionCase{"integer 1 as float equals 0.0", 0, 9, {{I, 1, 0, Fl, 0}}, 0},
        ConditionCase{"+0 and -0 equal", 0, 9, {{Fl, 0, 0, Fl, 0x80000000}}, 0},
        ConditionCase{"+0 and -0 not unequal", 0, 9, {{Fl, 0, 1, Fl, 0x80000000}}, 9},
        ConditionCase{"float <", 0, 9, {{Fl, 0xBF800000, 3, Fl, 0x3F800000}}, 0},
        ConditionCase{"float >=", 0, 9, {{Fl, 0x3F800000, 4, Fl, 0x3F800000}}, 0},
        ConditionCase{"float >", 0, 9, {{Fl, 0x3F800000, 2, Fl, 0x3F800000}}, 9},
        ConditionCase{"float <= on the second type", 0, 9, {{I, 0x40000000, 5, Fl, 0x3F800000}}, 9},
        ConditionCase{"skip -3", 0, 0xFFFFFFFD, {{I, 1, 0, I, 2}}, -3},
        ConditionCase{"operator 6 keeps slot 0", 0, 9, {{I, 1, 6, I, 2}}, 0},
        ConditionCase{"negative operator keeps slot 1", 7, 9, {{I, 1, 0, I, 1}, {I, 1, 0xFFFFFFFF, I, 1}}, 9},
        ConditionCase{"no comparison: slot 0", 0, 9, {}, 0}));

// Checks where each operand is decoded from and to, then patches the integer table, then sweeps
// the budget.
TEST(ConditionStatementCalls, DecodesEachPairAndBudgetSweep) {
  Rows rows({game::kCondition});
  StandIns stand_ins;
  stand_ins.Add(game::kDecode, [](Context& c) {
    const u32 rec = static_cast<u32>(c.gpr[lifted::kA2]);
    Put32(rec, 4);
    Put32(rec + 4, Get32(static_cast<u32>(c.gpr[lifted::kA1]) + 4));
  });
  PutConditionTables();
  PutWords(kStatement, ConditionWords(0, 2, {{I, 1, 0, I, 2}, {I, 3, 4, I, 3}}));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Slot(0), kStatement});
  EXPECT_EQ(CallGuest(ctx, game::kCondition, Returns::kWord).Word(), 0);
  const auto& calls = stand_ins.Calls(game::kDecode);
  ASSERT_EQ(calls.size(), 4u);
  // Each comparison takes 20 bytes, the operand words at +0 and +12 with the operator at +8
  // between them, so the second pair starts at kStatement + 28.
  const u32 operands[4] = {kStatement + 8, kStatement + 20, kStatement + 28, kStatement + 40};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i].Arg(0), Slot(0));
    EXPECT_EQ(calls[i].Arg(1), operands[i]);
    // Left operands go to +128 and right operands to +144 of the frame, directly after the 32
    // result words (32 * 4 = 128).
    EXPECT_EQ(calls[i].Arg(2), static_cast<u64>(kTestSp - 288 + (i % 2 == 0 ? 128 : 144)));
    EXPECT_EQ(calls[i].Ra(), i % 2 == 0 ? 0x001A8808u : 0x001A8820u);
  }
  // Table words inside a code's stretch and outside the routine.
  Put32(0x00434B10, 0x001A88F8);  // inside the integer = code
  SetArgs(ctx, {Slot(0), kStatement});
  // The statement holds through its second comparison, 3 >= 3, so the result stays 0 while the
  // first goes through the patched entry.
  EXPECT_EQ(CallGuest(ctx, game::kCondition, Returns::kWord).Word(), 0);
  stand_ins.Add(0x00300000);
  Put32(0x00434B10, 0x00300000);
  SetArgs(ctx, {Slot(0), kStatement});
  CallGuest(ctx, game::kCondition);
  EXPECT_EQ(stand_ins.Calls(0x00300000).size(), 1u);
  for (u32 mode : {0u, 3u}) {
    BudgetSweep(
        [&](Context& c) {
          // The tables are written again for each run because the step above left the first
          // integer entry pointing outside the routine.
          PutConditionTables();
          PutWords(kStatement, ConditionWords(mode, 2, {{I, 1, 0, I, 2}, {Fl, 3, 1, Fl, 3}, {I, 5, 5, I, 7}}));
          SetArgs(c, {Slot(0), kStatement});
          const GuestResult r = CallGuest(c, game::kCondition, Returns::kWord);
          return std::to_string(r.v0) + " " + std::to_string(Get32(Slot(0) + 4));
        },
        game::kCondition, game::kCondition + 720);
  }
}

}  // namespace
