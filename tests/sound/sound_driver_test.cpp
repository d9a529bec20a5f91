// The sequencer, the disc stream player and the two RPC front ends at the level of their mixer
// calls and the bytes they hand the synthesizer: synthetic sequences and banks in IOP memory
// (tests/support/sequence_kit.h, sound_bank_kit.h), an in-memory guest disc, and the recording
// fake of the mixer interface (tests/sound/fake_mixer.h). Expected bytes, steps and sector
// numbers are written out by hand from the formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/sound/ads.h"
#include "game/sound/iop_data.h"
#include "game/sound/sdr.h"
#include "game/sound/seq.h"
#include "game/sound/syn.h"
#include "game/sound/tq.h"
#include "host/disc/disc.h"
#include "host/iop/iop.h"
#include "host/iop/iop_sound.h"
#include "tests/sound/driver_requests.h"
#include "tests/sound/fake_mixer.h"
#include "tests/support/sequence_kit.h"
#include "tests/support/sound_bank_kit.h"

namespace zo2zori {
namespace {

namespace tq = kv2::sound::tq;
namespace sdr = kv2::sound::sdr;
namespace seq = kv2::sound::seq;
namespace ads = kv2::sound::ads;
namespace syn = kv2::sound::syn;
namespace fake = testing::fake_mixer;
namespace bank = testing::bank;
namespace sequence = testing::sequence;
using sequence::At;
using Bytes = std::vector<u8>;
using testing::driver::Request;
using testing::driver::Result;
using testing::driver::Tq;
using kv2::sound::IopBlock;
using kv2::sound::IopRead32;
using kv2::sound::IopRead8;
using kv2::sound::IopWrite32;

constexpr u32 kSeq = 0x20000;   // IOP address of the sequence
constexpr u32 kBank = 0x30000;  // of the bank
constexpr u32 kBase = 0x5000;   // the bank's sound-memory base

// What a port's synthesizer input stream holds.
Bytes Stream(u32 port) {
  const syn::PortStream& s = syn::TheSynth().streams[port];
  return Bytes(s.data, s.data + s.length);
}
// The stream's bytes, then emptied.
Bytes Take(u32 port) {
  Bytes b = Stream(port);
  syn::StreamClear(port);
  return b;
}
size_t NoteOns(const Bytes& b) {
  size_t n = 0;
  for (size_t i = 0; i + 2 < b.size(); ++i) {
    if ((b[i] & 0xF0) == 0x90 && b[i + 2] != 0) ++n, i += 2;
  }
  return n;
}

// One data block of a sequence at kSeq, loaded and selected for player 0.
void LoadOne(const Bytes& events, u16 division = 480, u32 player = 0) {
  sequence::Write(kSeq, {{division, events}});
  ASSERT_EQ(seq::Load(player, kSeq), 0);
  ASSERT_EQ(seq::SelectMidi(player, 0), 0);
}

Bytes End(Bytes events, u32 delta = 0) {
  At(events, delta, {0xFF, 0x2F, 0x00});
  return events;
}

class Seq : public ::testing::Test {
 protected:
  void SetUp() override { seq::Init(); }
};

TEST_F(Seq, StepsAndTheTickOfMusicTime) {
  struct Case {
    u16 division;
    u32 tempo;  // 0: none set
    u32 step;
  };
  // clang-format off
  const Case cases[] = {
      {480, 0, 133333},           // 500000 x 128 / 480
      {0, 0, 64000000 & 0xFFFFFF},  // division 0 counts as 1; 24 bits kept
      {1, 0xFFFFFF, 0xFFFF80},    // 0xFFFFFF x 128 in 24 bits
      {1, 0x20000, 1},            // 0x1000000 in 24 bits is 0: at least 1
      {96, 250000, 333333},
  };
  // clang-format on
  for (const Case& c : cases) {
    Bytes e;
    if (c.tempo != 0) At(e, 0, {0xFF, 0x51, 0x03, u8(c.tempo >> 16), u8(c.tempo >> 8), u8(c.tempo)});
    At(e, 100000, {0x90, 60, 1});
    LoadOne(End(e), c.division);
    ASSERT_EQ(seq::PlaySwitch(0, true), 0);
    seq::Tick();
    EXPECT_EQ(seq::Players()[0].step, c.step) << c.division << " " << c.tempo;
  }
  // 533376 / 133333: four ticks a driver tick, the remainder carried.
  LoadOne(End({0x00, 0x90, 60, 1, 0x83, 0x60, 0x80, 60}, 100000));
  ASSERT_EQ(seq::PlaySwitch(0, true), 0);
  seq::Tick();
  EXPECT_EQ(seq::Players()[0].current_time, 4u);
  EXPECT_EQ(seq::Players()[0].accumulator, 533376u - 4 * 133333u);
  for (int i = 0; i < 249; ++i) seq::Tick();
  // 250 x 533376 = 133344000 = 1000 x 133333 + 11000.
  EXPECT_EQ(seq::Players()[0].current_time, 1000u);
}

TEST_F(Seq, OneByteNoteOffRunningStatusNoDeltaAndTheEnd) {
  Bytes e;
  At(e, 0, {0x90, 60, 100});
  At(e, 0, {62, 100});          // running status
  At(e, 8, {0x80, 60});         // one data byte
  At(e, 0, {0x80, 62});
  At(e, 0, {0x91, 64, 0xC0});   // a data byte with bit 7 set: no delta follows
  sequence::Put(e, {0x91, 65, 0x40});
  At(e, 0, {0xF0, 0x02, 0x11, 0x22});  // sysex skipped
  At(e, 0, {0xFF, 0x01, 0x01, 0x41});  // text skipped
  LoadOne(End(e, 4));
  ASSERT_EQ(seq::PlaySwitch(0, true), 0);
  seq::Tick();  // ticks 0-4
  EXPECT_EQ(Take(0), (Bytes{0x90, 60, 100, 0x90, 62, 100}));
  seq::Tick();  // 5-8
  EXPECT_EQ(Take(0), (Bytes{0x80, 60, 0x80, 62, 0x91, 64, 0x40, 0x91, 65, 0x40}));
  EXPECT_EQ(seq::Status(0), seq::kLoaded | seq::kPlaying);
  seq::Tick();  // the end at tick 12: damper off and all notes off on channels 0 and 1
  EXPECT_EQ(Take(0), (Bytes{0xB0, 64, 0, 0xB0, 123, 0, 0xB1, 64, 0, 0xB1, 123, 0}));
  EXPECT_EQ(seq::Status(0), 5u);
  EXPECT_EQ(seq::PlaySwitch(0, true), -1);  // ended
  // Malformed data stops the player too: a tempo of two bytes, a status 0xF4.
  for (const Bytes& bad : {Bytes{0x00, 0xFF, 0x51, 0x02, 1, 2}, Bytes{0x00, 0xF4}, Bytes{0x00, 0x40}}) {
    LoadOne(bad);
    ASSERT_EQ(seq::PlaySwitch(0, true), 0);
    seq::Tick();
    EXPECT_EQ(seq::Status(0), seq::kLoaded);
  }
}

// One player plays at most 4096 events in a driver tick (its synthesizer stream holds about 512
// messages a tick): more is malformed data, and the player stops. The fuzz target's reproducer
// (tests/sound/fuzz_seeds/sound_driver/endless_zero_deltas.bin) ran on through IOP memory with
// zero delta times, a million events a call and hundreds of calls a tick.
TEST_F(Seq, ADriverTickPlaysAtMost4096Events) {
  const auto texts = [](u32 count) {
    Bytes e;
    for (u32 i = 0; i < count; ++i) At(e, 0, {0xFF, 0x01, 0x00});
    return e;
  };
  Bytes dense = texts(4000);
  At(dense, 1, {0x90, 60, 1});
  LoadOne(End(dense, 100000));
  ASSERT_EQ(seq::PlaySwitch(0, true), 0);
  seq::Tick();
  EXPECT_EQ(Take(0), (Bytes{0x90, 60, 1}));
  EXPECT_EQ(seq::Status(0), seq::kLoaded | seq::kPlaying);
  LoadOne(End(texts(5000)));
  ASSERT_EQ(seq::PlaySwitch(0, true), 0);
  seq::Tick();
  EXPECT_EQ(seq::Status(0), seq::kLoaded) << "stopped, not at its end";
  // A seek is not a tick: it plays through the same events silently, to the end.
  LoadOne(End(texts(5000), 10));
  EXPECT_EQ(seq::SetLocation(0, 5), 0);
}

TEST_F(Seq, LoadAndSelectRefusals) {
  sequence::Write(kSeq, {{480, End({})}, {96, End({})}});
  EXPECT_EQ(seq::Load(4, kSeq), -1);
  EXPECT_EQ(seq::Load(0, 0), -1);
  EXPECT_EQ(seq::Load(0, kSeq + 1), -1);
  EXPECT_EQ(seq::SelectMidi(0, 0), -1);  // not loaded
  ASSERT_EQ(seq::Load(0, kSeq), 0);
  EXPECT_EQ(seq::Status(0), seq::kLoaded);
  EXPECT_EQ(seq::SelectMidi(0, 1), 0);  // the highest number
  EXPECT_EQ(seq::Players()[0].division, 96u);
  EXPECT_EQ(seq::SelectMidi(0, 2), -1);
  EXPECT_EQ(seq::Players()[0].selected, -1);
  EXPECT_EQ(seq::PlaySwitch(0, true), -1);
  // Each tag checked.
  for (size_t at : {0u, 16u, 48u}) {
    Bytes image = sequence::Image({{480, End({})}});
    image[at + 3] ^= 1;
    bank::PutIop(kSeq, image);
    EXPECT_EQ(seq::Load(0, kSeq), -1) << at;
    EXPECT_EQ(seq::Status(0), 0u);
  }
}

// Controller 99 = 0, 6 = id: loop start; 99 = 1, 6 = id, 38 = count: loop end.
Bytes LoopSequence(u8 count) {
  Bytes e;
  At(e, 0, {0xB0, 99, 0});
  At(e, 0, {0xB0, 6, 1});
  At(e, 0, {0x90, 60, 100});
  At(e, 4, {0x80, 60});
  At(e, 0, {0xB0, 99, 1});
  At(e, 0, {0xB0, 6, 1});
  At(e, 4, {0xB0, 38, count});
  return End(e, 4);
}

TEST_F(Seq, LoopPointsPlayTheBodyCountPlusOneTimesAndZeroForEver) {
  LoadOne(LoopSequence(2));
  ASSERT_EQ(seq::PlaySwitch(0, true), 0);
  size_t notes = 0;
  for (int i = 0; i < 40 && (seq::Status(0) & seq::kPlaying); ++i) {
    seq::Tick();
    notes += NoteOns(Take(0));
  }
  EXPECT_EQ(notes, 3u);
  EXPECT_EQ(seq::Status(0), 5u);
  EXPECT_EQ(seq::Players()[0].loops[0].count, 0xFF);  // ready to count again

  LoadOne(LoopSequence(0));
  ASSERT_EQ(seq::PlaySwitch(0, true), 0);
  notes = 0;
  for (int i = 0; i < 100; ++i) {
    seq::Tick();
    notes += NoteOns(Take(0));
  }
  EXPECT_GE(notes, 40u);
  EXPECT_EQ(seq::Status(0), seq::kLoaded | seq::kPlaying);
  // Seeking takes no loop: the end is reached.
  LoadOne(LoopSequence(0));
  EXPECT_EQ(seq::SetLocation(0, 1000), -1);
  EXPECT_EQ(Stream(0), Bytes{});
}

TEST_F(Seq, BackwardSeekRestoresTheSavedControllersThatPlayResends) {
  Bytes e;
  At(e, 0, {0xC0, 5});
  At(e, 0, {0xB0, 7, 100});
  At(e, 0, {0xB0, 10, 20});
  At(e, 0, {0xE0, 0x00, 0x50});
  At(e, 0, {0xB0, 71, 9});  // not a saved controller
  At(e, 480, {0xC0, 9});
  At(e, 480, {0xB0, 10, 90});
  LoadOne(End(e, 480));
  ASSERT_EQ(seq::PlaySwitch(0, true), 0);
  while (seq::Players()[0].current_time < 1000) seq::Tick();
  EXPECT_EQ(seq::Players()[0].saved[0][1], 9);
  Take(0);
  ASSERT_EQ(seq::SetLocation(0, 100), 0);  // silently from the start
  EXPECT_EQ(Stream(0), Bytes{});
  EXPECT_EQ(seq::Players()[0].current_time, 100u);
  EXPECT_EQ(seq::Players()[0].saved[0][1], 5);
  // Stopped: the volume is not resent.
  ASSERT_EQ(seq::PlaySwitch(0, false), 0);
  Take(0);
  ASSERT_EQ(seq::PlaySwitch(0, true), 0);
  EXPECT_EQ(Take(0), (Bytes{0xC0, 5, 0xB0, 10, 20, 0xE0, 0x00, 0x50}));
  // Already playing: with the volume.
  ASSERT_EQ(seq::PlaySwitch(0, true), 0);
  EXPECT_EQ(Take(0), (Bytes{0xC0, 5, 0xB0, 7, 100, 0xB0, 10, 20, 0xE0, 0x00, 0x50}));
  // Forward again to 700: program 9, pan 20 still.
  ASSERT_EQ(seq::SetLocation(0, 700), 0);
  EXPECT_EQ(seq::Players()[0].saved[0][1], 9);
  EXPECT_EQ(seq::Players()[0].saved[0][6], 20);
  EXPECT_EQ(Stream(0), Bytes{});
}

TEST_F(Seq, Controller32RoutesAChannelAndPansFollowTheDriver) {
  Bytes e;
  At(e, 0, {0xB5, 32, 2});
  At(e, 0, {0x95, 60, 100});
  At(e, 4, {0xB5, 32, 0x17});  // port 7: no port of the sequencer's
  At(e, 0, {0x95, 62, 100});
  At(e, 4, {0xB0, 10, 20});
  LoadOne(End(e, 100));
  ASSERT_EQ(seq::PlaySwitch(0, true), 0);
  seq::Tick();
  EXPECT_EQ(Take(2), (Bytes{0xB5, 32, 2, 0x95, 60, 100}));
  EXPECT_EQ(Take(0), Bytes{});
  tq::TheDriver().out_stereo = 0;  // mono: pans centred
  seq::Tick();
  seq::Tick();
  for (u32 port = 1; port < 4; ++port) EXPECT_EQ(Stream(port), Bytes{}) << port;
  EXPECT_EQ(Take(0), (Bytes{0xB0, 10, 63}));
  EXPECT_EQ(seq::Players()[0].routes[5], 0x80);

  // The rule itself.
  tq::TheDriver().out_stereo = 1;
  EXPECT_EQ(tq::ChannelMessage(1, 0x140AB3), 0x140AB3u);
  tq::TheDriver().bgm_state[1] = 0x12;
  EXPECT_EQ(tq::ChannelMessage(1, 0x140AB3), 0x3F0AB3u);
  EXPECT_EQ(tq::ChannelMessage(5, 0x140AB3), 0x3F0AB3u);  // player AND 3
  EXPECT_EQ(tq::ChannelMessage(1, 0x140BB3), 0x140BB3u);
  EXPECT_EQ(tq::ChannelMessage(1, 0x3C90), 0x3C90u);
}

// ---- the stream player ----

constexpr u32 kTotal = 99328;

void StreamDisc(u32 sectors = 50) {
  Bytes image(static_cast<size_t>(sectors) * 2048, 0);
  std::memcpy(image.data(), "SShd", 4);
  std::memcpy(image.data() + 36, &kTotal, 4);
  for (u32 k = 1; k < sectors; ++k) std::memset(image.data() + k * 2048, static_cast<int>(k), 2048);
  GuestDisc().Use(std::move(image));
}

// Channel 1 opened with a 0x10000-byte buffer and set up.
void Ready() {
  ASSERT_EQ(ads::SetWithLsn(1, 0, 0x10000), 0);
  while (ads::Sync() == 0) {
  }
  ASSERT_EQ(ads::State(1), ads::kReady);
}

class Ads : public ::testing::Test {
 protected:
  void SetUp() override {
    StreamDisc();
    ads::Reset();
  }
  void TearDown() override { GuestDisc().Use({}); }
};

TEST_F(Ads, TheScriptedSelfCheckPasses) { EXPECT_TRUE(ads::SelfCheck()); }

TEST_F(Ads, OpeningAndSetUp) {
  for (u32 size : {0u, 2048u, 6144u}) EXPECT_EQ(ads::SetWithLsn(0, 0, size), -1) << size;
  EXPECT_EQ(ads::Sync(), 1);
  ASSERT_EQ(ads::SetWithLsn(0, 0, 4096), 0);
  ASSERT_EQ(ads::SetWithLsn(1, 0, 0x10000), 0);
  const ads::StreamChannel before = ads::Channels()[1];
  EXPECT_EQ(ads::SetWithLsn(1, 5, 0x4000), -1);
  EXPECT_EQ(ads::Channels()[1].buffer, before.buffer);
  EXPECT_EQ(ads::Channels()[1].start_sector, 0u);
  EXPECT_EQ(fake::Calls("SetStreamHalfHandler").size(), 2u);
  // Stop during set-up changes nothing.
  EXPECT_EQ(ads::Stop(1), 0);
  EXPECT_EQ(ads::State(1), ads::kHeaderRead);
  EXPECT_EQ(ads::Sync(), 0);
  EXPECT_EQ(ads::Channels()[1].next_sector, 1u);
  EXPECT_EQ(ads::Channels()[1].total, kTotal);
  EXPECT_EQ(ads::Stop(1), 0);
  EXPECT_EQ(ads::Sync(), 0);
  EXPECT_EQ(ads::Channels()[1].next_sector, 33u);
  EXPECT_EQ(ads::Channels()[0].next_sector, 3u);  // 4096 bytes: two sectors
  EXPECT_EQ(ads::Sync(), 0);  // finds nothing left
  EXPECT_EQ(ads::Sync(), 1);
  EXPECT_EQ(ads::Stop(1), -1);  // ready
  EXPECT_EQ(ads::Pause(1), -1);
  EXPECT_EQ(ads::Start(1, 0), 0);
  EXPECT_EQ(ads::Start(1, 0), -1);
}

TEST_F(Ads, VolumeAndPauseTakeEffectAtTheNextHalf) {
  Ready();
  EXPECT_EQ(ads::Volume(1, 0x1111, 0x2222), 0);  // ready: at Start
  EXPECT_EQ(fake::Calls("SetCoreStreamVolume").size(), 0u);
  ASSERT_EQ(ads::Start(1, 0), 0);
  const auto start = fake::Calls("SetCoreStreamVolume");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].args, (std::vector<i64>{1, 0x1111, 0x2222}));
  EXPECT_EQ(fake::Calls("StartStream")[0].args, (std::vector<i64>{1, 16, ads::Channels()[1].buffer, 0x10000}));
  fake::Clear();
  ads::Volume(1, 0x3000, 0x3000);
  EXPECT_EQ(fake::Calls("SetCoreStreamVolume").size(), 0u);
  ads::OnHalf(0);  // the other core's half: nothing
  EXPECT_EQ(ads::Channels()[1].read, 0x10000u);
  fake::F().stream_status[1] = 1u << 24;  // the second half plays: the first is refilled
  ads::OnHalf(1);
  EXPECT_EQ(fake::Calls("SetCoreStreamVolume").size(), 1u);
  EXPECT_EQ(IopRead8(ads::Channels()[1].buffer), 33);
  EXPECT_EQ(ads::Channels()[1].next_sector, 49u);
  // A pause: after the next refill.
  fake::Clear();
  EXPECT_EQ(ads::Pause(1), 0);
  EXPECT_EQ(ads::State(1), ads::kPlaying);
  fake::F().stream_status[1] = 0;
  ads::OnHalf(1);
  EXPECT_EQ(ads::State(1), ads::kPaused);
  EXPECT_EQ(IopRead8(ads::Channels()[1].buffer + 0x8000), 49);  // refilled first
  EXPECT_EQ(fake::Calls("StartStream").back().args, (std::vector<i64>{1, 2, 0, 0}));
  ads::OnHalf(1);  // paused: nothing
  EXPECT_EQ(ads::State(1), ads::kPaused);
  EXPECT_EQ(ads::Start(1, 0), 0);
  EXPECT_EQ(ads::Stop(1), 0);
  EXPECT_EQ(ads::State(1), ads::kStopped);
  EXPECT_EQ(ads::Close(1), 0);
  EXPECT_EQ(ads::Channels()[1].buffer, 0u);
  EXPECT_EQ(ads::Sync(), 1);
}

