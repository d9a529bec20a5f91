// The EE side of the game's sound driver interface at its interface: the command sender's three
// request forms, the piecewise transfer into IOP memory, the driver start-up with its work area,
// resume and pause, and the voice command queue's records and send. Strict tests stand in for the
// SIF services; the round trip runs the whole chain under the scheduler over the runtime's real
// SIF link against a recording RPC server at 0x1010 that places the pieces as the driver does.
// Expected values are the game's layouts and numbers, and an independent pitch-bend encoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/sound/tq.h"
#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/iop/iop.h"
#include "host/kernel/devices.h"
#include "host/kernel/timers.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using sdk::GuestCall;

constexpr u32 kProgram = 0x0027A488;

// IOP memory as the EE sees it. The driver's addresses count from the start of IOP memory, so the
// round trips add this base to read or fill its buffers.
constexpr u32 kIopRam = 0x1C000000;

u64 R(u32 v) { return Arg32(v); }

// ---- the command sender ----

TEST(SoundCommand, TheThreeFormsSendTheBufferOrTheBlockAndReadTheReply) {
  struct Case {
    u32 command, wait, word1;
    // 0x80 sends 64 bytes from the command buffer and takes 16 back into it. 0x81020 sends 160 and
    // takes 160 at the address in word 1. 0x40070 sends 64 bytes of the block that word 1 points
    // to and takes its reply in the command buffer.
    u32 send, send_size, receive, receive_size, end_arg;
    // False for the 160-byte form, whose return value is left unchecked.
    bool result;
  };
  const u32 block = 0x01D6A0C0;  // the work area's reverb record 4
  const Case cases[] = {
      {0x80, 1, 0x11, game::kCommandBuffer, 64, game::kCommandBuffer, 16, game::kCommandBuffer, true},
      {0x81020, 1, 0x0042F780, game::kCommandBuffer, 160, 0x0042F780, 160, 0x0042F780, false},
      {0x40070, 1, block, block, 64, game::kCommandBuffer, 16, game::kCommandBuffer, true},
      {0x3003, 0, 0x22, game::kCommandBuffer, 64, game::kCommandBuffer, 16, game::kCommandBuffer, true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.command);
    ResetRuntime();
    Rows rows({game::kSoundCommand});
    StandIns s;
    // t1 holds the sixth argument, the receive address. Writing 0x55 there, as the RPC would,
    // shows that the sender's return value is the first word of the reply.
    s.Add(game::kRpcCall, [](Context& c) {
      PutWords(static_cast<u32>(c.gpr[lifted::kT1]), {0x55, 0, 0, 0});
      c.gpr[lifted::kV0] = 0;
    });
    // Taken during the call, because a reply received in the command buffer overwrites its first
    // 16 bytes. The 40 bytes are the nine words written and four bytes of poison.
    s.Capture(game::kRpcCall, {StandIns::At(game::kCommandBuffer, 40)});
    Poison(game::kCommandBuffer, 160, 0xAB);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {t.wait, t.command, t.word1, 2, 3, 4, 5, 6});
    // The ninth and tenth arguments come on the stack. The upper half set here must be dropped, so
    // that the buffer gets a plain 7.
    SetStackArg(ctx, 0, 0xFFFFFFFF00000007ull);
    SetStackArg(ctx, 1, 8);
    const GuestResult r = CallGuest(ctx, game::kSoundCommand, Returns::kNothing);
    ASSERT_EQ(s.Calls(game::kRpcCall).size(), 1u);
    const RecordedCall& call = s.Calls(game::kRpcCall)[0];
    EXPECT_EQ(call.Arg(0), game::kSoundRpcClient);
    EXPECT_EQ(call.Arg(1), t.command);
    // The wait argument is turned round on its way to the RPC mode: 1 gives mode 0, which blocks
    // until the reply, and 0 gives mode 1, which returns at once.
    EXPECT_EQ(call.Arg(2), t.wait == 0 ? 1u : 0u);
    EXPECT_EQ(call.Arg(3), t.send);
    EXPECT_EQ(call.Arg(4), t.send_size);
    EXPECT_EQ(call.Arg(5), t.receive);
    EXPECT_EQ(call.Arg(6), t.receive_size);
    EXPECT_EQ(call.Arg(7), 0u) << "no end function";
    EXPECT_EQ(call.Word(0), t.end_arg);
    std::vector<u8> want;
    for (u32 w : {game::kCommandBuffer, t.word1, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
      for (int i = 0; i < 4; ++i) want.push_back(static_cast<u8>(w >> (8 * i)));
    }
    for (int i = 0; i < 4; ++i) want.push_back(0xAB);
    EXPECT_EQ(call.windows[0], want) << "word 0, the eight words, the rest left";
    if (t.result) {
      EXPECT_EQ(r.v0, 0x55u);
    }
    // Nine words take 36 bytes. The rest of the 160 must keep its poison, although the request
    // sends 64 or 160 bytes.
    EXPECT_EQ(GetBytes(game::kCommandBuffer + 36, 124), std::vector<u8>(124, 0xAB));
  }
}

// ---- the transfer into IOP memory ----

