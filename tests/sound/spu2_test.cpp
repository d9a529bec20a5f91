// The SPU2 model: the interpolation table's own constraints, the registers' edge cases, ADPCM
// decoding against ffmpeg's adpcm_psx decoder, and the rendered sound checked by its physics
// (frequency, DC gain, envelope levels, echo delay, impulse-response energy) rather than by the
// model's own formulas; the IRQ, input-stream and status-line cases.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/sound/spu2.h"
#include "tests/fixtures/fixture.h"
#include "tests/sound/reverb_checks.h"
#include "tests/support/adpcm_kit.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

using iop::kGauss;
using iop::Spu2;
namespace adpcm = testing::adpcm;
namespace reverb = testing::reverb;

constexpr double kPi = 3.14159265358979323846;

u32 VoiceEntry(u32 core, u32 voice, u32 number) { return (number << 8) | (voice << 1) | core; }
u32 CoreEntry(u32 core, u32 number) { return (number << 8) | core; }

// One model with hooks that record what they are told, its start time fixed at 1 us.
struct Rig {
  std::unique_ptr<Spu2> spu = std::make_unique<Spu2>();
  std::vector<i16> out;  // every frame made, interleaved
  std::vector<u32> irqs;
  struct Half {
    u32 core;
    u32 position;  // input_pos when the half began
    u32 second;    // InputHalf then
  };
  std::vector<Half> halves;
  std::function<void(u32)> irq = [this](u32 c) { irqs.push_back(c); };
  std::function<void(u32)> half = [this](u32 c) { halves.push_back({c, spu->core[c].input_pos, spu->InputHalf(c)}); };

  Rig() {
    spu->output = [this](const i16* frames, u32 count) { out.insert(out.end(), frames, frames + 2 * count); };
    spu->Advance(1, irq, half);
  }
  // One Advance asking for frames more; returns how many it made.
  u64 Step(u64 frames) {
    const u64 before = spu->produced;
    const u64 target = spu->produced + frames;
    spu->Advance(spu->start_us + (target * 1000000 + 47999) / 48000, irq, half);
    return spu->produced - before;
  }
  // frames more, whatever stops the calls on the way.
  void Run(u64 frames) {
    const u64 goal = spu->produced + frames;
    while (spu->produced < goal) Step(std::min<u64>(goal - spu->produced, 48000));
  }
  i16 Ram16(u32 address) const {
    i16 v;
    spu->Read(address, &v, 2);
    return v;
  }
  void Upload(u32 address, const std::vector<u8>& bytes) {
    spu->Write(address, bytes.data(), static_cast<u32>(bytes.size()));
  }
  // Voice v of core c plays from ssa with a linear attack to full level at once (sustain level
  // 15, so decay ends at once) and fixed volumes.
  void Voice(u32 c, u32 v, u32 ssa, u32 pitch, u32 left = 0x3FFF, u32 right = 0x3FFF) {
    spu->SetAddr(VoiceEntry(c, v, 32), ssa);
    spu->SetParam(VoiceEntry(c, v, 2), pitch);
    spu->SetParam(VoiceEntry(c, v, 3), 0x000F);
    spu->SetParam(VoiceEntry(c, v, 4), 0x0000);
    spu->SetParam(VoiceEntry(c, v, 0), left);
    spu->SetParam(VoiceEntry(c, v, 1), right);
  }
  void Route(u32 c, u32 dry, u32 wet) {
    spu->SetSwitch(CoreEntry(c, 24), dry);
    spu->SetSwitch(CoreEntry(c, 26), dry);
    spu->SetSwitch(CoreEntry(c, 25), wet);
    spu->SetSwitch(CoreEntry(c, 27), wet);
  }
  void KeyOn(u32 c, u32 mask) { spu->SetSwitch(CoreEntry(c, 21), mask); }
  std::vector<double> Left(size_t from = 0) const {
    std::vector<double> v;
    for (size_t i = 2 * from; i < out.size(); i += 2) v.push_back(out[i]);
    return v;
  }
};


// ---- the interpolation table ----

TEST(Spu2Gauss, TheTableHoldsItsKnownEntriesRisesAndSumsToUnityInEveryGroup) {
  for (int j = 0; j < 16; ++j) EXPECT_EQ(kGauss[j], -1) << j;
  const std::pair<int, int> known[] = {{16, 0},     {64, 39},     {128, 424},   {192, 1789},  {255, 4807}, {256, 4871},
                                       {320, 9901}, {384, 15948}, {448, 21004}, {500, 22897}, {511, 22963}};
  for (auto [j, v] : known) EXPECT_EQ(kGauss[j], v) << j;
  for (int j = 0; j < 511; ++j) EXPECT_LE(kGauss[j], kGauss[j + 1]) << j;
  for (int i = 0; i < 256; ++i) {
    const int sum = kGauss[255 - i] + kGauss[511 - i] + kGauss[256 + i] + kGauss[i];
    EXPECT_GE(sum, 32639) << i;
    EXPECT_LE(sum, 32641) << i;
  }
}

