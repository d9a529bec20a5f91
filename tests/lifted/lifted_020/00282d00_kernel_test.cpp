// The SDK slice's kernel side at the routines' interface: the 137 kernel call entries, the
// vertical-blank waits, cache range routines and interrupt-enable wrappers, the DECI2 calls, the
// interrupt-context thread wake-up and the data-cache write-back. Expected values are the
// routines' numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "host/kernel/threads.h"
#include "host/iop/iop.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/capture.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace sdk;

// ---- kernel call entries ----

struct Entry {
  // Guest address of the entry. Neighbouring entries lie 16 bytes apart, and two of them may carry
  // the same number, as 0x00282E00 and 0x00282E10 both do with 16, so the address and not the
  // number identifies a row.
  u32 address;
  // The value the entry leaves in v1. The sign matters: 92 and -92 belong to two different
  // entries, and a negative number must arrive sign-extended to 64 bits.
  i32 number;
};
// The entries in address order with their numbers.
// clang-format off
constexpr Entry kEntries[] = {
    {0x00282D00, 0}, {0x00282D10, 1}, {0x00282D20, 2}, {0x00282D30, 3}, {0x00282D40, 4}, {0x00282D50, 5},
    {0x00282D60, 6}, {0x00282D70, 7}, {0x00282D80, 8}, {0x00282D90, 9}, {0x00282DA0, 10}, {0x00282DB0, 11},
    {0x00282DC0, 12}, {0x00282DD0, 13}, {0x00282DE0, 14}, {0x00282DF0, 15}, {0x00282E00, 16}, {0x00282E10,
    16}, {0x00282E20, 17}, {0x00282E30, 18}, {0x00282E40, 18}, {0x00282E50, 19}, {0x00282E60, 20},
    {0x00282E70, 21}, {0x00282E80, 22}, {0x00282E90, 23}, {0x00282EA0, 24}, {0x00282EB0, 25}, {0x00282EC0,
    -26}, {0x00282ED0, -27}, {0x00282EE0, -28}, {0x00282EF0, -29}, {0x00282F00, -30}, {0x00282F10, -31},
    {0x00282F20, 32}, {0x00282F30, 33}, {0x00282F40, 34}, {0x00282F50, 35}, {0x00282F60, 36}, {0x00282F70,
    37}, {0x00282F80, -38}, {0x00282F90, 39}, {0x00282FA0, 40}, {0x00282FB0, 41}, {0x00282FC0, -42},
    {0x00282FD0, 43}, {0x00282FE0, -44}, {0x00282FF0, 45}, {0x00283000, -46}, {0x00283010, 47},
    {0x00283020, 48}, {0x00283030, -49}, {0x00283040, 50}, {0x00283050, 51}, {0x00283060, -52},
    {0x00283070, 53}, {0x00283080, -54}, {0x00283090, 55}, {0x002830A0, -56}, {0x002830B0, 57},
    {0x002830C0, -58}, {0x002830D0, 59}, {0x002830E0, 60}, {0x002830F0, 61}, {0x00283100, 62}, {0x00283110,
    63}, {0x00283120, 64}, {0x00283130, 65}, {0x00283140, 66}, {0x00283150, -67}, {0x00283160, 68},
    {0x00283170, 69}, {0x00283180, -70}, {0x00283190, 71}, {0x002831A0, -72}, {0x002831B0, 73},
    {0x002831C0, 74}, {0x002831D0, 75}, {0x002831E0, 76}, {0x002831F0, 77}, {0x00283200, 78}, {0x00283210,
    79}, {0x00283220, 80}, {0x00283230, 81}, {0x00283240, 82}, {0x00283250, -83}, {0x00283260, 84},
    {0x00283270, -85}, {0x00283280, 86}, {0x00283290, 87}, {0x002832A0, -88}, {0x002832B0, 89},
    {0x002832C0, -90}, {0x002832D0, 91}, {0x002832E0, 92}, {0x002832F0, -92}, {0x00283300, 93},
    {0x00283310, -93}, {0x00283320, 94}, {0x00283330, -94}, {0x00283340, 95}, {0x00283350, -95},
    {0x00283360, 96}, {0x00283370, 97}, {0x00283380, 98}, {0x00283390, 99}, {0x002833A0, 100}, {0x002833B0,
    102}, {0x002833C0, -103}, {0x002833D0, -104}, {0x002833E0, -106}, {0x002833F0, 107}, {0x00283400, 108},
    {0x00283410, 109}, {0x00283420, 110}, {0x00283430, 111}, {0x00283440, 112}, {0x00283450, -112},
    {0x00283460, 113}, {0x00283470, -113}, {0x00283480, 114}, {0x00283490, 115}, {0x002834A0, 116},
    {0x002834B0, 117}, {0x002834C0, 118}, {0x002834D0, -118}, {0x002834E0, 119}, {0x002834F0, -119},
    {0x00283500, 120}, {0x00283510, -120}, {0x00283520, 121}, {0x00283530, 122}, {0x00283540, 123},
    {0x00283550, 124}, {0x00283560, 125}, {0x00283570, 126}, {0x00283580, 127},
};
// clang-format on

