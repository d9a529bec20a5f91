// Tests of the sound tick, the sequenced music, the BGM and clip streams and the sound start-up
// (generated/guest/lifted_007/00196580.cpp). Expected values are worked numbers: the fade from
// 127 (123, 115, 103, 87, 67, 43, 15, 1), the BGM volume table (1817 for a setting of 1 ...
// 20480 for 127, through the game's own square root), 64 * 129 = 8256.
#include <initializer_list>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_007/00196580_kit.h"

namespace {

using namespace sound_kit;

// Guest addresses of three routines that these tests reach by number. The expected return
// addresses of the calls they make are offsets from these entries, so the poll's first command
// returns to kBgmPoll + 16.
constexpr u32 kSwitch = 0x00196CF8;
constexpr u32 kEffectAgain = 0x00196FE0;
constexpr u32 kBgmPoll = 0x00197748;

// The driver commands sent through F_00278130: a0, code, then a2, a3, t0.
std::vector<std::vector<u32>> Commands(const StandIns& s) {
  std::vector<std::vector<u32>> out;
  for (const RecordedCall& c : s.Calls(game::kSoundCommand))
    out.push_back({Lo32(c.Arg(0)), Lo32(c.Arg(1)), Lo32(c.Arg(2)), Lo32(c.Arg(3)), Lo32(c.Arg(4))});
  return out;
}

// Clears the 36 words of the state record, points the game's pointer at it and marks it as having
// no current entry. It wipes the whole record, so a test has to call it before it writes its own
// fields.
void StateAt() {
  for (u32 a = game::kStateRecord; a < game::kStateRecord + 144; a += 4) Put32(a, 0);
  Put32(kStatePtr, game::kStateRecord);
  // The word at + 96 is the index of the current entry, 0 to 3; 0xFFFFFFFF means none. Zero would
  // already select entry 0, so clearing the record is not enough.
  Put32(game::kStateRecord + 96, 0xFFFFFFFF);
}

// ---- the tick ----

TEST(SoundTick, NoMusicStillUpdatesAndCounts) {
  // The two ticks share one expectation and differ in their middle call: the full tick updates the
  // voices, the refresh calls the reduced routine instead.
  for (u32 tick : {game::kSoundTick, game::kSoundRefresh}) {
    SCOPED_TRACE(::testing::Message() << std::hex << tick);
    Rows rows({tick, game::kMusicPass});
    StandIns s;
    s.Add(game::kSoundCommand);
    s.Add(game::kVoiceUpdate);
    s.Add(game::kReduced);
    s.Add(game::kSendQueue);
    // These two are added although no call is expected. With no current entry the music pass must
    // leave both alone, and the exact call list further down would show it if it did not.
    s.Add(game::kSequenceState);
    s.Add(game::kVolumeStep);
    StateAt();
    // One tick adds 1 to the word at + 108, so 0xFFFFFFFF comes back as 0. The start count gets a
    // nonzero seed for a similar reason: with 11 in it, the clearing to 0 can be seen.
    Put32(game::kStateRecord + 108, 0xFFFFFFFF);
    Put32(kStartCount, 11);
    Context ctx = NewGuestContext();
    CallGuestFrom(ctx, tick, 0x00108ACC);
    EXPECT_TRUE(CallsAre(s, {game::kSoundCommand, tick == game::kSoundTick ? game::kVoiceUpdate : game::kReduced,
                             game::kSendQueue}));
    // Three columns are compared, because the test makes no claim about what the status command
    // carries in a3 and t0.
    const std::vector<u32> status = Commands(s)[0];
    EXPECT_EQ((std::vector<u32>{status[0], status[1], status[2]}), (std::vector<u32>{1, 0x81020, 0x0042F780}));
    EXPECT_EQ(Get32(kStartCount), 0u);
    EXPECT_EQ(Get32(game::kStateRecord + 108), 0u);  // wraps
  }
}

// The pass first advances a running fade, then takes a volume step, then asks whether the current
// sequence still plays. An answer of 1 ends the pass; an answer of 0 makes it start the sequence
// again and step the volume a second time.
TEST(MusicPass, FadeAdvancesAndStoppedEntryRestarts) {
  for (u32 answer : {1u, 0u}) {
    Rows rows({game::kMusicPass});
    StandIns s;
    s.Add(game::kVolumeStep, StandIns::Returns(0x55));
    // Copies the fade word at the moment the volume step is entered. Reading it after the run
    // would not prove that the fade had moved from 1 to 2 before the step used it.
    s.Capture(game::kVolumeStep, {StandIns::At(game::kStateRecord + 100, 4)});
    s.Add(game::kSequenceState, StandIns::Returns(answer));
    s.Add(game::kSequenceStart);
    StateAt();
    // Entry 1 is current with its fade at 1. Sequence numbers sit at + 32 + 4 * entry, so entry 1
    // has its number, 2, at + 36.
    PutRecord(game::kStateRecord, {U32(96, 1), U32(100, 1), U32(36, 2)});
    Context ctx = NewGuestContext();
    const GuestResult r = CallGuest(ctx, game::kMusicPass, Returns::kWord);
    EXPECT_EQ(s.Calls(game::kVolumeStep)[0].windows[0][0], 2);
    EXPECT_EQ(Lo32(s.Calls(game::kSequenceState)[0].Arg(0)), 2u);
    // The first step + 16, the state test + 24, the restart + 32 and its step + 40.
    EXPECT_TRUE(CallsReturnTo(s, game::kMusicPass,
                              {{game::kVolumeStep, answer == 1 ? std::vector<u32>{16} : std::vector<u32>{16, 40}},
                               {game::kSequenceState, {24}},
                               {game::kSequenceStart, std::vector<u32>(answer == 1 ? 0 : 1, 32)}}));
    // While the sequence plays, the result is the state call's own answer, and the entry's flag at
    // + 4 * entry stays as it was. After a restart that flag is 1 and the result is the second
    // volume step's 0x55.
    if (answer == 1) {
      ASSERT_TRUE(CallsAre(s, {game::kVolumeStep, game::kSequenceState}));
      EXPECT_EQ(r.Word(), 1);
      EXPECT_EQ(Get32(game::kStateRecord + 4), 0u);
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kVolumeStep, game::kSequenceState, game::kSequenceStart, game::kVolumeStep}));
      EXPECT_EQ(Lo32(s.Calls(game::kSequenceStart)[0].Arg(0)), 2u);
      EXPECT_EQ(Lo32(s.Calls(game::kSequenceStart)[0].Arg(1)), 1u);
      EXPECT_EQ(Get32(game::kStateRecord + 4), 1u);
      EXPECT_EQ(r.Word(), 0x55);
    }
  }
  // Without a current entry the pass returns -1, and a fade of 0 stays 0: the pass moves on a fade
  // that is running but does not start one.
  Rows rows({game::kMusicPass});
  StandIns s;
  StateAt();
  PutRecord(game::kStateRecord, {U32(100, 0)});
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kMusicPass, Returns::kWord).Word(), -1);
  EXPECT_EQ(Get32(game::kStateRecord + 100), 0u);
}

