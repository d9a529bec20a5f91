// The SDK slice's VIF, VU and register-record routines at their interface: the VIF units' state,
// reset, break, stall cancel, error masks, snapshots and FIFOs on their register blocks (plain
// register memory or scripted registers, every access logged); the VU control words of the
// calling thread's context, the VU0 start running a microprogram on the real VU0, the force-break
// routines step by step; and the register records, with stand-ins for VU1's register reader and
// writer, which have no translated function and so stop the run on the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/base/reset.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_program.h"
#include "tests/support/vu_encoder.h"
#include "zo2zori/vu.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace sdk;

// Each base is the address of its unit's STAT; the tests reach the other registers by offset, such
// as FBRST at +0x10, ERR at +0x20 and CYCLE at +0x40. The base also tells the units apart where
// their record layout or FIFO address differs.
constexpr u32 kVif0 = 0x10003800, kVif1 = 0x10003C00;

// ---- VIF ----

struct Unit {
  // Everything but base is the guest address of one of the unit's routines. All fields are u32, so
  // a kUnits row with two values swapped would still compile and simply call the wrong routine.
  u32 base, reset, state, brk, cancel, masks, get_masks, snapshot, fifo_write;
};
const Unit kUnits[] = {
    {kVif0, 0x00288D98, 0x00288E98, 0x00288DC0, 0x00288E28, 0x00288E68, 0x00288E88, 0x00288EE8, 0x00289068},
    {kVif1, 0x002890C8, 0x002891C8, 0x002890F0, 0x00289158, 0x00289198, 0x002891B8, 0x00289218, 0x002893F0},
};

// The state cases run on plain memory, because they only need STAT. FBRST and ERR become scripted
// registers after that, and from there on the steps share one write log and one ERR value.
TEST(VifControl, StateBreakStallCancelResetAndMasksOnBothUnits) {
  for (const Unit& u : kUnits) {
    SCOPED_TRACE(Hex32(u.base));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {u.reset, u.state, u.brk, u.cancel, u.masks, u.get_masks});
    struct State {
      u32 stat;
      i32 state;
    };
    // A stall bit wins over the low bits: 0x0101 and 0x0702 both give 1, although 0x0001 alone
    // gives 4. Bits 12 and 13 count only together with a busy unit, so 0x3000 is still idle (0)
    // while 0x3001 gives 3.
    for (const State& s : {State{0x3000, 0}, State{0x3001, 3}, State{0x0702, 1}, State{0x0006, 2}, State{0x0001, 4},
                           State{0x0101, 1}}) {
      Put32(u.base, s.stat);
      EXPECT_EQ(Call(u.state, {}, Returns::kWord).Word(), s.state) << Hex32(s.stat);
    }
    // No reads are scripted here, so the get-masks check further down relies on ERR giving back
    // the value last written to it.
    ScriptedRegister fbrst(u.base + 0x10), err(u.base + 0x20);
    struct Break {
      u32 stat;
      u64 kind;
      i32 result;
      std::vector<u64> written;
    };
    // Kind 0 writes 2 and kind 1 writes 4. An unknown kind such as 5 writes nothing but still
    // returns 1, so the result tells that the unit was running, not that a break was sent. Idle
    // and stalled units return 0 and are left alone.
    for (const Break& b : {Break{0x0001, 0, 1, {2}}, Break{0x0001, 1, 1, {4}}, Break{0x0001, 5, 1, {}},
                           Break{0x0000, 0, 0, {}}, Break{0x0101, 1, 0, {}}}) {
      Put32(u.base, b.stat);
      // The write log grows through the whole test, so each case looks only at the entries added
      // after this count.
      const size_t before = fbrst.Writes().size();
      EXPECT_EQ(Call(u.brk, {b.kind}, Returns::kWord).Word(), b.result);
      std::vector<u64> written;
      for (size_t i = before; i < fbrst.Writes().size(); ++i) written.push_back(fbrst.Writes()[i].value);
      EXPECT_EQ(written, b.written) << Hex32(b.stat) << " kind " << b.kind;
    }
    for (const auto& [stat, result] : {std::pair{0x0000u, 0}, std::pair{0x0101u, 1}, std::pair{0x0001u, 0}}) {
      Put32(u.base, stat);
      const size_t before = fbrst.Writes().size();
      EXPECT_EQ(Call(u.cancel, {}, Returns::kWord).Word(), result);
      // The expected result doubles as the number of writes: a cancel that returns 1 has written
      // FBRST once, one that returns 0 has not written it. The assertion also guards the back()
      // below.
      ASSERT_EQ(fbrst.Writes().size(), before + result);
      if (result == 1) {
        EXPECT_EQ(fbrst.Writes().back().value, 8u);
      }
    }
    // The three arguments land in bits 0, 1 and 2, so 1, 1, 1 gives 1 + 2 + 4 = 7. In the next
    // call the 3 is shifted by one place as it is, giving 6.
    EXPECT_EQ(Call(u.masks, {1, 1, 1}, Returns::kWord).Word(), 7);
    EXPECT_EQ(err.Writes().back().value, 7u);
    EXPECT_EQ(Call(u.masks, {0, 3, 0}, Returns::kWord).Word(), 6) << "arguments not cut to one bit";
    EXPECT_EQ(Call(u.get_masks, {}, Returns::kWord).Word(), 6);
    const size_t before = DeviceLog().size();
    // The 6 equals the masks set just before, but the log shows two writes and no read, so the
    // reset returns the value it writes itself and not one fetched from ERR.
    EXPECT_EQ(Call(u.reset, {}, Returns::kWord).Word(), 6);
    std::string log;
    for (size_t i = before; i < DeviceLog().size(); ++i) log += DeviceLog()[i].kind;
    EXPECT_EQ(log, "WW") << "nothing read";
    EXPECT_EQ(fbrst.Writes().back().value, 1u);
    EXPECT_EQ(err.Writes().back().value, 6u);
  }
}