// The program's own syscall table (kernel service 116) lies at 0x80001000, RAM 0x1000.
constexpr u32 kSyscallSlots = 0x00001000;
constexpr u32 kProgramRoutine = 0x00F10000;

// Calls the entries one after another through a syscall table whose used slots all lead to one
// recording routine, then compares what that routine saw, what came back and where ra ended up.
TEST(KernelEntries, EveryEntryEntersTheKernelWithItsNumberAndComesBackToItsCaller) {
  // Guards the hand-written table: a row lost or doubled while editing stops the build instead of
  // quietly changing the coverage.
  static_assert(sizeof kEntries / sizeof kEntries[0] == 137);
  GuestTable table;
  LayDistinctCode();
  for (const Entry& e : kEntries) AddGameRow(table, e.address);
  table.Register();
  StandIns stand_ins;
  // A routine of the program's syscall table for every number: it sees v1, answers, and moves
  // ra as a guest routine does.
  stand_ins.Add(kProgramRoutine, [](Context& c) {
    // Puts the low byte of v1 into the answer, so a result can be matched to its own number: 16
    // gives 0x7710, and -26, whose low byte is 0xE6, gives 0x77E6.
    c.gpr[lifted::kV0] = 0x7700 + (c.gpr[lifted::kV1] & 0xFF);
    // Deliberately spoils ra. An entry that relied on the routine to preserve it would fail the
    // check of ra at the end of the loop body.
    c.gpr[lifted::kRa] = 0x00F1FFF0;
  });
  // The table is indexed by magnitude, so -26 uses slot 26, at 0x1000 + 4 * 26 = 0x1068. Where
  // both signs exist, as with 92 and -92, the same slot is simply written twice with the same
  // word.
  for (const Entry& e : kEntries)
    Put32(kSyscallSlots + 4 * static_cast<u32>(e.number < 0 ? -e.number : e.number), kProgramRoutine);
  size_t calls = 0;
  for (const Entry& e : kEntries) {
    SCOPED_TRACE(Hex32(e.address));
    Context ctx = NewGuestContext();
    // Eight different values, so an argument that was swapped, dropped or overwritten on the way
    // in shows up under its own index.
    SetArgs(ctx, {11, 12, 13, 14, 15, 16, 17, 18});
    const GuestResult r = CallGuest(ctx, e.address);
    // Recorded calls pile up over the whole loop, so the expected count grows by one per entry. It
    // has to be an ASSERT because back() on the next line needs at least one record.
    ASSERT_EQ(stand_ins.Calls(kProgramRoutine).size(), ++calls);
    const RecordedCall& seen = stand_ins.Calls(kProgramRoutine).back();
    EXPECT_EQ(seen.gpr[lifted::kV1], static_cast<u64>(static_cast<i64>(e.number))) << "v1 sign-extended";
    for (int n = 0; n < 8; ++n) EXPECT_EQ(seen.Arg(n), static_cast<u64>(11 + n)) << "argument " << n;
    EXPECT_EQ(r.v0, 0x7700u + (static_cast<u32>(e.number) & 0xFF));
    EXPECT_EQ(r.v1, static_cast<u64>(static_cast<i64>(e.number)));
    EXPECT_EQ(ctx.gpr[lifted::kRa], kReturnSentinel) << "ra as it came, though the routine moved it";
  }
}

