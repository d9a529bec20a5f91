// The native drivers' mixer: the backend choice and the interface's edge cases in both backends;
// the two backends against each other on one sequence of calls (dry, reverb off); the host mixer
// checked by its physics (frequency, DC gain), its stream input and gain ramp, its sound memory
// and decoded-sample cache, ADPCM against ffmpeg, and its reverb (presets, impulse response, the
// echo's delay, the parity and warm logic).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/sound/mixer.h"
#include "host/base/reset.h"
#include "host/iop/iop_sound.h"
#include "host/iop/iop_vm.h"
#include "host/kernel/timers.h"
#include "tests/fixtures/fixture.h"
#include "tests/sound/reverb_checks.h"
#include "tests/support/adpcm_kit.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

namespace mixer = kv2::sound::mixer;
namespace adpcm = testing::adpcm;
namespace reverb = testing::reverb;
using mixer::HostAudioMixer;
using mixer::M;

constexpr double kPi = 3.14159265358979323846;

// Bytes into IOP RAM at address.
void PutIop(u32 address, const std::vector<u8>& bytes) {
  std::memcpy(iop::TheVm().ram + address, bytes.data(), bytes.size());
}


// The host mixer (backend 0) on its own, its frames collected; its clock started at 1 us.
struct HostRig {
  std::vector<i16> out;
  HostRig() {
    mixer::InitBackend(mixer::kMixer);
    M().SetOutput([this](const i16* frames, u32 count) { out.insert(out.end(), frames, frames + 2 * count); });
    M().Advance(1);
  }
  // Frames up to frame total (an Advance may stop early at a half handler).
  void AdvanceTo(u64 frames) { M().Advance(1 + (frames * 1000000 + 47999) / 48000); }
  void Run(u64 frames) {
    const u64 goal = M().played + frames;
    while (M().played < goal) AdvanceTo(std::min<u64>(goal, M().played + 48000));
  }
  // Uploads blocks from IOP 0x40000 to sound address spu.
  void Upload(u32 spu, const std::vector<u8>& blocks) {
    PutIop(0x40000, blocks);
    EXPECT_EQ(mixer::UploadSampleData(0, 0, 0x40000, spu, static_cast<u32>(blocks.size())), blocks.size());
  }
  // A voice from spu at pitch, attack to full level at once, sustain level 15, fixed volumes.
  static void Voice(u32 core, u32 voice, u32 spu, u16 pitch, u16 left = 0x3FFF, u16 right = 0x3FFF) {
    mixer::SetVoiceSample(core, voice, spu);
    mixer::SetVoicePitch(core, voice, pitch);
    mixer::SetVoiceAdsr(core, voice, 0x000F, 0x0000);
    mixer::SetVoiceVolume(core, voice, left, right);
  }
  std::vector<double> Left(size_t from) const {
    std::vector<double> v;
    for (size_t i = 2 * from; i < out.size(); i += 2) v.push_back(out[i]);
    return v;
  }
};

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("KV2_SOUND_SPU2");
    SetVirtualClock(true);
    iop::TheVm().NowUs();
  }
  void TearDown() override { unsetenv("KV2_SOUND_SPU2"); }
};

// ---- the interface ----

TEST_F(Mixer, TheEnvironmentChoosesTheBackend) {
  for (auto [value, backend] :
       {std::pair<const char*, int>{nullptr, 0}, {"", 0}, {"0", 0}, {"00", 1}, {"1", 1}, {"yes", 1}}) {
    if (value == nullptr) {
      unsetenv("KV2_SOUND_SPU2");
    } else {
      setenv("KV2_SOUND_SPU2", value, 1);
    }
    mixer::InitBackendFromEnv();
    EXPECT_EQ(mixer::g_backend, backend) << (value ? value : "unset");
    EXPECT_EQ(iop::TheSound().mixer, backend == 0 ? static_cast<iop::NativeAudioMixer*>(&M()) : nullptr);
  }
}