// Kind 1 moves by the signed step and wraps over four entries: 3 + 1 gives 0, and 0 - 1 gives 3.
// Kind 2 goes to the next entry even with a step of 0, so 3 gives 0. Kind 0 starts the same entry
// again. Kind 5 stops the sequence and starts nothing.
TEST(EntrySwitch, NextEntryBySwitchKind) {
  struct Case {
    u32 kind;
    u32 entry;
    u32 step;
    u32 next;
    bool starts;
  };
  // clang-format off
  const Case cases[] = {
      {1, 0, 1, 1, true},  {1, 3, 1, 0, true},  {1, 0, static_cast<u32>(-1), 3, true},
      {1, 2, static_cast<u32>(-1), 1, true}, {2, 3, 0, 0, true}, {2, 0, 0, 1, true},
      {0, 2, 0, 2, true},  {5, 2, 0, 2, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.kind << " from " << k.entry << " step " << static_cast<i32>(k.step));
    Rows rows({kSwitch});
    StandIns s;
    // The answer 1 says the current sequence is playing, which is the condition for a switch; the
    // last part of the test covers the answer 0.
    s.Add(game::kSequenceState, StandIns::Returns(1));
    s.Add(game::kSequenceStop, StandIns::Returns(0));
    // The start fails with -1 here, and that -1 comes back as the switch's own result. The entry,
    // its flag and the fade are updated all the same.
    s.Add(game::kSequenceStart, StandIns::Returns(static_cast<u64>(-1)));
    StateAt();
    // The four entries have the sequence numbers 10 to 13, so an argument names its entry: from 3
    // to 0 the stop gets 13 and the start gets 10. The fade begins at 9 to show whether it is
    // reset.
    PutRecord(game::kStateRecord, {U32(0 + 4 * k.entry, 1), U32(32, 10), U32(36, 11), U32(40, 12), U32(44, 13),
                       U32(96, k.entry), U32(100, 9), U32(112, k.kind)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(k.step)});
    const GuestResult r = CallGuest(ctx, kSwitch, Returns::kWord);
    EXPECT_EQ(Lo32(s.Calls(game::kSequenceState)[0].Arg(0)), 10 + k.entry);
    EXPECT_EQ(Lo32(s.Calls(game::kSequenceStop)[0].Arg(0)), 10 + k.entry);
    EXPECT_TRUE(CallsReturnTo(s, kSwitch,
                              {{game::kSequenceState, {16}},
                               {game::kSequenceStop, {24}},
                               {game::kSequenceStart, std::vector<u32>(k.starts ? 1 : 0, 32)}}));
    EXPECT_EQ(Get32(game::kStateRecord + 96), k.next);
    // With kind 5 the old sequence has been stopped, but the entry index keeps its value and the
    // fade stays 9, so the checks of a new start do not apply.
    if (!k.starts) {
      ASSERT_TRUE(CallsAre(s, {game::kSequenceState, game::kSequenceStop}));
      EXPECT_EQ(Get32(game::kStateRecord + 100), 9u);
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kSequenceState, game::kSequenceStop, game::kSequenceStart}));
    EXPECT_EQ(Lo32(s.Calls(game::kSequenceStart)[0].Arg(0)), 10 + k.next);
    EXPECT_EQ(r.Word(), -1);
    EXPECT_EQ(Get32(game::kStateRecord + 100), 0u);
    EXPECT_EQ(Get32(game::kStateRecord + 4 * k.next), 1u);
    // Kind 0 goes from entry 2 back to entry 2, whose flag has just been checked to be 1. The old
    // entry's flag can be 0 only when the two entries differ.
    if (k.next != k.entry) {
      EXPECT_EQ(Get32(game::kStateRecord + 4 * k.entry), 0u);
    }
  }
  // A stopped entry is not switched.
  Rows rows({kSwitch});
  StandIns s;
  s.Add(game::kSequenceState, StandIns::Returns(0));
  StateAt();
  // Entry 1 with kind 1 and a step of 1 would move to entry 2 if the sequence were playing, so the
  // unchanged record comes from the state answer alone.
  PutRecord(game::kStateRecord, {U32(96, 1), U32(112, 1)});
  // Taken after the record is seeded and spanning its full 144 bytes, so a change to any field of
  // it would be reported.
  MemorySnapshot snap({{game::kStateRecord, 144}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {1});
  EXPECT_EQ(CallGuest(ctx, kSwitch, Returns::kWord).Word(), 0);
  EXPECT_TRUE(CallsAre(s, {game::kSequenceState}));
  EXPECT_EQ(snap.Describe(), "");
}

