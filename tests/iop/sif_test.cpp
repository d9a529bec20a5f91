// The SIF link: descriptor lists sent through the kernel's SifSetDma, the packet test, the
// system commands, RPC bind and call answered by host servers, the receive area's cut and zero
// fill, the FIFO queue of packets with their due times, and the delivery that raises DMA
// channel 5 for the guest's handlers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/iop/iop.h"
#include "host/iop/iop_vm.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "lifted/context.h"
#include "tests/iop/sif_kit.h"
#include "tests/support/capture.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

using namespace sif_test;
using testing::OutputCapture;

// Drives the SIF link from the guest's side and checks what comes out. Blocks go through the
// kernel's SifSetDma, which serves an RPC call at once: the host server runs and the receive area
// is written before SifSetDma returns. Only the end packet waits in the queue until a delivery
// copies it to kReceive, so tests look at replies before DeliverAll and at end packets after it.
// Servers, bindings, queue and receive address are state shared by the whole runtime, which is why
// the table tests that need a clean link call ResetRuntime for each case.
constexpr u32 kIopRam = 0x1C000000;

// A host server that keeps what it was asked and answers a fixed reply.
struct Recorder {
  std::vector<std::pair<u32, std::vector<u8>>> calls;
  std::vector<u8> reply;
  u64 delay = 0;

  // The registered function keeps a pointer to this Recorder, so the Recorder must stay in place
  // and alive as long as the link can still call sid.
  void Register(u32 sid) {
    RegisterRpcServer(sid, [this](u32 procedure, const std::vector<u8>& request) {
      calls.emplace_back(procedure, request);
      // Asked for from inside the handler, so it applies to the end of the call being served; with
      // 0 the end is due at once.
      if (delay != 0) DelayRpcReply(delay);
      return reply;
    });
  }
};

// Values count up from first and wrap after 255. Sequence(100, 0x10) runs from 0x10 to 0x73, so
// none of its bytes can be mistaken for a zero fill or for the 0xEE marker.
std::vector<u8> Sequence(u32 count, u8 first = 1) {
  std::vector<u8> bytes(count);
  for (u32 i = 0; i < count; ++i) bytes[i] = static_cast<u8>(first + i);
  return bytes;
}

// ---- bind ----

TEST(SifBind, HostServerAddressesAndTheEndPacket) {
  OutputCapture err;
  Client link;
  struct Case {
    u32 sid;
    u32 server;
  } const cases[] = {{0x80000001, 0x180400}, {0x80000003, 0x180800}, {0x80000001, 0x180400}};
  // The third case binds the first id again and must get 0x180400 back: a new host id takes the
  // next address, 0x400 further on, while a known id keeps its own.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sid);
    SifSetDma({{BindPacket(c.sid, 0x00345670), 0}});
    ASSERT_EQ(DeliverAll(), 1);
    const std::vector<u8> end = Bytes(kReceive, 64);
    // Words 16 to 28 come back from the bind packet, and the two buffers lie 0x100 and 0x200 past
    // the server address.
    std::vector<u8> expected = Build(64, {W(8, kRpcEnd), W(16, 0x11111111), W(20, 0x22222222), W(24, 0x33333333),
                                          W(28, 0x00345670), W(32, kBind), W(36, c.server), W(40, c.server + 0x100),
                                          W(44, c.server + 0x200)});
    // Build leaves word 0 at zero; the packet's size belongs in its first byte.
    expected[0] = 64;
    EXPECT_EQ(end, expected);
  }
  EXPECT_NE(err.Text().find("[host] SIF: bound to IOP server 0x80000001 (no host implementation yet)\n"),
            std::string::npos);
}

TEST(SifBind, ShortRequestEchoesZerosAndARegisteredServerIsNotedPlainly) {
  OutputCapture err;
  Client link;
  RegisterRpcServer(0x80000595, [](u32, const std::vector<u8>&) { return std::vector<u8>{}; });
  // 20 bytes: the words at 20, 24 and 28 and the server id lie past its end.
  std::vector<u8> packet = BindPacket(0, 0x1234, 20);
  SifSetDma({{packet, 0}});
  DeliverAll();
  // Offset 16 is the last word inside the 20 bytes, so it is still echoed. The client value 0x1234
  // sits at 28 and must come back as zero.
  EXPECT_EQ(Word(kReceive + 16), 0x11111111u);
  EXPECT_EQ(Word(kReceive + 20), 0u);
  EXPECT_EQ(Word(kReceive + 28), 0u);
  EXPECT_EQ(Word(kReceive + 36), 0x180400u);  // server id 0 was bound
  SifSetDma({{BindPacket(0x80000595, 1), 0}});
  DeliverAll();
  // The newline right after the id is part of the match, so a note with a remark in brackets would
  // not pass.
  EXPECT_NE(err.Text().find("[host] SIF: bound to IOP server 0x80000595\n"), std::string::npos);
}