TEST_F(Ads, AFailedReadSilencesItsHalfAndThePositionMovesOn) {
  StreamDisc(40);  // the data past sector 39 is missing
  Ready();
  ASSERT_EQ(ads::Start(1, 0), 0);
  const u32 buffer = ads::Channels()[1].buffer;
  fake::F().stream_status[1] = 1u << 24;
  ads::OnHalf(1);  // sectors 33-48: past the end
  EXPECT_EQ(IopRead8(buffer), 0);
  EXPECT_EQ(IopRead8(buffer + 0x7FFF), 0);
  EXPECT_EQ(IopRead8(buffer + 0x8000), 17);  // the other half untouched
  EXPECT_EQ(ads::Channels()[1].next_sector, 49u);
  EXPECT_EQ(ads::State(1), ads::kPlaying);
}

// ---- the front ends ----

class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    kv2::sound::RegisterNativeSound();
    ASSERT_NE(tq::TheDriver().se_buffer, 0u);
    ASSERT_EQ(Tq(0x10), static_cast<i32>(tq::TheDriver().se_buffer));
  }
  void TearDown() override { GuestDisc().Use({}); }
  static void Input(u32 count, const Bytes& records) {
    const u32 b = tq::TheDriver().se_buffer;
    IopWrite32(b, count);
    bank::PutIop(b + 4, records);
  }
  static u16 PortVolume(u32 port) { return syn::TheSynth().ports[port].volume; }
};

