// The native replacement of the guest MPEG library: the table of replaced routines and their
// installation, the sessions, the fall-back to the game's routines, the control routines, the
// demultiplexing routines with the stream callbacks, and the picture routine, which drains the
// stream the game queues for the IPU into the session's decoder and calls the game's callbacks
// while it waits for data.
//
// Everything runs on the EE thread inside the calling guest thread, one call at a time; a game
// callback may call the library again, so a routine holds its session for its whole call.
#include "host/movie/sce_mpeg.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/kernel/threads.h"
#include "host/movie/ipu.h"
#include "host/movie/mpeg2_decoder.h"
#include "host/movie/native_video.h"
#include "host/movie/pss_demux.h"
#include "lifted/context.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

// The IPU input is drained in portions of about this many bytes.
constexpr u64 kDrainBytes = 16384;
// The waiting passes of one picture call, and the kind-4 callback every 16th of them.
constexpr u32 kWaitPasses = 4096;
// Demultiplexing feeds the guest's bytes in pieces of at most this many.
constexpr u64 kDemuxPiece = 65536;
// A work area smaller than this takes no stream payloads; the stream block takes its first 64.
constexpr u32 kMinWorkSize = 320;
constexpr u32 kStreamBlockBytes = 64;
constexpr u32 kCallbackBlockBytes = 64;
// Guest RAM's macroblock of 32-bit colour output.
constexpr u64 kMacroblockBytes = 1024;

// A guest function with its data word, as the game registered it.
struct GuestCall {
  u32 function = 0;
  u32 data = 0;
};

struct StreamKey {
  i32 type;
  i32 channel;
  bool operator==(const StreamKey&) const = default;
};
struct StreamKeyHash {
  std::size_t operator()(const StreamKey& k) const {
    return static_cast<u32>(k.type << 8) ^ static_cast<u32>(k.channel);
  }
};

struct MpegSession {
  u32 record = 0;
  u32 work = 0;
  u32 work_size = 0;
  bool ended = false;
  u32 pictures = 0;
  Mpeg2Decoder decoder;
  PssDemuxer demuxer;
  NativeVideoSync sync;
  std::unordered_map<i32, GuestCall> callbacks;
  std::unordered_map<StreamKey, GuestCall, StreamKeyHash> stream_callbacks;
  // The guest thread of the demultiplexing call in progress, whose context the stream
  // callbacks run on (null outside one).
  lifted::Context* demux_ctx = nullptr;
  // One drain's bytes, kept to be used again.
  std::vector<u8> drained;
};

using Session = std::shared_ptr<MpegSession>;

struct State {
  std::unordered_map<u32, Session> sessions;
  // The game's own routine at each replaced address.
  std::unordered_map<u32, HostFunction> game_routines;
  const FunctionEntry* table = nullptr;
  u64 count = 0;
  // sceMpegGetPicture also writes the picture into the guest's output buffer.
  bool fill = false;
};

State& Replacement() {
  static State state;
  return state;
}

// A movie session exists (from the first create to the last delete or the movie player's end).
bool g_sce_mpeg_native_active = false;

void ResetSceMpeg() {
  Replacement() = State{};
  g_sce_mpeg_native_active = false;
}

const testing::ResetHook kReset("sce mpeg", 10, ResetSceMpeg);

// ---- registers ----

// a0-a3, then t0 (n = 4), low 32 bits.
u32 Arg(const lifted::Context& ctx, int n) { return static_cast<u32>(ctx.gpr[lifted::kA0 + n]); }
u64 SignExtend(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }
void SetV0(lifted::Context& ctx, u64 v) { ctx.gpr[lifted::kV0] = v; }

Session Find(u32 record) {
  const auto it = Replacement().sessions.find(record);
  return it == Replacement().sessions.end() ? nullptr : it->second;
}

