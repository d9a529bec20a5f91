// The game layer's entry: every installation step in its order (the overrides row by row), the
// sound drivers chosen by KV2_SOUND_VM, the movie field kick, the override pattern over the whole
// registry, and the forwarders to the game's routines.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/guest_calls.h"
#include "game/launcher/settings_panel.h"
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
#include "host/window/pc_menu.h"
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
    "Override 0x0010A8B8 KV2 cutscene skip: frame boundary and fast-forward",
    "Override 0x001102F8 KV2 cutscene skip: omit GS setup while skipping",
    "Override 0x0012CA78 KV2 cutscene skip: omit terrain VIF1 build while skipping",
    "Override 0x00277438 KV2 cutscene skip: omit pad poll while skipping",
    "Override 0x00108C88 KV2 cutscene skip: Start trigger and pause suppression",
    "Override 0x00196F38 KV2 cutscene skip: omit sound tick while skipping",
    "Override 0x00197748 KV2 cutscene skip: omit BGM poll while skipping",
    "Override 0x0012B600 KV2 cutscene skip: advance fades without 3D render",
    "Override 0x00115078 KV2 cutscene skip: omit HUD render while skipping",
    "Override 0x00199AF8 KV2 cutscene skip: omit dialogue box while skipping",
    "Override 0x00199780 KV2 cutscene skip: suppress cutscene dialogue messages",
    "Override 0x00197EF8 KV2 cutscene skip: suppress cutscene SFX while skipping",
    "Override 0x001AB248 KV2 cutscene skip: fast BGM fade-out without RPC spam",
    "Override 0x00101F10 KV2 high fps: skip pad edge update on non-step pictures",
    "Override 0x0010E1B0 KV2 high fps: defer terrain VIF1 kick until interpolated",
    "Override 0x0012B5D0 KV2 high fps: defer dynamic object list build until interpolated",
    "Override 0x00281BA0 KV2 high fps: blank watchdog and idle wait",
    "Override 0x0028AD48 KV2 arbitrary aspect 3D projection",
    "Override 0x001B3D90 KV2 arbitrary aspect menu 3D projection",
    "Override 0x001AB6E0 KV2 arbitrary aspect cutscene FOV",
    "Override 0x00115CA8 KV2 widescreen HUD slot",
    "Override 0x001160E0 KV2 widescreen HUD slot",
    "Override 0x001164E0 KV2 widescreen HUD slot",
    "Override 0x00116908 KV2 widescreen HUD slot",
    "Override 0x00116E30 KV2 widescreen HUD slot",
    "Override 0x00117258 KV2 widescreen HUD slot",
    "Override 0x001173E0 KV2 widescreen HUD slot",
    "Override 0x00117D80 KV2 widescreen HUD slot",
    "Override 0x00118050 KV2 widescreen HUD slot",
    "Override 0x001182E0 KV2 widescreen HUD slot",
    "Override 0x00118568 KV2 widescreen HUD slot",
    "Override 0x00119438 KV2 widescreen HUD slot",
    "Override 0x00119780 KV2 widescreen HUD slot",
    "Override 0x00119990 KV2 widescreen HUD slot",
    "Override 0x00119BA8 KV2 widescreen HUD slot",
    "Override 0x0011A130 KV2 widescreen HUD slot",
    "Override 0x0011A498 KV2 widescreen HUD slot",
    "Override 0x0011AAF8 KV2 widescreen HUD slot",
    "Override 0x0011B160 KV2 widescreen HUD slot",
    "Override 0x0011B5C0 KV2 widescreen HUD slot",
    "Override 0x00117B30 KV2 widescreen HUD slot",
    "Override 0x00117550 KV2 widescreen HUD slot",
    "Override 0x00117938 KV2 widescreen HUD slot",
    "Override 0x0011C5C8 KV2 widescreen HUD slot",
    "Override 0x0011C9E0 KV2 widescreen HUD slot",
    "Override 0x0011CEA0 KV2 widescreen HUD slot",
    "Override 0x0011D3D0 KV2 widescreen HUD slot",
    "Override 0x0011D838 KV2 widescreen HUD slot",
    "Override 0x0011DBD8 KV2 widescreen HUD slot",
    "Override 0x0011DE08 KV2 widescreen HUD slot",
    "Override 0x0011E070 KV2 widescreen HUD slot",
    "Override 0x0011E308 KV2 widescreen HUD slot",
    "Override 0x0011E5C0 KV2 widescreen HUD slot",
    "Override 0x0011B7D0 KV2 widescreen HUD slot",
    "Override 0x0011F8E8 KV2 widescreen VS HUD slot",
    "Override 0x0011FA50 KV2 widescreen VS HUD slot",
    "Override 0x00120358 KV2 widescreen VS HUD slot",
    "Override 0x001206C8 KV2 widescreen VS HUD slot",
    "Override 0x00120998 KV2 widescreen VS HUD slot",
    "Override 0x00120AD0 KV2 widescreen VS HUD slot",
    "Override 0x00120C38 KV2 widescreen VS HUD slot",
    "Override 0x00120ED0 KV2 widescreen VS HUD slot",
    "Override 0x00121060 KV2 widescreen VS HUD slot",
    "Override 0x001212A8 KV2 widescreen VS HUD slot",
    "Override 0x00121690 KV2 widescreen VS HUD slot",
    "Override 0x00121888 KV2 widescreen VS HUD slot",
    "Override 0x00121E38 KV2 widescreen VS HUD slot",
    "Override 0x0011EA18 KV2 widescreen radar blips and area bounds",
    "Override 0x00115250 KV2 widescreen VS split-screen HUD",
    "Override 0x001153F0 KV2 widescreen VS shared HUD",
    "Override 0x00115460 KV2 widescreen replay HUD",
    "Override 0x00123CC8 KV2 widescreen 3D-to-2D reticle pivot capture",
    "Override 0x00159080 KV2 widescreen target lock-on reticles",
    "Override 0x001595D0 KV2 widescreen secondary lock reticles",
    "Override 0x00159C30 KV2 widescreen 3D lock-on reticle sprites",
    "Override 0x00198D80 KV2 widescreen message box text",
    "Override 0x00199098 KV2 widescreen message box frame",
    "Override 0x001036E0 KV2 widescreen pause menu",
    "Override 0x00107410 KV2 widescreen title screen",
    "Override 0x00106B40 KV2 widescreen title menu",
    "Override 0x0019EDE0 KV2 widescreen splash and loading screens",
    "Override 0x00269500 KV2 native 4:3 pillarboxing during FMV playback",
    "Override 0x001144A0 KV2 HUD: exact 1/256 ST divisor and CLAMP wrap",
    "Override 0x001146D8 KV2 HUD: CLAMP wrap on 256x256 HUD sheets",
    "Override 0x00114800 KV2 HUD: exact 1/256 ST divisor for glyph sprites",
    "Override 0x00114A98 KV2 HUD: exact 1/256 ST divisor for scaled HUD sprites",
    "Override 0x00232B90 KV2 menu: fix +1 texel UV bleed on header text",
    "Override 0x0010A980 KV2 widescreen HUD/2D GIF PATH3 rewrite",
    "Override 0x00232688 KV2 widescreen menu GIF PATH3 rewrite",
    "Override 0x00232440 KV2 widescreen menu scissor rewrite",
    "Override 0x002425B0 KV2 widescreen submenu 3D KV projection",
    "Override 0x00242ED8 KV2 widescreen submenu 3D KV submit",
    "Override 0x00248778 KV2 widescreen submenu 2D GIF PATH3 rewrite",
    "Override 0x001EC3A0 KV2 widescreen menu frame start",
    "Override 0x001B57D0 KV2 widescreen menu 3-slice window",
    "Override 0x001B6580 KV2 widescreen menu bordered window",
    "Override 0x001B6ED8 KV2 widescreen menu alt window",
    "Override 0x001FEAE0 KV2 widescreen menu backdrop vignette",
    "Override 0x001FECA0 KV2 widescreen menu clipped backdrop vignette",
    "Override 0x001DFCB0 KV2 widescreen garage 3D KV detection",
    "RegisterLauncher",
};