TEST(SoundTransfer, PiecesOfAtMost0x4000BytesWithSizesRoundedForTheDma) {
  struct Case {
    u32 size;
    // The DMA size is rounded up to 16 while the driver is told the true count: 0x4001 bytes go as
    // a full 0x4000 and then as 16 bytes carrying 1. A size of 0 still makes one piece.
    std::vector<std::pair<u32, u32>> pieces;  // {DMA size, copied size}
  };
  const Case cases[] = {
      {0x4000, {{0x4000, 0x4000}}},
      {0x4001, {{0x4000, 0x4000}, {16, 1}}},
      {5, {{16, 5}}},
      {0x8020, {{0x4000, 0x4000}, {0x4000, 0x4000}, {0x20, 0x20}}},
      {0, {{0, 0}}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.size);
    ResetRuntime();
    Rows rows({game::kXferStart, game::kXferStep});
    StandIns s;
    s.Add(game::kFlushCache);
    s.Add(game::kSifSetDma, StandIns::Returns(9));
    // The DMA record at kXferDma is filled anew for each piece, so its 16 bytes have to be read at
    // the call.
    s.Capture(game::kSifSetDma, {StandIns::AtRegister(lifted::kA0, 16)});
    int stats = 0;  // each piece's DMA runs at the first question and has ended at the second
    s.Add(game::kSifDmaStat, [&stats](Context& c) { c.gpr[lifted::kV0] = ++stats % 2 == 1 ? 0 : R(0xFFFFFFFF); });
    s.Add(game::kSoundCommand, StandIns::Returns(0));
    Put32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
    // The address of the IOP transfer buffer, which the start-up gets as the reply to 0xA0.
    Put32(game::kSoundWorkArea + 1224, 0x000B0000);
    const u32 src = 0x00300000, dst = 0x00120000;
    Context ctx = NewGuestContext();
    SetArgs(ctx, {dst, src, t.size});
    EXPECT_EQ(CallGuest(ctx, game::kXferStart, Returns::kWord).v0, 0u);
    EXPECT_EQ(Get32(game::kXferDma + 0x28), 1u) << "busy";
    int steps = 0;
    // A step answers 0 while there is more to do and 1 when the last piece is placed. The longest
    // case needs 6 steps, so the cap of 20 ends a loop that would never finish.
    for (;;) {
      ctx = NewGuestContext();
      ++steps;
      if (CallGuest(ctx, game::kXferStep, Returns::kWord).v0 == 1) break;
      ASSERT_LT(steps, 20);
    }
    EXPECT_EQ(Get32(game::kXferDma + 0x28), 0u);
    ASSERT_EQ(s.Calls(game::kSifSetDma).size(), t.pieces.size());
    ASSERT_EQ(s.Calls(game::kSoundCommand).size(), t.pieces.size());
    for (size_t k = 0; k < t.pieces.size(); ++k) {
      const RecordedCall& dma = s.Calls(game::kSifSetDma)[k];
      EXPECT_EQ(dma.Arg(0), game::kXferDma);
      EXPECT_EQ(dma.Arg(1), 1u);
      std::vector<u8> rec = dma.windows[0];
      auto word = [&](int i) {
        return u32(rec[4 * i]) | u32(rec[4 * i + 1]) << 8 | u32(rec[4 * i + 2]) << 16 | u32(rec[4 * i + 3]) << 24;
      };
      EXPECT_EQ(word(0), src + 0x4000 * k);
      // All pieces pass through the same IOP buffer, so 0xB0 has to place a piece before the next
      // DMA may overwrite it.
      EXPECT_EQ(word(1), 0x000B0000u);
      EXPECT_EQ(word(2), t.pieces[k].first);
      EXPECT_EQ(word(3), 0u);
      // The placing command waits for its reply, gives the piece's final address and carries the
      // size before rounding, so the padding is not copied.
      const RecordedCall& place = s.Calls(game::kSoundCommand)[k];
      EXPECT_EQ(place.Arg(0), 1u);
      EXPECT_EQ(place.Arg(1), 0xB0u);
      EXPECT_EQ(place.Arg(2), dst + 0x4000 * k);
      EXPECT_EQ(place.Arg(3), t.pieces[k].second);
    }
    // One write-back for each piece: the DMA reads main memory, where data still held in the cache
    // would be missing.
    EXPECT_EQ(s.Calls(game::kFlushCache).size(), t.pieces.size());
    // Each piece: one call finding the DMA running, one finding it ended.
    EXPECT_EQ(steps, static_cast<int>(2 * t.pieces.size()));
    ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kXferStep, Returns::kWord).v0, 1u) << "idle";
    EXPECT_EQ(s.Calls(game::kSifDmaStat).size(), 2 * t.pieces.size()) << "idle asks nothing";
  }
}

TEST(SoundTransfer, AnIdOfZeroIsAFailedStartThatStaysBusy) {
  Rows rows({game::kXferStart});
  StandIns s;
  s.Add(game::kFlushCache);
  s.Add(game::kSifSetDma, StandIns::Returns(0));
  Put32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x1000, 0x00300000, 64});
  const GuestResult r = CallGuest(ctx, game::kXferStart, Returns::kWordPair);
  EXPECT_EQ(r.Word(), -1);
  EXPECT_EQ(r.v1, 0u);
  EXPECT_EQ(Get32(game::kXferDma + 0x28), 1u);
  EXPECT_EQ(Get32(game::kXferDma + 0x24), 0u);
}

// ---- start-up, resume and pause ----