TEST_F(Mixer, KeysRoutingStreamsAndRawRegistersInBackendZero) {
  HostRig rig;
  mixer::MixerCore& c0 = M().cores[0];
  mixer::MixerCore& c1 = M().cores[1];
  // KeyOn(0, 25) keys on voice 1; a key-off releases only keyed-on voices, 24 bits.
  mixer::KeyOn(0, 25);
  EXPECT_EQ(c0.active, 1u << 1);
  EXPECT_EQ(c0.voices[1].phase, 1);
  mixer::KeyOff(0, 0xFF000000u | 0x6);
  EXPECT_EQ(c0.voices[1].phase, 4);
  EXPECT_EQ(c0.voices[2].phase, 0);
  // Init routes every voice; the first SetVoiceRouting of a core replaces that core's masks.
  mixer::Init();
  mixer::SetVoiceRouting(0, 3, true, true, false, false);
  EXPECT_EQ(c0.dry_left, 1u << 3);
  EXPECT_EQ(c0.dry_right, 1u << 3);
  EXPECT_EQ(c0.wet_left, 0u);
  EXPECT_EQ(c0.wet_right, 0u);
  EXPECT_EQ(c1.dry_left, 0xFFFFFFu);
  EXPECT_EQ(mixer::g_vmix[0], 1u << 3);
  mixer::ResetVoiceRouting();
  EXPECT_EQ(mixer::g_vmix[0], 0u);
  EXPECT_EQ(c0.dry_left, 1u << 3);  // the shadow only
  // A stream under 1024 bytes is recorded but plays nothing.
  EXPECT_EQ(mixer::StartStream(1, 0, 0x2000, 1000), 0u);
  EXPECT_EQ(c1.stream_data, nullptr);
  EXPECT_EQ(c1.stream_address, 0x2000u);
  EXPECT_EQ(mixer::StreamStatus(1), 0x2000u);
  EXPECT_EQ(mixer::StartStream(1, 0, 0x2000, 2048), 0u);
  EXPECT_EQ(c1.stream_frames, 512u);
  c1.stream_position = 300;
  EXPECT_EQ(mixer::StreamStatus(1), (1u << 24) | 0x2400u);
  mixer::StopStream(1);
  EXPECT_EQ(c1.stream_data, nullptr);
  EXPECT_EQ(c1.stream_address, 0x2000u);
  // Raw registers.
  mixer::SetRawParam(0x0905, 0x3FFF);
  EXPECT_EQ(c1.main_left.level, 0x7FFE);
  const mixer::MixerCore before = c0;
  mixer::SetRawParam(0x0500, 0x1234);
  EXPECT_EQ(std::memcmp(&before.voices[0].pitch, &c0.voices[0].pitch, sizeof(u32) * 4), 0);
  mixer::SetRawParam(0x0001 | (0 << 8) | (26 << 1), 0xC000);  // voice 26 is voice 2
  EXPECT_EQ(c1.voices[2].volume_left.reg, 0xC000u);
  EXPECT_EQ(c1.sweeping, 1u << 2);
  mixer::SetRawParam(0x0801, 0xFFFF);
  EXPECT_EQ(c1.mix, 0xFFFu);
  mixer::SetRawParam(0x0800, 0xFFFF);
  EXPECT_EQ(c0.mix, 0xFF0u);
  mixer::SetCoreEffectEnabled(1, true);
  mixer::SetRawCoreAttr(3, 0x10000);
  EXPECT_FALSE(c1.effect_enabled);
  mixer::SetRawCoreAttr(3, 1);
  EXPECT_TRUE(c1.effect_enabled);
}

TEST_F(Mixer, BackendOneSpeaksTheSoundLibrarysRegisters) {
  mixer::InitBackend(mixer::kSpu2);
  iop::Spu2& s = iop::TheSound().spu2;
  mixer::Init();
  EXPECT_EQ(s.GetSwitch(24 << 8), 0xFFFFFFu);
  mixer::SetCoreMainVolume(1, 0x1234, 0x2345);
  EXPECT_EQ(s.core[1].mvol_reg[0], 0x1234u);
  EXPECT_EQ(s.core[1].mvol_reg[1], 0x2345u);
  mixer::SetCoreMix(0, 0xFFF);
  EXPECT_EQ(s.core[0].mmix, 0xFF0u);
  mixer::SetCoreStreamVolume(0, 0x1111, 0x2222);
  EXPECT_EQ(s.core[0].bvol[1], 0x2222u);
  mixer::SetCoreEffectVolume(0, 0x3333, 0x4444);
  EXPECT_EQ(s.core[0].evol[0], 0x3333u);
  mixer::SetCoreEffectEnabled(1, true);
  EXPECT_EQ(s.core[1].attr, 4u);
  mixer::SetEffectEndAddr(1, 0x1F0000);
  EXPECT_EQ(s.core[1].eea, 0x1F0000u);
  EXPECT_EQ(mixer::SetEffect(1, 3, 0x100, 0x200, 0, 0), 0);
  u32 attr[6];
  mixer::GetEffect(1, attr);
  EXPECT_EQ(attr[1], 3u);
  EXPECT_EQ(attr[3], 0x200u);
  mixer::SetVoiceVolume(1, 30, 0x1000, 0x9000);  // voice 30 is voice 6
  EXPECT_EQ(s.core[1].voice[6].vol_reg[1], 0x9000u);
  mixer::SetVoicePitch(1, 6, 0x5000);
  EXPECT_EQ(s.core[1].voice[6].pitch, 0x1000u);
  mixer::SetVoiceSample(1, 6, 0x12340);
  EXPECT_EQ(s.core[1].voice[6].ssa, 0x12340u);
  mixer::SetVoiceAdsr(1, 6, 0x1111, 0x2222);
  EXPECT_EQ(s.core[1].voice[6].adsr1, 0x1111u);
  mixer::SetVoiceAdsr2(1, 6, 0x3333);
  EXPECT_EQ(s.core[1].voice[6].adsr2, 0x3333u);
  mixer::SetVoiceRouting(1, 6, false, true, true, false);
  EXPECT_EQ(s.GetSwitch((24 << 8) | 1), 0u);
  EXPECT_EQ(s.GetSwitch((26 << 8) | 1), 1u << 6);
  EXPECT_EQ(s.GetSwitch((25 << 8) | 1), 1u << 6);
  EXPECT_EQ(s.GetSwitch((27 << 8) | 1), 0u);
  mixer::SetNoiseMask(0, 0x7);
  EXPECT_EQ(s.GetSwitch(20 << 8), 0x7u);
  mixer::KeyOn(1, 6);
  EXPECT_EQ(s.core[1].voice[6].stage, 1);
  mixer::KeyOff(1, 1u << 6);
  EXPECT_EQ(s.core[1].voice[6].stage, 4);
  s.core[1].voice[6].envx = 0x1234;
  EXPECT_EQ(mixer::GetVoiceEnv(1, 6), 0x1234u);
  s.core[1].endx = 0x55;
  EXPECT_EQ(mixer::GetCoreEndMask(1), 0x55u);
  EXPECT_EQ(mixer::StartStream(0, 0x10, 0x1000, 0x800), 0u);
  EXPECT_EQ(iop::TheSound().block[0].period_us, 5333u);
  EXPECT_EQ(mixer::StreamStatus(0), 0x1000u);
  mixer::SetRawParam(0x10000 | (2 << 8), 0x10123);  // both to 16 bits: pitch 0x0123 of voice 0
  EXPECT_EQ(s.core[0].voice[0].pitch, 0x0123u);
  mixer::SetRawCoreAttr(0x10005, 1);
  EXPECT_EQ(s.core[1].irq_enable, 1);
  mixer::SetStreamHalfHandler(1, [](u32) {});
  EXPECT_TRUE(static_cast<bool>(iop::TheSound().half_handler[1]));
}

