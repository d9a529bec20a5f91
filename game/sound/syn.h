// The sound-bank synthesizer (namespace kv2::sound::syn): the native replacement of the game's IOP
// synthesizer module. It has 16 ports, each with 8 bank slots and 16 MIDI channels, and a
// 1024-byte MIDI input stream per port. The banks stay where the game loaded them, the header and
// tables in IOP memory (game/sound/iop_data.h, read in place) and the sample data in sound memory.
// Every Tick parses the input streams into notes, controllers, bends and program changes, then runs
// the voice pass of the voice engine (game/sound/syn_voice.cpp): 48 voices, 24 on each SPU2 core,
// with allocation, stealing, key-on set-up, pitch, volume and release. Every sound goes through
// the mixer interface (game/sound/mixer.h), so both of its backends play it.
//
// Results are signed 32-bit: 0 success, -1 a refused request (a bad port, bank or mode). Bad IOP
// data never fails: what cannot be read counts as 0, so a selection fails quietly. Everything runs
// in the sound context of the IOP side (host/iop/iop_sound.h), one call at a time, without locks.
#pragma once

#include <array>

#include "game/sound/iop_data.h"  // kv2::sound::IopMagic and the other IOP reads
#include "zo2zori/types.h"

namespace kv2::sound::syn {

struct Voice;

// A list of voices, newest at the front, so that the oldest is the last. A voice is in at most one
// voice list (free, active or waiting) and one channel list (on, damper or release) at a time: the
// lists are linked through the voices, one pair of links for each kind.
class List {
 public:
  enum Kind : u8 { kVoiceList = 0, kChannelList = 1 };

  explicit List(Kind kind = kVoiceList) : kind_(kind) {}

  Voice* Front() const { return front_; }  // the newest, or null
  Voice* Back() const { return back_; }    // the oldest, or null
  // The neighbours of a voice of this list: toward the front (newer) and toward the back (older).
  Voice* Newer(const Voice* v) const;
  Voice* Older(const Voice* v) const;
  u32 Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  Kind ListKind() const { return kind_; }

  void PushFront(Voice* v);
  void Remove(Voice* v);  // v must be in this list

