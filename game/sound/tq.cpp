// The sound driver's RPC front end, its driver tick and the native sound's registration.
#include "game/sound/tq.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/sound/ads.h"
#include "game/sound/iop_data.h"
#include "game/sound/mixer.h"
#include "game/sound/sdr.h"
#include "game/sound/seq.h"
#include "game/sound/syn.h"
#include "host/base/reset.h"
#include "host/iop/iop.h"
#include "host/iop/iop_sound.h"
#include "host/iop/iop_vm.h"

namespace kv2::sound {

namespace {

namespace mixer = kv2::sound::mixer;
namespace syn = kv2::sound::syn;
namespace seq = kv2::sound::seq;
namespace ads = kv2::sound::ads;

// About 4.19 ms, so roughly 238 driver ticks a second. Glide speeds are counted per tick, so
// another period would also change how fast portamento moves.
constexpr u64 kTickNs = 4194671;
constexpr u32 kInputBytes = 1020;  // of the MIDI input buffer's 1024, after its count word
constexpr u32 kPacketSize = 0x4000;

tq::Driver g_driver;

// A reset replaces the whole driver state at once, buffer addresses included.
const zo2zori::testing::ResetHook kReset("sound driver", 46, [] { g_driver = tq::Driver(); });

// Argument n (1-5) of a request.
u32 Arg(const std::vector<u8>& request, int n) { return zo2zori::PacketWord(request, 4 * static_cast<size_t>(n)); }
u16 Arg16(const std::vector<u8>& request, int n) { return static_cast<u16>(Arg(request, n)); }

// Every reply built here is 16 bytes: the result in the first four, zeros after it.
std::vector<u8> Reply(i32 result) {
  std::vector<u8> reply(16, 0);
  std::memcpy(reply.data(), &result, 4);
  return reply;
}

// The low nibble is the player's state: 0 after initialisation, 1 loaded or stopped, 2 playing, 3
// switched off without a rewind. The high nibble holds flags and must survive a state change.
void SetNibble(u32 player, u8 nibble) {
  u8& state = g_driver.bgm_state[player];
  state = static_cast<u8>((state & 0xF0) | nibble);
}
u8 Nibble(u32 player) { return g_driver.bgm_state[player] & 0x0F; }

// Starts only from kNotTicking. After procedure 0x20 the state is kTickerStopped, so neither MIDI
// input nor a resume brings the ticker back until Initialise has set kNotTicking again.
void StartTicking() {
  if (g_driver.tick_state != tq::kNotTicking) return;
  g_driver.tick_state = tq::kTicking;
  zo2zori::iop::SetSoundTicker(kTickNs, [](u64) { tq::Tick(); });
}

// The driver's initialisation (0x10).
i32 Initialise() {
  mixer::Init();
  // Core 1's reverb work area ends at the top of sound memory (the SPU2 model only).
  if (mixer::g_backend != mixer::kMixer) mixer::SetEffectEndAddr(1, 0x1FFFFF);
  mixer::SetCoreMix(1, 0xFCF);
  mixer::SetCoreEffectVolume(0, 0, 0);
  mixer::SetCoreStreamVolume(0, 0, 0);
  mixer::SetCoreEffectVolume(1, 0, 0);
  mixer::SetCoreStreamVolume(1, 0, 0);
  g_driver.core1_volume = 0x3FFF;
  for (u32 p = 0; p < 4; ++p) {
    g_driver.loop_request[p] = -1;
    g_driver.bgm_state[p] = 0;
  }
  seq::Init();
  g_driver.out_stereo = 1;
  syn::Init();
  for (u32 port = 16; port-- > 0;) {
    // This must follow syn::Init, which puts the ports back to their defaults. 0x20F is what
    // procedure 0x1060 makes of a volume of 0x100: 0x100 doubled is 0x200, and the low four bits
    // are then set.
    syn::SetVolume(port, 0x20F);
    syn::ResetAllControllers(port);
  }
  ads::Reset();
  // State and ticker are cleared together, since StartTicking trusts the state alone.
  // Initialisation leaves the driver idle; the first MIDI input or resume starts it.
  g_driver.tick_state = tq::kNotTicking;
  zo2zori::iop::SetSoundTicker(0, {});
  // The result is the IOP address of the buffer that MidiInput later reads, or -1 when there is
  // none.
  return g_driver.se_buffer == 0 ? -1 : static_cast<i32>(g_driver.se_buffer);
}

void Resume() {
  for (u32 p = 4; p-- > 0;) {
    if (Nibble(p) == 2) seq::PlaySwitch(p, true);
  }
  // Pause leaves the ticker running, so an ordinary resume skips this. It applies after an
  // initialisation, when one tick is also run at once instead of waiting a full period.
  if (g_driver.tick_state == tq::kNotTicking) {
    StartTicking();
    tq::Tick();
  }
  ads::Restart(1, true);
  mixer::SetCoreMainVolume(1, g_driver.core1_volume, g_driver.core1_volume);
  ads::Restart(0, true);
  mixer::SetCoreMainVolume(0, 0x3FFF, 0x3FFF);
}

// Silences both cores and their streams but keeps core1_volume, from which Resume restores core 1.
void Pause() {
  for (u32 core : {1u, 0u}) {
    mixer::SetCoreMainVolume(core, 0xFFFF, 0xFFFF);
    mixer::StartStream(core, 2, 0, 0);
    mixer::SetCoreStreamVolume(core, 0, 0);
  }
  // Their state stays 2, so that the resume restarts them.
  for (u32 p = 4; p-- > 0;) {
    if (Nibble(p) == 2) seq::PlaySwitch(p, false);
  }
}

// A stream channel that plays gets its core's stream back after the effect change.
void RestartStream(u32 c) {
  // EffectAttributes has stopped both streams by now. Only a channel in the playing state is
  // started again, from the beginning of its buffer and over both halves; the others stay stopped.
  const ads::StreamChannel& s = ads::Channels()[c];
  if (s.state == ads::kPlaying) mixer::StartStream(c, 16, s.buffer, 2 * s.half);
}

i32 EffectAttributes(const std::vector<u8>& request) {
  mixer::SetCoreMainVolume(1, 0, 0);
  mixer::StartStream(1, 2, 0, 0);
  mixer::SetCoreMainVolume(0, 0, 0);
  mixer::StartStream(0, 2, 0, 0);
  u8 record[24] = {};
  // The record starts at byte 0 of the request, whereas numbered argument 1 lies at byte 4. A
  // short request leaves the remaining fields 0, and a long one is cut at 24 bytes.
  std::memcpy(record, request.data(), std::min<size_t>(request.size(), sizeof record));
  const i32 result = syn::SetEffectAttr(record);
  mixer::SetCoreMainVolume(1, g_driver.core1_volume, g_driver.core1_volume);
  RestartStream(1);
  mixer::SetCoreMainVolume(0, 0x3FFF, 0x3FFF);
  RestartStream(0);
  return result;
}

// The MIDI input buffer: records of 0xFF, port, length and the bytes, appended to the ports'
// streams until one is not such a record or does not fit.
void MidiInput() {
  const u32 buffer = g_driver.se_buffer;
  if (buffer == 0) {  // no buffer was allocated
    StartTicking();
    return;
  }
  // The count comes from IOP memory, so it is capped to keep every record inside the 1024-byte
  // buffer: 4 bytes of count plus 1020 of records.
  const u32 count = std::min(IopRead32(buffer), kInputBytes);
  for (u32 at = 0; at + 3 <= count;) {
    const u32 record = buffer + 4 + at;
    const u8 marker = IopRead8(record), port = IopRead8(record + 1), length = IopRead8(record + 2);
    // The whole record must lie within the count. With 5 data bytes at offset 0, the count must be
    // at least 8, and the next record starts at 8. The step is never below 3, so the loop ends
    // even on records of length 0.
    if (marker != 0xFF || port > 15 || at + 3 + length > count) break;
    const u8* data = IopBlock(record + 3, length);
    if (data == nullptr || !syn::StreamAppend(port, data, length)) break;
    at += 3 + length;
  }
  // The count is cleared even when the loop broke off early: the records left over are dropped,
  // and those already appended are not played twice by the next request.
  IopWrite32(buffer, 0);
  StartTicking();
}

// A bank copied with every program, split and sample pan set to the centre (0x3F) and the
// programs' pan key-follow to 0.
void BankCopyWithCentredPans(u32 destination, u32 source, u32 length) {
  u8* to = IopBlock(destination, length);
  const u8* from = IopBlock(source, length);
  if (to == nullptr || from == nullptr) return;
  // The two ranges may overlap, hence memmove. All edits below go to the copy.
  std::memmove(to, from, length);
  const u32 a = destination;
  // The chunk offsets in the bank header are relative to the start of the bank, so they hold for
  // the copy without relocation.
  const u32 prog = a + IopRead32(a + 36), sset = a + IopRead32(a + 40), smpl = a + IopRead32(a + 44);
  const u32 programs = IopRead32(prog + 12), sets = IopRead32(sset + 12), samples = IopRead32(smpl + 12);
  // The count word is the highest index, so the table has one entry more and the test is
  // inclusive. The length / 4 bound ends the loop on a bad count: with 0xFFFFFFFF the second test
  // alone would never fail.
  for (u32 i = 0; i < length / 4 && i <= programs; ++i) {
    const u32 offset = IopRead32(prog + 16 + 4 * i);
    if (offset == 0xFFFFFFFF) continue;
    const u32 program = prog + offset;
    const u32 splits = IopRead8(program + 4);
    if (splits == 0) continue;
    IopWrite8(program + 7, 0x3F);
    IopWrite8(program + 10, 0);
    const u32 table = program + IopRead32(program);
    for (u32 k = 0; k < splits; ++k) {
      const u32 split = table + 20 * k;
      IopWrite8(split + 17, 0x3F);
      const u32 set_index = IopRead16(split);
      if (set_index > sets) continue;
      const u32 set_offset = IopRead32(sset + 16 + 4 * set_index);
      if (set_offset == 0xFFFFFFFF) continue;
      const u32 set = sset + set_offset;
      const u32 n = IopRead8(set + 3);
      for (u32 m = 0; m < n; ++m) {
        // Sets may share a sample; writing the same pan again does no harm.
        const u32 sample_index = IopRead16(set + 4 + 2 * m);
        if (sample_index > samples) continue;
        const u32 sample_offset = IopRead32(smpl + 16 + 4 * sample_index);
        // KeyOn adds the three pans and subtracts 128, so 63 + 63 + 63 gives 61 before any split
        // key-follow and channel offset. By the pan law that is 128 on the left and 121 on the
        // right.
        if (sample_offset != 0xFFFFFFFF) IopWrite8(smpl + sample_offset + 13, 0x3F);
      }
    }
  }
}

// The sequencer player procedures (a1 the player 0-3); 1 for a step that fails.
i32 PlayerProcedure(u32 procedure, const std::vector<u8>& request) {
  const u32 p = Arg(request, 1);
  // Checked before anything else, because the player number indexes the driver's arrays and also
  // serves as the synthesizer port below.
  if (p > 3) return 1;
  auto restart_at_zero = [p] { return seq::SelectMidi(p, 0) == 0 && seq::SetLocation(p, 0) == 0; };
  switch (procedure) {
    case 0x2000:
      // MIDI bytes still queued for this port belong to the previous sequence and must not reach
      // the new one.
      syn::StreamClear(p);
      if (seq::Load(p, Arg(request, 2)) != 0 || !restart_at_zero()) return 1;
      // The whole byte is replaced, so flags set by an earlier 0x2070 are lost; a bank load that
      // should keep its pan choice has to come after this.
      g_driver.bgm_state[p] = g_driver.out_stereo == 0 ? 0x11 : 0x01;
      return 0;
    case 0x2030: {
      g_driver.loop_request[p] = static_cast<i32>(Arg(request, 2));
      // Only a playing or ended sequence is rewound. Any other starts from where it stands, which
      // is 0 just after a load.
      if (seq::Status(p) & (seq::kPlaying | seq::kEnded)) {
        seq::PlaySwitch(p, false);
        if (!restart_at_zero()) return 1;
      }
      syn::ResetAllControllers(p);
      const i32 result = seq::PlaySwitch(p, true);
      SetNibble(p, 2);
      return result;
    }
    case 0x2040: {
      const i32 result = seq::PlaySwitch(p, false);
      if (!restart_at_zero()) return 1;
      SetNibble(p, 1);
      return result;
    }
    case 0x2050: {
      const i32 result = seq::PlaySwitch(p, false);
      // The position is kept for 0x2060. State 3 also keeps Resume from starting this player,
      // since it restarts only those in state 2.
      SetNibble(p, 3);
      return result;
    }
    case 0x2060: {
      const i32 result = seq::PlaySwitch(p, true);
      SetNibble(p, 2);
      return result;
    }
    case 0x2070: {
      const i32 result = syn::Load(p, Arg(request, 2), Arg(request, 3), Arg(request, 4));
      // Six words, 24 bytes, are needed for argument 5 to exist. A shorter request counts as 0 and
      // turns the centred pans on.
      if (request.size() >= 24 && Arg(request, 5) != 0) {
        g_driver.bgm_state[p] &= ~tq::kCentredPans;
      } else {
        g_driver.bgm_state[p] |= tq::kCentredPans;
      }
      return result;
    }
    default: return -1;
  }
}

}  // namespace

void RegisterNativeSound() {
  mixer::InitBackendFromEnv();
  // The self-check ends the process either way, before any server is registered.
  if (std::getenv("KV2_SOUND_SELFCHECK") != nullptr) {
    const bool passed = ads::SelfCheck();
    std::fprintf(stderr, "[sound] self-check: %s\n", passed ? "ok" : "FAILED");
    std::exit(passed ? 0 : 1);
  }
  zo2zori::RegisterRpcServer(0x1010, tq::Rpc);
  zo2zori::RegisterRpcServer(0x80000701, sdr::Rpc);
  zo2zori::iop::EnableNativeSound(true);
  // A repeated registration keeps the buffers it already has.
  if (g_driver.se_buffer == 0) {
    g_driver.se_buffer = zo2zori::iop::Allocate(1024);
    g_driver.packet = zo2zori::iop::Allocate(kPacketSize);
  }
}

namespace tq {

Driver& TheDriver() { return g_driver; }

u32 ChannelMessage(u32 player, u32 message) {
  // The low byte is the status and the next one the controller, so this matches controller 10 on
  // any channel. 0x5A0AB3 becomes 0x3F0AB3: channel 3 is kept and the pan value is replaced by
  // 0x3F.
  if ((message & 0xFFF0) == 0x0AB0 &&
      (g_driver.out_stereo == 0 || (g_driver.bgm_state[player & 3] & kCentredPans) != 0)) {
    return (message & 0x0ABF) | 0x3F0000;
  }
  return message;
}

void Tick() {
  // The synthesizer's tick parses the input streams, so bytes appended before it are heard in this
  // tick and later ones wait for the next.
  seq::Tick();
  syn::Tick();
  for (u32 p = 4; p-- > 0;) {
    if ((seq::Status(p) & seq::kEnded) == 0) continue;
    // The request counts passes. With 3, the first end leaves 2, the second leaves 1, and the
    // third stops the player and stores -1. A 0 is never lowered, so it repeats until changed.
    const i32 r = g_driver.loop_request[p];
    if (r == 1) {
      seq::PlaySwitch(p, false);
      SetNibble(p, 1);
      g_driver.loop_request[p] = -1;
    } else if (r == -1) {
      // Only a state of 2 falls back to 1, so a player paused by 0x2050 keeps its 3.
      if (Nibble(p) == 2) SetNibble(p, 1);
    } else {
      seq::SelectMidi(p, 0);
      seq::SetLocation(p, 0);
      seq::PlaySwitch(p, true);
      if (r > 1) g_driver.loop_request[p] = r - 1;
    }
  }
}

std::vector<u8> Rpc(u32 type, const std::vector<u8>& request) {
  zo2zori::iop::SoundCatchUp();
  // The low four bits are not part of the procedure number. 0x3080 takes its core from bit 0: type
  // 0x3081 selects the same case with core 1.
  const u32 procedure = type & 0xFFFF0;
  const std::vector<u8>& q = request;
  i32 result = 0;
  switch (procedure) {
    case 0x10: result = Initialise(); break;
    case 0x20:
      g_driver.tick_state = kTickerStopped;
      zo2zori::iop::SetSoundTicker(0, {});
      break;
    case 0x30:
      g_driver.core1_volume = Arg16(q, 1);
      mixer::SetCoreMainVolume(0, 0x3FFF, 0x3FFF);
      mixer::SetCoreMainVolume(1, g_driver.core1_volume, g_driver.core1_volume);
      break;
    case 0x40: Resume(); break;
    case 0x50: Pause(); break;
    case 0x80: result = 1; break;
    case 0x90:
      result = static_cast<i32>(mixer::UploadSampleData(Arg16(q, 1), Arg16(q, 2), Arg(q, 3), Arg(q, 4), Arg(q, 5)));
      break;
    case 0xA0: result = static_cast<i32>(g_driver.packet); break;
    case 0xB0: {
      // The cap keeps the copy within the packet buffer, whatever length is asked for.
      const u32 length = std::min(Arg(q, 2), kPacketSize);
      u8* to = IopBlock(Arg(q, 1), length);
      const u8* from = IopBlock(g_driver.packet, length);
      if (to != nullptr && from != nullptr && g_driver.packet != 0) std::memmove(to, from, length);
      break;
    }
    case 0xC0:
      g_driver.out_stereo = Arg16(q, 1);
      // New notes pick this up at key-on. The voice pass does not recompute pan factors, so a
      // sounding voice keeps its own until PanFactors is called for it.
      syn::TheSynth().mono = g_driver.out_stereo != 1;
      break;
    case 0xD0: mixer::SetRawParam(Arg16(q, 1), Arg16(q, 2)); break;
    case 0xE0: result = static_cast<i32>(mixer::StartStream(Arg16(q, 1), Arg16(q, 2), Arg(q, 3), Arg(q, 4))); break;
    case 0xF0: result = static_cast<i32>(mixer::StreamStatus(Arg16(q, 1))); break;
    case 0x100: mixer::SetRawCoreAttr(Arg16(q, 1), Arg16(q, 2)); break;
    case 0x1000: {
      const u32 size = Arg(q, 4);
      // Unlike 0x90, which returns the upload's own result, this one reports 0 only when that
      // result equals the size asked for.
      result = mixer::UploadSampleData(Arg16(q, 1), 0, Arg(q, 2), Arg(q, 3), size) == size ? 0 : -1;
      break;
    }
    case 0x1010: result = syn::Load(Arg(q, 1), Arg(q, 2), Arg(q, 3), Arg(q, 4)); break;
    case 0x1030: result = syn::AllNoteOff(Arg(q, 1)); break;
    case 0x1040:
      // A port above 15 is ignored, and the reply is still 0.
      if (Arg(q, 1) <= 15) syn::SetPortPriority(Arg(q, 1), static_cast<u8>(Arg(q, 2)));
      break;
    case 0x1050:
      if (Arg(q, 1) <= 15) syn::SetPortMaxVoices(Arg(q, 1), static_cast<u8>(Arg(q, 2)));
      break;
    case 0x1060: {
      const u16 volume = Arg16(q, 2);
      // Zero stays apart so that it is true silence; otherwise the set low bits would leave 15. A
      // volume of 0x80 becomes 0x10F, just above unity at 0x100.
      result = syn::SetVolume(Arg(q, 1), volume == 0 ? 0 : static_cast<u16>((volume << 1) | 0xF));
      break;
    }
    case 0x1070: BankCopyWithCentredPans(Arg(q, 1), Arg(q, 2), Arg(q, 3)); break;
    case 0x1080: MidiInput(); break;
    case 0x2000:
    case 0x2030:
    case 0x2040:
    case 0x2050:
    case 0x2060:
    case 0x2070: result = PlayerProcedure(procedure, q); break;
    case 0x2010: {
      const u32 p = Arg(q, 1);
      // The mask skips bit 0, so states 2 and 3 answer 1 while 0 and 1 answer 0: a paused player
      // still counts as busy.
      result = p <= 3 && (g_driver.bgm_state[p] & 0x0E) != 0 ? 1 : 0;
      break;
    }
    case 0x3020: result = ads::Start(Arg(q, 1), Arg(q, 2)); break;
    case 0x3030: result = ads::Close(Arg(q, 1)); break;
    case 0x3050: result = ads::Stop(Arg(q, 1)); break;
    case 0x3060: result = ads::Pause(Arg(q, 1) & 1); break;
    case 0x3070: result = ads::Volume(Arg(q, 1) & 1, Arg16(q, 2), Arg16(q, 3)); break;
    case 0x3080: mixer::SetCoreMix(type & 1, Arg(q, 1) == 1 ? 0xFFF : 0xFCF); break;
    case 0x3090: {
      const u32 state = ads::State(Arg(q, 1) & 1) & 0xF;
      result = state == 1 || state == 2 || state == 3 || state == 5 || state == 6 ? 1 : 0;
      break;
    }
    case 0x30B0: result = ads::Sync(); break;
    case 0x30C0: result = ads::SetWithLsn(Arg(q, 1), Arg(q, 2), Arg(q, 3)); break;
    case 0x40070: result = EffectAttributes(q); break;
    case 0x81020: {
      // This reply is 160 bytes instead of the usual 16: the 152-byte status record, one more byte
      // set below, and zeros.
      std::vector<u8> reply(160, 0);
      std::memcpy(reply.data(), syn::VoiceStatus(), sizeof(syn::SynthStatus));
      reply[152] = 2;
      return reply;
    }
    default:
      std::fprintf(stderr, "[sound] TQIOPSND: procedure 0x%X not handled\n", type);
      result = -1;
      break;
  }
  return Reply(result);
}

}  // namespace tq

}  // namespace kv2::sound