TEST(SoundStartUp, BindsUntilTheServerAnswersAndGivesTheWorkAreaItsValues) {
  Rows rows({game::kDriverConnect});
  StandIns s;
  int binds = 0;
  s.Add(game::kRpcBind, [&](Context& c) {
    // A bind that returns 0 is not enough: the client's word at +36 stays 0 until the server is
    // there. Filling it at the second bind makes the start-up try exactly twice.
    if (++binds == 2) Put32(game::kSoundRpcClient + 36, 0x180400);
    c.gpr[lifted::kV0] = 0;
  });
  s.Add(game::kFlushCache);
  s.Add(game::kSoundCommand, [](Context& c) {
    const u32 cmd = static_cast<u32>(c.gpr[lifted::kA1]);
    // The reply to 0x10 is the IOP address of the queue buffer, kept at +1220. The one to 0xA0 is
    // the transfer buffer's, kept at +1224, and is given as -1 to see it stored as it is.
    c.gpr[lifted::kV0] = cmd == 0x10 ? 0x000A0000 : cmd == 0xA0 ? R(0xFFFFFFFF) : 0;
  });
  // Fills the queue and the work area with 0x3C, so a field that the start-up leaves alone reads
  // 0x3C3C3C3C and one that it clears reads 0.
  Poison(game::kVoiceQueue, 0x1d6a1c8 - game::kVoiceQueue, 0x3C);
  // Must come after the poison: a nonzero word here is what ends the bind loop.
  Put32(game::kSoundRpcClient + 36, 0);
  MemorySnapshot snap({{game::kVoiceQueue, 0x1d6a1c8 - game::kVoiceQueue}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kDriverConnect, Returns::kWord).v0, 0u);
  EXPECT_EQ(binds, 2);
  for (const RecordedCall& b : s.Calls(game::kRpcBind)) {
    EXPECT_EQ(b.Arg(0), game::kSoundRpcClient);
    EXPECT_EQ(b.Arg(1), 0x1010u);
    EXPECT_EQ(b.Arg(2), 0u);
  }
  ASSERT_TRUE(CallsAre(s, {game::kRpcBind, game::kRpcBind, game::kFlushCache, game::kSoundCommand, game::kSoundCommand,
                           game::kSoundCommand, game::kFlushCache}));
  const auto& sends = s.Calls(game::kSoundCommand);
  EXPECT_EQ(sends[0].Arg(1), 0x10u);
  EXPECT_EQ(sends[1].Arg(1), 0x30u);
  EXPECT_EQ(sends[1].Arg(2), 0x3FFFu);
  EXPECT_EQ(sends[1].Arg(3), 0x3FFFu);
  EXPECT_EQ(sends[2].Arg(1), 0xA0u);
  for (const RecordedCall& call : sends) EXPECT_EQ(call.Arg(0), 1u);
  EXPECT_EQ(Get32(game::kSoundWorkAreaPointer), game::kSoundWorkArea);
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1220), 0x000A0000u);
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1224), 0xFFFFFFFFu) << "the reply is stored untested";
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1208), 0u);
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1212), 0x5010u);
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1216), 0x5010u);
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1228), game::kVoiceQueue);
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1232), 0x3FFFu);
  EXPECT_EQ(Get16(game::kSoundWorkArea + 1236), 1u);
  EXPECT_EQ(Get16(game::kSoundWorkArea + 1238), 0u);
  EXPECT_EQ(Get32(game::kVoiceQueue), 0u);
  EXPECT_EQ(Get32(0x01D6A188), 0u);
  // Sixteen bank slots of 32 bytes take offsets 0 to 511; the four sequence slots of 16 bytes
  // follow, up to 575.
  for (u32 i = 0; i < 16; ++i) {
    const u32 slot = game::kSoundWorkArea + 32 * i;
    EXPECT_EQ(GetBytes(slot, 16), std::vector<u8>(16, 0));
    EXPECT_EQ(Get32(slot + 16), 0x3C3C3C3Cu) << "header size kept";
    EXPECT_EQ(GetBytes(slot + 20, 8), std::vector<u8>(8, 0));
    EXPECT_EQ(Get32(slot + 28), 1u);
  }
  for (u32 i = 0; i < 4; ++i) {
    const u32 seq = game::kSoundWorkArea + 512 + 16 * i;
    EXPECT_EQ(GetBytes(seq, 8), std::vector<u8>(8, 0));
    EXPECT_EQ(Get32(seq + 8), 0x3C3C3C3Cu) << "bank slot kept";
    EXPECT_EQ(Get32(seq + 12), 0u);
  }
  // The voice table has 126 entries of 4 bytes, so it ends at 576 + 504 = 1080. The 8 bytes
  // between it and the reverb records at 1088 keep their poison.
  EXPECT_EQ(GetBytes(game::kSoundWorkArea + 576, 504), std::vector<u8>(504, 0xFF));
  EXPECT_EQ(GetBytes(game::kSoundWorkArea + 1080, 8), std::vector<u8>(8, 0x3C));
  for (u32 i = 0; i < 4; ++i) {
    const u32 r = game::kSoundWorkArea + 1088 + 24 * i;
    EXPECT_EQ(Get32(r), 0xFFFFFFFFu);
    EXPECT_EQ(GetBytes(r + 4, 20), std::vector<u8>(20, 0));
  }
  EXPECT_EQ(GetBytes(game::kSoundWorkArea + 1184, 24), std::vector<u8>(24, 0x3C)) << "record 4 untouched";
  // The checks above look inside these ranges; this one finds a stray write anywhere else in the
  // snapshot.
  EXPECT_EQ(snap.ChangesOutside({{game::kSoundWorkArea, 1080},
                                 {game::kSoundWorkArea + 1088, 96},
                                 {game::kSoundWorkArea + 1208, 32},
                                 {game::kVoiceQueue, 4},
                                 {0x01D6A188, 4},
                                 {game::kSoundRpcClient + 36, 4}}),
            "");
  // The pause belongs to both binds, the successful one included, hence twice 10001.
  EXPECT_EQ(heads.Count(game::kDriverConnect + 16), 2u * 10001) << "each pause is 10001 yield points";
}

TEST(SoundStartUp, ARefusedBindEndsTheStartUp) {
  Rows rows({game::kDriverConnect});
  StandIns s;
  s.Add(game::kRpcBind, StandIns::Returns(R(0xFFFFFFFE)));
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kDriverConnect, Returns::kWord).Word(), -2);
  EXPECT_TRUE(CallsAre(s, {game::kRpcBind}));
  // A refused bind ends the start-up before the work area is published, so its pointer is still 0.
  EXPECT_EQ(Get32(game::kSoundWorkAreaPointer), 0u);
}

