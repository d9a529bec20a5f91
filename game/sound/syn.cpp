// The sound-bank synthesizer: bank registration, the ports and channels, the MIDI input streams and
// their parser (channel messages, the 0xF9 one-shot values, the 0xFD voice commands), controllers
// with NRPN effect control, bend, damper, portamento and program change, and the layered note
// start over every matching split and sample. The voices are the voice engine's
// (game/sound/syn_voice.cpp).
#include "game/sound/syn.h"

#include <cstring>
#include <memory>

#include "game/sound/mixer.h"
#include "game/sound/syn_voice.h"
#include "host/base/reset.h"

namespace kv2::sound::syn {

// Links a voice in at the front. Each list kind has its own pair of links in the voice, so one
// voice can sit in lists of different kinds at once. It must not already be in a list of this
// kind, because its links are overwritten.
void List::PushFront(Voice* v) {
  v->newer[kind_] = nullptr;
  v->older[kind_] = front_;
  if (front_ != nullptr) {
    front_->newer[kind_] = v;
  } else {
    // The list was empty, so the voice is its back as well as its front.
    back_ = v;
  }
  front_ = v;
  ++size_;
}

// Unlinks without a search. The voice must be in this very list: a missing neighbour is taken to
// mean the voice is this list's front or back.
void List::Remove(Voice* v) {
  Voice* newer = v->newer[kind_];
  Voice* older = v->older[kind_];
  if (newer != nullptr) {
    newer->older[kind_] = older;
  } else {
    front_ = older;
  }
  if (older != nullptr) {
    older->newer[kind_] = newer;
  } else {
    back_ = newer;
  }
  // Once the links are cleared the voice no longer leads to its old neighbours, so a loop that
  // removes voices has to fetch the next one first, as NoteOff does.
  v->newer[kind_] = v->older[kind_] = nullptr;
  --size_;
}

namespace {

// Holds nothing until TheSynth first fills it. The reset hook empties it again, which ends the
// life of references obtained from TheSynth before.
std::unique_ptr<Synth>& SynthSlot() {
  static std::unique_ptr<Synth> synth;
  return synth;
}

const zo2zori::testing::ResetHook kReset("sound synthesizer", 46, [] { SynthSlot().reset(); });

// Data bytes of a channel message by its status's high nibble 8..E: 0 one, 1 two.
constexpr u8 kTwoDataBytes[7] = {0, 1, 1, 1, 0, 0, 1};

// A controller value 0..127 as 0..128 (127 gives 128).
u8 Scale(u8 value) { return static_cast<u8>((value > 127 ? 127 : value) * 128 / 127); }

// Calls f on every voice of the channel's on, damper and release lists (f may not move voices).
template <typename F>
void EachVoice(Channel& channel, F f) {
  for (List* list : {&channel.on_list, &channel.damper_list, &channel.release_list}) {
    // The next voice is read from v after f returns, so an f that relinked v would send the walk
    // astray.
    for (Voice* v = list->Front(); v != nullptr; v = list->Older(v)) f(*v);
  }
}

// Takes a voice off its channel list with its held flags cleared (before a release).
void TakeOff(Voice& v) {
  // The voice is on no channel list afterwards, so callers at once release it or push it onto
  // another list.
  v.channel_list->Remove(&v);
  v.channel_list = nullptr;
  v.flags &= ~kClass;
}

void SetChannelVolume(Channel& channel, u8 volume) {
  if (volume == channel.volume) return;
  channel.volume = volume;
  EachVoice(channel, [](Voice& v) { MixVolume(v); });
}

void SetChannelPan(Channel& channel, i32 offset) {
  if (offset == channel.pan_offset) return;
  channel.pan_offset = static_cast<i8>(offset);
  EachVoice(channel, [offset](Voice& v) { PanFactors(v, offset); });
}

void SetChannelExpression(Channel& channel, u8 expression) {
  if (expression == channel.expression) return;
  channel.expression = expression;
  EachVoice(channel, [expression](Voice& v) {
    v.expression = expression;
    MixVolume(v);
  });
}

// Controller 10's value as a pan offset: value - 64, -63 below -62.
i32 PanOffset(u8 value) {
  // For 7-bit values, 0 and 1 both give -63, 2 gives -62, 64 gives 0 (the centre) and 127 gives
  // 63, so the result fits the channel's i8.
  const i32 offset = static_cast<i32>(value) - 64;
  return offset < -62 ? -63 : offset;
}

// A press only stores the value; NoteOff then parks voices on the damper list while it is
// non-zero. Going back to 0 releases all of them.
void Damper(Channel& channel, u8 value) {
  if (value != 0) {
    channel.damper = value;
    return;
  }
  if (channel.damper == 0) return;
  channel.damper = 0;
  // TakeOff removes the front voice each time round, which is what lets the loop end.
  while (Voice* v = channel.damper_list.Front()) {
    TakeOff(*v);
    ReleaseVoice(*v);
  }
}

// Releases voices held by the damper too, without changing the damper value itself, so notes ended
// later are still held if it is down.
void AllNotesOff(Channel& channel) {
  for (List* list : {&channel.on_list, &channel.damper_list}) {
    while (Voice* v = list->Front()) {
      TakeOff(*v);
      ReleaseVoice(*v);
    }
  }
}

// Controller 120: every voice keyed off with a fast release and freed at once.
void AllSoundOff(Channel& channel) {
  for (List* list : {&channel.on_list, &channel.damper_list, &channel.release_list}) {
    // Unlike AllNotesOff there is no TakeOff here: the loop relies on the calls in its body to
    // take the voice off its list, or Front would return it again.
    while (Voice* v = list->Front()) {
      KeyOffVoice(*v);
      kv2::sound::mixer::SetVoiceAdsr2(v->core, v->index, 0xC021);
      Free(*v);
    }
  }
}

// The bank number, program, portamento time and NRPN selection are left alone. Bend(64, 0) is 128
// * 64 + 0 - 8192 = 0, and 128 is what Scale gives for a full 127.
void ResetControllers(Channel& channel) {
  Damper(channel, 0);
  Bend(channel, 64, 0);
  SetChannelVolume(channel, 128);
  SetChannelPan(channel, 0);
  SetChannelExpression(channel, 128);
  channel.portamento_note = 0xFF;
}

// Controller 6 with the NRPN selected by 99/98: a core's effect mode (2/0x00 or 0x10) or one of
// its effect values (3/0x00-0x1F: depths, negative depths, delay, feedback).
void DataEntry(Channel& channel, u8 value) {
  namespace mixer = kv2::sound::mixer;
  const u8 high = channel.nrpn_high, low = channel.nrpn_low;
  // A selection serves one data entry: a second controller 6 without a new 99 and 98 finds 0xFF in
  // both and does nothing. The sequencer's loop markers arrive here as well, with 0 or 1 as the
  // high part, and match neither branch.
  channel.nrpn_high = channel.nrpn_low = 0xFF;
  u32 attr[6] = {};
  if (high == 2 && (low == 0x00 || low == 0x10) && value < 10) {
    // Low part 0x00 gives core 0 and 0x10 gives core 1.
    const u32 core = low / 16;
    // The current values are read first because SetEffect takes the full set; the ones not being
    // changed are passed back as they were.
    mixer::GetEffect(core, attr);
    mixer::SetEffect(core, value + 0x100u, static_cast<i32>(attr[2]), static_cast<i32>(attr[3]), attr[4], attr[5]);
  } else if (high == 3 && low <= 0x1F) {
    const u32 core = low / 16;
    mixer::GetEffect(core, attr);
    i32 depth_left = static_cast<i32>(attr[2]), depth_right = static_cast<i32>(attr[3]);
    u32 delay = attr[4], feedback = attr[5];
    switch (low & 15) {
      // 127 becomes 32512, or -32512 in the negative case below, so both stay within 16 signed
      // bits.
      case 0: depth_left = depth_right = value * 256; break;
      case 1: depth_left = depth_right = -value * 256; break;
      case 2: delay = value; break;
      case 3: feedback = value; break;
      default: break;
    }
    mixer::SetEffect(core, attr[1], depth_left, depth_right, delay, feedback);
  }
}

// An 0xF9 one-shot value for the channel's next note.
void OneShot(Port& port, u8 kind, u8 channel_number, u8 first, u8 second) {
  Channel& channel = port.channels[channel_number & 15];
  switch (kind) {
    case 0: channel.one_shot_expression = first; break;
    case 1: channel.one_shot_pan = first; break;
    // Kept as the raw 14-bit value, centre 8192 (first 0, second 64), whereas Bend subtracts the
    // centre before storing.
    case 2: channel.one_shot_bend = static_cast<u16>(first + 128 * second); break;
    default: break;
  }
}

// An 0xFD voice command: kinds 0-2 change the matching voices' expression, pan or bend; kind 16
// is a note-on (or note-off) with a tag.
void VoiceCommand(Port& port, const u8* b) {
  // b points just past the 0xFD status; Parse has checked that six bytes follow.
  const u8 kind = b[0], selector = b[1], note = b[2], tag = b[3], first = b[4], second = b[5];
  // The low four bits pick the channel and bit 4 means every note, so 0x13 addresses all notes of
  // channel 3.
  Channel& channel = port.channels[selector & 15];
  if (kind == 16) {
    if (first != 0) {
      NoteOn(port, channel, note & 0x7F, first, tag);
    } else {
      NoteOff(channel, note & 0x7F, tag);
    }
    return;
  }
  if (kind > 2) return;
  const bool every_note = (selector & 0x10) != 0;
  // 0x7F is the wildcard for kinds 0-2 only. Kind 16 hands its tag on unchanged, and NoteOff's own
  // wildcard is 0xFF.
  const bool every_tag = tag == 0x7F;
  // Only voices already sounding are touched. The channel's stored expression, pan and bend stay,
  // so a controller that repeats the stored value returns early and leaves these changes in place.
  EachVoice(channel, [&](Voice& v) {
    if ((!every_note && v.note != note) || (!every_tag && v.tag != tag)) return;
    if (kind == 0) {
      v.expression = Scale(first);
      MixVolume(v);
    } else if (kind == 1) {
      PanFactors(v, PanOffset(first));
    } else {
      SetBendOffset(v, first + 128 * second - 8192);
    }
  });
}

// One port's input: channel messages without running status, sysex skipped, 0xF9 and 0xFD with
// their fixed lengths; a message cut off by the end loses its rest.
void Parse(Port& port, const u8* data, u32 length) {
  u32 i = 0;
  while (i < length) {
    const u8 status = data[i];
    if (status < 0x80) {
      // Skipping byte by byte brings the parser back in step at the next byte with bit 7 set.
      ++i;  // a data byte where a status is expected
      continue;
    }
    const u32 rest = length - i - 1;
    if (status <= 0xEF) {
      // The index runs from 0 for 0x8n to 6 for 0xEn. Note-off has one data byte here, matching
      // what the sequencer sends; reading two would swallow the next status.
      const u32 count = kTwoDataBytes[(status >> 4) - 8] ? 2 : 1;
      // Tick has already emptied the stream, so a cut-off message is dropped and not completed in
      // the next tick.
      if (rest < count) return;
      const u8 first = data[i + 1];
      const u8 second = count == 2 ? data[i + 2] : 0;
      Channel& channel = port.channels[status & 15];
      switch (status >> 4) {
        case 0x8: NoteOff(channel, first, 0xFF); break;
        case 0x9:
          if (second == 0) {
            NoteOff(channel, first, 0xFF);
          } else {
            NoteOn(port, channel, first, second, 0xFF);
          }
          break;
        case 0xB: ControlChange(channel, first, second); break;
        case 0xC: ProgramChange(port, channel, first); break;
        // The wire order is low byte first, while Bend takes the high part first.
        case 0xE: Bend(channel, second & 0x7F, first & 0x7F); break;
        default: break;  // 0xAn, 0xDn
      }
      i += 1 + count;
    } else if (status == 0xF0) {
      // Everything up to the 0xF7 is skipped, status bytes included; without a 0xF7 the rest of
      // the input is consumed.
      ++i;
      while (i < length && data[i] != 0xF7) ++i;
      if (i < length) ++i;  // the 0xF7
    } else if (status == 0xF9) {
      if (rest < 4) return;
      OneShot(port, data[i + 1], data[i + 2], data[i + 3], data[i + 4]);
      i += 5;
    } else if (status == 0xFD) {
      if (rest < 6) return;
      VoiceCommand(port, data + i + 1);
      i += 7;
    } else {
      // Other statuses are skipped alone; data bytes behind them fall to the stray-byte branch
      // above.
      ++i;
    }
  }
}

bool BadPort(u32 port) { return port > 15; }

}  // namespace

Synth& TheSynth() {
  std::unique_ptr<Synth>& slot = SynthSlot();
  if (!slot) slot = std::make_unique<Synth>();
  return *slot;
}

void Init() {
  Synth& s = TheSynth();
  // Replacing the ports discards their channel lists without releasing any voice, so the pool is
  // set up again straight after.
  for (Port& p : s.ports) p = Port();
  SetUpPool(s);
  kv2::sound::mixer::ResetVoiceRouting();
  s.mono = false;
  for (PortStream& stream : s.streams) stream.length = 0;
  s.status = SynthStatus{};
}

i32 Load(u32 port, u32 sample_base, u32 address, u32 bank) {
  if (BadPort(port) || bank > 7) return -1;
  BankRecord& slot = TheSynth().ports[port].banks[bank];
  // Cleared before any check, so a failed load leaves the bank empty, and a zero sample_base or
  // address unloads it with success.
  slot = BankRecord();
  if (sample_base == 0 || address == 0) return 0;
  // The four chunk offsets count from the start of the sequence of tags at address, not from the
  // header chunk 16 bytes in.
  const u32 prog = address + IopRead32(address + 36);
  const u32 sset = address + IopRead32(address + 40);
  const u32 smpl = address + IopRead32(address + 44);
  const u32 vagi = address + IopRead32(address + 48);
  if (!IopMagic(address, "IECSsreV") || !IopMagic(address + 16, "IECSdaeH") || !IopMagic(prog, "IECSgorP") ||
      !IopMagic(sset, "IECStesS") || !IopMagic(smpl, "IECSlpmS") || !IopMagic(vagi, "IECSigaV")) {
    return -1;
  }
  // Filled only after all six tags match, so a record is either complete or empty; ProgramChange
  // tests just prog for this.
  slot.head = address + 16;
  slot.prog = prog;
  slot.sset = sset;
  slot.smpl = smpl;
  slot.vagi = vagi;
  slot.sample_base = sample_base;
  return 0;
}

bool StreamAppend(u32 port, const u8* bytes, u32 length) {
  if (BadPort(port)) return false;
  PortStream& stream = TheSynth().streams[port];
  // Messages are taken whole or refused: with two bytes left, a three-byte message is not stored
  // at all. Comparing with the remaining space also avoids a sum that could wrap for a huge
  // length.
  if (length > kStreamSize - stream.length) return false;
  if (length != 0) std::memcpy(stream.data + stream.length, bytes, length);
  stream.length += length;
  return true;
}

void StreamClear(u32 port) {
  if (!BadPort(port)) TheSynth().streams[port].length = 0;
}

void Tick() {
  Synth& s = TheSynth();
  for (u32 port = 0; port < 16; ++port) {
    PortStream& stream = s.streams[port];
    if (stream.length == 0) continue;
    // Parse reads the stream's buffer in place, so nothing may append to this port until it
    // returns.
    const u32 length = stream.length;
    stream.length = 0;
    Parse(s.ports[port], stream.data, length);
  }
  // Runs once a tick after all ports are parsed, even when no port had input.
  VoicePass();
}

i32 AllNoteOff(u32 port) {
  if (BadPort(port)) return -1;
  for (Channel& channel : TheSynth().ports[port].channels) AllNotesOff(channel);
  return 0;
}

i32 ResetAllControllers(u32 port) {
  if (BadPort(port)) return -1;
  for (Channel& channel : TheSynth().ports[port].channels) ResetControllers(channel);
  return 0;
}

i32 SetVolume(u32 port, u16 volume) {
  if (BadPort(port)) return -1;
  // Only stored here; unlike SetChannelVolume, this does not remix the sounding voices.
  TheSynth().ports[port].volume = volume;
  return 0;
}

i32 SetPortPriority(u32 port, u8 priority) {
  if (BadPort(port)) return -1;
  TheSynth().ports[port].priority = priority;
  return 0;
}

i32 SetPortMaxVoices(u32 port, u8 max_voices) {
  if (BadPort(port)) return -1;
  TheSynth().ports[port].max_voices = max_voices;
  return 0;
}

i32 SetOutputMode(u32 mode) {
  if (mode > 1) return -1;
  TheSynth().mono = mode == 0;
  return 0;
}

// The record must hold at least 24 bytes, the last field being the 16 bits at offset 22. Fields
// are copied out because a byte pointer promises no alignment.
i32 SetEffectAttr(const u8* record) {
  namespace mixer = kv2::sound::mixer;
  auto u32_at = [record](u32 at) {
    u32 v;
    std::memcpy(&v, record + at, 4);
    return v;
  };
  auto u16_at = [record](u32 at) {
    u16 v;
    std::memcpy(&v, record + at, 2);
    return v;
  };
  const u32 core = u32_at(0), mode = u32_at(4);
  u32 type = mode & 15;
  // Types above 10 count as 0, which also disables the core's effect below: mode 0x10C passes
  // 0x100 and disables, while 0x104 passes 0x104 and enables.
  if (type > 10) type = 0;
  // The two depths are sign-extended from 16 bits, while the volumes at 20 and 22 are passed
  // unsigned.
  mixer::SetEffect(core, (mode & 0x100) + type, static_cast<i16>(u16_at(8)), static_cast<i16>(u16_at(10)), u32_at(12),
                   u32_at(16));
  mixer::SetCoreEffectEnabled(core, type != 0);
  mixer::SetCoreEffectVolume(core, u16_at(20), u16_at(22));
  return 0;
}

const SynthStatus* VoiceStatus() { return &TheSynth().status; }

// Walks from program to splits to sample set to samples, starting one voice for each sample whose
// ranges all fit, so one note may sound several voices. A channel without a valid program stays
// silent.
void NoteOn(Port& port, Channel& channel, u8 note, u8 velocity, u8 tag) {
  if (channel.program == 0 || channel.program_bank == nullptr) return;
  const BankRecord& bank = *channel.program_bank;
  const u32 program = channel.program;
  const u32 splits = program + IopRead32(program);
  const u32 split_count = IopRead8(program + 4);
  // An index's record in a chunk, or 0 when the index is above the chunk's highest or absent.
  auto entry = [](u32 chunk, u32 index) -> u32 {
    if (index > IopRead32(chunk + 12)) return 0;
    const u32 offset = IopRead32(chunk + 16 + 4 * index);
    return offset == 0xFFFFFFFF ? 0 : chunk + offset;
  };
  for (u32 i = 0; i < split_count; ++i) {
    const u32 split = splits + 20 * i;
    // Both ends are inclusive: a split from 60 to 72 takes notes 60 and 72.
    if (note < (IopRead8(split + 2) & 0x7F) || note > (IopRead8(split + 4) & 0x7F)) continue;
    const u32 set = entry(bank.sset, IopRead16(split));
    if (set == 0 || velocity < IopRead8(set + 1) || velocity > IopRead8(set + 2)) continue;
    const u32 samples = IopRead8(set + 3);
    for (u32 k = 0; k < samples; ++k) {
      const u32 sample = entry(bank.smpl, IopRead16(set + 4 + 2 * k));
      if (sample == 0 || velocity < (IopRead8(sample + 2) & 0x7F) || velocity > (IopRead8(sample + 4) & 0x7F)) continue;
      const u32 data = entry(bank.vagi, IopRead16(sample));
      if (data == 0 || IopRead32(data) == 0xFFFFFFFF) continue;
      const Selection selection{program, split, sample, data, bank.sample_base};
      // A refused voice ends the whole note, not just this sample; layers already started keep
      // sounding.
      if (!StartVoice(port, channel, selection, note, velocity, tag)) return;
    }
  }
}

void NoteOff(Channel& channel, u8 note, u8 tag) {
  // The note is remembered while portamento is on, even if no voice matches: 0xFF means off, 0x80
  // on with no earlier note, and lower values are the last note ended.
  if (channel.portamento_note <= 0x80) channel.portamento_note = note;
  for (Voice* v = channel.on_list.Front(); v != nullptr;) {
    Voice* older = channel.on_list.Older(v);
    // The search goes on after a match because a layered note has several voices.
    if (v->note == note && (tag == 0xFF || v->tag == tag)) {
      TakeOff(*v);
      if (channel.damper != 0) {
        // Set after TakeOff, which clears the kClass flags.
        v->flags |= kDamperHeld;
        PushHead(channel.damper_list, *v);
      } else {
        ReleaseVoice(*v);
      }
    }
    v = older;
  }
}

void ControlChange(Channel& channel, u8 number, u8 value) {
  switch (number) {
    // Only stored; it takes effect at the next program change, so the bank must be sent first, as
    // PlaySwitch does.
    case 0: channel.bank_number = value; break;
    case 5: channel.portamento_time = static_cast<u16>(value * 20); break;
    case 6: DataEntry(channel, value); break;
    case 7: SetChannelVolume(channel, Scale(value)); break;
    case 10: SetChannelPan(channel, PanOffset(value)); break;
    case 11: SetChannelExpression(channel, Scale(value)); break;
    case 64: Damper(channel, value); break;
    case 65:
      if (value == 0) {
        channel.portamento_note = 0xFF;
      } else if (channel.portamento_note == 0xFF) {
        channel.portamento_note = 0x80;
      }
      break;
    case 98: channel.nrpn_low = value; break;
    case 99:
      channel.nrpn_high = value;
      // Controller 99 must therefore come before 98; a data entry after 99 alone finds 0xFF as the
      // low part and changes nothing.
      channel.nrpn_low = 0xFF;
      break;
    case 120: AllSoundOff(channel); break;
    case 121: ResetControllers(channel); break;
    case 123: AllNotesOff(channel); break;
    default: break;
  }
}

void ProgramChange(Port& port, Channel& channel, u8 program) {
  // Cleared first so that each early return leaves the channel without a program, which makes
  // NoteOn do nothing. Voices already sounding are not touched.
  channel.program = 0;
  channel.program_bank = nullptr;
  if (channel.bank_number > 7) return;
  BankRecord& bank = port.banks[channel.bank_number];
  if (bank.prog == 0 || program > IopRead32(bank.prog + 12)) return;
  const u32 offset = IopRead32(bank.prog + 16 + 4 * program);
  if (offset == 0xFFFFFFFF) return;
  const u32 record = bank.prog + offset;
  if (IopRead8(record + 4) == 0) return;
  channel.program = record;
  channel.program_bank = &bank;
}

void Bend(Channel& channel, u8 high, u8 low) {
  // Centre 64, 0 gives 0; the 7-bit extremes give -8192 and 127 * 128 + 127 - 8192 = 8191.
  const i32 bend = 128 * high + low - 8192;
  if (bend == channel.bend) return;
  channel.bend = static_cast<i16>(bend);
  EachVoice(channel, [bend](Voice& v) { SetBendOffset(v, bend); });
}

}  // namespace kv2::sound::syn