// The record has a common part of 11 words, then a part that differs by unit: 12 bytes on VIF0 and
// 20 on VIF1. The snapshot returns 1 when it filled the record and 0 when the unit's state did not
// allow it.
TEST(VifControl, SnapshotsOfIdleOrStalledUnitsTakeEveryRegister) {
  // Register n of a block holds 0xA0000000 + its offset, CYCLE 0x1004, STAT as the case says.
  for (const Unit& u : kUnits) {
    SCOPED_TRACE(Hex32(u.base));
    for (const u32 stat : {0x0000u, 0x0101u, 0x0006u}) {
      ResetRuntime();
      GuestTable table;
      UseRows(table, {u.snapshot, u.state});
      // Because each value carries its own offset, a register copied to the wrong place shows up
      // by number. CYCLE and STAT are set after this loop, since the loop would otherwise
      // overwrite CYCLE at +0x40.
      for (u32 off = 0x20; off <= 0x170; off += 0x10) Put32(u.base + off, 0xA0000000 | off);
      Put32(u.base + 0x40, 0x1004);
      Put32(u.base, stat);
      const u32 record = 0x00300000;
      // 72 bytes cover both layouts, 56 bytes for VIF0 and 64 for VIF1, with at least 8 poisoned
      // bytes behind them to catch an overrun.
      Poison(record, 72);
      EXPECT_EQ(Call(u.snapshot, {record}, Returns::kWord).Word(), stat == 0x0006 ? 0 : 1) << Hex32(stat);
      if (stat == 0x0006) {
        EXPECT_EQ(GetBytes(record, 72), std::vector<u8>(72, 0xCD)) << "a waiting unit's record is not touched";
        continue;
      }
      std::vector<u32> words;
      // Expected order of the common part: the four row registers from +0x100, the four column
      // registers from +0x140, then MASK, CODE and STAT.
      for (u32 k = 0; k < 4; ++k) words.push_back(0xA0000100 + 0x10 * k);
      for (u32 k = 0; k < 4; ++k) words.push_back(0xA0000140 + 0x10 * k);
      words.insert(words.end(), {0xA0000070, 0xA0000080, stat});
      EXPECT_EQ(GetWords(record, 11), words);
      if (u.base == kVif0) {
        // The first four values are halfwords and the last four single bytes, each the low part of
        // its register: ITOP 0xA00000D0 is stored as D0 00. CYCLE 0x1004 is split into CL 0x04 and
        // WL 0x10.
        EXPECT_EQ(GetBytes(record + 44, 12), (std::vector<u8>{0xD0, 0x00, 0x90, 0x00, 0x30, 0x00, 0x60, 0x00, 0x20,
                                                              0x04, 0x10, 0x50}))
            << "ITOP, ITOPS, MARK, NUM, ERR, CL 4, WL 0x10, MODE";
        EXPECT_EQ(Get8(record + 56), 0xCDu);
      } else {
        // VIF1 has four more halfwords, BASE, OFST, TOP and TOPS, between ITOPS and MARK. Those 8
        // bytes move the first untouched byte from 56 to 64.
        EXPECT_EQ(GetBytes(record + 44, 20),
                  (std::vector<u8>{0xD0, 0x00, 0x90, 0x00, 0xA0, 0x00, 0xB0, 0x00, 0xE0, 0x00, 0xC0, 0x00, 0x30, 0x00,
                                   0x60, 0x00, 0x20, 0x04, 0x10, 0x50}))
            << "ITOP, ITOPS, BASE, OFST, TOP, TOPS, MARK, NUM, ERR, CL, WL, MODE";
        EXPECT_EQ(Get8(record + 64), 0xCDu);
      }
    }
  }
}