TEST(SoundStartUp, ResumeAndPauseSendOnlyOnAChangeOfState) {
  Rows rows({game::kResume, game::kPauseDriver});
  StandIns s;
  s.Add(game::kSoundCommand, StandIns::Returns(0x21));
  Put32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
  auto run = [](u32 fn) {
    Context ctx = NewGuestContext();
    return CallGuest(ctx, fn, Returns::kNothing).v0;
  };
  // The state at +1238 starts at 0, so the first resume sends 0x40 and hands back the reply. The
  // second finds the state at 1 and answers 1 without a command.
  EXPECT_EQ(run(game::kResume), 0x21u) << "the driver's reply";
  EXPECT_EQ(Get16(game::kSoundWorkArea + 1238), 1u);
  EXPECT_EQ(run(game::kResume), 1u);
  run(game::kPauseDriver);
  EXPECT_EQ(Get16(game::kSoundWorkArea + 1238), 0u);
  run(game::kPauseDriver);
  // Four calls make two commands: the second resume and the second pause find their state already
  // set.
  ASSERT_EQ(s.Calls(game::kSoundCommand).size(), 2u);
  EXPECT_EQ(s.Calls(game::kSoundCommand)[0].Arg(1), 0x40u);
  EXPECT_EQ(s.Calls(game::kSoundCommand)[1].Arg(1), 0x50u);
  for (const RecordedCall& call : s.Calls(game::kSoundCommand)) EXPECT_EQ(call.Arg(0), 1u);
}

// ---- the voice command queue ----

// The pitch bend bytes of an offset, from its 14-bit value.
std::pair<u8, u8> Bend(i32 offset) {
  // The offset is moved up by 0x2000, the middle of the 14-bit range, and split into two 7-bit
  // halves, low half first. For -200 that is 8192 - 200 = 7992 = 0x1F38, which gives 0x38 and
  // 0x3E.
  const u32 v = static_cast<u32>(offset + 0x2000) & 0x3FFF;
  return {static_cast<u8>(v & 0x7F), static_cast<u8>(v >> 7)};
}

class VoiceQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    Put32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
    Put32(game::kSoundWorkArea + 1228, game::kVoiceQueue);
    // +1236 is the stereo switch and +1238 the state that resume sets; while the latter is 0 the
    // queue routines refuse.
    Put16(game::kSoundWorkArea + 1236, 1);
    Put16(game::kSoundWorkArea + 1238, 1);
    for (u32 b = 0; b < 16; ++b) {
      // The 0x100 bit shows that a record takes the low byte of the bank number: slot 2 holds
      // 0x102 and appears as 0x02.
      Put16(game::kSoundWorkArea + 32 * b + 24, static_cast<u16>(0x100 | b));
      Put32(game::kSoundWorkArea + 32 * b + 28, 1);
    }
    // The queue's first word counts its bytes; the records lie in the 1020 bytes behind it, which
    // are poisoned here.
    Poison(game::kVoiceQueue + 4, 1020, 0xEE);
  }
  Rows rows_{{game::kKeyOn, game::kKeyOff, game::kVoiceCommand, kProgram, game::kSendQueue}};
};

TEST(VoiceBend, TheEncodingOfHandWorkedBends) {
  // The record test takes its expected bend bytes from the helper, so the helper is first held
  // against values worked out by hand.
  const std::pair<i32, std::pair<u8, u8>> cases[] = {
      {0, {0x00, 0x40}}, {100, {0x64, 0x40}}, {-200, {0x38, 0x3E}}, {-8192, {0x00, 0x00}}, {-1, {0x7F, 0x3F}}};
  for (const auto& [offset, bytes] : cases) EXPECT_EQ(Bend(offset), bytes) << offset;
}

TEST_F(VoiceQueue, KeyOnRecordsInBothFormsWithThePanRules) {
  struct Case {
    u32 program;
    u16 stereo;
    u32 bank_stereo;
    i32 bend;
    // The given pan of 100 is kept when the stereo switch and the bank's stereo word are both 1.
    // If either is 0 the record gets 63.
    u8 pan;
  };
  // clang-format off
  const Case cases[] = {
      {0xFF, 1, 1, 0, 100}, {5, 1, 1, 100, 100}, {0x1FF, 1, 1, -200, 100},  // 0x1ff: low byte 0xff
      {5, 0, 1, -8192, 63}, {0xFF, 1, 0, -1, 63},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.program * 100 + t.stereo * 10 + t.bank_stereo);
    // A queue that already holds 40 bytes shows that the record is appended: it has to start at +4
    // + 40.
    Put32(game::kVoiceQueue, 40);
    Put16(game::kSoundWorkArea + 1236, t.stereo);
    Put32(game::kSoundWorkArea + 32 * 2 + 28, t.bank_stereo);
    Poison(game::kSoundWorkArea + 576, 504, 0xFF);
    MemorySnapshot snap({{game::kVoiceQueue, 1024}, {game::kSoundWorkArea, 1240}});
    const GuestResult r = Call(game::kKeyOn,
                               {7, 2, 3, t.program, 60, 90, static_cast<u64>(static_cast<i64>(t.bend)), 100},
                               Returns::kWord);
    // A low byte of 0xFF stands for no program change, and the two bytes of that change are then
    // left out of the record.
    const bool longer = (t.program & 0xFF) != 0xFF;
    const u32 length = longer ? 27 : 25;
    EXPECT_EQ(r.v0, 7u);
    EXPECT_EQ(r.v1, 40u + length);
    EXPECT_EQ(Get32(game::kVoiceQueue), 40u + length);
    // A record starts with 0xFF, the bank number and the count of the bytes that follow these
    // three: 24 or 22.
    std::vector<u8> want = {0xFF, 0x02, static_cast<u8>(length - 3)};
    if (longer) {
      // 0xC0 with channel 3 in its low bits, followed by the program number.
      want.push_back(0xC3);
      want.push_back(0x05);
    }
    const auto [low, high] = Bend(t.bend);
    // Three settings go in front of the note: selector 1 with the pan, 2 with the two bend bytes
    // and 0 with the 90. The closing 0xFD group carries channel 3, key 60 and voice 7.
    for (u8 b :
         std::vector<u8>{0xF9, 1, 3, t.pan, 0, 0xF9, 2, 3, low, high, 0xF9, 0, 3, 90, 0, 0xFD, 16, 3, 60, 7, 127, 0}) {
      want.push_back(b);
    }
    EXPECT_EQ(GetBytes(game::kVoiceQueue + 4 + 40, length), want);
    // Voice 7's entry, at 576 + 4 * 7, remembers bank slot, channel and key. A later key-off is
    // given the voice alone and takes the rest from here.
    EXPECT_EQ(GetBytes(game::kSoundWorkArea + 576 + 28, 4), (std::vector<u8>{2, 3, 60, 1}));
    EXPECT_EQ(snap.ChangesOutside(
                  {{game::kVoiceQueue, 4}, {game::kVoiceQueue + 44, length}, {game::kSoundWorkArea + 576 + 28, 4}}),
              "");
  }
}