TEST_F(Driver, RegistrationAndInitialisation) {
  EXPECT_TRUE(iop::NativeSound());
  EXPECT_NE(tq::TheDriver().packet, 0u);
  const u32 se = tq::TheDriver().se_buffer;
  kv2::sound::RegisterNativeSound();  // the buffers stay
  EXPECT_EQ(tq::TheDriver().se_buffer, se);
  fake::Clear();
  ASSERT_EQ(Tq(0x10), static_cast<i32>(se));
  const std::vector<std::string> first = {"Init()", "SetCoreMix(1, 4047)", "SetCoreEffectVolume(0, 0, 0)",
                                          "SetCoreStreamVolume(0, 0, 0)", "SetCoreEffectVolume(1, 0, 0)",
                                          "SetCoreStreamVolume(1, 0, 0)"};
  ASSERT_GE(fake::F().calls.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(fake::F().calls[i].Text(), first[i]);
  for (u32 port = 0; port < 16; ++port) EXPECT_EQ(PortVolume(port), 0x20F);
  EXPECT_EQ(tq::TheDriver().tick_state, tq::kNotTicking);
  EXPECT_FALSE(iop::TheSound().ticker);
}

// Every procedure of both tables once, in an order that leaves each one something to do.
TEST_F(Driver, EveryProcedureOfBothTables) {
  bank::Write(kBank, bank::OneSample());
  sequence::Write(kSeq, {{480, End({0x00, 0x90, 60, 100}, 960)}});
  StreamDisc();
  fake::F().start_result = 0x55;
  fake::F().stream_status[1] = 0x1000123;
  const u32 packet = tq::TheDriver().packet;
  bank::PutIop(packet, {1, 2, 3, 4});
  struct Row {
    u32 type;
    std::vector<u32> args;
    i32 result;
    std::string call;  // the first mixer call it makes, or ""
  };
  const std::vector<Row> rows = {
      {0x10, {}, static_cast<i32>(tq::TheDriver().se_buffer), "Init()"},
      {0x30, {0x1234}, 0, "SetCoreMainVolume(0, 16383, 16383)"},
      {0x40, {}, 0, ""},
      {0x50, {}, 0, "SetCoreMainVolume(1, 65535, 65535)"},
      {0x80, {}, 1, ""},
      {0x90, {1, 2, 0x40000, 0x6000, 64}, 64, "UploadSampleData(1, 2, 262144, 24576, 64)"},
      {0xA0, {}, static_cast<i32>(packet), ""},
      {0xB0, {0x41000, 3}, 0, ""},
      {0xC0, {1}, 0, ""},
      {0xD0, {0x10101, 5}, 0, "SetRawParam(257, 5)"},
      {0xE0, {1, 16, 0x40000, 0x1000}, 0x55, "StartStream(1, 16, 262144, 4096)"},
      {0xF0, {1}, 0x1000123, "StreamStatus(1)"},
      {0x100, {2, 1}, 0, "SetRawCoreAttr(2, 1)"},
      {0x1000, {0, 0x40000, kBase, 64}, 0, "UploadSampleData(0, 0, 262144, 20480, 64)"},
      {0x1010, {0, kBase, kBank, 0}, 0, ""},
      {0x1030, {0}, 0, ""},
      {0x1040, {0, 7}, 0, ""},
      {0x1050, {0, 9}, 0, ""},
      {0x1060, {0, 8}, 0, ""},
      {0x1070, {0x50000, kBank, 0x2000}, 0, ""},
      {0x1080, {}, 0, ""},
      {0x2000, {0, kSeq}, 0, ""},
      {0x2010, {0}, 0, ""},
      {0x2030, {0, 0xFFFFFFFF}, 0, ""},
      {0x2050, {0}, 0, ""},
      {0x2060, {0}, 0, ""},
      {0x2040, {0}, 0, ""},
      {0x2070, {1, kBase, kBank, 1, 1}, 0, ""},
      {0x30C0, {1, 0, 0x10000}, 0, ""},
      {0x30B0, {}, 0, ""},
      {0x3090, {1}, 1, ""},  // 0x16
      {0x30B0, {}, 0, ""},
      {0x3090, {0}, 0, ""},
      {0x3020, {1, 0}, 0, "StartStream(1, 16, " + std::to_string(0) + ", 65536)"},  // address checked below
      {0x3070, {1, 0x100, 0x200}, 0, ""},
      {0x3060, {1}, 0, ""},
      {0x3080, {1}, 0, "SetCoreMix(0, 4095)"},
      {0x40070, {0, 0, 0, 0, 0}, 0, "SetCoreMainVolume(1, 0, 0)"},
      {0x3050, {1}, 0, "StartStream(1, 2, 0, 0)"},
      {0x3030, {1}, 0, "SetCoreStreamVolume(1, 0, 0)"},
      {0x20, {}, 0, ""},
  };
  for (const Row& row : rows) {
    fake::Clear();
    Bytes request(4, 0);
    for (u32 a : row.args) {
      for (int i = 0; i < 4; ++i) request.push_back(static_cast<u8>(a >> (8 * i)));
    }
    if (row.type == 0x3020) {
      EXPECT_EQ(ads::State(1), ads::kReady);
    }
    const Bytes reply = tq::Rpc(row.type, request);
    ASSERT_EQ(reply.size(), 16u) << std::hex << row.type;
    EXPECT_EQ(Result(reply), row.result) << std::hex << row.type;
    EXPECT_TRUE(std::all_of(reply.begin() + 4, reply.end(), [](u8 b) { return b == 0; }));
    if (row.type == 0x3020) {
      ASSERT_FALSE(fake::Calls("StartStream").empty());
      EXPECT_EQ(fake::Calls("StartStream")[0].args[2], ads::Channels()[1].buffer);
    } else if (!row.call.empty()) {
      ASSERT_FALSE(fake::F().calls.empty()) << std::hex << row.type;
      EXPECT_EQ(fake::F().calls[0].Text(), row.call) << std::hex << row.type;
    }
  }
  // What the quiet rows did.
  EXPECT_EQ(IopRead32(0x41000) & 0xFFFFFF, 0x030201u);
  EXPECT_EQ(IopRead8(0x41003), 0);
  EXPECT_EQ(syn::TheSynth().ports[0].priority, 7);
  EXPECT_EQ(syn::TheSynth().ports[0].max_voices, 9);
  EXPECT_EQ(PortVolume(0), 31);
  EXPECT_EQ(tq::TheDriver().bgm_state[0], 0x01);
  EXPECT_EQ(tq::TheDriver().bgm_state[1], 0x00);  // a5 given and not 0: not centred
  EXPECT_EQ(ads::State(1), ads::kClosed);
  EXPECT_EQ(tq::TheDriver().tick_state, tq::kTickerStopped);

  const Bytes status = tq::Rpc(0x81020, Request({}));
  ASSERT_EQ(status.size(), 160u);
  EXPECT_EQ(status[152], 2);
  EXPECT_EQ(std::memcmp(status.data(), syn::VoiceStatus(), 152), 0);
  EXPECT_TRUE(std::all_of(status.begin() + 153, status.end(), [](u8 b) { return b == 0; }));

  // The sound remote: its result stays until the next stream start or status.
  fake::Clear();
  EXPECT_EQ(Result(sdr::Rpc(0x8010, Request({0x20101, 0x10005}))), 0);
  EXPECT_EQ(fake::F().calls[0].Text(), "SetRawParam(257, 5)");
  EXPECT_EQ(Result(sdr::Rpc(0x80E3, Request({0x10001, 16, 0x40000, 0x800}))), 0x55);
  EXPECT_EQ(fake::F().calls[1].Text(), "StartStream(1, 16, 262144, 2048)");
  EXPECT_EQ(Result(sdr::Rpc(0x8010, Request({1, 1}))), 0x55);
  EXPECT_EQ(Result(sdr::Rpc(0x8100, Request({1}))), 0x1000123);
  ::testing::internal::CaptureStderr();
  const Bytes other = sdr::Rpc(0x8021, Request({}));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[sound] sdr: procedure 0x8021 not handled\n");
  EXPECT_EQ(other.size(), 16u);
  EXPECT_EQ(Result(other), 0x1000123);
}

TEST_F(Driver, ShortAndBadRequests) {
  // Four bytes to 0x1060: port 0, volume 0.
  ASSERT_EQ(Tq(0x1060, {0, 8}), 0);
  EXPECT_EQ(tq::Rpc(0x1060, Bytes{0, 0, 0, 0}).size(), 16u);
  EXPECT_EQ(PortVolume(0), 0);
  // The port volume is (a2 << 1) OR 0xF.
  for (const auto& [a2, volume] : std::vector<std::pair<u32, u16>>{{0, 0}, {1, 15}, {8, 31}, {0x100, 0x20F}}) {
    EXPECT_EQ(Tq(0x1060, {3, a2}), 0);
    EXPECT_EQ(PortVolume(3), volume) << a2;
  }
  EXPECT_EQ(Tq(0x1060, {16, 8}), -1);
  // The mix switch's core is the type's bit 0.
  fake::Clear();
  Tq(0x3081, {1});
  Tq(0x3080, {0});
  EXPECT_EQ(fake::Dump(), "SetCoreMix(1, 4095)\nSetCoreMix(0, 4047)\n");
  // Player 4.
  const auto before = tq::TheDriver().bgm_state[0];
  EXPECT_EQ(Tq(0x2000, {4, kSeq}), 1);
  for (u32 type : {0x2030u, 0x2040u, 0x2050u, 0x2060u, 0x2070u}) EXPECT_EQ(Tq(type, {4}), 1) << type;
  EXPECT_EQ(Tq(0x2010, {4}), 0);
  EXPECT_EQ(tq::TheDriver().bgm_state[0], before);
  // A failing load.
  EXPECT_EQ(Tq(0x2000, {0, 0x1FFFF0}), 1);
  // Not in the table.
  for (u32 type : {0x2020u, 0x3040u, 0x12345u}) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Tq(type), -1);
    char line[80];
    std::snprintf(line, sizeof line, "[sound] TQIOPSND: procedure 0x%X not handled\n", type);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), line);
  }
  // Blocks outside IOP memory: nothing copied, still 0.
  bank::PutIop(0x1FFFF0, Bytes(16, 0xAA));
  EXPECT_EQ(Tq(0xB0, {0x1FFFF0, 0x100}), 0);
  EXPECT_EQ(IopRead8(0x1FFFF0), 0xAA);
  EXPECT_EQ(Tq(0x1070, {0x1FFFF0, kBank, 0x100}), 0);
  EXPECT_EQ(IopRead8(0x1FFFF0), 0xAA);
  // Stream channel refusals.
  EXPECT_EQ(Tq(0x3060, {0}), -1);
  EXPECT_EQ(Tq(0x3020, {0, 0}), -1);
}

