// The recording fake of the drivers' mixer interface.
#include "tests/sound/fake_mixer.h"

#include <functional>
#include <initializer_list>

#include "game/sound/mixer.h"
#include "host/base/reset.h"

namespace zo2zori::testing::fake_mixer {

namespace {

// One shared recording sits behind the whole fake. The mixer functions append each call to it
// before doing anything else, and those that answer take their values from it. Tests reach the
// same object through F() to set answers, and through Calls, Dump and Clear to handle the log.
// Arguments are logged as passed, before masking or range checks.
Fake g_fake;

// Arguments widen to i64, so a u32 of 0xFFFFFFFF is logged as 4294967295 while a negative i32
// depth keeps its sign.
void Record(const char* op, std::initializer_list<i64> args) { g_fake.calls.push_back(Call{op, args}); }

// Assigning a new Fake also restores the default answers, and references from F() stay valid. The
// two mixer globals live outside Fake, so they need their own reset.
const zo2zori::testing::ResetHook kReset("fake mixer", 45, [] {
  g_fake = Fake();
  kv2::sound::mixer::g_backend = 0;
  for (u32& m : kv2::sound::mixer::g_vmix) m = 0;
});

}  // namespace

std::string Call::Text() const {
  std::string text = op + "(";
  for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + std::to_string(args[i]);
  return text + ")";
}

Fake& F() { return g_fake; }

// Returns copies, so the result outlives a later Clear.
std::vector<Call> Calls(const std::string& op) {
  std::vector<Call> out;
  for (const Call& c : g_fake.calls) {
    if (c.op == op) out.push_back(c);
  }
  return out;
}

std::string Dump() {
  std::string text;
  for (const Call& c : g_fake.calls) text += c.Text() + "\n";
  return text;
}

// Drops the log only: answers set by the test, stored effect settings and the mixer globals stay.
void Clear() { g_fake.calls.clear(); }

}  // namespace zo2zori::testing::fake_mixer

namespace kv2::sound::mixer {

using zo2zori::testing::fake_mixer::g_fake;
using zo2zori::testing::fake_mixer::Record;

int g_backend = 0;
u32 g_vmix[8] = {};

void InitBackend(Backend backend) {
  g_backend = backend;
  Record("InitBackend", {backend});
}
// Leaves g_backend as it is and reads no environment.
void InitBackendFromEnv() { Record("InitBackendFromEnv", {}); }
void Init() { Record("Init", {}); }
void SetCoreMainVolume(u32 core, u16 left, u16 right) { Record("SetCoreMainVolume", {core, left, right}); }
void SetCoreMix(u32 core, u32 mix) { Record("SetCoreMix", {core, mix}); }
void SetCoreStreamVolume(u32 core, u16 left, u16 right) { Record("SetCoreStreamVolume", {core, left, right}); }
void SetCoreEffectVolume(u32 core, u16 left, u16 right) { Record("SetCoreEffectVolume", {core, left, right}); }
void SetCoreEffectEnabled(u32 core, bool on) { Record("SetCoreEffectEnabled", {core, on}); }
void SetEffectEndAddr(u32 core, u32 address) { Record("SetEffectEndAddr", {core, address}); }
i32 SetEffect(u32 core, u32 mode, i32 depth_left, i32 depth_right, u32 delay, u32 feedback) {
  Record("SetEffect", {core, mode, depth_left, depth_right, delay, feedback});
  // Bit 8 is masked off first: 0x107 is accepted and stored as 7, while 0x10A gives 10 and is
  // refused with the earlier settings kept.
  if ((mode & ~0x100u) > 9) return -1;
  u32* e = g_fake.effect[core & 1];
  e[1] = mode & ~0x100u;
  e[2] = static_cast<u32>(depth_left);
  e[3] = static_cast<u32>(depth_right);
  e[4] = delay;
  e[5] = feedback;
  return 0;
}
void GetEffect(u32 core, u32* attr) {
  Record("GetEffect", {core});
  attr[0] = core & 1;
  for (u32 i = 1; i < 6; ++i) attr[i] = g_fake.effect[core & 1][i];
}
u32 UploadSampleData(u32 channel, u32 mode, u32 iop_address, u32 spu_address, u32 size) {
  Record("UploadSampleData", {channel, mode, iop_address, spu_address, size});
  // With ~0 as the marker for "answer the size", 0 remains usable as a set answer.
  return g_fake.upload_result == ~0u ? size : g_fake.upload_result;
}
void ResetVoiceRouting() {
  Record("ResetVoiceRouting", {});
  // SetVoiceRouting here only records, so it sets no bits in these masks.
  for (u32& m : g_vmix) m = 0;
}
void SetVoiceVolume(u32 core, u32 voice, u16 left, u16 right) { Record("SetVoiceVolume", {core, voice, left, right}); }
void SetVoicePitch(u32 core, u32 voice, u16 pitch) { Record("SetVoicePitch", {core, voice, pitch}); }
void SetVoiceSample(u32 core, u32 voice, u32 address) { Record("SetVoiceSample", {core, voice, address}); }
void SetVoiceAdsr(u32 core, u32 voice, u16 adsr1, u16 adsr2) { Record("SetVoiceAdsr", {core, voice, adsr1, adsr2}); }
void SetVoiceAdsr2(u32 core, u32 voice, u16 adsr2) { Record("SetVoiceAdsr2", {core, voice, adsr2}); }
void SetVoiceRouting(u32 core, u32 voice, bool dry_left, bool dry_right, bool wet_left, bool wet_right) {
  Record("SetVoiceRouting", {core, voice, dry_left, dry_right, wet_left, wet_right});
}
void SetNoiseMask(u32 core, u32 mask) { Record("SetNoiseMask", {core, mask}); }
void KeyOn(u32 core, u32 voice) { Record("KeyOn", {core, voice}); }
void KeyOff(u32 core, u32 mask) { Record("KeyOff", {core, mask}); }
u32 GetVoiceEnv(u32 core, u32 voice) {
  Record("GetVoiceEnv", {core, voice});
  // Voice numbers wrap at 24: voice 25 reads entry 1, though the log keeps 25.
  return g_fake.envelope[core & 1][voice % 24];
}
u32 GetCoreEndMask(u32 core) {
  Record("GetCoreEndMask", {core});
  // Reading does not clear the mask; it stays until changed or reset.
  return g_fake.end_mask[core & 1];
}
void SetStreamHalfHandler(u32 core, std::function<void(u32)> handler) {
  // The handler is neither kept nor called; the log shows only whether it was non-empty.
  Record("SetStreamHalfHandler", {core, handler ? 1 : 0});
}
u32 StartStream(u32 core, u32 mode, u32 iop_address, u32 size) {
  Record("StartStream", {core, mode, iop_address, size});
  // Starting a stream leaves stream_status alone, so a test sets the two separately.
  return g_fake.start_result;
}
void StopStream(u32 core) { Record("StopStream", {core}); }
u32 StreamStatus(u32 core) {
  Record("StreamStatus", {core});
  return g_fake.stream_status[core & 1];
}
void SetRawParam(u32 entry, u32 value) { Record("SetRawParam", {entry, value}); }
void SetRawCoreAttr(u32 entry, u32 value) { Record("SetRawCoreAttr", {entry, value}); }

}  // namespace kv2::sound::mixer
