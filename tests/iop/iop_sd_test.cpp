// The host sound library behind the libsd exports, called as IOP code calls them: through the
// export table with the arguments in a0-a3 and at sp + 16, the result in v0. Every export row and
// every batch function once, the transfers with their timing and completions, the pitch
// conversions, and the sound-library log.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "host/iop/iop_libs.h"
#include "host/iop/iop_sound.h"
#include "host/kernel/timers.h"
#include "host/sound/audio.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/adpcm_kit.h"
#include "tests/support/folders.h"
#include "tests/iop/iop_kit.h"

namespace zo2zori {
namespace {

using iop::Sound;
using iop::TheSound;
using namespace testing::iop_kit;

constexpr u32 kStack = 0x8000;

// Calls export index of libsd with a0-a3 (and a fifth argument at sp + 16); returns v0.
u32 Export(u32 index, std::initializer_list<u32> args = {}, u32 fifth = 0) {
  Vm& vm = TheVm();
  Context ctx{};
  u32 n = 0;
  for (u32 a : args) ctx.gpr[4 + n++] = a;
  ctx.gpr[29] = kStack;
  vm.Write(kStack + 16, fifth);
  ctx.gpr[2] = 0xDEADBEEF;
  const iop::LibraryHandler handler = iop::FindLibrary("libsd", index);
  EXPECT_TRUE(handler) << index;
  EXPECT_EQ(handler(vm, ctx), Outcome::Done) << index;
  return ctx.gpr[2];
}

u32 Param(u32 core, u32 voice, u32 number) { return (number << 8) | (voice << 1) | core; }

class Libsd : public ::testing::Test {
 protected:
  void SetUp() override {
    SetVirtualClock(true);
    TheVm().NowUs();
  }
  iop::Spu2& Model() { return TheSound().spu2; }
};

TEST_F(Libsd, EveryExportRowAnswersAsTheLibraryDoes) {
  Vm& vm = TheVm();
  iop::Spu2& s = Model();
  EXPECT_EQ(Export(2), 0u);  // sceSdQuit: nothing happens
  EXPECT_EQ(Export(4), 0u);  // sceSdInit: every voice routed everywhere
  for (u32 c = 0; c < 2; ++c) {
    for (u32 n = 24; n <= 27; ++n) EXPECT_EQ(s.GetSwitch((n << 8) | c), 0xFFFFFFu);
  }
  EXPECT_EQ(Export(5, {0xFFFF0000 | Param(1, 1, 2), 0xABCD1234}), 0u);  // entry and value to 16 bits
  EXPECT_EQ(s.core[1].voice[1].pitch, 0x1234u);
  EXPECT_EQ(Export(6, {Param(1, 1, 2)}), 0x1234u);
  EXPECT_EQ(Export(6, {0x1100}), 0u);
  EXPECT_EQ(Export(6, {0xFFFF}), 0u);
  EXPECT_EQ(Export(7, {(19 << 8) | 1, 0x123456}), 0u);
  EXPECT_EQ(Export(8, {0x1301}), 0x123456u);  // core 1's switch 19
  EXPECT_EQ(Export(9, {Param(0, 3, 32), 0xFF12340}), 0u);
  EXPECT_EQ(Export(10, {0x10000 | Param(0, 3, 32)}), 0x112340u);  // 21 bits
  EXPECT_EQ(Export(11, {3, 1}), 0u);  // core 1's reverb
  EXPECT_EQ(Export(11, {4, 0x10000}), 0u);  // the value's low 16 bits: 0
  EXPECT_EQ(Export(12, {3}), 1u);
  EXPECT_EQ(Export(11, {5, 1}), 0u);
  EXPECT_EQ(Export(12, {0x10005}), 1u);  // a0 & 0xFFFE is 4: the IRQ switch
  EXPECT_EQ(Export(12, {4}), 0u);
  EXPECT_EQ(Export(13, {60, 0, 60, 0}), 4096u);
  EXPECT_EQ(Export(14, {60, 0, 8192}), 72u << 8);
  EXPECT_EQ(Export(19), 1u);
  EXPECT_EQ(Export(21, {1, 0x2000}), 0u);
  EXPECT_EQ(Export(21, {3, 0x2100}), 0x2000u);
  EXPECT_EQ(TheSound().trans_callback[1], 0x2100u);
  EXPECT_EQ(Export(22, {0x3000}), 0u);
  EXPECT_EQ(Export(22, {0x3100}), 0x3000u);
  EXPECT_EQ(Export(26, {0, 0x4000, 7}), 0u);
  EXPECT_EQ(Export(26, {0, 0x4100, 8}), 0x4000u);
  EXPECT_EQ(Export(28, {0}), 8u);
  EXPECT_EQ(Export(27, {0x5000, 9}), 0u);
  EXPECT_EQ(Export(27, {0x5100, 10}), 0x5000u);
  EXPECT_EQ(Export(29), 10u);
  for (u32 i : {25u, 31u, 32u, 33u}) EXPECT_EQ(Export(i), 0u) << i;

  // sceSdSetEffectAttr takes the core from a0 and the rest from the record; Get writes it back.
  vm.Write(0x6000, 0xFFFF);                     // core: ignored
  vm.Write(0x6004, 7);                          // mode
  vm.Write(0x6008, 0x2000u | (0xF000u << 16));  // depths 0x2000, -0x1000
  vm.Write(0x600C, 127);
  vm.Write(0x6010, 64);
  EXPECT_EQ(Export(23, {1, 0x6000}), 0u);
  EXPECT_EQ(s.core[1].effect_mode, 7u);
  EXPECT_EQ(s.core[1].effect_depth[1], -0x1000);
  EXPECT_EQ(s.core[1].effect_reg[7], 64u * 258u);
  vm.Write(0x6004, 10);
  EXPECT_EQ(Export(23, {1, 0x6000}), static_cast<u32>(-1));
  EXPECT_EQ(Export(24, {3, 0x6100}), 0u);
  EXPECT_EQ(vm.Read32(0x6100), 1u);
  EXPECT_EQ(vm.Read32(0x6104), 7u);
  EXPECT_EQ(vm.Read16(0x6108), 0x2000u);
  EXPECT_EQ(vm.Read16(0x610A), 0xF000u);
  EXPECT_EQ(vm.Read32(0x610C), 128u);
  EXPECT_EQ(vm.Read32(0x6110), 128u);
}

TEST_F(Libsd, VoiceTransfersMoveUsableBuffersAndQueueTheirCompletion) {
  Vm& vm = TheVm();
  iop::Spu2& s = Model();
  for (u32 i = 0; i < 0x40; i += 4) vm.Write(0x7000 + i, 0x11223344 + i);
  EXPECT_EQ(Export(17, {1, 0, 0x7000, 0x1FFFF8}, 0x40), 0x40u);  // wraps at 2 MiB
  EXPECT_EQ(s.ram[0x1FFFF8], 0x44);
  EXPECT_EQ(s.ram[0x00037], 0x11);
  EXPECT_EQ(TheSound().completions, std::vector<u32>{1});
  EXPECT_EQ(Export(17, {0, 1, 0x7100, 0x1FFFF8}, 0x10), 0x10u);  // back to IOP memory
  EXPECT_EQ(vm.Read32(0x7100), 0x11223344u);
  // Mode 8: 0 and no completion. An IOP range that passes the end of IOP RAM moves nothing but
  // answers its size and completes.
  EXPECT_EQ(Export(17, {0, 8, 0x7000, 0x100}, 0x40), 0u);
  const u8 before = s.ram[0x300];
  EXPECT_EQ(Export(17, {0, 0, 0x1FFFF0, 0x300}, 0x20), 0x20u);
  EXPECT_EQ(s.ram[0x300], before);
  EXPECT_EQ(TheSound().completions, (std::vector<u32>{1, 0, 0}));
  EXPECT_EQ(Export(17, {0, 0, 0x800000, 0x300}, 0x10), 0x10u);  // outside IOP RAM
  // The stack argument itself must lie in IOP RAM.
  Context ctx{};
  ctx.gpr[29] = 0x7FFFF8;  // sp + 16 lies past IOP RAM's mirrors
  EXPECT_THROW(iop::FindLibrary("libsd", 17)(vm, ctx), Unimplemented);
}

TEST_F(Libsd, BlockTransfersAttachStreamsAndTimeTheirHalves) {
  Vm& vm = TheVm();
  Sound& sound = TheSound();
  AdvanceClock(3000000);  // 3 ms
  EXPECT_EQ(Export(18, {0, 0x10, 0x1000, 0x800}), 0u);
  EXPECT_EQ(sound.block[0].period_us, 5333u);  // 1024 bytes at 192,000 a second
  EXPECT_EQ(sound.block[0].due_us, 3000u + 5333u);
  EXPECT_EQ(sound.block[0].busy, 1);
  EXPECT_EQ(sound.spu2.core[0].input_data, vm.ram + 0x1000);
  EXPECT_EQ(Export(18, {1, 0, 0x2000, 0x400}), 0u);
  EXPECT_EQ(sound.spu2.core[1].input_size, 0x400u);
  EXPECT_EQ(sound.block[1].period_us, 5333u);
  EXPECT_EQ(Export(18, {1, 0, 0x2000, 0x3FF}), 0u);  // too small to attach; the record is filled
  EXPECT_EQ(sound.spu2.core[1].input_data, nullptr);
  EXPECT_EQ(sound.block[1].size, 0x3FFu);
  EXPECT_EQ(Export(18, {1, 0, 0x1FF000, 0x2000}), 0u);  // past the end of IOP RAM: not attached
  EXPECT_EQ(sound.spu2.core[1].input_data, nullptr);

  // While the second half of the 0x800-byte stream at 0x1000 plays.
  sound.spu2.core[0].input_pos = 256;
  EXPECT_EQ(Export(20, {0}), (1u << 24) | 0x1400u);
  sound.spu2.core[0].input_pos = 10;
  EXPECT_EQ(Export(20, {2}), 0x1000u);
  // A stop keeps the record but detaches the stream; the counters of the status line stay.
  sound.spu2.core[0].input_halves = 5;
  EXPECT_EQ(Export(18, {0, 2, 0, 0}), 0u);
  EXPECT_EQ(sound.block[0].busy, 0);
  EXPECT_EQ(sound.block[0].iop_addr, 0x1000u);
  EXPECT_EQ(sound.spu2.core[0].input_data, nullptr);
  EXPECT_EQ(sound.spu2.core[0].input_halves, 5u);
  EXPECT_EQ(Export(20, {0}), 0x1000u);  // the record's half
  EXPECT_EQ(Export(18, {1, 1, 0x3000, 0x800}), 0u);
  EXPECT_EQ(Export(30, {1}), 0u);  // the same stop
  EXPECT_EQ(sound.block[1].busy, 0);
}

TEST_F(Libsd, BatchesRunEveryFunctionAndStopOnAnUnknownOne) {
  Vm& vm = TheVm();
  iop::Spu2& s = Model();
  struct Command {
    u32 function, entry, value;
  };
  const std::vector<Command> commands = {
      {1, Param(0, 2, 2), 0x0800},  {2, (22 << 8) | 0, 0},       {3, Param(0, 2, 32), 0x4560}, {4, 2, 1},
      {17, Param(0, 2, 2), 0},      {18, (22 << 8) | 0, 0},      {19, Param(0, 2, 32), 0},     {20, 2, 0},
  };
  for (size_t i = 0; i < commands.size(); ++i) {
    vm.Write(0x8100 + 8 * static_cast<u32>(i), commands[i].function | commands[i].entry << 16);
    vm.Write(0x8104 + 8 * static_cast<u32>(i), commands[i].value);
  }
  EXPECT_EQ(Export(15, {0x8100, 0x8200, static_cast<u32>(commands.size())}), commands.size());
  const u32 results[] = {0, 0, 0, 0, 0x0800, 0, 0x4560, 1};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(vm.Read32(0x8200 + 4 * i), results[i]) << i;
  EXPECT_EQ(s.core[0].attr, 4u);
  EXPECT_EQ(Export(15, {0x8100, 0, 0}), 0u);
  // Ex: each command for every voice of the mask.
  vm.Write(0x8300, 1u | (Param(0, 0, 2) << 16));
  vm.Write(0x8304, 0x1111);
  EXPECT_EQ(Export(16, {0x8300, 0x8400, 1, 0x5}), 2u);
  EXPECT_EQ(s.core[0].voice[0].pitch, 0x1111u);
  EXPECT_EQ(s.core[0].voice[1].pitch, 0u);
  EXPECT_EQ(s.core[0].voice[2].pitch, 0x1111u);
  EXPECT_EQ(Export(16, {0x8300, 0, 0, 0xFFFFFF}), 0u);
  // Function 5 is none of the library's.
  vm.Write(0x8500, 5);
  EXPECT_EQ(StopText([] { Export(15, {0x8500, 0, 1}); }), "IOP: sceSdProcBatch function 5");
  // A batch outside IOP RAM stops the run as a read fault does.
  EXPECT_THROW(Export(15, {0x1FFFFFFC, 0, 1}), Unimplemented);
}

TEST_F(Libsd, PitchesAndNotesConvert) {
  EXPECT_EQ(iop::SdNote2Pitch(60, 0, 60, 0), 4096u);
  EXPECT_EQ(iop::SdNote2Pitch(60, 0, 72, 0), 8192u);
  EXPECT_EQ(iop::SdNote2Pitch(60, 0, 96, 0), 16383u);  // three octaves: limited
  EXPECT_EQ(iop::SdNote2Pitch(60, 64, 60, 0), 3979u);  // half a semitone down: 4096 x 2^(-1/24)
  EXPECT_EQ(Export(13, {60, 0, 59, 0xFFC0}), 3756u);   // fine -64 (a3 as i16): a semitone and a half down
  EXPECT_EQ(iop::SdPitch2Note(60, 0), 0u);
  EXPECT_EQ(iop::SdPitch2Note(60, 4096), 60u << 8);
  EXPECT_EQ(iop::SdPitch2Note(60, 2048), 48u << 8);
  EXPECT_EQ(iop::SdPitch2Note(60, 4217), (60u << 8) | 64);  // half a semitone up
}

// A module built by the MIPS cross compiler (tests/fixtures/iopm/sdtone.c) imports libsd by
// index and sets up a square wave of 28 samples; run by the IOP model, it is heard in the WAV
// dump at 48000 / 28 Hz.
TEST_F(Libsd, AnIopModuleMakesAToneThatReachesTheWavDump) {
  const std::string path = testing::RequireFixture("iopm/sdtone.irx");
  if (path.empty()) return;
  const std::filesystem::path folder = testing::FreshTestFolder("iop_sd_tone");
  const std::string wav = (folder / "tone.wav").string();
  ASSERT_TRUE(OpenWavDump(wav));
  iop::EnableSound();
  const std::string file = testing::ReadFixture(path);
  int result = 0;
  ASSERT_TRUE(iop::LoadModule("sdtone.irx", std::vector<u8>(file.begin(), file.end()), {}, &result));
  EXPECT_EQ(result, 16);  // sceSdVoiceTrans answered its size
  Vm& vm = TheVm();
  for (int ms = 1; ms <= 1000; ++ms) {
    AdvanceClock(1000000);
    iop::SoundInterrupts(vm, true);
  }
  CloseAudio();
  const std::string bytes = testing::ReadFixture(wav);
  ASSERT_EQ(bytes.size(), 44u + 47952u * 4u);  // from the first millisecond on
  std::vector<double> left;
  for (size_t i = 44 + 4 * 4800; i + 4 <= bytes.size(); i += 4) {
    i16 v;
    std::memcpy(&v, bytes.data() + i, 2);
    left.push_back(v);
  }
  EXPECT_NEAR(testing::adpcm::Frequency(left, 48000), 48000.0 / 28, 48000.0 / 28 * 0.001);
  double peak = 0;
  for (double v : left) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 20000.0);
  testing::RemoveTestFolder(folder);
}

TEST_F(Libsd, ZO2ZORI_SD_LOG_WritesALineForEachCall) {
  const char* path = std::getenv("ZO2ZORI_SD_LOG");
  if (path == nullptr) GTEST_SKIP() << "runs under ZO2ZORI_SD_LOG and ZO2ZORI_SD_LOG_ALL (its own test entry)";
  AdvanceClock(1234000);
  Export(4);
  Export(5, {Param(0, 1, 2), 0x1000});
  Export(6, {Param(0, 1, 2)});
  Export(9, {Param(0, 1, 32), 0x3FFFFF});
  Export(17, {0, 0, 0x7000, 0x100}, 4);
  iop::SdSetEffectAttr(1, 11, 1, -1, 2, 3);
  std::fflush(nullptr);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string t = std::to_string(ClockNs() / 1000) + " ";  // the run clock, in microseconds
  // The four zero bytes' 32-bit FNV-1a is 4B95F515.
  EXPECT_EQ(text.str(), t + "Init\n" + t + "SetParam 0x0202 0x1000\n" + t + "GetParam 0x0202 0x1000\n" + t +
                            "SetAddr 0x2002 0x3FFFFF\n" + t +
                            "VoiceTrans 0 0x0 spu=0x100 size=0x4 data=4B95F515 iop=0x7000\n" + t +
                            "SetEffectAttr 1 0xB 1 -1 2 3 = -1\n");
}

}  // namespace
}  // namespace zo2zori
