// The timer set-up, and the sound driver routines that work on the loaded banks as a whole: the
// driver reset, the whole-output and one-bank switches between the mono and stereo headers, the
// port setters, the free-slot search and the bank slot release with its SPU RAM bookkeeping.
// Strict stand-ins take the place of the command sender and the kernel and IOP heap services;
// expected values are the game's commands, words and addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// Entry addresses in guest memory. The tests call the routines through them and also add small
// offsets to them to check return addresses, which show the place in the routine that made a call.
constexpr u32 kTimerSetUp = 0x00276A18, kToMono = 0x002784E8, kToStereo = 0x00278628, kFreeSlot = 0x00278770,
              kFreeSamples = 0x002793D8, kPriority = 0x002796E8, kVoices = 0x00279708, kVolume = 0x00279728,
              kBankMono = 0x00279780, kBankStereo = 0x00279888;
constexpr u32 kUpload = 0x00279170, kMove = 0x002791D8, kSetSpu = 0x002796C0, kPack = 0x00279430;

// Gives a 32-bit value the 64-bit register form that Arg32 makes, so expected arguments and
// scripted results are compared as whole registers.
u64 R(u32 v) { return Arg32(v); }

// Bank records are 32 bytes each and there are 16 of them, so slot 15 ends at offset 512, just
// where the sequence records of Seq begin.
u32 Bank(u32 i) { return game::kSoundWorkArea + 32 * i; }
// A sequence record is four words: word 0 is non-zero when the slot is in use, word 2 is the bank
// slot it plays, and word 3 is the number sent as the first word of its registration.
u32 Seq(u32 i) { return game::kSoundWorkArea + 512 + 16 * i; }

// A loaded bank: header, mono header, samples in IOP memory and SPU RAM, port and bank number.
void PutBank(u32 i, u32 header, u32 mono, u32 samples_iop, u32 spu, u32 size, u16 port, u8 bank) {
  // These words land at +0, +4, +8, +12, +16 and +20. A non-zero word at +0 is what makes a slot
  // count as used.
  PutWords(Bank(i), {header, mono, samples_iop, spu, 0x100, size});
  Put16(Bank(i) + 24, port);
  // The byte at +26 is the transfer channel. It starts at 0 here, and the upload and move tests
  // expect it to be replaced by their channel argument.
  Put8(Bank(i) + 26, 0);
  Put8(Bank(i) + 27, bank);
  // The word at +28 selects the header: 1 for the one at +0, 0 for the mono one at +4.
  Put32(Bank(i) + 28, 1);
}