TEST(SifBind, AServerOfAnInterpretedModuleAnswersWithItsOwnRecord) {
  OutputCapture err;
  iop::RpcServerEntry entry;
  entry.sid = 0x80000777;
  entry.server_data = 0x00012340;
  entry.buffer = 0x00012400;
  entry.callback_buffer = 0x00012500;
  // The table is keyed by the address of the server's record, while a bind knows only the sid, so
  // the match has to come from the entry's sid field.
  iop::TheVm().rpc_servers[entry.server_data] = entry;
  Client link;
  // The record's own addresses are returned. The buffer is 0xC0 past the record here, so an answer
  // computed with the host servers' 0x100 step would show.
  EXPECT_EQ(link.Bind(0x80000777), 0x00012340u);
  EXPECT_EQ(Word(kReceive + 40), 0x00012400u);
  EXPECT_EQ(Word(kReceive + 44), 0x00012500u);
  EXPECT_EQ(link.Bind(0x80000001), 0x180400u);  // the first host address is still the first
  EXPECT_NE(err.Text().find("[host] SIF: bound to IOP server 0x80000777 (a module the host runs)\n"),
            std::string::npos);
}

// ---- call ----

TEST(SifCall, TheDataBlockBeforeTheCallIsTheRequest) {
  Recorder server;
  server.Register(0x80000001);
  Client link;
  const u32 address = link.Bind(0x80000001);
  const std::vector<u8> request = Sequence(40);
  // Three blocks in one list: 40 bytes for the server's buffer, the call that takes them as its
  // request, and a second call whose preceding block is a packet. The request starts with byte 1,
  // below the smallest packet size of 16, so it counts as data.
  SifSetDma({{request, address + 0x100},
             {CallPacket(address, 7, 40, kReply, 16, 1), 0},
             {CallPacket(address, 8, 0, kReply, 16, 1), 0}});
  // A separate list, to show that a request is not carried over from the list before.
  SifSetDma({{CallPacket(address, 9, 0, kReply, 16, 1), 0}});
  ASSERT_EQ(server.calls.size(), 3u);
  EXPECT_EQ(server.calls[0].first, 7u);
  EXPECT_EQ(server.calls[0].second, request);
  EXPECT_EQ(server.calls[1].first, 8u);  // right after a packet: no request
  EXPECT_TRUE(server.calls[1].second.empty());
  EXPECT_EQ(server.calls[2].first, 9u);  // first in its list
  EXPECT_TRUE(server.calls[2].second.empty());
  // A request sent to a host server's receive buffer never lands in IOP RAM.
  EXPECT_EQ(Bytes(kIopRam + 0x180500, 40), Zeros(40));
  // Each call's end echoes the call packet's words 16-28 and names the server.
  ASSERT_EQ(DeliverAll(), 3);  // one end per call, one packet per delivery
  // Every delivery writes to the same kReceive, so these checks see the end of the third call
  // only.
  EXPECT_EQ(Word(kReceive + 28), 1u);
  EXPECT_EQ(Word(kReceive + 32), kCall);
  EXPECT_EQ(Word(kReceive + 36), address);
  EXPECT_EQ(Word(kReceive + 40), address + 0x100);
  EXPECT_EQ(Word(kReceive + 44), address + 0x200);
}