// The fade starts at 1 when an entry is current and no fade runs. A fade already at 7 stays at 7,
// since starting over would undo its progress, and without a current entry it stays 0.
TEST(FadeAndRelease, StartsFadeOnlyWhenSteady) {
  struct Case {
    u32 entry, fade, after;
  };
  for (const Case& k : {Case{0, 0, 1}, Case{0, 7, 7}, Case{0xFFFFFFFF, 0, 0}}) {
    Rows rows({game::kMusicRelease});
    StandIns s;
    s.Add(game::kReleaseAll, StandIns::Returns(0x44));
    StateAt();
    PutRecord(game::kStateRecord, {U32(96, k.entry), U32(100, k.fade)});
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kMusicRelease, Returns::kWord).Word(), 0x44);
    ASSERT_TRUE(CallsAre(s, {game::kReleaseAll}));
    // The release-all routine returns straight to this routine's caller, which is why its 0x44
    // arrives as the result. Work added after that call in the routine would break this.
    EXPECT_EQ(s.Calls(game::kReleaseAll)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(Get32(game::kStateRecord + 100), k.after);
  }
}

// The word at + 60 goes out as the effect call's argument, and that call's answer is the result.
TEST(EffectAgain, SendsTheMissionSetting) {
  Rows rows({kEffectAgain, 0x00196C28});
  StandIns s;
  s.Add(game::kEffectSend, StandIns::Returns(7));
  StateAt();
  Put32(game::kStateRecord + 60, 2);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, kEffectAgain, Returns::kWord).Word(), 7);
  EXPECT_EQ(Lo32(s.Calls(game::kEffectSend)[0].Arg(0)), 2u);
  EXPECT_EQ(s.Calls(game::kEffectSend)[0].Ra(), kReturnSentinel);
  // The second routine, 0x00196C28, must leave the record untouched and send no further effect, so
  // the count of effect calls stays at 1.
  MemorySnapshot snap({{game::kStateRecord, 144}});
  CallGuest(ctx, 0x00196C28);
  EXPECT_EQ(snap.Describe(), "");
  EXPECT_EQ(s.Calls(game::kEffectSend).size(), 1u);
}

// ---- sequenced music ----