// One command: the command word and its argument words 1.. (a2, a3, t0-t2), as text.
struct Sent {
  u32 command;
  // Only the words listed are compared, so an empty list checks the command word alone and says
  // nothing about its arguments.
  std::vector<u32> words;
};
std::string Text(u32 command, const std::vector<u32>& words) {
  std::string out = std::to_string(command) + ":";
  for (u32 w : words) out += " " + std::to_string(w);
  return out;
}
// The commands sent, each with as many words as the expected one names.
::testing::AssertionResult CommandsAre(const StandIns& s, const std::vector<Sent>& want) {
  const auto& calls = s.Calls(game::kSoundCommand);
  std::string got_text, want_text;
  // Runs to the longer of the two lists, so a missing command and an extra one both leave the
  // texts different.
  for (size_t i = 0; i < std::max(calls.size(), want.size()); ++i) {
    const size_t n = i < want.size() ? want[i].words.size() : 0;
    if (i < calls.size()) {
      // Each command must have 1 as its first argument. A wrong value fails at once, before any
      // words are compared.
      if (calls[i].Arg(0) != 1) return ::testing::AssertionFailure() << "command " << i << " does not wait";
      std::vector<u32> words;
      // Argument 0 is the wait flag and argument 1 the command, so word k is argument 2 + k. The
      // cast keeps the low 32 bits, which is why a negative halfword or byte is expected as a
      // value such as 0xFFFFFF81.
      for (size_t k = 0; k < n; ++k) words.push_back(static_cast<u32>(calls[i].Arg(2 + static_cast<int>(k))));
      got_text += Text(static_cast<u32>(calls[i].Arg(1)), words) + "\n";
    }
    if (i < want.size()) want_text += Text(want[i].command, want[i].words) + "\n";
  }
  if (got_text == want_text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "sent:\n" << got_text << "wanted:\n" << want_text;
}
// Gives just the command words in the order sent, for tests where the order matters more than the
// arguments.
std::vector<u32> CommandWords(const StandIns& s) {
  std::vector<u32> out;
  for (const RecordedCall& call : s.Calls(game::kSoundCommand)) out.push_back(static_cast<u32>(call.Arg(1)));
  return out;
}

// ---- the timer set-up ----

TEST(TimerSetUp, ModeAndCompareWrittenAndTheHandlerHookedForTimers0And1) {
  struct Case {
    u32 timer;
    i32 v0;
    bool hooked;
  };
  // Timer 3 is programmed but gets no handler; only 0 and 1 are hooked. Index 4, the first past
  // the end, and 0xFFFFFFFF are refused with -1 and must leave the registers alone.
  const Case cases[] = {{0, 0, true}, {1, 0, true}, {3, 0, false}, {4, -1, false}, {0xFFFFFFFF, -1, false}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.timer);
    ResetRuntime();
    Rows rows({kTimerSetUp});
    StandIns s;
    s.Add(game::kAddIntcHandler, StandIns::Returns(7));
    s.Add(game::kEnableCause, StandIns::Returns(1));
    for (u32 k = 0; k < 4; ++k) {
      // Timer registers repeat every 0x800 bytes, with the mode at +0x10 and the compare value at
      // +0x20. All four timers are cleared so that the check below can show that just the chosen
      // one was written.
      Put32(0x10000010 + 0x800 * k, 0);
      Put32(0x10000020 + 0x800 * k, 0);
    }
    EXPECT_EQ(Call(kTimerSetUp, {t.timer, 0x1C1, 60000, 0x001B3380}, Returns::kWord).Word(), t.v0);
    for (u32 k = 0; k < 4; ++k) {
      const bool mine = k == t.timer;
      // The mask keeps the ten set-up bits and drops the equal and overflow status flags in bits
      // 10 and 11.
      EXPECT_EQ(Get32(0x10000010 + 0x800 * k) & 0x3FF, mine ? 0x1C1u : 0u) << k;
      EXPECT_EQ(Get32(0x10000020 + 0x800 * k), mine ? 60000u : 0u) << k;
    }
    if (!t.hooked) {
      ASSERT_TRUE(CallsAre(s, {}));
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kAddIntcHandler, game::kEnableCause}));
    const RecordedCall& add = s.Calls(game::kAddIntcHandler)[0];
    // Timer interrupts start at cause 9, so timer 0 uses cause 9 and timer 1 cause 10. The cause
    // enabled afterwards has to be the same one.
    EXPECT_EQ(add.Arg(0), 9 + t.timer);
    EXPECT_EQ(add.Arg(1), 0x001B3380u);
    EXPECT_EQ(add.Arg(2), R(0xFFFFFFFF));
    EXPECT_EQ(add.Arg(3), 0x001B3380u);
    EXPECT_EQ(add.Ra(), kTimerSetUp + 16);
    EXPECT_EQ(s.Calls(game::kEnableCause)[0].Arg(0), 9 + t.timer);
  }
}

// ---- the driver reset ----

TEST(SoundReset, ClosesStreamsReleasesWhatIsLoadedAndStopsTheTick) {
  Rows rows({game::kDriverReset});
  StandIns s;
  s.Add(game::kPauseDriver);
  s.Add(game::kSoundCommand, StandIns::Returns(0));
  s.Add(game::kReleaseSeq, StandIns::Returns(0));
  s.Add(game::kBankRelease, StandIns::Returns(0));
  s.Add(game::kFlushCache, StandIns::Returns(0));
  Put32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
  // Two used slots with empty ones around them show that the reset walks past gaps instead of
  // stopping at the first empty slot.
  Put32(Bank(2), 0x100000);
  Put32(Bank(9), 0x110000);
  Put32(Bank(5) + 4, 0x120000) ;  // a mono header alone does not make a slot used
  Put32(Seq(1), 0x130000);
  EXPECT_EQ(Call(game::kDriverReset, {}, Returns::kWord).v0, 0u);
  // Order matters here: the driver is paused first, sequences go before the banks they may play,
  // and the 0x20 command follows the last release. The cache write-back comes at the end.
  ASSERT_TRUE(CallsAre(s, {game::kPauseDriver, game::kSoundCommand, game::kSoundCommand, game::kReleaseSeq,
                           game::kBankRelease, game::kBankRelease, game::kSoundCommand, game::kFlushCache}));
  // No stream is set up in this test, yet 0x3030 is expected for both 0 and 1, so the two closes
  // do not depend on stream state.
  EXPECT_TRUE(CommandsAre(s, {{0x3030, {0}}, {0x3030, {1}}, {0x20, {}}}));
  EXPECT_EQ(s.Calls(game::kReleaseSeq)[0].Arg(0), 1u);
  EXPECT_EQ(s.Calls(game::kBankRelease)[0].Arg(0), 2u);
  EXPECT_EQ(s.Calls(game::kBankRelease)[1].Arg(0), 9u);
  EXPECT_EQ(s.Calls(game::kFlushCache)[0].Arg(0), 0u);
}

