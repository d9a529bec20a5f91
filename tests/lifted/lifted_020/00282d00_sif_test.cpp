// The SDK slice's SIF command layer and SIF RPC client at their interface: the initialisation,
// the send routine's transfer records and headers, the receive handler's copy and handler
// selection, the handler tables, the RPC start-up, packet pool, answer ring and reply table, the
// bind, call and fetch requests and the end handler, with stand-ins for the kernel and the layer
// below; then bind and call end to end under the scheduler against host RPC servers, the end
// packets delivered by the SIF link into the receive buffer and handled in the channel-5
// interrupt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/iop/iop.h"
#include "host/kernel/devices.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace sdk;

// The DMA controller's interrupt status register. Bit 5 (0x20) is channel 5's flag, and writing a
// 1 to a flag clears it, so a routine must write only the bits it means to clear.
constexpr u32 kDStatRegister = 0x1000E010;
// The control register of DMA channel 5, the one that carries data from the IOP to main memory.
// Bit 8 (0x100) is its start bit.
constexpr u32 kD5Chcr = 0x1000C000;

// ---- the command layer's initialisation ----

TEST(SifCommands, TheInitialisationSetsTheLayerUpAndTellsTheIopItsReceiveBuffer) {
  // One run of the initialisation. The send that ends the routine is left out of calls, because
  // the test takes it off the recorded order and checks it on its own.
  struct Case {
    const char* what;
    std::vector<u64> get_reg;  // what SifGetReg answers in turn
    u32 d_stat;
    u32 d5_chcr;
    u32 command;
    u32 destination;  // state +8
    std::vector<u32> calls;
    // Passes through the wait loop. The second case answers register 4 with 0, 0x10000 and
    // 0x30000, and only the last has bit 0x20000 set, so the loop head is seen three times.
    size_t polls;
  };
  // clang-format off
  const Case cases[] = {
      {"the host (SifGetReg answers -1)", {~0ull}, 0x20, 0x100, 0x80000000, 0xFFFFFFFF,
       {0x002833A0, 0x00282E30, 0x00283CB8, 0x00283530}, 0},
      {"an IOP that is not up yet", {0, 0, 0x10000, 0x30000, 0x1234}, 0, 0, 0x80000002, 0x1234,
       {0x002833A0, 0x00283500, 0x00282E30, 0x00283CB8, 0x00283530, 0x00283530, 0x00283530, 0x00283530, 0x00283530,
        0x00283520, 0x00283520},
       3},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x00287258});
    ScriptedRegister d_stat(kDStatRegister), d5_chcr(kD5Chcr);
    // With the start bit set (0x100) the call to 0x00283500 must not appear. With it clear the
    // call comes straight after the cache flush.
    d_stat.Reads({k.d_stat});
    d5_chcr.Reads({k.d5_chcr});
    StandIns stand_ins;
    for (const u32 a : {game::kFlushCache, 0x00283500u, game::kEnable, 0x00283520u}) stand_ins.Add(a);
    stand_ins.Add(game::kAddDmacHandler, StandIns::Returns(7));
    std::vector<StandIns::Behaviour> answers;
    for (const u64 v : k.get_reg) answers.push_back(StandIns::Returns(v));
    // The answers come in call order: the first goes to the read of register 0x80000000, the next
    // three to the polls of register 4 and the last to the read of register 2.
    stand_ins.Add(0x00283530, StandIns::Script(answers));
    stand_ins.Add(0x002876C0, StandIns::Returns(1));
    // The 20 bytes are copied at the moment of the call, so the checks below see the packet as the
    // send received it.
    stand_ins.Capture(0x002876C0, {StandIns::AtRegister(lifted::kA1, 20)});
    // The fill byte is 0xCD, so a zero found afterwards in the state or the tables was written by
    // the routine and was not simply there already.
    Poison(game::kCmdInitPacket, 0x1C0);  // the packet, the state, both tables and the registers
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, 0x00287258, Returns::kWord).Word(), 1) << "the send's transfer id";

    std::vector<u32> calls(stand_ins.Order().begin(), stand_ins.Order().end());
    // The send has to be last. It is then removed so that the remaining order can be compared with
    // the case's list.
    ASSERT_EQ(calls.back(), 0x002876C0u);
    calls.pop_back();
    EXPECT_EQ(calls, k.calls);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(k.polls, 0x00287258));
    // The first two addresses carry 0x20000000, the EE's uncached view of main memory. After the
    // destination at +8 come the system table with its 32 entries, a user table still absent
    // (address 0, count 0) and the software registers.
    EXPECT_EQ(GetWords(game::kCmdState, 8), (std::vector<u32>{0x21D84CC0, 0x21D84D40, k.destination,
                                                              game::kCmdSystemTable, 32, 0, 0, game::kCmdRegisters}));
    // 64 words are 32 entries of a routine and its data word. Only system commands 0 and 1 get a
    // routine at this stage, both with the state's address as data, and every other entry must be
    // zeroed.
    std::vector<u32> system(64, 0);
    system[0] = 0x00287200;
    system[1] = game::kCmdState;
    system[2] = 0x002871E0;
    system[3] = game::kCmdState;
    EXPECT_EQ(GetWords(game::kCmdSystemTable, 64), system);
    EXPECT_EQ(GetWords(game::kCmdRegisters, 32), std::vector<u32>(32, 0));
    EXPECT_EQ(Get32(game::kCmdHandlerId), 7u);
    EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[0].Arg(0), 0u) << "FlushCache(0)";
    const RecordedCall& add = stand_ins.Calls(game::kAddDmacHandler)[0];
    EXPECT_EQ(add.Arg(0), 5u);
    EXPECT_EQ(add.Arg(1), 0x00287740u);
    EXPECT_EQ(add.Arg(2), 0u);
    EXPECT_EQ(stand_ins.Calls(game::kEnable)[0].Arg(0), 5u);
    EXPECT_EQ(stand_ins.Calls(0x00283530)[0].Arg(0), R(0x80000000));
    // The flag is acknowledged only if it was set. With D_STAT at 0x20 there is one write of
    // exactly 0x20, which leaves the other channels' flags alone; with D_STAT at 0 there is no
    // write.
    const std::vector<RegisterAccess> stat_writes = d_stat.Writes();
    if (k.d_stat != 0) {
      ASSERT_EQ(stat_writes.size(), 1u);
      EXPECT_EQ(stat_writes[0].value, 0x20u);
    } else {
      EXPECT_TRUE(stat_writes.empty());
    }
    const RecordedCall& send = stand_ins.Calls(0x002876C0)[0];
    EXPECT_EQ(send.Arg(0), R(k.command));
    EXPECT_EQ(send.Arg(1), game::kCmdInitPacket);
    EXPECT_EQ(send.Arg(2), 20u);
    EXPECT_EQ(send.Arg(3) | send.Arg(4) | send.Arg(5), 0u);
    // The return address seen by the send is the test's own sentinel, so the routine jumps to the
    // send instead of calling it, and the send's result becomes the routine's result.
    EXPECT_EQ(send.Ra(), kReturnSentinel) << "the send ends the routine";
    EXPECT_EQ(WindowWords(send.windows[0])[4], game::kCmdReceive);
    if (k.polls != 0) {
      const auto& gets = stand_ins.Calls(0x00283530);
      // Read 0 asked for register 0x80000000 and was checked above. Reads 1 to 3 are the polls of
      // register 4, and read 4 fetches the IOP's receive address from register 2.
      for (size_t i = 1; i < 4; ++i) EXPECT_EQ(gets[i].Arg(0), 4u);
      EXPECT_EQ(gets[4].Arg(0), 2u);
      // The address that was read, 0x1234, is published in register 0x80000000 and the state's
      // address in 0x80000001. In this case the same 0x1234 also lands in state +8 as the
      // destination of later sends.
      const auto& sets = stand_ins.Calls(0x00283520);
      EXPECT_EQ(sets[0].Arg(0), R(0x80000000));
      EXPECT_EQ(sets[0].Arg(1), 0x1234u);
      EXPECT_EQ(sets[1].Arg(0), R(0x80000001));
      EXPECT_EQ(sets[1].Arg(1), game::kCmdState);
      EXPECT_EQ(WindowWords(send.windows[0])[3], 0u) << "the option word";
    }
  }
}

