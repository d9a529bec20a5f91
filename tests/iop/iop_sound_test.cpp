// The IOP's sound state on the virtual clock: the sound clock of both paths (the SPU2 model paced
// by the clock or by the IOP's instructions, the native mixer), the drivers' ticker, block halves
// and transfer completions raised in IOP code, SPU2 IRQs, and where the frames go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/base/profile.h"
#include "host/iop/iop_sound.h"
#include "host/kernel/timers.h"
#include "host/sound/audio.h"
#include "tests/iop/iop_kit.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

using iop::NativeAudioMixer;
using iop::Sound;
using iop::TheSound;
using namespace testing::iop_kit;

// An IOP routine at address that counts its calls at data and keeps its first two arguments at
// data + 4 and data + 8.
void Recorder(u32 address, u32 data) {
  Put(address, {Lw(t0, zero, data), Nop(), Addiu(t0, t0, 1), Sw(t0, zero, data), Sw(a0, zero, data + 4),
                Sw(a1, zero, data + 8), Jr(ra), Nop()});
}
struct Recorded {
  u32 calls, a0, a1;
};
Recorded Read(u32 data) { return {TheVm().Read32(data), TheVm().Read32(data + 4), TheVm().Read32(data + 8)}; }

class SoundState : public ::testing::Test {
 protected:
  void SetUp() override {
    SetVirtualClock(true);
    EXPECT_EQ(TheVm().NowUs(), 0u);  // the sound clock starts here
  }
  static void At(u64 us) { AdvanceClock(us * 1000 - TheVm().NowNs()); }
  static void AtNs(u64 ns) { AdvanceClock(ns - TheVm().NowNs()); }
};

// ---- the ticker ----