// ---- the two backends against each other ----

// One sequence of the drivers' calls, timed by the sound clock, and the frames it makes.
std::vector<i16> DifferentialRun() {
  std::vector<i16> out;
  auto sink = [&out](const i16* frames, u32 count) { out.insert(out.end(), frames, frames + 2 * count); };
  mixer::InitBackendFromEnv();
  if (mixer::g_backend == mixer::kMixer) {
    M().SetOutput(sink);
  } else {
    iop::TheSound().spu2.output = sink;
  }
  iop::EnableNativeSound(true);
  mixer::Init();
  // A looping sine and a one-shot burst of noise.
  std::vector<i16> noise(28 * 40);
  std::mt19937 random(55);
  for (i16& v : noise) v = static_cast<i16>(static_cast<int>(random() % 24001) - 12000);
  std::vector<u8> one_shot = adpcm::Encode(noise);
  one_shot[one_shot.size() - 16 + 1] |= 1;
  PutIop(0x40000, adpcm::LoopedSine(14000));
  PutIop(0x41000, one_shot);
  mixer::UploadSampleData(0, 0, 0x40000, 0x10000, 12 * 16);
  mixer::UploadSampleData(0, 0, 0x41000, 0x20000, static_cast<u32>(one_shot.size()));
  mixer::SetCoreMainVolume(1, 0x3000, 0x2800);
  mixer::SetVoiceSample(0, 4, 0x10000);
  mixer::SetVoicePitch(0, 4, 0x1234);
  mixer::SetVoiceAdsr(0, 4, 0x8A0B, 0xC3C6);  // exponential attack, decay to level 11, sustain down, release
  mixer::SetVoiceVolume(0, 4, 0x3FFF, 0x2000);
  mixer::SetVoiceRouting(0, 4, true, true, false, false);
  mixer::SetVoiceSample(1, 9, 0x20000);
  mixer::SetVoicePitch(1, 9, 0x0C00);
  mixer::SetVoiceAdsr(1, 9, 0x00FF, 0x0000);
  mixer::SetVoiceVolume(1, 9, 0x8000 | 0x4000 | 0x30, 0x3000);  // an exponential sweep up on the left
  mixer::SetVoiceRouting(1, 9, true, true, false, false);
  mixer::KeyOn(0, 4);
  mixer::KeyOn(1, 9);
  u64 now = 0;
  for (int step = 0; step < 100; ++step) {
    now += 5000;
    if (step == 60) mixer::KeyOff(0, 1u << 4);
    iop::AdvanceNative(now);
  }
  return out;
}

TEST_F(Mixer, BothBackendsMakeTheSameDryFrames) {
  const std::vector<i16> host = DifferentialRun();
  testing::ResetRuntime();
  SetUp();
  setenv("KV2_SOUND_SPU2", "1", 1);
  const std::vector<i16> spu2 = DifferentialRun();
  ASSERT_EQ(host.size(), 2u * 23760u);  // the clock starts at the first step, 5 ms in
  ASSERT_EQ(spu2.size(), host.size());
  size_t differing = 0;
  int largest = 0;
  for (size_t i = 0; i < host.size(); ++i) {
    if (host[i] != spu2[i]) ++differing;
    largest = std::max(largest, std::abs(host[i] - spu2[i]));
  }
  EXPECT_EQ(differing, 0u) << "largest difference " << largest;
  double energy = 0;
  for (i16 v : host) energy += static_cast<double>(v) * v;
  EXPECT_GT(energy, 1e9);  // both voices sounded
}