TEST(KernelEntries, TheHostsServicesAnswerThroughThem) {
  GuestTable table;
  UseRows(table, {game::kGetThreadId, 0x00283020, 0x00283030, 0x00282FC0, 0x00283530, game::kSifSetDma, 0x002834F0,
                  game::kExit, 0x00282D70});
  {
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kGetThreadId, Returns::kWord).Word(), 1) << "GetThreadId with no thread running";
    EXPECT_EQ(ctx.gpr[lifted::kV1], 47u);
  }
  {
    // 48 and -49 reach the same thread-status service.
    Context a = NewGuestContext();
    SetArgs(a, {0, 0x00300000});
    const GuestResult by48 = CallGuest(a, 0x00283020, Returns::kWord);
    Context b = NewGuestContext();
    SetArgs(b, {0, 0x00300000});
    const GuestResult by49 = CallGuest(b, 0x00283030, Returns::kWord);
    EXPECT_EQ(by48.v0, by49.v0);
    // The negative number stays in v1 although the service is shared with 48; picking the service
    // does not rewrite the register.
    EXPECT_EQ(b.gpr[lifted::kV1], 0xFFFFFFFFFFFFFFCFull);
  }
  {
    Context ctx = NewGuestContext();
    // Preset to something other than the expected 0, so the check proves that v0 was written and
    // did not merely happen to hold zero.
    ctx.gpr[lifted::kV0] = 99;
    EXPECT_EQ(CallGuest(ctx, 0x00282FC0, Returns::kWord).Word(), 0) << "-42 has no service although 41 has";
  }
  {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {4});
    EXPECT_EQ(CallGuest(ctx, 0x00283530, Returns::kWord).Word(), -1) << "SifGetReg answers -1 for any register";
  }
  // 119 and -119 both run the SIF transfer: a data record copied into IOP RAM.
  for (const u32 entry : {game::kSifSetDma, 0x002834F0u}) {
    // One transfer record: source, destination, size in bytes, and a last word of 0. The
    // destination depends on the entry, 0x002834F0 giving 0x1000 + 0xF0 = 0x10F0, so the second
    // pass cannot succeed on data the first one copied.
    PutWords(0x00200000, {0x00200100, 0x00001000 + entry % 0x100, 16, 0});
    // The first data word is the entry's own address, which ties the word read back from IOP RAM
    // to this pass of the loop.
    PutWords(0x00200100, {entry, 2, 3, 4});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00200000, 1});
    EXPECT_EQ(CallGuest(ctx, entry, Returns::kWord).Word(), 1);
    EXPECT_EQ(Get32(0x1C001000 + entry % 0x100), entry);
  }
  {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {3});
    // Exit does not return to its caller. Outcome runs the call and turns the way it ended into
    // text, here with the argument 3 as the exit code.
    EXPECT_EQ(Outcome([&] { CallGuest(ctx, game::kExit); }), "GuestExit 3");
    Context other = NewGuestContext();
    EXPECT_EQ(Outcome([&] { CallGuest(other, 0x00282D70); }),
              "Unimplemented: the kernel service ExecPS2, which starts another program");
  }
}

// ---- vertical-blank waits ----

