// The sound control's chain under the scheduler (generated/guest/lifted_007/00196580.cpp): the
// sound system start-up through the sound remote and the driver connection, a sound effect
// started through the entry point, the allocator and the real driver interface, and the sound
// tick sending the queue over the runtime's SIF link to the native sound driver on server 0x1010,
// which takes the batch. The scripted sound lists of the voice update are stand-ins (their slice
// is not built).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sound/tq.h"
#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/iop/iop.h"
#include "host/kernel/devices.h"
#include "host/kernel/timers.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using sdk::GuestCall;

constexpr u32 kIopRam = 0x1C000000;
constexpr u32 kStartCount = 0x004409F4;

TEST(SoundChain, StartUpEffectAndTickReachTheNativeDriver) {
  sdk::UseEveryRow();
  InstallDevices();
  kv2::sound::RegisterNativeSound();
  Put16(0x003DEB00 + 2 * 40, 13);  // sound number 40: program 12
  i32 effect = 99, second = 99;
  u32 queued = 99, ticking = 99, volume = 99, frames = 99;
  std::vector<u8> record;
  std::vector<u8> driver_buffer;
  Guest guest(kTestEntry + 0x100);
  guest.Stands().Add(game::kScriptListA);
  guest.Stands().Add(game::kScriptListB);
  const std::string outcome = guest.RunEntry([&](Context& c) {
    GuestCall(c, game::kRpcStart, {0});
    GuestCall(c, game::kSoundSystemStartUp, {});
    ticking = kv2::sound::tq::TheDriver().tick_state;
    volume = kv2::sound::tq::TheDriver().core1_volume;
    // The common bank's row: row 2 on synthesizer port 4.
    Put32(game::kStateRecord + 48, 2);
    Put16(game::kSoundWorkArea + 32 * 2 + 24, 4);
    effect = GuestCall(c, game::kSound, {40, 0x48007F});
    second = GuestCall(c, game::kSound, {40, 100});
    queued = Get32(game::kVoiceQueue);
    record = GetBytes(game::kVoiceQueue + 4, 27);
    const u32 frames_before = Get32(game::kStateRecord + 108);
    GuestCall(c, game::kSoundTick, {});
    frames = Get32(game::kStateRecord + 108) - frames_before;
    driver_buffer = GetBytes(kIopRam + Get32(game::kSoundWorkArea + 1220), 4);
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(ticking, kv2::sound::tq::kTicking) << "the queue enabled with command 0x40";
  EXPECT_EQ(volume, 0x3FFFu) << "first start-up: the seeded volume";
  EXPECT_EQ(Get8(0x003B8E80), 127);
  EXPECT_EQ(effect, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(queued, 54u);
  EXPECT_EQ(record, (std::vector<u8>{0xFF, 4, 24, 0xC0, 12, 0xF9, 1, 0, 63, 0, 0xF9, 2, 0, 0, 0x40, 0xF9, 0, 0,
                                     0x7F, 0, 0xFD, 16, 0, 0x48, 0, 127, 0}));
  EXPECT_EQ(Get32(game::kVoiceQueue), 0u) << "sent by the tick";
  EXPECT_EQ(driver_buffer, std::vector<u8>(4, 0)) << "the driver took the batch and cleared its count";
  EXPECT_EQ(Get32(kStartCount), 0u);
  EXPECT_EQ(frames, 1u);
  EXPECT_EQ(Get8(game::kSoundVoiceSlots), 1);
  EXPECT_EQ(Get32(game::kSoundVoiceSlots + 40), 1u) << "aged by the voice update";
  EXPECT_EQ(guest.Calls(game::kScriptListA).size(), 1u);
}

}  // namespace
}  // namespace zo2zori::testing