TEST_F(Driver, MidiInputRecords) {
  // 102 records of ten bytes fill exactly 1020; a count of 5000 reads no more.
  Bytes records;
  for (int i = 0; i < 103; ++i) records.insert(records.end(), {0xFF, 0, 7, 0x90, 60, 1, 0x80, 60, 0xF8, 0xF8});
  Input(5000, records);
  EXPECT_EQ(Tq(0x1080), 0);
  EXPECT_EQ(Stream(0).size(), 102u * 7u);
  EXPECT_EQ(IopRead32(tq::TheDriver().se_buffer), 0u);
  EXPECT_EQ(tq::TheDriver().tick_state, tq::kTicking);
  EXPECT_EQ(iop::TheSound().tick_period_ns, 4194671u);
  syn::StreamClear(0);
  // A record for port 16 stops the walk; so does a bad marker.
  Input(15, {0xFF, 1, 2, 0xC0, 3, 0xFF, 16, 2, 0xC0, 4, 0xFF, 2, 2, 0xC0, 5});
  Tq(0x1080);
  EXPECT_EQ(Stream(1), (Bytes{0xC0, 3}));
  EXPECT_EQ(Stream(2), Bytes{});
  EXPECT_EQ(IopRead32(tq::TheDriver().se_buffer), 0u);
  Input(10, {0xFE, 1, 2, 0xC0, 3, 0xFF, 2, 2, 0xC0, 5});
  Tq(0x1080);
  EXPECT_EQ(Stream(2), Bytes{});
  // Data that does not fit in the rest of the port's stream stops it.
  const Bytes fill(1020, 0xF8);
  ASSERT_TRUE(syn::StreamAppend(3, fill.data(), 1020));
  Input(16, {0xFF, 3, 5, 0x90, 1, 2, 3, 4, 0xFF, 2, 2, 0xC0, 5});
  Tq(0x1080);
  EXPECT_EQ(Stream(3).size(), 1020u);
  EXPECT_EQ(Stream(2), Bytes{});
  EXPECT_EQ(IopRead32(tq::TheDriver().se_buffer), 0u);
}