// Both directions return the number of quadwords moved, which may be less than the count asked
// for. The FIFOs are plain memory here, so a write leaves its last quadword there and a read does
// not use the data up.
TEST(VifControl, FifoWritesStopAtBit28AndTheVif1ReadStopsWhenItsFifoIsEmpty) {
  for (const Unit& u : kUnits) {
    SCOPED_TRACE(Hex32(u.base));
    ResetRuntime();
    GuestTable table;
    UseRows(table, {u.fifo_write});
    const u32 fifo = u.base == kVif0 ? 0x10004000 : 0x10005000;
    for (u32 i = 0; i < 12; ++i) Put32(0x00100000 + 4 * i, 0x51000000 + i);
    ScriptedRegister stat(u.base);
    // One STAT value is used per pass: two passes find room, the third sees bit 28 set and ends
    // the loop. The call with count 0 must come first and read none of them, or the script would
    // be out of step.
    stat.Reads({0, 0, 0x10000000});
    EXPECT_EQ(Call(u.fifo_write, {0x00100008, 0}, Returns::kWord).Word(), 0) << "a count of 0 touches nothing";
    EXPECT_EQ(stat.ReadCount(), 0u);
    Context ctx = NewGuestContext();
    // The source address is not a multiple of 16 and is rounded down, so the first quadword comes
    // from 0x00100000. Of the 5 asked for, 2 are sent before the FIFO reports full.
    SetArgs(ctx, {0x00100008, 5});
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, u.fifo_write, Returns::kWord).Word(), 2) << "bit 28 at the third pass";
    EXPECT_EQ(heads.Count(u.fifo_write), 3u);
    EXPECT_EQ(GetWords(fifo, 4), (std::vector<u32>{0x51000004, 0x51000005, 0x51000006, 0x51000007}))
        << "the second quadword, read from 0x100010 after one from 0x100000";
  }
  ResetRuntime();
  GuestTable table;
  UseRows(table, {0x00289450});
  ScriptedRegister stat(kVif1);
  // A nonzero quadword count in STAT lets a pass go on and 0 ends the loop, so 2 of the 5
  // quadwords asked for are read.
  stat.Reads({0x02000000, 0x01000000, 0});
  PutWords(0x10005000, {1, 2, 3, 4});
  Poison(0x00200000, 64);
  // The destination is rounded down too: 0x00200004 becomes 0x00200000, and the two quadwords end
  // at 0x00200020, where the poison must remain.
  EXPECT_EQ(Call(0x00289450, {0x00200004, 5}, Returns::kWord).Word(), 2);
  EXPECT_EQ(GetWords(0x00200000, 8), (std::vector<u32>{1, 2, 3, 4, 1, 2, 3, 4}));
  EXPECT_EQ(Get32(0x00200020), 0xCDCDCDCDu);
}