TEST(SifCall, TheReplyIsCutOrZeroFilledToTheReceiveSize) {
  struct Case {
    const char* what;
    u32 reply_size;
    u32 receive;
    u32 receive_size;
    u32 written;  // bytes of the reply that reach the area; the rest of it zeros
  } const cases[] = {
      // clang-format off
      {"100 bytes into 64: 64 written", 100, kReply, 64, 64},
      {"10 bytes into 64: 10 and 54 zeros", 10, kReply, 64, 10},
      {"an empty reply: 64 zeros", 0, kReply, 64, 0},
      {"receive address 0: nothing written", 100, 0, 64, 0},
      {"receive size 0: nothing written", 100, kReply, 0, 0},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the server registered by the previous case, whose Recorder no longer exists.
    testing::ResetRuntime();
    Recorder server;
    server.reply = Sequence(c.reply_size, 0x10);
    server.Register(0x80000001);
    Client link;
    const u32 address = link.Bind(0x80000001);
    // The marker covers twice the largest receive size, so a write past the 64 bytes shows as well
    // as one that should not happen at all.
    PutBytes(kReply, std::vector<u8>(128, 0xEE));
    SifSetDma({{CallPacket(address, 1, 0, c.receive, c.receive_size, 1), 0}});
    std::vector<u8> expected(128, 0xEE);
    if (c.receive != 0) {
      // For 10 bytes into 64, bytes 0 to 9 are 0x10 to 0x19, bytes 10 to 63 are zero and bytes 64
      // to 127 keep 0xEE. The test against written also keeps the index inside the shorter reply.
      for (u32 i = 0; i < c.receive_size; ++i) expected[i] = i < c.written ? server.reply[i] : 0;
    }
    EXPECT_EQ(Bytes(kReply, 128), expected);
    EXPECT_EQ(IopRepliesQueued(), 1u);  // the end is queued all the same
    EXPECT_EQ(DeliverAll(), 1);
  }
}

TEST(SifCall, AServerNoBindProducedIsAnsweredWithZerosAndNotedAsServerZero) {
  OutputCapture err;
  Client link;
  PutBytes(kReply, std::vector<u8>(32, 0xEE));
  SifSetDma({{Sequence(12), 0x180500}, {CallPacket(0x00ABC000, 3, 12, kReply, 32, 1), 0}});
  EXPECT_EQ(Bytes(kReply, 32), Zeros(32));
  EXPECT_EQ(DeliverAll(), 1);
  // The end names the address the guest called, although the note gives the server as zero.
  EXPECT_EQ(Word(kReceive + 36), 0x00ABC000u);
  SifSetDma({{CallPacket(0x00ABC000, 3, 0, kReply, 32, 1), 0}});
  const std::string text = err.Text();
  const std::string note =
      "[host] SIF: call to IOP server 0x00000000, procedure 3, 12 bytes sent (no host implementation: answered with "
      "zeros); from\n";
  EXPECT_NE(text.find(note), std::string::npos) << text;
  EXPECT_EQ(text.find(note), text.rfind(note));  // once per server and procedure
}

TEST(SifCall, TheNoteOfAnUnservedCallNamesTheLastFourGuestCalls) {
  OutputCapture err;
  Client link;
  const u32 address = link.Bind(0x80000099);
  std::vector<u32>& calls = *CurrentCalls();
  // Five calls are recorded and four are named, so the oldest, 0x00100000, must be missing from
  // the note.
  calls = {0x00100000, 0x00100100, 0x00100200, 0x00100300, 0x00100400};
  SifSetDma({{CallPacket(address, 2, 0, 0, 0, 1), 0}});
  // The list belongs to the runtime, not to this test, so the invented addresses are taken out
  // again.
  calls.clear();
  EXPECT_NE(err.Text().find("procedure 2, 0 bytes sent (no host implementation: answered with zeros); from "
                            "0x00100100 0x00100200 0x00100300 0x00100400\n"),
            std::string::npos)
      << err.Text();
}

// ---- the packet test and data blocks ----

