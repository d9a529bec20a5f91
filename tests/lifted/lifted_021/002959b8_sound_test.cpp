// The sound remote client and the EE-side sound callback server at their interface: the command
// buffer and the RPC call of every kind of command, the callback table the recording commands
// fill, start-up and bind, the SIF DMA to the IOP, the callback server's start-up and thread, and
// its handler's blocks through an event table laid from the blocks' addresses. Then the client
// against a host sound remote server under the scheduler, with a call that does not wait and
// its end callback, and the callback server's thread registered and serving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/iop/iop.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_021/slice_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace slice021;
using sdk::R;

constexpr u32 kStartUp = 0x002959B8;
constexpr u32 kToIop = 0x00295A80;
constexpr u32 kSetCallback = 0x00295AF0;
constexpr u32 kServerStart = 0x00295D10;
constexpr u32 kServerThread = 0x00295DE8;

const std::initializer_list<u32> kRows = {
    kStartUp, kToIop, kSetCallback, game::kSoundRemote, kServerStart, kServerThread, game::kCallbackServerHandler};

// The RPC call stood in for as the host answers: 16 bytes at the receive buffer (when it has a
// size), word 0 = reply; v0 = result. The send buffer (64 bytes) is shown.
void StandInCall(StandIns& stand_ins, u32 reply, i32 result = 0) {
  // The call's arguments lie in a0 to a3 and t0 to t3, with a ninth on the stack: a3 is the send
  // buffer, t1 the receive buffer and t2 its size.
  stand_ins.Add(game::kRpcCall, [reply, result](Context& c) {
    const u32 receive = static_cast<u32>(c.gpr[lifted::kT1]);
    // With no receive buffer the reply is dropped. That is why the block commands to the IOP
    // expect game::kSoundBuffer as their result and not 0x55: word 0 of the command buffer still
    // holds the buffer's own address when the routine reads it back.
    if (receive != 0 && static_cast<u32>(c.gpr[lifted::kT2]) != 0) PutWords(receive, {reply, 0, 0, 0});
    c.gpr[lifted::kV0] = R(static_cast<u32>(result));
  });
  // The window is copied at the moment of the call. This matters because the reply lands in the
  // same buffer and overwrites word 0, so reading memory afterwards would show 0x55 in place of
  // what was sent.
  stand_ins.Capture(game::kRpcCall, {StandIns::AtRegister(lifted::kA3, 64)});
}

// ---- commands ----

