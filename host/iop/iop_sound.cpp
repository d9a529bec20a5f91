// The sound state, the sound clock and the delivery of the sound interrupts.
#include "host/iop/iop_sound.h"

#include <memory>
#include <utility>

#include "host/base/profile.h"
#include "host/base/reset.h"
#include "host/sound/audio.h"

namespace zo2zori::iop {
namespace {

constexpr u64 kCaughtUpUs = 21;       // a little more than one 48 kHz frame
constexpr u64 kLagCapUs = 50000;      // the SPU2 model never lags more than 50 ms
constexpr u64 kTickSkipNs = 100000000;  // ticks more than 100 ms behind are dropped

// The state, built on first use. A plain global: the IOP scheduler asks NativeSound on every
// quiet call.
std::unique_ptr<Sound> g_sound;

// The native path's re-entry guard.
bool g_advancing = false;

std::function<void(const i16*, u32)> AudioSink() {
  return [](const i16* frames, u32 count) { AudioFrames(frames, count); };
}

// Connects the sink to the mixer, or to the SPU2 model when there is none.
void ConnectSink(Sound& s) {
  if (s.mixer != nullptr) {
    s.spu2.output = nullptr;
    s.mixer->SetOutput(AudioSink());
  } else {
    s.spu2.output = AudioSink();
  }
}

// A block half of a core: a host half handler takes it (false), else the IOP's transfer
// interrupt handler or transfer callback runs (true); false when there is none.
bool BlockHalf(Sound& s, Vm& vm, u32 core) {
  if (s.half_handler[core]) {
    std::function<void(u32)> handler = s.half_handler[core];
    handler(core);
    return false;
  }
  if (s.trans_intr[core].address != 0) {
    vm.Call(s.trans_intr[core].address, {core, s.trans_intr[core].argument});
    return true;
  }
  if (s.trans_callback[core] != 0) {
    vm.Call(s.trans_callback[core], {0});
    return true;
  }
  return false;
}

// The model's input-half hook.
void InputHalfBegun(Sound& s, Vm& vm, u32 core) {
  s.block[core].half = s.spu2.InputHalf(core);
  if (BlockHalf(s, vm, core)) s.handler_ran = true;
}

// The model's IRQ hook.
void SpuIrq(Sound& s, Vm& vm, u32 core) {
  if (s.spu2_intr.address != 0) {
    vm.Call(s.spu2_intr.address, {1u << core, s.spu2_intr.argument});
  } else if (s.irq_callback != 0) {
    vm.Call(s.irq_callback, {0});
  }
}

void AdvanceSpu2(Sound& s, Vm& vm, u64 until_us) {
  // Nothing to make and no write to test: the model would return at once.
  const Spu2& spu2 = s.spu2;
  if (spu2.written.empty() && (spu2.start_us != 0 || until_us == 0)) {
    const u64 since = until_us > spu2.start_us ? until_us - spu2.start_us : 0;
    if (since * Spu2::kRate / 1000000 <= spu2.produced) return;
  }
  const std::function<void(u32)> irq = [&s, &vm](u32 core) { SpuIrq(s, vm, core); };
  const std::function<void(u32)> half = [&s, &vm](u32 core) { InputHalfBegun(s, vm, core); };
  Timed timed(Section::kSpu2);
  s.spu2.Advance(until_us, irq, half);
}

// Completions queued before this call, then the block halves that came due (one per core and
// call at most; a core with an input stream attached reports its halves from the model).
void TransferInterrupts(Sound& s, Vm& vm, u64 now) {
  if (s.completions.empty() && s.block[0].busy == 0 && s.block[1].busy == 0) return;
  std::vector<u32> completions;
  if (!s.completions.empty()) completions.swap(s.completions);
  bool half[2] = {false, false};
  for (u32 c = 0; c < 2; ++c) {
    BlockTransfer& b = s.block[c];
    if (s.spu2.core[c].input_data == nullptr && b.busy == 1 && b.period_us != 0 && b.due_us <= now) {
      b.half ^= 1;
      b.due_us = b.due_us + b.period_us >= now ? b.due_us + b.period_us : now + b.period_us;
      half[c] = true;
    }
  }
  for (u32 c : completions) {
    c &= 1;
    if (s.trans_intr[c].address != 0) {
      vm.Call(s.trans_intr[c].address, {c, s.trans_intr[c].argument});
    } else if (s.trans_callback[c] != 0) {
      vm.Call(s.trans_callback[c], {0});
    }
  }
  for (u32 c = 0; c < 2; ++c) {
    if (half[c]) BlockHalf(s, vm, c);
  }
}

void ResetSound() {
  g_sound.reset();
  g_advancing = false;
}
const zo2zori::testing::ResetHook kReset("sound", 40, ResetSound);

}  // namespace

Sound& TheSound() {
  if (!g_sound) g_sound = std::make_unique<Sound>();
  return *g_sound;
}

void EnableSound() {
  Sound& s = TheSound();
  s.enabled = true;
  ConnectSink(s);
}

void SetNativeAudioMixer(NativeAudioMixer* mixer) {
  Sound& s = TheSound();
  if (s.mixer != nullptr && s.mixer != mixer) s.mixer->SetOutput(nullptr);
  s.mixer = mixer;
  if (mixer != nullptr) {
    for (u32 c = 0; c < 2; ++c) {
      if (s.input_volume_set[c]) mixer->SetInputVolume(c, s.input_volume[c]);
    }
  }
  if (s.enabled) ConnectSink(s);
}

bool SoundInterrupts(Vm& vm, bool now_only) {
  Sound& s = TheSound();
  const u64 now = vm.NowUs();
  if (s.native) {
    AdvanceNative(now);
    const u64 played = s.mixer != nullptr ? s.mixer->PlayedUs() : s.spu2.PlayedUs();
    return played + kCaughtUpUs < now;
  }
  TransferInterrupts(s, vm, now);
  const u64 count = vm.instructions;
  const u64 elapsed = count - s.iop_count;
  s.iop_count = count;
  u64 target = now;
  const bool streaming = s.spu2.core[0].input_data != nullptr || s.spu2.core[1].input_data != nullptr;
  const u64 played = s.spu2.PlayedUs();
  if (streaming && played != 0 && !now_only) target = std::min(now, played + elapsed * 1000 / 36864);
  if (target + kLagCapUs < now) target = now - kLagCapUs;
  AdvanceSpu2(s, vm, target);
  s.handler_ran = false;
  return s.spu2.PlayedUs() + kCaughtUpUs < now;
}

void AdvanceNative(u64 until_us) {
  if (g_advancing) return;
  g_advancing = true;
  struct Guard {
    ~Guard() { g_advancing = false; }
  } guard;
  Vm& vm = TheVm();
  for (;;) {
    Sound& s = TheSound();
    u64 end = until_us;
    bool tick = false;
    if (s.ticker) {
      const u64 t = until_us * 1000;
      if (s.next_tick_ns + kTickSkipNs < t) {
        s.next_tick_ns = t;
        tick = true;
      } else if (s.next_tick_ns <= t) {
        end = s.next_tick_ns / 1000;
        tick = true;
      }
    }
    TransferInterrupts(s, vm, end);
    if (s.mixer != nullptr) {
      bool advanced = false;
      u64 previous = 0;
      for (;;) {
        const u64 played = s.mixer->PlayedUs();
        if (played + kCaughtUpUs >= end) break;
        if (advanced && played == previous) break;
        previous = played;
        advanced = true;
        Timed timed(Section::kSpu2);
        s.mixer->Advance(end);
      }
    } else {
      if (s.spu2.PlayedUs() + kCaughtUpUs < end) {
        for (;;) {
          if (s.handler_ran) break;
          const u64 before = s.spu2.PlayedUs();
          AdvanceSpu2(s, vm, end);
          const u64 played = s.spu2.PlayedUs();
          if (played == before || played + kCaughtUpUs >= end) break;
        }
      }
      if (s.handler_ran) {
        s.handler_ran = false;
        return;
      }
    }
    if (!tick || !s.ticker) return;
    s.next_tick_ns += s.tick_period_ns;
    std::function<void(u64)> ticker = s.ticker;
    ticker(end);
  }
}

void SoundCatchUp() { AdvanceNative(TheVm().NowUs()); }

void SetSoundTicker(u64 period_ns, std::function<void(u64)> fn) {
  Sound& s = TheSound();
  if (period_ns != 0 && fn) {
    s.ticker = std::move(fn);
    s.tick_period_ns = period_ns;
    s.next_tick_ns = TheVm().NowUs() * 1000 + period_ns;
  } else {
    s.ticker = nullptr;
  }
}

void SdSetBlockHalfHandler(u32 core, std::function<void(u32)> fn) { TheSound().half_handler[core & 1] = std::move(fn); }

bool NativeSound() { return g_sound && g_sound->native; }  // false while nothing built the state

void EnableNativeSound(bool on) { TheSound().native = on; }

}  // namespace zo2zori::iop