// ---- the whole-output switch ----

class OutputSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    Put32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
    // The bank number 0x81 has its top bit set, so it shows the sign extension: the command
    // carries 0xFFFFFF81.
    PutBank(0, 0x100000, 0x108000, 0, 0x5010, 0x1000, 0x0003, 0x81);
    PutBank(1, 0x110000, 0, 0, 0x6010, 0x1000, 4, 1);        // no mono header
    PutBank(3, 0x120000, 0x128000, 0, 0, 0, 5, 2);            // no sample data
    // Port 0xFFFF is read as a signed halfword and goes out as 0xFFFFFFFF.
    PutBank(6, 0x130000, 0x138000, 0, 0x7010, 0x1000, 0xFFFF, 6);
    // The bank word is set to 0xFFFFFFFF because a cleared record would name bank 0, a real slot
    // in this set-up.
    for (u32 i = 0; i < 4; ++i) PutWords(Seq(i), {0, 0, 0xFFFFFFFF, 0});
    // Slot 0 plays bank 6 and slot 3 plays bank 0, the reverse of the bank order, so the expected
    // registrations show that sequences are walked by their own slots.
    PutWords(Seq(0), {0x140000, 0, 6, 2});
    PutWords(Seq(2), {0x150000, 0, 0xFFFFFFFF, 3});  // in use without a bank
    PutWords(Seq(3), {0x160000, 0, 0, 1});
  }
  Rows rows_{{kToMono, kToStereo, kBankMono, kBankStereo}};
};

TEST_F(OutputSwitch, TheTwinsRegisterCompleteBanksAndSequenceBanksWithTheModesHeader) {
  for (u32 stereo : {0u, 1u}) {
    SCOPED_TRACE(stereo);
    StandIns s;
    // Only the resume command 0x40 gets a non-zero reply, so a return value of 0x44 can have come
    // from nowhere else.
    s.Add(game::kSoundCommand, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA1] == 0x40 ? 0x44 : 0; });
    // The mode word and the header words of all the slots start at the opposite setting, so a
    // routine that fails to write one of them is caught.
    Put16(game::kSoundWorkArea + 1236, static_cast<u16>(1 - stereo));
    Put16(game::kSoundWorkArea + 1238, 1);
    for (u32 k = 0; k < 16; ++k) Put32(Bank(k) + 28, 1 - stereo);
    EXPECT_EQ(Call(stereo ? kToStereo : kToMono, {}, Returns::kWord).v0, 0x44u) << "the reply to 0x40";
    // Stereo takes the header at +0 and mono the one at +4. For bank 0 that is 0x100000 against
    // 0x108000.
    const u32 h0 = stereo ? 0x100000 : 0x108000, h6 = stereo ? 0x130000 : 0x138000;
    EXPECT_TRUE(CommandsAre(s, {
                                   {0x50, {}},
                                   {0xC0, {stereo}},
                                   {0x1010, {3, 0x5010, h0, 0xFFFFFF81}},
                                   {0x1010, {0xFFFFFFFF, 0x7010, h6, 6}},
                                   {0x2070, {2, 0x7010, h6, 6, stereo}},
                                   {0x2070, {1, 0x5010, h0, 0xFFFFFF81, stereo}},
                                   {0x40, {}},
                               }));
    // The pause, the mode, the bank and sequence registrations (one place each) and the resume.
    const u32 e = stereo ? kToStereo : kToMono;
    EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{e + 16, e + 24, e + 32, e + 32, e + 40, e + 40, e + 48}));
    EXPECT_EQ(Get16(game::kSoundWorkArea + 1236), stereo);
    EXPECT_EQ(Get16(game::kSoundWorkArea + 1238), 1u) << "queue_enabled unchanged";
    // The form changes in all 16 slots, including the empty ones and banks 1 and 3, for which no
    // registration was sent.
    for (u32 k = 0; k < 16; ++k) EXPECT_EQ(Get32(Bank(k) + 28), stereo) << k;
  }
}