constexpr u32 kIntcStat = 0x1000F000;

// One blank is pending before the call and another is raised at the third pass of the loop. Had
// the old one counted, the wait would have ended before three loop heads were seen.
TEST(VerticalBlank, ThePollClearsAPendingBlankAndWaitsForTheNext) {
  GuestTable table;
  UseRows(table, {0x00283590});
  InstallDevices();
  RaiseIntc(2);
  // Interrupt 2 is bit 2 of the status, hence the mask 1 << 2 = 4. Without this precondition the
  // test would not show that an old blank is discarded.
  ASSERT_NE(IntcStat() & 4, 0u);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.At(3, [](Context&) { RaiseIntc(2); });
  const GuestResult r = CallGuest(ctx, 0x00283590, Returns::kWordPair);
  EXPECT_EQ(heads.Heads(), std::vector<u32>(3, 0x002835A0));
  // The result is the masked status bit, 4, and not a plain 1.
  EXPECT_EQ(r.v0, 4u);
  EXPECT_EQ(r.v1, kIntcStat);
  EXPECT_EQ(IntcStat() & 4, 0u) << "the blank it saw is cleared again";
}

// The loop has two ways out, the blank's status bit and a flag word in memory. Each pass supplies
// just one of them at the second loop head, so neither can hide a failure of the other.
TEST(VerticalBlank, TheFlagWaitEndsOnTheBlankOrOnItsFlagWord) {
  for (const bool by_flag : {false, true}) {
    SCOPED_TRACE(by_flag ? "flag" : "blank");
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x002835C8});
    InstallDevices();
    StandIns stand_ins;
    // SetVSyncFlag as a kernel that served it: the value word filled in.
    stand_ins.Add(0x00283490, [](Context& c) {
      GuestMemory().Write(static_cast<u32>(c.gpr[lifted::kA1]), 0x1122334455667788ull, 8);
      c.gpr[lifted::kV0] = 0;
    });
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.At(2, [&](Context&) {
      if (by_flag) {
        // The flag lies in the routine's own frame, so its address is taken from the recorded
        // SetVSyncFlag call. That call must therefore come before the second loop head.
        Put32(static_cast<u32>(stand_ins.Calls(0x00283490)[0].Arg(0)), 1);
      } else {
        RaiseIntc(2);
      }
    });
    const GuestResult r = CallGuest(ctx, 0x002835C8, Returns::kDoubleword);
    ASSERT_EQ(stand_ins.Calls(0x00283490).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(0x00283490)[0];
    EXPECT_EQ(call.Arg(0), kTestSp - 32) << "the flag word at sp of a 32-byte frame";
    EXPECT_EQ(call.Arg(1), kTestSp - 24) << "the value word at sp + 8";
    EXPECT_EQ(heads.Heads(), std::vector<u32>(2, 0x002835F0));
    EXPECT_EQ(r.v0, 0x1122334455667788ull);
    EXPECT_EQ(r.v1, kIntcStat);
    EXPECT_EQ(IntcStat() & 4, 0u);
  }
}

// ---- cache range routines ----

