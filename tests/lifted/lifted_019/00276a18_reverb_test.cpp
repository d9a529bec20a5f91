// The reverb presets (store, free, apply) and the stream set-up commands at their interface, with
// strict stand-ins for the command sender, the cache write-back, strcpy and the SIF RPC call.
// Expected values are the game's record layout and request words, worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// The two openers differ in their order: the first sends the stream name by RPC and then command
// 0x3040, the second sends 0x3040 before the name.
constexpr u32 kOpen1 = 0x0027A608, kOpen2 = 0x0027A6C8;

u64 R(u32 v) { return Arg32(v); }
// Records are 24 bytes long: 0 to 3 end at 1088 + 96 = 1184, and record 4, at that offset, is the
// copy that goes to the driver.
u32 Rec(u32 k) { return game::kSoundWorkArea + 1088 + 24 * k; }

class Reverb : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kEffectRecord, game::kEffectFree, game::kEffectSend, game::kStreamSetUp27A780, kOpen1, kOpen2})
      AddGameRow(table_, a);
    table_.Register();
    Fill();
  }
  static void Fill() {
    Put32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
    // 0xFFFFFFFF in the first word marks a record as free. Record 0 also gets known bytes behind
    // that word, which the send test compares.
    for (u32 k = 0; k < 4; ++k) Put32(Rec(k), 0xFFFFFFFF);
    Poison(Rec(0) + 4, 20, 0x5A);
  }
  GuestTable table_;
};

TEST_F(Reverb, StoreFillsTheFirstFreeRecordWithSignedHalves) {
  struct Case {
    u32 delay;
    u32 delay_word;
  };
  // The delay is cut to its low half and sign-extended: 0x12345 leaves 0x2345, while 0x18000
  // leaves 0x8000, which is stored as 0xFFFF8000.
  const Case cases[] = {{0x12345, 0x2345}, {0x18000, 0xFFFF8000}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.delay);
    Fill();
    StandIns s;
    s.Add(game::kFlushCache);
    // With 0 and 2 taken and 1 and 3 free, the answer 1 tells the first free record from the last
    // one and from the number of records in use.
    Put32(Rec(0), 1);
    Put32(Rec(2), 1);
    MemorySnapshot snap({{game::kSoundWorkArea, 1240}});
    EXPECT_EQ(
        Call(game::kEffectRecord, {5, 0x10123, 0xFFFFFF00, t.delay, 0x2FFFF, 0x3FFF, 0x14000}, Returns::kWord).Word(),
        1);
    // word 1 (core), 5 | 0x100, 0x0123, 0xff00, delay, feedback -1, 0x3fff, 0x4000
    std::vector<u8> want = {1, 0, 0, 0, 0x05, 0x01, 0, 0, 0x23, 0x01, 0x00, 0xFF};
    for (int i = 0; i < 4; ++i) want.push_back(static_cast<u8>(t.delay_word >> (8 * i)));
    for (u8 b : {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F, 0x00, 0x40}) want.push_back(b);
    EXPECT_EQ(GetBytes(Rec(1), 24), want);
    EXPECT_EQ(snap.ChangesOutside({{Rec(1), 24}}), "");
    EXPECT_TRUE(CallsAre(s, {game::kFlushCache}));
  }
}

TEST_F(Reverb, StoreRefusesWhenAllFourAreInUse) {
  StandIns s;
  // A first word of 0 counts as in use. A routine that took 0 for free would find four free
  // records here and store into one.
  for (u32 k = 0; k < 4; ++k) Put32(Rec(k), 0);
  MemorySnapshot snap({{game::kSoundWorkArea, 1240}});
  EXPECT_EQ(Call(game::kEffectRecord, {1, 2, 3, 4, 5, 6, 7}, Returns::kWord).Word(), -2);
  EXPECT_EQ(snap.ChangesOutside({}), "");
  EXPECT_TRUE(CallsAre(s, {}));
}

TEST_F(Reverb, FreeAndApplyTakeRecords0To4) {
  StandIns s;
  s.Add(game::kFlushCache);
  s.Add(game::kSoundCommand, StandIns::Returns(0));
  // The copy is captured at the moment of the call, since a later send may overwrite it.
  s.Capture(game::kSoundCommand, {StandIns::At(game::kSoundWorkArea + 1184, 24)});
  // Gives record 4 a first word other than 0xFFFFFFFF, so that freeing it below is accepted.
  Poison(Rec(4), 24, 0x11);
  EXPECT_EQ(Call(game::kEffectFree, {5}, Returns::kWord).Word(), -1);
  EXPECT_EQ(Call(game::kEffectFree, {2}, Returns::kWord).Word(), -1) << "already free";
  EXPECT_TRUE(CallsAre(s, {}));
  EXPECT_EQ(Call(game::kEffectFree, {4}, Returns::kWord).Word(), 0) << "the send copy";
  EXPECT_EQ(Get32(Rec(4)), 0xFFFFFFFFu);
  EXPECT_TRUE(CallsAre(s, {game::kFlushCache}));
  EXPECT_EQ(Call(game::kEffectSend, {5}, Returns::kWord).Word(), 24) << "nothing sent";
  EXPECT_TRUE(CallsAre(s, {game::kFlushCache}));
  const std::vector<u8> rec0 = GetBytes(Rec(0), 24);
  EXPECT_EQ(Call(game::kEffectSend, {0}, Returns::kWord).Word(), 0);
  // Sending 4 takes the copy as it stands, so right after record 0 was sent both captured blocks
  // equal record 0.
  EXPECT_EQ(Call(game::kEffectSend, {4}, Returns::kWord).Word(), 0) << "resends the last applied";
  ASSERT_EQ(s.Calls(game::kSoundCommand).size(), 2u);
  for (const RecordedCall& call : s.Calls(game::kSoundCommand)) {
    EXPECT_EQ(call.Arg(0), 1u);
    EXPECT_EQ(call.Arg(1), 0x40070u);
    EXPECT_EQ(call.Arg(2), game::kSoundWorkArea + 1184);
    EXPECT_EQ(call.windows[0], rec0);
  }
}