TEST(SoundRemote, EveryKindOfCommandIsSentAsItsTableSays) {
  // One call of the sound remote client: its eight arguments, the RPC call they must turn into,
  // the return address that tells which of the two RPC call sites was taken, and the result.
  struct Case {
    const char* what;
    u64 wait;
    u32 no_wait_callback;
    u32 command;
    std::vector<u64> words;  // a2, a3, t0, t1, t2, t3
    RpcArgs rpc;
    u32 ra;
    i32 result;
  };
  // Two of the words have bits set in the high half. The buffer must hold their low 32 bits, so
  // 0xFFFFFFFF00000003 is sent as 3 and 0x0000000100000004 as 4.
  const std::vector<u64> words = {1, 0x3FFF, 0xFFFFFFFF00000003, 0x0000000100000004, 5, 6};
  const u32 block = 0x00300000;
  // For the block commands word 1 is ORed into the command number and word 2 is the block's
  // address: 0x8130 with 0x0F is sent as 0x813F and 0x8140 with 0x0F as 0x814F. The word 0x10
  // shows that it is an OR, since 0x8130 has that bit already and stays 0x8130 where a sum would
  // give 0x8140. The word 0x10000 shows that the number is not cut to 16 bits, as 0x8140 becomes
  // 0x18140.
  const std::vector<u64> block_words = {0x0F, block, 7, 8, 9, 10};
  // clang-format off
  const Case cases[] = {
      {"a parameter, waiting", 1, 0, 0x8010, words,
       {game::kSoundClient, 0x8010, 0, game::kSoundBuffer, 64, game::kSoundBuffer, 16, 0, game::kSoundBuffer},
       0x00295CF4, 0x55},
      {"a wait selector in the high half", u64{1} << 40, 0x00F10000, 0x80E0, words,
       {game::kSoundClient, 0x80E0, 0, game::kSoundBuffer, 64, game::kSoundBuffer, 16, 0, game::kSoundBuffer},
       0x00295CF4, 0x55},
      {"no wait, no callback", 0, 0, 0x8100, words,
       {game::kSoundClient, 0x8100, 1, game::kSoundBuffer, 64, game::kSoundBuffer, 16, 0, game::kSoundBuffer},
       0x00295CF4, 0x55},
      {"no wait, with the callback", 0, 0x00F10000, 0x8100, words,
       {game::kSoundClient, 0x8100, 1, game::kSoundBuffer, 64, game::kSoundBuffer, 16, 0x00F10000, game::kSoundBuffer},
       0x00295CF4, 0x55},
      {"0x8150 is ordinary", 1, 0, 0x8150, words,
       {game::kSoundClient, 0x8150, 0, game::kSoundBuffer, 64, game::kSoundBuffer, 16, 0, game::kSoundBuffer},
       0x00295CF4, 0x55},
      {"0x8111 is ordinary", 1, 0, 0x8111, words,
       {game::kSoundClient, 0x8111, 0, game::kSoundBuffer, 64, game::kSoundBuffer, 16, 0, game::kSoundBuffer},
       0x00295CF4, 0x55},
      {"0x8180 is ordinary", 1, 0, 0x8180, words,
       {game::kSoundClient, 0x8180, 0, game::kSoundBuffer, 64, game::kSoundBuffer, 16, 0, game::kSoundBuffer},
       0x00295CF4, 0x55},
      {"a block to the IOP", 1, 0, 0x8130, block_words,
       {game::kSoundClient, 0x813F, 0, block, 64, 0, 0, 0, game::kSoundBuffer}, 0x00295CF4,
       static_cast<i32>(game::kSoundBuffer)},
      {"a block to the IOP, word 1 = 0x10", 0, 0x00F10000, 0x8130, {0x10, block, 0, 0, 0, 0},
       {game::kSoundClient, 0x8130, 1, block, 64, 0, 0, 0x00F10000, game::kSoundBuffer}, 0x00295CF4,
       static_cast<i32>(game::kSoundBuffer)},
      {"a block from the IOP", 1, 0, 0x8140, block_words,
       {game::kSoundClient, 0x814F, 0, game::kSoundBuffer, 64, block, 64, 0, block},
       0x00295CC4, 0},
      {"a block from the IOP, word 1 = 0x10000", 1, 0, 0x8140, {0x10000, block, 0, 0, 0, 0},
       {game::kSoundClient, 0x18140, 0, game::kSoundBuffer, 64, block, 64, 0, block}, 0x00295CC4, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case starts from a fresh run time, so a callback address or a buffer left by the case
    // before cannot make this one pass.
    ResetRuntime();
    GuestTable table;
    UseRows(table, kRows);
    StandIns stand_ins;
    StandInCall(stand_ins, 0x55);
    // The stored callback may reach the RPC call just when the command does not wait. The second
    // case stores 0x00F10000, passes a wait argument whose low half is zero, and still expects a
    // waiting call with no end callback, so all 64 bits of the argument count.
    Put32(game::kSoundNoWaitCallback, k.no_wait_callback);
    // The fill shows which words the routine writes: 16 words in all, of which 7 are written and 9
    // must keep 0xCDCDCDCD.
    Poison(game::kSoundBuffer, 64);
    Poison(game::kCallbackTable, 36);
    // The snapshot has to follow the fill, or the fill itself would be reported as a change to the
    // callback table.
    MemorySnapshot snapshot({{game::kCallbackTable, 36}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.wait, k.command, k.words[0], k.words[1], k.words[2], k.words[3], k.words[4], k.words[5]});
    LoopHeads heads(ctx);
    heads.Refill(0);
    EXPECT_EQ(CallGuest(ctx, game::kSoundRemote, Returns::kWord).Word(), k.result);
    ASSERT_EQ(stand_ins.Calls(game::kRpcCall).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(game::kRpcCall)[0];
    EXPECT_EQ(RpcArgsOf(call), k.rpc) << Describe(RpcArgsOf(call));
    // The return address separates the two call sites. A block from the IOP is called from the
    // site that returns to 0x00295CC4, receives 64 bytes into the block and gives 0; the other
    // cases return to 0x00295CF4 and give word 0 of the command buffer.
    EXPECT_EQ(call.Ra(), k.ra);
    EXPECT_EQ(call.Sp(), kTestSp - 208) << "the 208-byte frame";
    // What the buffer held when the call was made: its address, the six words, the rest untouched.
    std::vector<u32> sent = {game::kSoundBuffer};
    for (const u64 w : k.words) sent.push_back(static_cast<u32>(w));
    // When the send buffer is the command buffer, the captured window is the one record of what
    // was sent, because the reply may have replaced word 0. A block sent to the IOP makes the
    // window show the block instead, but then nothing is received and the command buffer can still
    // be read from memory.
    if (k.rpc.send == game::kSoundBuffer) {
      std::vector<u32> shown = sdk::WindowWords(call.windows[0]);
      EXPECT_EQ(std::vector<u32>(shown.begin(), shown.begin() + 7), sent);
      EXPECT_EQ(std::vector<u32>(shown.begin() + 7, shown.end()), std::vector<u32>(9, 0xCDCDCDCD));
    } else {
      EXPECT_EQ(GetWords(game::kSoundBuffer, 7), sent);
    }
    // One arrival for each of the six words copied into the buffer after its address.
    EXPECT_EQ(heads.Count(0x00295B68), 6u);
    EXPECT_EQ(snapshot.Describe(), "") << "the callback table is left alone";
  }
}

TEST(SoundRemote, TheRecordingCommandsFillTheCallbackTableBeforeSending) {
  // For one recording command, the three words passed and the places in the nine-word callback
  // table where they must turn up. Words 4 to 6 are passed as zero.
  struct Case {
    u32 command;
    u32 w1, w2, w3;
    std::vector<std::pair<u32, u32>> stored;  // table word offset, value
  };
  // Offsets 0 to 20 are the six routine slots and 24 to 32 the arguments of the last three, which
  // the handler test reads back as a1. Word 1 picks between two slots for 0x8110 and 0x8160: with
  // 0x8160, word 1 = 1 puts the routine at 16 and its argument at 28. For 0x8120 and 0x8170 word 1
  // is itself the routine. A word without a place, such as 0x1111 with 0x8110, is not stored.
  const Case cases[] = {
      {0x8110, 0, 0x00F10000, 0x1111, {{0, 0x00F10000}}},
      {0x8110, 5, 0x00F10100, 0x1111, {{4, 0x00F10100}}},
      {0x8120, 0x00F10200, 9, 9, {{8, 0x00F10200}}},
      {0x8160, 0, 0x00F10300, 0x2222, {{12, 0x00F10300}, {24, 0x2222}}},
      {0x8160, 1, 0x00F10400, 0x3333, {{16, 0x00F10400}, {28, 0x3333}}},
      {0x8170, 0x00F10500, 0x4444, 9, {{20, 0x00F10500}, {32, 0x4444}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.command) + " word 1 " + Hex32(k.w1));
    ResetRuntime();
    GuestTable table;
    UseRows(table, kRows);
    StandIns stand_ins;
    stand_ins.Add(game::kRpcCall, StandIns::Returns(0));
    // Capturing the table at the RPC call, and not after it, is what proves the order: the server
    // could call back as soon as the command arrives, so the slot has to be filled by then.
    stand_ins.Capture(game::kRpcCall, {StandIns::At(game::kCallbackTable, 36)});
    // The fill 0xEE differs from zero, so a slot that is wrongly cleared shows as well as one that
    // is wrongly written.
    Poison(game::kCallbackTable, 36, 0xEE);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, k.command, k.w1, k.w2, k.w3, 0, 0, 0});
    CallGuest(ctx, game::kSoundRemote, Returns::kWord);
    // Start from nine untouched words and lay the stored ones over them; byte offset 24 is word 6.
    std::vector<u32> expected(9, 0xEEEEEEEE);
    for (const auto& [offset, value] : k.stored) expected[offset / 4] = value;
    ASSERT_EQ(stand_ins.Calls(game::kRpcCall).size(), 1u);
    EXPECT_EQ(sdk::WindowWords(stand_ins.Calls(game::kRpcCall)[0].windows[0]), expected) << "recorded before the call";
    EXPECT_EQ(RpcArgsOf(stand_ins.Calls(game::kRpcCall)[0]).function, k.command) << "then sent as an ordinary command";
  }
}