// The game's own routine at the guest address this call was dispatched through; null when none.
HostFunction GameRoutineOfThisCall() {
  const std::vector<u32>* calls = CurrentCalls();
  if (calls == nullptr || calls->empty()) return nullptr;
  const auto it = Replacement().game_routines.find(calls->back());
  return it == Replacement().game_routines.end() ? nullptr : it->second;
}

// With native video off, runs the game's own routine on ctx (true: the caller returns at once).
bool FallbackIfDisabled(lifted::Context& ctx) {
  if (NativeVideoEnabled()) return false;
  const HostFunction game = GameRoutineOfThisCall();
  if (game == nullptr) return false;
  game(ctx);
  return true;
}

// ---- calls of the game's code ----

// Keeps the whole context for the scope and puts it back at the end, but for the loop budget and
// the preempt word, which stay as the guest code left them.
class SavedContext {
 public:
  explicit SavedContext(lifted::Context& ctx) : ctx_(ctx), saved_(ctx) {}
  ~SavedContext() {
    constexpr std::size_t kBudget = offsetof(lifted::Context, budget);
    constexpr std::size_t kAfterBudget = kBudget + sizeof(i64);
    constexpr std::size_t kPreempt = offsetof(lifted::Context, preempt);
    constexpr std::size_t kAfterPreempt = kPreempt + sizeof(i32);
    auto* to = reinterpret_cast<unsigned char*>(&ctx_);
    const auto* from = reinterpret_cast<const unsigned char*>(&saved_);
    std::memcpy(to, from, kBudget);
    std::memcpy(to + kAfterBudget, from + kAfterBudget, kPreempt - kAfterBudget);
    std::memcpy(to + kAfterPreempt, from + kAfterPreempt, sizeof(lifted::Context) - kAfterPreempt);
  }
  SavedContext(const SavedContext&) = delete;
  SavedContext& operator=(const SavedContext&) = delete;

 private:
  lifted::Context& ctx_;
  lifted::Context saved_;
};

struct CallbackResult {
  i32 result = 0;  // v0 of the callback
  u32 block = 0;   // the callback block's guest address; 0 when no callback ran
};

// Calls the session's callback of kind 1, 4 or 5 on the calling guest thread, with a 64-byte
// block holding the kind below its stack pointer.
CallbackResult CallCallback(MpegSession& s, i32 kind, lifted::Context& ctx) {
  const auto it = s.callbacks.find(kind);
  if (it == s.callbacks.end() || it->second.function == 0) return {};
  const GuestCall call = it->second;
  CallbackResult r;
  SavedContext saved(ctx);
  const u32 block = static_cast<u32>(ctx.gpr[lifted::kSp]) - kCallbackBlockBytes;
  ctx.gpr[lifted::kSp] = SignExtend(block);
  u8 bytes[kCallbackBlockBytes] = {};
  const u32 k = static_cast<u32>(kind);
  std::memcpy(bytes, &k, 4);
  GuestMemory().WriteBytes(block, bytes, sizeof bytes);
  ctx.gpr[lifted::kA0] = s.record;
  ctx.gpr[lifted::kA1] = block;
  ctx.gpr[lifted::kA2] = call.data;
  Dispatch(ctx, call.function);
  r.result = static_cast<i32>(ctx.gpr[lifted::kV0]);
  r.block = block;
  return r;
}

