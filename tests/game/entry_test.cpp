// The game layer's entry: every installation step in its order (the overrides row by row), the
// sound drivers chosen by KV2_SOUND_VM, the movie field kick, the override pattern over the whole
// registry, and the forwarders to the game's routines.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <string>
#include <vector>

#include "game/guest_calls.h"
#include "game/overrides.h"
#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/bridge/texture_pack.h"
#include "host/guest/dispatch.h"
#include "host/iop/iop_sound.h"
#include "host/iop/iop_vm.h"
#include "host/movie/native_video.h"
#include "host/movie/sce_mpeg.h"
#include "host/window/dbc.h"
#include "tests/game/game_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace kv2::test {
namespace {

using zo2zori::testing::CallGuestFrom;
using zo2zori::testing::NewGuestContext;
using zo2zori::testing::SameContext;

class GameLayerEntry : public GameLayerTest {
 protected:
  void TearDown() override {
    unsetenv("KV2_SOUND_VM");
    GameLayerTest::TearDown();
  }
};

// The rows RegisterGameOverrides makes, in order. Each part that lands adds its rows in the slot
// of its registration.
const std::vector<std::string> kInstallation = {
    "Override 0x0026B320 KV2 FMV: both fields from the same lines (no shake)",
    "Override 0x0028EA78 sceMpegInit",
    "Override 0x0028EAC8 sceMpegCreate",
    "Override 0x0028ED08 sceMpegDelete",
    "Override 0x0028ED48 sceMpegGetPicture",
    "Override 0x0028ED90 sceMpegGetPictureRAW8",
    "Override 0x0028EE28 sceMpegSetDecodeMode",
    "Override 0x0028EE60 sceMpegIsEnd",
    "Override 0x0028EE70 sceMpegIsRefIErr",
    "Override 0x0028EE80 sceMpegReset",
    "Override 0x0028EF28 sceMpegAddCallback",
    "Override 0x001030A0 KV2 pause menu: release mouse capture and Esc resume",
    "Override 0x00102AC8 KV2 map overlay: release mouse capture and Esc close",
    "Override 0x00138AB8 KV2 native keyboard, mouse buttons, and Modern controller layout",
    "Override 0x0013E9D0 KV2 native raw mouse camera yaw/pitch control",
    "RegisterPromptOverrides",
    "RegisterCutsceneSkipOverrides",
    "RegisterHighFpsOverrides",
    "RegisterWidescreenOverrides",
    "RegisterSettingsPanel",
    "RegisterLauncher",
};

// Whether the sound, VU and upscaling steps had been made when the controls began.
bool g_steps_before_controls[3];

void RecordWithSteps(u32 address, const char* description) {
  if (address == 0x1030a0) {
    g_steps_before_controls[0] = zo2zori::iop::NativeSound();
    g_steps_before_controls[1] = zo2zori::g_vu_fast_default;
    g_steps_before_controls[2] = zo2zori::texture_pack::UpscaleAvailable();
  }
  Log().push_back("Override " + zo2zori::Hex(address) + " " + description);
}

TEST_F(GameLayerEntry, InstallsEveryStepInItsOrder) {
  zo2zori::testing::SetOverrideObserver(RecordWithSteps);
  ASSERT_FALSE(zo2zori::iop::NativeSound());
  ASSERT_FALSE(zo2zori::g_vu_fast_default);
  ASSERT_FALSE(zo2zori::texture_pack::UpscaleAvailable());
  RegisterGameOverrides();
  EXPECT_EQ(Log(), kInstallation);
  EXPECT_TRUE(g_steps_before_controls[0]) << "the native sound drivers";
  EXPECT_TRUE(g_steps_before_controls[1]) << "the fast-VU default";
  EXPECT_TRUE(g_steps_before_controls[2]) << "texture upscaling";
  // The controls' hooks: the keyboard goes through the layer's mapper.
  EXPECT_TRUE(zo2zori::bindings::PortMapsKeyboard());
}

TEST_F(GameLayerEntry, SoundModulesRunInTheInterpreterWheneverTheVariableIsSet) {
  const char* const modules[] = {"MODMIDI.IRX", "MODHSYN.IRX", "SDRDRV.IRX", "ZUVOVUVA.IRX"};
  struct Case {
    const char* value;  // null: unset
    bool interpreter;
  };
  for (const Case& c : {Case{nullptr, false}, Case{"", true}, Case{"0", true}, Case{"1", true}}) {
    SCOPED_TRACE(c.value == nullptr ? "unset" : std::string("\"") + c.value + "\"");
    zo2zori::testing::ResetRuntime();
    if (c.value == nullptr) {
      unsetenv("KV2_SOUND_VM");
    } else {
      setenv("KV2_SOUND_VM", c.value, 1);
    }
    RegisterGameOverrides();
    EXPECT_EQ(zo2zori::iop::NativeSound(), !c.interpreter);
    for (const char* module : modules) {
      EXPECT_EQ(zo2zori::iop::RunsModule(std::string("cdrom0:\\MODULES\\") + module + ";1"), c.interpreter) << module;
    }
    EXPECT_FALSE(zo2zori::iop::RunsModule("cdrom0:\\MODULES\\PADMAN.IRX;1"));
  }
}

// ---- the movie field kick ----

class FieldKick : public GameLayerTest {
 protected:
  static constexpr u32 kPacket = 0x00400000;
  void SetUp() override {
    GameLayerTest::SetUp();
    RegisterGameOverrides();
  }
  // Kicks the packet from the call site; the two words afterwards.
  std::pair<u32, u32> Kick(u32 ra, u32 first, u32 second) {
    Write32(kPacket + 0x1A4A0, first);
    Write32(kPacket + 0x1A4C0, second);
    Kick(ra);
    return {Read32(kPacket + 0x1A4A0), Read32(kPacket + 0x1A4C0)};
  }
  void Kick(u32 ra) {
    lifted::Context ctx = NewGuestContext();
    zo2zori::testing::SetArgs(ctx, {0x80000000u | kPacket});
    CallGuestFrom(ctx, kFieldKick, ra);
  }
};

TEST_F(FieldKick, TheSecondFieldSamplesTheFirstFieldsLines) {
  struct Case {
    u32 ra, first, second, want_first, want_second;
  };
  const Case cases[] = {
      {0x26b450, 0x00180123, 0x1C180456, 0x00080123, 0x1C080456},  // moved by one line, U kept
      {0x26b450, 0x00080123, 0x1C080456, 0x00080123, 0x1C080456},  // a second kick: already moved
      {0x26b414, 0x00180123, 0x1C180456, 0x00180123, 0x1C180456},  // the first field: never
      {0x26b450, 0x00190000, 0x1C180000, 0x00190000, 0x1C180000},  // only both exact values
      {0x26b450, 0x00180000, 0x1C190000, 0x00180000, 0x1C190000},
      {0x26b458, 0x00180000, 0x1C180000, 0x00180000, 0x1C180000},  // another caller
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zo2zori::Hex(c.ra) + " " + zo2zori::Hex(c.first) + " " + zo2zori::Hex(c.second));
    const size_t before = kit_->Calls(kFieldKick).size();
    EXPECT_EQ(Kick(c.ra, c.first, c.second), std::make_pair(c.want_first, c.want_second));
    // The game's routine ran each time, and started the transfer.
    ASSERT_EQ(kit_->Calls(kFieldKick).size(), before + 1);
    EXPECT_EQ(Read32(0x1000A030), kPacket);
    EXPECT_EQ(Read32(0x1000A000), 0x105u);
  }
}