// ---- start-up, the no-wait callback, SIF DMA ----

TEST(SoundRemote, StartUpBindsUntilTheServerHasAnsweredAndFlushesTheCache) {
  GuestTable table;
  UseRows(table, kRows);
  StandIns stand_ins;
  stand_ins.Add(game::kRpcStart);
  stand_ins.Add(game::kFlushCache);
  stand_ins.Add(game::kPrintf);
  // The first two binds are sent without the bound word being set, as when the server is not yet
  // up, and the third sets it. The start-up has to make three passes, and a result of 0 alone must
  // not end its loop.
  stand_ins.Add(game::kRpcBind, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), [](Context& c) {
                                              Put32(game::kSoundBound, 0x00180701);
                                              c.gpr[lifted::kV0] = 0;
                                            }}));
  Put32(game::kSoundBound, 0);
  {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    // The two loops counted below arrive 3 + 3 * 10001 = 30,006 times, so the limit must lie above
    // that for the start-up to finish.
    heads.Limit(40000);
    EXPECT_EQ(CallGuest(ctx, kStartUp, Returns::kWord).Word(), 1);
    ASSERT_TRUE(
        CallsAre(stand_ins, {game::kRpcStart, game::kRpcBind, game::kRpcBind, game::kRpcBind, game::kFlushCache}));
    EXPECT_EQ(stand_ins.Calls(game::kRpcStart)[0].Ra(), 0x002959E0u);
    for (const RecordedCall& bind : stand_ins.Calls(game::kRpcBind)) {
      EXPECT_EQ(bind.Arg(0), game::kSoundClient);
      EXPECT_EQ(bind.Arg(1), R(0x80000701));
      EXPECT_EQ(bind.Arg(2), 0u);
      EXPECT_EQ(bind.Ra(), 0x002959F4u);
    }
    EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[0].Arg(0), 0u);
    EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[0].Ra(), 0x00295A60u);
    EXPECT_EQ(heads.Count(0x002959E0), 3u) << "the top of every pass";
    EXPECT_EQ(heads.Count(0x00295A30), 3u * 10001) << "10,001 passes after every bind";
  }
  // A second start-up binds the same record again; a bind that cannot be sent never returns.
  Context again = NewGuestContext();
  // The bound word is still nonzero from the first start-up, so a single further bind ends the
  // loop and brings the total to four.
  EXPECT_EQ(CallGuest(again, kStartUp, Returns::kWord).Word(), 1);
  EXPECT_EQ(stand_ins.Calls(game::kRpcBind).size(), 4u);
  // A negative result means that the bind could not be sent. The routine then prints one message
  // and loops for good at 0x00295A08.
  stand_ins.Add(game::kRpcBind, StandIns::Returns(R(0xFFFFFFFE)));
  Context failing = NewGuestContext();
  LoopHeads heads(failing);
  // That loop has no end of its own, so the limit turns it into an Abort which the test can name
  // by its address.
  heads.Limit(500);
  EXPECT_EQ(Outcome([&] { CallGuest(failing, kStartUp, Returns::kWord); }), "Abort 0x00295A08 reason 2");
  ASSERT_EQ(stand_ins.Calls(game::kPrintf).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kPrintf)[0].Arg(0), 0x0043BE20u);
  EXPECT_EQ(stand_ins.Calls(game::kPrintf)[0].Ra(), 0x00295A04u);
}

