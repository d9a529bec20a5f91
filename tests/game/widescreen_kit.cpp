#include "tests/game/widescreen_kit.h"

#include <cstring>

#include "game/overrides.h"
#include "host/base/settings.h"
#include "zo2zori/memory.h"

namespace kv2::test {

DrawScope HudScope(u32 slot, const char* cell) {
  DrawScope scope;
  scope.kind = kScopeElement;
  scope.id.caller = kMissionHud;
  scope.id.slot = slot;
  // Copies two characters and no terminator, so cell must have at least two.
  std::memcpy(scope.id.cell, cell, 2);
  return scope;
}

void WidescreenTest::SetUp() {
  GameLayerTest::SetUp();
  OpenDisplay();
  RegisterGameOverrides();
  Write32(kPacketPointer, kMenuPackets);
}

void WidescreenTest::Aspect(const std::string& value) { zo2zori::SetSetting("aspect", value); }

void WidescreenTest::WindowSize(int width, int height) {
  display_->pixel_width = width;
  display_->pixel_height = height;
}

void WidescreenTest::PlaceWindow(u32 slot, u32 id, float left, float top, float right, float bottom, float reach_left,
                                 float reach_right) {
  // Objects lie 0x100 bytes apart: slot 3 is at 0x00500300, its table entry at 0x1D1DA0C.
  const u32 object = kWindowObjects + 0x100 * slot;
  Write32(0x1d1da00 + 4 * slot, object);
  Write32(object, id);
  WriteFloat(object + 0xa0, left);
  WriteFloat(object + 0xa4, top);
  WriteFloat(object + 0xb0, right);
  WriteFloat(object + 0xb4, bottom);
  WriteFloat(object + 0x48, reach_left);
  WriteFloat(object + 0x4c, reach_right);
}

void WidescreenTest::Appends(u32 routine, u32 bytes) {
  // Only the pointer moves; no packet data is written. It is read at each call, so repeated draws
  // add up.
  kit_->Act(routine, [bytes](lifted::Context&) { Write32(kPacketPointer, Read32(kPacketPointer) + bytes); });
}

void WidescreenTest::Call(u32 address, std::initializer_list<u64> args, u32 ra) {
  lifted::Context ctx = zo2zori::testing::NewGuestContext();
  zo2zori::testing::SetArgs(ctx, args);
  zo2zori::testing::CallGuestFrom(ctx, address, ra);
}

void WidescreenTest::StartFrame() {
  Write32(kPacketPointer, kMenuPackets);
  Call(kMenuFrameStart, {});
}

const MenuDrawRecord* WidescreenTest::DrawWindow(u32 routine, u32 id) {
  const size_t before = g_menu_frame.draws.size();
  Call(routine, {id});
  // The record belongs to the frame's list, so read it before the next draw or frame start.
  return g_menu_frame.draws.size() > before ? &g_menu_frame.draws.back() : nullptr;
}

std::vector<VertexForm> VertexForms(u32 x, u32 y) {
  const u32 xy = (x & 0xffff) | (y & 0xffff) << 16;
  std::vector<VertexForm> forms;
  Gif packed;
  // The upper halves of the x and y words hold filler, which shows whether a rewrite keeps to the
  // low 16 bits.
  packed.TagQ(1, 0, 1, Regs({5}), true).Words4(x | 0xABCD0000u, y | 0x12340000u, 0x55, 0x8000);
  forms.push_back({"PACKED XYZ2", packed.w, 4, 5, false});
  Gif fog;
  fog.TagQ(1, 0, 1, Regs({4}), true).Words4(x | 0xABCD0000u, y | 0x12340000u, 0x550, 0x7F0);
  forms.push_back({"PACKED XYZF2", fog.w, 4, 5, false});
  Gif ad;
  ad.TagQ(1, 0, 1, 0xE, true).Words4(xy, 0x66, 0x05, 0);
  forms.push_back({"A+D XYZ2", ad.w, 4, 4, true});
  Gif list;
  // One 64-bit register fills half a quadword; the last two words are padding.
  list.TagQ(1, 1, 1, Regs({5}), true).Words4(xy, 0x77, 0xDEAD0000u, 0xBEEF0000u);
  forms.push_back({"REGLIST XYZ2", list.w, 4, 4, true});
  return forms;
}

u32 XOf(const VertexForm& form) { return form.words[form.x_word] & 0xffff; }
u32 YOf(const VertexForm& form) {
  // Here packed means that y shares x's word, in its upper half; the GIF's PACKED forms have it
  // false.
  return form.packed ? form.words[form.y_word] >> 16 : form.words[form.y_word] & 0xffff;
}

void Rewrite(std::vector<u32>& words, const AspectScale& scale, const DrawScope& scope, bool transform, bool clamp,
             bool header) {
  RewriteGifStream(words.data(), static_cast<u32>(words.size()), scale, scope, transform, clamp, header);
}

}  // namespace kv2::test
