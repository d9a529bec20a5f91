// The music sequence loaders, release and player commands, and the two sound disc file routines,
// at their interface with strict stand-ins for the command sender, the transfer, the IOP heap and
// the file I/O clients. Expected values are the game's procedures, words, sizes and slot rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kFromDisc = 0x00279990, kFromIop = 0x00279C88, kPauseSeq = 0x00279EF0, kResumeSeq = 0x00279F48;

u64 R(i32 v) { return Arg32(static_cast<u32>(v)); }
// Slots are 16 bytes long: the IOP address of the data, its size, the bank slot and the player.
u32 Seq(u32 i) { return game::kSoundWorkArea + 512 + 16 * i; }

class Sequences : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a :
         {kFromDisc, game::kSequenceLoad, kFromIop, game::kReleaseSeq, game::kSequenceStart, game::kSequenceState,
          game::kSequenceStop, kPauseSeq, kResumeSeq, game::kSequenceVolume, game::kFileSize, game::kFileLoad}) {
      AddGameRow(table_, a);
    }
    table_.Register();
    Fill();
  }
  static void Fill() {
    Put32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
    // A slot is free when its first word, the address, is 0.
    for (u32 i = 0; i < 4; ++i) PutWords(Seq(i), {0, 0, 0xFFFFFFFF, 0});
    // Bank slot 6: samples at 0x7010, stereo header 0x130000, mono 0x138000, bank -2.
    PutWords(game::kSoundWorkArea + 32 * 6, {0x130000, 0x138000, 0, 0x7010});
    // Byte 27 is signed: 0xFE has to reach the driver as 0xFFFFFFFE and not as 254.
    Put8(game::kSoundWorkArea + 32 * 6 + 27, 0xFE);
    // 0 picks the mono header, so command 0x1010 must carry 0x138000 and not 0x130000.
    Put32(game::kSoundWorkArea + 32 * 6 + 28, 0);
    // The enabled state. Start and resume send nothing while it is 0; stop, pause, the state query
    // and the volume are sent all the same.
    Put16(game::kSoundWorkArea + 1238, 1);
  }
  GuestTable table_;
};

// The commands' words 1.. as recorded.
std::vector<std::vector<u32>> Sent(const StandIns& s, size_t words) {
  std::vector<std::vector<u32>> out;
  for (const RecordedCall& call : s.Calls(game::kSoundCommand)) {
    std::vector<u32> one = {static_cast<u32>(call.Arg(1))};
    for (size_t k = 0; k < words; ++k) one.push_back(static_cast<u32>(call.Arg(2 + static_cast<int>(k))));
    out.push_back(one);
  }
  return out;
}