TEST(SoundRemote, TheNoWaitCallbackAndTheDmaToTheIop) {
  GuestTable table;
  UseRows(table, kRows);
  Context set = NewGuestContext();
  // The high half is set to show that the setter stores just the low 32 bits of its argument.
  SetArgs(set, {0xFFFFFFFF00F10000});
  CallGuest(set, kSetCallback);
  EXPECT_EQ(Get32(game::kSoundNoWaitCallback), 0x00F10000u);
  struct Case {
    u64 wait;
    u64 id;
    i32 result;
    size_t polls;
  };
  // Polling happens just when the wait argument equals 1 in all 64 bits, so 2 and 0x100000001 do
  // not poll. The result depends on the DMA id instead: 0 gives -1 and another id gives 0. The two
  // are independent, as wait 1 with id 0 still polls three times before it returns -1.
  for (const Case& k : {Case{1, 1, 0, 3}, Case{2, 1, 0, 0}, Case{0, 1, 0, 0}, Case{1, 0, -1, 3}, Case{0, 0, -1, 0},
                        Case{0x100000001, 1, 0, 0}}) {
    SCOPED_TRACE("wait " + std::to_string(k.wait) + " id " + std::to_string(k.id));
    StandIns stand_ins;
    stand_ins.Add(game::kSifSetDma, StandIns::Returns(k.id));
    // The poll loop goes on while the status is zero or positive: 0 and 2 keep it going and the
    // negative third answer ends it, which makes three polls.
    stand_ins.Add(game::kSifDmaStat,
                  StandIns::Script({StandIns::Returns(0), StandIns::Returns(2), StandIns::Returns(R(0xFFFFFFFF))}));
    // The record is four words long. The fifth filled word must survive, which shows that nothing
    // is written past the record.
    Poison(game::kSoundDmaRecord, 20);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00300000, 0x000A0000, 0, k.wait});
    LoopHeads heads(ctx);
    heads.Refill(0);
    EXPECT_EQ(CallGuest(ctx, kToIop, Returns::kWord).Word(), k.result);
    EXPECT_EQ(GetWords(game::kSoundDmaRecord, 5), (std::vector<u32>{0x00300000, 0x000A0000, 0, 0, 0xCDCDCDCD}));
    const RecordedCall& dma = stand_ins.Calls(game::kSifSetDma)[0];
    EXPECT_EQ(dma.Arg(0), game::kSoundDmaRecord);
    EXPECT_EQ(dma.Arg(1), 1u);
    EXPECT_EQ(dma.Ra(), 0x00295AB8u);
    ASSERT_EQ(stand_ins.Calls(game::kSifDmaStat).size(), k.polls);
    for (const RecordedCall& poll : stand_ins.Calls(game::kSifDmaStat)) {
      EXPECT_EQ(poll.Arg(0), k.id);
      EXPECT_EQ(poll.Ra(), 0x00295AD0u);
    }
    EXPECT_EQ(heads.Count(0x00295AC8), k.polls);
  }
}