// ---- the host mixer's sound ----

TEST_F(Mixer, ASineLoopPlaysAtItsPitch) {
  for (auto [pitch, hz] : {std::pair<u16, double>{0x1000, 1000.0}, {0x2000, 2000.0}, {0x0800, 500.0}}) {
    testing::ResetRuntime();
    SetUp();
    HostRig rig;
    rig.Upload(0x10000, adpcm::LoopedSine(16000));
    HostRig::Voice(1, 0, 0x10000, pitch);
    mixer::SetVoiceRouting(1, 0, true, true, false, false);
    mixer::KeyOn(1, 0);
    rig.Run(48000);
    EXPECT_NEAR(adpcm::Frequency(rig.Left(4800), 48000), hz, hz * 0.001) << std::hex << pitch;
  }
}

TEST_F(Mixer, AConstantSampleComesOutAtTheInterpolationsDcGain) {
  for (int nibble : {8, 12, 2, 7}) {
    testing::ResetRuntime();
    SetUp();
    HostRig rig;
    const int dc = static_cast<i16>(static_cast<u16>(nibble << 12));
    rig.Upload(0x10000, adpcm::Block(0, 0, 7, std::vector<u8>(28, static_cast<u8>(nibble))));
    HostRig::Voice(1, 0, 0x10000, 0x1000);
    mixer::SetVoiceRouting(1, 0, true, true, false, false);
    mixer::KeyOn(1, 0);
    rig.Run(100);
    // The Gaussian's 32640/32768, the envelope's 0x7FFF and the two volumes of 0x7FFE, each
    // product shifted down by 15: within a few LSB below.
    const double expected = dc * (32640.0 / 32768) * (32766.0 / 32768) * (32766.0 / 32768);
    EXPECT_LE(rig.out[2 * 99], expected + 1) << dc;
    EXPECT_GE(rig.out[2 * 99], expected - 7) << dc;
  }
}

TEST_F(Mixer, AStreamsHalvesEndTheirBlockAndTheAdvance) {
  HostRig rig;
  std::vector<u8> stream(1024);
  for (u32 f = 0; f < 256; ++f) {
    const i16 left = static_cast<i16>(100 * f), right = static_cast<i16>(-100 * static_cast<int>(f));
    std::memcpy(&stream[2 * f], &left, 2);
    std::memcpy(&stream[512 + 2 * f], &right, 2);
  }
  PutIop(0x50000, stream);
  std::vector<u64> halves;
  mixer::SetStreamHalfHandler(0, [&](u32 core) {
    EXPECT_EQ(core, 0u);
    halves.push_back(M().played);  // played grows at the end of the Advance
  });
  mixer::SetCoreMix(0, 0x0C0);  // the stream's left and right to core 0's output
  mixer::SetCoreMix(1, 0x00C);
  mixer::StartStream(0, 0, 0x50000, 1024);
  rig.AdvanceTo(1000);
  EXPECT_EQ(M().played, 128u);
  rig.AdvanceTo(1000);
  EXPECT_EQ(M().played, 256u);
  EXPECT_EQ(halves, (std::vector<u64>{0, 128}));
  rig.AdvanceTo(1000);
  EXPECT_EQ(M().played, 384u);
  // The stream reached the output: frame f is 100 f through three volumes of about unity.
  EXPECT_NEAR(rig.out[2 * 200], 100 * 200, 10);
  EXPECT_NEAR(rig.out[2 * 200 + 1], -100 * 200, 10);
}

TEST_F(Mixer, TheInputGainRampsOver240FramesWithOrWithoutAStream) {
  HostRig rig;
  M().SetInputVolume(0, 300);
  EXPECT_EQ(M().cores[0].input_gain_target, 131072);
  EXPECT_EQ(M().cores[0].input_gain_steps, 240u);
  rig.Run(100);
  M().SetInputVolume(0, 200);  // the same target: the ramp goes on
  EXPECT_EQ(M().cores[0].input_gain_steps, 140u);
  EXPECT_GT(M().cores[0].input_gain, 65536);
  rig.Run(140);
  EXPECT_EQ(M().cores[0].input_gain, 131072);
  EXPECT_EQ(M().cores[0].input_gain_steps, 0u);
  // Through the sound state: the volumes set before the mixer is there.
  iop::TheSound().input_volume[1] = 50;
  iop::TheSound().input_volume_set[1] = true;
  iop::SetNativeAudioMixer(&M());
  EXPECT_EQ(M().cores[1].input_gain_target, 32768);
}

TEST_F(Mixer, TheClockStartsAtTheFirstNonZeroTimeAndMakesAtMostASecond) {
  mixer::InitBackend(mixer::kMixer);
  std::vector<u32> calls;
  M().SetOutput([&](const i16*, u32 n) { calls.push_back(n); });
  M().Advance(0);
  EXPECT_EQ(M().start_us, 0u);
  M().Advance(500);
  EXPECT_EQ(M().start_us, 500u);
  EXPECT_TRUE(calls.empty());
  M().Advance(500 + 2500000);
  EXPECT_EQ(calls, std::vector<u32>{48000});
  EXPECT_EQ(M().PlayedUs(), 500u + 2500000u);
}