// ---- registers ----

TEST(Spu2Registers, EdgeCases) {
  Spu2 s;
  // A fixed volume of 0x4000 is -0x8000; a sweep keeps the level and restarts its counter.
  s.SetParam(VoiceEntry(0, 5, 0), 0x4000);
  EXPECT_EQ(s.core[0].voice[5].vol[0].level, -0x8000);
  s.core[0].voice[5].vol[0].counter = 1234;
  s.SetParam(VoiceEntry(0, 5, 0), 0xC000);
  EXPECT_EQ(s.core[0].voice[5].vol[0].level, -0x8000);
  EXPECT_EQ(s.core[0].voice[5].vol[0].counter, 0u);
  EXPECT_EQ(s.GetParam(VoiceEntry(0, 5, 0)), 0xC000u);
  EXPECT_EQ(s.GetParam(VoiceEntry(0, 5, 6)), 0x8000u);  // the level's low 16 bits
  // Voices 24-31 fold to 0-7.
  s.SetParam(VoiceEntry(1, 26, 2), 0x1234);
  EXPECT_EQ(s.core[1].voice[2].pitch, 0x1234u);
  s.SetParam(VoiceEntry(1, 2, 2), 0xFFFF);
  EXPECT_EQ(s.GetParam(VoiceEntry(1, 2, 2)), 0x3FFFu);
  // The mix word keeps bits 4-11 on core 0 and 0-11 on core 1; numbers above 16 do nothing.
  s.SetParam(CoreEntry(0, 8), 0xFFF);
  s.SetParam(CoreEntry(1, 8), 0xFFF);
  EXPECT_EQ(s.GetParam(CoreEntry(0, 8)), 0xFF0u);
  EXPECT_EQ(s.GetParam(CoreEntry(1, 8)), 0xFFFu);
  s.SetParam(CoreEntry(0, 17), 5);
  EXPECT_EQ(s.GetParam(CoreEntry(0, 17)), 0u);
  // Key off leaves a voice that is off at 0; the key masks read back as written.
  s.SetSwitch(CoreEntry(0, 22), 1u << 3);
  EXPECT_EQ(s.core[0].voice[3].stage, 0);
  s.SetSwitch(CoreEntry(0, 21), 0x1000001);  // 24 bits are kept
  EXPECT_EQ(s.GetSwitch(CoreEntry(0, 21)), 0x000001u);
  EXPECT_EQ(s.core[0].voice[0].stage, 1);
  s.SetSwitch(CoreEntry(0, 23), 0xABCDEF);
  EXPECT_EQ(s.GetSwitch(CoreEntry(0, 23)), 0xABCDEFu);
  EXPECT_EQ(s.GetSwitch(CoreEntry(0, 35)), 0u);
  // Addresses are 21 bits.
  s.SetAddr(CoreEntry(1, 31), 0xFFFFFFFF);
  EXPECT_EQ(s.GetAddr(CoreEntry(1, 31)), 0x1FFFFFu);
  EXPECT_EQ(s.GetAddr(CoreEntry(1, 35)), 0u);
  // Attribute 2 enables the reverb, entries 4 and 5 the IRQ.
  s.SetCoreAttr(3, 1);
  EXPECT_EQ(s.core[1].attr, 4u);
  s.SetCoreAttr(5, 7);
  EXPECT_EQ(s.core[1].irq_enable, 1);
  EXPECT_EQ(s.GetCoreAttr(5), 1u);
  EXPECT_EQ(s.GetCoreAttr(3), 1u);
  s.SetCoreAttr(3, 0);
  EXPECT_EQ(s.GetCoreAttr(3), 0u);
}