// ---- the callback server ----

TEST(SoundCallbackServer, StartUpClearsTheTableSendsE620AndStartsTheThread) {
  // With 0 the thread starts and its id is returned. With -1 the start fails after the thread was
  // created, so a message is printed and the result is -1, not the id.
  for (const i32 started : {0, -1}) {
    SCOPED_TRACE(started);
    ResetRuntime();
    GuestTable table;
    UseRows(table, kRows);
    StandIns stand_ins;
    stand_ins.Add(game::kSoundRemote);
    stand_ins.Add(game::kCreateThread, StandIns::Returns(23));
    // The parameter block lies in the routine's own frame, so its six words are taken while the
    // call is being made.
    stand_ins.Capture(game::kCreateThread, {StandIns::AtRegister(lifted::kA0, 24)});
    stand_ins.Add(game::kStartThread, StandIns::Returns(R(static_cast<u32>(started))));
    stand_ins.Add(game::kPrintf);
    // The fill starts one word before the nine-word table and ends one word after it. Both outer
    // words must stay 0xCDCDCDCD while the nine between are zeroed.
    Poison(game::kCallbackTable - 4, 44);
    Poison(kTestSp - 80, 80);
    Context ctx = NewGuestContext();
    // The argument is the thread's priority. Just its low half, 10, may reach the parameter block.
    SetArgs(ctx, {0xFFFFFFFF0000000A});
    EXPECT_EQ(CallGuest(ctx, kServerStart, Returns::kWord).Word(), started == 0 ? 23 : -1);
    EXPECT_EQ(GetWords(game::kCallbackTable - 4, 11),
              (std::vector<u32>{0xCDCDCDCD, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xCDCDCDCD}));
    const RecordedCall& command = stand_ins.Calls(game::kSoundRemote)[0];
    EXPECT_EQ(command.Arg(0), 1u);
    EXPECT_EQ(command.gpr[lifted::kA1], 0xE620u);
    for (int n = 2; n < 8; ++n) EXPECT_EQ(command.Arg(n), 0x00430000u) << "argument word " << n - 1;
    EXPECT_EQ(command.Ra(), 0x00295D74u);
    const RecordedCall& create = stand_ins.Calls(game::kCreateThread)[0];
    EXPECT_EQ(create.Arg(0), Arg32(kTestSp - 80));
    EXPECT_EQ(create.Ra(), 0x00295DACu);
    // In order these are the status, which stays unwritten, the entry, the stack's address, its
    // size, gp and the priority. The entry is kServerThread, and the stack from 0x01D877C0 for
    // 0x1000 bytes is the range in which the last test looks for the RPC queue.
    EXPECT_EQ(sdk::WindowWords(create.windows[0]),
              (std::vector<u32>{0xCDCDCDCD, 0x00295DE8, 0x01D877C0, 0x1000, 0x00445470, 10}));
    const RecordedCall& start = stand_ins.Calls(game::kStartThread)[0];
    EXPECT_EQ(start.Arg(0), 23u);
    EXPECT_EQ(start.Arg(1), 0u);
    EXPECT_EQ(start.Ra(), 0x00295DBCu);
    EXPECT_EQ(Get32(kTestSp - 80 + 32), 23u) << "the id kept at sp+32";
    if (started == 0) {
      EXPECT_TRUE(stand_ins.Calls(game::kPrintf).empty());
    } else {
      ASSERT_EQ(stand_ins.Calls(game::kPrintf).size(), 1u);
      EXPECT_EQ(stand_ins.Calls(game::kPrintf)[0].Arg(0), 0x0043BE30u);
      EXPECT_EQ(stand_ins.Calls(game::kPrintf)[0].Ra(), 0x00295DD0u);
    }
  }
}