TEST(VolumeStep, ScaledByTheMusicSetting) {
  // The value sent is setting * volume / 127, cut to a whole number, after the fade has taken 4 *
  // fade off the volume. For setting 100, volume 127 and fade 1 the volume becomes 123, and 12300
  // / 127 gives 96. The stored volume is held at 1 or more: 5 - 12 is stored as 1, and so is a
  // volume of 0.
  struct Case {
    u8 setting;
    u32 volume, fade;
    u32 q, stored;
  };
  const Case cases[] = {{127, 127, 0, 127, 127}, {64, 1, 0, 0, 1}, {64, 0, 0, 0, 1},
                        {100, 127, 1, 96, 123}, {127, 5, 3, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.setting) << " " << k.volume << " fade " << k.fade);
    Rows rows({game::kVolumeStep});
    StandIns s;
    s.Add(game::kSequenceVolume, StandIns::Returns(0x66));
    StateAt();
    Put8(game::kMusicLevel, k.setting);
    // Entry 2 is current and its sequence number, 2, sits at + 40, which is + 32 + 4 * 2.
    PutRecord(game::kStateRecord, {U32(40, 2), U32(96, 2), U32(100, k.fade), U32(104, k.volume)});
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kVolumeStep, Returns::kWord).Word(), 0x66);
    ASSERT_TRUE(CallsAre(s, {game::kSequenceVolume}));
    EXPECT_EQ(Lo32(s.Calls(game::kSequenceVolume)[0].Arg(0)), 2u);
    EXPECT_EQ(Lo32(s.Calls(game::kSequenceVolume)[0].Arg(1)), k.q);
    EXPECT_EQ(Lo32(s.Calls(game::kSequenceVolume)[0].Arg(2)), 127u);
    EXPECT_EQ(Get32(game::kStateRecord + 104), k.stored);
  }
  // No current entry, or an entry without a loaded sequence: -1, nothing sent.
  for (u32 entry : {0xFFFFFFFFu, 0u}) {
    Rows rows({game::kVolumeStep, game::kSequenceFadeOut, game::kMusicVolume});
    StandIns s;
    s.Add(game::kSequenceVolume);
    StateAt();
    // Entry 0 has 0xFFFFFFFF for its sequence number, so both rounds have nothing to send to: the
    // first lacks an entry, the second a sequence.
    PutRecord(game::kStateRecord, {U32(32, 0xFFFFFFFF), U32(96, entry), U32(104, 50)});
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kVolumeStep, Returns::kWord).Word(), -1);
    EXPECT_EQ(CallGuest(ctx, game::kSequenceFadeOut, Returns::kWord).Word(), -1);
    SetArgs(ctx, {80});
    // Setting the volume returns the entry index, -1 or 0. The new 80 is stored as soon as an
    // entry is current, even one without a sequence; with no entry the old 50 stays.
    EXPECT_EQ(CallGuest(ctx, game::kMusicVolume, Returns::kWord).Word(), static_cast<i32>(entry));
    EXPECT_EQ(Get32(game::kStateRecord + 104), entry == 0 ? 80u : 50u);
    EXPECT_TRUE(CallsAre(s, {}));
  }
}

// The fade-out sets the fade to 1 and takes the first step itself; eight music passes add the
// other eight values. Step k takes off 4 * k: 127 - 4 = 123, 123 - 8 = 115, and so on to 43 - 28 =
// 15. The next, 15 - 32, is held at 1, where the last pass finds it again.
TEST(VolumeStep, FadeFrom127ThroughTheTicksMusicPass) {
  Rows rows({game::kVolumeStep, game::kSequenceFadeOut, game::kMusicPass});
  StandIns s;
  s.Add(game::kSequenceVolume);
  // The sequence must count as playing, or each pass would start it again and send a second
  // volume. With the setting at 127 the values sent equal the stored ones.
  s.Add(game::kSequenceState, StandIns::Returns(1));
  StateAt();
  Put8(game::kMusicLevel, 127);
  PutRecord(game::kStateRecord, {U32(32, 1), U32(96, 0), U32(104, 127)});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kSequenceFadeOut, Returns::kWord);
  for (int k = 0; k < 8; ++k) CallGuest(ctx, game::kMusicPass, Returns::kWord);
  std::vector<u32> sent;
  for (const RecordedCall& c : s.Calls(game::kSequenceVolume)) sent.push_back(Lo32(c.Arg(1)));
  EXPECT_EQ(sent, (std::vector<u32>{123, 115, 103, 87, 67, 43, 15, 1, 1}));
}

// Entry 0 is made current before the first step, since a step without a current entry sends
// nothing. The sequence starts at volume 0 and is then raised to 100 * 127 / 127 = 100. The fade
// of 5 left from earlier must end as 0, or the new music would fade at once.
TEST(StartEntry0, StepPlayStep) {
  Rows rows({game::kMusic, game::kVolumeStep});
  StandIns s;
  s.Add(game::kSequenceVolume, StandIns::Returns(0));
  s.Add(game::kSequenceStart);
  StateAt();
  Put8(game::kMusicLevel, 100);
  PutRecord(game::kStateRecord, {U32(32, 3), U32(100, 5)});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kMusic, Returns::kWord);
  ASSERT_TRUE(CallsAre(s, {game::kSequenceVolume, game::kSequenceStart, game::kSequenceVolume}));
  EXPECT_EQ(Lo32(s.Calls(game::kSequenceVolume)[0].Arg(1)), 0u);
  EXPECT_EQ(Lo32(s.Calls(game::kSequenceVolume)[1].Arg(1)), 100u);
  EXPECT_EQ(Lo32(s.Calls(game::kSequenceStart)[0].Arg(0)), 3u);
  EXPECT_EQ(Lo32(s.Calls(game::kSequenceStart)[0].Arg(1)), 1u);
  EXPECT_EQ(Get32(game::kStateRecord + 0), 1u);
  EXPECT_EQ(Get32(game::kStateRecord + 96), 0u);
  EXPECT_EQ(Get32(game::kStateRecord + 100), 0u);
  EXPECT_EQ(Get32(game::kStateRecord + 104), 127u);
}