TEST_F(FieldKick, ANativeMovieStartsNoTransferAndEndsChannel2) {
  // A movie session of the native path with a picture on show.
  lifted::Context create = NewGuestContext();
  zo2zori::testing::SetArgs(create, {0x00500000, 0x00510000, 0x1000});
  zo2zori::testing::CallGuest(create, 0x28eac8);
  zo2zori::Yuv420Frame picture;
  picture.width = picture.height = picture.y_stride = 2;
  picture.c_stride = 1;
  picture.y.assign(4, 16);
  picture.cb.assign(1, 128);
  picture.cr.assign(1, 128);
  zo2zori::PublishNativeVideoFrame(picture);
  ASSERT_TRUE(zo2zori::SceMpegNativeActive());
  for (const u32 ra : {0x26b414u, 0x26b450u}) {
    Write32(0x1000E010, 0);
    EXPECT_EQ(Kick(ra, 0x00180000, 0x1C180000), std::make_pair(0x00180000u, 0x1C180000u));
    EXPECT_EQ(Read32(0x1000E010) & 4u, 4u) << "channel 2 reported ended";
    EXPECT_EQ(Read32(0x1000A000), 0u) << "no transfer started";
  }
  EXPECT_TRUE(kit_->Calls(kFieldKick).empty());
  zo2zori::OnFmvPlaybackEnd();
  Kick(0x26b414);
  EXPECT_EQ(kit_->Calls(kFieldKick).size(), 1u);
}