TEST(Spu2Registers, EffectPresetsPlaceTheWorkAreaAndClearItOnRequest) {
  Spu2 s;
  // Mode 1 on core 0 with the default end: 9919 bytes up to 0x1DFFFF.
  EXPECT_EQ(s.SetEffectAttr(0, 1, 0x1000, 0x2000, 0, 0), 0);
  EXPECT_EQ(s.core[0].esa, 0x1DD941u);
  EXPECT_EQ(0x1DFFFFu + 1 - s.core[0].esa, 9919u);
  EXPECT_EQ(s.core[0].evol[0], 0x1000u);
  // Mode 10 is refused and changes nothing.
  EXPECT_EQ(s.SetEffectAttr(0, 10, 0, 0, 0, 0), -1);
  EXPECT_EQ(s.core[0].esa, 0x1DD941u);
  u32 mode, delay, feedback;
  i32 left, right;
  s.GetEffectAttr(0, &mode, &left, &right, &delay, &feedback);
  EXPECT_EQ(mode, 1u);
  EXPECT_EQ(left, 0x1000);
  // 0x107: echo, with the work area cleared; the delay and feedback reported are 128.
  std::vector<u8> ones(0x200000, 0xAA);
  s.Write(0, ones.data(), static_cast<u32>(ones.size()));
  EXPECT_EQ(s.SetEffectAttr(1, 0x107, 0, 0, 127, 64), 0);
  const u32 esa = s.core[1].esa;
  EXPECT_EQ(esa, 0x200001u - 6148u * 16u);
  EXPECT_EQ(s.ram[esa - 1], 0xAA);
  for (u32 a = esa; a < 0x200000; ++a) ASSERT_EQ(s.ram[a], 0) << std::hex << a;
  s.GetEffectAttr(1, &mode, &left, &right, &delay, &feedback);
  EXPECT_EQ(mode, 7u);
  EXPECT_EQ(delay, 128u);
  EXPECT_EQ(feedback, 128u);
  // With delay 127 the derived address registers are the preset's own.
  for (u32 k : {10u, 11u, 12u, 16u, 26u, 27u}) EXPECT_EQ(s.core[1].effect_reg[k], iop::kEffectParams[7][k]) << k;
  EXPECT_EQ(s.core[1].effect_reg[7], 64 * 258);
  // A set end moves the area below it.
  s.SetAddr(CoreEntry(0, 29), 0x100000);
  s.SetEffectAttr(0, 9, 0, 0, 0, 0);
  EXPECT_EQ(s.core[0].esa, 0x100002u - 960u * 16u);
}

TEST(Spu2Registers, InputStreamsAttachFrom1024Bytes) {
  Spu2 s;
  std::vector<u8> data(4096);
  s.SetInput(0, data.data(), 1023);
  EXPECT_EQ(s.core[0].input_data, nullptr);
  EXPECT_EQ(s.InputHalf(0), 0u);
  s.SetInput(0, data.data(), 1024);
  EXPECT_EQ(s.core[0].input_data, data.data());
  s.core[0].input_pos = 128;
  EXPECT_EQ(s.InputHalf(0), 1u);
}

// ---- ADPCM against ffmpeg ----

// Decodes a stream of blocks with the model, the filter history carried from block to block.
std::vector<i16> ModelDecode(const std::vector<u8>& blocks) {
  std::vector<i16> out;
  i32 s1 = 0, s2 = 0, samples[28];
  for (size_t b = 0; b + 16 <= blocks.size(); b += 16) {
    Spu2::DecodeBlock(&blocks[b], samples, &s1, &s2);
    out.insert(out.end(), samples, samples + 28);
  }
  return out;
}

class Spu2Adpcm : public ::testing::Test {
 protected:
  void SetUp() override {
    ffmpeg_ = testing::RequireTool("ffmpeg", "ffmpeg");
    if (ffmpeg_.empty()) return;
    ffprobe_ = testing::RequireTool("ffprobe", "ffmpeg");
    folder_ = testing::FreshTestFolder("spu2_adpcm");
  }
  void TearDown() override { testing::RemoveTestFolder(folder_); }

  std::vector<i16> Ffmpeg(const std::vector<u8>& blocks) {
    const std::string path = (folder_ / "x.ads").string();
    EXPECT_TRUE(adpcm::WriteFile(path, adpcm::AdsFile(blocks)));
    std::string error;
    std::vector<i16> samples = adpcm::FfmpegDecode(ffmpeg_, path, &error);
    EXPECT_TRUE(error.empty()) << error;
    return samples;
  }

  std::string ffmpeg_, ffprobe_;
  std::filesystem::path folder_;
};

TEST_F(Spu2Adpcm, TheContainerIsReadAsMonoPsxAdpcmAt48kHz) {
  if (ffmpeg_.empty()) return;
  const std::string path = (folder_ / "probe.ads").string();
  ASSERT_TRUE(adpcm::WriteFile(path, adpcm::AdsFile(std::vector<u8>(160, 0))));
  const std::string text = testing::CommandOutput(ffprobe_ +
                                                  " -v error -show_entries stream=codec_name,sample_rate,channels "
                                                  "-of default=noprint_wrappers=1 '" + path + "' 2>&1");
  EXPECT_NE(text.find("codec_name=adpcm_psx"), std::string::npos) << text;
  EXPECT_NE(text.find("sample_rate=48000"), std::string::npos) << text;
  EXPECT_NE(text.find("channels=1"), std::string::npos) << text;
}