TEST(CacheRanges, TheOuterRoutinesAlignTheRangeAndTheLoopsTouchNoMemory) {
  // One call of an outer routine: what is passed in, what the inner loop must receive, and the
  // registers afterwards. Both bounds are rounded down to 64 bytes, so 0x1234 becomes 0x1200 and
  // 0x12FF becomes 0x12C0.
  struct Case {
    u32 routine;
    u32 loop;
    u32 head;
    // True when the routine calls the loop from a 32-byte frame of its own. False when it jumps on
    // into the loop with the stack pointer and ra untouched, so that the loop returns straight to
    // the test.
    bool framed;
    u64 a0, a1;
    u64 seen_a0, seen_a1;
    // Final v1, which differs between the two kinds: 0 for the framed routines and 1 for the
    // others.
    u64 v1;
  };
  const Case cases[] = {
      {0x002839B8, 0x00283910, 0x00283920, true, 0x1234, 0x12FF, 0x1200, 0x12C0, 0},
      {0x00283A30, 0x00283910, 0x00283920, false, 0x0043, 0x0100, 0x0040, 0x0100, 1},
      {0x00283AF0, 0x00283A48, 0x00283A58, true, 0x0FBF, 0x0FFF, 0x0F80, 0x0FC0, 0},
      {0x00283B68, 0x00283A48, 0x00283A58, false, 0x1000, 0x0FBF, 0x1000, 0x0F80, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.routine));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {k.routine});
    StandIns stand_ins;
    const lifted::Function loop = GameFunction(k.loop);
    stand_ins.Add(k.loop, [loop](Context& c) { loop(c); });  // records, then the real loop
    // The pattern goes in before the snapshot is taken; the other way round, the test's own writes
    // would be reported as changes.
    Poison(0x1000, 0x400);
    MemorySnapshot memory({{0x1000, 0x400}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a0, k.a1});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWordPair);
    ASSERT_EQ(stand_ins.Calls(k.loop).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(k.loop)[0];
    EXPECT_EQ(call.Arg(0), k.seen_a0);
    EXPECT_EQ(call.Arg(1), k.seen_a1);
    if (k.framed) {
      EXPECT_EQ(call.Arg(2), k.a0) << "a2 = a0 as passed";
      EXPECT_EQ(call.Sp(), kTestSp - 32);
    } else {
      EXPECT_EQ(call.Sp(), kTestSp);
      EXPECT_EQ(call.Ra(), kReturnSentinel) << "continues into the loop";
    }
    // The loop makes 64 passes whatever the range is, even in the last case, where the end 0x0F80
    // lies below the start 0x1000.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(64, k.head));
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(r.v1, k.v1);
    EXPECT_EQ(ctx.gpr[lifted::kA0], k.seen_a0) << "the loop leaves a0 and a1 as they came";
    EXPECT_EQ(memory.Describe(), "");
  }
}

// ---- interrupt-enable wrappers ----

TEST(InterruptWrappers, EachPassesItsArgumentsToItsKernelCallInItsFrame) {
  // Pairs a wrapper with the kernel call entry it must reach and the size of the frame it takes.
  struct Case {
    u32 routine;
    u32 entry;
    u32 frame;
    // The wrapper narrows its first argument to 16 bits before the call: 0xFFF12345 arrives as
    // 0x2345. The others pass all of it on, sign-extended.
    bool cut;
  };
  const Case cases[] = {
      {0x00283B80, 0x00282E70, 32, false}, {0x00283BE8, 0x00282E60, 32, false}, {0x00283C50, 0x00282E90, 32, false},
      {0x00283CB8, 0x00282E80, 32, false}, {0x00283D20, 0x00282EA0, 32, true},  {0x00283D90, 0x00282EB0, 32, false},
      {0x00283DF8, 0x00282EC0, 16, false}, {0x00283E18, 0x00282ED0, 16, false}, {0x00283E38, 0x00282EE0, 16, false},
      {0x00283E58, 0x00282EF0, 16, false}, {0x00283E78, 0x00282F00, 16, true},  {0x00283E98, 0x00282F10, 16, false},
  };
  GuestTable table;
  LayDistinctCode();
  for (const Case& k : cases) AddGameRow(table, k.routine);
  table.Register();
  StandIns stand_ins;
  // Bit 31 of the answer is set, so a wrapper that narrowed or zero-extended the result on its way
  // back would not match.
  for (const Case& k : cases) stand_ins.Add(k.entry, StandIns::Returns(R(0x80000055)));
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.routine));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {R(0xFFF12345), 2, 3, 4});
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).v0, R(0x80000055));
    ASSERT_EQ(stand_ins.Calls(k.entry).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(k.entry)[0];
    EXPECT_EQ(call.Arg(0), k.cut ? 0x2345 : R(0xFFF12345));
    EXPECT_EQ(call.Arg(1), 2u);
    EXPECT_EQ(call.Arg(3), 4u);
    EXPECT_EQ(call.Sp(), kTestSp - k.frame);
    // Together with the next check this places the return address inside the wrapper's own code,
    // which shows a real call and not a jump that hands on the test's ra.
    EXPECT_GT(call.Ra(), k.routine);
    EXPECT_LT(call.Ra(), k.routine + 0x60);
    if (k.frame == 32) {
      EXPECT_EQ(call.gpr[lifted::kV1], 0x10000u) << "v0 and v1 are 0x10000 on the way in";
    }
  }
}