// A private stream payload back to the game: through the stream callback of its channel (type
// 2 before type 1), in pieces that fit the work area after its 64-byte stream block.
void DeliverStream(MpegSession& s, u8 sub_stream, const u8* data, std::size_t size, u64 pts, bool has_pts) {
  if (s.demux_ctx == nullptr) return;
  const i32 channel = sub_stream & 0x0F;
  auto it = s.stream_callbacks.find({2, channel});
  if (it == s.stream_callbacks.end()) it = s.stream_callbacks.find({1, channel});
  if (it == s.stream_callbacks.end()) return;
  const GuestCall call = it->second;
  if (call.function == 0 || s.work == 0 || s.work_size < kMinWorkSize || size == 0) return;
  const u32 room = s.work_size - kStreamBlockBytes;
  const u32 payload = s.work + kStreamBlockBytes;
  Memory& memory = GuestMemory();
  lifted::Context& ctx = *s.demux_ctx;
  for (std::size_t at = 0; at < size; at += room) {
    const u32 n = static_cast<u32>(std::min<std::size_t>(room, size - at));
    memory.WriteBytes(payload, data + at, n);
    u8 block[32];
    const u32 head[4] = {5, 0, payload, n};
    const u64 stamps[2] = {has_pts ? pts : ~u64{0}, ~u64{0}};
    std::memcpy(block, head, 16);
    std::memcpy(block + 16, stamps, 16);
    memory.WriteBytes(s.work, block, sizeof block);
    SavedContext saved(ctx);
    ctx.gpr[lifted::kA0] = s.record;
    ctx.gpr[lifted::kA1] = s.work;
    ctx.gpr[lifted::kA2] = call.data;
    Dispatch(ctx, call.function);
  }
}

// ---- the routines: control ----

void HleSceMpegInit(lifted::Context& ctx) {
  if (FallbackIfDisabled(ctx)) return;
  Replacement().fill = std::getenv("ZO2ZORI_NATIVE_VIDEO_FILL_VOBUF") != nullptr;
  SetV0(ctx, 0);
}

void HleSceMpegCreate(lifted::Context& ctx) {
  if (FallbackIfDisabled(ctx)) return;
  const u32 record = Arg(ctx, 0), work = Arg(ctx, 1), work_size = Arg(ctx, 2);
  // The game's own create sets up the record and its library's state in every case.
  if (const HostFunction game = GameRoutineOfThisCall()) game(ctx);
  auto s = std::make_shared<MpegSession>();
  s->record = record;
  s->work = work;
  s->work_size = work_size;
  s->sync.Reset(0);
  MpegSession* session = s.get();
  s->demuxer.SetVideoCallback([session](const u8* data, std::size_t size, u64 pts, bool has_pts) {
    if (data != nullptr && size != 0) session->decoder.Feed(data, size, pts, has_pts);
  });
  s->demuxer.SetAudioCallback([session](u8 sub_stream, const u8* data, std::size_t size, u64 pts, bool has_pts) {
    DeliverStream(*session, sub_stream, data, size, pts, has_pts);
  });
  Replacement().sessions[record] = std::move(s);
  g_sce_mpeg_native_active = true;
  if (record != 0) {
    Memory& memory = GuestMemory();
    memory.Write(record + 0, 0, 4);
    memory.Write(record + 4, 0, 4);
    memory.Write(record + 8, 0, 4);
    memory.Write(record + 32, 0, 8);
  }
  Note("native_video sceMpegCreate", "native video: sceMpegCreate intercepted (GPU YUV420 path active)");
  SetV0(ctx, SignExtend(record));
}

void HleSceMpegDelete(lifted::Context& ctx) {
  if (FallbackIfDisabled(ctx)) return;
  Replacement().sessions.erase(Arg(ctx, 0));
  if (Replacement().sessions.empty()) {
    g_sce_mpeg_native_active = false;
    ClearNativeVideoFrame();
  }
  SetV0(ctx, 0);
}

void HleSceMpegAddCallback(lifted::Context& ctx) {
  if (FallbackIfDisabled(ctx)) return;
  if (const Session s = Find(Arg(ctx, 0))) {
    s->callbacks[static_cast<i32>(Arg(ctx, 1))] = GuestCall{Arg(ctx, 2), Arg(ctx, 3)};
  }
  SetV0(ctx, 0);
}

void HleSceMpegAddStrCallback(lifted::Context& ctx) {
  if (FallbackIfDisabled(ctx)) return;
  if (const Session s = Find(Arg(ctx, 0))) {
    const StreamKey key{static_cast<i32>(Arg(ctx, 1)), static_cast<i32>(Arg(ctx, 2))};
    s->stream_callbacks[key] = GuestCall{Arg(ctx, 3), Arg(ctx, 4)};
  }
  SetV0(ctx, 0);
}