TEST_F(Driver, TheTickerStartsAndStops) {
  Input(6, {0xFF, 0, 3, 0x90, 60, 100});
  EXPECT_EQ(Tq(0x20), 0);
  EXPECT_FALSE(iop::TheSound().ticker);
  Tq(0x1080);
  Tq(0x40);
  EXPECT_FALSE(iop::TheSound().ticker);
  EXPECT_EQ(tq::TheDriver().tick_state, tq::kTickerStopped);
  Tq(0x10);
  EXPECT_FALSE(iop::TheSound().ticker);
  Input(6, {0xFF, 0, 3, 0x90, 60, 100});
  Tq(0x1080);
  EXPECT_TRUE(iop::TheSound().ticker);
  EXPECT_EQ(iop::TheSound().tick_period_ns, 4194671u);
  // The first resume after initialisation ticks once at once.
  Tq(0x10);
  bank::Write(kBank, bank::OneSample());
  ASSERT_EQ(Tq(0x1010, {0, kBase, kBank, 0}), 0);
  ASSERT_TRUE(syn::StreamAppend(0, Bytes{0xC0, 0, 0x90, 60, 100}.data(), 5));
  fake::Clear();
  Tq(0x40);
  EXPECT_EQ(fake::Calls("KeyOn").size(), 1u);
  EXPECT_TRUE(iop::TheSound().ticker);
}