TEST_F(VoiceQueue, RoomSlotAndDisabledRefusalsWriteNothing) {
  struct Case {
    u32 fn;
    std::vector<u64> args;
    // The byte count before the call. 1019 is the most the queue takes: a 25-byte key-on at 994
    // just fits, the 27-byte form would give 1021 and is refused, and so is a 10-byte key-off at
    // 1010.
    i32 n;
    // -2 means no room and -1 a voice outside 0 to 125. Room is tested first: voice 126 gives -1
    // with an empty queue but -2 with 1000 bytes in it.
    i32 v0;
  };
  // clang-format off
  const Case cases[] = {
      {game::kKeyOn, {1, 0, 0, 5, 60, 90, 0, 64}, 994, -2},   {game::kKeyOn, {1, 0, 0, 0xFF, 60, 90, 0, 64}, 994, 1},
      {game::kKeyOn, {126, 0, 0, 0xFF, 60, 90, 0, 64}, 0, -1},
      {game::kKeyOn, {126, 0, 0, 0xFF, 60, 90, 0, 64}, 1000, -2},
      {game::kKeyOn, {R(0xFFFFFFFF), 0, 0, 0xFF, 1, 1, 0, 1}, 0, -1},
      {game::kKeyOff, {3}, 1009, 0},                            {game::kKeyOff, {3}, 1010, -2},
      {game::kKeyOff, {126}, 0, -1},                            {game::kVoiceCommand, {0, 3, 1}, 1009, 0},
      {game::kVoiceCommand, {0, 3, 1}, 1010, -2},                     {game::kVoiceCommand, {0, 126, 1}, 0, -1},
      {kProgram, {1, 2, 3}, 1014, 0},                     {kProgram, {1, 2, 3}, 1015, -2},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(std::to_string(t.fn) + " n " + std::to_string(t.n));
    Put32(game::kVoiceQueue, static_cast<u32>(t.n));
    Put8(game::kSoundWorkArea + 576 + 12, 1);
    MemorySnapshot snap({{game::kVoiceQueue, 1024}, {game::kSoundWorkArea, 1240}});
    Context ctx = NewGuestContext();
    int i = 0;
    for (u64 a : t.args) SetArg(ctx, i++, a);
    const GuestResult r = CallGuest(ctx, t.fn, Returns::kWord);
    EXPECT_EQ(r.Word(), t.v0);
    if (t.v0 < 0) {
      EXPECT_EQ(snap.Describe(), "");
    } else {
      EXPECT_EQ(Get32(game::kVoiceQueue), 1019u) << "each accepted record fills the queue to its limit";
    }
  }
  // Disabled: every routine refuses.
  Put16(game::kSoundWorkArea + 1238, 0);
  // With an empty queue and valid arguments the disabled state is the one reason left to refuse.
  Put32(game::kVoiceQueue, 0);
  MemorySnapshot snap({{game::kVoiceQueue, 1024}, {game::kSoundWorkArea, 1240}, {game::kQueueDma, 16}});
  for (u32 fn : {game::kKeyOn, game::kKeyOff, game::kVoiceCommand, kProgram, game::kSendQueue}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, 1, 1, 0xFF, 1, 1, 0, 1});
    EXPECT_EQ(CallGuest(ctx, fn, Returns::kNothing).Word(), -1) << fn;
  }
  EXPECT_EQ(snap.Describe(), "");
}