// The stop goes to the current entry's sequence, while the release depends on slot 0 alone. So
// with entry 1 current, sequence 3 is stopped, and slot 0 decides whether the release is made.
// Either call can be skipped without the other.
TEST(StopAndRelease, ReleasesEntry0AndResetsTheRecord) {
  struct Case {
    u32 entry;
    u32 slot0;
    u64 free_result, bank_result;
    u8 flag;
  };
  for (const Case& k : {Case{1, 2, 0, 0, 0}, Case{0xFFFFFFFF, 2, 0, 0, 0}, Case{1, 2, static_cast<u64>(-1), 0, 1},
                        Case{1, 0xFFFFFFFF, 0, 0, 0}, Case{1, 2, 1, static_cast<u64>(-1), 0}}) {
    SCOPED_TRACE(::testing::Message() << static_cast<i32>(k.entry) << " slot " << static_cast<i32>(k.slot0));
    Rows rows({game::kSoundStep});
    StandIns s;
    s.Add(game::kSequenceStop);
    s.Add(game::kReleaseSeq, StandIns::Returns(k.free_result));
    s.Add(game::kBankRelease, StandIns::Returns(k.bank_result));
    s.Add(game::kVsync);
    StateAt();
    // The flag byte becomes 1 when the sequence's release answers -1. The last case has the bank's
    // release fail instead, and the byte stays 0.
    Put8(0x002B6847, 0);
    PutRecord(game::kStateRecord, {U32(0, 1), U32(8, 1), U32(16, 5), U32(20, 6), U32(32, k.slot0), U32(36, 3),
                                   U32(96, k.entry), U32(100, 4), U32(104, 90), U32(108, 77)});
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kSoundStep);
    std::vector<u32> want;
    if (k.entry != 0xFFFFFFFF) want.push_back(game::kSequenceStop);
    // Slot numbers 0 to 3 count as loaded. The comparison is unsigned, so 0xFFFFFFFF, an empty
    // slot, fails it and no release is expected.
    if (k.slot0 <= 3) want.push_back(game::kReleaseSeq);
    for (u32 a : {game::kVsync, game::kVsync, game::kBankRelease, game::kVsync, game::kVsync}) want.push_back(a);
    ASSERT_EQ(s.Order(), want);
    // The stop + 16 and the release + 24 keep their places when skipped; the blanks + 32, + 40
    // and + 56, + 64 around the bank's release + 48.
    EXPECT_TRUE(CallsReturnTo(s, game::kSoundStep,
                              {{game::kSequenceStop, std::vector<u32>(k.entry != 0xFFFFFFFF ? 1 : 0, 16)},
                               {game::kReleaseSeq, std::vector<u32>(k.slot0 <= 3 ? 1 : 0, 24)},
                               {game::kVsync, {32, 40, 56, 64}},
                               {game::kBankRelease, {48}}}));
    if (k.entry != 0xFFFFFFFF) {
      EXPECT_EQ(Lo32(s.Calls(game::kSequenceStop)[0].Arg(0)), 3u);
    }
    EXPECT_EQ(Lo32(s.Calls(game::kBankRelease)[0].Arg(0)), 5u);
    // The eight words from + 0 go to 0, and the four sequence numbers from + 32 go to 0xFFFFFFFF,
    // the mark for an empty slot, because 0 would be a valid number.
    const std::vector<u32> want_words = {0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    for (u32 w = 0; w < 12; ++w) EXPECT_EQ(Get32(game::kStateRecord + 4 * w), want_words[w]) << w;
    EXPECT_EQ(Get32(game::kStateRecord + 96), 0xFFFFFFFFu);
    EXPECT_EQ(Get32(game::kStateRecord + 100), 0u);
    EXPECT_EQ(Get32(game::kStateRecord + 104), 0u);
    // The tick's counter at + 108 is outside the reset and keeps its 77.
    EXPECT_EQ(Get32(game::kStateRecord + 108), 77u);
    EXPECT_EQ(Get8(0x002B6847), k.flag);
  }
}

// ---- BGM and clip streams ----

TEST(BgmStream, VolumeTableThroughTheSquareRoot) {
  // The volumes follow 20480 * sqrt(m / 127), cut to a whole number. For 64 that is 20480 * 0.7099
  // = 14538, so half the setting still gives about 71 percent of the level.
  struct Case {
    u8 m;
    u32 vol;
  };
  const Case cases[] = {{0, 0},      {1, 1817},   {16, 7269},   {32, 10280},
                        {64, 14538}, {96, 17805}, {100, 18173}, {127, 20480}};
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.m));
    // The square root, its kernel and the NaN test are listed as rows so that the table is
    // computed by the game's own arithmetic and not by the host's.
    Rows rows({game::kMusicStart, game::kSqrt, game::kSqrtKernel, game::kFloatNanTest});
    StandIns s;
    s.Add(game::kSoundCommand);
    s.Add(game::kStreamSetUp27A780);
    // Player 1 is selected, and its setting lies 656 bytes after the first player's, at the same
    // offset 0x201. Writing the wrong player's byte would leave the volume unrelated to the case.
    Put32(game::kModePlayer, 1);
    Put8(game::kProgress + 656 + 0x201, k.m);
    Put8(game::kBgmRequest, 0);
    // The track table has 32 bytes for each track. The word of track 22 must come back as the
    // second argument of the stream set-up.
    Put32(0x01C97650 + 32 * 22, 0x4321);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {22, 0});
    EXPECT_EQ(CallGuest(ctx, game::kMusicStart, Returns::kWord).Word(), 1);
    ASSERT_TRUE(CallsAre(s, {game::kSoundCommand, game::kStreamSetUp27A780}));
    // The volume is sent twice, in a3 and t0, and both must carry the same value.
    EXPECT_EQ(Commands(s)[0], (std::vector<u32>{1, 0x3070, 1, k.vol, k.vol}));
    EXPECT_EQ(Lo32(s.Calls(game::kStreamSetUp27A780)[0].Arg(0)), 1u);
    EXPECT_EQ(Lo32(s.Calls(game::kStreamSetUp27A780)[0].Arg(1)), 0x4321u);
    EXPECT_EQ(Lo32(s.Calls(game::kStreamSetUp27A780)[0].Arg(2)), 0x10000u);
    EXPECT_EQ(Get8(game::kBgmNumber), 22);
  }
}