// ---- VU control ----

constexpr unsigned kFbrst = 28;

// The routines read and change vi[28] of the context they are called with, so each case prepares
// that word, makes the call and looks at the same context.
TEST(VuControl, EnableBitsResetsAndQueriesWorkOnTheThreadsFbrstWord) {
  GuestTable table;
  UseRows(table, {0x00288448, 0x002888F8, 0x00288510, 0x00288540, 0x002889C0, 0x002889F0, 0x00288570, 0x00288580,
                  0x00288A20, 0x00288A30, 0x00288590, 0x00288A40, 0x00288840, 0x00288430, 0x002884C0, 0x00288970});
  struct Setter {
    u32 routine, bit, getter;
  };
  for (const Setter& s : {Setter{0x00288510, 0x4, 0x00288570}, Setter{0x00288540, 0x8, 0x00288580},
                          Setter{0x002889C0, 0x400, 0x00288A20}, Setter{0x002889F0, 0x800, 0x00288A30}}) {
    // Only a full 64-bit 1 sets the bit. 2 clears it, and so does 0x100000001, whose low word is
    // 1, which rules out a 32-bit compare.
    for (const u64 a0 : {u64{1}, u64{0}, u64{2}, u64{0x100000001}}) {
      // Starting from all zeros and from all ones shows that the other 31 bits keep their value in
      // both directions.
      for (const u32 before : {0x00000000u, 0xFFFFFFFFu}) {
        Context ctx = NewGuestContext();
        ctx.vi[kFbrst] = before;
        SetArgs(ctx, {a0});
        CallGuest(ctx, s.routine);
        EXPECT_EQ(ctx.vi[kFbrst], a0 == 1 ? before | s.bit : before & ~s.bit) << Hex32(s.routine) << " a0 " << a0;
        // The getter gives 1 or 0 and not the masked bit: with bit 0x800 set the answer is 1.
        EXPECT_EQ(CallGuest(ctx, s.getter, Returns::kWord).Word(), a0 == 1 ? 1 : 0);
      }
    }
  }
  Context ctx = NewGuestContext();
  // Bit 0x10 belongs to neither reset and must survive: 0x10 | 0x2 | 0x200 = 0x212. Calling the
  // first reset twice shows that it ORs its bit in and does not toggle it.
  ctx.vi[kFbrst] = 0x10;
  CallGuest(ctx, 0x00288448);
  CallGuest(ctx, 0x00288448);
  CallGuest(ctx, 0x002888F8);
  EXPECT_EQ(ctx.vi[kFbrst], 0x212u) << "the reset bits, set once";
  for (const u32 query : {0x00288590u, 0x00288A40u, 0x00288840u, 0x00288430u, 0x002884C0u, 0x00288970u}) {
    EXPECT_EQ(CallGuest(ctx, query, Returns::kWord).Word(), 0) << Hex32(query);
  }
  Context other = NewGuestContext();
  EXPECT_EQ(other.vi[kFbrst], 0u) << "another thread's context is not touched";
}