// A sequence of one note, ten ticks long, played through the driver's procedures and ticks; the
// notes counted as the mixer's key-ons.
class DriverPlays : public Driver {
 protected:
  void SetUp() override {
    Driver::SetUp();
    bank::Write(kBank, bank::OneSample());
    ASSERT_EQ(Tq(0x1010, {0, kBase, kBank, 0}), 0);
    Bytes e;
    At(e, 0, {0xC0, 0});
    At(e, 0, {0xB0, 10, 20});
    At(e, 0, {0x90, 60, 100});
    At(e, 4, {0x80, 60});
    sequence::Write(kSeq, {{480, End(e, 4)}});
    ASSERT_EQ(Tq(0x2000, {0, kSeq}), 0);
    fake::Clear();
  }
  // Driver ticks until the player's state nibble is 1 (or n ticks); the key-ons made.
  static size_t Run(int n) {
    for (int i = 0; i < n && (tq::TheDriver().bgm_state[0] & 0xF) != 1; ++i) tq::Tick();
    return fake::Calls("KeyOn").size();
  }
};

TEST_F(DriverPlays, LoopRequestsCountThePlays) {
  EXPECT_EQ(tq::TheDriver().bgm_state[0], 0x01);
  EXPECT_EQ(Tq(0x2010, {0}), 0);
  ASSERT_EQ(Tq(0x2030, {0, 3}), 0);
  EXPECT_EQ(Tq(0x2010, {0}), 1);
  EXPECT_EQ(Run(100), 3u);
  EXPECT_EQ(tq::TheDriver().bgm_state[0], 0x01);
  EXPECT_EQ(tq::TheDriver().loop_request[0], -1);
  // Once (-1), then for ever (0).
  fake::Clear();
  ASSERT_EQ(Tq(0x2030, {0, 0xFFFFFFFF}), 0);
  EXPECT_EQ(Run(100), 1u);
  fake::Clear();
  ASSERT_EQ(Tq(0x2030, {0, 0}), 0);
  EXPECT_GE(Run(100), 30u);
  EXPECT_EQ(tq::TheDriver().bgm_state[0], 0x02);
  ASSERT_EQ(Tq(0x2040, {0}), 0);
  EXPECT_EQ(tq::TheDriver().bgm_state[0], 0x01);
  EXPECT_EQ(seq::Status(0), seq::kLoaded);
}