// ---- sending ----

constexpr u32 kPacket = 0x00300000;
// Source of the optional extra data, which travels ahead of the packet in a transfer record of its
// own.
constexpr u32 kExtra = 0x00310000;

// Drives the common send routine directly. Its arguments are the command, the flags, the packet
// and its size, then the extra data's source, destination and size. Packets of 16 to 112 bytes are
// accepted, and the cases at 15 and 113 sit just outside both ends.
TEST(SifCommands, TheSendBuildsItsTransferRecordsAndHeader) {
  // A kernel_call of 0 marks a size that must be refused. Each transfer record is four words:
  // source, destination, size and a last word that is 0 for extra data and 0x44 for the packet.
  // Each write-back is a start address and a size, in call order.
  struct Case {
    const char* what;
    u32 size;
    u32 extra_size;
    u32 flags;
    u32 transfer;  // v0
    u32 kernel_call;
    std::vector<u32> records;  // as the kernel call sees them
    u32 word0;
    u32 word4;
    std::vector<std::pair<u32, u32>> write_backs;
  };
  // Where the packet goes on the other side. The send takes it from the state, not from an
  // argument, so each run has to store it there first.
  const u32 dest = 0x00012340;  // state +8
  // clang-format off
  const Case cases[] = {
      {"size 15", 15, 0, 0, 0, 0, {}, 0xABCDEF0F, 0x99999999, {}},
      {"size 113", 113, 0, 0, 0, 0, {}, 0xABCDEF71, 0x99999999, {}},
      {"16 bytes, no extra data", 16, 0, 0, 0x31, 0x002834E0, {kPacket, dest, 16, 0x44}, 16, 0, {{kPacket, 16}}},
      {"112 bytes from an interrupt handler", 112, 0, 1, 0x32, 0x002834F0, {kPacket, dest, 112, 0x44}, 112, 0,
       {{kPacket, 112}}},
      {"64 bytes of extra data", 64, 64, 0, 0x31, 0x002834E0,
       {kExtra, 0x1C0400, 64, 0, kPacket, dest, 64, 0x44}, (64 << 8) | 64, 0x1C0400, {{kPacket, 64}}},
      {"extra data written back", 48, 32, 4, 0x31, 0x002834E0,
       {kExtra, 0x1C0400, 32, 0, kPacket, dest, 48, 0x44}, (32 << 8) | 48, 0x1C0400, {{kExtra, 32}, {kPacket, 48}}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x00287580});
    StandIns stand_ins;
    // The packet is written back from the cache on each accepted send, as DMA reads main memory.
    // Flag 4 adds the extra data, and its write-back comes before the packet's.
    stand_ins.Add(game::kWriteBack);
    stand_ins.Add(game::kSifSetDma, StandIns::Returns(0x31));
    stand_ins.Add(0x002834F0, StandIns::Returns(0x32));
    stand_ins.Capture(game::kSifSetDma, {StandIns::AtRegister(lifted::kA0, 32)});
    stand_ins.Capture(0x002834F0, {StandIns::AtRegister(lifted::kA0, 32)});
    Put32(game::kCmdState + 8, dest);
    // The upper bytes of word 0 start as junk so that the header's packing is visible. With 64
    // bytes of packet and 64 of extra data the word becomes (64 << 8) | 64 = 0x4040, and nothing
    // of 0xABCDEF may survive.
    PutWords(kPacket, {0xABCDEF00 | (k.size & 0xFF), 0x99999999, 0x88888888, 0x77777777, 0x66666666});
    MemorySnapshot packet({{kPacket, 20}});
    Context ctx = NewGuestContext();
    // The extra source and destination are passed even when the extra size is 0. The size alone
    // decides: at 0 there is a single record, and word 1 of the header becomes 0 instead of
    // 0x1C0400.
    SetArgs(ctx, {R(0x80000009), k.flags, kPacket, k.size, kExtra, 0x1C0400, k.extra_size});
    EXPECT_EQ(CallGuest(ctx, 0x00287580, Returns::kWord).v0, k.transfer);
    // A refused send returns 0 and makes no call, not even the write-back. The snapshot's empty
    // description means that none of the 20 bytes changed, so the caller's packet can still be
    // used.
    if (k.kernel_call == 0) {
      EXPECT_TRUE(stand_ins.Order().empty());
      EXPECT_EQ(packet.Describe(), "") << "the packet is left as it was";
      continue;
    }
    ASSERT_EQ(stand_ins.Calls(k.kernel_call).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(k.kernel_call)[0];
    EXPECT_EQ(call.Arg(0), kTestSp - 144) << "the records at sp of a 144-byte frame";
    // The second argument is the number of records, and a record is four words: eight expected
    // words give a count of 2.
    EXPECT_EQ(call.Arg(1), k.records.size() / 4);
    std::vector<u32> records = WindowWords(call.windows[0]);
    // The captured window is always 32 bytes, room for two records. When only one was built, the
    // second half is whatever the frame held, so it is cut off before the comparison.
    records.resize(k.records.size());
    EXPECT_EQ(records, k.records);
    // Words 0 to 2 are the send's: the sizes, the extra data's destination and the command. Word 3
    // and everything after it must come through unchanged.
    EXPECT_EQ(GetWords(kPacket, 5), (std::vector<u32>{k.word0, k.word4, 0x80000009, 0x77777777, 0x66666666}))
        << "the option word and the payload are the caller's";
    EXPECT_EQ(FirstTwoArgs(stand_ins, game::kWriteBack), k.write_backs);
  }
}

// The two entry points take the same arguments as the common routine, less the flags. Each chooses
// its own kernel call, and the transfer id from that call is returned unchanged.
TEST(SifCommands, TheThreadAndInterruptFormsReachKernelCalls119AndMinus119) {
  GuestTable table;
  UseRows(table, {0x002876C0, 0x00287700, 0x00287580});
  StandIns stand_ins;
  stand_ins.Add(game::kWriteBack);
  stand_ins.Add(game::kSifSetDma, StandIns::Returns(0x31));
  stand_ins.Add(0x002834F0, StandIns::Returns(0x32));
  stand_ins.Capture(game::kSifSetDma, {StandIns::AtRegister(lifted::kA0, 32)});
  for (const auto& [routine, id] : {std::pair{0x002876C0u, 0x31u}, std::pair{0x00287700u, 0x32u}}) {
    // The send writes its header into the packet itself, so the words are cleared before each
    // pass; otherwise the second form would start from the first one's header.
    PutWords(kPacket, {0, 0, 0, 0});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {R(0x8000000A), kPacket, 64, kExtra, 0x1C0800, 16});
    EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).v0, id) << Hex32(routine);
  }
  // There is one write-back per send, the packet's. Neither form asks for the extra data to be
  // written back, so that stays the caller's task.
  ASSERT_TRUE(CallsAre(stand_ins, {game::kWriteBack, game::kSifSetDma, game::kWriteBack, 0x002834F0}));
  // The extra data's record comes first and the packet's second, so the data is ahead of the
  // command that announces it. The packet's destination is 0 because this test never stores one in
  // the state.
  EXPECT_EQ(WindowWords(stand_ins.Calls(game::kSifSetDma)[0].windows[0]),
            (std::vector<u32>{kExtra, 0x1C0800, 16, 0, kPacket, 0, 64, 0x44}));
}