TEST_F(Sequences, TheLoadersClaimTheFirstFreeSlotAndLoadThePlayer) {
  struct Case {
    u32 fn;
    u32 a0;
    // With 0xFFFFFFFF in a0 the loader picks the player itself, here 2, as slots 0 and 1 hold
    // players 0 and 1. A player given in a0 is taken as it is, even 0, which slot 0 already uses.
    u32 slot, player;
    // The rounding depends on the source: 1000 bytes become 1024 from disc (a multiple of 64),
    // 1008 from EE memory (a multiple of 16) and stay 1000 when the data is already in IOP memory.
    u32 size;  // seq_size
  };
  // clang-format off
  const Case cases[] = {
      {kFromDisc, 0xFFFFFFFF, 2, 2, 1024},  // a file of 1000 bytes
      {kFromDisc, 0, 2, 0, 1024},
      {game::kSequenceLoad, 0xFFFFFFFF, 2, 2, 1008},     // 1000 rounded up to 16
      {kFromIop, 3, 2, 3, 1000},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.fn << " " << t.a0);
    Fill();
    PutWords(Seq(0), {0x100, 16, 1, 0});
    PutWords(Seq(1), {0x200, 16, 1, 1});
    StandIns s;
    s.Add(game::kSoundCommand, StandIns::Returns(0));
    s.Add(game::kFlushCache);
    s.Add(game::kIopAlloc, StandIns::Returns(0x150000));
    s.Add(game::kXferStart, StandIns::Returns(0));
    // The transfer reports 0, still running, and then 1, so the EE loader has to step it twice
    // before it may go on.
    s.Add(game::kXferStep, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
    s.Add(game::kFileOpen, StandIns::Returns(3));
    // The loader seeks to the end of the file (whence 2) and takes the position, 1000, as the
    // size.
    s.Add(game::kFileSeek, StandIns::Returns(1000));
    s.Add(game::kFileClose, StandIns::Returns(0));
    s.Add(game::kIopLoad, StandIns::Returns(0));
    // For the disc loader this is the address of the file name, for the EE loader the data itself.
    // For kFromIop it is an IOP address, which goes into the slot as given.
    const u32 data = t.fn == kFromIop ? 0x160000 : 0x00300000;
    EXPECT_EQ(Call(t.fn, {t.a0, 6, data, 1000}, Returns::kWord).Word(), static_cast<i32>(t.slot));
    const u32 iop = t.fn == kFromIop ? 0x160000 : 0x150000;
    std::vector<u8> slot_bytes;
    for (u32 w : {iop, t.size, 6u, t.player}) {
      for (int i = 0; i < 4; ++i) slot_bytes.push_back(static_cast<u8>(w >> (8 * i)));
    }
    EXPECT_EQ(GetBytes(Seq(t.slot), 16), slot_bytes);
    const auto sent = Sent(s, 4);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::vector<u32>{0x1010, t.player, 0x7010, 0x138000, 0xFFFFFFFE}))
        << "the mono header, as use_stereo_header says";
    // Sent took four argument words for both commands, but 0x2000 is checked for the player and
    // the address alone, so the comparison stops after three words.
    EXPECT_EQ(std::vector<u32>(sent[1].begin(), sent[1].begin() + 3), (std::vector<u32>{0x2000, t.player, iop}));
    if (t.fn != kFromIop) {
      ASSERT_EQ(s.Calls(game::kIopAlloc).size(), 1u);
      EXPECT_EQ(s.Calls(game::kIopAlloc)[0].Arg(0), t.size);
    }
    if (t.fn == game::kSequenceLoad) {
      const RecordedCall& x = s.Calls(game::kXferStart)[0];
      EXPECT_EQ(x.Arg(0), 0x150000u);
      EXPECT_EQ(x.Arg(1), data);
      EXPECT_EQ(x.Arg(2), 1008u);
      EXPECT_EQ(s.Calls(game::kXferStep).size(), 2u);
    }
    if (t.fn == kFromDisc) {
      EXPECT_EQ(s.Calls(game::kFileOpen)[0].Arg(0), data);
      EXPECT_EQ(s.Calls(game::kFileOpen)[0].Arg(1), 1u);
      EXPECT_EQ(s.Calls(game::kFileSeek)[0].Arg(2), 2u);
      EXPECT_EQ(s.Calls(game::kIopLoad)[0].Arg(0), data);
      EXPECT_EQ(s.Calls(game::kIopLoad)[0].Arg(1), 0x150000u);
    }
    // The cache write-back has to be the last call, after the slot and the commands are done.
    EXPECT_EQ(s.Order().back(), game::kFlushCache);
  }
}

