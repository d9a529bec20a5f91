// Tests of the machine's sound channels (generated/guest/lifted_002/0013f608.cpp): the channel
// start on a free channel and the volume and pitch update of a busy one, the 127 clamp of the
// scaled volume, the request word, the one-shot and the wrappers with their guest floats, through
// stand-ins of the sound control's play and voice routines.
#include <gtest/gtest.h>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

constexpr u32 kVoiceVolume = 0x00198AE8, kVoicePitch = 0x00198B30;
constexpr u32 kM = game::kMachine0;

// Eight channel bytes of 80 leave the channels free, so a test that needs a busy one writes its
// voice number after this call. The word at +3140 leads to the body, whose address plus 16 is
// passed on as the position, and +3204 holds the factor applied to the volume.
void PutMachine(float scale) {
  Put32(kM + 3140, game::kMachines);
  PutF32(kM + 3204, scale);
  for (u32 i = 0; i < 8; ++i) Put8(kM + 3176 + i, 80);
}

// Both start routines answer with the same slot, while the voice routines are only recorded. The
// four are registered together even where one call is expected, so that a call to the wrong one
// shows up in the recorded order.
void AddSoundControl(StandIns& s, u64 slot) {
  s.Add(game::kSoundStart, StandIns::Returns(slot));
  s.Add(game::kLoopSound, StandIns::Returns(slot));
  s.Add(kVoiceVolume);
  s.Add(kVoicePitch);
}

// The scaled volume is cut to a whole number, capped at 127 and joined with the priority shifted
// left by 16. Scale 2, volume 63 and priority 60 give 126 and the word 0x003C007E. There is no
// lower cap: -5 stays 0xFFFFFFFB, so its upper bits fill the priority half.
TEST(SoundChannels, AFreeChannelStartsTheSoundWithTheScaledVolumeAndPriority) {
  UseGameFunctions();
  struct Case {
    const char* name;
    float scale;
    i32 volume;
    u32 priority;
    u8 before;     // the channel's byte
    u64 slot;      // what the play routine gives
    u32 want_word;  // the request word
  } cases[] = {
      {"127 stays", 1.0f, 127, 0, 80, 5, 127},
      {"128 is sent as 127", 1.0f, 128, 0, 80, 5, 127},
      {"scaled 127.5 truncates to 127", 0.5f, 255, 0, 80, 5, 127},
      {"scaled 128 is sent as 127", 2.0f, 64, 0, 80, 5, 127},
      {"scaled 126", 2.0f, 63, 60, 200, 9, (60u << 16) | 126},
      {"scale 0 gives volume 0", 0.0f, 100, 3, 81, 62, (3u << 16)},
      {"no voice leaves 81", 1.0f, 10, 0, 80, 81, 10},
      {"a negative volume reaches the priority half", 1.0f, -5, 0, 80, 4, 0xfffffffbu},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutMachine(k.scale);
    Put8(kM + 3176 + 3, k.before);
    StandIns s;
    AddSoundControl(s, k.slot);
    MemorySnapshot snap({{kM, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, 3, 42, Arg32(static_cast<u32>(k.volume)), k.priority});
    SetFloatArg(ctx, 0, 0.75f);
    const GuestResult r = CallGuest(ctx, game::kChannelSound, Returns::kWord);
    ASSERT_TRUE(CallsAre(s, {game::kLoopSound}));
    const RecordedCall& call = s.Calls(game::kLoopSound)[0];
    EXPECT_EQ(call.Arg(0), 42u);
    EXPECT_EQ(static_cast<u32>(call.Arg(1)), k.want_word);
    EXPECT_EQ(call.Arg(2), game::kMachines + 16u) << "the body's position";
    EXPECT_EQ(call.fpr[0], Bits(0.75f)) << "f12 passed on";
    // 3179 is 3176 + 3, the byte of channel 3. The play routine's answer is stored as it comes, so
    // an answer of 81 leaves a value that still counts as free.
    EXPECT_EQ(Get8(kM + 3179), k.slot);
    EXPECT_EQ(r.Word(), static_cast<i32>(k.slot));
    EXPECT_EQ(snap.ChangesOutside({{kM + 3179, 1}}), "");
  }
}

// Voice 17 in the byte of channel 6 turns the same routine into an update. The volume becomes 100
// * 2 = 200, and the fifth argument, a priority on a free channel, is now a pitch of -512.
TEST(SoundChannels, ABusyChannelUpdatesTheVoiceInsteadOfStartingOne) {
  UseGameFunctions();
  PutMachine(2.0f);
  Put8(kM + 3176 + 6, 17);
  StandIns s;
  AddSoundControl(s, 5);
  MemorySnapshot snap({{kM, kMachineSize}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, 6, 42, 100, Arg32(0xfffffe00u)});
  SetFloatArg(ctx, 0, 0.25f);
  const GuestResult r = CallGuest(ctx, game::kChannelSound, Returns::kWord);
  ASSERT_TRUE(CallsAre(s, {kVoiceVolume, kVoicePitch}));
  const RecordedCall& volume = s.Calls(kVoiceVolume)[0];
  EXPECT_EQ(volume.Arg(0), 17u);
  EXPECT_EQ(volume.Arg(1), 127u) << "200 clamped";
  EXPECT_EQ(volume.Arg(2), 200u) << "the scaled volume before the clamp";
  EXPECT_EQ(volume.fpr[0], Bits(0.25f));
  const RecordedCall& pitch = s.Calls(kVoicePitch)[0];
  EXPECT_EQ(pitch.Arg(0), 17u);
  EXPECT_EQ(pitch.Arg(1), Arg32(0xfffffe00u)) << "t0 as the pitch";
  EXPECT_EQ(pitch.Arg(2), Arg32(0xfffffe00u));
  EXPECT_EQ(r.Word(), 17);
  EXPECT_EQ(snap.Describe(), "");
}

// With no voice to adjust, both routines hand back the channel's byte. It is read unsigned: 255
// returns as 255, not as -1.
TEST(SoundChannels, VolumeAndPitchLeaveAFreeChannelAlone) {
  UseGameFunctions();
  for (u32 routine : {game::kChannelLevel, game::kSetVoiceParam}) {
    for (u8 byte : {u8{80}, u8{81}, u8{255}}) {
      SCOPED_TRACE(byte);
      PutMachine(1.0f);
      Put8(kM + 3177, byte);
      StandIns s;
      AddSoundControl(s, 5);
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kM, 1, 50});
      const GuestResult r = CallGuest(ctx, routine, Returns::kWord);
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(r.Word(), byte);
    }
  }
}