// ---- receiving ----

constexpr u32 kHandler = 0x00F20000;
// Table of handlers for commands without bit 31. The layer has none until one is installed, and
// until then such commands find no handler.
constexpr u32 kUserTable = 0x00320000;
// Start of the receive handler's 144-byte stack frame, where it places its copy of the packet and
// which it passes to the command's handler.
constexpr u32 kFrame = kTestSp - 144;

// The order matters here: the handler copies the packet to its stack, clears the buffer's size
// byte and starts the receive chain again before it looks up the command. The buffer is therefore
// free for the next packet even when no handler exists.
TEST(SifCommands, TheReceiveHandlerCopiesThePacketFreesTheBufferAndCallsItsHandler) {
  struct Case {
    const char* what;
    u32 size;
    u32 id;
    bool user_table;
    bool handled;
    // The size is rounded up to whole quadwords and limited to the 112-byte copy area: 17 becomes
    // 32, 16 stays 16 and 200 is cut to 112.
    u32 copied;  // bytes of the copy on the frame
  };
  const Case cases[] = {
      {"an end packet", 64, 0x80000008, false, true, 64},
      {"past the system table", 64, 0x80000020, false, false, 64},
      {"a user command without a user table", 32, 3, false, false, 32},
      {"a user command with a user table", 32, 3, true, true, 32},
      {"17 bytes: two quadwords", 17, 0x80000008, false, true, 32},
      {"16 bytes: one quadword", 16, 0x80000008, false, true, 16},
      {"200 bytes: cut at the copy area", 200, 0x80000008, false, true, 112},
      {"nothing received", 0, 0x80000008, false, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x00287740});
    StandIns stand_ins;
    stand_ins.Add(0x00283510);
    stand_ins.Add(kHandler);
    stand_ins.Capture(kHandler, {StandIns::AtRegister(lifted::kA0, 112)});
    // A user table of 0 with a count of 0 stands for a layer in which none was installed. Command
    // 3 is then dropped, although a filled entry 3 lies in memory at kUserTable.
    PutWords(game::kCmdState, {0x21D84CC0, 0, 0, game::kCmdSystemTable, 32, k.user_table ? kUserTable : 0,
                               k.user_table ? 4u : 0u, game::kCmdRegisters});
    // Table entries are eight bytes, a routine and its data word, so command 8 is found at offset
    // 64. The two tables hold different data words, which shows below which table was used.
    PutWords(game::kCmdSystemTable + 8 * 8, {kHandler, 0xDA7A});
    PutWords(kUserTable + 8 * 3, {kHandler, 0x05E4});
    std::vector<u8> packet(128);
    // The pattern runs from 0x40 to 0xBF and never reaches the 0xCD fill, so a byte copied too far
    // or from the wrong offset shows up in the frame.
    for (u32 i = 0; i < 128; ++i) packet[i] = static_cast<u8>(0x40 + i);
    packet[0] = static_cast<u8>(k.size);
    for (int b = 0; b < 4; ++b) packet[8 + b] = static_cast<u8>(k.id >> (8 * b));
    PutBytes(game::kCmdReceive, packet);
    Poison(kFrame, 144);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, 0x00287740, Returns::kWord).Word(), 0);

    EXPECT_EQ(Get8(game::kCmdReceive), 0u) << "the buffer is free";
    // With a size byte of 0 there is no packet, so the handler leaves at once: no copy, no new
    // receive chain and no command handler.
    EXPECT_EQ(stand_ins.Calls(0x00283510).size(), k.size != 0 ? 1u : 0u) << "the receive chain set up again";
    // All 144 bytes are compared. Those past the copied quadwords must still hold the fill, so a
    // copy longer than the limit is caught.
    std::vector<u8> expected(144, 0xCD);
    for (u32 i = 0; i < k.copied; ++i) expected[i] = packet[i];
    // The size byte is cleared in the buffer before the copy is made, so the copy holds 0 there
    // too. A command handler cannot learn the packet's size from it.
    if (k.copied != 0) expected[0] = 0;  // cleared before the copy
    EXPECT_EQ(GetBytes(kFrame, 144), expected);
    ASSERT_EQ(stand_ins.Calls(kHandler).size(), k.handled ? 1u : 0u);
    if (k.handled) {
      const RecordedCall& call = stand_ins.Calls(kHandler)[0];
      EXPECT_EQ(call.Arg(0), kFrame);
      // The second argument is the data word stored next to the routine, which is how a handler
      // reaches its own state.
      EXPECT_EQ(call.Arg(1), k.user_table ? 0x05E4u : 0xDA7Au);
    }
  }
}

// In both commands the payload starts at word 4. Command 1 carries a register index and a value,
// and command 0 carries the new destination for sends.
TEST(SifCommands, SystemCommandsZeroAndOneMoveTheDestinationAndSetSoftwareRegisters) {
  GuestTable table;
  UseRows(table, {0x00287200, 0x002871E0, 0x00287210, 0x00287228, 0x00287248});
  Poison(game::kCmdRegisters, 128);
  // Taken after the fill, so the description below lists exactly the bytes the commands changed
  // among all 32 registers.
  MemorySnapshot registers({{game::kCmdRegisters, 128}});
  PutWords(game::kCmdState, {0, 0, 0, 0, 0, 0, 0, game::kCmdRegisters});
  // System command 1: register 5 = 7; an index past the 32 registers changes nothing.
  for (const u32 index : {5u, 32u, 0x40000000u}) {
    PutWords(kPacket, {20, 0, 0x80000001, 0, index, 7});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPacket, game::kCmdState});
    CallGuest(ctx, 0x002871E0);
  }
  // Register 5 lies 20 bytes into the registers. It is the only one to change, and the value 7 is
  // stored low byte first.
  EXPECT_EQ(registers.Describe(), "0x01D84ED4: CD CD CD CD -> 07 00 00 00\n");
  // System command 0: the IOP receive address.
  PutWords(kPacket, {20, 0, 0x80000000, 0, 0x1000});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kPacket, game::kCmdState});
  EXPECT_EQ(CallGuest(ctx, 0x00287200, Returns::kWord).Word(), 0x1000);
  EXPECT_EQ(Get32(game::kCmdState + 8), 0x1000u);
  // The software register routines and the state's address.
  Context set = NewGuestContext();
  // The value has bit 31 set on purpose: the 64-bit result must be its sign extension, both from
  // the routine that stores it and from the one that reads it back.
  SetArgs(set, {9, R(0x80000042)});
  EXPECT_EQ(CallGuest(set, 0x00287228, Returns::kWord).v0, R(0x80000042));
  Context get = NewGuestContext();
  SetArgs(get, {9});
  EXPECT_EQ(CallGuest(get, 0x00287210, Returns::kWord).v0, R(0x80000042)) << "sign-extended";
  EXPECT_EQ(Get32(game::kCmdRegisters + 36), 0x80000042u);
  Context state = NewGuestContext();
  EXPECT_EQ(CallGuest(state, 0x00287248, Returns::kWord).Word(), static_cast<i32>(game::kCmdState));
}