TEST(InterruptWrappers, TheKernelAnswersOneToTheEnableCallsAndZeroToCall24) {
  GuestTable table;
  UseRows(table, {game::kDisableIntc283B80, game::kEnableCause, 0x00283D20, 0x00282E60, 0x00282E70, 0x00282EA0});
  for (const u32 routine : {game::kEnableCause, game::kDisableIntc283B80}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {2});
    EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).Word(), 1) << Hex32(routine);
  }
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x12345});
  EXPECT_EQ(CallGuest(ctx, 0x00283D20, Returns::kWord).Word(), 0);
}

// ---- DECI2 calls ----

TEST(Deci2, EachWrapperWritesOnlyItsBlockWordsAndPassesItsCode) {
  // Describes the parameter block a wrapper builds on its stack. Some fields are narrowed first: a
  // 16-bit one keeps 0x5678 of 0xBBBB5678, and a signed byte turns 0x1F0 into 0xF0, stored as
  // 0xFFFFFFF0.
  struct Case {
    u32 routine;
    i32 code;
    // Just the words the wrapper writes. Offsets not listed are expected to keep the fill pattern,
    // so a stray store fails the test too.
    std::vector<std::pair<u32, u32>> words;  // offset, value
  };
  // Arguments a0 = 0xAAAA1234, a1 = 0x000001F0, a2 = 0xBBBB5678 each time.
  const Case cases[] = {
      {0x00287000, 1, {{0, 0x1234}, {4, 0x1F0}, {8, 0xBBBB5678}, {12, 0x21D84C68}}},
      {0x00287048, 2, {{0, 0xAAAA1234}}},
      {0x00287070, 3, {{0, 0xAAAA1234}, {4, 0xFFFFFFF0}}},
      {0x002870A0, 4, {{0, 0xAAAA1234}}},
      {0x002870C8, -5, {{0, 0xAAAA1234}, {4, 0x1F0}, {8, 0x5678}}},
      {0x00287100, -6, {{0, 0xAAAA1234}, {4, 0x1F0}, {8, 0x5678}}},
      {0x00287138, -7, {{0, 0xAAAA1234}, {4, 0xFFFFFFF0}}},
      {0x00287168, -8, {{0, 0xAAAA1234}}},
      {0x00287190, -9, {{0, 0xAAAA1234}}},
      {0x002871B8, 16, {{0, 0xAAAA1234}}},
  };
  GuestTable table;
  LayDistinctCode();
  for (const Case& k : cases) AddGameRow(table, k.routine);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(0x00283550, StandIns::Returns(R(0xFFFFFF80)));
  // Copies the 32 bytes at a1 at the moment of the call. The block belongs to the wrapper's frame,
  // which is released by the time the test can look.
  stand_ins.Capture(0x00283550, {StandIns::AtRegister(lifted::kA1, 32)});
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.routine));
    // Fills the place where the frame will lie, so words the wrapper does not write show the known
    // 0xCDCDCDCD instead of leftovers from the previous case.
    Poison(kTestSp - 32, 32);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {R(0xAAAA1234), 0x1F0, R(0xBBBB5678)});
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), -128);
    const RecordedCall& call = stand_ins.Calls(0x00283550).back();
    EXPECT_EQ(call.Arg(0), static_cast<u64>(static_cast<i64>(k.code)));
    EXPECT_EQ(call.Arg(1), kTestSp - 32) << "the block at sp of a 32-byte frame";
    std::vector<u32> expected(8, 0xCDCDCDCD);
    // Byte offsets become word indices: offset 12 is word 3 of the eight.
    for (const auto& [offset, value] : k.words) expected[offset / 4] = value;
    EXPECT_EQ(WindowWords(call.windows[0]), expected);
  }
}