TEST(SoundCallbackServer, TheThreadRegistersTheServerWithItsQueueInTheFrame) {
  GuestTable table;
  UseRows(table, kRows);
  StandIns stand_ins;
  stand_ins.Add(game::kRpcStart);
  stand_ins.Add(game::kGetThreadId, StandIns::Returns(12));
  stand_ins.Add(game::kRpcQueue);
  stand_ins.Add(game::kRpcRegister);
  stand_ins.Add(game::kRpcServe);
  Context ctx = NewGuestContext();
  CallGuest(ctx, kServerThread);
  ASSERT_TRUE(
      CallsAre(stand_ins, {game::kRpcStart, game::kGetThreadId, game::kRpcQueue, game::kRpcRegister, game::kRpcServe}));
  // The queue lies at the bottom of the 128-byte frame and the server record 32 bytes above it.
  // Both must live as long as the server, which works because the frame stays open while the
  // thread serves.
  const u64 frame = Arg32(kTestSp - 128);
  EXPECT_EQ(stand_ins.Calls(game::kRpcStart)[0].Arg(0), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kRpcStart)[0].Ra(), 0x00295DF8u);
  EXPECT_EQ(stand_ins.Calls(game::kGetThreadId)[0].Ra(), 0x00295E00u);
  const RecordedCall& queue = stand_ins.Calls(game::kRpcQueue)[0];
  EXPECT_EQ(queue.Arg(0), frame);
  EXPECT_EQ(queue.Arg(1), 12u);
  EXPECT_EQ(queue.Ra(), 0x00295E0Cu);
  const RecordedCall& registration = stand_ins.Calls(game::kRpcRegister)[0];
  // The arguments are the record, the server number, the handler, its receive buffer, no cancel
  // routine with no buffer of its own, and last the queue that ties the server to this thread.
  EXPECT_EQ(registration.Arg(0), frame + 32);
  EXPECT_EQ(registration.Arg(1), R(0x80000704));
  EXPECT_EQ(registration.Arg(2), 0x00295E50u);
  EXPECT_EQ(registration.Arg(3), 0x01D888C0u);
  EXPECT_EQ(registration.Arg(4), 0u);
  EXPECT_EQ(registration.Arg(5), 0u);
  EXPECT_EQ(registration.Arg(6), frame);
  EXPECT_EQ(registration.Ra(), 0x00295E38u);
  EXPECT_EQ(stand_ins.Calls(game::kRpcServe)[0].Arg(0), frame);
  EXPECT_EQ(stand_ins.Calls(game::kRpcServe)[0].Ra(), 0x00295E40u);
}

// The event table as the game's data could lay it: codes 1-6 name the six slots' blocks, 7 the
// block without a call; 8 a named return point, 9 an instruction that is not known, 10 a
// routine outside the handler, 11-13 the slots' blocks again.
constexpr u32 kOutside = 0x00F30000;
void PutEventTable() {
  // Code n uses entry n - 1 of these 13, so code 10 finds kOutside at index 9. Codes below 1 or
  // above 13 have no entry.
  PutJumpTable(game::kEventTable, {0x00295E84, 0x00295E90, 0x00295E9C, 0x00295EBC, 0x00295EE0, 0x00295F04, 0x00295F20,
                             0x00295ED8, 0x00295EA8, kOutside, 0x00295EE0, 0x00295E84, 0x00295F04});
}
// The six routines get addresses 0x100 apart, slot 3 being 0x00F20300, so a call through the wrong
// slot shows in the order of calls.
u32 SlotHandler(u32 n) { return 0x00F20000 + 0x100 * n; }

TEST(SoundCallbackServer, TheHandlerCallsTheSlotsRoutineWithItsRegisters) {
  // What the handler must do with one event code: the slot it calls, the two arguments and the
  // return address of the call. A slot of -1 means that it returns without a call.
  struct Case {
    i32 code;
    i32 slot;  // -1: no call
    u64 a0;
    u32 a1;
    u32 ra;
  };
  constexpr u32 kRequest = 0x00340000;
  // clang-format off
  const Case cases[] = {
      {1, 0, 0x00295E84, kRequest, 0x00295EB4}, {2, 1, 0x00295E90, kRequest, 0x00295EB4},
      {3, 2, 0x00295E9C, kRequest, 0x00295EB4}, {4, 3, 0, 0xA3, 0x00295ED8},
      {5, 4, 1, 0xA4, 0x00295EFC},              {6, 5, 0x77, 0xA5, 0x00295F20},
      {7, -1, 0, 0, 0},                          {8, -1, 0, 0, 0},
      {11, 4, 1, 0xA4, 0x00295EFC},             {12, 0, 0x00295E84, kRequest, 0x00295EB4},
      {0, -1, 0, 0, 0},                          {14, -1, 0, 0, 0},
      {-1, -1, 0, 0, 0},                         {13, 5, 0x77, 0xA5, 0x00295F20},
  };
  // clang-format on
  for (const bool empty_slots : {false, true}) {
    for (const Case& k : cases) {
      SCOPED_TRACE("code " + std::to_string(k.code) + (empty_slots ? ", slots empty" : ""));
      ResetRuntime();
      GuestTable table;
      UseRows(table, kRows);
      StandIns stand_ins;
      // The routines return 0x999 while the handler must return 0, so a result that leaks through
      // would be seen.
      for (u32 n = 0; n < 6; ++n) stand_ins.Add(SlotHandler(n), StandIns::Returns(0x999));
      PutEventTable();
      for (u32 n = 0; n < 6; ++n) Put32(game::kCallbackTable + 4 * n, empty_slots ? 0 : SlotHandler(n));
      PutWords(game::kCallbackTable + 24, {0xA3, 0xA4, 0xA5});
      PutWords(kRequest, {static_cast<u32>(k.code), 0x77});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {0x1234, kRequest, 0x5678});
      EXPECT_EQ(CallGuest(ctx, game::kCallbackServerHandler, Returns::kWord).Word(), 0);
      EXPECT_EQ(Get64(kTestSp - 16), Arg32(kReturnSentinel)) << "ra saved at sp+0 of the 16-byte frame";
      if (k.slot < 0 || empty_slots) {
        EXPECT_TRUE(stand_ins.Order().empty());
        continue;
      }
      ASSERT_TRUE(CallsAre(stand_ins, {SlotHandler(static_cast<u32>(k.slot))}));
      const RecordedCall& call = stand_ins.Calls(SlotHandler(static_cast<u32>(k.slot)))[0];
      EXPECT_EQ(call.Arg(0), k.a0);
      EXPECT_EQ(call.Arg(1), k.a1);
      EXPECT_EQ(call.Ra(), k.ra);
    }
  }
}