TEST(SoundChannels, OneShotAndWrappersPassTheirVolumeAndGuestFloat) {
  UseGameFunctions();
  // Four different floats, none equal to the 0.5 given on entry, show which guest word a wrapper
  // loaded or whether it kept the caller's value.
  PutF32(0x0043db20, 1.25f);
  PutF32(0x0043db24, 2.25f);
  PutF32(0x0043db28, 3.25f);
  PutF32(0x0043db2c, 4.25f);
  struct Case {
    const char* name;
    u32 routine;
    u32 a1, a2;
    float f12;       // on entry
    u32 callee;
    u32 want_a0, want_a1;
    float want_f12;
  } cases[] = {
      {"one-shot", game::kOneShot143408, 7, 300, 0.5f, game::kSoundStart, 7, 127, 0.5f},
      {"one-shot keeps a small volume", game::kOneShot143408, 7, 20, 0.5f, game::kSoundStart, 7, 20, 0.5f},
      {"full-volume one-shot", 0x00143458, 8, 3, 0.5f, game::kSoundStart, 8, 127, 1.25f},
      {"one-shot with its float", 0x00143478, 9, 30, 0.5f, game::kSoundStart, 9, 30, 2.25f},
      {"one-shot in use", 0x00143498, 10, 40, 0.5f, game::kSoundStart, 10, 40, 0.5f},
      {"channel start at 127, priority 60", 0x00143578, 2, 77, 0.5f, game::kLoopSound, 77, (60u << 16) | 127, 3.25f},
      {"channel volume", 0x001435A0, 4, 33, 0.5f, kVoiceVolume, 12, 33, 4.25f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutMachine(1.0f);
    // Only the channel volume case reads channel 4, and so expects voice 12 as its first argument.
    // The channel start case uses channel 2, which PutMachine left free.
    Put8(kM + 3176 + 4, 12);
    StandIns s;
    AddSoundControl(s, 6);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, k.a1, k.a2});
    SetFloatArg(ctx, 0, k.f12);
    CallGuest(ctx, k.routine, Returns::kWord);
    ASSERT_TRUE(CallsAre(s, {k.callee}));
    const RecordedCall& call = s.Calls(k.callee)[0];
    EXPECT_EQ(call.Arg(0), k.want_a0);
    EXPECT_EQ(call.Arg(1), k.want_a1);
    EXPECT_EQ(call.fpr[0], Bits(k.want_f12));
    if (k.callee == game::kSoundStart) {
      EXPECT_EQ(call.Arg(2), game::kMachines + 16u);
      EXPECT_EQ(ctx.gpr[lifted::kV0], 6u) << "the play routine's result";
    }
  }
}

}  // namespace