// One history of commands runs through this whole test: a refused start, two polls, polls with
// nothing to do, a looping start and a stop. The row numbers below depend on that order.
TEST(BgmStream, PendingRequestKeptAndPollStarts) {
  Rows rows({game::kMusicStart, kBgmPoll, game::kSqrt, game::kSqrtKernel, game::kFloatNanTest, game::kStreamStop});
  StandIns s;
  s.Add(game::kStreamSetUp27A780);
  Put8(game::kMusicLevel, 127);
  Put8(game::kBgmRequest, 2);
  Put8(game::kBgmNumber, 7);
  Context ctx = NewGuestContext();
  s.Add(game::kSoundCommand);
  // Asking for track 3 while request 2 waits does not replace it: the result is the waiting 2, and
  // the track number stays 7.
  SetArgs(ctx, {3, 0});
  EXPECT_EQ(CallGuest(ctx, game::kMusicStart, Returns::kWord).Word(), 2);
  EXPECT_EQ(Get8(game::kBgmNumber), 7);

  // Poll: the set-up in progress (0) leaves the request; then the start, once for request 2.
  s.Add(game::kSoundCommand, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1), StandIns::Returns(0)}));
  // The poll first sends 0x30B0 and reads the answer. On 0 it leaves the request for the next
  // call; on 1 it starts the stream, sets the volume and clears the request, so the start happens
  // once.
  CallGuest(ctx, kBgmPoll);
  EXPECT_EQ(Get8(game::kBgmRequest), 2);
  CallGuest(ctx, kBgmPoll);
  EXPECT_EQ(Get8(game::kBgmRequest), 0);
  auto cmds = Commands(s);
  // One command comes from the refused start, two are the polls' tests, and two are the start and
  // its volume.
  ASSERT_EQ(cmds.size(), 5u);
  EXPECT_EQ(cmds[1][1], 0x30B0u);
  EXPECT_EQ(cmds[2][1], 0x30B0u);
  // The fifth column is compared with itself, so nothing is claimed about t0 of the start command.
  EXPECT_EQ(cmds[3], (std::vector<u32>{1, 0x3020, 1, 0, cmds[3][4]}));
  EXPECT_EQ(cmds[4], (std::vector<u32>{1, 0x3070, 1, 20480, 20480}));
  // The poll's test + 16 on both calls, its two commands + 32 and + 40 after the volume's root.
  const auto& sent = s.Calls(game::kSoundCommand);
  EXPECT_EQ((std::vector<u32>{sent[1].Ra(), sent[2].Ra(), sent[3].Ra(), sent[4].Ra()}),
            (std::vector<u32>{kBgmPoll + 16, kBgmPoll + 16, kBgmPoll + 32, kBgmPoll + 40}));
  // A request byte of 0 or 3: nothing.
  for (u8 b : {0, 3}) {
    Put8(game::kBgmRequest, b);
    // Bytes 0 and 3 do not even cause the 0x30B0 test, which is why the count is still 5
    // afterwards.
    CallGuest(ctx, kBgmPoll);
  }
  ASSERT_EQ(Commands(s).size(), 5u);
  // Request 1 starts looping.
  Put8(game::kBgmRequest, 1);
  s.Add(game::kSoundCommand, StandIns::Returns(1));
  CallGuest(ctx, kBgmPoll);
  // Row 5 is the poll's test and row 6 the start. Its a3 is 1 for request 1, where request 2 above
  // gave 0.
  EXPECT_EQ(Commands(s)[6][3], 1u);

  // Stop: both bytes cleared, stop and close of channel 1; v0 = the close's reply, as the game
  // layer sees it on its copy of the context.
  Put8(game::kBgmRequest, 1);
  Put8(game::kClipRequest, 1);
  // The stop answers -1 and the close answers 0, so a result of 0 can only be the close's answer.
  // The failed stop does not keep the close from being sent.
  s.Add(game::kSoundCommand, StandIns::Script({StandIns::Returns(static_cast<u64>(-1)), StandIns::Returns(0)}));
  Context copy = NewGuestContext();
  const GuestResult r = CallGuest(copy, game::kStreamStop, Returns::kWord);
  EXPECT_EQ(r.Word(), 0);
  EXPECT_EQ(Get8(game::kBgmRequest), 0);
  EXPECT_EQ(Get8(game::kClipRequest), 0);
  cmds = Commands(s);
  ASSERT_EQ(cmds[cmds.size() - 2][1], 0x3050u);
  ASSERT_EQ(cmds[cmds.size() - 2][2], 1u);
  EXPECT_EQ(cmds.back()[1], 0x3030u);
  EXPECT_EQ(cmds.back()[2], 1u);
}