TEST_F(VoiceQueue, KeyOffChangeAndProgramRecords) {
  Put32(game::kVoiceQueue, 0);
  Put32(game::kSoundWorkArea + 576 + 4 * 9, 0x01403C05);  // bank slot 5, channel 0x3c... bytes {5, 0x3C, 0x40, 1}
  EXPECT_EQ(Call(game::kVoiceCommand, {0, 9, 0}, Returns::kWord).v0, 0u);
  EXPECT_EQ(Call(game::kVoiceCommand, {1, 9, 20}, Returns::kWord).v0, 0u);
  // Kind 2 is the bend and needs both value bytes, 0x38 and 0x3E for -200; kinds 0 and 1 leave the
  // second byte 0.
  EXPECT_EQ(Call(game::kVoiceCommand, {2, 9, R(0xFFFFFF38)}, Returns::kWord).v0, 0u);  // -200
  // Clears the stereo word of bank slot 5, so the same command that stored a pan of 20 above now
  // stores 63.
  Put32(game::kSoundWorkArea + 32 * 5 + 28, 0);
  EXPECT_EQ(Call(game::kVoiceCommand, {1, 9, 20}, Returns::kWord).v0, 0u);  // mono header: 63
  EXPECT_EQ(Call(game::kKeyOff, {9}, Returns::kWord).v0, 0u);
  // The program record is the short one, 5 bytes with no voice in it: channel 0x0E becomes 0xCE,
  // followed by the program 0x21.
  EXPECT_EQ(Call(kProgram, {4, 0x0E, 0x21}, Returns::kWord).v0, 0u);
  // Five records of 10 bytes and one of 5.
  EXPECT_EQ(Get32(game::kVoiceQueue), 55u);
  const std::vector<u8> want = {
      // clang-format off
      0xFF, 5, 7, 0xFD, 0, 0x3C, 0x40, 9, 0, 0,     0xFF, 5, 7, 0xFD, 1, 0x3C, 0x40, 9, 20, 0,
      0xFF, 5, 7, 0xFD, 2, 0x3C, 0x40, 9, 0x38, 0x3E, 0xFF, 5, 7, 0xFD, 1, 0x3C, 0x40, 9, 63, 0,
      0xFF, 5, 7, 0xFD, 16, 0x3C, 0x40, 9, 0, 0,    0xFF, 4, 2, 0xCE, 0x21};
      // clang-format on
  EXPECT_EQ(GetBytes(game::kVoiceQueue + 4, 55), want);
  // The key-off changes the last byte of the entry to 0xFF and leaves bank slot, channel and key
  // in place.
  EXPECT_EQ(GetBytes(game::kSoundWorkArea + 576 + 36, 4), (std::vector<u8>{5, 0x3C, 0x40, 0xFF})) << "keyed off";
}

TEST_F(VoiceQueue, TheSendTransfersTheRoundedQueueAndNotifiesTheDriver) {
  StandIns s;
  s.Add(game::kSifSetDma, StandIns::Returns(3));
  s.Capture(game::kSifSetDma, {StandIns::At(game::kQueueDma, 16), StandIns::At(game::kVoiceQueue, 4)});
  // 1 and 0 are states of a transfer still under way; a negative answer means that it is over.
  s.Add(game::kSifDmaStat,
        StandIns::Script({StandIns::Returns(1), StandIns::Returns(0), StandIns::Returns(R(0xFFFFFFFF))}));
  s.Add(game::kSoundCommand, StandIns::Returns(0));
  s.Capture(game::kSoundCommand, {StandIns::At(game::kVoiceQueue, 4)});
  Put32(game::kSoundWorkArea + 1220, 0x000A0000);
  // The transfer covers the 4-byte count and the records, rounded up to 16: 12 + 4 is 16, 13 + 4
  // is 17 and becomes 32, and 1019 + 4 becomes 1024. An empty queue is sent as well, as 16 bytes.
  const std::pair<u32, u32> cases[] = {{12, 16}, {13, 32}, {0, 16}, {1019, 1024}};
  size_t k = 0;
  for (const auto& [n, size] : cases) {
    SCOPED_TRACE(n);
    Put32(game::kVoiceQueue, n);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kSendQueue, Returns::kWord).v0, 0u);
    // The first send needs three polls and so loops back twice. For the later ones the script
    // repeats its negative answer, and one poll is enough.
    EXPECT_EQ(heads.Count(game::kSendQueue), k == 0 ? 2u : 0u) << "each re-read of the DMA state at the entry";
    const RecordedCall& dma = s.Calls(game::kSifSetDma)[k];
    EXPECT_EQ(dma.Arg(0), game::kQueueDma);
    EXPECT_EQ(dma.Arg(1), 1u);
    // The record holds the source 0x01D69780, the destination 0x000A0000 taken from +1220 of the
    // work area, the rounded size and a last word of 0.
    EXPECT_EQ(dma.windows[0], (std::vector<u8>{0x80, 0x97, 0xD6, 0x01, 0, 0, 0x0A, 0, static_cast<u8>(size),
                                               static_cast<u8>(size >> 8), 0, 0, 0, 0, 0, 0}));
    const RecordedCall& note = s.Calls(game::kSoundCommand)[k];
    EXPECT_EQ(note.Arg(0), 1u);
    EXPECT_EQ(note.Arg(1), 0x1080u);
    EXPECT_EQ(note.windows[0], std::vector<u8>(4, 0)) << "emptied before the notification";
    EXPECT_EQ(Get32(game::kVoiceQueue), 0u);
    ++k;
  }
  EXPECT_EQ(s.Calls(game::kSifDmaStat).size(), 3u + 3 * 1) << "polled until negative (the script's last repeats)";
  // No DMA: the queue stays and nothing is sent.
  s.Add(game::kSifSetDma, StandIns::Returns(0));
  Put32(game::kVoiceQueue, 30);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kSendQueue, Returns::kWord).Word(), -1);
  EXPECT_EQ(Get32(game::kVoiceQueue), 30u);
  EXPECT_EQ(s.Calls(game::kSoundCommand).size(), 4u);
}

// ---- the whole channel under the scheduler ----