// Without prediction (filter 0) the two decoders must agree sample for sample: nibble order,
// sign extension and every shift 0-12.
TEST_F(Spu2Adpcm, UnpredictedBlocksDecodeBitExactlyAsFfmpegDoes) {
  if (ffmpeg_.empty()) return;
  std::mt19937 random(44);
  std::vector<u8> blocks;
  for (int b = 0; b < 390; ++b) {
    std::vector<u8> nibbles(28);
    for (u8& n : nibbles) n = static_cast<u8>(random() & 15);
    const std::vector<u8> block = adpcm::Block(static_cast<u8>(b % 13), 0, 0, nibbles);
    blocks.insert(blocks.end(), block.begin(), block.end());
  }
  const std::vector<i16> reference = Ffmpeg(blocks);
  EXPECT_EQ(ModelDecode(blocks), reference);
}

// With prediction the two decoders round apart; each sample is checked on its own
// (testing::adpcm::CompareSamplesWithFfmpeg says how).
TEST_F(Spu2Adpcm, PredictedSamplesMatchFfmpegUpToItsRoundingOfThePrediction) {
  if (ffmpeg_.empty()) return;
  const std::vector<u8> blocks = adpcm::FfmpegCheckBlocks(4444);
  const std::vector<i16> y = Ffmpeg(blocks);
  const size_t checked = adpcm::CompareSamplesWithFfmpeg(blocks, y, [](const u8* block, i32 h1, i32 h2) {
    i32 out[28];
    Spu2::DecodeBlock(block, out, &h1, &h2);
    return out[0];
  });
  EXPECT_GT(checked, y.size() / 2);
}

TEST(Spu2AdpcmRule, ShiftsFrom13ActAs9AndFiltersFrom4As4) {
  std::mt19937 random(7);
  std::vector<u8> nibbles(28);
  for (u8& n : nibbles) n = static_cast<u8>(random() & 15);
  for (u8 shift = 13; shift < 16; ++shift) {
    for (u8 filter = 4; filter < 8; ++filter) {
      const std::vector<u8> odd = adpcm::Block(shift, filter, 0, nibbles);
      const std::vector<u8> plain = adpcm::Block(9, 4, 0, nibbles);
      i32 a[28], b[28], a1 = 1000, a2 = -700, b1 = 1000, b2 = -700;
      Spu2::DecodeBlock(odd.data(), a, &a1, &a2);
      Spu2::DecodeBlock(plain.data(), b, &b1, &b2);
      EXPECT_EQ(std::vector<i32>(a, a + 28), std::vector<i32>(b, b + 28)) << int(shift) << " " << int(filter);
    }
  }
}

TEST(Spu2AdpcmRule, TheTestEncoderKeepsASineAbove30Decibels) {
  std::vector<i16> sine(28 * 200);
  for (size_t i = 0; i < sine.size(); ++i)
    sine[i] = static_cast<i16>(std::lround(20000 * std::sin(2 * kPi * 1000.0 * i / 48000.0)));
  const std::vector<u8> blocks = adpcm::Encode(sine);
  EXPECT_GT(adpcm::SnrDb(sine, ModelDecode(blocks)), 30.0);
}

// ---- voices ----

TEST(Spu2Voice, ASineLoopPlaysAtItsPitchAndLevel) {
  for (auto [pitch, hz] : {std::pair<u32, double>{0x1000, 1000.0}, {0x2000, 2000.0}, {0x0800, 500.0}}) {
    Rig rig;
    rig.Upload(0x10000, adpcm::LoopedSine(16000));
    rig.Voice(1, 0, 0x10000, pitch);
    rig.Route(1, 1, 0);
    rig.KeyOn(1, 1);
    rig.Run(48000);
    const std::vector<double> left = rig.Left(4800);
    EXPECT_NEAR(adpcm::Frequency(left, 48000), hz, hz * 0.001) << std::hex << pitch;
  }
  // The level at pitch 0x1000 (sub-position 0): the decoded loop filtered by the four weights the
  // table's known rows give there (4807, 22963, 4871, -1), times the envelope 0x7FFF, the voice
  // volume 0x7FFE and the main volume 0x7FFE; within the few LSB the integer steps drop.
  Rig rig;
  std::vector<i16> decoded;
  rig.Upload(0x10000, adpcm::LoopedSine(16000, &decoded));
  rig.Voice(1, 0, 0x10000, 0x1000);
  rig.Route(1, 1, 0);
  rig.KeyOn(1, 1);
  rig.Run(4800);
  double expected = 0;
  for (size_t j = 0; j < decoded.size(); ++j) {
    const double y = (4807.0 * decoded[j] + 22963.0 * decoded[(j + 1) % 336] + 4871.0 * decoded[(j + 2) % 336] -
                      decoded[(j + 3) % 336]) / 32768;
    expected = std::max(expected, y);
  }
  expected *= (32767.0 / 32768) * (32766.0 / 32768) * (32766.0 / 32768);
  double peak = 0;
  for (double v : rig.Left(2400)) peak = std::max(peak, v);
  EXPECT_NEAR(peak, expected, 5.0);
  // And the filter's response at that frequency is what the weights say.
  const std::complex<double> w = std::polar(1.0, -2 * kPi / 48);
  EXPECT_NEAR(peak / 16000, std::abs(4807.0 + 22963.0 * w + 4871.0 * w * w - 1.0 * w * w * w) / 32768, 0.01);
}