TEST(SifDma, ThePacketTest) {
  struct Case {
    const char* what;
    u8 first_byte;
    u32 id;
    bool packet;
  } const cases[] = {
      {"size byte 16, set receive address", 16, kSetReceive, true},
      {"id 5 with no handler of an interpreted module", 16, 5, false},
      {"size byte 15", 15, kSetReceive, false},
      {"id 256", 16, 256, false},
      {"id 0x7FFFFFFF", 16, 0x7FFFFFFF, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ResetRuntime();
    // A receive address would be the word at 16, past a 16-byte packet: it reads as 0.
    std::vector<u8> block = Build(16, {W(8, c.id), W(12, kReceive)});
    block[0] = c.first_byte;
    SifSetDma({{block, 0x0FF000}});
    // The destination is ordinary IOP RAM, so a block that fails the packet test is copied there
    // as data, while a packet is consumed and leaves no trace.
    const bool written = Bytes(kIopRam + 0x0FF000, 16) == block;
    EXPECT_EQ(written, !c.packet);
  }
}

TEST(SifDma, DataBlocksGoToIopRamBelow0x180000AndNowhereAbove) {
  struct Case {
    u32 destination;
    u32 lands;  // IOP RAM offset, or 0 for nowhere
  } const cases[] = {{0x0FF000, 0x0FF000}, {0x8017F000, 0x17F000}, {0x180500, 0}, {0x1FF000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    testing::ResetRuntime();
    // The first byte is 3, below the packet minimum of 16, so the block is data whatever follows.
    // No byte is zero, so zeros at the destination prove that nothing was written.
    const std::vector<u8> block = Sequence(48, 3);
    SifSetDma({{block, c.destination}});
    if (c.lands != 0) {
      EXPECT_EQ(Bytes(kIopRam + c.lands, 48), block);
    } else {
      // The mask turns the destination into an offset within 2 MiB: 0x180500 and 0x1FF000 lie
      // inside that range but at or above the 0x180000 limit.
      EXPECT_EQ(Bytes(kIopRam + (c.destination & 0x1FFFFF), 48), Zeros(48));
    }
  }
}

TEST(SifDma, TheKernelCallAnswersOneAndZeroDescriptorsDoNothing) {
  EXPECT_EQ(SifSetDma({}), 1u);
  EXPECT_EQ(IopRepliesQueued(), 0u);
}

TEST(SifDma, SifLogLinesForDataBlocks) {
  if (std::getenv("ZO2ZORI_SIF_LOG") == nullptr) GTEST_SKIP() << "runs under ZO2ZORI_SIF_LOG (its own test entry)";
  OutputCapture err;
  // The log shows four words per block, with zeros past a short block's end, and the destination
  // as the guest gave it. The second block starts 0x20 after the first because 20 bytes are padded
  // to the next aligned address.
  SifSetDma({{Le({1, 2, 3, 4, 5}), 0x80100000}, {Le({9}), 0x180500}});
  const std::string text = err.Text();
  EXPECT_NE(text.find("[sif] data 20 bytes from 0x00210000 to IOP 0x80100000: 00000001 00000002 00000003 00000004\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[sif] data 4 bytes from 0x00210020 to IOP 0x00180500: 00000009 00000000 00000000 00000000\n"),
            std::string::npos)
      << text;
}

// ---- system commands ----

TEST(SifCommands, SetRegisterAndUnhandledCommandsQueueNothing) {
  OutputCapture err;
  Client link;
  std::vector<u8> set_register = Build(24, {W(8, 0x80000001), W(16, 0x80000000), W(20, 7)});
  set_register[0] = 24;
  std::vector<u8> unhandled = Build(16, {W(8, 0x80000002)});
  unhandled[0] = 16;
  // The unhandled command is sent twice so that the comparison of find and rfind below can show it
  // is noted once.
  SifSetDma({{set_register, 0}, {unhandled, 0}, {unhandled, 0}});
  EXPECT_EQ(IopRepliesQueued(), 0u);
  const std::string text = err.Text();
  const std::string note = "[host] SIF: command 0x80000002 (not handled)\n";
  EXPECT_NE(text.find(note), std::string::npos);
  EXPECT_EQ(text.find(note), text.rfind(note));
  EXPECT_EQ(text.find("register"), std::string::npos);
}

TEST(SifCommands, IopResetNotesItsArgument) {
  struct Case {
    const char* argument;
    u32 length;
    const char* note;
  } const cases[] = {
      {"", 0, "[host] SIF: IOP reboot: (the ROM's modules)\n"},
      {"rom0:UDNL", 80, "[host] SIF: IOP reboot: rom0:UDNL\n"},
      {"rom0:UDNL cdrom0:\\IOPRP.IMG;1", 9, "[host] SIF: IOP reboot: rom0:UDNL\n"},  // cut at its length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    testing::ResetRuntime();
    // A fresh capture per case matters: the last two cases expect the same line, and a shared one
    // would let the third pass on the second's output.
    OutputCapture err;
    // The length is at 16 and the text at 24. With length 9 only "rom0:UDNL" is kept of the longer
    // argument; with length 80 the text ends at its NUL.
    std::vector<u8> packet = Build(112, {W(8, 0x80000003), W(16, c.length), T(24, c.argument)});
    packet[0] = 112;
    SifSetDma({{packet, 0}});
    EXPECT_NE(err.Text().find(c.note), std::string::npos) << err.Text();
    EXPECT_EQ(IopRepliesQueued(), 0u);
  }
}

// ---- the queue and its delivery ----

TEST(SifQueue, NothingIsDeliveredBeforeTheReceiveAddressIsSet) {
  // No Client here, since its constructor would set the receive address. Both ends are queued, yet
  // none counts as pending.
  SifSetDma({{BindPacket(0x80000001, 5), 0}, {BindPacket(0x80000003, 6), 0}});
  EXPECT_EQ(IopRepliesQueued(), 2u);
  EXPECT_FALSE(IopReplyPending());
  EXPECT_FALSE(DeliverIopReply());
  SifSetDma({{SetReceivePacket(kReceive), 0}});
  EXPECT_TRUE(DeliverIopReply());  // one packet per delivery, oldest first
  EXPECT_EQ(Word(kReceive + 28), 5u);
  EXPECT_EQ(IopRepliesQueued(), 1u);
  EXPECT_TRUE(DeliverIopReply());
  EXPECT_EQ(Word(kReceive + 28), 6u);
  EXPECT_FALSE(DeliverIopReply());
}

TEST(SifQueue, ADelayedEndHoldsBackEveryLaterPacket) {
  // Time must move only through AdvanceClock, or the check one tick before the due time would
  // depend on the speed of the machine.
  SetVirtualClock(true);
  Recorder slow;
  slow.delay = 5000000;
  slow.Register(0x80000595);
  Recorder quick;
  quick.Register(0x80000001);
  Client link;
  const u32 cd = link.Bind(0x80000595);
  const u32 file = link.Bind(0x80000001);
  SifSetDma({{CallPacket(cd, 1, 0, 0, 0, 0xC1), 0}});
  SifSetDma({{CallPacket(file, 1, 0, 0, 0, 0xF1), 0}});
  // Not an RPC end, so it raises the count of queued packets to 3 and leaves the count of ends at
  // 2.
  QueueIopPacket(Build(32, {W(0, 32), W(8, 0x12), W(16, 0xAA)}));
  EXPECT_EQ(IopRepliesQueued(), 3u);
  EXPECT_EQ(IopRpcEndsQueued(), 2u);
  EXPECT_FALSE(IopReplyPending());
  // One tick short of 5000000. The two later packets are already due but stay behind the first,
  // because the queue keeps its order.
  AdvanceClock(4999999);
  EXPECT_EQ(DeliverAll(), 0);
  AdvanceClock(1);
  EXPECT_TRUE(DeliverIopReply());
  EXPECT_EQ(Word(kReceive + 28), 0xC1u);
  EXPECT_TRUE(DeliverIopReply());
  EXPECT_EQ(Word(kReceive + 28), 0xF1u);  // due at once: the delay served one end only
  EXPECT_EQ(IopRpcEndsQueued(), 0u);
  EXPECT_TRUE(DeliverIopReply());
  EXPECT_EQ(Bytes(kReceive, 32), Build(32, {W(0, 32), W(8, 0x12), W(16, 0xAA)}));
  EXPECT_EQ(IopRepliesQueued(), 0u);
  // The end of a call that an interpreted module served, due at once.
  QueueRpcEnd(CallPacket(0x12340, 1, 0, 0, 0, 0xD1), 0x12340, 0x12400, 0x12500);
  EXPECT_TRUE(DeliverIopReply());
  // The words at 16 to 24 are those of the call packet, and the server and buffer addresses are
  // the ones passed in, not offsets from the server.
  std::vector<u8> end = Build(64, {W(8, kRpcEnd), W(16, 0x44444444), W(20, 0x55555555), W(24, 0x66666666), W(28, 0xD1),
                                   W(32, kCall), W(36, 0x12340), W(40, 0x12400), W(44, 0x12500)});
  end[0] = 64;
  EXPECT_EQ(Bytes(kReceive, 64), end);
}

TEST(SifQueue, DeliveryRaisesDmaChannel5ForTheGuestsHandler) {
  int count = 0;
  testing::StandIns stand_ins;
  stand_ins.Add(0x00400000, [&count](lifted::Context& c) {
    ++count;
    EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA0]), 5u);
  });
  lifted::Context c{};
  c.gpr[lifted::kV1] = 18;  // AddDmacHandler(5, handler, 0, arg)
  c.gpr[lifted::kA0] = 5;
  c.gpr[lifted::kA1] = 0x00400000;
  lifted::Syscall(c);
  // Adding the handler is not enough; the channel has to be enabled too before a delivery can
  // reach it.
  c.gpr[lifted::kV1] = 22;  // _EnableDmac(5)
  c.gpr[lifted::kA0] = 5;
  lifted::Syscall(c);
  Client link;  // no packet yet, no interrupt
  EXPECT_EQ(count, 0);
  link.Bind(0x80000001);
  EXPECT_EQ(count, 1);
  // Size byte 16 and id 5. Queueing alone raises nothing; the interrupt comes with the delivery.
  QueueIopPacket(Le({16, 0, 5, 0}));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(DeliverAll(), 1);
  EXPECT_EQ(count, 2);
}