TEST(VuControl, TheVu0StartRunsItsMicroprogramAndTheVu1StartOnlySetsCmsar1) {
  GuestTable table;
  UseRows(table, {0x002885D0, 0x00288A88});
  // At byte address 0xA28 of VU0's micro memory: VI1 = 5, then the end.
  vu::Write(Vu0(), 0xA28, {{vu::lower::Iaddiu(1, 0, 5), vu::upper::Nop()},
                           {vu::lower::Nop(), vu::upper::Nop() | vu::upper::kE},
                           {vu::lower::Nop(), vu::upper::Nop()}});
  Context ctx = NewGuestContext();
  // The address is cut to 16 bits, 0x12345 to 0x2345, and counts 8-byte instruction pairs: 0x2345
  // x 8 = 0x11A28. VU0's 4 KB of micro memory keeps the low 12 bits, 0xA28, where the program was
  // put.
  SetArgs(ctx, {0x12345});
  CallGuest(ctx, 0x002885D0);
  EXPECT_EQ(ctx.gpr[lifted::kA0], 0x2345u);
  EXPECT_EQ(ctx.vi[27], 0x2345u) << "CMSAR0";
  EXPECT_EQ(ctx.vi[1], 5u) << "the program ran from 0x11A28, folded into micro memory";
  Context vu1 = NewGuestContext();
  SetArgs(vu1, {0xFFFF0010});
  CallGuest(vu1, 0x00288A88);
  EXPECT_EQ(vu1.gpr[lifted::kA0], 0x10u);
  EXPECT_EQ(vu1.vi[31], 0x10u) << "CMSAR1";
}

// Each routine jumps through a table in guest memory. The test writes the entry itself, which lets
// it choose the path, and then compares the steps charged, the result and the FBRST word.
TEST(VuControl, TheForceBreakRoutinesRunStepByStepThroughTheirJumpTables) {
  struct Case {
    const char* what;
    u32 routine;
    u32 table;
    u32 target;
    i32 result;
    u32 fbrst;
    std::vector<u32> steps;  // offsets of the steps charged
  };
  // The missing offsets 0x10, 0x20 and 0x38 are delay steps, charged together with the jump before
  // them.
  const std::vector<u32> to_break = {0x00, 0x04, 0x08, 0x0C, 0x14, 0x18, 0x1C, 0x24, 0x28, 0x2C, 0x30, 0x34,
                                     0x3C, 0x40, 0x44, 0x48, 0x4C, 0x50, 0x54, 0x58};
  // Both paths share the first 12 steps, up to 0x34. The return path then leaves out the four
  // break steps 0x3C to 0x48 and goes on at 0x4C, since 0x002884AC is 0x00288460 + 0x4C.
  std::vector<u32> to_return(to_break.begin(), to_break.begin() + 12);
  to_return.insert(to_return.end(), {0x4C, 0x50, 0x54, 0x58});
  const Case cases[] = {
      {"VU0 to the break steps", 0x00288460, 0x0043B440, 0x0028849C, 1, 0x1, to_break},
      {"VU0 to the return", 0x00288460, 0x0043B440, 0x002884AC, 0, 0x0, to_return},
      {"VU1 to the break steps", 0x00288910, 0x0043B460, 0x0028894C, 1, 0x100, to_break},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {k.routine, k.routine == 0x00288460 ? 0x00288590u : 0x00288A40u});
    // Only the first table entry is written, so a case reaches its target only if the query
    // registered beside the routine answers 0.
    Put32(k.table, k.target);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), k.result);
    EXPECT_EQ(ctx.vi[kFbrst], k.fbrst);
    std::vector<u32> steps;
    // The heads also hold those of the query called on the way, so anything outside the routine's
    // own 0x60 bytes is dropped.
    for (const u32 h : heads.Heads()) {
      if (h >= k.routine && h < k.routine + 0x60) steps.push_back(h - k.routine);
    }
    EXPECT_EQ(steps, k.steps) << "one budget unit per step, the delay steps with their jumps";
    EXPECT_EQ(Get64(kTestSp - 16), kReturnSentinel) << "ra in the frame";
  }
  // The last step entered directly continues into the continue routine; a target outside is a
  // tail jump.
  for (const auto& [target, next] : {std::pair{0x002884BCu, 0x002884C0u}, std::pair{0x00F70000u, 0x00F70000u}}) {
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x00288460, 0x00288590});
    StandIns stand_ins;
    stand_ins.Add(next, StandIns::Returns(77));
    Put32(0x0043B440, target);
    Context ctx = NewGuestContext();
    Dispatch(ctx, 0x00288460);  // ra is left as the routine's own call set it
    ASSERT_EQ(stand_ins.Calls(next).size(), 1u) << Hex32(target);
    // The step at 0x002884BC gives the 32-byte frame back before it runs on into the next routine.
    // A jump to an outside target happens with the frame still in place, hence the 32 bytes of
    // difference.
    EXPECT_EQ(stand_ins.Calls(next)[0].Sp(), target == 0x002884BC ? kTestSp : kTestSp - 32);
  }
}