TEST(SoundChannelRoundTrip, StartUpCommandsTransferAndVoiceQueueOverTheSifLink) {
  sdk::UseEveryRow();
  InstallDevices();
  constexpr u32 kQueueBuf = 0x000A0000, kXferBuf = 0x000B0000, kDest = 0x00120010;
  struct Seen {
    u32 procedure;
    std::vector<u8> request;
    std::vector<u8> iop;  // the transfer buffer at 0xb0, the queue buffer at 0x1080
  };
  std::vector<Seen> seen;
  ServeRpc(0x1010, [&](u32 procedure, const std::vector<u8>& request) {
    Seen entry{procedure, request, {}};
    // The reply for procedures without one of their own below: four zero words, which the callers
    // read as success.
    std::vector<u8> reply = PacketWords({0, 0, 0, 0});
    switch (procedure) {
      case 0x10: reply = PacketWords({kQueueBuf, 0, 0, 0}); break;
      case 0xA0: reply = PacketWords({kXferBuf, 0, 0, 0}); break;
      case 0xB0: {
        // Keeps the address inside the 2 MB of IOP memory and limits a piece to 0x4000 bytes.
        const u32 to = PacketWord(request, 4) & 0x1FFFFF, n = std::min<u32>(PacketWord(request, 8), 0x4000);
        // The bytes are kept as they arrived before they are put in place, so a fault in the DMA
        // can be told from one in the placing.
        entry.iop = GetBytes(kIopRam + kXferBuf, n);
        PutBytes(kIopRam + to, entry.iop);
        break;
      }
      case 0x1080: entry.iop = GetBytes(kIopRam + kQueueBuf, 64); break;
      case 0x81020: {
        reply.clear();
        for (u32 i = 0; i < 160; ++i) reply.push_back(static_cast<u8>(i ^ 0x5A));
        break;
      }
      case 0x40070: reply = PacketWords({0x77, 0, 0, 0}); break;
      default: break;
    }
    seen.push_back(std::move(entry));
    return reply;
  }, 2'000'000);
  // 0x4011 bytes make one full piece and a rest of 0x11, which is not a multiple of 16 and so
  // needs rounding for the DMA.
  constexpr u32 kSource = 0x00300000, kSize = 0x4001 + 0x10;
  std::vector<u8> data(kSize);
  // i * 7 starts over every 256 bytes, so without the i >> 8 term the second piece would look like
  // the start of the first.
  for (u32 i = 0; i < kSize; ++i) data[i] = static_cast<u8>(i * 7 + 3 + (i >> 8));
  PutBytes(kSource, data);
  std::vector<u8> record(24), block;
  for (u32 i = 0; i < 24; ++i) record[i] = static_cast<u8>(0xC0 + i);
  // 99 is an answer that no check expects, so a call that the guest never reached shows up below.
  i32 start = 99, resume = 99, resume_again = 99, attr = 99, xfer = 99, key = 99, sent = 99;
  int steps = 0;
  std::vector<u32> after_status;
  Guest guest(kTestEntry + 0x100);
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kRpcStart, {0});
    start = GuestCall(c, game::kDriverConnect, {});
    resume = GuestCall(c, game::kResume, {});
    resume_again = GuestCall(c, game::kResume, {});
    GuestCall(c, game::kSoundCommand, {1, 0x81020, 0x0042F780});
    after_status = GetWords(game::kCommandBuffer, 2);
    PutBytes(game::kSoundWorkArea + 1184, record);
    // The sender transmits 64 bytes although the record has 24, so the bytes behind the record are
    // kept too, to compare with the whole request.
    block = GetBytes(game::kSoundWorkArea + 1184, 64);  // record 4 and what follows it
    attr = GuestCall(c, game::kSoundCommand, {1, 0x40070, game::kSoundWorkArea + 1184});
    xfer = GuestCall(c, game::kXferStart, {kDest, kSource, kSize});
    while (GuestCall(c, game::kXferStep, {}) == 0) {
      ++steps;
      // A yield point in the waiting loop, which lets the scheduler run other work between two
      // steps.
      lifted::LoopHead(c, kTestEntry + 0x10);
    }
    Put16(game::kSoundWorkArea + 32 * 3 + 24, 6);
    // The pan of 40 reaches the record unchanged because the start-up has set the stereo switch
    // and the bank's stereo word to 1.
    key = GuestCall(c, game::kKeyOn, {12, 3, 1, 0xFF, 64, 100, 0, 40});
    sent = GuestCall(c, game::kSendQueue, {});
    GuestCall(c, game::kPauseDriver, {});
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(start, 0);
  EXPECT_EQ(resume, 0);
  EXPECT_EQ(resume_again, 1);
  EXPECT_EQ(attr, 0x77);
  EXPECT_EQ(xfer, 0);
  EXPECT_EQ(key, 12);
  EXPECT_EQ(sent, 0);
  std::vector<u32> procedures;
  for (const Seen& e : seen) procedures.push_back(e.procedure);
  // One 0x40 for two resumes, and two 0xB0 for the two pieces of the transfer. Key-on and the
  // first half of the queue's work send no command; the driver hears of them through 0x1080.
  EXPECT_EQ(procedures, (std::vector<u32>{0x10, 0x30, 0xA0, 0x40, 0x81020, 0x40070, 0xB0, 0xB0, 0x1080, 0x50}));
  // The checks below index into the list up to entry 8, so a shorter one has to end the test here.
  ASSERT_EQ(seen.size(), 10u);
  EXPECT_EQ(seen[1].request.size(), 64u);
  EXPECT_EQ(PacketWord(seen[1].request, 0), game::kCommandBuffer);
  EXPECT_EQ(PacketWord(seen[1].request, 4), 0x3FFFu);
  EXPECT_EQ(PacketWord(seen[1].request, 8), 0x3FFFu);
  EXPECT_EQ(seen[4].request.size(), 160u);
  EXPECT_EQ(PacketWord(seen[4].request, 4), 0x0042F780u);
  EXPECT_EQ(Get8(0x0042F780 + 159), static_cast<u8>(159 ^ 0x5A)) << "the 160-byte reply at word 1";
  EXPECT_EQ(after_status, (std::vector<u32>{game::kCommandBuffer, 0x0042F780}))
      << "the 160-byte form leaves the buffer";
  EXPECT_EQ(seen[5].request, block) << "the caller's block is the request";
  EXPECT_EQ(std::vector<u8>(block.begin(), block.begin() + 24), record);
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1220), kQueueBuf);
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1224), kXferBuf);
  // The pieces: in the transfer buffer when 0xb0 came, byte for byte; then at their place.
  EXPECT_EQ(PacketWord(seen[6].request, 4), kDest);
  EXPECT_EQ(PacketWord(seen[6].request, 8), 0x4000u);
  EXPECT_EQ(PacketWord(seen[7].request, 4), kDest + 0x4000);
  EXPECT_EQ(PacketWord(seen[7].request, 8), 0x11u);
  EXPECT_EQ(seen[6].iop, std::vector<u8>(data.begin(), data.begin() + 0x4000));
  EXPECT_EQ(seen[7].iop, std::vector<u8>(data.begin() + 0x4000, data.end()));
  EXPECT_EQ(GetBytes(kIopRam + kDest, kSize), data);
  EXPECT_EQ(steps, 1) << "the runtime's DMA ends at once: one step a piece";
  // The queue as the driver read it.
  const std::vector<u8>& q = seen[8].iop;
  // 25 bytes is the form without a program change. With the count word in front, the record takes
  // bytes 4 to 28.
  EXPECT_EQ(PacketWord(q, 0), 25u);
  EXPECT_EQ(std::vector<u8>(q.begin() + 4, q.begin() + 29),
            (std::vector<u8>{0xFF, 6, 22, 0xF9, 1, 1, 40, 0, 0xF9, 2, 1, 0, 0x40, 0xF9, 0, 1, 100, 0, 0xFD, 16, 1, 64,
                             12, 127, 0}));
  EXPECT_EQ(Get32(game::kVoiceQueue), 0u);
  EXPECT_EQ(Get16(game::kSoundWorkArea + 1238), 0u) << "paused";
  EXPECT_GE(ClockNs(), 10u * 2'000'000u) << "each command waited for its delayed reply";
}