// ---- input outside guest memory ----

std::string Fault(const std::function<void()>& run) {
  try {
    run();
  } catch (const MemoryFault& f) {
    char text[64];
    std::snprintf(text, sizeof text, "%s at 0x%08X", f.write ? "write" : "read", f.address);
    return text;
  }
  // Only a MemoryFault is turned into text; another exception passes through and fails the test.
  return "no fault";
}

TEST(SifFaults, AddressesOutsideGuestMemoryStopWithAMemoryFault) {
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* fault;
  } const cases[] = {
      {"a descriptor list outside guest memory",
       [] {
         // Makes the system call directly, because the SifSetDma helper places its list at kList,
         // which is valid memory.
         lifted::Context c{};
         c.gpr[lifted::kV1] = 119;
         c.gpr[lifted::kA0] = 0x04000000;
         c.gpr[lifted::kA1] = 1;
         lifted::Syscall(c);
       },
       "read at 0x04000000"},
      {"a block that runs past the end of RAM (2 GiB claimed)",
       [] {
         // The block begins 256 bytes before the end of RAM, and the fault must name 0x02000000,
         // the first address outside, not the start of the block.
         PutWord(kList, 0x01FFFF00);
         PutWord(kList + 4, 0);
         PutWord(kList + 8, 0x80000000);
         lifted::Context c{};
         c.gpr[lifted::kV1] = 119;
         c.gpr[lifted::kA0] = kList;
         c.gpr[lifted::kA1] = 1;
         lifted::Syscall(c);
       },
       "read at 0x02000000"},
      {"a receive address outside guest memory",
       [] {
         RegisterRpcServer(0x80000001, [](u32, const std::vector<u8>&) { return std::vector<u8>(8, 1); });
         Client link;
         const u32 server = link.Bind(0x80000001);
         SifSetDma({{CallPacket(server, 0, 0, 0x05000000, 16, 1), 0}});
       },
       "write at 0x05000000"},
      {"a receive area of 4 GiB - 1 from RAM",
       [] {
         Client link;
         const u32 server = link.Bind(0x80000001);
         // Only 16 bytes fit before 0x02000000. In 32 bits, 0x01FFFFF0 plus 0xFFFFFFFF wraps to
         // 0x01FFFFEF, below the start, so a bounds check on a wrapped end would miss this.
         SifSetDma({{CallPacket(server, 0, 0, 0x01FFFFF0, 0xFFFFFFFF, 1), 0}});
       },
       "write at 0x02000000"},
      {"an EE receive address outside guest memory",
       [] {
         // Setting a bad receive address does not fault by itself; the write that does comes when
         // the bind's end is delivered.
         SifSetDma({{SetReceivePacket(0x06000000), 0}, {BindPacket(1, 1), 0}});
         DeliverAll();
       },
       "write at 0x06000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fault leaves the link in the middle of its work, so each case starts from a reset runtime.
    testing::ResetRuntime();
    EXPECT_EQ(Fault(c.run), c.fault);
  }
}

}  // namespace
}  // namespace zo2zori