TEST_F(OutputSwitch, AStoppedDriverIsNeitherPausedNorResumed) {
  StandIns s;
  s.Add(game::kSoundCommand, StandIns::Returns(0x44));
  // The halfword at +1238 is zero while the driver is stopped; the switch must then leave out both
  // 0x50 and 0x40.
  Put16(game::kSoundWorkArea + 1238, 0);
  // Every command is answered with 0x44, yet the result is 0: with no resume sent, no other reply
  // is passed on.
  EXPECT_EQ(Call(kToMono, {}, Returns::kWord).v0, 0u);
  EXPECT_EQ(CommandWords(s), (std::vector<u32>{0xC0, 0x1010, 0x1010, 0x2070, 0x2070}));
  // The mode command keeps its own place without the pause before it.
  EXPECT_EQ(ReturnAddresses(s),
            (std::vector<u32>{kToMono + 24, kToMono + 32, kToMono + 32, kToMono + 40, kToMono + 40}));
  EXPECT_EQ(Get16(game::kSoundWorkArea + 1238), 0u);
}

// ---- one bank's header form ----

TEST_F(OutputSwitch, OneBankTwinsRegisterTheBankAndItsSequencesAndReportARefusal) {
  struct Case {
    u32 fn, stereo;
    u16 enabled;
    u32 refuse;  // the command refused (answered 1), 0 none
    std::vector<u32> commands;
    i32 v0;
  };
  // A refused bank registration does not stop the work: the sequences are still sent and only the
  // result becomes -1. A refused sequence ends the sequence loop, but the resume still goes out,
  // so a paused driver is not left paused.
  const Case cases[] = {
      {kBankMono, 0, 1, 0, {0x50, 0x1010, 0x2070, 0x2070, 0x40}, 0},
      {kBankStereo, 1, 0, 0, {0x1010, 0x2070, 0x2070}, 0},
      {kBankMono, 0, 1, 0x1010, {0x50, 0x1010, 0x2070, 0x2070, 0x40}, -1},
      {kBankStereo, 1, 1, 0x2070, {0x50, 0x1010, 0x2070, 0x40}, -1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.fn + t.refuse);
    StandIns s;
    const u32 refuse = t.refuse;
    // A non-zero reply counts as a refusal. With refuse at 0 no command sent matches it, so all of
    // them succeed.
    s.Add(game::kSoundCommand, [refuse](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA1] == refuse ? 1 : 0; });
    Put16(game::kSoundWorkArea + 1238, t.enabled);
    Put32(Bank(6) + 28, 1 - t.stereo);
    PutWords(Seq(1), {0, 0, 6, 7});  // plays bank 6 although not in use
    EXPECT_EQ(Call(t.fn, {6}, Returns::kWord).Word(), t.v0);
    EXPECT_EQ(CommandWords(s), t.commands);
    const u32 h = t.stereo ? 0x130000 : 0x138000;
    std::vector<Sent> want;
    if (t.enabled) want.push_back({0x50, {}});
    want.push_back({0x1010, {0xFFFFFFFF, 0x7010, h, 6}});
    want.push_back({0x2070, {2, 0x7010, h, 6, t.stereo}});  // sequence slot 0 first
    // The refusal falls on the first sequence, number 2, so number 7 in the next slot is never
    // sent.
    if (t.refuse != 0x2070) want.push_back({0x2070, {7, 0x7010, h, 6, t.stereo}});
    if (t.enabled) want.push_back({0x40, {}});
    EXPECT_TRUE(CommandsAre(s, want));
    // The new header form is stored even in the cases that return -1.
    EXPECT_EQ(Get32(Bank(6) + 28), t.stereo);
  }
}

// ---- the port setters ----