TEST_F(Sequences, RefusalsAndFailures) {
  struct Case {
    std::string name;
    u32 fn, a0;
    bool full;
    // 0x1FFC10 plus the rounded 1008 bytes ends exactly at 0x200000, the end of the 2 MB of IOP
    // memory, and that is already refused.
    u32 alloc;
    i32 reply_1010;
    i32 v0;
    // A claimed slot was filled in before the failure. The full table and player 4 are refused
    // before that and must leave the work area as it was. A release call is expected from the EE
    // loader's two failures, not from the disc loader's.
    bool released, claimed;
  };
  const Case cases[] = {
      {"full even with a0 7", kFromDisc, 7, true, 0x150000, 0, -2, false, false},
      {"a0 4", kFromDisc, 4, false, 0x150000, 0, -1, false, false},
      {"no IOP memory, disc", kFromDisc, 0, false, 0, 0, -1, false, true},
      {"beyond IOP memory, EE", game::kSequenceLoad, 0, false, 0x1FFC10, 0, -1, true, true},
      {"bank refused, EE", game::kSequenceLoad, 0, false, 0x150000, -1, -1, true, true},
      {"bank refused, disc", kFromDisc, 0, false, 0x150000, -1, -1, false, true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Fill();
    if (t.full) {
      // Four used slots together with a0 7 must give -2 and not -1: the search for a slot comes
      // before the test of the player.
      for (u32 i = 0; i < 4; ++i) PutWords(Seq(i), {0x100 + i, 16, 1, i});
    }
    StandIns s;
    const i32 reply = t.reply_1010;
    // The scripted reply is for 0x1010 alone; other commands succeed, so the failure can be put
    // down to the bank.
    s.Add(game::kSoundCommand,
          [reply](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA1] == 0x1010 ? R(reply) : 0; });
    s.Add(game::kFlushCache);
    s.Add(game::kIopAlloc, StandIns::Returns(t.alloc));
    s.Add(game::kXferStart, StandIns::Returns(0));
    s.Add(game::kXferStep, StandIns::Returns(1));
    s.Add(game::kFileOpen, StandIns::Returns(3));
    s.Add(game::kFileSeek, StandIns::Returns(1000));
    s.Add(game::kFileClose, StandIns::Returns(0));
    s.Add(game::kIopLoad, StandIns::Returns(0));
    // Standing in for the release keeps the claimed slot as the loader left it, so its words can
    // be read at the end.
    s.Add(game::kReleaseSeq, StandIns::Returns(0));
    MemorySnapshot snap({{game::kSoundWorkArea, 1240}});
    EXPECT_EQ(Call(t.fn, {t.a0, 6, 0x00300000, 1000}, Returns::kWord).Word(), t.v0);
    EXPECT_EQ(s.Calls(game::kReleaseSeq).size(), t.released ? 1u : 0u);
    if (!t.claimed) {
      EXPECT_EQ(snap.ChangesOutside({}), "");
      continue;
    }
    EXPECT_EQ(Get32(Seq(0) + 8), 6u);
    EXPECT_EQ(Get32(Seq(0)), t.alloc) << "the slot keeps its words";
  }
}

TEST_F(Sequences, ReleaseFreesTheDataAndKeepsPlayerAndBank) {
  StandIns s;
  // The first release, on a slot not in use, must not get as far as kIopFree, or it would use up
  // the -1 meant for the second.
  s.Add(game::kIopFree, StandIns::Script({StandIns::Returns(R(-1)), StandIns::Returns(0)}));
  s.Add(game::kFlushCache);
  EXPECT_EQ(Call(game::kReleaseSeq, {1}, Returns::kWord).Word(), -1) << "not in use";
  PutWords(Seq(1), {0x150000, 1024, 6, 2});
  // A failed free keeps the address, so the slot still counts as in use and the release can be
  // tried again, as the next call does.
  EXPECT_EQ(Call(game::kReleaseSeq, {1}, Returns::kWord).Word(), -1) << "the free failed";
  EXPECT_EQ(Get32(Seq(1)), 0x150000u);
  EXPECT_EQ(Call(game::kReleaseSeq, {1}, Returns::kWord).Word(), 0);
  EXPECT_EQ(GetBytes(Seq(1), 8), std::vector<u8>(8, 0));
  EXPECT_EQ(Get32(Seq(1) + 8), 6u);
  EXPECT_EQ(Get32(Seq(1) + 12), 2u);
  EXPECT_TRUE(CallsAre(s, {game::kIopFree, game::kIopFree, game::kFlushCache}));
}