TEST(SoundChannelRoundTrip, TheNativeDriverAnswersTheStartUpPlacesTheTransferAndTakesTheQueue) {
  sdk::UseEveryRow();
  InstallDevices();
  // The native driver takes the place that the recording server has in the test above, so the
  // replies and the placing are its own.
  kv2::sound::RegisterNativeSound();
  // 0x8025 bytes go as two pieces of 0x4000 and one of 0x25.
  constexpr u32 kSource = 0x00300000, kSize = 0x8000 + 0x25, kDest = 0x001A0000;
  std::vector<u8> data(kSize);
  for (u32 i = 0; i < kSize; ++i) data[i] = static_cast<u8>(i * 13 + 5 + (i >> 9));
  PutBytes(kSource, data);
  i32 start = 99, resume = 99, xfer = 99, key = 99, sent = 99;
  u32 ticking = 99;
  std::vector<u8> queued;
  Guest guest(kTestEntry + 0x100);
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kRpcStart, {0});
    start = GuestCall(c, game::kDriverConnect, {});
    resume = GuestCall(c, game::kResume, {});
    // Read between resume and pause, while the driver is meant to be ticking.
    ticking = kv2::sound::tq::TheDriver().tick_state;
    xfer = GuestCall(c, game::kXferStart, {kDest, kSource, kSize});
    while (GuestCall(c, game::kXferStep, {}) == 0) lifted::LoopHead(c, kTestEntry + 0x10);
    Put16(game::kSoundWorkArea + 32 * 3 + 24, 6);
    key = GuestCall(c, game::kKeyOn, {12, 3, 1, 5, 64, 100, 0, 40});
    sent = GuestCall(c, game::kSendQueue, {});
    // The count word and the 27-byte record, read from IOP memory at the address the driver gave
    // at start-up. Its count is cleared by then, but the record's bytes are still in the buffer.
    queued = GetBytes(kIopRam + Get32(game::kSoundWorkArea + 1220), 4 + 27);
    GuestCall(c, game::kPauseDriver, {});
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(start, 0);
  EXPECT_EQ(resume, 0) << "the driver's answer to 0x40";
  EXPECT_EQ(ticking, kv2::sound::tq::kTicking);
  // The work area has to hold the driver's own buffer addresses; otherwise the DMA would fill
  // memory that the driver does not read.
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1220), kv2::sound::tq::TheDriver().se_buffer);
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1224), kv2::sound::tq::TheDriver().packet);
  EXPECT_EQ(xfer, 0);
  EXPECT_EQ(GetBytes(kIopRam + kDest, kSize), data) << "three pieces placed by the driver";
  EXPECT_EQ(key, 12);
  EXPECT_EQ(sent, 0);
  ASSERT_EQ(queued.size(), 31u);
  EXPECT_EQ(PacketWord(queued, 0), 0u) << "the driver took the batch and cleared its count";
  // The header gives bank 6 and 27 - 3 = 24 bytes to follow. 0xC1 is the program change on channel
  // 1, and 5 the program.
  EXPECT_EQ(std::vector<u8>(queued.begin() + 4, queued.begin() + 9), (std::vector<u8>{0xFF, 6, 24, 0xC1, 5}));
  EXPECT_EQ(Get32(game::kVoiceQueue), 0u);
  EXPECT_EQ(Get16(game::kSoundWorkArea + 1238), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