TEST(SoundPorts, SettersSendThePortAndTheirValueAndTheVolumeChecksTheSlot) {
  struct Case {
    u32 fn, slot, value;
    bool sent;
    // The value as the driver gets it. Priority and voices keep the low byte, so 0x1FF becomes
    // 0xFF and 0x310 becomes 0x10. Volume keeps the low 16 bits with their sign, so 0x18000
    // becomes 0x8000 and is sent as 0xFFFF8000.
    u32 command, word2;
  };
  // clang-format off
  const Case cases[] = {
      {kPriority, 2, 0x1FF, true, 0x1040, 0xFF},
      {kVoices, 2, 0x310, true, 0x1050, 0x10},
      {kVolume, 3, 0x7F, true, 0x1060, 0x7F},
      {kVolume, 3, 0x18000, true, 0x1060, 0xFFFF8000},
      {kVolume, 16, 0x7F, false, 0, 0},
      {kVolume, 4, 0x7F, false, 0, 0},  // slot not in use
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.fn + t.value);
    ResetRuntime();
    Rows rows({kPriority, kVoices, kVolume});
    StandIns s;
    s.Add(game::kSoundCommand, StandIns::Returns(0x12));
    Put32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
    PutBank(2, 0x100000, 0x108000, 0, 0x5010, 0x100, 0xFFFE, 0);
    PutBank(3, 0x110000, 0x118000, 0, 0x6010, 0x100, 5, 0);
    // The command's reply is handed back unchanged, while a refused slot gives -1 without sending
    // anything.
    EXPECT_EQ(Call(t.fn, {t.slot, t.value}, Returns::kWord).Word(), t.sent ? 0x12 : -1);
    if (!t.sent) {
      EXPECT_TRUE(CallsAre(s, {}));
      continue;
    }
    // Slot 2 holds port 0xFFFE, which is sent sign-extended as 0xFFFFFFFE; the port comes from the
    // bank record, not from the slot number.
    EXPECT_TRUE(CommandsAre(s, {{t.command, {t.slot == 2 ? 0xFFFFFFFE : 5u, t.word2}}}));
  }
}

// ---- the free slot and the release ----

TEST(BankSlots, TheFirstFreeSlotIsTheFirstWithoutAHeader) {
  Rows rows({kFreeSlot});
  Put32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
  Put32(Bank(0), 1);
  Put32(Bank(1), 1);
  // Slot 2 has a mono header but nothing at +0, so it still counts as free and is the answer.
  Put32(Bank(2) + 4, 1);
  EXPECT_EQ(Call(kFreeSlot, {}, Returns::kWord).Word(), 2);
  // With a header in all 16 slots the search has nothing to return and gives -1.
  for (u32 k = 0; k < 16; ++k) Put32(Bank(k), 0x1000 + k);
  EXPECT_EQ(Call(kFreeSlot, {}, Returns::kWord).Word(), -1);
}

// Three banks lie end to end in SPU RAM with the allocation top just after the last, so the
// release tests can follow how the top moves when the highest bank or a lower one goes.
class BankRelease : public ::testing::Test {
 protected:
  void SetUp() override {
    Fill();
  }
  // Kept apart from SetUp so that a test can restore the banks between cases, since each release
  // clears one of them.
  static void Fill() {
    Put32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
    // The ranges join up: 0x5010 + 0x2000 = 0x7010, plus 0x3000 = 0xA010, plus 0x1000 = 0xB010,
    // which is the top stored at +1216.
    PutBank(1, 0x100000, 0x108000, 0x110000, 0x5010, 0x2000, 1, 1);
    PutBank(4, 0x120000, 0x128000, 0x130000, 0x7010, 0x3000, 4, 2);
    PutBank(7, 0x140000, 0x148000, 0, 0xA010, 0x1000, 7, 3);
    Put32(game::kSoundWorkArea + 1216, 0xB010);
  }
  Rows rows_{{game::kBankRelease, kFreeSamples}};
};