TEST_F(DriverPlays, PauseKeepsThePlayersForTheResumeAndPansFollowTheOutputMode) {
  ASSERT_EQ(Tq(0x2030, {0, 0}), 0);
  tq::Tick();
  Tq(0x50);
  EXPECT_EQ(tq::TheDriver().bgm_state[0], 0x02);
  EXPECT_EQ(seq::Status(0) & seq::kPlaying, 0u);
  Tq(0x40);
  EXPECT_NE(seq::Status(0) & seq::kPlaying, 0u);
  // Stereo: the pan passes; 0xC0 with 2: mono voices, pans unchanged; with 0: pans 63.
  for (const auto& [mode, pan, mono] :
       std::vector<std::tuple<u32, u8, bool>>{{1, 20, false}, {2, 20, true}, {0, 63, true}}) {
    Tq(0xC0, {mode});
    EXPECT_EQ(syn::TheSynth().mono, mono);
    ASSERT_EQ(Tq(0x2040, {0}), 0);
    syn::StreamClear(0);
    ASSERT_EQ(Tq(0x2030, {0, 0}), 0);
    seq::Tick();
    const Bytes b = Stream(0);
    ASSERT_GE(b.size(), 5u);
    EXPECT_EQ(b[2], 0xB0);
    EXPECT_EQ(b[3], 10);
    EXPECT_EQ(b[4], pan) << mode;
  }
  // A player loaded in mono has its pans centred by its state byte; 0x2070 with a5 set clears it.
  ASSERT_EQ(Tq(0x2000, {0, kSeq}), 0);
  EXPECT_EQ(tq::TheDriver().bgm_state[0], 0x11);
  Tq(0xC0, {1});
  EXPECT_EQ(tq::ChannelMessage(0, 0x140AB0), 0x3F0AB0u);
  ASSERT_EQ(Tq(0x2070, {0, kBase, kBank, 0, 1}), 0);
  EXPECT_EQ(tq::ChannelMessage(0, 0x140AB0), 0x140AB0u);
  ASSERT_EQ(tq::Rpc(0x2070, Request({0, kBase, kBank, 0})).size(), 16u);  // no a5: centred
  EXPECT_EQ(tq::ChannelMessage(0, 0x140AB0), 0x3F0AB0u);
}