// A clip's position is the base of its file plus the word at + 76 of that file's header: 0 + 100
// for file 0 and 5000 + 200 = 5200 for file 1. The different bases and offsets show a mix-up of
// the two files.
TEST(ClipStream, RequestAndPoll) {
  for (u8 file : {0, 1}) {
    Rows rows({game::kStartTrack, game::kAfterSound});
    StandIns s;
    s.Add(game::kSoundCommand);
    s.Add(game::kStreamSetUp27A780);
    Put8(game::kClipFileP0, file);
    Put32(0x00440688, 0x01000000);
    Put32(0x0044068C, 0x01000100);
    Put32(0x01000000 + 76, 100);
    Put32(0x01000100 + 76, 200);
    Put32(0x01C97A50, 0);
    Put32(0x01C97A70, 5000);
    Put8(game::kClipRequest, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {2, 3});
    EXPECT_EQ(CallGuest(ctx, game::kStartTrack, Returns::kWord).Word(), 1);
    EXPECT_EQ(Commands(s)[0], (std::vector<u32>{1, 0x3070, 1, 0x5000, 0x5000}));
    EXPECT_EQ(Lo32(s.Calls(game::kStreamSetUp27A780)[0].Arg(1)), file ? 5200u : 100u);
    EXPECT_EQ(Get8(0x01C97A91), 2);
    EXPECT_EQ(Get8(0x01C97A92), 3);
    // A second request while the first waits also returns 1, but the stored pair stays 2 and 3.
    // The result therefore does not tell the caller whether its own clip was taken.
    SetArgs(ctx, {4, 5});
    EXPECT_EQ(CallGuest(ctx, game::kStartTrack, Returns::kWord).Word(), 1);
    EXPECT_EQ(Get8(0x01C97A91), 2);
    s.Add(game::kSoundCommand, StandIns::Returns(1));
    // The poll returns 1 when it starts the clip. The request is then cleared, so the next poll
    // returns 0 and sends nothing.
    EXPECT_EQ(CallGuest(ctx, game::kAfterSound, Returns::kWord).Word(), 1);
    auto cmds = Commands(s);
    EXPECT_EQ(cmds[3][1], 0x3020u);
    EXPECT_EQ(cmds[3][3], 0u);
    EXPECT_EQ(cmds[4], (std::vector<u32>{1, 0x3070, 1, 0x5000, 0x5000}));
    const auto& sent = s.Calls(game::kSoundCommand);
    // Rows 0 and 1 belong to the two requests; rows 2 to 4 are the poll's test, start and volume.
    EXPECT_EQ((std::vector<u32>{sent[2].Ra(), sent[3].Ra(), sent[4].Ra()}),
              (std::vector<u32>{game::kAfterSound + 16, game::kAfterSound + 24, game::kAfterSound + 32}));
    EXPECT_EQ(Get8(game::kClipRequest), 0);
    EXPECT_EQ(CallGuest(ctx, game::kAfterSound, Returns::kWord).Word(), 0);
    EXPECT_EQ(Commands(s).size(), 5u);
  }
}

// ---- sound state and start-up ----

TEST(SoundStartUp, SpuRegistersThenResetThenState) {
  Rows rows({game::kSoundSystemStartUp});
  StandIns s;
  s.Add(game::kSoundRemote);
  s.Add(game::kDriverReset);
  s.Add(0x00196E70);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kSoundSystemStartUp);
  const auto& w = s.Calls(game::kSoundRemote);
  // Stops the test unless there are exactly ten writes, because the loop below indexes ten of
  // them.
  ASSERT_EQ(w.size(), 10u);
  const u32 want[10][2] = {{0x800, 0xFCC},  {0x801, 0xFCF},  {0xF80, 0},      {0x1080, 0},     {0xF81, 0},
                           {0x1081, 0},     {0x980, 0x3FFF}, {0xA80, 0x3FFF}, {0x981, 0x3FFF}, {0xA81, 0x3FFF}};
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(Lo32(w[k].Arg(0)), 1u);
    EXPECT_EQ(Lo32(w[k].Arg(1)), 0x8010u);
    EXPECT_EQ(Lo32(w[k].Arg(2)), want[k][0]) << k;
    EXPECT_EQ(Lo32(w[k].Arg(3)), want[k][1]) << k;
  }
  EXPECT_EQ(s.Order().back(), 0x00196E70u);
  // The state start-up is the last step and returns straight to the caller of the whole start-up.
  EXPECT_EQ(s.Calls(0x00196E70)[0].Ra(), kReturnSentinel);
  // Ten writes from ten places, then the reset.
  EXPECT_TRUE(
      CallsReturnTo(s, game::kSoundSystemStartUp,
                    {{game::kSoundRemote, {16, 24, 32, 40, 48, 56, 64, 72, 80, 88}}, {game::kDriverReset, {96}}}));
  EXPECT_EQ(s.Order()[10], 0x00278078u);
}