// ---- register records ----

TEST(VuRecords, TheVu0RecordTakesEveryRegisterAndNothingAroundIt) {
  GuestTable table;
  UseRows(table, {0x002886D0, 0x00288430});
  Context ctx = NewGuestContext();
  // All 128 lanes get different values, so swapped lanes or registers cannot pass: VF2's third
  // lane holds 0x3F800022.
  for (u32 n = 0; n < 32; ++n) {
    for (u32 l = 0; l < 4; ++l) ctx.vf[n].u[l] = 0x3F800000 + 16 * n + l;
  }
  for (u32 n = 0; n < 32; ++n) ctx.vi[n] = 0xABC00000 + n;
  const u32 record = 0x00300010;
  // The poison starts 16 bytes before the record and reaches 16 bytes past its end: 512 bytes of
  // VF registers, 24 of control words and 32 of integer registers make 568, and 568 + 32 = 600.
  Poison(record - 16, 600);
  SetArgs(ctx, {record});
  EXPECT_EQ(CallGuest(ctx, 0x002886D0, Returns::kWord).Word(), 1);
  for (u32 n = 0; n < 32; ++n) {
    EXPECT_EQ(GetWords(record + 16 * n, 4), (std::vector<u32>{0x3F800000 + 16 * n, 0x3F800001 + 16 * n,
                                                          0x3F800002 + 16 * n, 0x3F800003 + 16 * n}));
  }
  // The control words are vi[16] to vi[22] without vi[19], stored as full words. The integer
  // registers after them are halfwords, which is why the 0xABC0 half is gone there.
  EXPECT_EQ(GetWords(record + 512, 6),
            (std::vector<u32>{0xABC00010, 0xABC00011, 0xABC00012, 0xABC00014, 0xABC00015, 0xABC00016}));
  for (u32 n = 0; n < 16; ++n) EXPECT_EQ(Get16(record + 536 + 2 * n), n) << "VI" << n;
  EXPECT_EQ(Get8(record + 568), 0xCDu);
  EXPECT_EQ(Get8(record - 1), 0xCDu);
}