// ---- the override pattern over the registry ----

// One call an override does not serve: it must reach the game's routine with the caller's context
// and hand back the routine's result.
struct Probe {
  u32 ra;
  u64 a0, a1;
};
struct PatternRow {
  u32 address;
  std::vector<Probe> probes;
};

// Every override the layer registers. An override that acts on every call is probed all the same:
// whatever it does, it hands the game's routine the caller's context.
const std::vector<PatternRow> kPatternRows = {
    // Serves the second field's call site, by the packet's words.
    {0x26b320, {{0x26b414, 0x80400000, 0}, {0x00100000, 0x80400000, 0}}},
    // Act on every call.
    {0x1030a0, {{0x108c90, 0, 0}, {0x12345678, 7, 9}}},
    {0x102ac8, {{0x108ca0, 0, 0}, {0x00200000, 1, 2}}},
    // The MPEG library's routines, replaced by the native movie path: with native video off they
    // run the game's own routine on the caller's context.
    {0x28ea78, {{0x00100000, 0, 0}}},
    {0x28eac8, {{0x00100000, 0x00500000, 0x00510000}}},
    {0x28ed08, {{0x00100000, 0x00500000, 0}}},
    {0x28ed48, {{0x00100000, 0x00500000, 0x00600000}}},
    {0x28ed90, {{0x00100000, 0x00500000, 0x00600000}}},
    {0x28ee28, {{0x00100000, 0x00500000, 1}}},
    {0x28ee60, {{0x00100000, 0x00500000, 0}}},
    {0x28ee70, {{0x00100000, 0x00500000, 0}}},
    {0x28ee80, {{0x00100000, 0x00500000, 0}}},
    {0x28ef28, {{0x00100000, 0x00500000, 1}}},
    // Serves four call sites and players 0 and 1.
    {0x138ab8, {{0x10871c, 0, 0}, {0x108744, 0, 0x10}, {0x108740, 2, 0x10}, {0x109b78, 0xFFFFFFFF, 0}}},
    // Acts for the first player's machine while the mouse camera is live.
    {0x13e9d0, {{0x138b00, kMachine1, 0}, {0x138b00, kMachine0, 0}, {0x138b00, 0, 0}}},
};