// Bit 31 of a command id selects the system table and the remaining bits are the entry. An entry
// is written only if it is below the count held with that table in the state.
TEST(SifCommands, HandlersAreRegisteredByIdInTheirTableAndOnlyInsideIt) {
  GuestTable table;
  UseRows(table, {0x00287528, 0x00287558, 0x002874F8, 0x00287510});
  PutWords(game::kCmdState, {0, 0, 0, game::kCmdSystemTable, 32, 0, 0, game::kCmdRegisters});
  Poison(game::kCmdSystemTable, 256);
  Poison(kUserTable, 64);
  Context install = NewGuestContext();
  SetArgs(install, {kUserTable, 4});
  // Installing a table returns the address of the one it replaces, so a caller can put the old one
  // back later. It stores the address at state +20 and the count at +24.
  EXPECT_EQ(CallGuest(install, 0x002874F8, Returns::kWord).Word(), 0) << "no user table before";
  EXPECT_EQ(GetWords(game::kCmdState + 20, 2), (std::vector<u32>{kUserTable, 4}));
  MemorySnapshot tables({{game::kCmdSystemTable, 256}, {kUserTable, 64}});
  struct Reg {
    u64 id;
    u32 routine;
    u32 data;
  };
  // The ids come in pairs, one inside each table and one just past its end: entry 12 of 32 and
  // entry 3 of 4 are stored, entries 32 and 4 are ignored.
  for (const Reg& r : {Reg{R(0x8000000C), 0x00F30000, 0x11}, Reg{3, 0x00F30100, 0x22}, Reg{4, 0x00F30200, 0x33},
                       Reg{R(0x80000020), 0x00F30300, 0x44}}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {r.id, r.routine, r.data});
    CallGuest(ctx, 0x00287528);
  }
  EXPECT_EQ(tables.Describe(),
            "0x01D84E20: CD CD CD CD CD CD CD CD -> 00 00 F3 00 11 00 00 00\n"
            "0x00320018: CD CD CD CD CD CD CD CD -> 00 01 F3 00 22 00 00 00\n")
      << "system entry 12 and user entry 3; user id 4 and system id 32 lie past their tables";
  // Removal clears only the routine word. That is enough, because a lookup treats a routine of 0
  // as no handler.
  Context remove = NewGuestContext();
  SetArgs(remove, {R(0x8000000C)});
  CallGuest(remove, 0x00287558);
  EXPECT_EQ(GetWords(game::kCmdSystemTable + 96, 2), (std::vector<u32>{0, 0x11})) << "the data word stays";
  Context system = NewGuestContext();
  SetArgs(system, {0x00330000, 16});
  // Replacing the system table works the same way on state +12 and +16 and returns the former
  // table. Entries are not checked to have been copied, so the new table starts with whatever it
  // holds.
  EXPECT_EQ(CallGuest(system, 0x00287510, Returns::kWord).Word(), static_cast<i32>(game::kCmdSystemTable));
  EXPECT_EQ(GetWords(game::kCmdState + 12, 2), (std::vector<u32>{0x00330000, 16}));
}

// The channel is disabled before its handler is removed, so no channel-5 interrupt can arrive in
// between and find none. The handler is named by the id the initialisation stored.
TEST(SifCommands, TheShutdownDisablesChannelFiveAndRemovesTheHandler) {
  GuestTable table;
  UseRows(table, {0x002874D0});
  StandIns stand_ins;
  stand_ins.Add(game::kDisable);
  stand_ins.Add(game::kRemoveDmacHandler, StandIns::Returns(0));
  Put32(game::kCmdHandlerId, 9);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, 0x002874D0, Returns::kWord).Word(), 0);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kDisable, game::kRemoveDmacHandler}));
  EXPECT_EQ(stand_ins.Calls(game::kDisable)[0].Arg(0), 5u);
  EXPECT_EQ(stand_ins.Calls(game::kRemoveDmacHandler)[0].Arg(0), 5u);
  EXPECT_EQ(stand_ins.Calls(game::kRemoveDmacHandler)[0].Arg(1), 9u);
}

// ---- the RPC layer's start-up, pool, ring and reply table ----

TEST(SifRpc, TheStartUpFillsTheStateRegistersItsHandlersAndRunsOnce) {
  // The answer to the first register read decides the path: a nonzero answer means the other side
  // is already up and the handshake is skipped, while 0 makes the routine send its command and
  // wait.
  for (const bool iop_up : {true, false}) {
    SCOPED_TRACE(iop_up ? "the other side is up" : "the other side is not up");
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kRpcStart, 0x00284F80});
    StandIns stand_ins;
    for (const u32 a : {0x00287258u, 0x00287528u, 0x002876C0u, 0x00283520u, 0x002874D0u}) stand_ins.Add(a);
    stand_ins.Add(0x00283530, StandIns::Returns(iop_up ? ~0ull : 0));
    // Software register 0 stays 0 for two polls and reads 5 on the third, which ends the wait. Any
    // nonzero value will do.
    stand_ins.Add(0x00287210, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(5)}));
    Poison(game::kRpcState, 44);
    Poison(game::kRpcPool, 128);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kRpcStart);
    EXPECT_EQ(Get32(game::kRpcStarted), 1u);
    // The request counter starts at 1. The pool, the answer ring and the reply table each have 32
    // entries of 64 bytes, so their addresses lie 0x800 apart. The word at +36 is the ring
    // position.
    EXPECT_EQ(GetWords(game::kRpcState, 11),
              (std::vector<u32>{1, 0x21D82940, 32, 0, 0, 0x21D83140, 32, 0x21D83940, 32, 0, 0xCDCDCDCD}))
        << "+40 is not written";
    const auto& regs = stand_ins.Calls(0x00287528);
    ASSERT_EQ(regs.size(), 4u);
    // System commands and their handlers: 8 is the end packet, 9 a bind, 0xA a call and 0xC a
    // request for other data. Each handler gets the RPC state as its data word.
    const u32 expected[4][2] = {
        {0x80000008, 0x002850E0}, {0x80000009, 0x00285378}, {0x8000000A, 0x00285548}, {0x8000000C, 0x00285190}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(regs[i].Arg(0), R(expected[i][0]));
      EXPECT_EQ(regs[i].Arg(1), expected[i][1]);
      EXPECT_EQ(regs[i].Arg(2), game::kRpcState);
    }
    EXPECT_EQ(stand_ins.Calls(0x00283530)[0].Arg(0), R(0x80000002));
    if (iop_up) {
      ASSERT_TRUE(CallsAre(stand_ins, {0x00287258, 0x00287528, 0x00287528, 0x00287528, 0x00287528, 0x00283530}));
      EXPECT_TRUE(heads.Heads().empty());
    } else {
      // The handshake borrows pool entry 1 without allocating it, which works because no request
      // can be in flight before the start-up is done.
      EXPECT_EQ(Get32(game::kRpcPool + 64 + 12), 1u) << "the option word of entry 1";
      EXPECT_EQ(Get32(game::kRpcPool + 64 + 16), 0xCDCDCDCDu) << "its allocation word is not touched";
      const RecordedCall& send = stand_ins.Calls(0x002876C0)[0];
      EXPECT_EQ(send.Arg(0), R(0x80000002));
      EXPECT_EQ(send.Arg(1), game::kRpcPool + 64);
      EXPECT_EQ(send.Arg(2), 16u);
      EXPECT_EQ(send.Arg(5), 0u);
      EXPECT_EQ(stand_ins.Calls(0x00287210).size(), 3u) << "software register 0 polled until nonzero";
      EXPECT_EQ(heads.Heads(), std::vector<u32>(3, 0x00284DF0));
      // Register 0x80000002 is set to 1 when the handshake is over. It is the register read at the
      // beginning, so a later start-up can see that the other side is up.
      const RecordedCall& set = stand_ins.Calls(0x00283520)[0];
      EXPECT_EQ(set.Arg(0), R(0x80000002));
      EXPECT_EQ(set.Arg(1), 1u);
    }
    // A second start-up does nothing; after a shutdown it starts again with a fresh state.
    const size_t made = stand_ins.Order().size();
    // A counter of 77 stands for a layer in use. The started flag must keep the second start-up
    // from making any call, and the value shows later that the restart really rebuilt the state.
    Put32(game::kRpcState, 77);
    Context again = NewGuestContext();
    CallGuest(again, game::kRpcStart);
    ASSERT_EQ(stand_ins.Order().size(), made);
    Context stop = NewGuestContext();
    // The shutdown clears the started flag and shuts the command layer down as well. Without the
    // cleared flag the next start-up would return at once.
    CallGuest(stop, 0x00284F80);
    EXPECT_EQ(Get32(game::kRpcStarted), 0u);
    EXPECT_EQ(stand_ins.Order().back(), 0x002874D0u);
    Context restart = NewGuestContext();
    CallGuest(restart, game::kRpcStart);
    EXPECT_EQ(Get32(game::kRpcState), 1u) << "the counter restarts at 1";
    EXPECT_EQ(stand_ins.Calls(0x00287528).size(), 8u) << "the handlers registered again";
  }
}

