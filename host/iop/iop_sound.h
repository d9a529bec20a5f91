// The IOP's sound: the sound state that owns the SPU2 model (host/sound/spu2.h) and the sound
// transfers' bookkeeping; the sound clock that decides how far sound is made, in the IOP model's
// microseconds (Vm::NowUs); the delivery of the sound interrupts to IOP code (block-transfer
// halves, transfer completions, SPU2 IRQs); the native drivers' ticker and mixer; and the handlers
// of the IOP sound library libsd, as the export table binds them (host/iop/iop_sd.cpp: the host
// sound library, which IOP modules reach through the exports and the native drivers' SPU2 backend
// calls directly).
//
// The IOP scheduler drives it: every pass calls SoundInterrupts; when the IOP model has nothing
// to run and native sound is on, it calls AdvanceNative with the sound time instead. Everything
// runs on the thread that runs the IOP model, one call at a time, without locks; the frames leave
// it only through the output sink into the audio ring (host/sound/audio.h).
#pragma once

#include <functional>
#include <vector>

#include "host/iop/iop_vm.h"
#include "host/sound/spu2.h"
#include "zo2zori/types.h"

namespace zo2zori::iop {

// A native mixer, in the order of its operations' slots.
class NativeAudioMixer {
 public:
  virtual ~NativeAudioMixer() = default;
  // Makes frames up to sound time until_us; it may stop short (after a stream's half handler ran)
  // and is then called again.
  virtual void Advance(u64 until_us) = 0;
  // The sound time up to which frames have been made.
  virtual u64 PlayedUs() const = 0;
  // Where made frames go (48 kHz, interleaved left/right, count in frames); empty detaches.
  virtual void SetOutput(std::function<void(const i16*, u32)> sink) = 0;
  // The volume of a core's input stream in percent (100 is unity).
  virtual void SetInputVolume(u32 core, u32 percent) = 0;
};

// A core's auto-repeating block transfer.
struct BlockTransfer {
  u8 busy = 0;
  u32 iop_addr = 0;
  u32 size = 0;        // bytes
  u32 half = 0;        // the half now playing
  u64 period_us = 0;   // one half's duration
  u64 due_us = 0;      // sound time of the next half change
};

// An IOP routine with its argument; 0 is none.
struct IopHandler {
  u32 address = 0;
  u32 argument = 0;
};

// The sound state (built on first use by any operation here or of the sound library; reset for
// each test).
struct Sound {
  Spu2 spu2;
  IopHandler trans_intr[2];
  IopHandler spu2_intr;
  u32 trans_callback[2] = {0, 0};
  u32 irq_callback = 0;
  BlockTransfer block[2];
  std::vector<u32> completions;  // cores whose voice transfer completed, to be raised
  u64 iop_count = 0;             // the IOP's instruction count at the previous SoundInterrupts
  std::function<void(u32)> half_handler[2];
  std::function<void(u64)> ticker;
  u64 tick_period_ns = 0;
  u64 next_tick_ns = 0;
  bool native = false;       // the native sound drivers are in use
  bool handler_ran = false;  // IOP code ran for an input half during the current advance
  NativeAudioMixer* mixer = nullptr;  // not owned
  bool enabled = false;      // host audio output is wanted
  u32 input_volume[2] = {100, 100};
  bool input_volume_set[2] = {false, false};
};
Sound& TheSound();

// Connects the sound to the audio output (the mixer's output when one is registered, else the
// SPU2 model's). Once, at start-up, when the output plays or a WAV dump is open.
void EnableSound();
// Registers the native mixer (null: none); the sink moves to it when output is enabled.
void SetNativeAudioMixer(NativeAudioMixer* mixer);
// One pass of sound work: the transfer interrupts, then the model up to the sound time (straight
// to it when now_only is set; while an input stream is attached, otherwise as far as the IOP
// instructions run since the last call stand for, at 36.864 a microsecond). True when the model
// is still more than 21 microseconds behind the time read at its start.
bool SoundInterrupts(Vm& vm, bool now_only);
// The native path: transfer interrupts, sound and the driver ticks, in time order, up to
// until_us. A nested call (from a tick, a half handler or an IOP routine) returns at once.
void AdvanceNative(u64 until_us);
// AdvanceNative to the current sound time.
void SoundCatchUp();
// A driver tick every period_ns of sound time, the first one period after the current whole
// microsecond; a zero period or an empty function removes the ticker.
void SetSoundTicker(u64 period_ns, std::function<void(u64)> fn);
// A host handler that takes a core's block halves instead of the IOP's handlers (empty: none).
void SdSetBlockHalfHandler(u32 core, std::function<void(u32)> fn);
bool NativeSound();
void EnableNativeSound(bool on);

// ---- the host sound library ----
// Entries are in the SPU2 model's encoding (host/sound/spu2.h); 16-bit entries and values are
// cut to 16 bits as each function says. With ZO2ZORI_SD_LOG naming a file, each call writes a
// line (the run clock in microseconds, then what was done); reads only with ZO2ZORI_SD_LOG_ALL.

// Routes every voice of both cores dry and wet, left and right; nothing else is reset.
void SdInit();
void SdSetParam(u32 entry, u32 value);
u32 SdGetParam(u32 entry);
void SdSetSwitch(u32 entry, u32 value);
u32 SdGetSwitch(u32 entry);
void SdSetAddr(u32 entry, u32 value);
void SdSetCoreAttr(u32 entry, u32 value);
// 0, or -1 for a mode above 9.
i32 SdSetEffectAttr(u32 core, u32 mode, i32 depth_left, i32 depth_right, u32 delay, u32 feedback);
// Six words: core, mode, depth left, depth right, delay, feedback.
void SdGetEffectAttr(u32 core, u32* out);
// Moves size bytes between IOP memory and sound memory (mode & 3: 0 to sound memory, 1 back;
// an IOP range outside IOP RAM moves nothing). Returns size, or 0 when mode bit 3 is set.
u32 SdVoiceTrans(u32 channel, u32 mode, u32 iop_address, u32 spu_address, u32 size);
// Starts (mode & 3 0 or 1) or stops (2) a core's auto-repeating block transfer; mode 0 attaches
// the IOP buffer as the core's input stream. Returns 0.
u32 SdBlockTrans(u32 channel, u32 mode, u32 iop_address, u32 size);
// Bit 24: the second half plays; the low 24 bits: that half's IOP address.
u32 SdBlockTransStatus(u32 channel);
// One batch command (functions 1-4 set, 17-20 read); another function stops the run.
u32 Batch(u32 function, u32 entry, u32 value);
// 4096 x 2^(semitones / 12), at most 16383; and back to note << 8 | fine.
u32 SdNote2Pitch(u32 centre_note, u32 centre_fine, u32 note, i32 fine);
u32 SdPitch2Note(u32 centre_note, u32 pitch);

// libsd exports (library handlers, rows of the export table).
Outcome SdQuit(Vm& vm, Context& ctx);                         // libsd 2
Outcome SdInitStub(Vm& vm, Context& ctx);                     // libsd 4
Outcome SdSetParamStub(Vm& vm, Context& ctx);                 // libsd 5
Outcome SdGetParamStub(Vm& vm, Context& ctx);                 // libsd 6
Outcome SdSetSwitchStub(Vm& vm, Context& ctx);                // libsd 7
Outcome SdGetSwitchStub(Vm& vm, Context& ctx);                // libsd 8
Outcome SdSetAddrStub(Vm& vm, Context& ctx);                  // libsd 9
Outcome SdGetAddr(Vm& vm, Context& ctx);                      // libsd 10
Outcome SdSetCoreAttrStub(Vm& vm, Context& ctx);              // libsd 11
Outcome SdGetCoreAttr(Vm& vm, Context& ctx);                  // libsd 12
Outcome SdNote2Pitch(Vm& vm, Context& ctx);                   // libsd 13
Outcome SdPitch2Note(Vm& vm, Context& ctx);                   // libsd 14
Outcome SdProcBatch(Vm& vm, Context& ctx);                    // libsd 15
Outcome SdProcBatchEx(Vm& vm, Context& ctx);                  // libsd 16
Outcome SdVoiceTransStub(Vm& vm, Context& ctx);               // libsd 17
Outcome SdBlockTransStub(Vm& vm, Context& ctx);               // libsd 18
Outcome SdVoiceTransStatus(Vm& vm, Context& ctx);             // libsd 19
Outcome SdBlockTransStatusStub(Vm& vm, Context& ctx);         // libsd 20
Outcome SdSetTransCallback(Vm& vm, Context& ctx);             // libsd 21
Outcome SdSetIrqCallback(Vm& vm, Context& ctx);               // libsd 22
Outcome SdSetEffectAttrStub(Vm& vm, Context& ctx);            // libsd 23
Outcome SdGetEffectAttrStub(Vm& vm, Context& ctx);            // libsd 24
Outcome SdSetTransIntrHandler(Vm& vm, Context& ctx);          // libsd 26
Outcome SdSetSpu2IntrHandler(Vm& vm, Context& ctx);           // libsd 27
Outcome SdGetTransIntrHandlerArgument(Vm& vm, Context& ctx);  // libsd 28
Outcome SdGetSpu2IntrHandlerArgument(Vm& vm, Context& ctx);   // libsd 29
Outcome SdStopTrans(Vm& vm, Context& ctx);                    // libsd 30

}  // namespace zo2zori::iop