TEST(SoundCallbackServer, EveryStepOfTheHandlerIsABudgetPoint) {
  GuestTable table;
  UseRows(table, kRows);
  StandIns stand_ins;
  stand_ins.Add(SlotHandler(3));
  PutEventTable();
  Put32(game::kCallbackTable + 12, SlotHandler(3));
  PutWords(0x00340000, {4});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 0x00340000});
  LoopHeads heads(ctx);
  heads.Refill(0);
  CallGuest(ctx, game::kCallbackServerHandler, Returns::kWord);
  // The path of code 4 from the entry to the return: the table jump at 0x00295E7C goes to the
  // block at 0x00295EBC, the call at 0x00295ED0 comes back at 0x00295ED8, and from there the path
  // goes to the common end at 0x00295F20. The call and its delay slot are a single step, hence the
  // gap of 8 bytes.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x00295E50, 0x00295E54, 0x00295E58, 0x00295E5C, 0x00295E60, 0x00295E64,
                                             0x00295E6C, 0x00295E70, 0x00295E74, 0x00295E78, 0x00295E7C, 0x00295EBC,
                                             0x00295EC0, 0x00295EC4, 0x00295ECC, 0x00295ED0, 0x00295ED8, 0x00295F20,
                                             0x00295F24, 0x00295F28}));
}

TEST(SoundCallbackServer, AnEntryOutsideTheHandlerIsEnteredAndOneInsideThatNoneNamesStops) {
  GuestTable table;
  UseRows(table, kRows);
  StandIns stand_ins;
  stand_ins.Add(kOutside);
  PutEventTable();
  constexpr u32 kRequest = 0x00340000;
  // Code 10 selects the entry that leads out of the handler. It is reached by a jump and not by a
  // call, so ra is still the return address of the handler's caller.
  PutWords(kRequest, {10});
  Context outside = NewGuestContext();
  SetArgs(outside, {0, kRequest});
  std::vector<std::string> slips;
  CallGuestChecked(outside, game::kCallbackServerHandler, Returns::kNothing, &slips);
  ASSERT_EQ(stand_ins.Calls(kOutside).size(), 1u);
  const RecordedCall& call = stand_ins.Calls(kOutside)[0];
  EXPECT_EQ(call.Arg(0), kOutside);
  EXPECT_EQ(call.Arg(1), kRequest);
  EXPECT_EQ(call.Ra(), kReturnSentinel) << "a jump: the caller's ra";
  EXPECT_EQ(call.Sp(), kTestSp - 16) << "with the handler's frame still open";
  ASSERT_EQ(slips.size(), 1u) << "the frame is never closed";
  EXPECT_NE(slips[0].find("sp"), std::string::npos) << slips[0];

  // Code 9 selects 0x00295EA8, which lies within the handler but is not a known place to enter.
  // The run has to stop there, and the message must name both the handler and the target.
  PutWords(kRequest, {9});
  Context inside = NewGuestContext();
  SetArgs(inside, {0, kRequest});
  const std::string outcome = Outcome([&] { CallGuest(inside, game::kCallbackServerHandler); });
  EXPECT_NE(outcome.find("Unimplemented"), std::string::npos) << outcome;
  EXPECT_NE(outcome.find("00295E50"), std::string::npos) << outcome;
  EXPECT_NE(outcome.find("00295EA8"), std::string::npos) << outcome;
}

