// GPU post effects: the GS extension registers' effect request as a GsEffect on the render
// target (and depth target) it names, its rectangle clipped to the target, with the overrides
// ZO2ZORI_EFFECT_SET and ZO2ZORI_EFFECT_SKIP and the report ZO2ZORI_EFFECT_LOG. The bridge does
// not interpret effect numbers: the renderer does.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/bridge/bridge.h"

namespace zo2zori::bridge {

namespace {

// One replacement value for one parameter of one effect, parsed from an entry such as 5.2=0.5.
struct Override {
  u32 effect = 0, parameter = 0;
  float value = 0;
};

// The switches, read once (-1 unread).
int g_read = -1;
bool g_log = false, g_none = false;
std::string g_skips;
std::vector<Override> g_sets;

void ReadSwitches() {
  // The environment is read again only after ResetEffects has put g_read back to -1.
  if (g_read == 1) return;
  g_read = 1;
  g_log = std::getenv("ZO2ZORI_EFFECT_LOG") != nullptr;
  g_none = std::getenv("ZO2ZORI_GPU_NO_EFFECTS") != nullptr;
  const char* skip = std::getenv("ZO2ZORI_EFFECT_SKIP");
  // Commas at both ends let a search match whole numbers: 3,12 becomes ,3,12, and so effect 2 is
  // not found inside 12. Spaces in the list would prevent a match.
  g_skips = skip != nullptr && *skip != '\0' ? std::string(",") + skip + "," : "";
  g_sets.clear();
  if (const char* set = std::getenv("ZO2ZORI_EFFECT_SET")) {
    const std::string text = set;
    // The last entry has no comma after it; end is then the text's size, and at = end + 1 ends the
    // loop.
    for (std::size_t at = 0; at <= text.size();) {
      std::size_t end = text.find(',', at);
      if (end == std::string::npos) end = text.size();
      const std::string entry = text.substr(at, end - at);
      Override o;
      // All three fields must parse, and the index must fit the 22 floats OnEffect fills. Other
      // entries are dropped silently, so 5.22=1 has no effect.
      if (std::sscanf(entry.c_str(), "%u.%u=%f", &o.effect, &o.parameter, &o.value) == 3 && o.parameter < 22) {
        g_sets.push_back(o);
      }
      at = end + 1;
    }
  }
}

// The target for a key when it exists with a width.
Owned* Found(Bridge& b, u32 bp, u32 bw, u32 psm, bool depth) {
  auto it = b.targets.find(Bridge::Key{bp, bw, psm, depth});
  // An entry of width 0 counts as missing, so callers can rely on a real size.
  return it != b.targets.end() && it->second.width != 0 ? &it->second : nullptr;
}

}  // namespace

void ResetEffects() { g_read = -1; }

void OnEffect(u64 value, const u64* params) {
  Bridge* bridge = g_bridge;
  if (bridge == nullptr) return;
  Bridge& b = *bridge;
  ReadSwitches();
  // The low 8 bits choose the effect; the 24 bits above them are handed on as trigger_high.
  const u32 effect = static_cast<u32>(value & 0xFF);
  const u32 fbp = static_cast<u32>(params[0] & 0x1FF);
  const u32 fbw = std::max<u32>(static_cast<u32>((params[0] >> 16) & 0x3F), 1);
  const u32 psm = static_cast<u32>((params[0] >> 24) & 0x3F);
  auto skipped = [&](const char* why) {
    if (g_log) std::fprintf(stderr, "[effect] %u on %X/%u/%02X skipped: %s\n", effect, fbp, fbw, psm, why);
  };
  if (!b.primary || b.renderer == nullptr || !b.renderer->CanRunEffects()) return skipped("no effects here");
  // Both switches drop the effect without a log line, unlike the skips for a missing target or
  // format.
  if (g_none) return;
  if (!g_skips.empty() && g_skips.find("," + std::to_string(effect) + ",") != std::string::npos) return;
  if (psm != 0x00 && psm != 0x01) return skipped("its format");
  u32 down = 0;
  Owned* colour = Found(b, fbp, fbw, psm, false);
  if (colour == nullptr) {
    // Without an exact match, a larger target that holds this base will do, and down receives how
    // many rows into it the requested frame begins.
    colour = Containing(b, fbp, fbw, psm, &down, nullptr, 0);
    if (colour != nullptr && colour->width == 0) colour = nullptr;
  }
  if (colour == nullptr) return skipped("no target");
  Owned* depth = nullptr;
  // A register of zero means the effect has no depth target. One that is named but not found does
  // not stop the effect; it just runs with has_depth false.
  if (params[1] != 0) {
    const u32 zbp = static_cast<u32>(params[1] & 0x1FF), zpsm = 0x30 + static_cast<u32>((params[1] >> 24) & 15);
    depth = Found(b, zbp, fbw, zpsm, true);
    // If the colour frame lies inside a larger target, the depth base is tried moved back by the
    // same distance: frame 0x60 in a target at 0x50 turns depth 0xA0 into 0x90. The check on zbp
    // keeps the subtraction from wrapping.
    const u32 offset = fbp - colour->bp;
    if (depth == nullptr && zbp >= offset) depth = Found(b, zbp - offset, fbw, zpsm, true);
  }
  const u32 x0 = static_cast<u32>(params[2] & 0xFFFF), y0 = static_cast<u32>((params[2] >> 16) & 0xFFFF);
  const u32 x1 = static_cast<u32>((params[2] >> 32) & 0xFFFF), y1 = static_cast<u32>((params[2] >> 48) & 0xFFFF);
  const u32 w = colour->width, h = colour->height;
  const u32 cx0 = std::min(x0, w), cx1 = std::min(x1, w);
  // Rows are shifted before they are clipped: 0 to 300 with down 224 in a height of 448 becomes
  // 224 to 448. The ends are exclusive.
  const u32 cy0 = std::min(down + y0, h), cy1 = std::min(down + y1, h);
  if (cx1 <= cx0 || cy1 <= cy0) {
    if (g_log) {
      std::fprintf(stderr, "[effect] %u: an empty view (%u,%u)-(%u,%u) in %ux%u\n", effect, x0, y0, x1, y1, w, h);
    }
    return;
  }
  ps2gpu::GsEffect e;
  e.type = effect;
  e.trigger_high = static_cast<u32>(value >> 8) & 0xFFFFFF;
  // The found target's own base and width are passed, not the requested ones, because the
  // rectangle is already in that target's rows.
  e.target_base = colour->bp, e.target_width = colour->bw, e.target_format = colour->psm;
  e.has_depth = depth != nullptr;
  if (depth != nullptr) e.depth_base = depth->bp, e.depth_width = depth->width, e.depth_height = depth->height;
  e.x0 = static_cast<i32>(cx0), e.y0 = static_cast<i32>(cy0), e.x1 = static_cast<i32>(cx1),
  e.y1 = static_cast<i32>(cy1);
  // Eleven 64-bit registers give 22 floats, low half first, so params must hold at least 14
  // entries. The bits are copied, not converted: 0x3F800000 arrives as 1.0.
  for (u32 i = 0; i < 11; ++i) {
    const u64 r = params[3 + i];
    const u32 lo = static_cast<u32>(r), hi = static_cast<u32>(r >> 32);
    std::memcpy(&e.p[2 * i], &lo, 4);
    std::memcpy(&e.p[2 * i + 1], &hi, 4);
  }
  // Overrides come after the copy so that they win over the registers; of two for the same
  // parameter, the later one stays.
  for (const Override& o : g_sets) {
    if (o.effect == effect) e.p[o.parameter] = o.value;
  }
  if (g_log) {
    // The rectangle is logged as requested, before shifting and clipping, but the parameters are
    // shown with the overrides applied.
    std::fprintf(stderr, "[effect] %u on %X/%u/%02X rows %u down, (%d,%d)-(%d,%d), depth %s:", effect, fbp, fbw, psm,
                 down, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1),
                 depth != nullptr ? "yes" : "no");
    for (float p : e.p) std::fprintf(stderr, " %g", static_cast<double>(p));
    std::fprintf(stderr, "\n");
  }
  // Both targets are requested at the size they already have, before the effect runs on them.
  Owned& c = Use(b, colour->bp, colour->bw, colour->psm, false, colour->width, colour->height, 1, false);
  if (depth != nullptr) Use(b, depth->bp, depth->bw, depth->psm, true, depth->width, depth->height, 1, false);
  ++g_draws;
  b.renderer->RunEffect(e);
  // Only the clipped rectangle of the colour target is reported as drawn; depth is not. The bottom
  // row goes before the top, as in the draw runs.
  Drew(b, c, cx0, cx1, cy1, cy0);
}

}  // namespace zo2zori::bridge
