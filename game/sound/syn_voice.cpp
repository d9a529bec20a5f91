// The synthesizer's voice engine: 48 voices, 24 per SPU2 core, on free, active (keyed-on) and
// waiting lists; allocation with the end-hold scan, the port limit, stealing by class, priority and
// envelope; key-on set-up (volume, pan law, pitch, key-scaled envelope, routing); the voice pass;
// the status record. Pitch and volume reach the mixer only when they change.
#include "game/sound/syn_voice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/sound/mixer.h"

namespace kv2::sound::syn {

const std::array<u16, 140> kPitch = [] {
  std::array<u16, 140> t = {32768, 34716, 36780, 38967, 41285, 43740, 46340, 49096, 52015, 55108, 58385, 61857};
  for (int j = 0; j < 128; ++j) t[12 + j] = static_cast<u16>(std::floor(std::exp2(j / 1536.0) * 32768.0));
  return t;
}();

namespace {

// Floor division and its non-negative remainder.
i32 FloorDiv(i32 a, i32 b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }
i32 FloorMod(i32 a, i32 b) { return a - FloorDiv(a, b) * b; }

inline i32 Signed8(u8 v) { return static_cast<i8>(v); }

u32 PortNumber(const Port* port) { return static_cast<u32>(port - TheSynth().ports); }

u8& StatusByte(const Voice& v) { return TheSynth().status.state[v.core * 24 + v.index]; }

void SetState(Voice& v, VoiceState state) {
  u8& b = StatusByte(v);
  b = static_cast<u8>((b & ~0x70) | (state << 4));
}

void LeaveChannelList(Voice& v) {
  if (v.channel_list == nullptr) return;
  v.channel_list->Remove(&v);
  v.channel_list = nullptr;
}

void LeaveVoiceList(Voice& v) {
  if (v.voice_list == nullptr) return;
  v.voice_list->Remove(&v);
  v.voice_list = nullptr;
}

void LowerPortCount(Voice& v) {
  if (v.port != nullptr && v.port->voice_count > 0) --v.port->voice_count;
}

// The volumes to send: the mixed volume by the port volume, by the pan factors, at most 0x3FFF.
void Volumes(const Voice& v, u16* left, u16* right) {
  const u64 level = static_cast<u64>(v.mixed_volume) * v.port->volume / 256;
  *left = static_cast<u16>(std::min<u64>((level * v.left_factor) >> 7, 0x3FFF));
  *right = static_cast<u16>(std::min<u64>((level * v.right_factor) >> 7, 0x3FFF));
}

// A port's victim at its voice limit: the oldest released voice of the highest channel that has
// one, else the oldest voice of the last non-empty list of ch0 on, ch0 damper, ..., ch15 damper.
Voice* PortVictim(Port& port) {
  for (int c = 15; c >= 0; --c) {
    if (!port.channels[c].release_list.Empty()) return port.channels[c].release_list.Back();
  }
  for (int c = 15; c >= 0; --c) {
    if (!port.channels[c].damper_list.Empty()) return port.channels[c].damper_list.Back();
    if (!port.channels[c].on_list.Empty()) return port.channels[c].on_list.Back();
  }
  return nullptr;
}

// One active voice's envelope check (the allocation scan's and the voice pass's): a held or
// damper-held voice counts its end hold down while its end bit stays set (the level it shows is
// then 0x7FFF) and is freed once the hold is over, its sample has ended and its envelope is 0; a
// released voice is freed when its envelope is 0. True when freed; *level is what was seen.
bool CheckEnvelope(Voice& v, u32 end_mask, u16* level) {
  const u32 envelope = kv2::sound::mixer::GetVoiceEnv(v.core, v.index);
  const bool ended = ((end_mask >> v.index) & 1) != 0;
  *level = static_cast<u16>(envelope);
  if ((v.flags & kClass) != 0) {
    if (v.end_hold > 0) {
      v.end_hold = ended ? static_cast<u8>(v.end_hold - 1) : 0;
      *level = 0x7FFF;
      return false;
    }
    if (envelope == 0 && ended) {
      Free(v);
      return true;
    }
    return false;
  }
  if (envelope == 0) {
    Free(v);
    return true;
  }
  return false;
}

// The allocation scan: frees the voices that have fallen silent; true when any was freed.
bool ScanForSilentVoices(Synth& s) {
  bool freed = false;
  for (u32 core = 0; core < 2; ++core) {
    const u32 end_mask = kv2::sound::mixer::GetCoreEndMask(core);
    for (Voice* v = s.active[core].Back(); v != nullptr;) {
      Voice* newer = s.active[core].Newer(v);
      u16 level = 0;
      if (CheckEnvelope(*v, end_mask, &level)) {
        freed = true;
      } else {
        v->envelope_seen = level;
      }
      v = newer;
    }
  }
  return freed;
}

// Cores a steal may take from: bit 0x20 core 1, 0x10 core 0 (neither: both).
u32 EligibleCores(u32 core_bits) {
  const u32 bits = core_bits & 0x30;
  return bits == 0 ? 0x30 : bits;
}

// Takes a keyed-on voice: the lowest class (released, damper-held, held) whose priority is at most
// the new one, within a class the lowest priority, then the lowest envelope; core 1 first, each
// list oldest first, ties keeping the earlier.
Voice* StealKeyedOn(Synth& s, u32 core_bits, u16 priority) {
  const u32 eligible = EligibleCores(core_bits);
  Voice* best = nullptr;
  u32 best_class = 0x300;
  u32 best_priority = priority;
  u32 best_envelope = 0xFFFF;
  for (u32 core : {1u, 0u}) {
    if ((eligible & (core == 1 ? 0x20 : 0x10)) == 0) continue;
    for (Voice* v = s.active[core].Back(); v != nullptr; v = s.active[core].Newer(v)) {
      const u32 c = v->flags & kClass;
      const bool take = c < best_class
                            ? v->priority <= priority
                            : c == best_class && (v->priority < best_priority ||
                                                  (v->priority == best_priority && v->envelope_seen < best_envelope));
      if (!take) continue;
      best = v;
      best_class = c;
      best_priority = v->priority;
      best_envelope = v->envelope_seen;
    }
  }
  if (best == nullptr) return nullptr;
  KeyOffVoice(*best);
  LowerPortCount(*best);
  LeaveChannelList(*best);
  LeaveVoiceList(*best);
  best->flags = 0;
  return best;
}

// Takes a waiting voice: the lowest priority at most the new one, core 1 first, oldest first.
Voice* StealWaiting(Synth& s, u32 core_bits, u16 priority) {
  const u32 eligible = EligibleCores(core_bits);
  Voice* best = nullptr;
  for (u32 core : {1u, 0u}) {
    if ((eligible & (core == 1 ? 0x20 : 0x10)) == 0) continue;
    for (Voice* v = s.pending[core].Back(); v != nullptr; v = s.pending[core].Newer(v)) {
      if (v->priority <= priority && (best == nullptr || v->priority < best->priority)) best = v;
    }
  }
  if (best == nullptr) return nullptr;
  LowerPortCount(*best);
  LeaveChannelList(*best);
  LeaveVoiceList(*best);
  best->flags = 0;
  return best;
}

// A field of an envelope word moved by key scaling: d = (note - centre) x scale; from 12 on, the
// field gains d / 12 (truncated), kept to 0..max.
void KeyScale(u16& word, u32 shift, i32 max, i32 scale, i32 centre, i32 note) {
  const i32 d = (note - centre) * scale;
  if (std::abs(d) < 12) return;
  const i32 field = std::clamp(static_cast<i32>((word >> shift) & max) + static_cast<i16>(d / 12), 0, max);
  word = static_cast<u16>((word & ~(max << shift)) | (field << shift));
}

}  // namespace

void SetUpPool(Synth& s) {
  for (u32 core = 0; core < 2; ++core) {
    s.free_list[core] = List();
    s.active[core] = List();
    s.pending[core] = List();
  }
  for (u32 core = 0; core < 2; ++core) {
    for (u32 i = 0; i < 24; ++i) {
      Voice& v = s.pool[core * 24 + i];
      v = Voice();
      v.core = static_cast<u8>(core);
      v.index = static_cast<u8>(i);
    }
    // Voices 0..23 in that order from the front: voice 23 is the oldest, taken first.
    for (u32 i = 24; i-- > 0;) PushHead(s.free_list[core], s.pool[core * 24 + i]);
  }
  s.koff[0] = s.koff[1] = 0;
  s.scan_token = true;
}

void PushHead(List& list, Voice& v) {
  list.PushFront(&v);
  if (list.ListKind() == List::kVoiceList) {
    v.voice_list = &list;
  } else {
    v.channel_list = &list;
  }
}

Voice* AllocFree(u32 core_bits) {
  Synth& s = TheSynth();
  u32 core = 0;
  switch (core_bits & 0x30) {
    case 0x10: core = 0; break;
    case 0x20: core = 1; break;
    default: core = s.free_list[0].Size() < s.free_list[1].Size() ? 1 : 0; break;
  }
  Voice* v = s.free_list[core].Back();
  if (v != nullptr) LeaveVoiceList(*v);
  return v;
}

void Free(Voice& v) {
  LeaveChannelList(v);
  v.flags = 0;
  LowerPortCount(v);
  LeaveVoiceList(v);
  PushHead(TheSynth().free_list[v.core], v);
  SetState(v, kFree);
}

void KeyOffVoice(Voice& v) {
  Synth& s = TheSynth();
  s.koff[v.core] |= 1u << v.index;
  kv2::sound::mixer::KeyOff(v.core, s.koff[v.core]);
}

void ReleaseVoice(Voice& v) {
  if ((v.flags & kWaiting) != 0) {
    Free(v);
    return;
  }
  KeyOffVoice(v);
  PushHead(v.channel->release_list, v);
  SetState(v, kReleased);
}

bool StartVoice(Port& port, Channel& channel, const Selection& selection, u8 note, u8 velocity, u8 tag) {
  namespace mixer = kv2::sound::mixer;
  Synth& s = TheSynth();
  // The port's voice limit: a voice of the port makes room.
  if (port.voice_count >= port.max_voices) {
    Voice* victim = PortVictim(port);
    if (victim == nullptr) return false;
    KeyOffVoice(*victim);
    mixer::SetVoiceAdsr2(victim->core, victim->index, 0xC021);
    Free(*victim);
  }
  const u16 priority = static_cast<u16>(port.priority + IopRead8(selection.sample + 15));
  const u32 core_bits = IopRead8(selection.sample + 41);
  Voice* v = AllocFree(core_bits);
  if (v == nullptr && s.scan_token) {
    s.scan_token = false;
    if (ScanForSilentVoices(s)) v = AllocFree(core_bits);
  }
  bool stolen = false;
  if (v == nullptr) {
    v = StealKeyedOn(s, core_bits, priority);
    if (v == nullptr) v = StealWaiting(s, core_bits, priority);
    if (v == nullptr) return true;  // this sample starts nothing
    stolen = true;
  }
  v->flags = kHeld | kWaiting;
  v->port = &port;
  v->channel = &channel;
  v->program = selection.program;
  v->split = selection.split;
  v->sample = selection.sample;
  v->sample_data = selection.sample_data;
  v->sample_base = selection.sample_base;
  v->envelope_seen = 0;
  v->glide_offset = 0;
  v->priority = priority;
  v->note = note;
  v->tag = tag;
  v->velocity = velocity;
  v->one_shot_bend = channel.one_shot_bend;
  v->one_shot_expression = channel.one_shot_expression;
  v->one_shot_pan = channel.one_shot_pan;
  channel.one_shot_bend = 0xFFFF;
  channel.one_shot_expression = 0xFF;
  channel.one_shot_pan = 0xFF;
  ++port.voice_count;
  PushHead(channel.on_list, *v);
  // Portamento from the last released note.
  if (channel.portamento_note < 0x80 && channel.portamento_time != 0) {
    const i32 d = static_cast<i32>(channel.portamento_note) - note;
    v->glide_offset = 128 * d;
    v->flags |= d >= 0 ? kGlidingDown : kGlidingUp;
    // At least one step a tick, so that a short glide with a long time still arrives.
    const u32 speed = (static_cast<u32>(std::abs(v->glide_offset)) * 1066 / channel.portamento_time) >> 8;
    v->glide_speed = static_cast<u16>(v->glide_offset != 0 ? std::max<u32>(speed, 1) : speed);
  }
  const u8 port_bits = static_cast<u8>(PortNumber(&port) & 15);
  if (stolen) {
    PushHead(s.pending[v->core], *v);
    StatusByte(*v) = static_cast<u8>(0x90 | port_bits);
  } else {
    KeyOn(*v);
    PushHead(s.active[v->core], *v);
    StatusByte(*v) = static_cast<u8>(0xA0 | port_bits);
  }
  return true;
}

void MixVolume(Voice& v) {
  v.mixed_volume = static_cast<u16>((static_cast<u32>(v.base_volume) * v.expression * v.channel->volume) >> 14);
}

void PanFactors(Voice& v, i32 offset) {
  if (TheSynth().mono) {
    v.left_factor = v.right_factor = 128;
    return;
  }
  const i32 p = v.pan + offset;
  if (p == 64) {
    v.left_factor = v.right_factor = 128;
  } else if (p < 64) {
    v.left_factor = 128;
    v.right_factor = static_cast<u8>(p < 2 ? 0 : (p - 1) * 128 / 63);
  } else {
    v.right_factor = 128;
    v.left_factor = static_cast<u8>(p > 126 ? 0 : (127 - p) * 128 / 63);
  }
}

void SetBendOffset(Voice& v, i32 bend) {
  const i64 range = IopRead16(v.split + (bend < 0 ? 6 : 8));
  v.bend_offset = static_cast<i32>(bend * range / 8192);
}

void KeyOn(Voice& v) {
  namespace mixer = kv2::sound::mixer;
  const u32 p = v.program, s = v.split, m = v.sample, d = v.sample_data;
  const Channel& channel = *v.channel;
  const i32 note = v.note;
  // Volume and pan.
  v.base_volume = static_cast<u16>(static_cast<u64>(IopRead8(p + 6)) * IopRead8(s + 16) * IopRead8(m + 16) *
                                   v.velocity / 16384);
  const i32 follow = ((note - IopRead8(s + 15)) * Signed8(IopRead8(s + 14)) +
                      (note - IopRead8(p + 11)) * Signed8(IopRead8(p + 10))) / 12;
  v.pan = std::clamp(follow + std::abs(Signed8(IopRead8(p + 7))) + std::abs(Signed8(IopRead8(s + 17))) +
                         std::abs(Signed8(IopRead8(m + 13))) - 128,
                     0, 127);
  PanFactors(v, v.one_shot_pan < 0x80 ? std::max<i32>(v.one_shot_pan, 1) - 64 : channel.pan_offset);
  v.expression = v.one_shot_expression != 0xFF ? v.one_shot_expression : channel.expression;
  MixVolume(v);
  Volumes(v, &v.left_sent, &v.right_sent);
  mixer::SetVoiceVolume(v.core, v.index, v.left_sent, v.right_sent);
  // Pitch.
  v.pitch_offset_applied = 0x7FFFFFFF;
  v.pitch_base = static_cast<u32>(static_cast<u64>(IopRead16(d + 4)) * 65536 / 48000);
  SetBendOffset(v, v.one_shot_bend < 0x8000 ? static_cast<i32>(v.one_shot_bend) - 8192 : channel.bend);
  UpdatePitch(v);
  mixer::SetVoiceSample(v.core, v.index, v.sample_base + IopRead32(d));
  // The envelope, key-scaled.
  u16 word1 = IopRead16(m + 18);
  u16 word2 = IopRead16(m + 20);
  auto scale = [&](u16& word, u32 shift, i32 max, u32 at) {
    KeyScale(word, shift, max, Signed8(IopRead8(m + at)), IopRead8(m + at + 1), note);
  };
  scale(word1, 8, 127, 22);  // attack rate
  scale(word1, 4, 15, 24);   // decay rate
  scale(word1, 0, 15, 30);   // sustain level
  scale(word2, 6, 127, 26);  // sustain rate
  scale(word2, 0, 31, 28);   // release rate
  mixer::SetVoiceAdsr(v.core, v.index, word1, word2);
  if (mixer::g_backend != mixer::kMixer) mixer::SetNoiseMask(v.core, 0);
  const u8 routing = IopRead8(m + 41);
  mixer::SetVoiceRouting(v.core, v.index, (routing & 1) != 0, (routing & 2) != 0, (routing & 4) != 0,
                         (routing & 8) != 0);
  mixer::KeyOn(v.core, v.index);
  v.end_hold = 3;
  v.flags &= ~kWaiting;
  SetState(v, kKeyedOn);
}

void UpdatePitch(Voice& v) {
  const i32 offset = v.glide_offset + v.bend_offset;
  if (offset == v.pitch_offset_applied) return;
  v.pitch_offset_applied = offset;
  const u32 p = v.program, s = v.split, m = v.sample;
  i32 semitones = v.note + Signed8(IopRead8(p + 8)) + Signed8(IopRead8(s + 18));
  i32 fine = offset + Signed8(IopRead8(p + 9)) + Signed8(IopRead8(m + 12)) + Signed8(IopRead8(s + 19));
  semitones += FloorDiv(fine, 128);
  fine = FloorMod(fine, 128);
  const i32 r = static_cast<i16>(semitones - IopRead8(m + 11));
  const i32 octave = FloorDiv(r, 12);
  const i32 step = FloorMod(r, 12);
  u64 value = 0x3FFF;
  if (octave < 2) {
    // Far below the root the shift passes the value's width: silence, as the formula tends to.
    const i32 shift = 2 - octave;
    if (shift >= 31) {
      value = 0;
    } else {
      const u64 product = (static_cast<u64>(kPitch[step]) * kPitch[12 + fine]) >> 16;
      value = static_cast<u16>((product + (u64{1} << (1 - octave))) >> shift);
    }
  }
  kv2::sound::mixer::SetVoicePitch(v.core, v.index, static_cast<u16>((value * v.pitch_base) >> 16));
}

void VoicePass() {
  Synth& s = TheSynth();
  s.koff[0] = s.koff[1] = 0;
  u32 waiting = 0, active = 0;
  // Waiting voices key on once the stolen voice's envelope has fallen below 1000.
  for (u32 core = 0; core < 2; ++core) {
    for (Voice* v = s.pending[core].Back(); v != nullptr;) {
      Voice* newer = s.pending[core].Newer(v);
      if (kv2::sound::mixer::GetVoiceEnv(core, v->index) >= 1000) {
        ++waiting;
      } else {
        KeyOn(*v);
        LeaveVoiceList(*v);
        PushHead(s.active[core], *v);
      }
      v = newer;
    }
  }
  for (u32 core = 0; core < 2; ++core) {
    const u32 end_mask = kv2::sound::mixer::GetCoreEndMask(core);
    for (Voice* v = s.active[core].Back(); v != nullptr;) {
      Voice* newer = s.active[core].Newer(v);
      if (s.scan_token) {
        u16 level = 0;
        if (CheckEnvelope(*v, end_mask, &level)) {
          v = newer;
          continue;
        }
        s.status.envelope[core][v->index] = level;
      }
      if ((v->flags & kGlidingUp) != 0) {
        v->glide_offset += v->glide_speed;
        if (v->glide_offset >= 0) {
          v->glide_offset = 0;
          v->flags &= ~kGlidingUp;
        }
      } else if ((v->flags & kGlidingDown) != 0) {
        v->glide_offset -= v->glide_speed;
        if (v->glide_offset <= 0) {
          v->glide_offset = 0;
          v->flags &= ~kGlidingDown;
        }
      }
      UpdatePitch(*v);
      u16 left = 0, right = 0;
      Volumes(*v, &left, &right);
      if (left != v->left_sent || right != v->right_sent) {
        v->left_sent = left;
        v->right_sent = right;
        kv2::sound::mixer::SetVoiceVolume(core, v->index, left, right);
      }
      ++active;
      v = newer;
    }
  }
  s.scan_token = true;
  s.status.waiting = waiting;
  s.status.active = active;
}

}  // namespace kv2::sound::syn