TEST_F(Mixer, VoicesEndOrLoopAndAZeroPitchHolds) {
  HostRig rig;
  std::vector<u8> one_shot = adpcm::Block(0, 0, 0, std::vector<u8>(28, 3));
  const std::vector<u8> last = adpcm::Block(0, 0, 1, std::vector<u8>(28, 3));
  one_shot.insert(one_shot.end(), last.begin(), last.end());
  rig.Upload(0x10000, one_shot);
  rig.Upload(0x11000, adpcm::LoopedSine(8000));
  HostRig::Voice(0, 0, 0x10000, 0x1000);
  HostRig::Voice(0, 1, 0x11000, 0x1000);
  HostRig::Voice(0, 2, 0x11000, 0);
  mixer::KeyOn(0, 0);
  mixer::KeyOn(0, 1);
  mixer::KeyOn(0, 2);
  rig.Run(55);
  mixer::MixerCore& c = M().cores[0];
  EXPECT_EQ(c.active & 1, 1u);
  rig.Run(1);  // the step past the last sample
  EXPECT_EQ(c.active & 1, 0u);
  EXPECT_EQ(c.voices[0].envelope, 0);
  EXPECT_EQ(mixer::GetCoreEndMask(0) & 1, 1u);
  rig.Run(2000);
  EXPECT_EQ(c.ended & 2, 2u);  // the loop came round, and it plays on
  EXPECT_NE(c.active & 2, 0u);
  EXPECT_EQ(c.voices[2].envelope, 0);  // pitch 0: no sound and no envelope
  mixer::KeyOff(0, 1u << 2);
  rig.Run(100);
  EXPECT_EQ(c.voices[2].phase, 4);
  EXPECT_NE(c.active & 4, 0u);
}

TEST_F(Mixer, CoreZeroReachesCoreOneUnclampedAndTheMixGatesTheSums) {
  HostRig rig;
  rig.Upload(0x10000, adpcm::Block(0, 0, 7, std::vector<u8>(28, 6)));  // 24576
  for (u32 v = 0; v < 3; ++v) {
    HostRig::Voice(0, v, 0x10000, 0x1000);
    mixer::SetVoiceRouting(0, v, true, true, false, false);
    mixer::KeyOn(0, v);
  }
  mixer::SetCoreMainVolume(0, 0x3FFF, 0x3FFF);
  mixer::SetRawParam(0x0D01, 0x2000);  // core 1 takes core 0 in at a quarter
  rig.Run(20);
  // Core 0's dry sum clamps at 32767 before its main volume; out is 32766: a quarter of it.
  EXPECT_NEAR(rig.out[2 * 19], 32766 / 4, 2);
  mixer::SetCoreMix(1, 0xFFC & ~0x8u);  // not the core input's left
  rig.Run(1);
  EXPECT_EQ(rig.out[2 * 20], 0);
  EXPECT_NE(rig.out[2 * 20 + 1], 0);
}

// ---- sound memory and the cache ----

TEST_F(Mixer, AKeyOnBeforeAnyUploadPlaysOneSilentBlockAndEnds) {
  HostRig rig;
  HostRig::Voice(0, 5, 0x3000, 0x1000);
  mixer::KeyOn(0, 5);
  ASSERT_EQ(M().cache.count(0x3000), 1u);
  EXPECT_EQ(M().cache[0x3000]->length, 28);
  rig.Run(28);
  EXPECT_EQ(M().cores[0].active, 0u);
  EXPECT_EQ(mixer::GetCoreEndMask(0), 1u << 5);
  for (i16 v : rig.out) ASSERT_EQ(v, 0);
  // The silent entry stays until an upload covers its 16 bytes.
  rig.Upload(0x2FF0, std::vector<u8>(16, 0));
  EXPECT_EQ(M().cache.count(0x3000), 1u);
  rig.Upload(0x300F, std::vector<u8>(1, 0));
  EXPECT_EQ(M().cache.count(0x3000), 0u);
}