TEST_F(BankRelease, FreesTheAreasInOrderAndRecomputesTheAllocationTop) {
  struct Case {
    u32 slot;
    std::vector<u32> freed;
    std::vector<u32> returns;  // the frees' and the cache write-back's return addresses less the entry
    u32 top;
  };
  // The top becomes the end of the highest bank left. Without bank 7 that is bank 4, 0x7010 +
  // 0x3000 = 0xA010; without bank 4 or 1 it is still bank 7, at 0xB010. The sample copy is freed
  // first, then the header, then the mono header. Bank 7 has no copy, so its return addresses
  // begin at 24 rather than 16.
  const Case cases[] = {
      // the highest bank, no sample copy: its SPU RAM comes back
      {7, {0x140000, 0x148000}, {24, 32, 40}, 0xA010},
      // a bank below others: the end of the highest
      {4, {0x130000, 0x120000, 0x128000}, {16, 24, 32, 40}, 0xB010},
      {1, {0x110000, 0x100000, 0x108000}, {16, 24, 32, 40}, 0xB010},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.slot);
    Fill();
    StandIns s;
    s.Add(game::kIopFree, StandIns::Returns(0));
    s.Add(game::kFlushCache);
    // The 1240 bytes reach to the end of the halfword at +1238, so a stray write to another bank
    // or a sequence shows up.
    MemorySnapshot snap({{game::kSoundWorkArea, 1240}});
    EXPECT_EQ(Call(game::kBankRelease, {t.slot}, Returns::kWord).Word(), 0);
    std::vector<u32> freed;
    for (const RecordedCall& call : s.Calls(game::kIopFree)) freed.push_back(static_cast<u32>(call.Arg(0)));
    EXPECT_EQ(freed, t.freed);
    std::vector<u32> returns;
    for (const u32 ra : ReturnAddresses(s)) returns.push_back(ra - game::kBankRelease);
    EXPECT_EQ(returns, t.returns);
    // The four cleared words are the two headers, the sample copy and the SPU address.
    EXPECT_EQ(GetBytes(Bank(t.slot), 16), std::vector<u8>(16, 0));
    EXPECT_EQ(Get32(Bank(t.slot) + 16), 0x100u) << "sizes, port, bank and header form kept";
    EXPECT_EQ(Get32(game::kSoundWorkArea + 1216), t.top);
    EXPECT_EQ(snap.ChangesOutside({{Bank(t.slot), 16}, {game::kSoundWorkArea + 1216, 4}}), "");
    EXPECT_EQ(s.Order().back(), game::kFlushCache);
  }
}

TEST_F(BankRelease, ABadIndexOrAFailedFreeStopsWithMinusOne) {
  {
    // Nothing is registered here because index 16 must be refused before any free or cache call is
    // made.
    StandIns s;
    MemorySnapshot snap({{game::kSoundWorkArea, 1240}});
    EXPECT_EQ(Call(game::kBankRelease, {16}, Returns::kWord).Word(), -1);
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
  StandIns s;
  // The first free, of the header, succeeds and the second, of the mono header, fails. The release
  // stops there, without the cache write-back.
  s.Add(game::kIopFree, StandIns::Script({StandIns::Returns(0), StandIns::Returns(R(0xFFFFFFFF))}));
  s.Add(game::kFlushCache);
  EXPECT_EQ(Call(game::kBankRelease, {7}, Returns::kWord).Word(), -1);
  EXPECT_TRUE(CallsAre(s, {game::kIopFree, game::kIopFree}));
  EXPECT_EQ(Get32(Bank(7)), 0u);
  EXPECT_EQ(Get32(Bank(7) + 4), 0x148000u) << "the area it failed to free stays";
  // The top had already dropped from 0xB010 to the start of bank 7 when the second free failed.
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1216), 0xA010u) << "only given back, not recomputed";
}

TEST_F(BankRelease, TheSampleCopyAloneIsFreedOrKept) {
  StandIns s;
  // Slot 7 has no sample copy and makes no call, so the failure is used up by the first try on
  // slot 4 and the success by the second.
  s.Add(game::kIopFree, StandIns::Script({StandIns::Returns(R(0xFFFFFFFF)), StandIns::Returns(0)}));
  s.Add(game::kFlushCache);
  EXPECT_EQ(Call(kFreeSamples, {7}, Returns::kWord).Word(), -1) << "none";
  EXPECT_EQ(Call(kFreeSamples, {4}, Returns::kWord).Word(), -1) << "the free failed";
  // A failed free leaves the address in place, which is what lets the next call try again.
  EXPECT_EQ(Get32(Bank(4) + 8), 0x130000u);
  EXPECT_EQ(Call(kFreeSamples, {4}, Returns::kWord).Word(), 0);
  EXPECT_EQ(Get32(Bank(4) + 8), 0u);
  EXPECT_EQ(Get32(Bank(4)), 0x120000u);
  EXPECT_TRUE(CallsAre(s, {game::kIopFree, game::kIopFree, game::kFlushCache}));
}

// ---- the sample upload, move and packing ----