// Whether the sound, VU and upscaling steps had been made when the controls began.
bool g_steps_before_controls[3];
// The PC-menu hook record at the last widescreen override and when the launcher was registered.
zo2zori::CustomPcMenu g_menu_after_widescreen;
zo2zori::CustomPcMenu g_menu_at_launcher;

void RecordWithSteps(u32 address, const char* name) {
  if (address == 0x1030a0) {
    g_steps_before_controls[0] = zo2zori::iop::NativeSound();
    g_steps_before_controls[1] = zo2zori::g_vu_fast_default;
    g_steps_before_controls[2] = zo2zori::texture_pack::UpscaleAvailable();
  }
  if (address == 0x1dfcb0) g_menu_after_widescreen = zo2zori::testing::CustomMenu();
  Log().push_back("Override " + zo2zori::Hex(address) + " " + name);
}

TEST_F(GameLayerEntry, InstallsEveryStepInItsOrder) {
  zo2zori::testing::SetOverrideObserver(RecordWithSteps);
  g_on_register_launcher = [] { g_menu_at_launcher = zo2zori::testing::CustomMenu(); };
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
  // The settings panel's three hooks take the PC menu's place after widescreen, before the
  // launcher.
  const zo2zori::CustomPcMenu panel = kv2::testing::SettingsPanelHooks();
  ASSERT_NE(panel.update, nullptr);
  EXPECT_EQ(g_menu_after_widescreen.update, nullptr);
  EXPECT_EQ(g_menu_at_launcher.update, panel.update);
  EXPECT_EQ(g_menu_at_launcher.is_open, panel.is_open);
  EXPECT_EQ(g_menu_at_launcher.open, panel.open);
  EXPECT_EQ(zo2zori::testing::CustomMenu().update, panel.update);
  // The prompts add their row, and no override, between the controls' rows and the widescreen
  // layer's.
  std::vector<std::string> labels;
  for (const zo2zori::PortOption& row : zo2zori::testing::AddedPortOptions()) labels.push_back(row.label);
  const auto prompts = std::find(labels.begin(), labels.end(), "BUTTON PROMPTS");
  ASSERT_NE(prompts, labels.end());
  EXPECT_EQ(prompts - labels.begin(), 5) << "after the controls' five rows";
  ASSERT_NE(prompts + 1, labels.end());
  EXPECT_EQ(prompts[1], "ASPECT RATIO");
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
    // The cutscene skip and the high frame rates outside a skip and at the game's own rate: the
    // mission loop's call sites (ra) and others; the frame boundary's other callers leave the mode.
    {0x10a8b8, {{0x108458, 0, 0}, {0x100000, 0, 0}}},
    {0x1102f8, {{0x108480, 0, 0}, {0x100000, 0, 0}}},
    {0x12ca78, {{0x108494, 0, 0}, {0x100000, 0, 0}}},
    {0x277438, {{0x1084dc, 0, 0}, {0x100000, 0, 0}}},
    {0x108c88, {{0x10883c, 0x01F00000, 0x01F00010}, {0x100000, 0x01F00000, 0x01F00010}}},
    {0x196f38, {{0x108acc, 0, 0}, {0x100000, 0, 0}}},
    {0x197748, {{0x108ad4, 0, 0}, {0x100000, 0, 0}}},
    {0x12b600, {{0x108b04, 1, 0}, {0x100000, 1, 0}}},
    {0x115078, {{0x108b6c, 0, 0}, {0x100000, 0, 0}}},
    {0x199af8, {{0x108ba8, 0, 0}, {0x100000, 0, 0}}},
    {0x199780, {{0x100000, 0x400000, 0}}},
    {0x197ef8, {{0x100000, 27, 0}}},
    {0x1ab248, {{0x100000, 0x400000, 0}}},
    {0x101f10, {{0x1084e8, 0, 0}, {0x100000, 0, 0}}},
    {0x10e1b0, {{0x1084a8, 0x400000, 0}, {0x100000, 0x400000, 0}}},
    {0x12b5d0, {{0x108adc, 0, 0}, {0x100000, 0, 0}}},
    {0x281ba0, {{0x10a8c0, 0, 0}, {0x100000, 0, 0}}},
    // The widescreen layer at 4:3: the projections record the main and menu matrices (a0) and
    // the menu's garage callers (ra); the texel fixes act on 16- to 1024-texel sheets only (a2,
    // a0, t0: 0x33, 0x44, 0x55 name none); the senders rewrite nothing without a scope or a fix.
    {0x28ad48, {{0x100000, 0x2b5880, 0}, {0x100000, 0x2b5900, 0}, {0x100000, 0x400000, 0}}},
    {0x1b3d90, {{0x216950, 0x3efd00, 0}, {0x100000, 0x3efd00, 0}}},
    {0x1ab6e0, {{0x1a0000, 0x400000, 0}}},
    // The draw scopes act on every call: each sets its scope for the routine (the editor is
    // closed, the picture 4:3); the projection reads a1 after the routine, and only in a reticle.
    {0x115ca8, {{0x100000, 0, 0}}},
    {0x1160e0, {{0x100000, 0, 0}}},
    {0x1164e0, {{0x100000, 0, 0}}},
    {0x116908, {{0x100000, 0, 0}}},
    {0x116e30, {{0x100000, 0, 0}}},
    {0x117258, {{0x100000, 0, 0}}},
    {0x1173e0, {{0x100000, 0, 0}}},
    {0x117d80, {{0x100000, 0, 0}}},
    {0x118050, {{0x100000, 0, 0}}},
    {0x1182e0, {{0x100000, 0, 0}}},
    {0x118568, {{0x100000, 0, 0}}},
    {0x119438, {{0x100000, 0, 0}}},
    {0x119780, {{0x100000, 0, 0}}},
    {0x119990, {{0x100000, 0, 0}}},
    {0x119ba8, {{0x100000, 0, 0}}},
    {0x11a130, {{0x100000, 0, 0}}},
    {0x11a498, {{0x100000, 0, 0}}},
    {0x11aaf8, {{0x100000, 0, 0}}},
    {0x11b160, {{0x100000, 0, 0}}},
    {0x11b5c0, {{0x100000, 0, 0}}},
    {0x117b30, {{0x100000, 0, 0}}},
    {0x117550, {{0x100000, 0, 0}}},
    {0x117938, {{0x100000, 0, 0}}},
    {0x11c5c8, {{0x100000, 0, 0}}},
    {0x11c9e0, {{0x100000, 0, 0}}},
    {0x11cea0, {{0x100000, 0, 0}}},
    {0x11d3d0, {{0x100000, 0, 0}}},
    {0x11d838, {{0x100000, 0, 0}}},
    {0x11dbd8, {{0x100000, 0, 0}}},
    {0x11de08, {{0x100000, 0, 0}}},
    {0x11e070, {{0x100000, 0, 0}}},
    {0x11e308, {{0x100000, 0, 0}}},
    {0x11e5c0, {{0x100000, 0, 0}}},
    {0x11b7d0, {{0x100000, 0, 0}}},
    {0x11f8e8, {{0x100000, 0, 0}}},
    {0x11fa50, {{0x100000, 0, 0}}},
    {0x120358, {{0x100000, 0, 0}}},
    {0x1206c8, {{0x100000, 0, 0}}},
    {0x120998, {{0x100000, 0, 0}}},
    {0x120ad0, {{0x100000, 0, 0}}},
    {0x120c38, {{0x100000, 0, 0}}},
    {0x120ed0, {{0x100000, 0, 0}}},
    {0x121060, {{0x100000, 0, 0}}},
    {0x1212a8, {{0x100000, 0, 0}}},
    {0x121690, {{0x100000, 0, 0}}},
    {0x121888, {{0x100000, 0, 0}}},
    {0x121e38, {{0x100000, 0, 0}}},
    {0x11ea18, {{0x100000, 0, 0}}},
    {0x115250, {{0x100000, 0, 0}}},
    {0x1153f0, {{0x100000, 0, 0}}},
    {0x115460, {{0x100000, 0, 0}}},
    {0x123cc8, {{0x159100, 0x400000, 0}, {0x100000, 0, 0}}},
    {0x159080, {{0x100000, 0, 0}}},
    {0x1595d0, {{0x100000, 0, 0}}},
    {0x159c30, {{0x100000, 0, 0}}},
    {0x198d80, {{0x100000, 0, 0}}},
    {0x199098, {{0x100000, 0, 0}}},
    {0x1036e0, {{0x100000, 0, 0}}},
    {0x107410, {{0x100000, 0, 0}}},
    {0x106b40, {{0x100000, 0, 0}}},
    {0x19ede0, {{0x100000, 0, 0}}},
    {0x269500, {{0x100000, 0x400000, 0}}},
    {0x1144a0, {{0x100000, 0, 0x400000}}},
    {0x1146d8, {{0x100000, 0, 0}}},
    {0x114800, {{0x100000, 0, 0}}},
    {0x114a98, {{0x100000, 0, 0}}},
    {0x232b90, {{0x100000, 0, 0}}},
    {0x10a980, {{0x100000, 0x70000000, 4}}},
    {0x232688, {{0x100000, 4, 0}}},
    {0x232440, {{0x100000, 0x40, 0x00DF0000027F0000}}},
    {0x2425b0, {{0x100000, 0, 0}}},
    {0x242ed8, {{0x100000, 0, 0}}},
    {0x248778, {{0x100000, 0x70000040, 0}}},
    {0x1ec3a0, {{0x100000, 0, 0}}},
    {0x1b57d0, {{0x100000, 1, 0}}},
    {0x1b6580, {{0x100000, 1, 0}}},
    {0x1b6ed8, {{0x100000, 1, 0}}},
    {0x1feae0, {{0x100000, 0, 0}}},
    {0x1feca0, {{0x100000, 0, 0}}},
    {0x1dfcb0, {{0x100000, 0, 0}}},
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
    zo2zori::testing::SetArgs(ctx, {1, 0, 0, 0, 0, 0, 0, 0});  // player 1 for the input routine, the other arguments 0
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
