// A bank's life over the runtime's real SIF link, under the scheduler: the driver start-up, a
// bank loaded from EE memory with its sample data kept in IOP memory (the real IOP heap server
// allocating, the transfer moving the pieces through a recording RPC server at 0x1010 that places
// them as the driver does), the whole-output switch to mono, and the driver reset releasing the
// bank. Expected values are the game's procedures, words and sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/sound/syn.h"
#include "game/sound/tq.h"
#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/iop/iopheap.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using sdk::GuestCall;

constexpr u32 kLoadKept = 0x002789F0, kToMono = 0x002784E8;
constexpr u32 kIopRam = 0x1C000000;

TEST(BankChain, LoadSwitchAndResetOverTheSifLink) {
  sdk::UseEveryRow();
  InstallDevices();
  InstallIopHeap();
  constexpr u32 kQueueBuf = 0x000A0000, kXferBuf = 0x000B0000;
  struct Seen {
    u32 procedure;
    std::vector<u32> words;  // words 1-5 of the request
  };
  std::vector<Seen> seen;
  ServeRpc(0x1010, [&](u32 procedure, const std::vector<u8>& request) {
    Seen entry{procedure, {}};
    for (u32 k = 1; k <= 5 && 4 * k + 4 <= request.size(); ++k) entry.words.push_back(PacketWord(request, 4 * k));
    std::vector<u8> reply = PacketWords({0, 0, 0, 0});
    if (procedure == 0x10) reply = PacketWords({kQueueBuf, 0, 0, 0});
    if (procedure == 0xA0) reply = PacketWords({kXferBuf, 0, 0, 0});
    if (procedure == 0xB0) {
      const u32 to = PacketWord(request, 4) & 0x1FFFFF, n = std::min<u32>(PacketWord(request, 8), 0x4000);
      PutBytes(kIopRam + to, GetBytes(kIopRam + kXferBuf, n));
    }
    seen.push_back(std::move(entry));
    return reply;
  });
  constexpr u32 kHeader = 0x00300000, kSamples = 0x00310000;
  std::vector<u8> header(0x38), samples(0x1F1);
  for (size_t i = 0; i < header.size(); ++i) header[i] = static_cast<u8>(0x30 + i);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<u8>(i * 5 + 1);
  PutBytes(kHeader, header);
  PutBytes(kSamples, samples);
  i32 slot = 99, mono = 99, reset = 99;
  std::vector<u8> header_in_iop, samples_in_iop;
  u32 header_iop = 0, mono_iop = 0, samples_iop = 0;
  Guest guest(kTestEntry + 0x100);
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kRpcStart, {0});
    GuestCall(c, 0x002864A8, {});  // the IOP heap client's bind
    GuestCall(c, game::kDriverConnect, {});
    GuestCall(c, game::kResume, {});
    slot = GuestCall(c, kLoadKept, {0xFFFFFFFF, kHeader, 0x38, kSamples, 0x1F1, 7});
    header_iop = Get32(game::kSoundWorkArea);
    mono_iop = Get32(game::kSoundWorkArea + 4);
    samples_iop = Get32(game::kSoundWorkArea + 8);
    header_in_iop = GetBytes(kIopRam + header_iop, 0x38);
    samples_in_iop = GetBytes(kIopRam + samples_iop, 0x1F1);
    mono = GuestCall(c, kToMono, {});
    reset = GuestCall(c, game::kDriverReset, {});
  });
  ASSERT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(mono, 0) << "the reply to 0x40";
  EXPECT_EQ(reset, 0);
  EXPECT_NE(header_iop, 0u);
  EXPECT_NE(mono_iop, 0u);
  EXPECT_NE(samples_iop, 0u);
  EXPECT_EQ(header_in_iop, header);
  EXPECT_EQ(samples_in_iop, samples);
  std::vector<u32> procedures;
  for (const Seen& e : seen) procedures.push_back(e.procedure);
  EXPECT_EQ(procedures, (std::vector<u32>{0x10, 0x30, 0xA0, 0x40, 0xB0, 0x1070, 0xB0, 0x1010,  // start-up, load
                                          0x50, 0xC0, 0x1010, 0x40,                            // to mono
                                          0x50, 0x3030, 0x3030, 0x20}));                       // reset
  ASSERT_EQ(seen.size(), 16u);
  EXPECT_EQ(seen[5].words[0], mono_iop);
  EXPECT_EQ(seen[5].words[1], header_iop);
  EXPECT_EQ(seen[5].words[2], 0x40u) << "the header size rounded up to 16";
  EXPECT_EQ(seen[6].words[1], 0x200u) << "the sample size rounded up to 16";
  EXPECT_EQ(seen[7].words, (std::vector<u32>{0, 0x5010, header_iop, 7, seen[7].words[4]}));
  EXPECT_EQ(seen[10].words[2], mono_iop) << "mono: the mono header";
  EXPECT_EQ(seen[9].words[0], 0u);
  EXPECT_EQ(std::vector<u32>(seen[13].words.begin(), seen[13].words.begin() + 1), std::vector<u32>{0});
  EXPECT_EQ(std::vector<u32>(seen[14].words.begin(), seen[14].words.begin() + 1), std::vector<u32>{1});
  EXPECT_EQ(GetBytes(game::kSoundWorkArea, 16), std::vector<u8>(16, 0)) << "the bank released";
  EXPECT_EQ(Get32(game::kSoundWorkArea + 1216), 0x5010u) << "its SPU RAM given back";
  EXPECT_EQ(Get16(game::kSoundWorkArea + 1238), 0u) << "paused";
}

TEST(BankChain, ThePortSettersAgainstTheNativeDriver) {
  sdk::UseEveryRow();
  InstallDevices();
  kv2::sound::RegisterNativeSound();
  i32 volume = 99, refused = 99, priority = 99, voices = 99;
  Guest guest(kTestEntry + 0x100);
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kRpcStart, {0});
    GuestCall(c, game::kDriverConnect, {});
    Put32(game::kSoundWorkArea + 32 * 3, 0x00100000);  // slot 3 in use on port 5
    Put16(game::kSoundWorkArea + 32 * 3 + 24, 5);
    Put16(game::kSoundWorkArea + 32 * 2 + 24, 6);
    volume = GuestCall(c, 0x00279728, {3, 0x7F});
    refused = GuestCall(c, 0x00279728, {16, 0x7F});
    priority = GuestCall(c, 0x002796E8, {2, 0x1FF});
    voices = GuestCall(c, 0x00279708, {2, 0x310});
  });
  ASSERT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(volume, 0);
  EXPECT_EQ(refused, -1);
  EXPECT_EQ(priority, 0);
  EXPECT_EQ(voices, 0);
  // 0x7f * 2 with the low four bits set, as the driver stores a port volume.
  EXPECT_EQ(kv2::sound::syn::TheSynth().ports[5].volume, 0xFF);
  EXPECT_EQ(kv2::sound::syn::TheSynth().ports[6].priority, 0xFF);
  EXPECT_EQ(kv2::sound::syn::TheSynth().ports[6].max_voices, 0x10);
}

}  // namespace
}  // namespace zo2zori::testing