void HleSceMpegReset(lifted::Context& ctx) {
  if (FallbackIfDisabled(ctx)) return;
  if (const Session s = Find(Arg(ctx, 0))) {
    s->decoder.Reset();
    s->demuxer.Reset();
    s->sync.Reset(0);
    s->ended = false;
    s->pictures = 0;
  }
  IpuResetState();
  SetV0(ctx, 0);
}

void HleSceMpegIsEnd(lifted::Context& ctx) {
  if (FallbackIfDisabled(ctx)) return;
  const Session s = Find(Arg(ctx, 0));
  SetV0(ctx, s != nullptr && s->ended ? 1 : 0);
}

void HleSceMpegIsRefIErr(lifted::Context& ctx) {
  if (FallbackIfDisabled(ctx)) return;
  SetV0(ctx, 0);
}

void HleSceMpegSetDecodeMode(lifted::Context& ctx) {
  if (FallbackIfDisabled(ctx)) return;
  SetV0(ctx, 0);
}

// ---- the routines: demultiplexing ----

// sceMpegDemuxPss (ring false: the data is its own ring) and sceMpegDemuxPssRing: the guest's
// bytes to the session's demultiplexer, read modulo the ring when the data lies in it, in pieces
// of at most 64 KiB; a part of the ring that cannot be reached directly is fed as zeros.
void DemuxImpl(lifted::Context& ctx, bool ring) {
  const u32 record = Arg(ctx, 0), data = Arg(ctx, 1), size = Arg(ctx, 2);
  const u32 ring_start = ring ? Arg(ctx, 3) : data;
  const u32 ring_size = ring ? Arg(ctx, 4) : size;
  const Session s = Find(record);
  if (s == nullptr || size == 0) {
    SetV0(ctx, 0);
    return;
  }
  struct DemuxCall {
    MpegSession& session;
    lifted::Context* outer;
    DemuxCall(MpegSession& s, lifted::Context& ctx) : session(s), outer(std::exchange(s.demux_ctx, &ctx)) {}
    ~DemuxCall() { session.demux_ctx = outer; }
  } call(*s, ctx);
  const bool wraps = ring_size != 0 && ring_start <= data && u64{data} < u64{ring_start} + ring_size;
  Memory& memory = GuestMemory();
  std::vector<u8> piece(std::min<u64>(size, kDemuxPiece));
  u64 done = 0;
  u64 offset = wraps ? data - ring_start : 0;  // within the ring
  while (done < size) {
    const u32 at = wraps ? static_cast<u32>(ring_start + offset) : data;
    const u64 length = wraps ? std::min<u64>(size - done, ring_size - offset) : size;
    const u8* host = memory.Translate(at, static_cast<u32>(length));
    for (u64 from = 0; from < length; from += piece.size()) {
      const std::size_t n = static_cast<std::size_t>(std::min<u64>(piece.size(), length - from));
      if (host != nullptr) {
        std::memcpy(piece.data(), host + from, n);
      } else {
        std::memset(piece.data(), 0, n);
      }
      s->demuxer.Feed(piece.data(), n);
    }
    done += length;
    offset = 0;
  }
  if (s->demuxer.Ended()) s->ended = true;
  SetV0(ctx, SignExtend(size));
}

void HleSceMpegDemuxPss(lifted::Context& ctx) {
  if (FallbackIfDisabled(ctx)) return;
  DemuxImpl(ctx, false);
}

void HleSceMpegDemuxPssRing(lifted::Context& ctx) {
  if (FallbackIfDisabled(ctx)) return;
  DemuxImpl(ctx, true);
}

// ---- the routines: pictures ----