TEST(Spu2Voice, AConstantSampleComesOutAtTheInterpolationsDcGain) {
  // Voice 1's sound-memory area holds its sample after the envelope (at 0x7FFF) and before its
  // volumes. -32768 passes every truncation exactly; other levels lose at most five LSB to the
  // four products and the envelope, each shifted down by 15.
  for (int nibble = 0; nibble < 16; ++nibble) {
    Rig rig;
    const int dc = static_cast<i16>(static_cast<u16>(nibble << 12));
    rig.Upload(0x12000, adpcm::Block(0, 0, 7, std::vector<u8>(28, static_cast<u8>(nibble))));
    rig.Voice(0, 1, 0x12000, 0x1000);
    rig.KeyOn(0, 1u << 1);
    rig.Run(100);
    const double expected = dc * 32640.0 / 32768;
    const int got = rig.Ram16(0x0800 + 2 * 99);
    if (dc == -32768) {
      EXPECT_EQ(got, -32640);
    } else {
      EXPECT_LE(got, expected + 1) << dc;
      EXPECT_GE(got, expected - 6) << dc;
    }
  }
}

TEST(Spu2Voice, TheEnvelopeReachesFullLevelAndSustainLevel15EndsTheDecayAtOnce) {
  Rig rig;
  rig.Upload(0x12000, adpcm::Block(0, 0, 7, std::vector<u8>(28, 1)));
  rig.Voice(0, 0, 0x12000, 0x1000);
  rig.KeyOn(0, 1);
  const Spu2::Voice& v = rig.spu->core[0].voice[0];
  // Linear attack, shift 0, step 7: 7 << 11 a frame, so full level in the third frame.
  rig.Run(2);
  EXPECT_EQ(v.stage, 1);
  EXPECT_LT(v.envx, 0x7FFF);
  rig.Run(1);
  EXPECT_EQ(v.envx, 0x7FFF);
  EXPECT_EQ(v.stage, 2);
  rig.Run(1);
  EXPECT_EQ(v.stage, 3);
  EXPECT_EQ(rig.spu->GetParam(VoiceEntry(0, 0, 5)), 0x7FFFu);
  // Key off with release shift 0: down to nothing, and the voice is off.
  rig.spu->SetSwitch(CoreEntry(0, 22), 1);
  EXPECT_EQ(v.stage, 4);
  rig.Run(100);
  EXPECT_EQ(v.stage, 0);
  EXPECT_EQ(v.envx, 0);
}

TEST(Spu2Voice, AnEndBlockWithoutRepeatStopsTheVoiceAndSetsItsEndFlag) {
  Rig rig;
  std::vector<u8> data = adpcm::Block(0, 0, 0, std::vector<u8>(28, 3));
  const std::vector<u8> last = adpcm::Block(0, 0, 1, std::vector<u8>(28, 3));
  data.insert(data.end(), last.begin(), last.end());
  rig.Upload(0x13000, data);
  rig.Voice(0, 4, 0x13000, 0x1000);
  rig.spu->SetAddr(VoiceEntry(0, 4, 33), 0x5550);
  rig.KeyOn(0, 1u << 4);
  rig.Run(56);
  const Spu2::Voice& v = rig.spu->core[0].voice[4];
  EXPECT_EQ(v.stage, 0);
  EXPECT_EQ(v.envx, 0);
  EXPECT_EQ(v.nax, 0x5550u);
  EXPECT_EQ(rig.spu->GetSwitch(CoreEntry(0, 23)), 1u << 4);
  // Off but with a pitch, it walks on through memory; a new key-on clears its end flag.
  rig.Run(28);
  EXPECT_EQ(v.nax, 0x5560u);
  rig.KeyOn(0, 1u << 4);
  EXPECT_EQ(rig.spu->GetSwitch(CoreEntry(0, 23)), 0u);
}

TEST(Spu2Voice, APitchOfZeroHoldsTheVoice) {
  Rig rig;
  rig.Upload(0x13000, adpcm::Block(0, 0, 7, std::vector<u8>(28, 2)));
  rig.Voice(0, 0, 0x13000, 0);
  rig.KeyOn(0, 1);
  rig.Run(500);
  const Spu2::Voice& v = rig.spu->core[0].voice[0];
  EXPECT_EQ(v.stage, 1);
  EXPECT_EQ(v.envx, 0);
  EXPECT_EQ(v.nax, 0x13000u);
  EXPECT_EQ(v.position, 0u);
}