// The first run seeds both players' settings with 127 and sends 0x3FFF. Later runs keep the
// settings and send the selected player's own value.
TEST(SoundStateStartUp, SeedsOnceThenAppliesTheSetting) {
  Rows rows({0x00196E70});
  StandIns s;
  s.Add(game::kDriverConnect);
  s.Add(game::kSoundCommand);
  s.Add(0x00197990);
  s.Add(game::kClearSlots);
  s.Add(game::kResume, StandIns::Returns(1));
  Put32(kStartCount, 5);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, 0x00196E70, Returns::kWord).Word(), 1);
  ASSERT_TRUE(CallsAre(s, {game::kDriverConnect, game::kSoundCommand, 0x00197990, game::kClearSlots,
                           game::kSoundCommand, game::kResume}));
  EXPECT_EQ(s.Calls(game::kResume)[0].Ra(), kReturnSentinel);
  // The first start-up's seeding command + 56; the setting's command + 48 is not made then.
  EXPECT_TRUE(CallsReturnTo(
      s, 0x00196E70,
      {{game::kDriverConnect, {16}}, {game::kSoundCommand, {24, 56}}, {0x00197990, {32}}, {game::kClearSlots, {40}}}));
  auto cmds = Commands(s);
  EXPECT_EQ((std::vector<u32>{cmds[0][0], cmds[0][1], cmds[0][2], cmds[0][3]}),
            (std::vector<u32>{1, 0x100, 10, 0x800}));
  EXPECT_EQ(cmds[1][1], 0x30u);
  // 0x3FFF is 16383 = 127 * 129, the same figure the later runs' formula gives for the seeded
  // setting of 127.
  EXPECT_EQ(cmds[1][2], 0x3FFFu);
  EXPECT_EQ(Get8(0x003B8E80), 127);
  EXPECT_EQ(Get8(0x003B9110), 127);
  // This word reads 1 after the first run. The runs below leave it so and get the setting's
  // command in place of the seeding one.
  EXPECT_EQ(Get32(0x004413C8), 1u);
  EXPECT_EQ(Get32(kStartCount), 0u);
  EXPECT_EQ(Get32(0x003E6B60), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kStatePtr), game::kStateRecord);

  // Later start-ups: player 1's setting 64 gives 8256; 0 gives 0.
  for (u8 b : {64, 0}) {
    // Selects player 1, whose byte at 0x003B9110 lies 656 bytes after the first player's at
    // 0x003B8E80.
    Put32(game::kModePlayer, 1);
    Put8(0x003B9110, b);
    CallGuest(ctx, 0x00196E70, Returns::kWord);
    cmds = Commands(s);
    EXPECT_EQ(cmds.back()[1], 0x30u);
    EXPECT_EQ(cmds.back()[2], b * 129u);
    EXPECT_EQ(cmds.back()[3], b);
    EXPECT_EQ(s.Calls(game::kSoundCommand).back().Ra(), 0x00196E70u + 48) << "the setting's own command";
  }
}

// The voices are stopped and the queue is sent before the three port commands, with two blanks
// between. A second send, the clearing of the slots and two more blanks follow.
TEST(SoundSilencer, StopsVoicesAndThreePorts) {
  Rows rows({0x00197910});
  StandIns s;
  for (u32 a : {game::kStopAll, game::kSendQueue, game::kVsync, game::kSoundCommand, game::kClearSlots}) s.Add(a);
  Context ctx = NewGuestContext();
  CallGuest(ctx, 0x00197910);
  EXPECT_TRUE(CallsAre(s, {game::kStopAll, game::kSendQueue, game::kVsync, game::kVsync, game::kSoundCommand,
                           game::kSoundCommand, game::kSoundCommand, game::kSendQueue, game::kClearSlots, game::kVsync,
                           game::kVsync}));
  auto cmds = Commands(s);
  // The ports are 0, 4 and 5, not a run of numbers, so the expected values come from a list.
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(cmds[k][1], 0x1030u);
    EXPECT_EQ(cmds[k][2], (std::vector<u32>{0, 4, 5})[k]);
  }
  for (const RecordedCall& c : s.Calls(game::kVsync)) EXPECT_EQ(Lo32(c.Arg(0)), 0u);
  EXPECT_TRUE(CallsReturnTo(s, 0x00197910,
                            {{game::kStopAll, {16}},
                             {game::kSendQueue, {24, 72}},
                             {game::kVsync, {32, 40, 88, 96}},
                             {game::kSoundCommand, {48, 56, 64}},
                             {game::kClearSlots, {80}}}));
}

}  // namespace