TEST(Deci2, TheHostPrintsCode16AndRefusesTheOthers) {
  GuestTable table;
  UseRows(table, {0x002871B8, 0x00287000, 0x00283550});
  PutString(0x00300000, "the kernel speaks\n");
  OutputCapture errors;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x00300000});
  EXPECT_EQ(CallGuest(ctx, 0x002871B8, Returns::kWord).Word(), 0);
  Context open = NewGuestContext();
  SetArgs(open, {1, 2, 3});
  EXPECT_EQ(CallGuest(open, 0x00287000, Returns::kWord).Word(), -1);
  std::vector<std::string> printed;
  for (const std::string& line : errors.Lines()) {
    if (line.rfind("[guest]", 0) == 0) printed.push_back(line);
  }
  EXPECT_EQ(printed, std::vector<std::string>{"[guest] the kernel speaks"}) << "once, with one line end";
}

// ---- waking a thread from an interrupt handler ----

TEST(WakeFromInterrupt, AnotherThreadIsWokenAndTheInterruptedOneSuspendedWokenAndResumed) {
  // GetThreadId (-47) is made by the routine itself: the program's syscall table answers it.
  struct Case {
    const char* what;
    u32 thread;
    // The first answer decides the path. If it differs from the thread to wake, the wake-up is
    // made directly; otherwise the answers after it are polled until the thread's id returns. In
    // {2, 7, 9, 2} the 7 and the 9 cost one queue rotation each.
    std::vector<u32> ids;  // what -47 answers in turn
    // Kernel entries in the order they must be reached, without the -47 calls, which are counted
    // separately. Suspending before the wake-up and resuming after it is part of what is checked.
    std::vector<u32> calls;
    size_t heads;
  };
  // clang-format off
  const Case cases[] = {
      {"another thread", 5, {2}, {0x00283060}, 0},
      {"the interrupted thread", 2, {2, 2}, {0x00283030, 0x002830A0, 0x00283060, 0x002830C0}, 0},
      {"the interrupted thread, twice rotated", 2, {2, 7, 9, 2},
       {0x00283030, 0x002830A0, 0x00283060, 0x002830C0, 0x00282FD0, 0x00282FD0}, 2},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x00286F60});
    StandIns stand_ins;
    std::vector<StandIns::Behaviour> answers;
    for (const u32 id : k.ids) answers.push_back(StandIns::Returns(id));
    // Gives the answers out in turn, so the list must be as long as the number of times the
    // routine asks for the thread id.
    stand_ins.Add(kProgramRoutine, StandIns::Script(answers));
    Put32(kSyscallSlots + 4 * 47, kProgramRoutine);
    stand_ins.Add(0x00283060, StandIns::Returns(R(0xFFFFFFEE)));
    // ReferThreadStatus fills the record at a1 with current priority 0x40 at +24.
    stand_ins.Add(0x00283030, [](Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA1]) + 24, 0x40); });
    for (const u32 other : {0x002830A0u, 0x002830C0u, game::kRotateThreadReadyQueue}) stand_ins.Add(other);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.thread});
    LoopHeads heads(ctx);
    heads.Refill(kTestBudget);
    lifted::StoreBudget(ctx, kTestBudget);
    const GuestResult r = CallGuest(ctx, 0x00286F60, Returns::kWord);
    std::vector<u32> made;
    for (const u32 a : stand_ins.Order()) {
      // The order list also holds the thread-id calls. They are dropped here because their number
      // varies with the polling.
      if (a != kProgramRoutine) made.push_back(a);
    }
    EXPECT_EQ(made, k.calls);
    EXPECT_EQ(stand_ins.Calls(kProgramRoutine).size(), k.ids.size());
    for (const RecordedCall& call : stand_ins.Calls(kProgramRoutine)) EXPECT_EQ(call.gpr[lifted::kV1], R(-47));
    if (k.thread == 5) {
      EXPECT_EQ(r.Word(), -18) << "iWakeupThread's result";
      EXPECT_EQ(stand_ins.Calls(0x00283060)[0].Arg(0), 5u);
    } else {
      EXPECT_EQ(r.Word(), 2);
      EXPECT_EQ(stand_ins.Calls(0x00283030)[0].Arg(1), kTestSp - 96) << "the status record on the 96-byte frame";
      for (const RecordedCall& call : stand_ins.Calls(game::kRotateThreadReadyQueue))
        EXPECT_EQ(call.Arg(0), 0x40u) << "the priority";
    }
  }
}