// The reader and writer move one register of 16 bytes per call through a stack buffer. The record
// routines make 32 + 7 + 16 = 55 such calls, in the order VF registers, control words, integer
// registers.
TEST(VuRecords, TheVu1RecordsGoRegisterByRegisterThroughTheReaderAndTheWriter) {
  GuestTable table;
  UseRows(table, {0x00288AC0, 0x00288C50, 0x00288840});
  StandIns stand_ins;
  // The reader fills its buffer from the selector; the writer is shown its buffer.
  stand_ins.Add(0x002888B0, [](Context& c) {
    const u32 buffer = static_cast<u32>(c.gpr[lifted::kA0]);
    const u32 selector = static_cast<u32>(c.gpr[lifted::kA1]);
    // The selector goes in the upper half and the word's number in the lower, so both the register
    // and the word can be told from a stored value. Integer registers keep the low half of the
    // first word, which is 1.
    PutWords(buffer, {selector << 16 | 1, selector << 16 | 2, selector << 16 | 3, selector << 16 | 4});
  });
  stand_ins.Add(0x00288870);
  // The writer takes its arguments the other way round from the reader: the selector in a0 and the
  // buffer in a1. The 16 bytes have to be captured during the call because the buffer is reused.
  stand_ins.Capture(0x00288870, {StandIns::AtRegister(lifted::kA1, 16)});
  const u32 record = 0x00300000;
  Poison(record, 600);
  Context read = NewGuestContext();
  SetArgs(read, {record});
  LoopHeads heads(read);
  EXPECT_EQ(CallGuest(read, 0x00288AC0, Returns::kWord).Word(), 1);
  EXPECT_EQ(heads.Count(0x00288B30), 32u);
  EXPECT_EQ(heads.Count(0x00288BF0), 16u);
  const auto& reads = stand_ins.Calls(0x002888B0);
  ASSERT_EQ(reads.size(), 32u + 7 + 16);
  // The routine's frame is 304 bytes. Its buffers start at the bottom: seven 16-byte slots for the
  // control words, then the one for integer registers at 7 x 16 = 112.
  const u32 sp = kTestSp - 304;
  const u32 controls[7] = {0x430, 0x431, 0x432, 0x434, 0x435, 0x436, 0x437};
  const u32 control_ra[7] = {0x00288B64, 0x00288B80, 0x00288B94, 0x00288BA8, 0x00288BBC, 0x00288BD0, 0x00288BE4};
  for (u32 k = 0; k < 7; ++k) {
    EXPECT_EQ(reads[32 + k].Arg(1), controls[k]);
    EXPECT_EQ(reads[32 + k].Arg(0), sp + 16 * k);
    // The control reads are written out one after another and not looped, so each has its own
    // return address.
    EXPECT_EQ(reads[32 + k].Ra(), control_ra[k]);
    EXPECT_EQ(Get32(record + 512 + 4 * k), controls[k] << 16 | 1);
  }
  EXPECT_EQ(reads[0].Ra(), 0x00288B44u);
  EXPECT_EQ(reads[39].Arg(0), sp + 112);
  EXPECT_EQ(GetWords(record + 16 * 5, 4), (std::vector<u32>{0x4050001, 0x4050002, 0x4050003, 0x4050004}));
  for (u32 n = 0; n < 16; ++n) EXPECT_EQ(Get16(record + 540 + 2 * n), 1u);
  // Seven control words instead of VU0's six make this record 4 bytes longer: 512 + 28 + 32 = 572.
  EXPECT_EQ(Get8(record + 572), 0xCDu);
  // Back out: control words and integer registers zero-extended in a cleared buffer.
  Context write = NewGuestContext();
  SetArgs(write, {record});
  EXPECT_EQ(CallGuest(write, 0x00288C50, Returns::kWord).Word(), 1);
  const auto& writes = stand_ins.Calls(0x00288870);
  ASSERT_EQ(writes.size(), 32u + 7 + 16);
  EXPECT_EQ(writes[5].Arg(0), 0x405u);
  EXPECT_EQ(WindowWords(writes[5].windows[0]), (std::vector<u32>{0x4050001, 0x4050002, 0x4050003, 0x4050004}));
  EXPECT_EQ(writes[32].Arg(0), 0x430u);
  EXPECT_EQ(WindowWords(writes[32].windows[0]), (std::vector<u32>{0x4300001, 0, 0, 0}));
  EXPECT_EQ(writes[32].Ra(), 0x00288CCCu);
  // Call 39 is the first integer register, selector 0x420, so call 40 is the second. Its halfword
  // 1 must arrive as a full word with the other three words zero.
  EXPECT_EQ(writes[40].Arg(0), 0x421u);
  EXPECT_EQ(WindowWords(writes[40].windows[0]), (std::vector<u32>{1, 0, 0, 0}));
}

TEST(VuRecords, OnTheHostTheVu1RoutinesStopAtTheirFirstRegisterAccess) {
  UseEveryRow();
  for (const auto& [routine, reader] : {std::pair{0x00288AC0u, 0x002888B0u}, std::pair{0x00288C50u, 0x00288870u},
                                        std::pair{0x00288A98u, 0x002888B0u}}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00300000});
    EXPECT_EQ(Outcome([&] { Dispatch(ctx, routine); }),
              "Unimplemented: a call to " + Hex32(reader) + ", which has no translated function")
        << Hex32(routine);
  }
}

}  // namespace
}  // namespace zo2zori::testing