class Samples : public ::testing::Test {
 protected:
  void SetUp() override {
    Put32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
    for (u32 i = 0; i < 4; ++i) PutWords(Seq(i), {0, 0, 0xFFFFFFFF, 0});
    // The word at +1212 is where packing starts; the first bank packed goes to 0x5010. The top at
    // +1216 is set well above the banks used here, so raising it and lowering it are both visible.
    Put32(game::kSoundWorkArea + 1212, 0x5010);
    Put32(game::kSoundWorkArea + 1216, 0x40000);
  }
  Rows rows_{{kUpload, kMove, game::kDriverPing, kSetSpu, kPack}};
};

TEST_F(Samples, UploadSendsTheSlotsDataOnItsNewChannel) {
  // The reply is the number of bytes sent. It must equal the bank's size of 0x8000; 0x7FF0 is a
  // short transfer and gives -1.
  for (u32 reply : {0x8000u, 0x7FF0u}) {
    StandIns s;
    s.Add(game::kSoundCommand, StandIns::Returns(reply));
    PutBank(2, 0x0F0000, 0x0F8000, 0x100000, 0x20000, 0x8000, 1, 0);
    EXPECT_EQ(Call(kUpload, {2, 0x101}, Returns::kWord).Word(), reply == 0x8000 ? 0 : -1);
    EXPECT_TRUE(CommandsAre(s, {{0x90, {1, 0, 0x100000, 0x20000, 0x8000}}}));
    // The channel is stored as a byte, so 0x101 becomes 1, and it stays stored when the upload
    // falls short.
    EXPECT_EQ(Get8(Bank(2) + 26), 1u);
  }
}

TEST_F(Samples, MoveChecksTheRangeRegistersWithTheLoadedHeaderAndRaisesTheTop) {
  struct Case {
    u32 address;
    std::vector<Sent> sent;
    i32 v0;
    // The SPU address and the top afterwards. A move raises the top but does not lower it:
    // 0x1DFFBF + 0x8000 = 0x1E7FBF passes 0x40000 and replaces it, while 0x10000 + 0x8000 =
    // 0x18000 leaves it alone. A refused address changes neither.
    u32 spu, top;
  };
  // clang-format off
  const Case cases[] = {
      {0x5000, {}, -1, 0x20000, 0x40000},
      {0x1E0000, {}, -1, 0x20000, 0x40000},  // ends at 0x1e8000
      {0x1DFFBF, {{0x1010, {6, 0x1DFFBF, 0x0F0000, 0xFFFFFFFE}}, {0x90, {0xFFFFFFFF, 0, 0x100000, 0x1DFFBF, 0x8000}}},
       0, 0x1DFFBF, 0x1E7FBF},
      {0x10000, {{0x1010, {6, 0x10000, 0x0F0000, 0xFFFFFFFE}}, {0x90, {0xFFFFFFFF, 0, 0x100000, 0x10000, 0x8000}}}, 0,
       0x10000, 0x40000},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.address);
    StandIns s;
    // Answers the upload with the full 0x8000 bytes, so any -1 in the table comes from the range
    // check.
    s.Add(game::kSoundCommand, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA1] == 0x90 ? 0x8000 : 0; });
    PutBank(2, 0x0F0000, 0x0F8000, 0x100000, 0x20000, 0x8000, 6, 0xFE);
    Put32(Bank(2) + 28, 0);  // the mono header selected: the move still takes the loaded one
    Put32(game::kSoundWorkArea + 1216, 0x40000);
    EXPECT_EQ(Call(kMove, {2, 0xFF, t.address}, Returns::kWord).Word(), t.v0);
    EXPECT_TRUE(CommandsAre(s, t.sent));
    // The channel is written even when the address is refused. In the command it is sign-extended,
    // so 0xFF goes out as 0xFFFFFFFF.
    EXPECT_EQ(Get8(Bank(2) + 26), 0xFFu);
    EXPECT_EQ(Get32(Bank(2) + 12), t.spu);
    EXPECT_EQ(Get32(game::kSoundWorkArea + 1216), t.top);
  }
}

TEST_F(Samples, SetAddressAndChannelState) {
  StandIns s;
  s.Add(game::kSoundCommand, StandIns::Returns(1));
  EXPECT_EQ(Call(kSetSpu, {16, 0x9000}, Returns::kWord).Word(), -1);
  // Slot 15 is the last valid one and 16 the first refused. Setting the address only writes the
  // record; the single command checked below belongs to the ping.
  EXPECT_EQ(Call(kSetSpu, {15, 0x9000}, Returns::kWord).Word(), 0);
  EXPECT_EQ(Get32(Bank(15) + 12), 0x9000u);
  EXPECT_EQ(Call(game::kDriverPing, {1}, Returns::kWord).Word(), 1);
  EXPECT_TRUE(CommandsAre(s, {{0x80, {1, 0}}}));
}