TEST_F(Driver, BankCopyCentresEveryPan) {
  bank::Bank b;
  bank::Program p;
  p.pan = 10;
  p.pan_follow = 5;
  bank::Split s1;
  s1.pan = 20;
  s1.set = 0;
  bank::Split s2;
  s2.pan = 30;
  s2.set = 1;
  p.splits = {s1, s2};
  b.programs = {std::nullopt, p};
  b.sets = {bank::SampleSet{0, 127, {0, 1}}, bank::SampleSet{0, 127, {2, 9}}};
  for (u8 pan : {40, 50, 60}) {
    bank::Sample smp;
    smp.pan = pan;
    b.samples.push_back(smp);
  }
  b.data = {bank::SampleData{}};
  bank::Layout layout;
  const Bytes image = bank::Image(b, &layout);
  bank::PutIop(kBank, image);
  constexpr u32 kCopy = 0x60000;
  ASSERT_EQ(Tq(0x1070, {kCopy, kBank, static_cast<u32>(image.size())}), 0);
  const u32 program = kCopy + layout.program[1];
  EXPECT_EQ(IopRead8(program + 7), 0x3F);
  EXPECT_EQ(IopRead8(program + 10), 0);
  EXPECT_EQ(IopRead8(kCopy + layout.split[1] + 17), 0x3F);
  EXPECT_EQ(IopRead8(kCopy + layout.split[1] + 20 + 17), 0x3F);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(IopRead8(kCopy + layout.sample[i] + 13), 0x3F) << i;
  // Everything else as it was; the source untouched.
  Bytes copy(image.size());
  std::memcpy(copy.data(), IopBlock(kCopy, static_cast<u32>(image.size())), image.size());
  size_t changed = 0;
  for (size_t i = 0; i < image.size(); ++i) changed += copy[i] != image[i];
  EXPECT_EQ(changed, 7u);
  EXPECT_EQ(std::memcmp(IopBlock(kBank, static_cast<u32>(image.size())), image.data(), image.size()), 0);
}

}  // namespace
}  // namespace zo2zori