TEST_F(Sequences, PlayerCommandsTestTheirSlotAndTheDriver) {
  struct Case {
    u32 fn;
    u32 slot;
    u16 enabled;
    bool sent;
    u32 command;
    // Start, stop, pause and resume turn the driver's 1 into -1, while the state query and the
    // volume hand it back as it is. Refusals without a command are -1 too.
    i32 v0;  // with the driver answering 1
  };
  // clang-format off
  const Case cases[] = {
      {game::kSequenceStart, 1, 1, true, 0x2030, -1},     {game::kSequenceStart, 1, 0, false, 0, -1},
      {game::kSequenceStart, 2, 1, false, 0, -1},
      {game::kSequenceStart, 4, 1, false, 0, -1},         {game::kSequenceState, 2, 0, true, 0x2010, 1},
      {game::kSequenceState, 4, 1, false, 0, -1},
      {game::kSequenceStop, 1, 0, true, 0x2040, -1},     {game::kSequenceStop, 2, 1, false, 0, -1},
      {kPauseSeq, 1, 0, true, 0x2050, -1},
      {kResumeSeq, 1, 1, true, 0x2060, -1}, {kResumeSeq, 1, 0, false, 0, -1},
      {game::kSequenceVolume, 2, 0, true, 0x1060, 1},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.fn << " slot " << t.slot << " enabled " << t.enabled);
    Fill();
    PutWords(Seq(1), {0x150000, 1024, 6, 3});
    PutWords(Seq(2), {0, 0, 6, 1});  // never loaded: player 1 left
    Put16(game::kSoundWorkArea + 1238, t.enabled);
    StandIns s;
    s.Add(game::kSoundCommand, StandIns::Returns(1));
    EXPECT_EQ(Call(t.fn, {t.slot, 0x18000}, Returns::kWord).Word(), t.v0);
    if (!t.sent) {
      ASSERT_TRUE(CallsAre(s, {}));
      continue;
    }
    ASSERT_EQ(s.Calls(game::kSoundCommand).size(), 1u);
    const RecordedCall& call = s.Calls(game::kSoundCommand)[0];
    EXPECT_EQ(call.Arg(0), 1u);
    EXPECT_EQ(call.Arg(1), t.command);
    // The command names the player from the slot's last word and not the slot: 3 for slot 1, and 1
    // for slot 2.
    EXPECT_EQ(call.Arg(2), t.slot == 1 ? 3u : 1u);
    if (t.fn == game::kSequenceStart) {
      EXPECT_EQ(call.Arg(3), 0x18000u) << "the repeat request as given";
    }
    if (t.fn == game::kSequenceVolume) {
      // The volume is cut to its low half and sign-extended: 0x18000 leaves 0x8000, which is
      // -32768.
      EXPECT_EQ(call.Arg(3), R(-32768));
    }
  }
  // A successful play answers 0.
  Fill();
  PutWords(Seq(0), {0x150000, 1024, 6, 0});
  StandIns s;
  s.Add(game::kSoundCommand, StandIns::Returns(0));
  EXPECT_EQ(Call(game::kSequenceStart, {0, 1}, Returns::kWord).Word(), 0);
}

TEST_F(Sequences, FileSizeRoundsTo64AndRetriesAndTheFirstLoadAddressStays) {
  struct Case {
    i32 size;
    u32 want;
  };
  const Case cases[] = {{1000, 1024}, {4096, 4096}, {0, 0}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.size);
    StandIns s;
    // The first open and the first seek fail, so the size comes from the third try. A script's
    // last answer repeats, so later opens give 4 again.
    s.Add(game::kFileOpen, StandIns::Script({StandIns::Returns(R(-1)), StandIns::Returns(4)}));
    s.Add(game::kFileSeek, StandIns::Script({StandIns::Returns(R(-5)), StandIns::Returns(R(t.size))}));
    s.Add(game::kFileClose, StandIns::Returns(0));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00300000});
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kFileSize, Returns::kWord).v0, t.want);
    // A failed open has nothing to close, but after the failed seek the descriptor must be closed
    // before the file is opened anew.
    EXPECT_TRUE(CallsAre(s, {game::kFileOpen, game::kFileOpen, game::kFileSeek, game::kFileClose, game::kFileOpen,
                             game::kFileSeek, game::kFileClose}));
    for (const RecordedCall& call : s.Calls(game::kFileClose)) EXPECT_EQ(call.Arg(0), 4u);
    EXPECT_EQ(heads.Count(game::kFileSize), 2u) << "each new try";
  }
  StandIns s;
  s.Add(game::kIopLoad, StandIns::Script({StandIns::Returns(R(-1)), StandIns::Returns(0)}));
  // 0 stands for no load address recorded yet. The first load stores 0x150000 here, and the
  // second, to 0x160000, must not replace it.
  Put32(game::kSoundWorkArea + 1208, 0);
  EXPECT_EQ(Call(game::kFileLoad, {0x00300000, 0x150000}, Returns::kWord).Word(), 0);
  EXPECT_EQ(Call(game::kFileLoad, {0x00300000, 0x160000}, Returns::kWord).Word(), 0);
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1208), 0x150000u);
  EXPECT_EQ(s.Calls(game::kIopLoad).size(), 3u) << "the failed load tried again";
}

}  // namespace
}  // namespace zo2zori::testing