TEST_F(Reverb, StreamSetUpReturnsTheChannelOnlyWhenTheDriverAgrees) {
  StandIns s;
  // Both calls pass the same arguments, so the change from 1 to -1 comes from the driver's reply
  // alone.
  s.Add(game::kSoundCommand, StandIns::Script({StandIns::Returns(0), StandIns::Returns(R(0xFFFFFFFF))}));
  EXPECT_EQ(Call(game::kStreamSetUp27A780, {1, 5000, 0x4000}, Returns::kWord).Word(), 1);
  EXPECT_EQ(Call(game::kStreamSetUp27A780, {1, 5000, 0x4000}, Returns::kWord).Word(), -1);
  const RecordedCall& call = s.Calls(game::kSoundCommand)[0];
  EXPECT_EQ(call.Arg(0), 1u);
  EXPECT_EQ(call.Arg(1), 0x30C0u);
  EXPECT_EQ(call.Arg(2), 1u);
  EXPECT_EQ(call.Arg(3), 5000u);
  EXPECT_EQ(call.Arg(4), 0x4000u);
}

TEST_F(Reverb, OpenByNameSendsTheNameAndClosesTheChannelOnARefusal) {
  struct Case {
    u32 fn, channel;
    u32 answer;      // the word the RPC call leaves in the command buffer
    u32 open_reply;  // the reply to 0x3040
    std::vector<u32> order;
    std::vector<u32> commands;
    i32 v0;
  };
  // clang-format off
  const Case cases[] = {
      {kOpen1, 3, 0, 0, {game::kStringCopy, game::kRpcCall, game::kSoundCommand}, {0x3040}, 1},
      {kOpen1, 3, 0xFFFFFFFF, 0, {game::kStringCopy, game::kRpcCall}, {}, -1},
      {kOpen1, 2, 0, 0xFFFFFFFF, {game::kStringCopy, game::kRpcCall, game::kSoundCommand, game::kSoundCommand},
       {0x3040, 0x3030}, -1},
      {kOpen2, 1, 0, 0, {game::kSoundCommand, game::kStringCopy, game::kRpcCall}, {0x3040}, 1},
      {kOpen2, 1, 0xFFFFFFFF, 0, {game::kSoundCommand, game::kStringCopy, game::kRpcCall, game::kSoundCommand},
       {0x3040, 0x3030}, -1},
      {kOpen2, 1, 0, 0xFFFFFFFF, {game::kSoundCommand, game::kSoundCommand}, {0x3040, 0x3030}, -1},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.fn << " " << t.answer << " " << t.open_reply);
    StandIns s;
    s.Add(game::kStringCopy);
    const u32 answer = t.answer;
    // The RPC call itself succeeds with 0 in all cases. A refusal arrives as 0xFFFFFFFF in the
    // command buffer, so the openers have to look there and not at the call's return value.
    s.Add(game::kRpcCall, [answer](Context& c) {
      Put32(game::kCommandBuffer, answer);
      c.gpr[lifted::kV0] = 0;
    });
    // The closing 0x3030 gets the same reply as 0x3040. The opener's answer is -1 either way, also
    // where the close is answered with 0.
    s.Add(game::kSoundCommand, StandIns::Returns(R(t.open_reply)));
    const u32 name = 0x00300000;
    EXPECT_EQ(Call(t.fn, {t.channel, name, 0x77}, Returns::kWord).Word(), t.v0);
    ASSERT_EQ(s.Order(), t.order);
    // The first opener keeps the low bit of the channel: 3 is sent as 1 and 2 as 0. The second
    // sends its channel 1 as given.
    const u32 ch = t.fn == kOpen1 ? t.channel & 1 : t.channel;
    for (size_t i = 0; i < t.commands.size(); ++i) {
      const RecordedCall& call = s.Calls(game::kSoundCommand)[i];
      EXPECT_EQ(call.Arg(1), t.commands[i]);
      EXPECT_EQ(call.Arg(2), ch);
      if (t.commands[i] == 0x3040) {
        EXPECT_EQ(call.Arg(3), 0x77u);
      }
    }
    // In one case the second opener is refused at 0x3040 and never gets to the name, so there is
    // no RPC call to compare.
    if (!s.Calls(game::kRpcCall).empty()) {
      EXPECT_EQ(s.Calls(game::kStringCopy)[0].Arg(0), game::kStreamName);
      EXPECT_EQ(s.Calls(game::kStringCopy)[0].Arg(1), name);
      const RecordedCall& rpc = s.Calls(game::kRpcCall)[0];
      // The channel is part of the procedure number: 0x3001 or 0x3000 for the first opener, 0x30A1
      // for the second. The name goes out as a fixed block of 256 bytes, whatever its length.
      const std::vector<u64> want = {game::kSoundRpcClient,
                                     t.fn == kOpen1 ? 0x3000u + ch : 0x30A0u | ch,
                                     0,
                                     game::kStreamName,
                                     256,
                                     game::kCommandBuffer,
                                     1,
                                     0};
      for (int k = 0; k < 8; ++k) EXPECT_EQ(rpc.Arg(k), want[static_cast<size_t>(k)]) << k;
      EXPECT_EQ(rpc.Word(0), 0u) << "no end-function parameter";
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