// ---- data-cache write-back ----

TEST(CacheWriteBack, OnlyTheLineRegistersChange) {
  // Trace of {0x103F, 2}: the bytes 0x103F and 0x1040 touch the lines at 0x1000 and 0x1040, so t3
  // counts 2 lines and t0 ends at 0x1080, just past the second.
  struct Case {
    u64 a0, a1;
    u64 t0, t1, t2, t3;  // t0, t1 and t3 stay as they were when the length is not positive
  };
  // Seeds t0 to t3, so a register the routine leaves alone can be told from one it sets to 0.
  constexpr u64 kKept = 0xABCDull;
  // clang-format off
  const Case cases[] = {
      {0x1000, 1, 0x1040, 0, ~0ull, 1},
      {0x103F, 2, 0x1080, 0, ~0ull, 2},
      {0x1000, 0x240, 0x1240, 0, 0, 9},
      {0x1000, 0x200, 0x1200, 0, 0, 8},
      {0x1000, 0, kKept, kKept, 0x1000, kKept},
      {0x1000, ~0ull, kKept, kKept, 0xFFF, kKept},
  };
  // clang-format on
  GuestTable table;
  UseRows(table, {game::kWriteBack});
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(static_cast<u32>(k.a0)) + " + " + std::to_string(static_cast<i64>(k.a1)));
    Poison(0x1000, 0x300);
    MemorySnapshot memory({{0x1000, 0x300}});
    Context ctx = NewGuestContext();
    // The fifth to eighth arguments travel in t0 to t3, which is how the seed gets there. For a
    // length of 0 or -1 only t2 of these changes, to the sum of start and length: 0x1000 + -1 =
    // 0xFFF.
    SetArgs(ctx, {k.a0, k.a1, 0, 0, kKept, kKept, kKept, kKept});
    ctx.gpr[lifted::kV0] = 0x5555;
    CallGuest(ctx, game::kWriteBack);
    EXPECT_EQ(ctx.gpr[lifted::kT0], k.t0);
    EXPECT_EQ(ctx.gpr[lifted::kT1], k.t1);
    EXPECT_EQ(ctx.gpr[lifted::kT2], k.t2);
    EXPECT_EQ(ctx.gpr[lifted::kT3], k.t3);
    // -64 is the mask that rounds an address down to a 64-byte line. It is set even when the
    // length is not positive, so t9 is changed on both paths.
    EXPECT_EQ(ctx.gpr[lifted::kT9], static_cast<u64>(-64));
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x5555u) << "v0 is not written";
    EXPECT_EQ(memory.Describe(), "");
  }
}

}  // namespace
}  // namespace zo2zori::testing
