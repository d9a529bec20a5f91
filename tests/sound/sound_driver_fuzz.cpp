// libFuzzer target: any bytes as what the native sound drivers read in place from IOP memory: a
// sequence for the sequencer and a sound bank for the synthesizer, with ADPCM sample data in
// sound memory, played for a few seconds of driver ticks with some of it mixed by the host mixer
// as the game's music plays (two players on data blocks the input selects, the synthesizer's input stream of a
// third port fed the sequence's bytes straight). Input: a 16-bit little-endian length, that
// many sequence bytes, then the bank (its bytes also go to sound memory as sample data); the
// last byte selects the MIDI data blocks. Every outcome is fine (music, or an ended player)
// except a crash, a hang, a leak or a sanitizer report.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/sound/mixer.h"
#include "game/sound/seq.h"
#include "game/sound/syn.h"
#include "game/sound/tq.h"
#include "host/base/reset.h"
#include "zo2zori/memory.h"

namespace {

namespace mixer = kv2::sound::mixer;
namespace seq = kv2::sound::seq;
namespace syn = kv2::sound::syn;
namespace tq = kv2::sound::tq;

constexpr u32 kSequence = 0x20000;  // IOP addresses
constexpr u32 kBank = 0x80000;
constexpr u32 kPartLimit = 0x60000;
constexpr u32 kSampleBase = 0x5000;  // sound memory
constexpr int kTicks = 960;          // 4 s of music
constexpr u64 kMixUs = 2048 * 1000000 / 48000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (zo2zori::testing::ResetRuntime(), mixer::InitBackend(mixer::kMixer), true);
  (void)once;
  if (size < 3) return 0;
  // The drivers anew; the mixer and its 2 MiB of sound memory stay (the upload below replaces
  // what the bank's samples read, and drops what was decoded of it).
  zo2zori::testing::ResetAreas({"sound synthesizer", "sound sequencer", "sound driver"});
  std::vector<u8>& iop = zo2zori::GuestMemory().iop_ram;
  std::memset(iop.data() + kSequence, 0, kBank + kPartLimit - kSequence);
  const size_t sequence = std::min<size_t>(data[0] | data[1] << 8, size - 2);
  const size_t bank = std::min<size_t>(size - 2 - sequence, kPartLimit);
  std::memcpy(iop.data() + kSequence, data + 2, std::min<size_t>(sequence, kPartLimit));
  std::memcpy(iop.data() + kBank, data + 2 + sequence, bank);
  const u8 select = data[size - 1];

  mixer::Init();
  syn::Init();
  seq::Init();
  if (bank != 0) mixer::UploadSampleData(0, 0, kBank, kSampleBase, static_cast<u32>((bank + 15) & ~size_t{15}));
  syn::Load(0, kSampleBase, kBank, 0);
  syn::Load(1, kSampleBase, kBank, select >> 7);
  syn::Load(2, kSampleBase, kBank, 0);
  for (u32 player = 0; player < 2; ++player) {
    if (seq::Load(player, kSequence) != 0) continue;
    seq::SelectMidi(player, player == 0 ? select & 7 : (select >> 3) & 7);
    seq::PlaySwitch(player, true);
  }
  mixer::HostAudioMixer& host = mixer::M();
  host.SetOutput([](const i16*, u32) {});
  // The mixer's clock runs on from input to input, kMixUs a step (the first step only starts it).
  static u64 mix_us = 0;
  if (mix_us == 0) host.Advance(mix_us = 1000000);
  size_t fed = 0;
  for (int tick = 0; tick < kTicks; ++tick) {
    if (fed < sequence) {
      const u32 n = static_cast<u32>(std::min<size_t>(sequence - fed, 64));
      if (syn::StreamAppend(2, data + 2 + fed, n)) fed += n;
    }
    tq::Tick();
    // Some of the voices heard (2048 frames twice), not all of the music: mixing it all would
    // cost most of an input's time and reads nothing of the sequence or the bank.
    if (tick == kTicks / 2) host.Advance(mix_us += kMixUs);
  }
  host.Advance(mix_us += kMixUs);
  for (u32 player = 0; player < 2; ++player) seq::PlaySwitch(player, false);
  tq::Tick();
  return 0;
}