TEST(Spu2Voice, VolumesInvertAndSweepsMoveTowardTheirEnd) {
  Rig rig;
  rig.Upload(0x12000, adpcm::Block(0, 0, 7, std::vector<u8>(28, 2)));  // 8192
  rig.Voice(0, 0, 0x12000, 0x1000, 0x4000, 0x3FFF);                    // left inverted (-0x8000)
  rig.Route(0, 1, 0);
  rig.KeyOn(0, 1);
  rig.Run(10);
  EXPECT_LT(rig.Ram16(0x2000 + 2 * 9), 0);  // the dry-left sum
  EXPECT_GT(rig.Ram16(0x2400 + 2 * 9), 0);  // the dry-right sum
  EXPECT_EQ(rig.Ram16(0x2000 + 2 * 9), -(rig.Ram16(0x2400 + 2 * 9)) - 1);  // -0x8000 against 0x7FFE
  // Rate 0x7F holds; a linear decreasing sweep falls to 0 and stays.
  Spu2::Level held{0, 1234, 0};
  held.Set(0x807F);
  for (int i = 0; i < 1000; ++i) held.Sweep();
  EXPECT_EQ(held.level, 1234);
  Spu2::Level falling{0, 0x7FFF, 0};
  falling.Set(0xA000 | 0x20);
  i32 previous = falling.level;
  for (int i = 0; i < 48000; ++i) {
    falling.Sweep();
    ASSERT_LE(falling.level, previous);
    previous = falling.level;
  }
  EXPECT_EQ(falling.level, 0);
  Spu2::Level rising{0, 0, 0};
  rising.Set(0xC000 | 0x30);  // exponential increase
  for (int i = 0; i < 48000 * 4; ++i) rising.Sweep();
  EXPECT_EQ(rising.level, 0x7FFF);
}

TEST(Spu2Voice, CoreZeroFeedsCoreOneThroughItsExternalInput) {
  Rig rig;
  rig.Upload(0x12000, adpcm::Block(0, 0, 7, std::vector<u8>(28, 2)));
  rig.Voice(0, 0, 0x12000, 0x1000);
  rig.Route(0, 1, 0);
  rig.KeyOn(0, 1);
  rig.Run(20);
  EXPECT_GT(rig.Ram16(0x1000 + 2 * 19), 7000);  // core 0's output area
  EXPECT_GT(rig.out[2 * 19], 7000);
  rig.spu->SetParam(CoreEntry(1, 8), 0xFF3);  // core 1 without the external input to its output
  rig.Run(1);
  EXPECT_EQ(rig.out[2 * 20], 0);
  EXPECT_GT(rig.Ram16(0x1000 + 2 * 20), 7000);
}

// ---- the clock ----

TEST(Spu2Clock, TheFirstTimeFixesTheStartAndOneCallMakesAtMostOneSecond) {
  Spu2 s;
  std::vector<u32> frames;
  s.output = [&](const i16*, u32 n) { frames.push_back(n); };
  const std::function<void(u32)> none;
  s.Advance(0, none, none);
  EXPECT_EQ(s.start_us, 0u);
  s.Advance(1000, none, none);
  EXPECT_EQ(s.start_us, 1000u);
  EXPECT_TRUE(frames.empty());
  s.Advance(1000 + 2500000, none, none);
  ASSERT_EQ(frames, std::vector<u32>{48000});
  EXPECT_EQ(s.produced, 120000u);  // the older 1.5 s were skipped
  EXPECT_EQ(s.PlayedUs(), 1000u + 2500000u);
  s.Advance(1000 + 2500000, none, none);
  EXPECT_EQ(frames.size(), 1u);
}

// ---- IRQs ----

TEST(Spu2Irq, AnAddressInABlockFiresWhenTheVoiceLeavesIt) {
  Rig rig;
  std::vector<u8> data = adpcm::Block(0, 0, 0, std::vector<u8>(28, 1));
  data.resize(64, 0);
  rig.Upload(0x8000, data);
  rig.Step(0);  // the upload's own IRQ test
  rig.Voice(0, 0, 0x8000, 0x1000);
  rig.KeyOn(0, 1);
  rig.spu->SetAddr(CoreEntry(0, 31), 0x8008);
  rig.spu->SetCoreAttr(4, 1);
  EXPECT_EQ(rig.Step(1000), 28u);  // the 28th frame leaves the block; the call ends with it
  EXPECT_EQ(rig.irqs, std::vector<u32>{0});
  EXPECT_EQ(rig.spu->produced, 28u);
  EXPECT_EQ(rig.spu->core[0].irq_enable, 0);
  EXPECT_EQ(rig.Step(1000), 1000u);  // fired once, then off
}