bool StreamEnded(MpegSession& s) { return s.demuxer.Ended() || s.decoder.SequenceEnded(); }

bool Decode(MpegSession& s, Yuv420Frame* picture) { return s.decoder.DecodeNextFrame(picture); }

// Moves about 16 KiB of what the game queued for the IPU into the decoder; false when none came.
bool Drain(MpegSession& s) {
  s.drained.clear();
  if (IpuDrainToChannel(&s.drained, kDrainBytes) == 0) return false;
  s.decoder.Feed(s.drained.data(), s.drained.size(), 0, false);
  return true;
}

// The next picture of the session, draining the IPU input and calling the game's callbacks for
// more data; false when none came this call.
bool NextPicture(MpegSession& s, lifted::Context& ctx, Yuv420Frame* picture) {
  CallCallback(s, 4, ctx);
  if (Decode(s, picture)) return true;
  if (Drain(s) && Decode(s, picture)) return true;
  if (s.callbacks.count(1) != 0) {
    for (u32 pass = 0; !StreamEnded(s); ++pass) {
      if (Drain(s) && Decode(s, picture)) return true;
      const auto it = s.callbacks.find(1);
      if (it == s.callbacks.end() || it->second.function == 0) break;
      const i32 r = CallCallback(s, 1, ctx).result;
      if (Drain(s) && Decode(s, picture)) return true;
      if (Decode(s, picture)) return true;
      if (r <= 0 || StreamEnded(s)) break;
      if ((pass & 15) == 15) CallCallback(s, 4, ctx);
      if (pass == kWaitPasses - 1) break;
    }
  } else if (!StreamEnded(s)) {
    if (Drain(s) && Decode(s, picture)) return true;
  }
  if (StreamEnded(s)) {
    if (s.decoder.Flush(picture)) return true;
    s.ended = true;
  }
  return false;
}

// The picture as IPU colour macroblocks into the guest's buffer: no more macroblocks than the
// picture has, however large the buffer claims to be.
void FillBuffer(const Yuv420Frame& picture, u32 buffer, u32 room) {
  const u64 picture_macroblocks = u64{(picture.width + 15) / 16} * ((picture.height + 15) / 16);
  const u64 n = std::min<u64>(room, picture_macroblocks);
  const u64 bytes = n * kMacroblockBytes;
  if (n == 0 || bytes > 0xFFFFFFFFu) return;
  u8* host = GuestMemory().Translate(buffer, static_cast<u32>(bytes));
  if (host == nullptr) return;
  const bool nearest = NativeVideoNearestChroma();
  if (reinterpret_cast<std::uintptr_t>(host) % alignof(u32) == 0) {
    Yuv420ToIpuMacroblocks(picture, reinterpret_cast<u32*>(host), static_cast<u32>(n), nearest);
    return;
  }
  std::vector<u32> words(n * 256);
  Yuv420ToIpuMacroblocks(picture, words.data(), static_cast<u32>(n), nearest);
  std::memcpy(host, words.data(), bytes);
}

void HleSceMpegGetPicture(lifted::Context& ctx) {
  if (FallbackIfDisabled(ctx)) return;
  const u32 record = Arg(ctx, 0), buffer = Arg(ctx, 1), room = Arg(ctx, 2);
  const Session s = Find(record);
  if (s == nullptr) {
    SetV0(ctx, ~u64{0});
    return;
  }
  Yuv420Frame picture;
  if (!NextPicture(*s, ctx, &picture)) {
    SetV0(ctx, 0);
    return;
  }
  const CallbackResult stamp = CallCallback(*s, 5, ctx);
  if (stamp.block != 0) {
    const i64 pts = static_cast<i64>(GuestMemory().Read(stamp.block + 8, 8));
    if (pts >= 0 && !picture.has_pts) {
      picture.pts = static_cast<u64>(pts);
      picture.has_pts = true;
    }
  }
  ++s->pictures;
  if (record != 0) {
    Memory& memory = GuestMemory();
    memory.Write(record + 0, picture.width, 4);
    memory.Write(record + 4, picture.height, 4);
    memory.Write(record + 8, s->pictures, 4);
    memory.Write(record + 16, picture.pts, 8);
    memory.Write(record + 24, picture.pts, 8);
    memory.Write(record + 40, picture.has_pts ? 1 : 0, 8);
    memory.Write(record + 48, picture.has_pts ? 1 : 0, 8);
  }
  PublishNativeVideoFrame(picture);
  if (buffer != 0 && room != 0 && Replacement().fill) FillBuffer(picture, buffer, room);
  SetV0(ctx, 0);
}