// The state record as the start-up leaves it.
void StartedState() {
  // The counter is 1, so the first packet taken gets request id 2. The ring position at +36 is 0,
  // so the first answer comes from the ring's first entry.
  PutWords(game::kRpcState, {1, 0x21D82940, 32, 0, 0, 0x21D83140, 32, 0x21D83940, 32, 0});
}

// A taken packet has bit 0 set in its allocation word and a request id at +24. Both matter to the
// status routine, which compares the id to tell a packet's present owner from an earlier one.
TEST(SifRpc, PoolPacketsAreTakenLowestFirstAndCountRequestIds) {
  GuestTable table;
  UseRows(table, {0x00284FA8, 0x00285050});
  StartedState();
  auto take = [] {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kRpcState});
    return static_cast<u32>(CallGuest(ctx, 0x00284FA8, Returns::kWord).v0);
  };
  const u32 first = take();
  EXPECT_EQ(first, 0x21D82940u);
  // The allocation word is the entry's index shifted left by 16, plus 5, so entry 0 holds 5 and
  // entry 1 holds 0x10005. The id is the counter after its increment: 1 becomes 2, then 3.
  EXPECT_EQ(GetWords(game::kRpcPool + 16, 4), (std::vector<u32>{5, first, 2, 0})) << "allocation word, address, id";
  const u32 second = take();
  EXPECT_EQ(second, 0x21D82980u);
  EXPECT_EQ(GetWords(game::kRpcPool + 64 + 16, 3), (std::vector<u32>{(1 << 16) | 5, second, 3}));
  for (int i = 2; i < 32; ++i) take();
  EXPECT_EQ(take(), 0u) << "the 33rd request finds no packet";
  // With the pool full, entry 5 is the only one free after this, so the next take must return it,
  // 320 bytes into the pool.
  Context release = NewGuestContext();
  SetArgs(release, {0x21D82940 + 5 * 64});
  CallGuest(release, 0x00285050);
  EXPECT_EQ(GetWords(game::kRpcPool + 5 * 64 + 16, 3), (std::vector<u32>{(5 << 16) | 4, 0x21D82940 + 5 * 64, 0}))
      << "bit 0 cleared, the rest kept; id 0";
  EXPECT_EQ(take(), 0x21D82940u + 5 * 64);
  // A counter at 0 (after 2^32 requests) stores 2.
  Context free_first = NewGuestContext();
  // All 32 packets are taken again at this point, so one has to be released before another take
  // can succeed.
  SetArgs(free_first, {first});
  CallGuest(free_first, 0x00285050);
  Put32(game::kRpcState, 0);
  take();
  EXPECT_EQ(Get32(game::kRpcState), 2u);
}

TEST(SifRpc, TheAnswerRingWrapsAndTheReplyTableFallsBackToIt) {
  GuestTable table;
  UseRows(table, {0x00285070, 0x002850A0});
  StartedState();
  auto ring = [] {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kRpcState});
    return static_cast<u32>(CallGuest(ctx, 0x00285070, Returns::kWord).v0);
  };
  auto reply = [](u64 index) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kRpcState, index});
    return static_cast<u32>(CallGuest(ctx, 0x002850A0, Returns::kWord).v0);
  };
  EXPECT_EQ(ring(), 0x21D83140u);
  for (int i = 1; i < 32; ++i) ring();
  // The position is stored unwrapped, as 32 and not 0. The wrap happens on the next take, as the
  // remainder of dividing by the ring's count.
  EXPECT_EQ(Get32(game::kRpcState + 36), 32u);
  EXPECT_EQ(ring(), 0x21D83140u) << "the 33rd take is the first entry again";
  EXPECT_EQ(reply(31), 0x21D83940u + 31 * 64);
  // An index at or past the reply table's count is not refused but served from the ring. The 33rd
  // take used entry 0, so this one gets entry 1 and the following one entry 2.
  EXPECT_EQ(reply(32), 0x21D83180u) << "index 32 takes the next ring entry";
  EXPECT_EQ(reply(~0ull), 0x21D831C0u) << "so does -1";
  // The wrap divides by this count, so a state that was never started, with 0 here, traps instead
  // of returning an address.
  Put32(game::kRpcState + 24, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kRpcState});
  EXPECT_EQ(Outcome([&] { CallGuest(ctx, 0x00285070); }), "Abort 0x00285070 reason 1")
      << "a ring count of 0 is the guest's divide trap";
}

// ---- bind, call and fetch ----

constexpr u32 kClient = 0x00340000;
// Address of the routine a call names to be run when its end packet arrives.
constexpr u32 kCallback = 0x00F40000;
constexpr u32 kSend = 0x00350000;
constexpr u32 kReceive = 0x00360000;

// Stand-ins for the layer below and the kernel: the send (accepting or not), the semaphore calls
// (CreateSema answering semaphore), the cache write-back.
void StandInsBelow(StandIns& stand_ins, u64 send_result, u64 semaphore) {
  stand_ins.Add(0x002876C0, StandIns::Returns(send_result));
  // The packet is captured at the moment of the send, all 64 bytes of it, because the pool entry
  // may be released before the test looks at it.
  stand_ins.Capture(0x002876C0, {StandIns::AtRegister(lifted::kA1, 64)});
  stand_ins.Add(game::kCreateSema, StandIns::Returns(semaphore));
  stand_ins.Capture(game::kCreateSema, {StandIns::AtRegister(lifted::kA0, 12)});
  // The wait returns at once. Nothing signals the semaphore in these tests, since no end packet
  // ever arrives.
  stand_ins.Add(game::kWaitSema, StandIns::Returns(0));
  stand_ins.Add(game::kDeleteSema, StandIns::Returns(0));
  stand_ins.Add(game::kWriteBack);
}