 private:
  Voice* front_ = nullptr;
  Voice* back_ = nullptr;
  u32 size_ = 0;
  Kind kind_;
};

// A registered bank: IOP addresses of its chunks (0: the slot is empty) and the sound-memory base
// of its sample data.
struct BankRecord {
  u32 head = 0;
  u32 prog = 0;
  u32 sset = 0;
  u32 smpl = 0;
  u32 vagi = 0;
  u32 sample_base = 0;
};

struct Channel {
  List on_list{List::kChannelList};       // voices of notes now held
  List damper_list{List::kChannelList};   // released while the damper was down
  List release_list{List::kChannelList};  // keyed off and still sounding
  u32 program = 0;                   // IOP address of the selected program record, 0 none
  BankRecord* program_bank = nullptr;
  u16 portamento_time = 0;           // controller 5 x 20; 0 no portamento
  i16 bend = 0;                      // -8192..8191
  u16 one_shot_bend = 0xFFFF;        // 14-bit bend for the next note only (0xFFFF none)
  u8 one_shot_expression = 0xFF;     // for the next note only (0xFF none)
  u8 one_shot_pan = 0xFF;            // for the next note only (0xFF none)
  u8 bank_number = 0;                // controller 0
  u8 volume = 128;                   // controller 7 scaled to 0..128
  u8 expression = 128;               // controller 11 scaled to 0..128
  i8 pan_offset = 0;                 // controller 10 as -63..63
  u8 damper = 0;                     // controller 64 (non-zero: down)
  u8 portamento_note = 0xFF;         // 0xFF off; 0x80 on, no note released yet; else the last released note
  u8 nrpn_high = 0xFF;               // controller 99
  u8 nrpn_low = 0xFF;                // controller 98
};

struct Port {
  u8 priority = 0;     // added to each sample's priority
  u8 max_voices = 48;  // most voices this port may hold
  u8 voice_count = 0;  // voices it holds now
  u16 volume = 256;    // 256 is unity
  BankRecord banks[8];
  Channel channels[16];
};

constexpr u32 kStreamSize = 1024;

// A port's MIDI input, parsed by the next Tick.
struct PortStream {
  u32 length = 0;
  u8 data[kStreamSize] = {};
};

// Voice flags.
constexpr u16 kGlidingUp = 0x2;
constexpr u16 kGlidingDown = 0x4;
constexpr u16 kWaiting = 0x8;         // waiting for its key-on (a stolen voice)
constexpr u16 kDamperHeld = 0x100;
constexpr u16 kHeld = 0x200;          // the note is on
constexpr u16 kClass = kDamperHeld | kHeld;  // 0 released, 0x100 damper-held, 0x200 held

// One voice of the pool; it belongs to one core for its whole life.
struct Voice {
  u8 core = 0;
  u8 index = 0;                  // voice number 0-23 on that core
  List* voice_list = nullptr;    // the free, active or waiting list that holds it
  List* channel_list = nullptr;  // the on, damper or release list of its channel
  Port* port = nullptr;
  Channel* channel = nullptr;
  u32 program = 0;  // IOP addresses of the records its note selected
  u32 split = 0;
  u32 sample = 0;
  u32 sample_data = 0;
  u32 sample_base = 0;  // the bank's sound-memory base
  u16 flags = 0;
  u16 envelope_seen = 0;  // last envelope read by an allocation scan (0x7FFF while the end hold counts)
  u16 priority = 0;       // port priority + sample priority
  u16 base_volume = 0;    // program, split and sample volumes and velocity
  u16 mixed_volume = 0;   // base volume x expression x channel volume
  u16 left_sent = 0;
  u16 right_sent = 0;
  u16 one_shot_bend = 0xFFFF;
  u8 one_shot_expression = 0xFF;
  u8 one_shot_pan = 0xFF;
  i32 pan = 0;                   // 0..127, 64 centre
  i32 bend_offset = 0;           // 1/128 semitone
  i32 glide_offset = 0;          // portamento, 1/128 semitone
  i32 pitch_offset_applied = 0;  // bend + glide offset of the last pitch sent
  u16 glide_speed = 0;           // 1/128 semitone per tick
  u32 pitch_base = 0;            // sample rate x 65536 / 48000
  u8 note = 0;
  u8 tag = 0;  // 0xFF for plain MIDI notes
  u8 velocity = 0;
  u8 expression = 0;  // 0..128
  u8 end_hold = 0;
  u8 left_factor = 0;  // pan gains, 128 is unity
  u8 right_factor = 0;
  // The list links (index: List::Kind).
  Voice* newer[2] = {nullptr, nullptr};
  Voice* older[2] = {nullptr, nullptr};
};

inline Voice* List::Newer(const Voice* v) const { return v->newer[kind_]; }
inline Voice* List::Older(const Voice* v) const { return v->older[kind_]; }

// The status record the driver hands to the game (152 bytes).
struct SynthStatus {
  u32 waiting;   // voices waiting for key-on at the last tick
  u32 active;    // voices active after the last tick
  u8 state[48];  // index core x 24 + voice: bits 0-3 port, 4-6 state, bit 7 used once
  u16 envelope[2][24];  // per core; 0x7FFF while the end hold counts
};
static_assert(sizeof(SynthStatus) == 152);

// Status states (bits 4-6 of a voice's status byte).
enum VoiceState : u8 { kFree = 0, kWaitingState = 1, kKeyedOn = 2, kReleased = 3 };

constexpr u32 kVoices = 48;

// Semitone ratios x 32768 (0-11), then 2^(j/1536) x 32768 for j = 0..127 (12-139).
extern const std::array<u16, 140> kPitch;

// The whole synthesizer.
struct Synth {
  Port ports[16];
  PortStream streams[16];
  bool mono = false;  // voices are not panned
  Voice pool[kVoices];
  List free_list[2];
  List active[2];   // keyed-on voices
  List pending[2];  // voices waiting for key-on
  u32 koff[2] = {0, 0};  // per core, voices keyed off since the last tick
  bool scan_token = true;  // the envelopes may still be scanned this tick
  SynthStatus status{};
};

// The one synthesizer, built on first use.
Synth& TheSynth();

// Every port back to its defaults, the voice pool rebuilt, the key-off masks 0, the mixer's voice
// routing reset, stereo, the input streams empty.
void Init();
// Registers the bank at IOP address `address` with its samples at `sample_base` in slot `bank` of
// the port; a zero base or address empties the slot (0). -1 for a bad port or slot, or a missing
// chunk tag (the slot then stays empty).
i32 Load(u32 port, u32 sample_base, u32 address, u32 bank);
// Appends MIDI bytes to a port's input stream: false (nothing appended) for a port above 15 or
// when they do not all fit in its 1024 bytes.
bool StreamAppend(u32 port, const u8* bytes, u32 length);
void StreamClear(u32 port);
// Parses every non-empty input stream, then runs the voice pass.
void Tick();
// All notes off on the port's 16 channels.
i32 AllNoteOff(u32 port);
// Controller 121 on the port's 16 channels.
i32 ResetAllControllers(u32 port);
i32 SetVolume(u32 port, u16 volume);
i32 SetPortPriority(u32 port, u8 priority);
i32 SetPortMaxVoices(u32 port, u8 max_voices);
// 1 stereo, 0 mono; other modes -1.
i32 SetOutputMode(u32 mode);
// The 24-byte effect-attribute record: u32 core, u32 mode, i16 depth left, i16 depth right,
// u32 delay, u32 feedback, u16 effect volume left, u16 effect volume right. 0.
i32 SetEffectAttr(const u8* record);
const SynthStatus* VoiceStatus();

}  // namespace kv2::sound::syn