TEST_F(Mixer, ASampleDecodesWholeWithItsLoopPart) {
  HostRig rig;
  std::mt19937 random(9);
  std::vector<u8> blocks;
  for (int b = 0; b < 4; ++b) {
    std::vector<u8> nibbles(28);
    for (u8& n : nibbles) n = static_cast<u8>(random() & 15);
    const std::vector<u8> block = adpcm::Block(4, static_cast<u8>(b % 4 + 1), b == 3 ? 3 : 0, nibbles);
    blocks.insert(blocks.end(), block.begin(), block.end());
  }
  rig.Upload(0x8000, blocks);
  HostRig::Voice(1, 0, 0x8000, 0x1000);
  mixer::KeyOn(1, 0);
  const mixer::DecodedSample& d = *M().cache.at(0x8000);
  // The main part, decoded block by block with the predictor carried.
  std::vector<i16> expected(3, 0);
  i32 p1 = 0, p2 = 0;
  for (int b = 0; b < 4; ++b) {
    i16 out[28];
    mixer::DecodeAdpcmBlock(&blocks[16 * b], out, &p1, &p2);
    expected.insert(expected.end(), out, out + 28);
  }
  EXPECT_EQ(d.samples, expected);
  EXPECT_EQ(d.length, 112);
  // No loop-point block: the whole sample again, after the main part's last three samples, the
  // predictor going on from where the main part ended.
  ASSERT_TRUE(d.loops);
  std::vector<i16> loop(expected.end() - 3, expected.end());
  for (int b = 0; b < 4; ++b) {
    i16 out[28];
    mixer::DecodeAdpcmBlock(&blocks[16 * b], out, &p1, &p2);
    loop.insert(loop.end(), out, out + 28);
  }
  EXPECT_EQ(d.loop, loop);
  EXPECT_EQ(d.loop_length, 112);
  EXPECT_EQ(d.first_address, 0x8000u);
  EXPECT_EQ(d.end_address, 0x8040u);
  // A sample with no end flag runs to the end of what was written, and does not loop.
  rig.Upload(0x9000, std::vector<u8>(5 * 16, 0x22));  // flags 0x22: no end
  HostRig::Voice(1, 1, 0x9000, 0x1000);
  mixer::KeyOn(1, 1);
  EXPECT_EQ(M().cache.at(0x9000)->length, 28 * 5);  // 0x9050 is the highest end written
  EXPECT_FALSE(M().cache.at(0x9000)->loops);
}

