// The MIDI sequencer: four players over sequences in IOP memory, their events turned into
// messages for the synthesizer's input streams.
#include "game/sound/seq.h"

#include <algorithm>
#include <cstring>

#include "game/sound/iop_data.h"
#include "game/sound/syn.h"
#include "game/sound/tq.h"
#include "host/base/reset.h"

namespace kv2::sound::seq {

namespace {

// Events one PlayEvents call of a seek may play, and one player in one driver tick; data that
// needs more is taken as malformed and ends playback. A tick's messages go through the
// synthesizer's input streams of 1024 bytes a port, at most 512 messages: 4096 events a tick is
// far beyond any music. Without the tick's limit a block of events with zero delta times that
// runs on through IOP memory (whose addresses wrap) played up to a million events a call and
// hundreds of calls a tick.
constexpr u32 kMaxEventsPerCall = 0x100000;
constexpr u32 kMaxEventsPerTick = 4096;
constexpr u32 kTickMusic = 533376;  // 1/128 us of music a driver tick

// Data bytes of a channel message by its status's high nibble 8..E: 0 one, 1 two (a note-off
// has one).
constexpr u8 kTwoDataBytes[7] = {0, 1, 1, 1, 0, 0, 1};

Player g_players[4];

const zo2zori::testing::ResetHook kReset("sound sequencer", 46, [] {
  for (Player& p : g_players) p = Player();
});

bool BadPlayer(u32 player) { return player > 3; }

// 1/128 us a tick, kept to 24 bits, at least 1.
u32 Step(u32 tempo, u32 division) {
  const u64 step = (static_cast<u64>(tempo) * 128 / std::max<u32>(division, 1)) & 0xFFFFFF;
  return step == 0 ? 1 : static_cast<u32>(step);
}

// A variable-length number at the read position, which moves past it. An unreadable byte counts
// as 0 (and so ends the number); at most four bytes are taken.
u32 VarLen(u32& position) {
  u32 value = 0;
  for (int i = 0; i < 4; ++i) {
    const u8 b = IopRead8(position++);
    value = (value << 7) | (b & 0x7F);
    if ((b & 0x80) == 0) break;
  }
  return value;
}

// The slot of kSaved for controller number, or -1.
int SavedSlot(u32 controller) {
  for (int i = 0; i < 10; ++i) {
    if (kSaved[i] == controller) return i;
  }
  return -1;
}

// A message (status in bits 0-7, data in 8-15 and 16-23) of length bytes to the synthesizer ports
// of its channel's route; the driver's pan rule applies, data bytes lose bit 7.
void Send(u32 player, u32 message, u32 length, bool write) {
  Player& p = g_players[player];
  message = kv2::sound::tq::ChannelMessage(player, message) & 0x7F7FFF;
  if (message == 0) return;
  const u32 channel = message & 15;
  p.used_channels = static_cast<u16>(p.used_channels | (1u << channel));
  if (!write) return;
  const u8 bytes[3] = {static_cast<u8>(message), static_cast<u8>(message >> 8), static_cast<u8>(message >> 16)};
  for (u32 port = 0; port < 4; ++port) {
    if ((p.routes[channel] >> port) & 1) kv2::sound::syn::StreamAppend(port, bytes, length);
  }
}

// Damper off and all notes off on every used channel, written; the used channels cleared.
void SilenceUsedChannels(u32 player) {
  Player& p = g_players[player];
  const u16 used = p.used_channels;
  for (u32 c = 0; c < 16; ++c) {
    if ((used >> c) & 1) {
      Send(player, 0xB0 | c | (64u << 8), 3, true);
      Send(player, 0xB0 | c | (123u << 8), 3, true);
    }
  }
  p.used_channels = 0;
}

// The state a fresh start or a rewind begins with.
void Rewind(Player& p) {
  p.running_status = 0;
  p.no_delta = 0;
  p.nrpn_high = 0xFF;
  p.loop_id = 0xFF;
  p.next_event_time = 0;
  p.accumulator = 0;
  p.current_time = 0;
  p.read_position = p.data_start;
  std::memset(p.saved, 0xFF, sizeof p.saved);
  std::fill(std::begin(p.saved_bend), std::end(p.saved_bend), 0xFFFF);
}

// The loop controllers: 99 (NRPN high) and 6 (loop id, a loop start under NRPN 0), and 38 under
// NRPN 1, the loop end, which jumps back while its count lasts (never while seeking).
void LoopController(Player& p, u8 status, u8 controller, u8 value, bool write) {
  if (controller == 99) {
    p.nrpn_high = value;
    p.loop_id = 0xFF;
  } else if (controller == 6) {
    p.loop_id = value;
    if (p.nrpn_high != 0) return;
    LoopPoint* slot = nullptr;
    for (LoopPoint& l : p.loops) {
      if (l.id == value) {
        slot = &l;
        break;
      }
    }
    if (slot == nullptr) {
      for (LoopPoint& l : p.loops) {
        if (l.id == 0xFF) {
          slot = &l;
          break;
        }
      }
    }
    if (slot == nullptr) return;
    slot->id = value;
    slot->count = 0xFF;
    slot->running_status = status;
    slot->time = p.next_event_time;
    slot->read_position = p.read_position;
  } else if (controller == 38 && p.nrpn_high == 1 && p.loop_id != 0xFF && write) {
    LoopPoint* slot = nullptr;
    for (LoopPoint& l : p.loops) {
      if (l.id == p.loop_id) {
        slot = &l;
        break;
      }
    }
    if (slot == nullptr) return;
    if (slot->count == 0xFF) slot->count = value;
    bool jump = false;
    if (value == 0) {
      jump = true;
    } else if (slot->count != 0) {
      jump = true;
      --slot->count;
    } else {
      slot->count = 0xFF;
    }
    if (jump) {
      p.read_position = slot->read_position;
      p.next_event_time = p.current_time = slot->time;
      p.running_status = slot->running_status;
    }
  }
}

// Plays the events that are due: true while more are to come, false when the data ended or is
// malformed (the caller then stops the player). Each event played takes one of *budget; none
// left is malformed data too.
bool PlayEvents(u32 player, bool write, u32* budget) {
  Player& p = g_players[player];
  if (p.next_event_time > p.current_time) return true;
  for (; *budget != 0; --*budget) {
    const u32 at = p.read_position;
    const u8 b = IopRead8(at);
    u8 status = 0, first = 0;
    if (b & 0x80) {
      status = b;
      first = IopRead8(at + 1);
      p.read_position = at + 2;
    } else {
      if (p.running_status == 0) return false;
      status = p.running_status;
      first = b;
      p.read_position = at + 1;
    }
    if (status <= 0xEF) {
      const bool two = kTwoDataBytes[(status >> 4) - 8] != 0;
      const u8 second = two ? IopRead8(p.read_position++) : 0;
      p.running_status = status;
      const u32 channel = status & 15;
      switch (status >> 4) {
        case 0xE: p.saved_bend[channel] = static_cast<u16>(second * 256 + first); break;
        case 0xC: p.saved[channel][1] = first & 0x7F; break;
        case 0xB: {
          const int slot = SavedSlot(first);
          if (slot >= 0) p.saved[channel][slot] = second & 0x7F;
          if (first == 32) p.routes[channel] = static_cast<u16>(1u << (second & 15));
          LoopController(p, status, first, second, write);
          break;
        }
        default: break;
      }
      Send(player, status | (first << 8) | (second << 16), two ? 3 : 2, write);
      p.no_delta = ((first | second) & 0x80) != 0 ? 1 : 0;
    } else if (status == 0xF0 || status == 0xF7) {
      p.read_position = at + 1;
      const u32 length = VarLen(p.read_position);
      p.read_position += length;
    } else if (status == 0xFF) {
      const u32 length = VarLen(p.read_position);
      if (first == 0x51) {
        if (length != 3) return false;
        p.tempo = static_cast<u32>(IopRead8(p.read_position)) << 16 | IopRead8(p.read_position + 1) << 8 |
                  IopRead8(p.read_position + 2);
        p.step = Step(p.tempo, p.division);
      } else if (first == 0x2F) {
        p.flags |= kEnded;
        return false;
      }
      p.read_position += length;
    } else {
      return false;
    }
    if (p.no_delta != 0) {
      p.no_delta = 0;
      continue;
    }
    p.next_event_time += VarLen(p.read_position);
    if (p.next_event_time > p.current_time) return true;
  }
  return false;
}

// Nothing loaded or selected.
void Empty(Player& p) {
  p.midi_chunk = 0;
  p.selected = -1;
  p.flags = 0;
  p.current_time = 0;
  p.used_channels = 0;
}

// A player that stops playing: damper and notes off on its channels.
void StopPlayer(u32 player) {
  Player& p = g_players[player];
  p.flags &= ~kPlaying;
  SilenceUsedChannels(player);
  p.accumulator = 0;
}

}  // namespace

Player* Players() { return g_players; }

void Init() {
  for (u32 i = 0; i < 4; ++i) {
    Player& p = g_players[i];
    Empty(p);
    std::fill(std::begin(p.routes), std::end(p.routes), static_cast<u16>(1u << i));
    kv2::sound::syn::StreamClear(i);
  }
}

i32 Load(u32 player, u32 address) {
  if (BadPlayer(player)) return -1;
  Player& p = g_players[player];
  Empty(p);
  if (address == 0 || (address & (kIopMemorySize - 1)) > kIopMemorySize - 8) return -1;
  if (!IopMagic(address, "IECSsreV")) return -1;
  const u32 sequ = address + IopRead32(address + 8);
  if (!IopMagic(sequ, "IECSuqeS")) return -1;
  const u32 midi_offset = IopRead32(sequ + 20);
  if (midi_offset == 0xFFFFFFFF || !IopMagic(address + midi_offset, "IECSidiM")) return -1;
  p.midi_chunk = address + midi_offset;
  p.flags = kLoaded;
  return 0;
}

i32 SelectMidi(u32 player, u32 n) {
  if (BadPlayer(player)) return -1;
  Player& p = g_players[player];
  if (p.flags & kPlaying) SilenceUsedChannels(player);
  p.flags &= ~(kPlaying | kEnded);
  p.selected = -1;
  if ((p.flags & kLoaded) == 0 || p.midi_chunk == 0 || n > IopRead32(p.midi_chunk + 12)) return -1;
  for (LoopPoint& l : p.loops) l = LoopPoint();
  const u32 block = p.midi_chunk + IopRead32(p.midi_chunk + 16 + 4 * n);
  p.data_start = block + IopRead32(block);
  p.division = IopRead16(block + 4);
  p.tempo = 500000;
  Rewind(p);
  p.step = Step(p.tempo, p.division);
  p.next_event_time = VarLen(p.read_position);
  p.selected = static_cast<i32>(n);
  return 0;
}

i32 PlaySwitch(u32 player, bool on) {
  if (BadPlayer(player)) return -1;
  Player& p = g_players[player];
  if (!on) {
    if (p.flags & kPlaying) {
      SilenceUsedChannels(player);
      p.flags &= ~kPlaying;
    }
    return 0;
  }
  if ((p.flags & kLoaded) == 0 || (p.flags & kEnded) != 0 || p.selected < 0) return -1;
  for (u32 c = 0; c < 16; ++c) {
    for (int slot = 0; slot < 10; ++slot) {
      const u8 value = p.saved[c][slot];
      if (value >= 0x80) continue;
      if (kSaved[slot] == 0x100) {
        Send(player, 0xC0 | c | (value << 8), 2, true);
      } else if (kSaved[slot] != 7 || (p.flags & kPlaying) != 0) {
        Send(player, 0xB0 | c | ((kSaved[slot] & 0x7F) << 8) | (value << 16), 3, true);
      }
    }
    const u16 bend = p.saved_bend[c];
    const u8 low = bend & 0xFF, high = bend >> 8;
    if (low < 0x80 && high < 0x80) Send(player, 0xE0 | c | (low << 8) | (high << 16), 3, true);
  }
  p.flags |= kPlaying;
  return 0;
}

i32 SetLocation(u32 player, u32 tick) {
  if (BadPlayer(player)) return -1;
  Player& p = g_players[player];
  if (tick < p.current_time) {
    Rewind(p);
    p.step = Step(p.tempo, p.division);
    p.next_event_time = VarLen(p.read_position);
  }
  while (p.current_time < tick) {
    if (p.flags & kEnded) return -1;
    if (p.next_event_time >= tick) {
      p.current_time = tick;
      return 0;
    }
    p.current_time = p.next_event_time;
    u32 budget = kMaxEventsPerCall;
    if (!PlayEvents(player, false, &budget)) break;
  }
  return p.current_time == tick ? 0 : -1;
}

void Tick() {
  for (u32 player = 0; player < 4; ++player) {
    Player& p = g_players[player];
    if ((p.flags & kPlaying) == 0) continue;
    u32 budget = kMaxEventsPerTick;
    bool more = PlayEvents(player, true, &budget);
    if (more) {
      p.accumulator += kTickMusic;
      while (more && p.accumulator >= p.step) {
        p.accumulator -= p.step;
        ++p.current_time;
        more = PlayEvents(player, true, &budget);
      }
    }
    if (!more) StopPlayer(player);
  }
}

u32 Status(u32 player) { return BadPlayer(player) ? 0 : g_players[player].flags; }

}  // namespace kv2::sound::seq
