// Native mesh packets in primary mode: the packet's layouts, the meshes the renderer holds under
// their keys with the CPU's copies beside them (uploaded once, released by family), and a ready
// vertex run drawn as one draw run. Every bound read from a packet is computed in 64 bits, so a
// malformed packet (a replay file's) uploads and copies nothing.
// A mesh packet is offered to the GPU as a draw of a triangle covering the scissor rectangle;
// when the GPU declines it, it is left to the GIF packets that follow it (false), or, when none
// follow, drawn from the CPU's copy of every family.
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/base/notes.h"
#include "host/bridge/bridge.h"
#include "host/bridge/native_chars.h"
#include "host/bridge/native_eval.h"
#include "host/bridge/native_generic.h"
#include "host/bridge/native_rw.h"

namespace zo2zori::bridge {

namespace {

u64 g_generation = 0;

// Layout C: per-primitive x primitives records of 8 words, handed on as one draw run.
bool ReadyVertices(const gs::Gs::NativeCall& call) {
  const u32* w = call.words;
  const u64 per = w[5], prims = w[6];
  if ((per != 2 && per != 3) || prims == 0 || 8 * per * prims + 7 > call.count) return false;
  thread_local std::vector<gs::Vertex> verts;
  verts.resize(per * prims);
  for (u64 i = 0; i < verts.size(); ++i) {
    const u32* r = w + 7 + 8 * i;
    gs::Vertex& v = verts[i];
    v.x = std::bit_cast<float>(r[0]);
    v.y = std::bit_cast<float>(r[1]);
    v.z = r[2];
    v.r = static_cast<u8>(r[3]);
    v.g = static_cast<u8>(r[3] >> 8);
    v.b = static_cast<u8>(r[3] >> 16);
    v.a = static_cast<u8>(r[3] >> 24);
    v.s = std::bit_cast<float>(r[4]);
    v.t = std::bit_cast<float>(r[5]);
    v.q = std::bit_cast<float>(r[6]);
    v.fog = static_cast<u8>(r[7]);
  }
  const gs::Gs::DrawRunCall run{call.prim,           call.context, call.texa, verts.data(), static_cast<u32>(per),
                                static_cast<u32>(prims), call.fogcol, call.pabe, ~u64{1} - g_generation};
  ++g_generation;
  OnDrawRun(run);
  return true;
}

// Triangles made from the CPU's copy, handed on one at a time as the packet's own draws.
void DrawFromCopy(const gs::Gs::NativeCall& call, const std::vector<gs::Vertex>& triangles) {
  for (u64 i = 0; i + 3 <= triangles.size(); i += 3) {
    OnDrawSingle(gs::Gs::DrawCall{call.prim, call.context, call.texa, triangles.data() + i, 3, call.fogcol, call.pabe,
                                  ~u64{1} - g_generation},
                 0);
    ++g_generation;
  }
}

}  // namespace

void ResetNative() { g_generation = 0; }

bool OnNative(const gs::Gs::NativeCall& call) {
  Bridge* bridge = g_bridge;
  if (bridge == nullptr || !bridge->primary || call.count < 7 || g_native_off) return false;
  Bridge& b = *bridge;
  const u32* w = call.words;
  const u64 count = call.count;
  const u32 flags = w[0];
  if (flags & kReadyVertices) return ReadyVertices(call);

  const u64 key = MeshKey(w);
  const bool variable = (flags & kVariable) != 0;
  const auto of_family = [variable](u64 k) { return (k >> 63) == (variable ? 1u : 0u); };
  if ((flags & kRelease) && !g_meshes.empty()) {
    for (auto it = g_meshes.begin(); it != g_meshes.end();) {
      if (of_family(*it)) {
        b.renderer->ReleaseMesh(*it);
        it = g_meshes.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Where the mesh data lie: [first, first + 4 x quadwords) and the index words after them.
  bool has_mesh = false;
  u64 first = 0, quadwords = 0, indices = 0;
  u64 copy_first = 0, copy_last = 0;  // the fixed layout's copy: [L, M, vertex words, index words]
  if (!variable) {
    if (count < 201) return false;
    has_mesh = FixedMeshWords(w, count, &copy_first, &copy_last);
    if (has_mesh) {
      quadwords = w[201];
      indices = w[202];
      first = 203;
    }
  } else if (flags & kCarriesMesh) {
    const u64 header_end = 7 + 4 * u64{w[5]} + w[6];  // past the header and its index words
    if (count >= header_end + 1) {
      quadwords = w[header_end];
      first = header_end + 1;
      has_mesh = first + 4 * quadwords <= count;
    }
  }
  if (has_mesh && g_meshes.count(key) == 0) {
    b.renderer->UploadMesh(key, w + first, quadwords, variable ? nullptr : w + first + 4 * quadwords,
                           variable ? 0 : indices);
    g_meshes.insert(key);
  }

  // The CPU's copies: a release drops the family's, a packet with data replaces the key's.
  auto& store = TheVerify()->meshes;
  if (flags & kRelease) DropCopies(variable);
  if (has_mesh) {
    if (variable) {
      store[key].assign(w + first, w + first + 4 * quadwords);
    } else {
      store[key].assign(w + copy_first, w + copy_last);
    }
  }

  // The covering triangle: twice the scissor rectangle's size, so the draw's target rows and
  // state cover every pixel the mesh can reach.
  const u64 scissor = call.context->scissor;
  const float x0 = static_cast<float>(scissor & 0x7FF), x1 = static_cast<float>(scissor >> 16 & 0x7FF);
  const float y0 = static_cast<float>(scissor >> 32 & 0x7FF), y1 = static_cast<float>(scissor >> 48 & 0x7FF);
  gs::Vertex cover[3];
  cover[0].x = x0, cover[0].y = y0;
  cover[1].x = x0 + 2 * (x1 - x0 + 1), cover[1].y = y0;
  cover[2].x = x0, cover[2].y = y0 + 2 * (y1 - y0 + 1);

  NativeVerifyRecord& verify = *TheVerify();
  if (!variable && NativeVerify()) {
    verify.held.clear();
    MeshTriangles(w, call.count, call.offset_x, call.offset_y, &verify.made, &verify.open);
  }

  static const bool force_fallback = std::getenv("ZO2ZORI_NATIVE_FALLBACK") != nullptr;
  static const bool log = std::getenv("ZO2ZORI_NATIVE_DRAW_LOG") != nullptr;
  static u64 drawn = 0, declined = 0, fallbacks = 0;
  NativeDraw native{w, call.count, call.offset_x, call.offset_y, false, false};
  const bool no_packets = (flags & kNoPackets) != 0;
  if (!(no_packets && force_fallback)) {
    g_native = &native;
    OnDrawSingle(gs::Gs::DrawCall{call.prim, call.context, call.texa, cover, 3, call.fogcol, call.pabe,
                                  ~u64{1} - g_generation},
                 0);
    ++g_generation;
    g_native = nullptr;
  }
  if (!native.drawn && no_packets) {
    if (flags & kGeneric) {
      // All the generic triangles as one draw run.
      thread_local std::vector<gs::Vertex> generic;
      generic_native::GenericTriangles(w, call.count, call.offset_x, call.offset_y, &generic);
      if (!generic.empty()) {
        OnDrawRun(gs::Gs::DrawRunCall{call.prim, call.context, call.texa, generic.data(), 3,
                                      static_cast<u32>(generic.size() / 3), call.fogcol, call.pabe,
                                      ~u64{1} - g_generation});
        ++g_generation;
      }
    } else if (flags & kRw) {
      // The rw triangles one at a time.
      thread_local std::vector<gs::Vertex> rw;
      rw_native::RwTriangles(w, call.count, call.offset_x, call.offset_y, &rw);
      DrawFromCopy(call, rw);
    } else if (variable) {
      // The characters from the CPU's copy, one triangle at a time.
      thread_local std::vector<gs::Vertex> characters;
      CharactersTriangles(w, call.count, call.offset_x, call.offset_y, &characters);
      DrawFromCopy(call, characters);
    } else {
      // The fixed layout from the CPU's copy, one triangle at a time.
      thread_local std::vector<gs::Vertex> room;
      bool found = false;
      MeshTriangles(w, call.count, call.offset_x, call.offset_y, &room, &found);
      DrawFromCopy(call, room);
      if (fallbacks++ % 10000 == 0) {
        std::printf("[gpu] native draws: %llu declined with no packet, drawn from the CPU's copy\n",
                    static_cast<unsigned long long>(fallbacks));
      }
    }
    native.drawn = true;
  }
  ++(native.drawn ? drawn : declined);
  if (log && (drawn + declined) % 50000 == 0) {
    std::printf("[gpu] native draws: %llu drawn, %llu left to their packets; %zu meshes held\n",
                static_cast<unsigned long long>(drawn), static_cast<unsigned long long>(declined), g_meshes.size());
  }
  return native.drawn;
}

}  // namespace zo2zori::bridge