// Bit 0 of the mode means the caller does not wait. A waiting bind creates a semaphore, sends,
// waits and deletes the semaphore; every failure has to give back what was taken up to then.
TEST(SifRpc, ABindFillsItsPacketAndWaitsOnItsOwnSemaphore) {
  struct Case {
    const char* what;
    u64 mode;
    u64 send_result;
    u64 semaphore;
    i32 result;
    std::vector<u32> calls;
    // The word keeps the semaphore's number after the semaphore is deleted, and keeps the raw
    // failing answer when none could be made. A request that does not wait stores -1, which tells
    // the end handler to signal nothing.
    u32 semaphore_word;
  };
  const Case cases[] = {
      {"waiting", 0, 1, 4, 0, {0x00283120, 0x002876C0, 0x00283160, 0x00283130}, 4},
      {"without waiting", 1, 1, 4, 0, {0x002876C0}, 0xFFFFFFFF},
      {"no semaphore", 0, 1, R(0xFFFFFFFE), -3, {0x00283120}, 0xFFFFFFFE},
      {"the send refused", 0, 0, 4, -2, {0x00283120, 0x002876C0, 0x00283130}, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kRpcBind, 0x00284FA8, 0x00285050});
    StandIns stand_ins;
    StandInsBelow(stand_ins, k.send_result, k.semaphore);
    StartedState();
    Poison(kClient, 40);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kClient, R(0x80000001), k.mode});
    EXPECT_EQ(CallGuest(ctx, game::kRpcBind, Returns::kWord).Word(), k.result);
    ASSERT_EQ(stand_ins.Order(), k.calls);
    // These two words are cleared in all four cases, failures included, so a caller that tests the
    // server word never sees the old one.
    EXPECT_EQ(Get32(kClient + 16), 0u);
    EXPECT_EQ(Get32(kClient + 36), 0u) << "the server word is cleared until the bind's end";
    EXPECT_EQ(Get32(kClient + 8), k.semaphore_word);
    if (k.result == 0) {
      // The client records its packet and the packet's request id. The pair stays set even after
      // the wait here, because only the end handler clears the packet word.
      EXPECT_EQ(GetWords(kClient, 2), (std::vector<u32>{0x21D82940, 2}));
      // Word 4 is the allocation word, followed by the packet's own address, its id and the
      // client. The end packet brings these back, which is how its handler finds both records
      // again.
      const std::vector<u32> packet = WindowWords(stand_ins.Calls(0x002876C0)[0].windows[0]);
      EXPECT_EQ(packet[4], 5u);
      EXPECT_EQ(packet[5], 0x21D82940u);
      EXPECT_EQ(packet[6], 2u);
      EXPECT_EQ(packet[7], kClient);
      EXPECT_EQ(packet[8], 0x80000001u) << "the server id";
      const RecordedCall& send = stand_ins.Calls(0x002876C0)[0];
      EXPECT_EQ(send.Arg(0), R(0x80000009));
      EXPECT_EQ(send.Arg(2), 64u);
      EXPECT_EQ(send.Arg(3) | send.Arg(4) | send.Arg(5), 0u);
    } else {
      // A missing semaphore gives -3 and a refused send -2. Either way the packet goes back to the
      // pool; otherwise 32 failures would use it up. When the send fails, the semaphore is deleted
      // without being waited on.
      EXPECT_EQ(Get32(kClient), 0u) << "a failed request leaves the client idle";
      EXPECT_EQ(Get32(game::kRpcPool + 16) & 1, 0u) << "and its packet free";
    }
    if (k.mode == 0) {
      const RecordedCall& create = stand_ins.Calls(game::kCreateSema)[0];
      EXPECT_EQ(create.Arg(0), kTestSp - 112) << "the parameter record at sp of a 112-byte frame";
      const std::vector<u32> record = WindowWords(create.windows[0]);
      EXPECT_EQ(record[1], 1u) << "maximum count";
      EXPECT_EQ(record[2], 0u) << "initial count";
    }
    if (k.result == 0 && k.mode == 0) {
      EXPECT_EQ(stand_ins.Calls(game::kWaitSema)[0].Arg(0), 4u);
      EXPECT_EQ(stand_ins.Calls(game::kDeleteSema)[0].Arg(0), 4u);
    }
  }
}

// Mode bit 0 means do not wait and bit 1 means skip the cache write-back. The send data goes as
// the extra data of the packet, so it reaches the server's buffer before the command does.
TEST(SifRpc, ACallSendsItsDataInFrontOfThePacketWithItsAnswerMode) {
  struct Case {
    const char* what;
    u64 mode;
    u32 send, send_size, receive, receive_size, callback;
    // Tells the server side whether an end packet is wanted. It is 0 only if the caller neither
    // waits nor gives a callback, for then nobody needs to hear of the end.
    u32 answer_mode;
    // A size of 0 needs no write-back, and a receive buffer that is also the send buffer is
    // written back once, not twice.
    std::vector<std::pair<u32, u32>> write_backs;
  };
  const Case cases[] = {
      {"waiting", 0, kSend, 16, kReceive, 4, 0, 1, {{kSend, 16}, {kReceive, 4}}},
      {"one buffer for both", 0, kSend, 16, kSend, 16, 0, 1, {{kSend, 16}}},
      {"no write-back", 2, kSend, 16, kReceive, 4, 0, 1, {}},
      {"sizes of 0", 0, kSend, 0, kReceive, 0, 0, 1, {}},
      {"without waiting or callback", 1, kSend, 16, kReceive, 4, 0, 0, {{kSend, 16}, {kReceive, 4}}},
      {"without waiting, with a callback", 1, kSend, 16, kReceive, 4, kCallback, 1, {{kSend, 16}, {kReceive, 4}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {game::kRpcCall, 0x00284FA8, 0x00285050});
    StandIns stand_ins;
    StandInsBelow(stand_ins, 1, 6);
    StartedState();
    // The client as a finished bind leaves it: the server's buffer at +20, a second buffer address
    // at +24 and the server at +36. The call depends on these words, so a bind must come first.
    PutWords(kClient, {0, 0, 0, 0, 0, 0x1C0500, 0x1C0600, 0, 0, 0x1C0400});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kClient, 7, k.mode, k.send, k.send_size, k.receive, k.receive_size, k.callback});
    // The call takes nine arguments. The ninth, the value handed to the callback, does not fit in
    // the eight argument registers and is read from the caller's stack.
    SetStackArg(ctx, 0, 0x00ABCDEF);
    EXPECT_EQ(CallGuest(ctx, game::kRpcCall, Returns::kWord).Word(), 0);
    const RecordedCall& send = stand_ins.Calls(0x002876C0)[0];
    EXPECT_EQ(send.Arg(0), R(0x8000000A));
    EXPECT_EQ(send.Arg(2), 64u);
    EXPECT_EQ(send.Arg(3), k.send) << "the send data ahead of the packet";
    EXPECT_EQ(send.Arg(4), 0x1C0500u) << "to the server's buffer";
    EXPECT_EQ(send.Arg(5), k.send_size);
    const std::vector<u32> packet = WindowWords(send.windows[0]);
    EXPECT_EQ(std::vector<u32>(packet.begin() + 4, packet.begin() + 14),
              (std::vector<u32>{5, 0x21D82940, 2, kClient, 7, k.send_size, k.receive, k.receive_size, k.answer_mode,
                                0x1C0400}));
    // The callback and its argument are kept at +28 and +32 for the end handler, and the words
    // from the bind stay as they were, so the same client can call again.
    EXPECT_EQ(GetWords(kClient, 10), (std::vector<u32>{0x21D82940, 2, k.mode & 1 ? 0xFFFFFFFF : 6, 0, 0, 0x1C0500,
                                                     0x1C0600, k.callback, 0x00ABCDEF, 0x1C0400}));
    EXPECT_EQ(FirstTwoArgs(stand_ins, game::kWriteBack), k.write_backs);
    if ((k.mode & 1) == 0) {
      EXPECT_EQ(stand_ins.Calls(game::kCreateSema)[0].Arg(0), kTestSp - 192) << "the record on a 192-byte frame";
    }
  }
}