TEST_F(Samples, PackMovesBanksDownInAddressOrderAndRegistersTheSequenceBanks) {
  StandIns s;
  s.Add(game::kSoundCommand, [](Context& c) {
    // The fifth command word, in t2, is the size of the upload. Returning it makes each transfer
    // look complete, whatever the bank's size.
    c.gpr[lifted::kV0] = c.gpr[lifted::kA1] == 0x90 ? c.gpr[lifted::kT2] : 0;  // the whole count
  });
  s.Add(game::kFlushCache);
  // Slot 5 lies above slot 9 in SPU RAM, so slot order and address order differ and the expected
  // list can tell which one is followed.
  PutBank(5, 0x100000, 0x108000, 0x110000, 0x30000, 0x1000, 5, 1);
  PutBank(9, 0x120000, 0x128000, 0x130000, 0x10000, 0x2000, 9, 2);
  // Bank 9 is set to mono, so after its move it must be registered with 0x128000 instead of
  // 0x120000.
  Put32(Bank(9) + 28, 0);
  Put8(Bank(9) + 26, 1);
  PutBank(3, 0x140000, 0x148000, 0, 0x20000, 0x800, 3, 3);  // no IOP copy: neither moved nor counted
  PutWords(Seq(1), {0x150000, 0, 5, 7});
  PutWords(Seq(2), {0, 0, 9, 8});  // not in use
  EXPECT_EQ(Call(kPack, {}, Returns::kWord).Word(), 0);
  // Bank 9 is the lowest and moves to 0x5010; bank 5 follows at 0x5010 + 0x2000 = 0x7010. Each
  // upload has a channel state command before and after it, and the bank is registered only then.
  // The sequence playing bank 5 is registered again with 0x1010 under its own number 7, while the
  // unused one on bank 9 is passed over.
  EXPECT_TRUE(CommandsAre(s, {
                                 {0x80, {1, 1}},
                                 {0x90, {1, 0, 0x130000, 0x5010, 0x2000}},
                                 {0x80, {1, 1}},
                                 {0x1010, {9, 0x5010, 0x128000, 2}},
                                 {0x80, {0, 1}},
                                 {0x90, {0, 0, 0x110000, 0x7010, 0x1000}},
                                 {0x80, {0, 1}},
                                 {0x1010, {5, 0x7010, 0x100000, 1}},
                                 {0x1010, {7, 0x7010, 0x100000, 1}},
                             }));
  EXPECT_EQ(Get32(Bank(9) + 12), 0x5010u);
  EXPECT_EQ(Get32(Bank(5) + 12), 0x7010u);
  EXPECT_EQ(Get32(Bank(3) + 12), 0x20000u);
  // The new top is the end of the last bank packed: 0x7010 + 0x1000 = 0x8010.
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1216), 0x8010u);
  EXPECT_EQ(s.Order().back(), game::kFlushCache);
}

TEST_F(Samples, PackLeavesABankAtThePackingAddressAndStopsAtAShortUpload) {
  StandIns s;
  // Only 0x10 of the 0x1000 bytes are reported as sent, so the first upload counts as failed.
  s.Add(game::kSoundCommand, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA1] == 0x90 ? 0x10 : 0; });
  // This bank is already at the packing address, so no command is sent for it, but its size still
  // counts: the next bank goes to 0x5010 + 0x1000 = 0x6010.
  PutBank(0, 0x100000, 0x108000, 0x110000, 0x5010, 0x1000, 0, 0);
  PutBank(1, 0x120000, 0x128000, 0x130000, 0x9000, 0x1000, 1, 0);
  EXPECT_EQ(Call(kPack, {}, Returns::kWord).Word(), -1);
  // Nothing follows the short upload: neither the second state command nor the registration is
  // sent.
  EXPECT_TRUE(CommandsAre(s, {{0x80, {0, 1}}, {0x90, {0, 0, 0x130000, 0x6010, 0x1000}}}));
  EXPECT_EQ(Get32(Bank(0) + 12), 0x5010u);
  EXPECT_EQ(Get32(Bank(1) + 12), 0x6010u) << "moved before the upload";
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1216), 0x40000u) << "top unchanged";
}

}  // namespace
}  // namespace zo2zori::testing
