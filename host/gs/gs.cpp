// The software GS: register application, the vertex queue and its kicks, privileged registers,
// native packets, snapshots and statistics; and the GIF decoder over its two sinks.
#include "host/gs/gs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "host/base/notes.h"
#include "host/base/profile.h"
#include "host/base/reset.h"
#include "host/gs/gs_draw.h"

namespace zo2zori {

// The decoder's fallback origin for colours and vertices: a register write of RGBAQ records it as
// the colour source, and a traced vertex uses it when no word address is known.
u32 g_dma_source = 0;

namespace gs {
namespace detail {

// Stored with release order after construction, so a thread that loads it with acquire order sees
// a fully built Gs.
std::atomic<Gs*> g_the_gs{nullptr};

namespace {

// Owns the one Gs. The function static is built on first use, so other static initialisers may
// call in before this unit's globals are set up. Callers hold g_make_mutex.
std::unique_ptr<Gs>& Holder() {
  static std::unique_ptr<Gs> gs;
  return gs;
}

// Guards the owner and the published pointer together, so that making and resetting cannot
// interleave.
std::mutex g_make_mutex;

}  // namespace

// The null test is made under the lock: two threads racing for the first use both get the same Gs,
// and the loser does not build a second one.
Gs* MakeGs() {
  std::lock_guard<std::mutex> lock(g_make_mutex);
  std::unique_ptr<Gs>& holder = Holder();
  if (holder == nullptr) {
    holder = std::make_unique<Gs>();
    g_the_gs.store(holder.get(), std::memory_order_release);
  }
  return holder.get();
}

}  // namespace detail

namespace {

// Environment switches, read once (tests clear the readings with the runtime's reset).
std::atomic<int> g_half_offset{-1};
std::atomic<int> g_fast_runs{-1};

// Assigning to the holder destroys the old Gs before the new address is published, so no other
// thread may still be using the GS here.
void ResetGs() {
  {
    // A fresh Gs when one was made; otherwise the first use makes it.
    std::lock_guard<std::mutex> lock(detail::g_make_mutex);
    if (detail::Holder() != nullptr) {
      detail::Holder() = std::make_unique<Gs>();
      detail::g_the_gs.store(detail::Holder().get(), std::memory_order_release);
    }
  }
  g_half_offset = -1;
  g_fast_runs = -1;
  g_dma_source = 0;
}

// After the GS threads have stopped (their reset runs first, at order 15).
const testing::ResetHook kReset("gs", 16, ResetGs);

inline float F32(u32 bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

inline u32 Bits(float f) {
  u32 b;
  std::memcpy(&b, &f, 4);
  return b;
}

// Kick's table: what a vertex completes for each primitive type. emit(count) draws the queued
// vertices when the vertex draws.
template <typename Emit>
inline void KickQueue(u32 type, Vertex* q, u32& count, bool drawing, Emit&& emit) {
  // Cases 0 to 6 are point, line, line strip, triangle, triangle strip, triangle fan and sprite. A
  // vertex that does not draw still moves the queue on exactly like one that does; it merely skips
  // emit. Emit comes before the shift because it reads the queued vertices in place.
  switch (type) {
    case 0:
      if (drawing) emit();
      count = 0;
      break;
    case 1:
    case 6:
      if (count < 2) return;
      if (drawing) emit();
      count = 0;
      break;
    case 2:
      if (count < 2) return;
      if (drawing) emit();
      q[0] = q[1];
      count = 1;
      break;
    case 3:
      if (count < 3) return;
      if (drawing) emit();
      count = 0;
      break;
    // A strip keeps its last two vertices: A B C D gives ABC, then BCD.
    case 4:
      if (count < 3) return;
      if (drawing) emit();
      q[0] = q[1];
      q[1] = q[2];
      count = 2;
      break;
    // A fan keeps its first vertex and the newest one: A B C D gives ABC, then ACD.
    case 5:
      if (count < 3) return;
      if (drawing) emit();
      q[1] = q[2];
      count = 2;
      break;
    // Type 7 names no primitive, so its vertices are dropped as they arrive.
    default:
      count = 0;
      break;
  }
}

// KickQueue normally leaves at most two vertices. Three can remain when emit leaves by an
// exception before the count is lowered; the oldest is then dropped, so the write below stays
// inside the three slots.
inline void Queue(Vertex* q, u32& count, const Vertex& v) {
  if (count >= 3) {
    q[0] = q[1];
    q[1] = q[2];
    count = 2;
  }
  q[count++] = v;
}

// The privileged register a low address names; null for one the GS does not store.
u64* PrivilegedSlot(Gs& gs, u32 address) {
  // Only the low 16 bits count, so the address may come with or without its base.
  switch (address & 0xFFFF) {
    case 0x00: return &gs.pmode;
    case 0x20: return &gs.smode2;
    case 0x70: return &gs.dispfb1;
    case 0x80: return &gs.display1;
    case 0x90: return &gs.dispfb2;
    case 0xA0: return &gs.display2;
    case 0xE0: return &gs.bgcolor;
    default: return nullptr;
  }
}

}  // namespace

// The mere presence of the variable turns this on, even with the value 0. Threads racing on the
// first call compute the same answer, so relaxed order is enough.
bool HalfOffset() {
  int v = g_half_offset.load(std::memory_order_relaxed);
  if (v < 0) {
    v = std::getenv("ZO2ZORI_HALF_OFFSET") != nullptr ? 1 : 0;
    g_half_offset.store(v, std::memory_order_relaxed);
  }
  return v == 1;
}

// On unless the variable is exactly "0"; unset, empty or any other text leaves the runs on.
bool FastRuns() {
  int on = g_fast_runs.load(std::memory_order_relaxed);
  if (on < 0) {
    const char* v = std::getenv("ZO2ZORI_GS_FAST_RUN");
    on = v != nullptr && std::strcmp(v, "0") == 0 ? 0 : 1;
    g_fast_runs.store(on, std::memory_order_relaxed);
  }
  return on == 1;
}

// ---------------------------------------------------------------------------------------------
// The GIF decoder.

namespace {

// A vertex from an XYZ write of register reg with value v, from the decoder's copies.
inline Vertex FormVertex(const GifState& st, u32 reg, u64 v) {
  // PRMODECONT bit 0 picks PRIM or PRMODE as the source of the attributes, and bit 9 of that
  // source picks the drawing context whose offset applies. Reading the decoder's own copies lets
  // vertices be formed without touching the Gs registers.
  const u64 attr = (st.prmodecont & 1) ? st.prim : st.prmode;
  const u64 off = st.xyoffset[(attr >> 9) & 1];
  const u32 ofx = static_cast<u32>(off & 0xFFFF);
  // With both low SMODE2 bits set (interlaced, frame mode) the fraction of the vertical offset is
  // dropped, unless HalfOffset asks to keep it: 0x7908, which is 1936.5 lines, becomes 0x7900, or
  // 1936.0.
  const u32 mask = ((st.smode2 & 3) == 3 && !HalfOffset()) ? 0xFFF0u : 0xFFFFu;
  const u32 ofy = static_cast<u32>((off >> 32) & 0xFFFF) & mask;
  Vertex out;
  // Coordinates and offsets are 12.4 fixed point. The subtraction is signed because a vertex may
  // lie left of or above the offset: 0x7FF0 against 0x8000 gives -1.0.
  out.x = static_cast<float>(static_cast<i32>(v & 0xFFFF) - static_cast<i32>(ofx)) / 16.0f;
  out.y = static_cast<float>(static_cast<i32>((v >> 16) & 0xFFFF) - static_cast<i32>(ofy)) / 16.0f;
  // The XYZF forms carry a 24-bit Z with the fog in the top byte; the XYZ forms use all 32 bits
  // for Z and take the fog last latched in the decoder.
  const bool with_fog = reg == kXyzf2 || reg == kXyzf3;
  out.z = with_fog ? static_cast<u32>((v >> 32) & 0xFFFFFF) : static_cast<u32>(v >> 32);
  out.fog = with_fog ? static_cast<u8>(v >> 56) : static_cast<u8>(st.fog);
  out.r = static_cast<u8>(st.rgbaq);
  out.g = static_cast<u8>(st.rgbaq >> 8);
  out.b = static_cast<u8>(st.rgbaq >> 16);
  out.a = static_cast<u8>(st.rgbaq >> 24);
  out.s = F32(static_cast<u32>(st.st));
  out.t = F32(static_cast<u32>(st.st >> 32));
  out.q = F32(static_cast<u32>(st.rgbaq >> 32));
  out.u = static_cast<u32>(st.uv & 0x3FFF);
  out.v = static_cast<u32>((st.uv >> 16) & 0x3FFF);
  return out;
}

// PACKED RGBAQ into register layout, with the decoder's Q.
inline u64 PackedRgbaq(u64 low, u64 high, float q) {
  // R, G, B and A each sit in the low byte of their own 32-bit lane and are packed into bits 0 to
  // 31. Q is not in this quadword: it comes from the latest ST, so an ST must precede the RGBAQ
  // that is to carry its Q.
  return (low & 0xFF) | ((low >> 32) & 0xFF) << 8 | (high & 0xFF) << 16 | ((high >> 32) & 0xFF) << 24 |
         static_cast<u64>(Bits(q)) << 32;
}

// Repacks to X in bits 0-15, Y in 16-31, Z in 32-55 and fog in 56-63. In the quadword Z starts at
// bit 68 and fog at bit 100, hence the shifts of 4 and 36 in the high half.
inline u64 PackedXyzf(u64 low, u64 high) {
  return (low & 0xFFFF) | ((low >> 32) & 0xFFFF) << 16 | ((high >> 4) & 0xFFFFFF) << 32 | ((high >> 36) & 0xFF) << 56;
}

inline u64 PackedXyz(u64 low, u64 high) {
  return (low & 0xFFFF) | ((low >> 32) & 0xFFFF) << 16 | (high & 0xFFFFFFFF) << 32;
}

// Copied rather than cast, since a packet pointer is aligned for 32-bit words and not necessarily
// for 64-bit ones.
inline void Load(const u32* w, u64* low, u64* high) {
  std::memcpy(low, w, 8);
  std::memcpy(high, w + 2, 8);
}

// Four bits per descriptor, the first in the lowest bits. The index stays below reg_count, at most
// 16, so the shift never passes 60.
inline u32 Descriptor(const GifState::Path& p) { return static_cast<u32>(p.regs >> (4 * p.reg_index)) & 15; }

// One descriptor used: the next, or the next loop.
inline void Advance(GifState::Path& p) {
  // With 3 descriptors and 2 loops, the third call wraps the index and leaves 1 loop; the sixth
  // leaves 0, and the next quadword on the path is read as a tag.
  if (++p.reg_index == p.reg_count) {
    p.reg_index = 0;
    --p.loops_left;
  }
}

// Admits the descriptors that touch just the decoder's latches or the vertex queue, plus the no-op
// 15. PRIM (0), A+D (14) and the rest would change Gs state in mid-run, while a run draws with one
// state throughout.
inline bool RunDescriptor(u32 d) {
  return d == 1 || d == 2 || d == 3 || d == 4 || d == 5 || d == 10 || d == 12 || d == 13 || d == 15;
}

// A run of PACKED triangles or sprites as one draw-run call. Returns the words used (0: the
// run does not apply and the quadwords go one by one).
u32 PackedGeometryRun(GifState& st, Gs& gs, int path, const u32* words, u32 left, u32 address) {
  GifState::Path& p = st.paths[path & 3];
  const u32 nreg = p.reg_count;
  const u32 quadwords = left / 4;
  // A run must start on a loop boundary and hold at least two whole loops. The caller has already
  // made sure that loops_left is not zero.
  if (p.reg_index != 0 || quadwords < 2 * nreg || p.loops_left == 1 || !gs.CanDrawRun()) return 0;
  const u32 type = static_cast<u32>(gs.prim & 7);
  if (type < 3 || type > 6) return 0;
  u32 desc[16];
  for (u32 i = 0; i < nreg; ++i) {
    desc[i] = static_cast<u32>(p.regs >> (4 * i)) & 15;
    if (!RunDescriptor(desc[i])) return 0;
  }
  // Loops cut off by the end of the words are left for later: 100 loops of 3 registers with 600
  // words at hand are 150 quadwords, so 50 loops are taken and 50 stay due.
  const u32 loops = std::min(p.loops_left, quadwords / nreg);
  if (loops < 2) return 0;

  const u32 per_prim = type == 6 ? 2 : 3;
  // Keeps its capacity from run to run. The draw call points into it, so a hook that needs the
  // vertices after it returns must copy them: the next run on this thread overwrites them.
  static thread_local std::vector<Vertex> out;
  out.clear();
  out.reserve(static_cast<size_t>(per_prim) * loops);
  // Works on the Gs's real queue, so a strip or fan begun before the run continues into it, and
  // unfinished vertices stay for whatever follows.
  Vertex* q = gs.vertices;
  u32& count = gs.vertex_count;
  const u32* w = words;
  const u32* last_colour = nullptr;
  for (u32 l = 0; l < loops; ++l) {
    for (u32 i = 0; i < nreg; ++i, w += 4) {
      u64 low, high;
      Load(w, &low, &high);
      u32 reg;
      u64 value;
      // Must keep the same effects as Packed, including which writes are counted: fog and vertices
      // are, RGBAQ, ST and UV are not. Otherwise the results would depend on how a packet happened
      // to be cut.
      switch (desc[i]) {
        case 1:
          st.rgbaq = PackedRgbaq(low, high, st.q);
          last_colour = w;
          continue;
        case 2:
          st.st = low;
          st.q = F32(static_cast<u32>(high));
          continue;
        case 3:
          st.uv = (low & 0x3FFF) | ((low >> 32) & 0x3FFF) << 16;
          continue;
        case 10:
          st.fog = static_cast<u32>((high >> 36) & 0xFF);
          ++st.register_writes[kFog];
          continue;
        case 4:
          // Bit 111 of the quadword marks a vertex that is queued without drawing, which is the
          // meaning of the XYZF3 and XYZ3 registers.
          reg = (high >> 47) & 1 ? kXyzf3 : kXyzf2;
          value = PackedXyzf(low, high);
          break;
        case 5:
          reg = (high >> 47) & 1 ? kXyz3 : kXyz2;
          value = PackedXyz(low, high);
          break;
        case 12:
          reg = kXyzf3;
          value = PackedXyzf(low, high);
          break;
        case 13:
          reg = kXyz3;
          value = PackedXyz(low, high);
          break;
        default:
          continue;
      }
      ++st.register_writes[reg];
      Queue(q, count, FormVertex(st, reg, value));
      // Copies the completed primitive before KickQueue shifts the queue, so strips and fans come
      // out as separate triangles.
      KickQueue(type, q, count, reg == kXyzf2 || reg == kXyz2, [&] { out.insert(out.end(), q, q + per_prim); });
    }
  }
  if (address != 0xFFFFFFFFu) {
    // The address of the last word read, as the one-by-one path would leave it: six quadwords from
    // 0x1000 give 0x1000 + 96 - 4 = 0x105C.
    st.word_source =
        address + static_cast<u32>(reinterpret_cast<const u8*>(w) - reinterpret_cast<const u8*>(words)) - 4;
    if (last_colour != nullptr) {
      st.colour_source =
          address + static_cast<u32>(reinterpret_cast<const u8*>(last_colour) - reinterpret_cast<const u8*>(words)) +
          12;
    }
  }
  // The path moves past the run before the hook is called, so a hook that throws does not leave
  // these loops to be decoded twice.
  p.loops_left -= loops;
  p.reg_index = 0;
  const u32 prims = static_cast<u32>(out.size() / per_prim);
  if (prims > 0) {
    // Counts primitives, not calls, to agree with Draw. The prepared software setup was not
    // refreshed for them, so it is marked stale, and queued jobs are finished before the hook
    // runs.
    gs.draws += prims;
    gs.setup_stale = true;
    gs.FinishJobs();
    const Gs::DrawRunCall call{gs.EffectivePrim(), &gs.DrawingContext(), gs.texa, out.data(), per_prim, prims,
                               gs.fogcol,          (gs.pabe & 1) != 0,   gs.register_serial};
    gs.draw_run_hook(call);
  }
  // Non-zero even when no primitive was completed, because the vertices have been queued and the
  // words are used up.
  return loops * nreg * 4;
}

// For a sink other than the Gs there is no queue at hand to work on, so the decoder takes the
// words one quadword at a time.
template <typename Sink>
inline u32 TryRun(GifState&, Sink&, int, const u32*, u32, u32) {
  return 0;
}

template <>
inline u32 TryRun<Gs>(GifState& st, Gs& gs, int path, const u32* words, u32 left, u32 address) {
  return PackedGeometryRun(st, gs, path, words, left, address);
}

// Called before any decoding, so the words are captured even if a hook throws half-way through
// them.
template <typename Sink>
void KeepAndRecord(Sink& sink, int path, const u32* words, u32 count) {
  Gs& gs = SinkGs(sink);
  if (gs.keep_picture != nullptr) gs.Keep(path, words, count);
  if (gs.record_file != nullptr) gs.RecordWords(path, words, count);
}

}  // namespace

// Words may arrive cut anywhere. What does not fill a quadword waits in the path's staging area,
// whole quadwords are read in place, and image data and PACKED loops are taken in bulk. An address
// of 0xFFFFFFFF means that the source is unknown, and word_source is then left as it was.
template <typename Sink>
void GifDecode<Sink>::Words(GifState& st, Sink& sink, int path, const u32* words, u32 count, u32 address) {
  if (count == 0) return;
  KeepAndRecord(sink, path, words, count);
  GifState::Path& p = st.paths[path & 3];
  const bool given = address != 0xFFFFFFFFu;
  u32 w = 0;
  while (w < count) {
    const u32 left = count - w;
    // Once a word is staged, the following ones must be staged too until the quadword is full. Six
    // words, for example, are one quadword read directly and two staged; the next call's first two
    // words complete it.
    if (p.staged_count != 0 || left < 4) {
      if (given) st.word_source = address + 4 * w;
      p.staged[p.staged_count++] = words[w++];
      if (p.staged_count == 4) {
        p.staged_count = 0;
        u64 low, high;
        Load(p.staged, &low, &high);
        Qword(st, sink, path, low, high);
      }
      continue;
    }
    // Both image modes, 2 and 3, end here. The counters move on before the sink is called, so the
    // data pointer steps back by the n quadwords just claimed.
    if (p.loops_left != 0 && p.mode >= 2) {
      const u32 n = std::min(p.loops_left, left / 4);
      st.image_quadwords += n;
      p.loops_left -= n;
      w += 4 * n;
      SinkImage(sink, reinterpret_cast<const u8*>(words + w - 4 * n), n);
      continue;
    }
    if (p.loops_left != 0 && p.mode == 0 && !SinkTracing(sink)) {
      const u32 used = TryRun(st, sink, path, words + w, left, given ? address + 4 * w : 0xFFFFFFFFu);
      if (used != 0) {
        w += used;
        continue;
      }
      // The descriptors are unpacked once for the loop below. It ends when the tag is used up or
      // less than a quadword is left; the outer loop then reads a new tag or stages the rest.
      u32 desc[16];
      for (u32 i = 0; i < p.reg_count; ++i) desc[i] = static_cast<u32>(p.regs >> (4 * i)) & 15;
      while (p.loops_left != 0 && count - w >= 4) {
        u64 low, high;
        Load(words + w, &low, &high);
        if (given) st.word_source = address + 4 * w + 12;
        w += 4;
        const u32 d = desc[p.reg_index];
        Advance(p);
        Packed(st, sink, d, low, high);
      }
      continue;
    }
    // What remains is a tag, a REGLIST quadword, or PACKED data while tracing.
    u64 low, high;
    Load(words + w, &low, &high);
    if (given) st.word_source = address + 4 * w + 12;
    w += 4;
    Qword(st, sink, path, low, high);
  }
}

template <typename Sink>
void GifDecode<Sink>::Qword(GifState& st, Sink& sink, int path, u64 low, u64 high) {
  GifState::Path& p = st.paths[path & 3];
  // With no loops due, the quadword is a tag. A tag whose loop count is 0 leaves it so, and the
  // quadword after it is a tag again.
  if (p.loops_left == 0) {
    p.tag = low;
    p.regs = high;
    p.loops_left = static_cast<u32>(low & 0x7FFF);
    p.mode = static_cast<u32>((low >> 58) & 3);
    const u32 nreg = static_cast<u32>(low >> 60);
    // The field has four bits, and 0 stands for sixteen descriptors.
    p.reg_count = nreg == 0 ? 16 : nreg;
    p.reg_index = 0;
    // Q starts at 1.0 for each tag, so an RGBAQ that comes before any ST of the same tag carries
    // 1.0.
    st.q = 1.0f;
    ++st.tags[path & 3];
    if (SinkTracing(sink)) {
      char line[160];
      std::snprintf(line, sizeof line, "[gs] tag path %d nloop %u eop %u pre %u prim %X flg %u nreg %u regs %016llX\n",
                    path, p.loops_left, static_cast<u32>((low >> 15) & 1), static_cast<u32>((low >> 46) & 1),
                    static_cast<u32>((low >> 47) & 0x7FF), p.mode, p.reg_count, static_cast<unsigned long long>(high));
      SinkTrace(sink, line);
    }
    // The tag's own PRIM counts just in PACKED mode. It goes through Register like a written one,
    // so it also empties the vertex queue.
    if ((low >> 46) & 1 && p.mode == 0) Register(st, sink, kPrim, (low >> 47) & 0x7FF);
    return;
  }
  // The tag state moves on before the register work, so that a hook that throws leaves the
  // path at the next quadword.
  switch (p.mode) {
    case 0: {
      const u32 d = Descriptor(p);
      Advance(p);
      Packed(st, sink, d, low, high);
      break;
    }
    // REGLIST packs two register values into a quadword, and the second may belong to the next
    // loop. When the total is odd the last high half is padding: 3 registers and 1 loop take two
    // quadwords, and the second one's high half is ignored. Descriptors 14 and 15 use up their
    // value without a write.
    case 1: {
      const u32 d0 = Descriptor(p);
      Advance(p);
      const bool both = p.loops_left != 0;
      const u32 d1 = both ? Descriptor(p) : 0xF;
      if (both) Advance(p);
      if (d0 != 0xE && d0 != 0xF) Register(st, sink, d0, low);
      if (d1 != 0xE && d1 != 0xF) Register(st, sink, d1, high);
      break;
    }
    // The quadword is put back into bytes so that a staged one reaches the sink in the same form
    // as bulk image data.
    default: {
      u64 q[2] = {low, high};
      ++st.image_quadwords;
      --p.loops_left;
      SinkImage(sink, reinterpret_cast<const u8*>(q), 1);
      break;
    }
  }
}

template <typename Sink>
void GifDecode<Sink>::Packed(GifState& st, Sink& sink, u32 d, u64 low, u64 high) {
  switch (d) {
    case 0:
      Register(st, sink, kPrim, low & 0x7FF);
      break;
    case 1:
      // Bypasses Register, since the exact word address is known here, whereas a register write
      // records g_dma_source.
      st.rgbaq = PackedRgbaq(low, high, st.q);
      st.colour_source = st.word_source;
      break;
    case 2:
      st.st = low;
      // The new Q is merely latched; vertices take theirs from RGBAQ, so it takes effect with the
      // next packed colour.
      st.q = F32(static_cast<u32>(high));
      break;
    case 3:
      st.uv = (low & 0x3FFF) | ((low >> 32) & 0x3FFF) << 16;
      break;
    case 4:
      Register(st, sink, (high >> 47) & 1 ? kXyzf3 : kXyzf2, PackedXyzf(low, high));
      break;
    case 5:
      Register(st, sink, (high >> 47) & 1 ? kXyz3 : kXyz2, PackedXyz(low, high));
      break;
    case 10:
      st.fog = static_cast<u32>((high >> 36) & 0xFF);
      ++st.register_writes[kFog];
      break;
    case 12:
      Register(st, sink, kXyzf3, PackedXyzf(low, high));
      break;
    case 13:
      Register(st, sink, kXyz3, PackedXyz(low, high));
      break;
    // A+D: the low byte of the upper half names the register, so one descriptor reaches numbers
    // that four bits cannot.
    case 14:
      Register(st, sink, static_cast<u32>(high & 0xFF), low);
      break;
    case 15:
      break;
    default:
      Register(st, sink, d, low);
      break;
  }
}

template <typename Sink>
void GifDecode<Sink>::Register(GifState& st, Sink& sink, u32 reg, u64 value) {
  // Keeps the decoder's copies of what vertices are formed from and forwards the rest to the sink.
  // RGBAQ, ST, UV and FOG stop here: their values travel inside each vertex. PRIM, PRMODE,
  // PRMODECONT and XYOFFSET go to both, because drawing needs them too.
  ++st.register_writes[reg & 0xFF];
  switch (reg) {
    case kPrim:
      st.prim = value;
      SinkApply(sink, reg, value);
      break;
    case kRgbaq:
      st.rgbaq = value;
      st.colour_source = g_dma_source;
      break;
    case kSt:
      st.st = value;
      break;
    case kUv:
      st.uv = value;
      break;
    case kFog:
      st.fog = static_cast<u32>(value >> 56);
      break;
    case kXyzf2:
    case kXyz2:
    case kXyzf3:
    case kXyz3:
      if (SinkTracing(sink)) st.vertex_source = st.word_source != 0 ? st.word_source : g_dma_source;
      SinkVertex(sink, FormVertex(st, reg, value), reg == kXyzf2 || reg == kXyz2);
      break;
    case kXyoffset1:
    case kXyoffset1 + 1: {
      // Traced just when the value changes, and in whole pixels: bits 4 to 15 and 36 to 47,
      // leaving out the four fraction bits.
      u64& copy = st.xyoffset[reg - kXyoffset1];
      if (SinkTracing(sink) && copy != value) {
        char line[96];
        std::snprintf(line, sizeof line, "[gs] xyoffset_%u (%u, %u)\n", reg - kXyoffset1 + 1,
                      static_cast<u32>((value >> 4) & 0xFFF), static_cast<u32>((value >> 36) & 0xFFF));
        SinkTrace(sink, line);
      }
      copy = value;
      SinkApply(sink, reg, value);
      break;
    }
    case kPrmodecont:
      st.prmodecont = value;
      SinkApply(sink, reg, value);
      break;
    case kPrmode:
      st.prmode = value;
      SinkApply(sink, reg, value);
      break;
    default:
      SinkApply(sink, reg, value);
      break;
  }
}

template <typename Sink>
void GifDecode<Sink>::Privileged(GifState& st, Sink& sink, u32 address, u64 value) {
  Gs& gs = SinkGs(sink);
  if (gs.record_file != nullptr) gs.RecordPrivileged(address, value);
  // FormVertex needs SMODE2 for its offset mask, so the decoder keeps a copy beside the one in the
  // Gs.
  if ((address & 0xFFFF) == 0x20) st.smode2 = value;
  gs.ApplyPrivileged(address, value);
}

// The members are defined in this unit, so each sink must be instantiated here; a new sink type
// needs a line of its own.
template struct GifDecode<Gs>;
template struct GifDecode<RingSink>;

void SinkImage(Gs& gs, const u8* data, u32 quadwords) { gs.TransferBlock(data, quadwords); }

// Cuts the data into ring records of at most kMaxImage quadwords, each one header word and 4 words
// per quadword: 2 quadwords take 9 words. The bytes are copied, so the caller may reuse its buffer
// on return.
void SinkImage(RingSink& sink, const u8* data, u32 quadwords) {
  while (quadwords != 0) {
    const u32 n = std::min(quadwords, detail::kMaxImage);
    u32* r = sink.Begin(4 * n + 1);
    r[0] = detail::Header(detail::kImage, 0, n);
    std::memcpy(r + 1, data, 16ull * n);
    sink.End(4 * n + 1);
    data += 16ull * n;
    quadwords -= n;
  }
}

void SinkTrace(RingSink& sink, const char* text) {
  const u32 length = static_cast<u32>(std::strlen(text));
  // Rounds up with room for the terminator: 3 characters fit one word, 4 need two. The zero fill
  // supplies the terminator and clears the padding.
  const u32 words = (length + 4) / 4;
  u32* r = sink.Begin(words + 1);
  r[0] = detail::Header(detail::kTraceLine, 0, words);
  std::memset(r + 1, 0, 4ull * words);
  std::memcpy(r + 1, text, length);
  sink.End(words + 1);
}

// ---------------------------------------------------------------------------------------------
// The Gs.

Gs::Gs()
    : setup(std::make_unique<Setup>()), queued(std::make_unique<Queued>()), clut_buffer(std::make_shared<ClutTable>()) {
  clut_buffer->fill(0);
  jobs.reserve(1024);
}

void Gs::Words(int path, const u32* words, u32 count, u32 guest_address) {
  // A PATH1 packet right after an accepted native draw is decoded for its state, but its
  // primitives go to held_draw_hook instead of being drawn. The mark is cleared first, so it
  // covers one call of Words.
  if (path == 1 && native_drawn) {
    hold_draws = true;
    native_drawn = false;
    // hold_draws must not outlive the packet, even when a hook throws. held_end_hook runs just
    // after a packet that was decoded to its end.
    try {
      GifDecode<Gs>::Words(gif, *this, path, words, count, guest_address);
    } catch (...) {
      hold_draws = false;
      throw;
    }
    hold_draws = false;
    if (held_end_hook) held_end_hook();
    return;
  }
  GifDecode<Gs>::Words(gif, *this, path, words, count, guest_address);
}

// Shares the staging area with Words, so the two may be mixed within a quadword. It neither keeps
// nor records the word.
void Gs::Word(int path, u32 word) {
  GifState::Path& p = gif.paths[path & 3];
  p.staged[p.staged_count++] = word;
  if (p.staged_count == 4) {
    p.staged_count = 0;
    u64 low, high;
    Load(p.staged, &low, &high);
    GifDecode<Gs>::Qword(gif, *this, path, low, high);
  }
}

// Does not look at staged words, so the path should be on a quadword boundary.
void Gs::Qword(int path, u64 low, u64 high) { GifDecode<Gs>::Qword(gif, *this, path, low, high); }

void Gs::WriteRegister(u32 reg, u64 value) { GifDecode<Gs>::Register(gif, *this, reg, value); }

// Drops unfinished tags and staged words on all paths, so each next expects a tag. Latched
// registers and statistics stay.
void Gs::FreshDecode() {
  for (GifState::Path& p : gif.paths) {
    p.tag = p.regs = 0;
    p.loops_left = p.reg_index = p.reg_count = 0;
    p.mode = 0;
    std::memset(p.staged, 0, sizeof p.staged);
    p.staged_count = 0;
  }
}

void Gs::Apply(u32 reg, u64 v) {
  // The observer runs before the change and so still sees the old registers. The serial grows even
  // if the same value is written again.
  if (apply_observer) apply_observer(reg, v);
  ++register_serial;
  switch (reg) {
    case 0x00:
      prim = v;
      // A PRIM write discards queued vertices; a strip cannot continue across it.
      vertex_count = 0;
      break;
    case 0x06:
    case 0x07:
      contexts[reg - 0x06].tex0 = v;
      LoadClut(v);
      break;
    case 0x08:
    case 0x09:
      contexts[reg - 0x08].clamp = v;
      break;
    case 0x14:
    case 0x15:
      contexts[reg - 0x14].tex1 = v;
      break;
    case 0x16:
    case 0x17: {
      // A TEX2 write replaces just the pixel format and the CLUT fields of TEX0. The CLUT load
      // then needs the merged value, not v, which lacks the kept fields.
      constexpr u64 kKept = 0x1FFC0FFFFFull;  // TBP0, TBW, TW, TH, TCC, TFX
      u64& tex0 = contexts[reg - 0x16].tex0;
      tex0 = (tex0 & kKept) | (v & ~kKept);
      LoadClut(tex0);
      break;
    }
    case 0x18:
    case 0x19:
      contexts[reg - 0x18].xyoffset = v;
      break;
    case 0x1A:
      prmodecont = v;
      break;
    case 0x1B:
      prmode = v;
      break;
    case 0x1C:
      texclut = v;
      break;
    case 0x34:
    case 0x35:
      contexts[reg - 0x34].miptbp1 = v;
      break;
    case 0x36:
    case 0x37:
      contexts[reg - 0x36].miptbp2 = v;
      break;
    case 0x3B:
      texa = v;
      break;
    case 0x3D:
      fogcol = v;
      break;
    case 0x40:
    case 0x41:
      contexts[reg - 0x40].scissor = v;
      break;
    case 0x42:
    case 0x43:
      contexts[reg - 0x42].alpha = v;
      break;
    case 0x45:
      dthe = v;
      break;
    case 0x46:
      colclamp = v;
      break;
    case 0x47:
    case 0x48:
      contexts[reg - 0x47].test = v;
      break;
    case 0x49:
      pabe = v;
      break;
    case 0x4A:
    case 0x4B:
      contexts[reg - 0x4A].fba = v;
      break;
    case 0x4C:
    case 0x4D:
      contexts[reg - 0x4C].frame = v;
      break;
    case 0x4E:
    case 0x4F:
      contexts[reg - 0x4E].zbuf = v;
      break;
    case 0x50:
      bitbltbuf = v;
      break;
    case 0x51:
      trxpos = v;
      break;
    case 0x52:
      trxreg = v;
      break;
    // Starts the transfer with BITBLTBUF, TRXPOS and TRXREG as they stand, so these must be
    // written before it.
    case kTrxdir:
      StartTransfer(v);
      break;
    case kHwreg:
      // Exactly the value's 8 bytes: a HWREG write is half a quadword of pixels.
      if (transfer.active) {
        FinishJobs();
        ++transfer_count;
        u8 bytes[8];
        std::memcpy(bytes, &v, 8);
        TransferBytes(bytes, 8);
      }
      break;
    case kFinish:
      FinishJobs();
      if (finish_hook) finish_hook();
      break;
    case kEffect:
      TransferEffect(v);
      break;
    default:
      // Parameters wait here until a kEffect write hands them to the hook together, so they must
      // come first.
      if (reg >= 0x70 && reg <= 0x7D) effect_params[reg - 0x70] = v;
      break;
  }
}

void Gs::TransferEffect(u64 v) {
  if (trace_on) {
    char line[64];
    std::snprintf(line, sizeof line, "[gs] PC effect %llX\n", static_cast<unsigned long long>(v));
    Trace(line);
  }
  if (std::getenv("ZO2ZORI_EFFECT_LOG") != nullptr) {
    std::fprintf(stderr, "[gs] effect %llX set %d\n", static_cast<unsigned long long>(v), effect_hook ? 1 : 0);
  }
  if (effect_hook) effect_hook(v, effect_params);
}

void Gs::PushVertex(const Vertex& vertex, bool drawing) {
  Queue(vertices, vertex_count, vertex);
  Kick(drawing);
}

void Gs::Kick(bool drawing) {
  // The type comes from PRIM whatever PRMODECONT says, since PRMODE holds only attributes.
  KickQueue(static_cast<u32>(prim & 7), vertices, vertex_count, drawing, [this] { Draw(); });
}

// PRMODE supplies the attributes and PRIM the type in the low three bits: PRMODE 0x258 with PRIM
// 0x14 gives 0x25C.
u64 Gs::EffectivePrim() const { return (prmodecont & 1) ? prim : (prmode & ~7ull) | (prim & 7); }

const Context& Gs::DrawingContext() const {
  const u64 attr = (prmodecont & 1) ? prim : prmode;
  return contexts[(attr >> 9) & 1];
}

void Gs::Draw() {
  ++draws;
  // Held primitives are counted, but neither rasterised nor traced, and draw_hook does not see
  // them.
  if (hold_draws) {
    if (held_draw_hook) {
      const DrawCall call{EffectivePrim(), &DrawingContext(), texa, vertices, vertex_count, fogcol, (pabe & 1) != 0,
                          register_serial};
      held_draw_hook(call);
    }
    return;
  }
  // Declared outside the branch so that the timing lasts to the end of the function, taking in the
  // hook and the queued job.
  std::optional<Timed> timed;
  if (software_drawing) {
    timed.emplace(Section::kGsDrawing);
    Prepare();
  } else {
    setup_stale = true;
  }
  if (draw_hook) {
    // Earlier software jobs must be done before the hook runs, as it may depend on what they
    // wrote.
    FinishJobs();
    const DrawCall call{EffectivePrim(), &DrawingContext(), texa, vertices, vertex_count, fogcol, (pabe & 1) != 0,
                        register_serial};
    draw_hook(call);
  }
  if (trace_on) {
    // In split mode the decoder's sources belong to the decode thread: they print as 0.
    const bool split = detail::g_back.load(std::memory_order_acquire) != nullptr;
    const u64 p = EffectivePrim();
    const Context& c = DrawingContext();
    const Vertex& f = vertices[0];
    const Vertex& l = vertices[vertex_count != 0 ? vertex_count - 1 : 0];
    const u64 t = c.tex0;
    char line[512];
    std::snprintf(line, sizeof line,
                  "[gs] prim %llX tex0 tbp %X tbw %u psm %02X %ux%u cbp %X cpsm %u csm %u csa %u cld %u | "
                  "(%.1f,%.1f)-(%.1f,%.1f) uv (%u,%u)-(%u,%u) st (%.3f,%.3f)-(%.3f,%.3f) q %.3f-%.3f rgba "
                  "%02X%02X%02X%02X z %X-%X from %08X xyz %08X\n",
                  static_cast<unsigned long long>(p), static_cast<u32>(t & 0x3FFF), static_cast<u32>((t >> 14) & 0x3F),
                  static_cast<u32>((t >> 20) & 0x3F), 1u << ((t >> 26) & 15), 1u << ((t >> 30) & 15),
                  static_cast<u32>((t >> 37) & 0x3FFF), static_cast<u32>((t >> 51) & 15),
                  static_cast<u32>((t >> 55) & 1), static_cast<u32>((t >> 56) & 31), static_cast<u32>(t >> 61), f.x,
                  f.y, l.x, l.y, f.u, f.v, l.u, l.v, f.s, f.t, l.s, l.t, f.q, l.q, l.r, l.g, l.b, l.a, f.z, l.z,
                  split ? 0u : gif.colour_source, split ? 0u : gif.vertex_source);
    Trace(line);
    if (vertex_count == 3) {
      const Vertex& m = vertices[1];
      std::snprintf(line, sizeof line, "[gs]   middle vertex (%.1f,%.1f) st (%.4f,%.4f) q %.4f\n", m.x, m.y, m.s, m.t,
                    m.q);
      Trace(line);
    }
    std::snprintf(line, sizeof line, "[gs]   tex1 %llX clamp %llX texa %llX tfx %u tcc %u\n",
                  static_cast<unsigned long long>(c.tex1), static_cast<unsigned long long>(c.clamp),
                  static_cast<unsigned long long>(texa), static_cast<u32>((t >> 35) & 3),
                  static_cast<u32>((t >> 34) & 1));
    Trace(line);
    std::snprintf(
        line, sizeof line,
        "[gs]   frame fbp %X fbw %u psm %02X fbmsk %08X; zbuf zbp %X psm %02X zmsk %u; test %llX alpha %llX\n",
        static_cast<u32>(c.frame & 0x1FF), static_cast<u32>((c.frame >> 16) & 0x3F),
        static_cast<u32>((c.frame >> 24) & 0x3F), static_cast<u32>(c.frame >> 32), static_cast<u32>(c.zbuf & 0x1FF),
        static_cast<u32>((c.zbuf >> 24) & 15), static_cast<u32>((c.zbuf >> 32) & 1),
        static_cast<unsigned long long>(c.test), static_cast<unsigned long long>(c.alpha));
    Trace(line);
    DumpBefore();
  }
  // Queued last, so the trace and DumpBefore come before this primitive's own job exists.
  if (software_drawing && (prim & 7) != 7) QueueJob();
}

// Lets const readers such as Picture complete pending drawing first. The cast requires that the Gs
// itself is not a const object.
void Gs::Finish() const { const_cast<Gs*>(this)->FinishJobs(); }

// Software drawing, tracing and held draws each need Draw to run per primitive, which a run skips.
// A run also goes to draw_run_hook in place of draw_hook.
bool Gs::CanDrawRun() const {
  return FastRuns() && !software_drawing && draw_run_hook && !trace_on && !hold_draws;
}

void Gs::Native(const u32* words, u32 count) {
  if (record_file != nullptr) RecordNative(words, count);
  NativeUnrecorded(words, count, true);
}

bool Gs::NativeTakesPrim(const u32* words, u32 count) const {
  // The count test comes first because words[3] and words[4] are read below. Flag 4 asks for the
  // packet's PRIM to be written to the register, and all ones there means that it has none.
  if (count <= 4 || !native_hook || (words[0] & 4) == 0) return false;
  return (static_cast<u64>(words[3]) | static_cast<u64>(words[4]) << 32) != ~0ull;
}

void Gs::NativeUnrecorded(const u32* words, u32 count, bool decoder_copies) {
  // Cleared before the early return, so an earlier native draw cannot hold back a PATH1 packet
  // after this call.
  native_drawn = false;
  if (count <= 4 || !native_hook) return;
  const u32 flags = words[0];
  const u64 p = static_cast<u64>(words[3]) | static_cast<u64>(words[4]) << 32;
  const bool none = p == ~0ull;
  u64 base = prim;
  // Repeats what a PRIM write does: new serial and an empty queue. Without decoder_copies the
  // decoder's state is left alone.
  if (NativeTakesPrim(words, count)) {
    if (decoder_copies) {
      ++gif.register_writes[0];
      gif.prim = p;
    }
    prim = p;
    ++register_serial;
    vertex_count = 0;
    base = p;
  }
  // A PRIM given without flag 4 serves this call alone and leaves the register as it was; with
  // none given, the current register is used.
  const u64 source = none ? base : p;
  const u64 effective = (prmodecont & 1) ? source : (prmode & ~7ull) | (source & 7);
  FinishJobs();
  // The offsets are the decoder's: the context's XYOFFSET and SMODE2 hold the same values at
  // this point of the stream, on whichever thread decodes.
  const u32 ctx = (effective >> 9) & 1;
  const u64 off = contexts[ctx].xyoffset;
  // The same mask as in FormVertex, so native meshes and decoded vertices land on the same lines.
  const u32 mask = ((smode2 & 3) == 3 && !HalfOffset()) ? 0xFFF0u : 0xFFFFu;
  const NativeCall call{effective,
                        &contexts[ctx],
                        texa,
                        fogcol,
                        (pabe & 1) != 0,
                        words,
                        count,
                        static_cast<u32>(off & 0xFFFF),
                        static_cast<u32>((off >> 32) & 0xFFFF) & mask};
  // Arms the hold in Words if the hook drew the mesh and the packet did not have flag 4.
  if (native_hook(call) && (flags & 4) == 0) native_drawn = true;
}

void Gs::SetPrivileged(u32 address, u64 value) { GifDecode<Gs>::Privileged(gif, *this, address, value); }

void Gs::ApplyPrivileged(u32 address, u64 value) {
  if (u64* slot = PrivilegedSlot(*this, address)) *slot = value;
}

// Takes the drawing registers, the vertex queue, the transfer's progress, the CLUT and the whole
// decoder state. GS memory, the privileged registers and the draw counts are not in it.
std::shared_ptr<Gs::Saved> Gs::Save() const {
  auto s = std::make_shared<Saved>();
  s->contexts[0] = contexts[0];
  s->contexts[1] = contexts[1];
  s->prim = prim;
  s->prmode = prmode;
  s->prmodecont = prmodecont;
  s->texclut = texclut;
  s->texa = texa;
  s->fogcol = fogcol;
  s->dthe = dthe;
  s->colclamp = colclamp;
  s->pabe = pabe;
  s->bitbltbuf = bitbltbuf;
  s->trxpos = trxpos;
  s->trxreg = trxreg;
  s->trxdir = trxdir;
  std::copy(vertices, vertices + 3, s->vertices);
  s->vertex_count = vertex_count;
  s->transfer = transfer;
  s->cbp0 = cbp0;
  s->cbp1 = cbp1;
  // Shared, not copied: the snapshot holds good as long as a CLUT load swaps in another table
  // instead of editing this one.
  s->clut = clut_buffer;
  s->gif = gif;
  return s;
}

void Gs::Restore(const Saved& s) {
  contexts[0] = s.contexts[0];
  contexts[1] = s.contexts[1];
  prim = s.prim;
  prmode = s.prmode;
  prmodecont = s.prmodecont;
  texclut = s.texclut;
  texa = s.texa;
  fogcol = s.fogcol;
  dthe = s.dthe;
  colclamp = s.colclamp;
  pabe = s.pabe;
  bitbltbuf = s.bitbltbuf;
  trxpos = s.trxpos;
  trxreg = s.trxreg;
  trxdir = s.trxdir;
  std::copy(s.vertices, s.vertices + 3, vertices);
  vertex_count = s.vertex_count;
  transfer = s.transfer;
  cbp0 = s.cbp0;
  cbp1 = s.cbp1;
  clut_buffer = s.clut;
  gif = s.gif;
  // Counted on rather than restored, so a serial already handed out is not reused for different
  // register contents.
  ++register_serial;
}

void Gs::Keep(int path, const u32* words, u32 count) {
  if (keep_picture == nullptr || path < 1 || path > 3) return;
  std::vector<u32>& list = keep_picture->words[path - 1];
  GsPicture::Packet entry;
  entry.kind = 'W';
  entry.path = static_cast<u8>(path);
  // An index into the path's own list, taken before the words are appended; a pointer would break
  // when the vector grows. Packets of 8 and 4 words get first 0 and first 8.
  entry.first = static_cast<u32>(list.size());
  entry.count = count;
  keep_picture->packets.push_back(entry);
  list.insert(list.end(), words, words + count);
}

std::string Gs::Summary() const {
  char head[200];
  std::snprintf(head, sizeof head,
                "GIF tags: PATH1 %llu, PATH2 %llu, PATH3 %llu; image %llu quadwords; register writes:",
                static_cast<unsigned long long>(gif.tags[1]), static_cast<unsigned long long>(gif.tags[2]),
                static_cast<unsigned long long>(gif.tags[3]), static_cast<unsigned long long>(gif.image_quadwords));
  std::string text = head;
  for (int r = 0; r < 256; ++r) {
    if (gif.register_writes[r] == 0) continue;
    char item[32];
    std::snprintf(item, sizeof item, " %02X:%llu", r, static_cast<unsigned long long>(gif.register_writes[r]));
    text += item;
  }
  return text;
}

void Gs::Trace(const char* text) {
  if (trace_file != nullptr) std::fputs(text, trace_file);
}

// ---- transfers, CLUT loads and read-out ----

void Gs::StartTransfer(u64 v) {
  const u32 dir = static_cast<u32>(v & 3);
  trxdir = dir;
  gs::StartTransfer(transfer, dir);
  const TransferRect r = TransferRect::From(bitbltbuf, trxpos, trxreg);
  if (trace_on) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "[gs] transfer dir %u: src %X/%u psm %02X (%u,%u) -> dst %X/%u psm %02X (%u,%u), %ux%u\n", dir, r.sbp,
                  r.sbw, r.spsm, r.ssax, r.ssay, r.dbp, r.dbw, r.dpsm, r.dsax, r.dsay, r.rrw, r.rrh);
    Trace(line);
  }
  // A hook that takes the copy replaces both the touch calls and the copy in memory, but the
  // transfer is still counted and announced.
  if (dir == 2 && local_copy_hook) {
    FinishJobs();
    if (local_copy_hook(bitbltbuf, trxpos, trxreg)) {
      ++transfer_count;
      if (transferred_hook) transferred_hook();
      return;
    }
  }
  if (touch_hook) {
    // Directions 0 and 2 write the destination, and 1 and 2 read the source. Direction 0 stops
    // after the touch because its data arrives later through TransferBlock or HWREG.
    if (dir == 0 || dir == 2) Touch(r.dbp, r.dbw, r.dpsm, r.dsax, r.dsay, r.rrw, r.rrh, true);
    if (dir == 0 || dir == 3) return;
    Touch(r.sbp, r.sbw, r.spsm, r.ssax, r.ssay, r.rrw, r.rrh, false);
  }
  if (dir == 1) {
    LocalToHost();
  } else if (dir == 2) {
    LocalToLocal();
    if (transferred_hook) transferred_hook();
  }
}

namespace {

// Quadwords the running host-to-local transfer still takes: the count grows by what the
// transfer uses, so that it is the same however the data is cut.
u64 QuadwordsWanted(const HostToLocal& t, const TransferRect& r) {
  // Ten by three pixels at 24 bits are 90 bytes, or 6 quadwords. With one row, two pixels and 1
  // partial byte done, 18 pixels remain: 54 - 1 = 53 bytes, or 4 quadwords. An unlisted format
  // wants none.
  u64 bits = 0;
  switch (r.dpsm) {
    case kPsmCt32: case kPsmZ32: bits = 32; break;
    case kPsmCt24: case kPsmZ24: bits = 24; break;
    case kPsmCt16: case kPsmCt16S: case kPsmZ16: case kPsmZ16S: bits = 16; break;
    case kPsmT8: case kPsmT8H: bits = 8; break;
    case kPsmT4: case kPsmT4HL: case kPsmT4HH: bits = 4; break;
    default: return 0;
  }
  if (r.rrw == 0 || r.rrh == 0 || t.rows_done >= r.rrh) return 0;
  const u64 pixels = static_cast<u64>(r.rrh - t.rows_done) * r.rrw - t.pixels_done;
  u64 bytes = (pixels * bits + 7) / 8;
  // Bytes of a pixel that was cut by the last block have already arrived. The comparison keeps the
  // unsigned subtraction from wrapping.
  bytes = bytes > t.partial_bytes ? bytes - t.partial_bytes : 0;
  return (bytes + 15) / 16;
}

}  // namespace

void Gs::TransferBlock(const u8* data, u32 quadwords) {
  // The observer sees the data even when no transfer is active.
  if (image_observer) image_observer(data, 16 * quadwords);
  if (!transfer.active) return;
  FinishJobs();
  // Must come before TransferBytes, which advances the progress this count is worked out from.
  // Data beyond the rectangle is not counted.
  transfer_count += std::min<u64>(quadwords, QuadwordsWanted(transfer, TransferRect::From(bitbltbuf, trxpos, trxreg)));
  TransferBytes(data, 16ull * quadwords);
}

void Gs::TransferBytes(const u8* data, u64 bytes) {
  // The rectangle is rebuilt from the registers for each piece of data, so changing them in
  // mid-transfer changes where the rest goes.
  const TransferRect r = TransferRect::From(bitbltbuf, trxpos, trxreg);
  if (TransferData(memory, transfer, r, data, bytes) && transferred_hook) transferred_hook();
}

// Reads the whole rectangle at once into host_readback, from which ReadHostQwords takes it later.
// Pending jobs finish first so that their pixels are in it.
void Gs::LocalToHost() {
  FinishJobs();
  gs::LocalToHost(memory, TransferRect::From(bitbltbuf, trxpos, trxreg), host_readback);
}

u64 Gs::HostReadbackQwords() const { return host_readback.Qwords(); }

u64 Gs::ReadHostQwords(u8* dst, u64 quadwords) { return host_readback.Read(dst, quadwords); }

void Gs::ClearHostReadback() { host_readback.Clear(); }

void Gs::LocalToLocal() {
  const Timed timed(Section::kGsImageTransfers);
  FinishJobs();
  ++transfer_count;
  gs::LocalToLocal(memory, TransferRect::From(bitbltbuf, trxpos, trxreg));
}

void Gs::Touch(u32 bp, u32 bw, u32 psm, u32 x, u32 y, u32 w, u32 h, bool write) const {
  if (!touch_hook) return;
  // The last touch and the coverage buffer change even in a const Gs. The coverage data is reused,
  // so a cover hook must not hold on to the pointer.
  last_touch = LastTouch{bp, bw, psm, x, y, w, h, write};
  const TouchRange range = PlanTouch(bp, bw, psm, x, y, w, h, write, static_cast<bool>(cover_hook), &coverage_);
  if (range.covered) {
    cover_hook(range.first, range.end, coverage_.data());
  } else {
    touch_hook(range.first, range.end, write);
  }
}

void Gs::LoadClut(u64 tex0) {
  // Passes cbp0 and cbp1 by address as the state behind the decision, which is why Save and
  // Restore carry them along with the table.
  if (!ClutLoadWanted(tex0, &cbp0, &cbp1)) return;
  // Earlier primitives may have drawn the palette, so they must reach memory before it is read.
  FinishJobs();
  ++clut_load_count;
  // When the hook takes the load, the software table keeps its old contents, though the load is
  // already counted.
  if (clut_hook && clut_hook(tex0, texa)) return;
  if (touch_hook) {
    const ClutArea area = ClutReadArea(tex0, texclut);
    if (area.csm2) {
      Touch(area.bp, area.bw, area.psm, area.x, area.y, area.w, area.h, false);
    } else {
      const u32 cbp = static_cast<u32>((tex0 >> 37) & 0x3FFF);
      touch_hook(cbp, cbp + 8, false);
    }
  }
  clut_buffer = gs::LoadClut(memory, tex0, texclut, texa, *clut_buffer);
}

namespace {
DisplayRegisters Display(const Gs& gs) {
  DisplayRegisters d;
  d.pmode = gs.pmode;
  d.smode2 = gs.smode2;
  d.dispfb1 = gs.dispfb1;
  d.dispfb2 = gs.dispfb2;
  d.display1 = gs.display1;
  d.display2 = gs.display2;
  return d;
}
}  // namespace

// Finishes drawing, chooses the displayed rectangle, announces the read and then copies it. On
// false the outputs are untouched.
bool Gs::Picture(std::vector<u32>* out, u32* width, u32* height) const {
  Finish();
  PictureSource source;
  if (!ChoosePicture(Display(*this), &source)) return false;
  // FBP counts pages while Touch takes blocks, 32 to a page: page 70 is block 2240. The hook is
  // told before ReadPicture reads memory.
  Touch(source.fbp * 32, source.fbw, source.psm, source.dbx, source.dby, source.width, source.shown_lines, false);
  ReadPicture(memory, source, out);
  *width = source.width;
  *height = source.height;
  return true;
}

u32 Gs::ShownLines() const { return gs::ShownLines(Display(*this)); }

bool Gs::WriteBmp(const std::string& path) const {
  std::vector<u32> pixels;
  u32 width = 0, height = 0;
  if (!Picture(&pixels, &width, &height)) return false;
  return WriteBmpFile(path, pixels.data(), width, height);
}

// ---- what the run uses ----

void SetTrace(bool on) { TheGs().trace_on = on; }
// Includes held primitives and those that just went to a hook, since Draw counts before it decides
// what to do.
u64 Primitives() { return TheGs().draws; }
u64 PixelsWritten() { return TheGs().pixels_written; }
void FinishJobs() { TheGs().FinishJobs(); }
std::string Summary() { return TheGs().Summary(); }

}  // namespace gs
}  // namespace zo2zori