// ---- against a host sound remote server ----

TEST(SoundRemoteServer, StartUpCommandsAndTheCallbackServerRunUnderTheScheduler) {
  InstallDevices();
  sdk::UseEveryRow();
  // The host's answer as the native server gives it: word 0 the result kept last, words 1-3 zero;
  // 0x80E0 and 0x8100 keep a result.
  std::vector<std::pair<u32, std::vector<u8>>> requests;
  // The result kept starts at 0, so the first command, 0x8010, is answered with 0. After 0x80E0 it
  // is 0x180E0 and after 0x8100 it is 0x18100.
  u32 kept = 0;
  ServeRpc(0x80000701, [&](u32 procedure, const std::vector<u8>& request) {
    requests.emplace_back(procedure, request);
    if ((procedure & 0xFFF0) == 0x80E0 || (procedure & 0xFFF0) == 0x8100) kept = 0x10000 | procedure;
    return PacketWords({kept, 0, 0, 0});
  });
  Guest guest(kTestEntry + 0x100);
  std::vector<i32> results;
  std::vector<u64> callback_arguments;
  // The end callback is a host function with a guest address, so the guest's RPC code can call it
  // as it would one of the game's own routines.
  const u32 callback = guest.Function([&](Context& c) { callback_arguments.push_back(c.gpr[lifted::kA0]); });
  u32 thread = 0;
  const std::string outcome = guest.RunEntry([&](Context& c) {
    // The start-up has to come first, since the commands go through the client record that it
    // binds.
    results.push_back(sdk::GuestCall(c, kStartUp, {}));
    results.push_back(sdk::GuestCall(c, game::kSoundRemote, {1, 0x8010, 3, 0x3FFF, 0, 0, 0, 0}));
    results.push_back(sdk::GuestCall(c, game::kSoundRemote, {1, 0x80E0, 1, 2, 3, 4, 0, 0}));
    // The callback is set after two waiting commands and before the one that does not wait. The
    // server's start-up later sends its command with waiting, which leaves the callback unused, so
    // exactly one call is expected.
    sdk::GuestCall(c, kSetCallback, {callback});
    results.push_back(sdk::GuestCall(c, game::kSoundRemote, {0, 0x8100, 1, 0, 0, 0, 0, 0}));
    thread = static_cast<u32>(sdk::GuestCall(c, kServerStart, {20}));
    // Passing loop heads gives the scheduler the chance to deliver the end callback. The bound of
    // 3000 passes lets the test fail with an empty list instead of hanging.
    for (int i = 0; i < 3000 && callback_arguments.empty(); ++i) SpentLoopHead(c, kTestEntry);
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(results, (std::vector<i32>{1, 0, 0x180E0, 0x18100})) << "a call without waiting is answered at once";
  EXPECT_EQ(callback_arguments, std::vector<u64>{game::kSoundBuffer}) << "the end callback ran once, with the buffer";
  // The four requests are 0x8010, 0x80E0, 0x8100 and the 0xE620 sent by the callback server's
  // start-up.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].first, 0x8010u);
  EXPECT_EQ(requests[0].second.size(), 64u);
  EXPECT_EQ(PacketWord(requests[0].second, 0), game::kSoundBuffer);
  // The argument words start at byte 4 of the packet, after the buffer's own address at byte 0.
  EXPECT_EQ(PacketWord(requests[0].second, 4), 3u);
  EXPECT_EQ(PacketWord(requests[0].second, 8), 0x3FFFu);
  EXPECT_EQ(requests[3].first, 0xE620u);
  for (u32 w = 1; w <= 6; ++w) EXPECT_EQ(PacketWord(requests[3].second, 4 * w), 0x00430000u);
  EXPECT_NE(Get32(game::kSoundBound), 0u);
  EXPECT_GT(static_cast<i32>(thread), 0) << "the server thread's id";
  EXPECT_EQ(GetWords(game::kCallbackTable, 9), std::vector<u32>(9, 0)) << "the table cleared";
  // The server thread ran: its queue is listed, with server 0x80000704 and the handler.
  const u32 queue = Get32(game::kRpcState + 40);
  EXPECT_GE(queue, 0x01D877C0u);
  EXPECT_LT(queue, 0x01D887C0u) << "in the thread's frame, on its own stack";
  EXPECT_EQ(Get32(queue + 8), queue + 32) << "the server record 32 bytes above the queue";
  // The record holds the number, the handler and the receive buffer that the server's thread
  // passed when it registered.
  EXPECT_EQ(GetWords(queue + 32, 3), (std::vector<u32>{0x80000704, 0x00295E50, 0x01D888C0}));
}

}  // namespace
}  // namespace zo2zori::testing
