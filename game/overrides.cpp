// The game layer's entry (RegisterGameOverrides) and the one override that belongs to no feature:
// the movie field kick, which draws both fields of a movie picture from the same source lines.
#include "game/overrides.h"

#include <cstdlib>

#include "game/controls.h"
#include "game/cutscene_skip.h"
#include "game/guest_calls.h"
#include "game/high_fps.h"
#include "game/launcher/launcher.h"
#include "game/launcher/settings_panel.h"
#include "game/prompts.h"
#include "game/widescreen.h"
#include "game/sound/tq.h"
#include "host/base/notes.h"
#include "host/bridge/texture_pack.h"
#include "host/iop/iop_vm.h"
#include "host/kernel/devices.h"
#include "host/movie/sce_mpeg.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace {

// The two sprite corners' texture coordinates in a field's display packet, and the field they
// are moved for.
constexpr u32 kFirstCornerUv = 0x1A4A0;
constexpr u32 kSecondCornerUv = 0x1A4C0;
constexpr u32 kSecondFieldCall = 0x26b450;
constexpr u32 kOneLine = 0x00100000;  // V of one texel, in sixteenths

// Guest 0x26b320 starts one movie field's display packet over GIF DMA. While the movie is shown
// natively the packet never goes out and the transfer counts as ended at once; otherwise the
// second field's sprite samples V = 0.5 .. 448.5 instead of 1.5 .. 449.5, the lines of the first
// field, so the picture no longer shakes by a line between fields.
void FmvFieldKickOverride(lifted::Context& ctx) {
  if (zo2zori::SceMpegNativeActive()) {
    zo2zori::DmaChannelEnded(2);
    return;
  }
  if (static_cast<u32>(ctx.gpr[lifted::kRa]) == kSecondFieldCall) {
    zo2zori::Memory& memory = zo2zori::GuestMemory();
    const u32 packet = static_cast<u32>(ctx.gpr[lifted::kA0]);
    const u32 first = static_cast<u32>(memory.Read(packet + kFirstCornerUv, 4));
    const u32 second = static_cast<u32>(memory.Read(packet + kSecondCornerUv, 4));
    if (first >> 16 == 0x0018 && second >> 16 == 0x1C18) {
      memory.Write(packet + kFirstCornerUv, first - kOneLine, 4);
      memory.Write(packet + kSecondCornerUv, second - kOneLine, 4);
    }
  }
  kv2::guest::F_0026B320(ctx);
}

struct MpegRoutine {
  const char* name;
  u32 address;
};

constexpr MpegRoutine kMpegRoutines[] = {
    {"sceMpegInit", 0x28ea78},        {"sceMpegCreate", 0x28eac8},         {"sceMpegDelete", 0x28ed08},
    {"sceMpegGetPicture", 0x28ed48},  {"sceMpegGetPictureRAW8", 0x28ed90}, {"sceMpegSetDecodeMode", 0x28ee28},
    {"sceMpegIsEnd", 0x28ee60},       {"sceMpegIsRefIErr", 0x28ee70},      {"sceMpegReset", 0x28ee80},
    {"sceMpegAddCallback", 0x28ef28},
};

constexpr const char* kSoundModules[] = {"MODMIDI.IRX", "MODHSYN.IRX", "SDRDRV.IRX", "ZUVOVUVA.IRX"};

}  // namespace

void RegisterGameOverrides() {
  zo2zori::Override(0x26b320, FmvFieldKickOverride, "KV2 FMV: both fields from the same lines (no shake)");
  for (const MpegRoutine& routine : kMpegRoutines) zo2zori::RegisterSceMpegFunction(routine.name, routine.address);
  if (std::getenv("KV2_SOUND_VM") != nullptr) {
    for (const char* module : kSoundModules) zo2zori::iop::RunModule(module);
  } else {
    kv2::sound::RegisterNativeSound();
  }
  zo2zori::SetVuFastDefault(true);
  zo2zori::texture_pack::SetUpscaleAvailable(true);
  kv2::RegisterControlOverrides();
  kv2::RegisterPromptOverrides();
  kv2::RegisterCutsceneSkipOverrides();
  kv2::RegisterHighFpsOverrides();
  kv2::RegisterWidescreenOverrides();
  kv2::RegisterSettingsPanel();
  kv2::RegisterLauncher();
}
