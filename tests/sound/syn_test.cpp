// The sound-bank synthesizer at the level of its mixer calls: synthetic banks in IOP memory
// (tests/support/sound_bank_kit.h), MIDI bytes through the input streams, and a recording fake of
// the mixer interface (tests/sound/fake_mixer.h) in place of the real one. The expected pitches,
// pans and states are worked out by hand, apart from the synthesizer's code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

#include "game/sound/iop_data.h"
#include "game/sound/mixer.h"
#include "game/sound/syn.h"
#include "host/base/reset.h"
#include "tests/sound/fake_mixer.h"
#include "tests/support/sound_bank_kit.h"

namespace zo2zori {
namespace {

namespace syn = kv2::sound::syn;
namespace fake = testing::fake_mixer;
namespace bank = testing::bank;
using fake::Call;

constexpr u32 kBank = 0x10000;  // IOP address of the bank
constexpr u32 kBase = 0x5000;   // the bank's sound-memory base

// The calls of one operation as (core, voice, value...) rows.
std::vector<std::vector<i64>> Args(const std::string& op) {
  std::vector<std::vector<i64>> rows;
  for (const Call& c : fake::Calls(op)) rows.push_back(c.args);
  return rows;
}

// The calls that change the mixer (not the reads), as text.
std::vector<std::string> Writes() {
  std::vector<std::string> out;
  for (const Call& c : fake::F().calls) {
    if (c.op != "GetVoiceEnv" && c.op != "GetCoreEndMask" && c.op != "GetEffect") out.push_back(c.Text());
  }
  return out;
}

class Syn : public ::testing::Test {
 protected:
  void SetUp() override {
    syn::Init();
    Envelopes(5000);  // voices sound until a test lets them fall silent
  }