TEST_F(GameLayerTest, EveryOverrideHandsOtherCallersTheGameRoutineUnchanged) {
  setenv("ZO2ZORI_NATIVE_VIDEO", "0", 1);
  OpenDisplay();
  RegisterGameOverrides();
  std::vector<u32> registered;
  for (const std::string& entry : Entries("Override "))
    registered.push_back(std::stoul(entry.substr(9, 10), nullptr, 16));
  std::set<u32> rows;
  for (const PatternRow& row : kPatternRows) rows.insert(row.address);
  for (const u32 address : registered)
    EXPECT_TRUE(rows.count(address)) << zo2zori::Hex(address) << " has no pattern row";
  EXPECT_EQ(registered.size(), kPatternRows.size());

  // Game state in which the overrides would act if they served these calls: live play, a
  // gameplay key held, the packet's words to be moved.
  LiveMission();
  zo2zori::ScriptKey("w", 0, 1000);
  Write32(0x00400000 + 0x1A4A0, 0x00180000);
  Write32(0x00400000 + 0x1A4C0, 0x1C180000);
  for (const PatternRow& row : kPatternRows) {
    for (const Probe& probe : row.probes) {
      SCOPED_TRACE(zo2zori::Hex(row.address) + " from " + zo2zori::Hex(probe.ra));
      const u64 result = 0x0123456789ABCDEFull ^ row.address;
      kit_->Act(row.address, [result](lifted::Context& c) {
        c.gpr[lifted::kV0] = result;
        c.gpr[lifted::kT1] = 0xDEAD;
      });
      lifted::Context ctx = NewGuestContext();
      zo2zori::testing::SetArgs(ctx, {probe.a0, probe.a1, 0x33, 0x44, 0x55});
      zo2zori::testing::SetFloatBits(ctx, 0, 0x3F800000);
      zo2zori::testing::SetHigh(ctx, lifted::kA1, 0x1111);
      ctx.gpr[lifted::kRa] = probe.ra;
      const lifted::Context caller = ctx;
      const size_t before = kit_->Calls(row.address).size();
      const zo2zori::testing::GuestResult got = CallGuestFrom(ctx, row.address, probe.ra);
      ASSERT_EQ(kit_->Calls(row.address).size(), before + 1);
      const auto& call = kit_->Calls(row.address).back();
      EXPECT_TRUE(SameContext(call.entry, caller)) << "the routine got another context";
      EXPECT_EQ(got.v0, result);
      EXPECT_TRUE(SameContext(ctx, call.exit)) << "the override changed the routine's context after it";
      kit_->Act(row.address, {});
    }
  }
  EXPECT_EQ(Read32(0x00400000 + 0x1A4A0), 0x00180000u);
  EXPECT_TRUE(kit_->Calls(kPitchAndCamera).size() >= 3u);
}

// ---- the forwarders ----

TEST_F(GameLayerTest, EveryForwarderRunsTheTablesRowPastTheOverride) {
  const auto& routines = guest::Routines();
  std::set<u32> addresses;
  for (const auto& [address, forwarder] : routines) addresses.insert(address);
  EXPECT_EQ(routines.size(), 123u);
  EXPECT_EQ(addresses.size(), 123u);
  static u32 overridden_calls = 0;
  for (const auto& [address, forwarder] : routines) {
    zo2zori::Override(
        address, [](lifted::Context&) { ++overridden_calls; }, "test override");
  }
  for (const auto& [address, forwarder] : routines) {
    SCOPED_TRACE(zo2zori::Hex(address));
    kit_->Forget();
    lifted::Context ctx = NewGuestContext();
    ctx.gpr[lifted::kA0] = 1;  // player 1 for the input routine
    forwarder(ctx);
    ASSERT_FALSE(kit_->Calls(address).empty());
    EXPECT_EQ(kit_->Order().front(), address);
  }
  EXPECT_EQ(overridden_calls, 2u) << "only the stand-ins' own calls of 0x13e9d0 and 0x281ba0 reach overrides";
}

TEST(GameLayerForwarders, AnUntranslatedRoutineEndsTheRun) {
  zo2zori::testing::GuestTable table;
  table.Add(0x0013E9D0, guest::F_0013E9D0);  // a row that leads back to its forwarder
  table.Register();
  lifted::Context ctx = NewGuestContext();
  const std::string none = zo2zori::testing::Outcome([&] { guest::F_00138AB8(ctx); });
  EXPECT_EQ(none, "Unimplemented: a call to 0x00138AB8, which has no translated function");
  const std::string self = zo2zori::testing::Outcome([&] { guest::F_0013E9D0(ctx); });
  EXPECT_EQ(self, "Unimplemented: a call to 0x0013E9D0, which has no translated function");
  zo2zori::testing::ResetRuntime();
}

}  // namespace
}  // namespace kv2::test