TEST(SifRpc, RequestsFindNoPacketOnceAllThirtyTwoAreInFlight) {
  GuestTable table;
  UseRows(table, {game::kRpcBind, game::kRpcCall, 0x002851F0, 0x00284FA8, 0x00285050});
  StandIns stand_ins;
  StandInsBelow(stand_ins, 1, 6);
  StartedState();
  for (u32 i = 0; i < 32; ++i) {
    Context ctx = NewGuestContext();
    // Each bind is sent without waiting and has its own client 64 bytes after the last. No end
    // packet comes, so every one keeps its pool packet.
    SetArgs(ctx, {kClient + 64 * i, 1, 1});
    ASSERT_EQ(CallGuest(ctx, game::kRpcBind, Returns::kWord).Word(), 0);
  }
  for (const u32 routine : {game::kRpcBind, game::kRpcCall, 0x002851F0u}) {
    const u32 client = 0x00380000;
    Poison(client, 40);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {client, 1, 1});
    // An empty pool gives -1 before anything else is done: the client keeps its fill bytes and the
    // number of sends stays at 32.
    EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).Word(), -1) << Hex32(routine);
    EXPECT_EQ(Get32(client), 0xCDCDCDCDu) << "nothing is recorded";
  }
  EXPECT_EQ(stand_ins.Calls(0x002876C0).size(), 32u);
}

// A fetch copies IOP memory to main memory. Its arguments are a record, the IOP source, the
// destination, the size and the mode, here 0 to wait.
TEST(SifRpc, AFetchAsksForIopDataWithAnOtherDataRequest) {
  GuestTable table;
  UseRows(table, {0x002851F0, 0x00284FA8, 0x00285050});
  StandIns stand_ins;
  StandInsBelow(stand_ins, 1, 3);
  StartedState();
  const u32 record = 0x00390000;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {record, 0x1C1000, 0x00300000, 256, 0});
  EXPECT_EQ(CallGuest(ctx, 0x002851F0, Returns::kWord).Word(), 0);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kCreateSema, 0x002876C0, game::kWaitSema, game::kDeleteSema}));
  EXPECT_EQ(stand_ins.Calls(game::kCreateSema)[0].Arg(0), kTestSp - 144);
  const RecordedCall& send = stand_ins.Calls(0x002876C0)[0];
  EXPECT_EQ(send.Arg(0), R(0x8000000C));
  const std::vector<u32> packet = WindowWords(send.windows[0]);
  EXPECT_EQ(std::vector<u32>(packet.begin() + 4, packet.begin() + 11),
            (std::vector<u32>{5, 0x21D82940, 2, record, 0x1C1000, 0x00300000, 256}));
  // A fetch's record has only these three words: packet, request id and semaphore. It has no
  // callback word, so the end handler must not look for one.
  EXPECT_EQ(GetWords(record, 3), (std::vector<u32>{0x21D82940, 2, 3}));
}

// ---- the end packet and the status ----

TEST(SifRpc, TheEndHandlerRunsTheCallbackRecordsTheServerSignalsAndReleases) {
  // The end packet names the command it finishes, and that decides the work: a bind's end stores
  // the server, a call's end may run a callback, and a fetch's end does neither. The signal and
  // the release follow for all of them.
  struct Case {
    const char* what;
    u32 command;
    u32 callback;
    u32 semaphore;
    bool called_back;
  };
  // The fetch case has a nonzero word where a call keeps its callback, to show that it is ignored.
  // The no-wait case has -1 as its semaphore, so it is called back but not signalled.
  const Case cases[] = {
      {"a bind's end", 0x80000009, 0, 4, false},
      {"a call's end with a callback", 0x8000000A, kCallback, 4, true},
      {"a call's end without one", 0x8000000A, 0, 4, false},
      {"a no-wait call's end", 0x8000000A, kCallback, 0xFFFFFFFF, true},
      {"a fetch's end", 0x8000000C, kCallback, 4, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x002850E0, 0x00285050, game::kRpcStatus});
    StandIns stand_ins;
    stand_ins.Add(0x00283150);
    // The callback sees the request still in flight.
    bool in_flight = false;
    stand_ins.Add(kCallback, [&](Context&) {
      // The status runs in a context of its own, so asking for it does not disturb the registers
      // of the handler that is running the callback.
      Context probe = NewGuestContext();
      SetArgs(probe, {kClient});
      Dispatch(probe, game::kRpcStatus);
      in_flight = probe.gpr[lifted::kV0] == 1;
    });
    const u32 packet = 0x21D82940 + 3 * 64;
    // Pool entry 3 is set up as taken, with 0x30005 as its allocation word and request id 9,
    // matching the client written next.
    PutWords(game::kRpcPool + 3 * 64 + 16, {(3 << 16) | 5, packet, 9});
    PutWords(kClient, {packet, 9, k.semaphore, 0, 0, 0, 0, k.callback, 0x0CA11, 0});
    const u32 end = 0x00300000;
    // Words 4 to 7 repeat the request's allocation word, packet, id and client, and word 8 is the
    // finished command. The last three words are the server and its two buffers, which mean
    // something only for a bind.
    PutWords(end, {64, 0, 0x80000008, 0, (3 << 16) | 5, packet, 9, kClient, k.command, 0x180400, 0x180500, 0x180600});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {end, game::kRpcState});
    CallGuest(ctx, 0x002850E0);
    ASSERT_EQ(stand_ins.Calls(kCallback).size(), k.called_back ? 1u : 0u);
    if (k.called_back) {
      EXPECT_EQ(stand_ins.Calls(kCallback)[0].Arg(0), 0x0CA11u);
      EXPECT_TRUE(in_flight) << "the status reads 1 while the callback runs";
    }
    ASSERT_EQ(stand_ins.Calls(0x00283150).size(), k.semaphore == 4 ? 1u : 0u);
    if (k.semaphore == 4) {
      EXPECT_EQ(stand_ins.Calls(0x00283150)[0].Arg(0), 4u);
    }
    const bool bind = k.command == 0x80000009;
    // The client becomes idle by its packet word alone; the old id and semaphore number stay. Only
    // a bind's end fills the server words at +20, +24 and +36.
    EXPECT_EQ(GetWords(kClient, 10), (std::vector<u32>{0, 9, k.semaphore, 0, 0, bind ? 0x180500u : 0u,
                                                     bind ? 0x180600u : 0u, k.callback, 0x0CA11,
                                                     bind ? 0x180400u : 0u}));
    // Release clears bit 0 and sets the id to 0, so a client that still names this packet no
    // longer matches it.
    EXPECT_EQ(GetWords(game::kRpcPool + 3 * 64 + 16, 3), (std::vector<u32>{(3 << 16) | 4, packet, 0})) << "released";
  }
}