TEST(Spu2Irq, VoiceOnesStoreAt0x800FiresAtTheFirstFrameOfEachCycle) {
  Rig rig;
  rig.spu->SetAddr(CoreEntry(0, 31), 0x0800);
  rig.spu->SetCoreAttr(4, 1);
  EXPECT_EQ(rig.Step(2000), 1u);
  rig.spu->SetCoreAttr(4, 1);
  EXPECT_EQ(rig.Step(2000), 512u);
  EXPECT_EQ(rig.irqs, (std::vector<u32>{0, 0}));
  // Core 1's IRQ watches its own address, on any core's store: here core 0's output area, where
  // frame 520 (the eighth slot of the cycle) stores.
  rig.spu->SetAddr(CoreEntry(1, 31), 0x1010);
  rig.spu->SetCoreAttr(5, 1);
  EXPECT_EQ(rig.Step(2000), 8u);
  EXPECT_EQ(rig.irqs.back(), 1u);
}

TEST(Spu2Irq, WritesAreTestedAtTheNextAdvanceAndAnEmptyWriteAsOneByte) {
  Rig rig;
  rig.spu->SetAddr(CoreEntry(1, 31), 0x40000);
  rig.spu->SetCoreAttr(5, 1);
  const u8 byte = 1;
  rig.spu->Write(0x3FFFF, &byte, 1);
  rig.spu->Write(0x40001, &byte, 0);
  EXPECT_TRUE(rig.irqs.empty());
  rig.Step(0);
  EXPECT_TRUE(rig.irqs.empty());
  rig.spu->Write(0x40000, &byte, 0);
  rig.Step(5);
  EXPECT_EQ(rig.irqs, std::vector<u32>{1});
  EXPECT_EQ(rig.spu->produced, 5u);  // an IRQ of the writes does not end the call
}

// ---- input streams ----

TEST(Spu2Input, StreamsPlayWholeBlocksInTwoHalves) {
  for (auto [bytes, frames] : {std::pair<u32, u32>{2048, 512}, {4095, 768}}) {
    Rig rig;
    std::vector<u8> data(bytes);
    for (u32 n = 0; n < frames; ++n) {  // frame n: left n + 1, right -(n + 1)
      const i16 left = static_cast<i16>(n + 1), right = static_cast<i16>(-static_cast<int>(n + 1));
      const u32 at = n / 256 * 1024 + n % 256 * 2;
      std::memcpy(&data[at], &left, 2);
      std::memcpy(&data[at + 512], &right, 2);
    }
    rig.spu->SetInput(1, data.data(), bytes);
    std::vector<int> lefts;
    while (lefts.size() < 2 * frames) {
      const u64 first = rig.spu->produced;
      const u64 made = rig.Step(64);
      for (u64 f = first; f < first + made; ++f) {
        lefts.push_back(rig.Ram16(0x4800 + 2 * static_cast<u32>(f % 512)));
        ASSERT_EQ(rig.Ram16(0x4C00 + 2 * static_cast<u32>(f % 512)), -lefts.back());
      }
    }
    for (size_t i = 0; i < lefts.size(); ++i)
      ASSERT_EQ(lefts[i], static_cast<int>(i % frames) + 1) << bytes << " " << i;
    ASSERT_EQ(rig.halves.size(), 4u) << bytes;
    for (size_t h = 0; h < 4; ++h) {
      EXPECT_EQ(rig.halves[h].core, 1u);
      EXPECT_EQ(rig.halves[h].position, h % 2 == 0 ? frames / 2 : 0u) << bytes;
      EXPECT_EQ(rig.halves[h].second, h % 2 == 0 ? 1u : 0u) << bytes;
    }
    EXPECT_EQ(rig.spu->core[1].input_halves, 4u);
    EXPECT_EQ(rig.spu->core[1].input_stale, 2u);  // the second cycle's halves are unchanged
  }
}

TEST(Spu2Input, AHalfEndsTheCallAfterItsFrame) {
  Rig rig;
  std::vector<u8> data(2048, 0);
  rig.spu->SetInput(0, data.data(), 2048);
  EXPECT_EQ(rig.Step(1000), 256u);
  EXPECT_EQ(rig.Step(1000), 256u);
  EXPECT_EQ(rig.halves.size(), 2u);
}

// ---- reverb ----