// ---- the table ----

struct MpegRoutine {
  const char* name;
  HostFunction host;
};

constexpr MpegRoutine kMpegRoutines[] = {
    {"sceMpegInit", HleSceMpegInit},
    {"sceMpegCreate", HleSceMpegCreate},
    {"sceMpegDelete", HleSceMpegDelete},
    {"sceMpegAddCallback", HleSceMpegAddCallback},
    {"sceMpegAddStrCallback", HleSceMpegAddStrCallback},
    {"sceMpegReset", HleSceMpegReset},
    {"sceMpegIsEnd", HleSceMpegIsEnd},
    {"sceMpegIsRefIErr", HleSceMpegIsRefIErr},
    {"sceMpegSetDecodeMode", HleSceMpegSetDecodeMode},
    {"sceMpegDemuxPssRing", HleSceMpegDemuxPssRing},
    {"sceMpegDemuxPss", HleSceMpegDemuxPss},
    {"sceMpegGetPicture", HleSceMpegGetPicture},
    {"sceMpegGetPictureRAW8", HleSceMpegGetPicture},
};

const MpegRoutine* RoutineNamed(const char* name) {
  for (const MpegRoutine& r : kMpegRoutines) {
    if (std::strcmp(r.name, name) == 0) return &r;
  }
  return nullptr;
}

}  // namespace

void InstallSceMpegOverrides(const FunctionEntry* table, u64 count) {
  State& s = Replacement();
  s.table = table;
  s.count = count;
  if (table == nullptr) return;
  for (u64 i = 0; i < count; ++i) {
    const FunctionEntry& row = table[i];
    if (row.name == nullptr) continue;
    const MpegRoutine* routine = RoutineNamed(row.name);
    if (routine == nullptr) continue;
    s.game_routines[row.address] = row.function;
    Override(row.address, routine->host, routine->name);
    Note(std::string("sdk ") + routine->name,
         std::string("SDK routine ") + routine->name + " runs via native MPEG-2 video HLE");
  }
}

bool RegisterSceMpegFunction(const char* name, u32 guest_address) {
  if (name == nullptr || guest_address == 0) return false;
  const MpegRoutine* routine = RoutineNamed(name);
  if (routine == nullptr) return false;
  State& s = Replacement();
  if (s.table != nullptr) {
    for (u64 i = 0; i < s.count; ++i) {
      if (s.table[i].address == guest_address && s.table[i].function != nullptr) {
        s.game_routines[guest_address] = s.table[i].function;
        break;
      }
    }
  }
  const auto known = s.game_routines.find(guest_address);
  if (known == s.game_routines.end() || known->second == nullptr) {
    // Native video off cannot reach the game's routine here: say so once.
    Note("native_video no routine " + Hex(guest_address),
         std::string("native video: ") + routine->name + " at " + Hex(guest_address) +
             " has no translated routine to fall back to; it runs natively even with native video off");
  }
  Override(guest_address, routine->host, routine->name);
  return true;
}

bool SceMpegNativeActive() { return g_sce_mpeg_native_active && HasNativeVideoFrame() && NativeVideoEnabled(); }

void OnFmvPlaybackEnd() {
  g_sce_mpeg_native_active = false;
  ClearNativeVideoFrame();
}

}  // namespace zo2zori
