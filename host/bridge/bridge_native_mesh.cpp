// The GPU's native mesh draw: the mesh in flight (g_native) drawn by the renderer's mesh shaders
// with the draw state the single-draw path made for its covering triangle, and the notes of the
// draws declined. The fixed layout sends the 200-float constant block (with the drawing offset
// and, when asked, the packet's subset of triangles), the variable layout (characters, rw,
// generic) its header with the drawing offset and its index words. Every bound read from the
// packet is computed in 64 bits.
#include <bit>
#include <cstdio>
#include <vector>

#include "host/base/reset.h"
#include "host/bridge/bridge.h"
#include "host/bridge/native_eval.h"

namespace zo2zori::bridge {

NativeDraw* g_native = nullptr;

namespace {

constexpr u64 kMostHeaderVectors = 1068;
// The header floats the drawing offset goes into: the misc vector of a characters header, the
// first vector of an rw or generic one.
constexpr u64 kCharactersOffset = 100;

// Declines so far, every note's: only the run's first 24 are noted.
int g_told = 0;

const testing::ResetHook kReset("gpu bridge", 29, [] {
  g_native = nullptr;
  g_told = 0;
});

// The drawing offset of the buffer that lies dx columns and dy rows inside its target, in the
// GS's 1/16 pixel.
float Shifted(u32 offset, u32 inside) {
  return static_cast<float>(static_cast<i64>(offset) - 16 * static_cast<i64>(inside));
}

// The variable layout: the header (with the drawing offset) and the packet's index words.
bool NativeCharacters(Bridge& b, const ps2gpu::GsDrawState& state, u32 dx, u32 dy, const NativeDraw& native) {
  const u32* w = native.words;
  const u64 count = native.count;
  const u32 flags = w[0];
  const u64 key = MeshKey(w);
  const u64 vectors = count >= 7 ? w[5] : 0, index_count = count >= 7 ? w[6] : 0;
  const u64 at = (flags & (kRw | kGeneric)) ? 0 : kCharactersOffset;
  // The header must also hold the floats the offset goes into.
  if (count < 7 || 4 * vectors + index_count + 7 > count || vectors > kMostHeaderVectors || 4 * vectors < at + 2 ||
      g_meshes.count(key) == 0 || !b.renderer->MeshDrawable(state)) {
    NoteDeclined("the characters' declined", state, native);
    return false;
  }
  static std::vector<float> header;
  header.resize(4 * vectors);
  for (u64 i = 0; i < header.size(); ++i) header[i] = std::bit_cast<float>(w[7 + i]);
  header[at] = Shifted(native.offset_x, dx);
  header[at + 1] = Shifted(native.offset_y, dy);
  ps2gpu::GsRenderer::MeshCall call;
  call.kind = (flags & kGeneric) ? 3 : (flags & kRw) ? 2 : 1;
  call.constants = header.data();
  call.constant_count = header.size();
  call.indices = w + 7 + 4 * vectors;
  call.index_count = index_count;
  ++g_draws;
  b.renderer->DrawMeshWith(state, key, call);
  return true;
}

}  // namespace

bool NativeMesh(Bridge& b, const ps2gpu::GsDrawState& state, u32 dx, u32 dy) {
  if (g_native == nullptr || g_native->words == nullptr) return false;
  const NativeDraw& native = *g_native;
  if (state.from_target && native.texture_inside) {
    NoteDeclined("its texture a target inside another", state, native);
    return false;
  }
  const u32* w = native.words;
  const u64 count = native.count;
  if (count >= 7 && (w[0] & kVariable)) return NativeCharacters(b, state, dx, dy, native);

  // The fixed layout. The packet handling offers none under 201 words; a shorter one is a
  // mesh it cannot name.
  const u64 key = count >= 3 ? MeshKey(w) : 0;
  if (count < 201 || g_meshes.count(key) == 0) {
    NoteDeclined("its mesh not held", state, native);
    return false;
  }
  if (!b.renderer->MeshDrawable(state)) {
    NoteDeclined("not drawable so (feedback, the shader's blending, two passes or a sprite)", state, native);
    return false;
  }
  // The constant block: rows, k and the offset, the kept vertices and the further vectors.
  static float block[200];
  for (u32 i = 0; i < 124; ++i) block[i] = std::bit_cast<float>(w[5 + i]);
  block[124] = Shifted(native.offset_x, dx);
  block[125] = Shifted(native.offset_y, dy);
  block[126] = 1.0f;
  block[127] = 0.0f;
  for (u32 i = 128; i < 200; ++i) block[i] = std::bit_cast<float>(w[1 + i]);
  ++g_draws;

  const u32* list = nullptr;
  u64 listed = 0;
  if ((w[0] & kSubsetList) && SubsetList(w, count, &list, &listed)) {
    if (listed == 0) return true;
    ps2gpu::GsRenderer::MeshCall call;
    call.kind = 0;
    call.constants = block;
    call.constant_count = 200;
    call.indices = list;
    call.index_count = listed;
    b.renderer->DrawMeshWith(state, key, call);
    return true;
  }
  b.renderer->DrawMesh(state, key, block);
  return true;
}

void NoteDeclined(const char* reason, const ps2gpu::GsDrawState& s, const NativeDraw& native) {
  if (g_told++ > 23) return;
  const u32 flags = native.words != nullptr && native.count != 0 ? native.words[0] : 0;
  const char* family = (flags & kGeneric)    ? "generic"
                       : (flags & kRw)       ? "rw"
                       : (flags & kVariable) ? "characters"
                                             : "room";
  std::fprintf(stderr,
               "[gpu] native draw declined (%s): %s, target %X/%u psm %02X %ux%u, texture %s%X, sprite %d, alpha test "
               "%d "
               "(atst %u afail %u), %u words\n",
               reason, family, s.fbp, s.fbw, s.psm, s.width, s.height, s.from_target ? "target " : "memory ",
               s.from_target ? s.source_fbp : 0, s.sprite, s.alpha_test, s.atst, s.afail, native.count);
  std::fflush(stderr);
}

}  // namespace zo2zori::bridge