// A record counts as in flight only while its packet is taken and still carries the record's own
// request id. Without the id, a packet already reused by another request would look like the old
// one still running.
TEST(SifRpc, TheStatusCountsOnlyTheRecordsOwnRequest) {
  GuestTable table;
  UseRows(table, {game::kRpcStatus});
  const u32 packet = 0x21D82940;
  struct Case {
    const char* what;
    std::vector<u32> record;
    std::vector<u32> packet;  // +16 allocation word, +20, +24 request id
    i32 status;
  };
  const Case cases[] = {
      {"a zero-filled record", {0, 0}, {5, packet, 2}, 0},
      {"its request in flight", {packet, 2}, {5, packet, 2}, 1},
      {"its packet released", {packet, 2}, {4, packet, 0}, 0},
      {"its packet taken again by another", {packet, 2}, {5, packet, 3}, 0},
  };
  for (const Case& k : cases) {
    PutWords(kClient, k.record);
    // The pool is written through its usual address, while the record names the packet by its
    // uncached one; both reach the same entry.
    PutWords(game::kRpcPool + 16, k.packet);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kClient});
    EXPECT_EQ(CallGuest(ctx, game::kRpcStatus, Returns::kWord).Word(), k.status) << k.what;
  }
}

// This is the serving side of a fetch: the handler answers with an end packet and sends the
// requested data as its extra data, so the data lands before the news that it is there. It uses
// the interrupt form of the send.
TEST(SifRpc, AnOtherDataRequestIsAnsweredFromTheRingWithTheDataInFront) {
  GuestTable table;
  UseRows(table, {0x00285190, 0x00285070});
  StandIns stand_ins;
  stand_ins.Add(0x00287700, StandIns::Returns(1));
  stand_ins.Capture(0x00287700, {StandIns::AtRegister(lifted::kA1, 64)});
  StartedState();
  // Position 5 selects the sixth ring entry, 320 bytes in. Starting away from 0 shows that the
  // position is really used.
  Put32(game::kRpcState + 36, 5);
  const u32 request = 0x00300000;
  // Words 5 and 7 are the requester's packet and client, which the answer must carry back. Words 8
  // to 10 are the source, the destination and the size: 48 bytes from 0x00200000 to 0x1C4000.
  PutWords(request, {64, 0, 0x8000000C, 0, 0x00010001, 0x1C2000, 4, 0x1C3000, 0x00200000, 0x1C4000, 48});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {request, game::kRpcState});
  CallGuest(ctx, 0x00285190);
  const RecordedCall& send = stand_ins.Calls(0x00287700)[0];
  EXPECT_EQ(send.Arg(0), R(0x80000008));
  EXPECT_EQ(send.Arg(1), 0x21D83140u + 5 * 64);
  EXPECT_EQ(send.Arg(2), 64u);
  EXPECT_EQ(send.Arg(3), 0x00200000u);
  EXPECT_EQ(send.Arg(4), 0x1C4000u);
  EXPECT_EQ(send.Arg(5), 48u);
  const std::vector<u32> answer = WindowWords(send.windows[0]);
  EXPECT_EQ(answer[5], 0x1C2000u);
  EXPECT_EQ(answer[7], 0x1C3000u);
  EXPECT_EQ(answer[8], 0x8000000Cu);
}

// ---- end to end under the scheduler ----

constexpr u32 kServer = 0x80000F10;

TEST(SifRpcRoundTrip, BindAndCallAHostServerAndWaitForItsAnswer) {
  UseEveryRow();
  InstallDevices();
  std::vector<std::vector<u8>> requests;
  // The server answers with the procedure number, the first request word plus one and a marker, so
  // procedure 3 with 41 gives 3, 42, 0xFEED. The last argument delays the end by 3,000,000 ns.
  ServeRpc(kServer, [&](u32 procedure, const std::vector<u8>& request) {
    requests.push_back(request);
    return PacketWords({procedure, PacketWord(request, 0) + 1, 0xFEED});
  }, 3'000'000);
  Guest guest(kTestEntry + 0x100);
  // The starting values are none of the results expected below, so a step that was never reached
  // cannot pass for a success.
  i32 bind = 99, call = 99;
  u32 server = 0, status_after = 9;
  std::string result = guest.RunEntry([&](Context& c) {
    // The order is fixed: the start-up registers the end handler, the bind obtains the server's
    // address, and only then can a call be made with the same client.
    GuestCall(c, game::kRpcStart, {0});
    bind = GuestCall(c, game::kRpcBind, {kClient, R(kServer), 0});
    server = Get32(kClient + 36);
    PutWords(kSend, {41, 0, 0, 0});
    call = GuestCall(c, game::kRpcCall, {kClient, 3, 0, kSend, 16, kReceive, 12, 0});
    status_after = static_cast<u32>(GuestCall(c, game::kRpcStatus, {kClient}));
  });
  EXPECT_EQ(result, "GuestExit 0") << "the entry returned";
  EXPECT_EQ(bind, 0);
  EXPECT_EQ(server, 0x180400u) << "the host's address for the first id bound";
  EXPECT_EQ(GetWords(kClient + 20, 2), (std::vector<u32>{0x180500, 0x180600}));
  EXPECT_EQ(call, 0);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], PacketWords({41, 0, 0, 0})) << "the send data reached the server";
  EXPECT_EQ(GetWords(kReceive, 3), (std::vector<u32>{3, 42, 0xFEED})) << "the answer is there when the call returns";
  EXPECT_EQ(status_after, 0u);
  EXPECT_GE(ClockNs(), 3'000'000u) << "the call waited for its delayed end";
  // The end handler has cleared the packet word, so the client is free for another request.
  EXPECT_EQ(Get32(kClient), 0u);
  EXPECT_EQ(Get8(game::kCmdReceive), 0u) << "the receive buffer was freed";
}

TEST(SifRpcRoundTrip, ANoWaitCallIsPolledUntilItsEndRunsTheCallbackInTheInterrupt) {
  UseEveryRow();
  InstallDevices();
  ServeRpc(kServer, [](u32, const std::vector<u8>&) { return PacketWords({0xD0}); }, 5'000'000);
  Guest guest(kTestEntry + 0x100);
  std::vector<u32> events;
  const u32 callback = guest.Function([&](Context& c) {
    // The top byte marks the entry as coming from the callback, and the low bits show the argument
    // it was given: 0x77 is recorded as 0xCB000077.
    events.push_back(0xCB000000 | static_cast<u32>(c.gpr[lifted::kA0]));
    // Read inside the callback, so the event list proves that the answer was already in the
    // receive buffer when the callback ran.
    events.push_back(Get32(kReceive));
  });
  int polls = 0;
  i32 call = 99;
  std::string result = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kRpcStart, {0});
    GuestCall(c, game::kRpcBind, {kClient, R(kServer), 0});
    // Mode 1 returns as soon as the request is sent. There is no send data, the answer is four
    // bytes, and 0x77 is the ninth argument, the one meant for the callback.
    call = GuestCall(c, game::kRpcCall, {kClient, 1, 1, kSend, 0, kReceive, 4, callback}, 0x77);
    while (GuestCall(c, game::kRpcStatus, {kClient}) == 1) {
      ++polls;
      // The loop is written by hand, so it has to report its own loop head, under an address of
      // the test's choosing.
      lifted::LoopHead(c, kTestEntry + 0x10);
    }
    // Added once the status has dropped to 0. Being last in the list, it shows that the callback
    // ran before the poller saw the request end.
    events.push_back(0xD);
  });
  EXPECT_EQ(result, "GuestExit 0") << "the entry returned";
  EXPECT_EQ(call, 0);
  EXPECT_GT(polls, 1) << "in flight until the end packet came";
  EXPECT_EQ(events, (std::vector<u32>{0xCB000077, 0xD0, 0xD})) << "the callback, after the answer landed";
  EXPECT_EQ(Get32(kClient + 8), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace zo2zori::testing