TEST_F(Mixer, UploadsWrapAtTheEndOfSoundMemoryAndDropWhatTheyMeet) {
  HostRig rig;
  std::vector<u8> mark = adpcm::Block(0, 0, 1, std::vector<u8>(28, 1));
  for (u32 at : {0x0000u, 0x07F0u, 0x0800u, 0x1FF800u, 0x1FFFF0u}) rig.Upload(at, mark);
  for (u32 at : {0x0000u, 0x07F0u, 0x0800u, 0x1FF800u, 0x1FFFF0u}) {
    HostRig::Voice(0, 0, at, 0x1000);
    mixer::KeyOn(0, 0);
  }
  EXPECT_EQ(M().cache.size(), 5u);
  std::vector<u8> data(0x1000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<u8>(i * 7);
  rig.Upload(0x1FF800, data);
  EXPECT_EQ(M().spu_memory_end, 0x200000u);
  EXPECT_EQ(M().spu_memory[0x1FF800], data[0]);
  EXPECT_EQ(M().spu_memory[0x0000], data[0x800]);
  EXPECT_EQ(M().spu_memory[0x07FF], data[0xFFF]);
  EXPECT_EQ(M().cache.size(), 1u);  // only 0x800, outside both parts, stays
  EXPECT_EQ(M().cache.count(0x0800), 1u);
  // Read back.
  EXPECT_EQ(mixer::UploadSampleData(0, 1, 0x60000, 0x1FFFF8, 16), 16u);
  EXPECT_EQ(iop::TheVm().ram[0x60000], data[0x7F8]);
  EXPECT_EQ(iop::TheVm().ram[0x60008], data[0x800]);
}

TEST_F(Mixer, UploadsThatCannotMoveStillAnswer) {
  mixer::InitBackend(mixer::kMixer);
  PutIop(0x60000, std::vector<u8>(16, 0xAB));
  EXPECT_EQ(mixer::UploadSampleData(0, 1, 0x60000, 0, 16), 16u);  // read back before any write: zeros
  EXPECT_EQ(iop::TheVm().ram[0x60005], 0);
  EXPECT_EQ(mixer::UploadSampleData(0, 0, 0x1FFFF0, 0, 0x20), 0x20u);  // past IOP RAM: nothing
  EXPECT_EQ(mixer::UploadSampleData(0, 0, 0x60000, 0, 0), 0u);
  EXPECT_TRUE(M().spu_memory.empty());
  EXPECT_EQ(M().spu_memory_end, 0u);
  EXPECT_EQ(mixer::UploadSampleData(0, 8, 0x60000, 0, 16), 0u);  // mode bit 3: 0, but it writes
  EXPECT_EQ(M().spu_memory_end, 16u);
}

TEST_F(Mixer, DecodeAdpcmBlockMatchesFfmpeg) {
  const std::string ffmpeg = testing::RequireTool("ffmpeg", "ffmpeg");
  if (ffmpeg.empty()) return;
  const std::filesystem::path folder = testing::FreshTestFolder("mixer_adpcm");
  const std::vector<u8> blocks = adpcm::FfmpegCheckBlocks(5555);
  const std::string path = (folder / "x.ads").string();
  ASSERT_TRUE(adpcm::WriteFile(path, adpcm::AdsFile(blocks)));
  std::string error;
  const std::vector<i16> y = adpcm::FfmpegDecode(ffmpeg, path, &error);
  ASSERT_TRUE(error.empty()) << error;
  const size_t checked = adpcm::CompareSamplesWithFfmpeg(blocks, y, [](const u8* block, i32 h1, i32 h2) {
    i16 out[28];
    mixer::DecodeAdpcmBlock(block, out, &h1, &h2);
    return static_cast<i32>(out[0]);
  });
  EXPECT_GT(checked, y.size() / 2);
  // Unpredicted blocks: the whole stream bit for bit.
  std::vector<u8> plain;
  std::mt19937 random(3);
  for (int b = 0; b < 130; ++b) {
    std::vector<u8> nibbles(28);
    for (u8& n : nibbles) n = static_cast<u8>(random() & 15);
    const std::vector<u8> block = adpcm::Block(static_cast<u8>(b % 13), 0, 0, nibbles);
    plain.insert(plain.end(), block.begin(), block.end());
  }
  ASSERT_TRUE(adpcm::WriteFile(path, adpcm::AdsFile(plain)));
  const std::vector<i16> reference = adpcm::FfmpegDecode(ffmpeg, path, &error);
  std::vector<i16> ours;
  i32 p1 = 0, p2 = 0;
  for (size_t b = 0; b < plain.size(); b += 16) {
    i16 out[28];
    mixer::DecodeAdpcmBlock(&plain[b], out, &p1, &p2);
    ours.insert(ours.end(), out, out + 28);
  }
  EXPECT_EQ(ours, reference);
  testing::RemoveTestFolder(folder);
}

// ---- reverb ----

// The reverb's answer to one impulse on core 1 (voice 0, routed to the effect only): the frames
// from the impulse on, interleaved.
std::vector<i16> ImpulseFrames(u32 mode, u32 delay, u32 feedback, double seconds, i32 depth_left = 0x3FFF,
                               i32 depth_right = 0x3FFF) {
  HostRig rig;
  std::vector<u8> data = adpcm::Block(0, 0, 0, std::vector<u8>(28, 0));
  std::vector<u8> nibbles(28, 0);
  nibbles[0] = 7;
  const std::vector<u8> impulse = adpcm::Block(0, 0, 1, nibbles);
  data.insert(data.end(), impulse.begin(), impulse.end());
  rig.Upload(0x10000, data);
  HostRig::Voice(1, 0, 0x10000, 0x1000);
  mixer::SetVoiceRouting(1, 0, false, false, true, true);
  EXPECT_EQ(mixer::SetEffect(1, mode | 0x100, depth_left, depth_right, delay, feedback), 0);
  mixer::SetCoreEffectEnabled(1, true);
  mixer::KeyOn(1, 0);
  rig.Run(static_cast<u64>(28 + seconds * 48000));
  return std::vector<i16>(rig.out.begin() + 2 * 28, rig.out.end());
}

// Its left channel.
std::vector<double> ImpulseResponse(u32 mode, u32 delay, u32 feedback, double seconds) {
  const std::vector<i16> frames = ImpulseFrames(mode, delay, feedback, seconds);
  std::vector<double> left;
  for (size_t i = 0; i < frames.size(); i += 2) left.push_back(frames[i]);
  return left;
}

TEST_F(Mixer, EffectPresetsAreSetAndReported) {
  mixer::InitBackend(mixer::kMixer);
  mixer::MixerCore& c = M().cores[1];
  EXPECT_EQ(mixer::SetEffect(1, 3, 0x1000, 0x2000, 0, 0), 0);
  EXPECT_EQ(c.reverb_size, 1156u * 8);
  c.reverb_work[5] = 77;
  c.reverb_in_hist[0][3] = 5;
  const mixer::MixerCore before = c;
  EXPECT_EQ(mixer::SetEffect(1, 10, 0, 0, 0, 0), -1);
  EXPECT_EQ(c.effect_mode, before.effect_mode);
  EXPECT_EQ(c.reverb_work, before.reverb_work);
  EXPECT_EQ(std::memcmp(c.effect_reg, before.effect_reg, sizeof c.effect_reg), 0);
  // A mode change without bit 8 keeps the rings (and the work area when its size stays).
  EXPECT_EQ(mixer::SetEffect(1, 3, 0, 0, 0, 0), 0);
  EXPECT_EQ(c.reverb_work[5], 77);
  EXPECT_EQ(c.reverb_in_hist[0][3], 5);
  // 0x107: echo, the work area and the rings cleared.
  c.reverb_warm = 3;
  EXPECT_EQ(mixer::SetEffect(1, 0x107, 0x3FFF, 0x3FFF, 20, 60), 0);
  EXPECT_EQ(c.reverb_size, 6148u * 8);
  for (i16 v : c.reverb_work) ASSERT_EQ(v, 0);
  EXPECT_EQ(c.reverb_in_hist[0][3], 0);
  EXPECT_EQ(c.reverb_warm, 64u);
  EXPECT_EQ(c.reverb_parity, 2u);
  u32 attr[6];
  mixer::GetEffect(1, attr);
  EXPECT_EQ(std::vector<u32>(attr, attr + 6), (std::vector<u32>{1, 7, 0x3FFF, 0x3FFF, 0x80, 0x80}));
  // The derived registers, and the tap offsets in entries (4 to an 8-byte unit).
  EXPECT_EQ(c.effect_reg[7], 60u * 258u);
  EXPECT_EQ(c.effect_reg[10], 20u * 64 + 64 - 3);
  EXPECT_EQ(c.reverb_offsets[0], (20u * 64 + 64 - 3) * 4);
  EXPECT_EQ(c.reverb_offsets[1], (20u * 64 + 64 - 3) * 4 - 1);
  // The mixer's own table: register 28 of modes 7 and 8 differs from the SPU2 model's.
  EXPECT_EQ(mixer::kEffectParams[7][28], 0x1008);
  EXPECT_EQ(iop::kEffectParams[7][28], 0x0008);
  for (u32 m = 0; m < 10; ++m) {
    for (u32 k = 0; k < 32; ++k) {
      if ((m == 7 || m == 8) && k == 28) continue;
      ASSERT_EQ(mixer::kEffectParams[m][k], iop::kEffectParams[m][k]) << m << " " << k;
    }
  }
  // Mode 0: an 8-entry work area that makes nothing.
  EXPECT_EQ(mixer::SetEffect(0, 0, 0x3FFF, 0x3FFF, 0, 0), 0);
  EXPECT_EQ(M().cores[0].reverb_size, 8u);
}

TEST_F(Mixer, ModeZeroIsSilentAndEveryRoomAndEchoDecays) {
  const std::vector<double> off = ImpulseResponse(0, 0, 0, 0.5);
  EXPECT_EQ(reverb::Energy(off, 0, off.size()), 0.0);
  for (u32 mode = 1; mode <= 9; ++mode) {
    testing::ResetRuntime();
    SetUp();
    reverb::ExpectDecay(ImpulseResponse(mode, 127, 64, 4.0), mode);
  }
}

// As in the SPU2 model; here the work area is the mixer's own. (With this table's apf2_l of
// 0x1008 the second all-pass writes across the echo's line before the comb reads it for delays of
// about 30 to 120, and those come back silent; 20 and 127 do not meet it.)
TEST_F(Mixer, TheEchoComesBackAfterItsDelay) {
  for (u32 delay : {127u, 20u}) {
    testing::ResetRuntime();
    SetUp();
    reverb::ExpectEcho(ImpulseResponse(8, delay, 0, 1.0), delay);
  }
}

TEST_F(Mixer, ZO2ZORI_SPU_NO_REVERB_SwitchesItOff) {
  if (std::getenv("ZO2ZORI_SPU_NO_REVERB") == nullptr)
    GTEST_SKIP() << "runs under ZO2ZORI_SPU_NO_REVERB (its own test entry)";
  const std::vector<double> response = ImpulseResponse(3, 0, 0, 0.5);
  EXPECT_EQ(reverb::Energy(response, 0, response.size()), 0.0);
}

TEST_F(Mixer, AfterSkippedTimeTheParityBreakRestartsTheWarmCount) {
  HostRig rig;
  mixer::SetEffect(0, 0x103, 0x3FFF, 0x3FFF, 0, 0);
  mixer::SetCoreEffectEnabled(0, true);
  rig.Run(100);
  EXPECT_EQ(M().cores[0].reverb_warm, 64u);
  EXPECT_EQ(M().cores[0].reverb_parity, 1u);  // frame 99 was the last
  // An Advance more than a second late skips to one second before its time: here to frame
  // 72101, odd like the last, so the warm count starts again. A stream one frame before its half
  // ends that Advance after its first frame, where the count can be seen.
  PutIop(0x50000, std::vector<u8>(1024, 0));
  mixer::SetStreamHalfHandler(1, [](u32) {});
  mixer::StartStream(1, 0, 0x50000, 1024);
  M().cores[1].stream_position = 127;
  M().Advance(1 + (100 * 1000000 + 47999) / 48000 + 2500000 + 21);
  EXPECT_EQ(M().played, 72102u);
  EXPECT_EQ(M().cores[0].reverb_warm, 0u);
  rig.Run(63);
  EXPECT_EQ(M().cores[0].reverb_warm, 63u);
  rig.Run(10);
  EXPECT_EQ(M().cores[0].reverb_warm, 64u);
}

TEST_F(Mixer, EffectVolumesWithBit15ActAsUnityAnd0x4000Inverts) {
  const std::vector<i16> plain = ImpulseFrames(2, 0, 0, 0.3);  // both at 0x3FFF: 0x7FFE
  testing::ResetRuntime();
  SetUp();
  const std::vector<i16> odd = ImpulseFrames(2, 0, 0, 0.3, 0x4000, 0x8123);  // -0x8000 and 0x7FFF
  ASSERT_EQ(odd.size(), plain.size());
  double dot_left = 0, dot_right = 0;
  for (size_t i = 0; i < plain.size(); i += 2) {
    dot_left += static_cast<double>(plain[i]) * odd[i];
    dot_right += static_cast<double>(plain[i + 1]) * odd[i + 1];
  }
  EXPECT_LT(dot_left, 0.0);   // the left inverted
  EXPECT_GT(dot_right, 0.0);  // the right at unity
}

}  // namespace
}  // namespace zo2zori