TEST_F(SoundState, TheTickerFiresOnePeriodAfterTheWholeMicrosecondAndSkipsWhatIsLongPast) {
  std::vector<u64> ticks;
  AtNs(10000400);  // 10.0004 ms
  iop::SetSoundTicker(4000000, [&](u64 us) { ticks.push_back(us); });
  iop::AdvanceNative(13999);
  EXPECT_TRUE(ticks.empty());
  iop::AdvanceNative(20000);
  EXPECT_EQ(ticks, (std::vector<u64>{14000, 18000}));
  // 250 ms after the last tick: one tick, at that time; the next one a period later.
  ticks.clear();
  iop::AdvanceNative(268000);
  EXPECT_EQ(ticks, std::vector<u64>{268000});
  iop::AdvanceNative(272000);
  EXPECT_EQ(ticks, (std::vector<u64>{268000, 272000}));
  // A zero period or an empty function removes the ticker.
  iop::SetSoundTicker(0, [&](u64 us) { ticks.push_back(us); });
  iop::AdvanceNative(400000);
  iop::SetSoundTicker(1000000, nullptr);
  iop::AdvanceNative(500000);
  EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(SoundState, ATickerThatCatchesUpDoesNotRecurse) {
  int depth = 0, deepest = 0, ticks = 0;
  iop::SetSoundTicker(1000000, [&](u64) {
    ++ticks;
    deepest = std::max(deepest, ++depth);
    At(TheVm().NowUs() + 3000);  // the driver's request sees a later clock
    iop::SoundCatchUp();
    --depth;
  });
  iop::AdvanceNative(5000);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(ticks, 5);
}

// ---- the SPU2 path ----

TEST_F(SoundState, TheModelFollowsTheClockOrTheIopsInstructionsWhileAStreamPlays) {
  Vm& vm = TheVm();
  Sound& s = TheSound();
  At(1000);
  EXPECT_TRUE(iop::SoundInterrupts(vm, false) == false);
  EXPECT_EQ(s.spu2.start_us, 1000u);
  At(201000);
  EXPECT_FALSE(iop::SoundInterrupts(vm, false));  // no stream: straight to the clock
  EXPECT_EQ(s.spu2.produced, 9600u);

  // A stream: as far as the instructions since the last call stand for (36.864 a microsecond).
  std::vector<u8> stream(0x40000, 0);
  s.spu2.SetInput(0, stream.data(), static_cast<u32>(stream.size()));
  vm.instructions += 36864 * 10;  // 10 ms of IOP work
  At(211000 + 30000);
  EXPECT_TRUE(iop::SoundInterrupts(vm, false));
  EXPECT_EQ(s.spu2.produced, 9600u + 480u);
  // Never more than 50 ms behind.
  At(400000);
  EXPECT_TRUE(iop::SoundInterrupts(vm, false));
  EXPECT_EQ(s.spu2.PlayedUs(), 350000u);
  // Never past the clock; and now_only goes straight to it.
  vm.instructions += 36864 * 1000;
  EXPECT_FALSE(iop::SoundInterrupts(vm, false));
  EXPECT_EQ(s.spu2.PlayedUs(), 400000u);
  At(420000);
  EXPECT_FALSE(iop::SoundInterrupts(vm, true));
  EXPECT_EQ(s.spu2.PlayedUs(), 420000u);
  EXPECT_GT(testing::SectionNanoseconds(Section::kSpu2), 0u);
}

TEST_F(SoundState, BlockHalvesComeEveryPeriodAndOnceAfterAJump) {
  Vm& vm = TheVm();
  Sound& s = TheSound();
  std::vector<std::pair<u64, u32>> halves;
  iop::SdSetBlockHalfHandler(0, [&](u32 core) { halves.push_back({TheVm().NowUs(), core}); });
  s.block[0] = {1, 0x1000, 0x800, 0, 10000, 10000};
  for (u64 t = 1000; t <= 30000; t += 1000) {
    At(t);
    iop::SoundInterrupts(vm, false);
  }
  EXPECT_EQ(halves, (std::vector<std::pair<u64, u32>>{{10000, 0}, {20000, 0}, {30000, 0}}));
  EXPECT_EQ(s.block[0].half, 1u);
  At(65000);  // 35 ms later: one half, the next 10 ms after the jump
  iop::SoundInterrupts(vm, false);
  EXPECT_EQ(halves.size(), 4u);
  EXPECT_EQ(s.block[0].due_us, 75000u);
  // With the core's stream attached the model reports the halves instead.
  std::vector<u8> stream(0x100000, 0);
  s.spu2.SetInput(0, stream.data(), static_cast<u32>(stream.size()));
  At(90000);
  iop::SoundInterrupts(vm, true);
  EXPECT_EQ(halves.size(), 4u);
  // An empty handler hands the halves back to IOP code: the transfer handler, with (core, argument).
  s.spu2.SetInput(0, nullptr, 0);
  iop::SdSetBlockHalfHandler(0, nullptr);
  Recorder(0x2000, 0x5000);
  s.trans_intr[0] = {0x2000, 0x77};
  At(100000);
  iop::SoundInterrupts(vm, false);
  const Recorded r = Read(0x5000);
  EXPECT_EQ(r.calls, 1u);
  EXPECT_EQ(r.a0, 0u);
  EXPECT_EQ(r.a1, 0x77u);
}

TEST_F(SoundState, ACompletionCallsTheTransferHandlerElseTheCallback) {
  Vm& vm = TheVm();
  Sound& s = TheSound();
  Recorder(0x2000, 0x5000);
  Recorder(0x3000, 0x6000);
  s.trans_intr[1] = {0x2000, 0x1234};
  s.trans_callback[1] = 0x3000;
  s.completions = {1};
  At(100);
  iop::SoundInterrupts(vm, false);
  EXPECT_EQ(Read(0x5000).calls, 1u);
  EXPECT_EQ(Read(0x5000).a0, 1u);
  EXPECT_EQ(Read(0x5000).a1, 0x1234u);
  EXPECT_EQ(Read(0x6000).calls, 0u);
  s.trans_intr[1] = {};
  vm.Write(0x6004, 99);
  s.completions = {1};
  iop::SoundInterrupts(vm, false);
  EXPECT_EQ(Read(0x6000).calls, 1u);
  EXPECT_EQ(Read(0x6000).a0, 0u);
  EXPECT_TRUE(s.completions.empty());
}

TEST_F(SoundState, AnIrqOfCoreOneCallsTheSpu2HandlerWithTwo) {
  Vm& vm = TheVm();
  Sound& s = TheSound();
  Recorder(0x2000, 0x5000);
  Recorder(0x3000, 0x6000);
  s.spu2_intr = {0x2000, 0xABC};
  s.irq_callback = 0x3000;
  s.spu2.SetAddr((31 << 8) | 1, 0x0810);  // core 1 at voice 1's store of the eighth frame
  s.spu2.SetCoreAttr(5, 1);
  At(1000);
  iop::SoundInterrupts(vm, false);  // fixes the model's start
  At(2000);
  EXPECT_TRUE(iop::SoundInterrupts(vm, false));  // the IRQ ends the advance early
  EXPECT_EQ(Read(0x5000).calls, 1u);
  EXPECT_EQ(Read(0x5000).a0, 2u);
  EXPECT_EQ(Read(0x5000).a1, 0xABCu);
  EXPECT_EQ(s.spu2.produced, 9u);
  EXPECT_FALSE(iop::SoundInterrupts(vm, false));
  // Without the handler the IRQ callback gets 0.
  s.spu2_intr = {};
  vm.Write(0x6004, 99);
  s.spu2.SetCoreAttr(5, 1);
  At(20000);
  iop::SoundInterrupts(vm, false);
  EXPECT_EQ(Read(0x6000).calls, 1u);
  EXPECT_EQ(Read(0x6000).a0, 0u);
}

// ---- the native path and the mixer ----

struct FakeMixer : NativeAudioMixer {
  u64 played = 0;
  u64 step = 1000;  // what each Advance makes
  std::vector<u64> advances;
  std::vector<bool> outputs;  // whether each SetOutput got a sink
  std::vector<std::pair<u32, u32>> volumes;
  std::function<void(const i16*, u32)> sink;
  void Advance(u64 until) override {
    advances.push_back(until);
    played = std::min(until, played + step);
  }
  u64 PlayedUs() const override { return played; }
  void SetOutput(std::function<void(const i16*, u32)> s) override {
    outputs.push_back(static_cast<bool>(s));
    sink = std::move(s);
  }
  void SetInputVolume(u32 core, u32 percent) override { volumes.push_back({core, percent}); }
};

TEST_F(SoundState, TheSinkMovesToARegisteredMixerAndBack) {
  Sound& s = TheSound();
  FakeMixer mixer;
  s.input_volume[1] = 40;
  s.input_volume_set[1] = true;
  iop::SetNativeAudioMixer(&mixer);
  EXPECT_TRUE(mixer.outputs.empty());  // output is not enabled yet
  EXPECT_EQ(mixer.volumes, (std::vector<std::pair<u32, u32>>{{1, 40}}));
  iop::SetNativeAudioMixer(nullptr);
  EXPECT_EQ(mixer.outputs, std::vector<bool>{false});
  iop::EnableSound();
  EXPECT_TRUE(static_cast<bool>(s.spu2.output));
  iop::SetNativeAudioMixer(&mixer);
  EXPECT_FALSE(static_cast<bool>(s.spu2.output));
  EXPECT_EQ(mixer.outputs.back(), true);
  iop::SetNativeAudioMixer(nullptr);
  EXPECT_EQ(mixer.outputs.back(), false);
  EXPECT_TRUE(static_cast<bool>(s.spu2.output));
}

TEST_F(SoundState, TheNativePathAdvancesTheMixerUntilItCatchesUpOrStalls) {
  Vm& vm = TheVm();
  FakeMixer mixer;
  iop::SetNativeAudioMixer(&mixer);
  iop::EnableNativeSound(true);
  EXPECT_TRUE(iop::NativeSound());
  At(3500);
  EXPECT_FALSE(iop::SoundInterrupts(vm, false));
  EXPECT_EQ(mixer.advances, (std::vector<u64>{3500, 3500, 3500, 3500}));
  mixer.step = 0;  // no progress: one call, then the step ends
  At(9000);
  EXPECT_TRUE(iop::SoundInterrupts(vm, false));
  EXPECT_EQ(mixer.advances.size(), 5u);
}

// Driving the SPU2 model natively, an input half whose IOP handler ran ends the advance at once,
// before the tick, so that the threads it woke run before more sound is made.
TEST_F(SoundState, OnTheNativePathAHalfThatRanIopCodeEndsTheAdvanceBeforeTheTick) {
  Sound& s = TheSound();
  iop::EnableNativeSound(true);
  std::vector<u8> stream(2048, 0);
  s.spu2.SetInput(0, stream.data(), 2048);  // a half every 256 frames
  Recorder(0x2000, 0x5000);
  s.trans_intr[0] = {0x2000, 5};
  At(1000);
  iop::AdvanceNative(1000);
  int ticks = 0;
  iop::SetSoundTicker(20000000, [&](u64) { ++ticks; });
  iop::AdvanceNative(30000);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(Read(0x5000).calls, 1u);
  EXPECT_EQ(Read(0x5000).a1, 5u);
  EXPECT_EQ(s.spu2.produced, 256u);
  EXPECT_EQ(s.block[0].half, 1u);
  // Halves at 512 and 768 frames end the next two calls; the third reaches the tick at 21 ms and
  // goes on towards 30 ms, to the half at 1024 frames.
  for (int i = 0; i < 2; ++i) iop::AdvanceNative(30000);
  EXPECT_EQ(ticks, 0);
  iop::AdvanceNative(30000);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(Read(0x5000).calls, 4u);
  EXPECT_EQ(s.spu2.produced, 1024u);
}

TEST_F(SoundState, TheFramesOfTheModelReachTheAudioOutput) {
  const std::filesystem::path folder = testing::FreshTestFolder("sound_state");
  ASSERT_TRUE(OpenWavDump((folder / "out.wav").string()));
  iop::EnableSound();
  At(1000);
  iop::SoundInterrupts(TheVm(), false);
  At(101000);
  iop::SoundInterrupts(TheVm(), false);
  EXPECT_EQ(testing::Audio().wav_frames, 4800u);
  CloseAudio();
  testing::RemoveTestFolder(folder);
}

}  // namespace
}  // namespace zo2zori