  // Writes the bank at kBank and registers it in a slot of a port.
  static bank::Layout Use(const bank::Bank& b, u32 port = 0, u32 slot = 0) {
    const bank::Layout layout = bank::Write(kBank, b);
    EXPECT_EQ(syn::Load(port, kBase, kBank, slot), 0);
    return layout;
  }
  static void Midi(std::initializer_list<u8> bytes, u32 port = 0) {
    const std::vector<u8> v(bytes);
    ASSERT_TRUE(syn::StreamAppend(port, v.data(), static_cast<u32>(v.size())));
  }
  // The bytes, then a tick.
  static void Play(std::initializer_list<u8> bytes, u32 port = 0) {
    Midi(bytes, port);
    syn::Tick();
  }
  static syn::Voice& V(u32 core, u32 index) { return syn::TheSynth().pool[core * 24 + index]; }
  static u8 State(u32 core, u32 index) { return syn::TheSynth().status.state[core * 24 + index]; }
  static syn::Channel& Ch(u32 channel, u32 port = 0) { return syn::TheSynth().ports[port].channels[channel]; }
  // Every voice of the fake answers this envelope level.
  static void Envelopes(u32 level) {
    for (auto& core : fake::F().envelope) std::fill(std::begin(core), std::end(core), level);
  }
  // The voice that holds or held this note last (by its flags), or null.
  static syn::Voice* WithNote(u8 note) {
    for (syn::Voice& v : syn::TheSynth().pool) {
      if (v.flags != 0 && v.note == note) return &v;
    }
    return nullptr;
  }
  // The last pitch sent to a voice (-1: none).
  static i64 LastPitch(u32 core, u32 index) {
    i64 pitch = -1;
    for (const auto& a : Args("SetVoicePitch")) {
      if (a[0] == core && a[1] == index) pitch = a[2];
    }
    return pitch;
  }
};

// ---- a one-sample bank, worked out by hand ----

TEST_F(Syn, AOneSampleBankStartsItsFirstNoteOnVoice23AtPitch4096) {
  Use(bank::OneSample());
  fake::Clear();
  Play({0xC0, 0, 0x90, 60, 100});
  // Volume 127 x 127 x 127 x velocity 100 / 16384 = 12502, centred; the sample at the bank's base.
  const std::vector<std::string> expected = {
      "SetVoiceVolume(0, 23, 12502, 12502)", "SetVoicePitch(0, 23, 4096)", "SetVoiceSample(0, 23, 20480)",
      "SetVoiceAdsr(0, 23, 15, 0)",          "SetVoiceRouting(0, 23, 1, 1, 1, 1)", "KeyOn(0, 23)"};
  EXPECT_EQ(Writes(), expected) << fake::Dump();
  EXPECT_EQ(State(0, 23), 0xA0);  // used, keyed on, port 0
  EXPECT_EQ(syn::VoiceStatus()->active, 1u);
  // A steady note costs no further mixer writes.
  fake::Clear();
  for (int i = 0; i < 5; ++i) syn::Tick();
  EXPECT_TRUE(Writes().empty()) << fake::Dump();
}

TEST_F(Syn, PitchFollowsTheNoteTheRootAndTheSampleRate) {
  struct Case {
    u16 rate;
    u8 note;
    i64 pitch;
  };
  // 4096 at the root; an octave doubles; from 24 semitones up 0x3FFF, scaled by the pitch base
  // (44100 Hz: 44100 x 65536 / 48000 = 60211).
  for (const Case& c : {Case{48000, 60, 4096}, Case{48000, 72, 8192}, Case{48000, 48, 2048}, Case{48000, 61, 4340},
                        Case{48000, 59, 3866}, Case{48000, 84, 0x3FFF}, Case{48000, 127, 0x3FFF},
                        Case{44100, 60, 3763}, Case{44100, 84, 15051}, Case{24000, 72, 4096}}) {
    testing::ResetRuntime();
    syn::Init();
    Use(bank::OneSample(c.rate));
    Play({0xC0, 0, 0x90, c.note, 100});
    EXPECT_EQ(LastPitch(0, 23), c.pitch) << c.rate << " Hz, note " << int{c.note};
  }
}

TEST_F(Syn, VoicesAlternateCoresAndAFreedVoiceIsReusedLast) {
  Use(bank::OneSample());
  Play({0xC0, 0, 0x90, 60, 100, 0x90, 72, 100, 0x90, 64, 100});
  EXPECT_EQ(Args("KeyOn"), (std::vector<std::vector<i64>>{{0, 23}, {1, 23}, {0, 22}}));
  EXPECT_EQ(LastPitch(1, 23), 8192);
  // Released and silent, voice 23 of core 0 goes to the front of its free list.
  Play({0x80, 60});
  EXPECT_EQ(State(0, 23), 0xB0);  // released
  fake::F().envelope[0][23] = 0;
  syn::Tick();
  EXPECT_EQ(State(0, 23), 0x80);  // free, used once
  fake::Clear();
  Play({0x90, 65, 100, 0x90, 66, 100});
  EXPECT_EQ(Args("KeyOn"), (std::vector<std::vector<i64>>{{0, 21}, {1, 22}}));
}

TEST_F(Syn, ThePanLawGivesTheLeftAndRightFactors) {
  // pan = |program pan| + |split pan| + |sample pan| - 128, clamped to 0..127.
  struct Case {
    u8 program, split, sample;
    double left, right;  // factors /128
  };
  std::vector<std::vector<i64>> volumes;
  for (const Case& c : {Case{64, 64, 64, 128, 128}, Case{0, 0, 0, 128, 0}, Case{127, 127, 127, 0, 128},
                        Case{64, 64, 65, 125, 128}, Case{64, 64, 63, 128, 125}, Case{64, 64, 2, 128, 2},
                        Case{64, 64, 126, 2, 128}}) {
    testing::ResetRuntime();
    syn::Init();
    bank::Bank b = bank::OneSample();
    b.programs[0]->pan = c.program;
    b.programs[0]->splits[0].pan = c.split;
    b.samples[0]->pan = c.sample;
    Use(b);
    Play({0xC0, 0, 0x90, 60, 100});
    const auto v = Args("SetVoiceVolume").at(0);
    // 12502 at unity.
    EXPECT_EQ(v[2], static_cast<i64>(12502 * c.left) >> 7) << int{c.sample};
    EXPECT_EQ(v[3], static_cast<i64>(12502 * c.right) >> 7) << int{c.sample};
  }
}

TEST_F(Syn, Controller10OffsetsThePanAndMonoCentresIt) {
  Use(bank::OneSample());
  // Controller 10: 0 and 1 give -63, 2 gives -62, 64 gives 0, 127 gives 63.
  for (auto [value, offset] : {std::pair<u8, int>{0, -63}, {1, -63}, {2, -62}, {64, 0}, {127, 63}}) {
    Play({0xB0, 10, value});
    EXPECT_EQ(Ch(0).pan_offset, offset) << int{value};
  }
  Play({0xB0, 10, 0, 0xC0, 0, 0x90, 60, 100});  // pan 64 - 63 = 1: the right side silent
  EXPECT_EQ(Args("SetVoiceVolume").back()[3], 0);
  fake::Clear();
  Play({0xB0, 10, 127});  // 127: the left side silent, sent in the voice pass
  EXPECT_EQ(Writes(), std::vector<std::string>{"SetVoiceVolume(0, 23, 0, 12502)"});
  fake::Clear();
  ASSERT_EQ(syn::SetOutputMode(0), 0);
  Play({0xB0, 10, 0});
  EXPECT_EQ(Writes(), std::vector<std::string>{"SetVoiceVolume(0, 23, 12502, 12502)"});
  EXPECT_EQ(syn::SetOutputMode(2), -1);
  EXPECT_EQ(syn::SetOutputMode(1), 0);
  EXPECT_FALSE(syn::TheSynth().mono);
}

TEST_F(Syn, VolumeAndExpressionScaleTheMixedVolume) {
  Use(bank::OneSample());
  // Data bytes above 127 count as 127 (255 would scale to 257, which the byte cannot hold).
  for (auto [value, scaled] :
       {std::pair<u8, int>{127, 128}, {64, 64}, {0, 0}, {100, 100}, {128, 128}, {200, 128}, {255, 128}}) {
    Play({0xB0, 7, value, 0xB0, 11, value});
    EXPECT_EQ(Ch(0).volume, scaled) << int{value};
    EXPECT_EQ(Ch(0).expression, scaled) << int{value};
  }
  Play({0xB0, 7, 127, 0xB0, 11, 127, 0xC0, 0, 0x90, 60, 100});
  fake::Clear();
  Play({0xB0, 7, 64});  // half the channel volume: 12502 x 64 / 128
  EXPECT_EQ(Writes(), std::vector<std::string>{"SetVoiceVolume(0, 23, 6251, 6251)"});
  fake::Clear();
  Play({0xB0, 11, 64});  // and half the expression
  EXPECT_EQ(Writes(), std::vector<std::string>{"SetVoiceVolume(0, 23, 3125, 3125)"});
  // The port volume (256 unity) scales what is sent.
  fake::Clear();
  syn::SetVolume(0, 512);
  syn::Tick();
  EXPECT_EQ(Writes(), std::vector<std::string>{"SetVoiceVolume(0, 23, 6250, 6250)"});
  EXPECT_EQ(syn::SetVolume(16, 1), -1);
}

TEST_F(Syn, BendMovesThePitchByTheSplitsRanges) {
  bank::Bank b = bank::OneSample();
  b.programs[0]->splits[0].bend_down = 128;  // one semitone
  b.programs[0]->splits[0].bend_up = 256;    // two
  Use(b);
  Play({0xC0, 0, 0x90, 60, 100});
  Play({0xE0, 0x00, 0x00});  // -8192: offset -128, the previous semitone exactly
  EXPECT_EQ(LastPitch(0, 23), 3866);
  EXPECT_EQ(Ch(0).bend, -8192);
  fake::Clear();
  Play({0xE0, 0x00, 0x00});  // the same bend: nothing
  EXPECT_EQ(LastPitch(0, 23), -1);
  Play({0xE0, 0x7F, 0x7F});  // 8191: offset 255
  EXPECT_EQ(V(0, 23).bend_offset, 255);
  Play({0xE0, 0x00, 0x60});  // 4096: one semitone up
  EXPECT_EQ(LastPitch(0, 23), 4340);
  Play({0xE0, 0x00, 0x40});  // centre
  EXPECT_EQ(LastPitch(0, 23), 4096);
  // A bend set before the note applies at its key-on.
  Play({0xE0, 0x00, 0x00, 0x90, 72, 100});
  EXPECT_EQ(LastPitch(1, 23), 3866 * 2);
}

TEST_F(Syn, ProgramChangeSelectsByBankNumberAndIndex) {
  bank::Bank b = bank::OneSample();
  b.programs.push_back(std::nullopt);  // 1: absent
  bank::Program silent;                // 2: no splits
  b.programs.push_back(silent);
  b.programs.push_back(b.programs[0]);  // 3
  Use(b, 0, 2);
  syn::Channel& ch = Ch(0);
  Play({0xB0, 0, 2, 0xC0, 3});
  EXPECT_NE(ch.program, 0u);
  // Above the highest index, absent, no splits, another bank number: nothing selected, silent.
  for (std::initializer_list<u8> change : {std::initializer_list<u8>{0xC0, 4}, {0xC0, 1}, {0xC0, 2},
                                           {0xB0, 0, 0, 0xC0, 3}, {0xB0, 0, 8, 0xC0, 3}}) {
    Play({0xB0, 0, 2, 0xC0, 3});
    ASSERT_NE(ch.program, 0u);
    Play(change);
    EXPECT_EQ(ch.program, 0u);
    EXPECT_EQ(ch.program_bank, nullptr);
  }
  fake::Clear();
  Play({0x90, 60, 100});
  EXPECT_TRUE(fake::Calls("KeyOn").empty());
  // Dropping the bank keeps a program already selected.
  Play({0xB0, 0, 2, 0xC0, 3});
  EXPECT_EQ(syn::Load(0, 0, kBank, 2), 0);
  EXPECT_EQ(syn::TheSynth().ports[0].banks[2].prog, 0u);
  EXPECT_NE(ch.program, 0u);
}

// ---- bank registration and the input streams ----

TEST_F(Syn, LoadChecksEveryChunkTag) {
  const bank::Layout layout = bank::Write(kBank, bank::OneSample());
  EXPECT_EQ(syn::Load(16, kBase, kBank, 0), -1);
  EXPECT_EQ(syn::Load(0, kBase, kBank, 8), -1);
  ASSERT_EQ(syn::Load(3, kBase, kBank, 7), 0);
  const syn::BankRecord& r = syn::TheSynth().ports[3].banks[7];
  EXPECT_EQ(r.head, kBank + 16);
  EXPECT_EQ(r.prog, kBank + layout.prog);
  EXPECT_EQ(r.sset, kBank + layout.sset);
  EXPECT_EQ(r.smpl, kBank + layout.smpl);
  EXPECT_EQ(r.vagi, kBank + layout.vagi);
  EXPECT_EQ(r.sample_base, kBase);
  // Each tag spoiled in turn: refused, the slot left empty.
  for (u32 at : {0u, 16u, layout.prog, layout.sset, layout.smpl, layout.vagi}) {
    bank::Write(kBank, bank::OneSample());
    ASSERT_EQ(syn::Load(3, kBase, kBank, 7), 0);
    kv2::sound::IopWrite8(kBank + at + 7, '?');
    EXPECT_EQ(syn::Load(3, kBase, kBank, 7), -1) << at;
    EXPECT_EQ(r.prog, 0u) << at;
    EXPECT_EQ(r.sample_base, 0u) << at;
  }
  // A zero base or address empties the slot.
  bank::Write(kBank, bank::OneSample());
  ASSERT_EQ(syn::Load(3, kBase, kBank, 7), 0);
  EXPECT_EQ(syn::Load(3, 0, kBank, 7), 0);
  EXPECT_EQ(r.prog, 0u);
  // The tag check's own edges: the last 8 bytes of IOP memory, and one byte further.
  bank::PutIop(0x1FFFF8, {'I', 'E', 'C', 'S', 's', 'r', 'e', 'V'});
  EXPECT_TRUE(kv2::sound::IopMagic(0x1FFFF8, "IECSsreV"));
  EXPECT_TRUE(kv2::sound::IopMagic(0xBFFFFFF8, "IECSsreV"));  // only the offset counts
  EXPECT_FALSE(kv2::sound::IopMagic(0x1FFFF9, "IECSsreV"));
}

TEST_F(Syn, StreamsTakeWhatFitsWholeOrNothing) {
  std::vector<u8> bytes(1000, 0x00);
  EXPECT_TRUE(syn::StreamAppend(4, bytes.data(), 1000));
  EXPECT_FALSE(syn::StreamAppend(4, bytes.data(), 25));  // one more than the space left
  EXPECT_EQ(syn::TheSynth().streams[4].length, 1000u);
  EXPECT_TRUE(syn::StreamAppend(4, bytes.data(), 24));  // exactly the space left
  EXPECT_FALSE(syn::StreamAppend(4, bytes.data(), 1));
  EXPECT_TRUE(syn::StreamAppend(4, bytes.data(), 0));
  EXPECT_FALSE(syn::StreamAppend(16, bytes.data(), 1));
  syn::StreamClear(4);
  syn::StreamClear(16);
  EXPECT_EQ(syn::TheSynth().streams[4].length, 0u);
  // A tick empties every stream it parses.
  EXPECT_TRUE(syn::StreamAppend(15, bytes.data(), 3));
  syn::Tick();
  EXPECT_EQ(syn::TheSynth().streams[15].length, 0u);
}

TEST_F(Syn, TheParserSkipsStrayDataSysexAndCutMessages) {
  Use(bank::OneSample());
  // 0x8n takes one data byte: the stray velocity after it is skipped; no running status either.
  Play({0xC0, 0, 0x90, 60, 100, 0x80, 60, 64, 62, 100});
  EXPECT_EQ(Args("KeyOn").size(), 1u);
  EXPECT_EQ(State(0, 23), 0xB0);
  // Velocity 0 is a note-off.
  Play({0x90, 61, 100, 0x90, 61, 0});
  EXPECT_EQ(State(1, 23), 0xB0);
  // A sysex is skipped through its 0xF7, other system bytes alone; 0xAn and 0xDn do nothing.
  fake::Clear();
  Play({0xF0, 0x90, 62, 100, 0xF7, 0xF8, 0xFE, 0xA0, 62, 1, 0xD0, 5, 0x90, 63, 100});
  EXPECT_EQ(Args("KeyOn"), (std::vector<std::vector<i64>>{{0, 22}}));
  // A sysex to the end of the stream swallows the rest.
  fake::Clear();
  Play({0xF0, 0x90, 64, 100});
  EXPECT_TRUE(fake::Calls("KeyOn").empty());
  // A message cut off by the end loses its rest; the next tick starts afresh.
  Play({0x90, 65});
  Play({100, 0x90, 66, 100});
  EXPECT_EQ(Args("KeyOn"), (std::vector<std::vector<i64>>{{1, 22}}));
  EXPECT_EQ(V(1, 22).note, 66);
  // Ports parse their own streams: port 1 has no program.
  fake::Clear();
  Play({0x90, 60, 100}, 1);
  EXPECT_TRUE(fake::Calls("KeyOn").empty());
}

// ---- layering ----

TEST_F(Syn, ANoteSoundsEveryMatchingSampleOfEveryMatchingSplit) {
  bank::Bank b;
  bank::Program p;
  p.splits = {bank::Split{0, 0, 127}, bank::Split{1, 50, 70}, bank::Split{2, 61, 127}, bank::Split{3, 0, 127},
              bank::Split{9, 0, 127}};
  b.programs.push_back(p);
  b.sets.push_back(bank::SampleSet{0, 127, {0, 1, 2, 7, 3}});  // 2: velocities 0-50; 7 above the highest; 3 absent
  b.sets.push_back(bank::SampleSet{0, 127, {4}});
  b.sets.push_back(bank::SampleSet{0, 127, {0}});               // split 2 starts above note 60
  b.sets.push_back(bank::SampleSet{101, 127, {0}});             // velocities above 100
  for (u16 d : {0, 1, 2, 0, 3}) b.samples.push_back(bank::Sample{.data = d, .root = static_cast<u8>(60 + d)});
  b.samples[2]->velocity_high = 50;
  b.samples[3] = std::nullopt;
  b.samples.push_back(bank::Sample{.data = 4});  // 5: its data has no sample
  b.samples.push_back(bank::Sample{.data = 9});  // 6: its data index is above the highest
  b.sets[1]->samples.push_back(5);
  b.sets[1]->samples.push_back(6);
  for (u32 offset : {0x0u, 0x100u, 0x200u, 0x300u, 0xFFFFFFFFu}) b.data.push_back(bank::SampleData{offset, 48000});
  Use(b);
  Play({0xC0, 0, 0x90, 60, 100});
  // Split 0: samples 0 and 1; split 1: sample 4; splits 2-4 nothing.
  const auto samples = Args("SetVoiceSample");
  ASSERT_EQ(samples.size(), 3u) << fake::Dump();
  EXPECT_EQ(samples[0][2], kBase + 0x000);
  EXPECT_EQ(samples[1][2], kBase + 0x100);
  EXPECT_EQ(samples[2][2], kBase + 0x300);
  EXPECT_EQ(syn::TheSynth().ports[0].voice_count, 3u);
  EXPECT_EQ(Ch(0).on_list.Size(), 3u);
  // Each layer has its own root: sample 1 (root 61) sounds a semitone lower.
  EXPECT_EQ(Args("SetVoicePitch")[1][2], 3866);
  // All three end with the note.
  Play({0x80, 60});
  EXPECT_EQ(Ch(0).release_list.Size(), 3u);
  EXPECT_TRUE(Ch(0).on_list.Empty());
}

// ---- releases ----

TEST_F(Syn, TheDamperHoldsReleasedNotesUntilItIsLifted) {
  Use(bank::OneSample());
  // Notes 60, 62 and 64 on voices 23 of core 0, 23 of core 1 and 22 of core 0.
  Play({0xC0, 0, 0xB0, 64, 127, 0x90, 60, 100, 0x90, 62, 100, 0x90, 64, 100});
  fake::Clear();
  Play({0x80, 60, 0x80, 62, 0x80, 64});
  EXPECT_TRUE(fake::Calls("KeyOff").empty());
  EXPECT_EQ(Ch(0).damper_list.Size(), 3u);
  EXPECT_EQ(V(0, 23).flags, syn::kDamperHeld);
  EXPECT_EQ(State(0, 23), 0xA0);  // still keyed on
  // A damper value other than 0 only stores it.
  Play({0xB0, 64, 5});
  EXPECT_EQ(Ch(0).damper_list.Size(), 3u);
  Play({0xB0, 64, 0});
  // From the front of the damper list (the newest first); each key-off sends its core's whole mask.
  EXPECT_EQ(Args("KeyOff"), (std::vector<std::vector<i64>>{{0, 1 << 22}, {1, 1 << 23}, {0, (1 << 23) | (1 << 22)}}));
  EXPECT_EQ(Ch(0).release_list.Size(), 3u);
  EXPECT_EQ(Ch(0).release_list.Back(), &V(0, 22));
  EXPECT_EQ(State(0, 23), 0xB0);
  EXPECT_EQ(V(0, 23).flags, 0);
  // The masks start again each tick.
  Play({0x90, 65, 100});
  syn::Voice* v = WithNote(65);
  ASSERT_NE(v, nullptr);
  fake::Clear();
  Play({0x80, 65});
  EXPECT_EQ(Args("KeyOff"), (std::vector<std::vector<i64>>{{v->core, 1 << v->index}}));
}

TEST_F(Syn, Controller120FreesEveryVoiceAtOnceWithAFastRelease) {
  Use(bank::OneSample());
  Play({0xC0, 0, 0xB0, 64, 127, 0x90, 60, 100, 0x90, 62, 100, 0x80, 62, 0xB0, 64, 0, 0x90, 64, 100});
  ASSERT_EQ(Ch(0).on_list.Size(), 2u);
  ASSERT_EQ(Ch(0).release_list.Size(), 1u);
  fake::Clear();
  Play({0xB0, 120, 0});
  for (auto [core, voice] : {std::pair<u32, u32>{0, 23}, {0, 22}, {1, 23}}) {
    EXPECT_EQ(State(core, voice), 0x80) << core << "/" << voice;
    const auto adsr2 = Args("SetVoiceAdsr2");
    EXPECT_NE(std::find(adsr2.begin(), adsr2.end(), std::vector<i64>{core, voice, 0xC021}), adsr2.end());
  }
  EXPECT_EQ(Args("KeyOff").size(), 3u);
  EXPECT_EQ(syn::TheSynth().ports[0].voice_count, 0u);
  EXPECT_EQ(syn::TheSynth().free_list[0].Size() + syn::TheSynth().free_list[1].Size(), 48u);
  EXPECT_EQ(syn::VoiceStatus()->active, 0u);
}

TEST_F(Syn, AllNotesOffReleasesHeldAndDamperHeldVoices) {
  Use(bank::OneSample());
  // Channel 0: note 60 held, note 62 damper-held; channel 1: note 60 held.
  Play({0xC0, 0, 0x90, 60, 100, 0xB0, 64, 1, 0x90, 62, 100, 0x80, 62, 0xC1, 0, 0x91, 60, 100});
  ASSERT_EQ(Ch(0).damper_list.Size(), 1u);
  Play({0xB0, 123, 0});
  EXPECT_TRUE(Ch(0).on_list.Empty());
  EXPECT_TRUE(Ch(0).damper_list.Empty());
  EXPECT_EQ(Ch(0).release_list.Size(), 2u);
  EXPECT_EQ(Ch(0).damper, 1);  // the damper itself stays down
  EXPECT_EQ(Ch(1).on_list.Size(), 1u);
  // AllNoteOff reaches every channel of the port; the release lists keep their voices.
  EXPECT_EQ(syn::AllNoteOff(0), 0);
  EXPECT_TRUE(Ch(1).on_list.Empty());
  EXPECT_EQ(Ch(1).release_list.Size(), 1u);
  EXPECT_EQ(Ch(0).release_list.Size(), 2u);
  EXPECT_EQ(syn::AllNoteOff(16), -1);
}

TEST_F(Syn, ResetAllControllersRestoresTheChannelDefaults) {
  Use(bank::OneSample());
  Play({0xC0, 0, 0xB0, 7, 10, 0xB0, 11, 20, 0xB0, 10, 0, 0xB0, 65, 1, 0xE0, 0, 0, 0xB0, 64, 1, 0x90, 60, 100, 0x80,
        60});
  ASSERT_EQ(Ch(0).damper_list.Size(), 1u);
  fake::Clear();
  EXPECT_EQ(syn::ResetAllControllers(0), 0);
  const syn::Channel& c = Ch(0);
  EXPECT_EQ(c.volume, 128);
  EXPECT_EQ(c.expression, 128);
  EXPECT_EQ(c.pan_offset, 0);
  EXPECT_EQ(c.bend, 0);
  EXPECT_EQ(c.damper, 0);
  EXPECT_EQ(c.portamento_note, 0xFF);
  EXPECT_EQ(c.release_list.Size(), 1u);  // the damper's voice released
  EXPECT_EQ(Args("KeyOff").size(), 1u);
  syn::Tick();  // and the voice's volume back to full, centred
  EXPECT_EQ(Args("SetVoiceVolume").back(), (std::vector<i64>{0, 23, 12502, 12502}));
  EXPECT_EQ(syn::ResetAllControllers(16), -1);
}

// ---- the voice limit and stealing ----

TEST_F(Syn, ThePortLimitTakesAVoiceOfThePort) {
  Use(bank::OneSample());
  syn::SetPortMaxVoices(0, 3);
  // Channel 0's release list holds 62 (newest) and 60 (oldest); channel 3 holds 61.
  Play({0xC0, 0, 0xC3, 0, 0x90, 60, 100, 0x93, 61, 100, 0x90, 62, 100, 0x80, 60, 0x80, 62});
  const syn::Voice* oldest_released = Ch(0).release_list.Back();
  ASSERT_EQ(oldest_released->note, 60);
  fake::Clear();
  Play({0x90, 63, 100});
  EXPECT_EQ(Args("KeyOff").at(0), (std::vector<i64>{oldest_released->core, 1 << oldest_released->index}));
  EXPECT_EQ(Args("SetVoiceAdsr2"),
            (std::vector<std::vector<i64>>{{oldest_released->core, oldest_released->index, 0xC021}}));
  EXPECT_EQ(State(oldest_released->core, oldest_released->index), 0x80);
  EXPECT_EQ(syn::TheSynth().ports[0].voice_count, 3u);
  EXPECT_EQ(Args("KeyOn").size(), 1u);
  // At a limit of 0 a port that holds nothing drops the whole note.
  EXPECT_EQ(syn::Load(1, kBase, kBank, 0), 0);
  syn::SetPortMaxVoices(1, 0);
  fake::Clear();
  Play({0xC0, 0, 0x90, 74, 100}, 1);
  EXPECT_TRUE(Writes().empty()) << fake::Dump();
}

TEST_F(Syn, WithNothingReleasedThePortLimitTakesTheOldestOfTheLastList) {
  // The lists in order: channel 0 on, channel 0 damper, ..., channel 15 damper.
  struct Case {
    std::initializer_list<u8> notes;
    u8 victim_note;
  };
  for (const Case& c : {Case{{0x93, 61, 100, 0x90, 60, 100, 0x93, 62, 100}, 61},
                        Case{{0xB3, 64, 1, 0x93, 61, 100, 0x83, 61, 0x93, 62, 100, 0x90, 60, 100}, 61},
                        Case{{0x90, 60, 100, 0x90, 61, 100, 0x90, 62, 100}, 60}}) {
    testing::ResetRuntime();
    syn::Init();
    Use(bank::OneSample());
    syn::SetPortMaxVoices(0, 3);
    Play({0xC0, 0, 0xC3, 0});
    Play(c.notes);
    ASSERT_EQ(syn::TheSynth().ports[0].voice_count, 3u);
    const syn::Voice* victim = nullptr;
    for (const syn::Voice& v : syn::TheSynth().pool) {
      if (v.flags != 0 && v.note == c.victim_note) victim = &v;
    }
    ASSERT_NE(victim, nullptr);
    const u32 core = victim->core, index = victim->index;
    fake::Clear();
    Play({0x90, 70, 100});
    EXPECT_EQ(Args("SetVoiceAdsr2"), (std::vector<std::vector<i64>>{{core, index, 0xC021}})) << int{c.victim_note};
    EXPECT_EQ(State(core, index) & 0x70, 0);
  }
}

TEST_F(Syn, AStolenKeyedOnVoiceWaitsUntilItsEnvelopeIsBelow1000) {
  Use(bank::OneSample());
  syn::SetPortMaxVoices(0, 100);
  Envelopes(5000);  // every voice sounding: nothing is freed by the scans
  Midi({0xC0, 0});
  for (u8 n = 0; n < 48; ++n) Midi({0x90, static_cast<u8>(30 + n), 100});
  syn::Tick();
  ASSERT_EQ(syn::VoiceStatus()->active, 48u);
  // Every voice held at priority 0: the oldest of core 1's active list (core 1 first) is taken.
  const syn::Voice& victim = V(1, 23);
  ASSERT_EQ(victim.note, 31);
  fake::Clear();
  Play({0x90, 100, 100});
  EXPECT_EQ(Args("KeyOff"), (std::vector<std::vector<i64>>{{1, 1 << 23}}));
  EXPECT_TRUE(fake::Calls("KeyOn").empty());
  EXPECT_EQ(victim.note, 100);
  EXPECT_EQ(victim.flags, syn::kHeld | syn::kWaiting);
  EXPECT_EQ(State(1, 23), 0x90);
  EXPECT_EQ(syn::VoiceStatus()->waiting, 1u);
  EXPECT_EQ(syn::VoiceStatus()->active, 47u);
  syn::Tick();
  EXPECT_TRUE(fake::Calls("KeyOn").empty());
  fake::F().envelope[1][23] = 999;
  syn::Tick();
  EXPECT_EQ(Args("KeyOn"), (std::vector<std::vector<i64>>{{1, 23}}));
  EXPECT_EQ(LastPitch(1, 23), 0x3FFF);  // note 100
  EXPECT_EQ(State(1, 23), 0xA0);
  EXPECT_EQ(syn::VoiceStatus()->waiting, 0u);
  EXPECT_EQ(syn::VoiceStatus()->active, 48u);
  // A note released while it waits is freed without a key-off.
  Envelopes(5000);
  Play({0x90, 101, 100});
  const syn::Voice& waiting = V(1, 22);
  ASSERT_EQ(waiting.note, 101);
  fake::Clear();
  Play({0x80, 101});
  EXPECT_TRUE(fake::Calls("KeyOff").empty());
  EXPECT_EQ(State(1, 22) & 0x70, 0);
}

TEST_F(Syn, StealingTakesTheLowestClassThenPriorityThenEnvelope) {
  bank::Bank b = bank::OneSample();  // program 0: priority 0
  b.samples.push_back(b.samples[0]);
  b.samples[1]->priority = 5;
  b.sets.push_back(bank::SampleSet{0, 127, {1}});
  b.programs.push_back(bank::Program{.splits = {bank::Split{.set = 1}}});  // program 1: priority 5
  // 48 held voices of priority 5 (channel 0), the last ones of priority 0 (channel 1) when asked.
  // Note 30 + i has voice 23 - i / 2 of core i % 2: the last two are voices 0 of cores 0 and 1.
  auto fill = [&](u8 last_of_priority_0) {
    testing::ResetRuntime();
    syn::Init();
    Use(b);
    syn::SetPortMaxVoices(0, 100);
    Envelopes(5000);
    Midi({0xC0, 1, 0xC1, 0});
    for (u8 n = 0; n < 48; ++n) {
      Midi({static_cast<u8>(n + last_of_priority_0 >= 48 ? 0x91 : 0x90), static_cast<u8>(30 + n), 100});
    }
    syn::Tick();
    ASSERT_EQ(syn::VoiceStatus()->active, 48u);
    fake::Clear();
  };
  // A released voice (class 0) goes before held ones, although core 1 is looked at first.
  fill(0);
  Play({0x80, 40});
  Play({0x90, 100, 100});
  EXPECT_EQ(V(0, 18).note, 100);
  EXPECT_EQ(Args("KeyOff").back(), (std::vector<i64>{0, 1 << 18}));
  // Within a class, the lowest priority rather than the oldest.
  fill(1);
  Play({0x90, 100, 100});
  EXPECT_EQ(V(1, 0).note, 100);
  // Within a class and priority, the lowest envelope the note's scan saw.
  fill(0);
  fake::F().envelope[0][10] = 3000;
  Play({0x90, 100, 100});
  EXPECT_EQ(V(0, 10).note, 100);
  // Only priorities up to the new note's: a note of priority 0 finds nothing to take.
  fill(0);
  Play({0x91, 100, 100});
  EXPECT_TRUE(fake::Calls("KeyOff").empty());
  EXPECT_EQ(WithNote(100), nullptr);
  EXPECT_EQ(syn::VoiceStatus()->waiting, 0u);
  // With no keyed-on voice to take, a waiting one of low enough priority (without a key-off),
  // core 1 first, the earlier of equals.
  fill(2);
  Play({0x91, 100, 100, 0x91, 101, 100});
  EXPECT_EQ(Args("KeyOff"), (std::vector<std::vector<i64>>{{1, 1 << 0}, {0, 1 << 0}}));
  EXPECT_EQ(syn::VoiceStatus()->waiting, 2u);
  fake::Clear();
  Play({0x91, 102, 100});
  EXPECT_EQ(V(1, 0).note, 102);
  EXPECT_EQ(V(0, 0).note, 101);
  EXPECT_TRUE(fake::Calls("KeyOff").empty());
  EXPECT_EQ(syn::VoiceStatus()->waiting, 2u);
  EXPECT_EQ(syn::TheSynth().ports[0].voice_count, 48u);
}

TEST_F(Syn, ASampleForOneCoreUsesAndStealsOnThatCoreOnly) {
  bank::Bank b = bank::OneSample();
  b.samples[0]->routing = 0x10 | 0x03;  // core 0, dry only
  Use(b);
  syn::SetPortMaxVoices(0, 100);
  Envelopes(5000);
  Midi({0xC0, 0});
  for (u8 n = 0; n < 24; ++n) Midi({0x90, static_cast<u8>(40 + n), 100});
  syn::Tick();
  EXPECT_EQ(syn::TheSynth().free_list[0].Size(), 0u);
  EXPECT_EQ(syn::TheSynth().free_list[1].Size(), 24u);
  EXPECT_EQ(Args("SetVoiceRouting").at(0), (std::vector<i64>{0, 23, 1, 1, 0, 0}));
  fake::Clear();
  Play({0x90, 80, 100});
  ASSERT_EQ(Args("KeyOff").size(), 1u);
  EXPECT_EQ(Args("KeyOff")[0][0], 0);
  EXPECT_EQ(syn::TheSynth().free_list[1].Size(), 24u);
}

TEST_F(Syn, TheEndHoldFreesAnEndedVoiceOnTheFourthPass) {
  Use(bank::OneSample());
  fake::F().end_mask[0] = 1u << 23;
  fake::F().envelope[0][23] = 0;
  // Pass 1 is the key-on's own tick.
  Play({0xC0, 0, 0x90, 60, 100});
  EXPECT_EQ(V(0, 23).end_hold, 2);
  EXPECT_EQ(syn::VoiceStatus()->envelope[0][23], 0x7FFF);
  syn::Tick();
  syn::Tick();
  EXPECT_EQ(V(0, 23).end_hold, 0);
  EXPECT_EQ(State(0, 23), 0xA0);
  syn::Tick();  // pass 4
  EXPECT_EQ(State(0, 23), 0x80);
  EXPECT_EQ(syn::VoiceStatus()->active, 0u);
  // A pass that sees the end bit clear ends the hold at once; then freed only with envelope 0.
  Play({0x90, 62, 100});  // voice 22 of core 0 (23 was freed last)
  syn::Voice& v = V(0, 22);
  ASSERT_EQ(v.note, 62);
  EXPECT_EQ(v.end_hold, 0);
  fake::F().envelope[0][22] = 700;
  syn::Tick();
  EXPECT_EQ(syn::VoiceStatus()->envelope[0][22], 700);
  fake::F().end_mask[0] = 1u << 22;
  syn::Tick();
  EXPECT_EQ(State(0, 22), 0xA0);
  fake::F().envelope[0][22] = 0;
  syn::Tick();
  EXPECT_EQ(State(0, 22), 0x80);
}

TEST_F(Syn, TheEnvelopeScanRunsOncePerTick) {
  Use(bank::OneSample());
  Play({0xC0, 0, 0x90, 60, 100});
  fake::Clear();
  syn::Tick();
  EXPECT_EQ(fake::Calls("GetVoiceEnv").size(), 1u);
  // The 49th note finds no free voice and scans the 48 first; the pass then reads only the
  // envelope of the voice the note took, which waits.
  syn::SetPortMaxVoices(0, 100);
  for (u8 n = 0; n < 48; ++n) Midi({0x90, n, 100});
  fake::Clear();
  syn::Tick();
  EXPECT_EQ(fake::Calls("GetVoiceEnv").size(), 48u + 1u);
  EXPECT_EQ(syn::VoiceStatus()->waiting, 1u);
}

TEST_F(Syn, PortamentoGlidesFromTheLastReleasedNote) {
  Use(bank::OneSample());
  // On (0x80: no note yet), a time of 10 x 20.
  Play({0xC0, 0, 0xB0, 65, 127, 0xB0, 5, 10});
  EXPECT_EQ(Ch(0).portamento_note, 0x80);
  Play({0x90, 60, 100, 0x80, 60});
  EXPECT_EQ(Ch(0).portamento_note, 60);
  fake::Clear();
  Play({0x90, 72, 100});
  ASSERT_NE(WithNote(72), nullptr);
  const syn::Voice& v = *WithNote(72);
  // d = -12: glide offset -1536, gliding up at (1536 x 1066 / 200) >> 8 = 31 a tick.
  EXPECT_EQ(v.flags & (syn::kGlidingUp | syn::kGlidingDown), syn::kGlidingUp);
  EXPECT_EQ(v.glide_speed, 31);
  EXPECT_EQ(fake::Calls("SetVoicePitch").front().args[2], 4096);  // starts at note 60's pitch
  // The pass of the same tick moved it one step already.
  EXPECT_EQ(v.glide_offset, -1536 + 31);
  i64 previous = 0;
  int ticks = 1;
  for (; v.glide_offset != 0 && ticks < 100; ++ticks) {
    const i64 pitch = LastPitch(v.core, v.index);
    EXPECT_GT(pitch, previous);
    previous = pitch;
    syn::Tick();
  }
  EXPECT_EQ(ticks, 50);  // 1536 / 31, rounded up
  EXPECT_EQ(LastPitch(v.core, v.index), 8192);
  EXPECT_EQ(v.flags & syn::kGlidingUp, 0);
  // Controller 65 on again keeps the note; off then on forgets it.
  Play({0x80, 72, 0xB0, 65, 1});
  EXPECT_EQ(Ch(0).portamento_note, 72);
  Play({0xB0, 65, 0, 0xB0, 65, 1});
  EXPECT_EQ(Ch(0).portamento_note, 0x80);
  // Without a time there is no glide; a downward glide shrinks to 0.
  Play({0x90, 48, 100, 0x80, 48, 0xB0, 5, 0, 0x90, 60, 100});
  ASSERT_NE(WithNote(60), nullptr);
  EXPECT_EQ(WithNote(60)->glide_offset, 0);
  EXPECT_EQ(WithNote(60)->flags, syn::kHeld);
  Play({0x80, 60, 0xB0, 5, 1, 0x90, 59, 100});
  syn::Voice& down = *WithNote(59);
  EXPECT_EQ(down.flags & syn::kGlidingDown, syn::kGlidingDown);
  EXPECT_EQ(down.glide_speed, 26);  // (128 x 1066 / 20) >> 8
  int passes = 1;
  for (; passes < 200 && down.glide_offset != 0; ++passes) syn::Tick();
  EXPECT_EQ(passes, 5);  // 128 / 26, rounded up
  EXPECT_EQ(LastPitch(down.core, down.index), 3866);
  // A semitone over a long time, 100 x 20: (128 x 1066 / 2000) >> 8 is 0, taken as 1, so the
  // glide still arrives, a step a tick.
  Play({0x80, 59, 0xB0, 5, 100, 0x90, 58, 100});
  ASSERT_NE(WithNote(58), nullptr);
  syn::Voice& slow = *WithNote(58);
  EXPECT_EQ(slow.glide_offset, 128 - 1);
  EXPECT_EQ(slow.glide_speed, 1);
  int steps = 1;
  for (; steps < 300 && slow.glide_offset != 0; ++steps) syn::Tick();
  EXPECT_EQ(steps, 128);
  EXPECT_EQ(slow.flags & syn::kGlidingDown, 0);
}

TEST_F(Syn, OneShotValuesApplyToTheNextNoteOnly) {
  bank::Bank b = bank::OneSample();
  b.programs[0]->splits[0].bend_down = 128;
  Use(b);
  // Expression 64, pan 0 (offset max(0, 1) - 64 = -63), bend 0 (-8192: a semitone down).
  Play({0xC0, 0, 0xF9, 0, 0x10, 64, 0, 0xF9, 1, 0, 0, 0, 0xF9, 2, 0, 0, 0, 0xF9, 7, 0, 1, 1, 0x90, 60, 100,
        0x90, 62, 100});
  const auto volumes = Args("SetVoiceVolume");
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_EQ(volumes[0], (std::vector<i64>{0, 23, 6251, 0}));  // 12502 x 64 / 128, pan 1: right 0
  EXPECT_EQ(volumes[1], (std::vector<i64>{1, 23, 12502, 12502}));
  EXPECT_EQ(LastPitch(0, 23), 3866);
  EXPECT_EQ(LastPitch(1, 23), 4598);  // note 62 unbent: 4096 x 2^(2/12)
  // Cut off before its four bytes, a one-shot value is lost with the rest of the stream.
  Play({0xF9, 0, 0, 1});
  EXPECT_EQ(Ch(0).one_shot_expression, 0xFF);
}

TEST_F(Syn, VoiceCommandsReachTheMatchingVoices) {
  Use(bank::OneSample());
  // Kind 16: notes with tags; note 60 with tags 5 and 6 and note 64 with tag 5, on channel 2.
  Play({0xC2, 0, 0xFD, 16, 2, 60, 5, 100, 0, 0xFD, 16, 2, 60, 6, 100, 0, 0xFD, 16, 2, 0x80 | 64, 5, 100, 0});
  ASSERT_EQ(Ch(2).on_list.Size(), 3u);
  const syn::Voice& a = V(0, 23);  // 60/5
  const syn::Voice& b = V(1, 23);  // 60/6
  const syn::Voice& c = V(0, 22);  // 64/5
  ASSERT_EQ(a.tag, 5);
  ASSERT_EQ(b.tag, 6);
  ASSERT_EQ(c.note, 64);
  // Kind 0, note 60, tag 5: only a's expression (64 -> 64).
  fake::Clear();
  Play({0xFD, 0, 2, 60, 5, 64, 0});
  EXPECT_EQ(Writes(), std::vector<std::string>{"SetVoiceVolume(0, 23, 6251, 6251)"});
  // Kind 0 with every note (selector bit 4) and every tag (0x7F).
  fake::Clear();
  Play({0xFD, 0, 0x12, 0, 0x7F, 127, 0});
  EXPECT_EQ(Writes().size(), 1u);  // a back to full; b and c were already full
  EXPECT_EQ(a.expression, 128);
  // Kind 1: pan offset 0 - 64 = -64, taken as -63: right 0.
  fake::Clear();
  Play({0xFD, 1, 0x12, 0, 5, 0, 0});
  EXPECT_EQ(Args("SetVoiceVolume"), (std::vector<std::vector<i64>>{{0, 23, 12502, 0}, {0, 22, 12502, 0}}));
  // Kind 2: bend for every tag of note 60; no range in this split: no pitch change.
  Play({0xFD, 2, 2, 60, 0x7F, 0, 0});
  EXPECT_EQ(a.bend_offset, 0);
  // Kind 16 with velocity 0: a note-off by note and tag.
  Play({0xFD, 16, 2, 60, 6, 0, 0});
  EXPECT_EQ(State(1, 23), 0xB0);
  EXPECT_EQ(State(0, 23), 0xA0);
  // Other kinds do nothing; a command cut off loses the rest.
  fake::Clear();
  Play({0xFD, 3, 0x12, 0, 0x7F, 0, 0, 0xFD, 17, 0x12, 0, 0x7F, 0, 0, 0xFD, 0, 0x12, 0, 0x7F, 0});
  EXPECT_TRUE(Writes().empty()) << fake::Dump();
}

TEST_F(Syn, VoiceCommandBendUsesTheSplitsRange) {
  bank::Bank b = bank::OneSample();
  b.programs[0]->splits[0].bend_down = 128;
  b.programs[0]->splits[0].bend_up = 128;
  Use(b);
  Play({0xC0, 0, 0x90, 60, 100});
  Play({0xFD, 2, 0x10, 0, 0x7F, 0, 0x00});  // 0 + 0 - 8192: a semitone down
  EXPECT_EQ(LastPitch(0, 23), 3866);
  Play({0xFD, 2, 0x10, 0, 0x7F, 0, 0x60});  // 4096: half the range up
  EXPECT_EQ(V(0, 23).bend_offset, 64);
}

TEST_F(Syn, NrpnDataEntryDrivesTheCoresEffect) {
  fake::Fake& f = fake::F();
  const u32 before[6] = {1, 4, 0x1000, 0x2000, 30, 40};
  std::copy(std::begin(before), std::end(before), f.effect[1]);
  f.effect[0][1] = 2;
  // 2/0x10 with 3: core 1's mode 3 with the clear flag, the rest unchanged.
  Play({0xB0, 99, 2, 0xB0, 98, 0x10, 0xB0, 6, 3});
  EXPECT_EQ(Args("SetEffect"), (std::vector<std::vector<i64>>{{1, 0x103, 0x1000, 0x2000, 30, 40}}));
  EXPECT_EQ(Ch(0).nrpn_high, 0xFF);
  EXPECT_EQ(Ch(0).nrpn_low, 0xFF);
  // 3/low: parameter (low AND 15) of core low / 16.
  struct Case {
    u8 low, value;
    std::vector<i64> effect;
  };
  for (const Case& c : {Case{0x10, 5, {1, 3, 1280, 1280, 30, 40}}, Case{0x11, 5, {1, 3, -1280, -1280, 30, 40}},
                        Case{0x12, 7, {1, 3, -1280, -1280, 7, 40}}, Case{0x13, 9, {1, 3, -1280, -1280, 7, 9}},
                        Case{0x14, 9, {1, 3, -1280, -1280, 7, 9}}, Case{0x00, 2, {0, 2, 512, 512, 0, 0}}}) {
    fake::Clear();
    Play({0xB1, 99, 3, 0xB1, 98, c.low, 0xB1, 6, c.value});
    EXPECT_EQ(Args("SetEffect"), std::vector<std::vector<i64>>{c.effect}) << std::hex << int{c.low};
  }
  // Nothing for mode 10 or more, a low of 0x20, or NRPN 99 alone (98 reset by it); the bytes
  // are cleared all the same.
  for (std::initializer_list<u8> m : {std::initializer_list<u8>{0xB0, 99, 2, 0xB0, 98, 0x10, 0xB0, 6, 12},
                                      {0xB0, 99, 3, 0xB0, 98, 0x20, 0xB0, 6, 1},
                                      {0xB0, 98, 0x00, 0xB0, 99, 3, 0xB0, 6, 1},
                                      {0xB0, 99, 2, 0xB0, 98, 0x01, 0xB0, 6, 1}}) {
    fake::Clear();
    Play(m);
    EXPECT_TRUE(fake::Calls("SetEffect").empty());
    EXPECT_EQ(Ch(0).nrpn_high, 0xFF);
    EXPECT_EQ(Ch(0).nrpn_low, 0xFF);
  }
}

TEST_F(Syn, SetEffectAttrSetsTheEffectItsSwitchAndItsVolumes) {
  auto record = [](u32 core, u32 mode, i16 dl, i16 dr, u32 delay, u32 feedback, u16 vl, u16 vr) {
    std::vector<u8> r(24);
    std::memcpy(&r[0], &core, 4);
    std::memcpy(&r[4], &mode, 4);
    std::memcpy(&r[8], &dl, 2);
    std::memcpy(&r[10], &dr, 2);
    std::memcpy(&r[12], &delay, 4);
    std::memcpy(&r[16], &feedback, 4);
    std::memcpy(&r[20], &vl, 2);
    std::memcpy(&r[22], &vr, 2);
    return r;
  };
  fake::Clear();
  EXPECT_EQ(syn::SetEffectAttr(record(1, 0x105, -100, 200, 7, 8, 0x3000, 0x2000).data()), 0);
  EXPECT_EQ(Writes(), (std::vector<std::string>{"SetEffect(1, 261, -100, 200, 7, 8)", "SetCoreEffectEnabled(1, 1)",
                                                "SetCoreEffectVolume(1, 12288, 8192)"}));
  // A type above 10 is 0 (effect off); bits other than 0x100 and the type are dropped.
  fake::Clear();
  EXPECT_EQ(syn::SetEffectAttr(record(0, 0x20B, 1, 2, 3, 4, 5, 6).data()), 0);
  EXPECT_EQ(Writes(), (std::vector<std::string>{"SetEffect(0, 0, 1, 2, 3, 4)", "SetCoreEffectEnabled(0, 0)",
                                                "SetCoreEffectVolume(0, 5, 6)"}));
}

TEST_F(Syn, KeyScalingMovesTheEnvelopeFields) {
  struct Case {
    bank::Scaling scaling;
    i8 scale;
    u8 note;
    u16 adsr1, adsr2;  // what the mixer gets, from 0x3A57 / 0x0ACA
  };
  // Fields: attack 0x3A (bits 8-14), decay 5 (4-7), sustain level 7 (0-3); sustain rate 0x2B
  // (word 2 bits 6-12), release 0x0A (0-4). Centre 60.
  for (const Case& c : {Case{bank::kAttack, 12, 72, 0x3A57 + 0x0C00, 0x0ACA},   // +12
                        Case{bank::kAttack, 1, 71, 0x3A57, 0x0ACA},             // d = 11: no change
                        Case{bank::kAttack, 127, 127, 0x7F57, 0x0ACA},          // clamped at 127
                        Case{bank::kDecay, -1, 72, 0x3A47, 0x0ACA},             // -1
                        Case{bank::kDecay, -100, 127, 0x3A07, 0x0ACA},          // clamped at 0
                        Case{bank::kSustainLevel, 6, 48, 0x3A51, 0x0ACA},       // d = -72: -6
                        Case{bank::kSustainRate, 24, 66, 0x3A57, 0x0ACA + (12 << 6)},
                        Case{bank::kRelease, 100, 100, 0x3A57, 0x0ADF},         // clamped at 31
                        Case{bank::kRelease, -13, 61, 0x3A57, 0x0AC9}}) {       // -13 / 12 = -1
    testing::ResetRuntime();
    syn::Init();
    bank::Bank b = bank::OneSample();
    b.samples[0]->adsr1 = 0x3A57;
    b.samples[0]->adsr2 = 0x0ACA;
    b.samples[0]->scale[c.scaling] = c.scale;
    Use(b);
    Play({0xC0, 0, 0x90, c.note, 100});
    EXPECT_EQ(Args("SetVoiceAdsr").at(0), (std::vector<i64>{0, 23, c.adsr1, c.adsr2}))
        << c.scaling << " " << int{c.scale} << " " << int{c.note};
  }
}

TEST_F(Syn, TheSpu2BackendClearsTheNoiseSwitchAtKeyOn) {
  Use(bank::OneSample());
  kv2::sound::mixer::g_backend = kv2::sound::mixer::kSpu2;
  Play({0xC0, 0, 0x90, 60, 100});
  const std::vector<std::string> w = Writes();
  const auto noise = std::find(w.begin(), w.end(), "SetNoiseMask(0, 0)");
  ASSERT_NE(noise, w.end()) << fake::Dump();
  EXPECT_EQ(*(noise + 1), "SetVoiceRouting(0, 23, 1, 1, 1, 1)");
  kv2::sound::mixer::g_backend = kv2::sound::mixer::kMixer;
  fake::Clear();
  Play({0x90, 61, 100});
  EXPECT_TRUE(fake::Calls("SetNoiseMask").empty());
}

TEST_F(Syn, InitEmptiesEverythingAndResetsTheRouting) {
  Use(bank::OneSample());
  Play({0xC0, 0, 0xB0, 7, 3, 0x90, 60, 100});
  Midi({0x90, 61, 100}, 5);
  syn::SetVolume(2, 3);
  syn::SetOutputMode(0);
  fake::Clear();
  syn::Init();
  EXPECT_EQ(Writes(), std::vector<std::string>{"ResetVoiceRouting()"});
  const syn::Synth& s = syn::TheSynth();
  EXPECT_EQ(s.ports[0].banks[0].prog, 0u);
  EXPECT_EQ(s.ports[0].channels[0].volume, 128);
  EXPECT_EQ(s.ports[0].channels[0].program, 0u);
  EXPECT_EQ(s.ports[2].volume, 256);
  EXPECT_EQ(s.ports[0].max_voices, 48);
  EXPECT_EQ(s.streams[5].length, 0u);
  EXPECT_FALSE(s.mono);
  EXPECT_EQ(s.free_list[0].Size(), 24u);
  EXPECT_EQ(s.free_list[0].Back(), &s.pool[23]);
  EXPECT_EQ(s.status.state[23], 0);
  for (syn::Voice const& v : s.pool) EXPECT_EQ(v.channel_list, nullptr);
}

// ---- bad banks ----

// F6: a bank whose transposes and tunings put a note 43 octaves below its root.
TEST_F(Syn, ANoteFarBelowItsRootIsSilentNotUndefined) {
  bank::Bank b = bank::OneSample();
  b.programs[0]->transpose = -128;
  b.programs[0]->splits[0].transpose = -128;
  b.programs[0]->fine = -128;
  b.programs[0]->splits[0].fine = -128;
  b.samples[0]->fine = -128;
  b.samples[0]->root = 255;
  b.programs[0]->splits[0].bend_down = 0xFFFF;
  Use(b);
  // Unbent, note 0 is 514 semitones below the root (octave -43); bent fully down, 1026.
  Play({0xC0, 0});
  for (u8 note : {0, 1, 50, 127}) {
    Play({0x90, note, 1});
    Play({0xE0, 0, 0});
    Play({0xE0, 0, 0x40});
  }
  const auto pitches = Args("SetVoicePitch");
  EXPECT_GE(pitches.size(), 12u);  // each note's key-on, then every voice bent and back
  for (const auto& a : pitches) EXPECT_EQ(a[2], 0) << a[0] << "/" << a[1];
}

// Garbage everywhere: random IOP memory with the six tags planted at random places, random
// offsets, random MIDI. Nothing may read outside IOP memory (the sanitizer pass runs this).
TEST_F(Syn, GarbageBanksAndGarbageMidiStayInsideIopMemory) {
  std::mt19937 random(56);
  u8* iop = kv2::sound::IopBlock(0, kv2::sound::kIopMemorySize);
  ASSERT_NE(iop, nullptr);
  for (int round = 0; round < 6; ++round) {
    for (u32 i = 0; i < kv2::sound::kIopMemorySize; i += 4) {
      const u32 r = random();
      std::memcpy(iop + i, &r, 4);
    }
    // Banks at the very end and at random places, their chunks where the offsets lead.
    for (u32 slot = 0; slot < 8; ++slot) {
      const u32 address = slot == 0 ? 0x1FFFC0 : (random() & 0x1FFFF0) | 0x40;
      std::memcpy(iop + (address & 0x1FFFFF), "IECSsreV", 8);
      if ((address & 0x1FFFFF) + 24 <= 0x200000) std::memcpy(iop + ((address + 16) & 0x1FFFFF), "IECSdaeH", 8);
      const char* tags[4] = {"IECSgorP", "IECStesS", "IECSlpmS", "IECSigaV"};
      for (u32 k = 0; k < 4; ++k) {
        const u32 offset = round % 2 == 0 ? (random() & 0x3FFF) : random();
        kv2::sound::IopWrite32(address + 36 + 4 * k, offset);
        const u32 chunk = (address + offset) & 0x1FFFFF;
        if (chunk + 8 <= 0x200000) std::memcpy(iop + chunk, tags[k], 8);
      }
      syn::Load(slot, random() | 1, address, slot);
      syn::Load(slot + 8, random() | 1, address, 0);
    }
    std::vector<u8> midi(1024);
    for (int t = 0; t < 40; ++t) {
      for (u8& m : midi) m = static_cast<u8>(random());
      for (u32 k = 0; k < 64; ++k) midi[random() % 1024] = static_cast<u8>(0xC0 | (random() & 15));
      for (u32 k = 0; k < 64; ++k) midi[random() % 1024] = static_cast<u8>(0x90 | (random() & 15));
      for (u32 p = 0; p < 16; ++p) syn::StreamAppend(p, midi.data() + 64 * p, 64);
      for (auto& core : fake::F().envelope) {
        for (u32& e : core) e = random() % 3 == 0 ? 0 : random() & 0x7FFF;
      }
      fake::F().end_mask[0] = random();
      fake::F().end_mask[1] = random();
      syn::Tick();
      fake::Clear();
    }
  }
  // The engine's bookkeeping held: every voice is in exactly one voice list.
  const syn::Synth& s = syn::TheSynth();
  u32 listed = 0;
  for (u32 c = 0; c < 2; ++c) listed += s.free_list[c].Size() + s.active[c].Size() + s.pending[c].Size();
  EXPECT_EQ(listed, 48u);
}

}  // namespace
}  // namespace zo2zori