// Core 1 hears only the reverb of one impulse (voice 0, wet only): the frames from the impulse
// on, for seconds.
std::vector<double> ImpulseResponse(u32 mode, u32 delay, u32 feedback, double seconds) {
  Rig rig;
  std::vector<u8> data = adpcm::Block(0, 0, 0, std::vector<u8>(28, 0));
  std::vector<u8> nibbles(28, 0);
  nibbles[0] = 7;  // 28672
  const std::vector<u8> impulse = adpcm::Block(0, 0, 1, nibbles);
  data.insert(data.end(), impulse.begin(), impulse.end());
  rig.Upload(0x10000, data);
  rig.Voice(1, 0, 0x10000, 0x1000);
  rig.Route(1, 0, 1);
  EXPECT_EQ(rig.spu->SetEffectAttr(1, mode | 0x100, 0x3FFF, 0x3FFF, delay, feedback), 0);
  rig.spu->SetCoreAttr(3, 1);
  rig.KeyOn(1, 1);
  rig.Run(static_cast<u64>(28 + seconds * 48000));
  return rig.Left(28);
}

TEST(Spu2Reverb, ModeZeroAddsNothing) {
  const std::vector<double> response = ImpulseResponse(0, 0, 0, 0.5);
  EXPECT_EQ(reverb::Energy(response, 0, response.size()), 0.0);
}

TEST(Spu2Reverb, EveryRoomAndEchoDecays) {
  for (u32 mode = 1; mode <= 9; ++mode) reverb::ExpectDecay(ImpulseResponse(mode, 127, 64, 4.0), mode);
}

TEST(Spu2Reverb, TheEchoComesBackAfterItsDelay) {
  for (u32 delay : {127u, 64u}) reverb::ExpectEcho(ImpulseResponse(7, delay, 0, 1.0), delay);
}

TEST(Spu2Reverb, ZO2ZORI_SPU_NO_REVERB_SwitchesItOff) {
  if (std::getenv("ZO2ZORI_SPU_NO_REVERB") == nullptr)
    GTEST_SKIP() << "runs under ZO2ZORI_SPU_NO_REVERB (its own test entry)";
  const std::vector<double> response = ImpulseResponse(3, 0, 0, 0.5);
  EXPECT_EQ(reverb::Energy(response, 0, response.size()), 0.0);
}

TEST(Spu2Input, ZO2ZORI_SPU_INPUT_DUMP_TakesEveryFrameReadFromAStream) {
  const char* path = std::getenv("ZO2ZORI_SPU_INPUT_DUMP");
  if (path == nullptr) GTEST_SKIP() << "runs under ZO2ZORI_SPU_INPUT_DUMP (its own test entry)";
  Rig rig;
  std::vector<u8> data(1024);
  for (u32 n = 0; n < 256; ++n) {
    const i16 left = static_cast<i16>(3 * n), right = static_cast<i16>(-5 * static_cast<int>(n));
    std::memcpy(&data[2 * n], &left, 2);
    std::memcpy(&data[512 + 2 * n], &right, 2);
  }
  rig.Run(100);  // nothing attached: nothing dumped
  rig.spu->SetInput(0, data.data(), 1024);
  rig.Run(300);
  std::fflush(nullptr);
  const std::vector<u8> bytes = adpcm::ReadFile(path);
  ASSERT_EQ(bytes.size(), 300u * 4);
  for (u32 f = 0; f < 300; ++f) {
    i16 pair[2];
    std::memcpy(pair, &bytes[4 * f], 4);
    ASSERT_EQ(pair[0], 3 * static_cast<int>(f % 256)) << f;
    ASSERT_EQ(pair[1], -5 * static_cast<int>(f % 256)) << f;
  }
}

// ---- the status line ----

TEST(Spu2Log, TheStatusLineListsEverySweepingVoice) {
  if (std::getenv("ZO2ZORI_SPU_LOG") == nullptr) GTEST_SKIP() << "runs under ZO2ZORI_SPU_LOG (its own test entry)";
  Rig rig;
  rig.Upload(0x12000, adpcm::Block(0, 0, 7, std::vector<u8>(28, 2)));
  for (u32 v = 0; v < 24; ++v) rig.Voice(0, v, 0x12000, 0x1000, 0xFFFF, 0xFFFF);
  rig.KeyOn(0, 0xFFFFFF);
  testing::OutputCapture err;
  rig.Run(48000 + 10);
  const std::string text = err.Text();
  std::string expected = "[spu2] core 0: 24 voices sounding, 24 sweeping";
  for (u32 v = 0; v < 24; ++v) expected += " " + std::to_string(v) + ":FFFF/FFFF";
  expected += "; main 3FFF/3FFF, effect 0000/0000; mmix FF0 avol 7FFF/7FFF bvol 7FFF/7FFF; peaks: voices ";
  EXPECT_NE(text.find(expected), std::string::npos) << text;
  EXPECT_NE(text.find(" adsr 000F/0000 vol FFFF/FFFF\n[spu2] core 1: 0 voices sounding, 0 sweeping; main"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace zo2zori
