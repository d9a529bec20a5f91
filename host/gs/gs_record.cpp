// GS stream records: the header and state snapshot of BeginRecord, the taps' records, the end of
// a record; and --gs-replay, which plays a record back through the software GS (or, with
// ZO2ZORI_REPLAY_GPU, through the GPU bridge, its native meshes made again first) and writes one
// picture per recorded frame, the GS trace and the final GS memory. With ZO2ZORI_REPLAY_BLEND it
// first puts a picture blended from each two recorded frames between them.
#include "host/gs/gs_record.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "host/base/profile.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/gs/gs_blend.h"
#include "host/gs/gs_draw.h"
#include "host/gs/gs_thread.h"

namespace zo2zori {

namespace {

// ZO2ZORI_REPLAY_NO_NATIVE and ZO2ZORI_REPLAY_STOP_PRIM, read on first use.
std::atomic<int> g_no_native{-1};
std::atomic<i64> g_stop{-2};

void ResetReplay() {
  g_no_native = -1;
  g_stop = -2;
}

const testing::ResetHook kReset("gs replay", 17, ResetReplay);

bool NoNative() {
  int v = g_no_native.load();
  if (v < 0) {
    v = std::getenv("ZO2ZORI_REPLAY_NO_NATIVE") != nullptr ? 1 : 0;
    g_no_native = v;
  }
  return v == 1;
}

i64 StopPrim() {
  i64 v = g_stop.load();
  if (v == -2) {
    const char* s = std::getenv("ZO2ZORI_REPLAY_STOP_PRIM");
    v = s != nullptr ? std::strtoll(s, nullptr, 10) : -1;
    if (v < 0) v = -1;
    g_stop = v;
  }
  return v;
}

u64 ThreadCpuNs() {
  timespec t;
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<u64>(t.tv_sec) * 1000000000ull + static_cast<u64>(t.tv_nsec);
}

u32 U32(const u8* p) {
  u32 v;
  std::memcpy(&v, p, 4);
  return v;
}

u64 U64(const u8* p) {
  u64 v;
  std::memcpy(&v, p, 8);
  return v;
}

// ---- writing ----

// The path of an open file, for its error line.
std::string NameOf(FILE* file) {
  char link[64], path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fileno(file));
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return "the GS record";
  path[n] = 0;
  return path;
}

// Writes bytes to the record's file; a failed write stops the record with one line.
bool Put(gs::Gs& gs, FILE* file, const void* data, size_t bytes) {
  if (gs.record_failed) return false;
  if (bytes == 0 || std::fwrite(data, 1, bytes, file) == bytes) return true;
  const int e = errno;
  gs.record_failed = true;
  std::fprintf(stderr, "gs record: cannot write %s (%s): the record ends here\n", gs.record_name.c_str(),
               e != 0 ? std::strerror(e) : "short write");
  return false;
}

bool PutRegister(gs::Gs& gs, FILE* file, u8 kind, u32 reg, u64 value) {
  u8 r[13];
  r[0] = kind;
  std::memcpy(r + 1, &reg, 4);
  std::memcpy(r + 5, &value, 8);
  return Put(gs, file, r, sizeof r);
}

}  // namespace

double ThreadCpuMs() {
  timespec t;
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BeginGsRecord(std::FILE* file) { gs::TheGs().BeginRecord(file); }

namespace gs {

bool PutRecordBytes(FILE* file, const void* data, size_t bytes) { return Put(TheGs(), file, data, bytes); }

void Gs::BeginRecord(FILE* file) {
  // A record already running is ended properly first: its final 'V', its file closed.
  if (record_file != nullptr) EndRecord();
  record_file = nullptr;
  record_failed = false;
  if (file == nullptr) return;
  FinishJobs();
  record_name = NameOf(file);
  Put(*this, file, "GSRP1", 5);
  Put(*this, file, memory.Data(), kMemoryBytes);
  for (u32 n = 0; n < 2; ++n) {
    const Context& c = contexts[n];
    PutRegister(*this, file, 'R', 0x06 + n, (c.tex0 & ~(7ull << 61)) | 1ull << 61);
    PutRegister(*this, file, 'R', 0x08 + n, c.clamp);
    PutRegister(*this, file, 'R', 0x14 + n, c.tex1);
    PutRegister(*this, file, 'R', 0x18 + n, c.xyoffset);
    PutRegister(*this, file, 'R', 0x34 + n, c.miptbp1);
    PutRegister(*this, file, 'R', 0x36 + n, c.miptbp2);
    PutRegister(*this, file, 'R', 0x40 + n, c.scissor);
    PutRegister(*this, file, 'R', 0x42 + n, c.alpha);
    PutRegister(*this, file, 'R', 0x47 + n, c.test);
    PutRegister(*this, file, 'R', 0x4A + n, c.fba);
    PutRegister(*this, file, 'R', 0x4C + n, c.frame);
    PutRegister(*this, file, 'R', 0x4E + n, c.zbuf);
  }
  const std::pair<u32, u64> general[] = {{0x1A, prmodecont}, {0x1B, prmode},   {0x1C, texclut},  {0x3B, texa},
                                         {0x3D, fogcol},     {0x45, dthe},     {0x46, colclamp}, {0x49, pabe},
                                         {0x50, bitbltbuf},  {0x51, trxpos},   {0x52, trxreg}};
  for (const auto& [reg, value] : general) PutRegister(*this, file, 'R', reg, value);
  PutRegister(*this, file, 'R', 0x0A, static_cast<u64>(gif.fog & 0xFF) << 56);
  PutRegister(*this, file, 'R', 0x00, prim);
  PutRegister(*this, file, 'R', 0x01, gif.rgbaq);
  PutRegister(*this, file, 'R', 0x02, gif.st);
  PutRegister(*this, file, 'R', 0x03, gif.uv);
  const std::pair<u32, u64> privileged[] = {{0x12000000, pmode},    {0x12000070, dispfb1}, {0x12000080, display1},
                                            {0x12000090, dispfb2},  {0x120000A0, display2}, {0x120000E0, bgcolor}};
  for (const auto& [address, value] : privileged) PutRegister(*this, file, 'P', address, value);
  if (record_hook && !record_failed) record_hook(file);
  // The file stays the record's (EndRecord closes it) even when a write failed.
  record_file = file;
}

void Gs::EndRecord() {
  if (record_file == nullptr) return;
  FILE* file = record_file;
  RecordBlank();
  const bool failed = record_failed;
  record_file = nullptr;
  record_failed = false;
  if (std::fclose(file) != 0 && !failed) {
    std::fprintf(stderr, "gs record: cannot write %s (%s): the record ends here\n", record_name.c_str(),
                 std::strerror(errno));
  }
}

void Gs::RecordWords(int path, const u32* words, u32 count) {
  u8 head[6];
  head[0] = 'W';
  head[1] = static_cast<u8>(path);
  const u32 bytes = 4 * count;
  std::memcpy(head + 2, &bytes, 4);
  if (Put(*this, record_file, head, sizeof head)) Put(*this, record_file, words, bytes);
}

void Gs::RecordPrivileged(u32 address, u64 value) { PutRegister(*this, record_file, 'P', address, value); }

void Gs::RecordNative(const u32* words, u32 count) {
  u8 head[5];
  head[0] = 'N';
  std::memcpy(head + 1, &count, 4);
  if (Put(*this, record_file, head, sizeof head)) Put(*this, record_file, words, 4ull * count);
}

void Gs::RecordBlank() {
  if (record_file != nullptr) Put(*this, record_file, "V", 1);
}

// ---- reading ----

bool ReadRecord(const u8* stream, size_t size, size_t offset, RecordView* r) {
  if (offset >= size) return false;
  const size_t left = size - offset;
  const u8* p = stream + offset;
  *r = RecordView{};
  r->kind = p[0];
  r->offset = offset;
  switch (p[0]) {
    case 'R':
    case 'P':
      if (left < 13) return false;
      r->reg = U32(p + 1);
      r->value = U64(p + 5);
      r->size = 13;
      return true;
    case 'M': {
      if (left < 13) return false;
      const u64 count = U32(p + 9);
      if (count > (left - 13) / 4) return false;
      r->value = U64(p + 1);
      r->words = static_cast<u32>(count);
      r->data = p + 13;
      r->size = 13 + 4 * count;
      return true;
    }
    case 'W': {
      if (left < 6) return false;
      const u32 bytes = U32(p + 2);
      if (p[1] < 1 || p[1] > 3 || bytes % 4 != 0 || bytes > left - 6) return false;
      r->path = p[1];
      r->words = bytes / 4;
      r->data = p + 6;
      r->size = 6 + static_cast<size_t>(bytes);
      return true;
    }
    case 'N': {
      if (left < 5) return false;
      const u64 count = U32(p + 1);
      if (count > kRecordMaxNative || count > (left - 5) / 4) return false;
      r->words = static_cast<u32>(count);
      r->data = p + 5;
      r->size = 5 + 4 * count;
      return true;
    }
    case 'V':
      r->size = 1;
      return true;
    default:
      return false;
  }
}

}  // namespace gs

// ---------------------------------------------------------------------------------------------
// --gs-replay.

namespace {

namespace fs = std::filesystem;

bool ReadWhole(const std::string& path, std::vector<u8>* out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  struct stat st;
  if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    out->reserve(static_cast<size_t>(st.st_size));
  }
  u8 piece[64 * 1024];
  for (;;) {
    const size_t n = std::fread(piece, 1, sizeof piece, f);
    if (n == 0) break;
    out->insert(out->end(), piece, piece + n);
  }
  std::fclose(f);
  return true;
}

// The words of a record, aligned (the record's own bytes need not be).
const u32* Words(const gs::RecordView& r, std::vector<u32>* scratch) {
  if (scratch->size() < r.words) scratch->resize(r.words);
  if (r.words != 0) std::memcpy(scratch->data(), r.data, 4ull * r.words);
  return scratch->data();
}

int BadRecord(size_t offset) {
  std::fprintf(stderr, "gs-replay: bad record at %zu\n", offset);
  return 65;
}

// The part of the stream the blend pre-pass reads: records up to the first 'M' or 'N'. False
// with the offset of the first bad record there.
bool BlendPartIsWhole(const std::vector<u8>& data, size_t* bad) {
  size_t o = gs::kRecordHeaderBytes;
  gs::RecordView r;
  while (o < data.size()) {
    if (!gs::ReadRecord(data.data(), data.size(), o, &r)) {
      *bad = o;
      return false;
    }
    if (r.kind == 'M' || r.kind == 'N') break;
    o += r.size;
  }
  return true;
}

// ---- the blend pre-pass (ZO2ZORI_REPLAY_BLEND) ----

// The weight of the blend: 0.5 for an empty value, else the value as a decimal number; false when
// it is none (or not finite).
bool BlendWeight(const char* text, float* t) {
  if (*text == 0) {
    *t = 0.5f;
    return true;
  }
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  while (end != text && std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (end == text || *end != 0 || !std::isfinite(static_cast<float>(v))) return false;
  *t = static_cast<float>(v);
  return true;
}

// Appends a picture as records, then its frame end.
void AppendPicture(std::vector<u8>* s, const GsPicture& picture) {
  const auto put = [s](const void* p, size_t n) {
    const u8* b = static_cast<const u8*>(p);
    s->insert(s->end(), b, b + n);
  };
  for (const GsPicture::Packet& r : picture.packets) {
    if (r.kind == 'W' && r.path >= 1 && r.path <= 3) {
      const std::vector<u32>& list = picture.words[r.path - 1];
      const u64 first = std::min<u64>(r.first, list.size());
      const u32 count = static_cast<u32>(std::min<u64>(r.count, list.size() - first));
      const u32 bytes = 4 * count;
      s->push_back('W');
      s->push_back(r.path);
      put(&bytes, 4);
      put(list.data() + first, bytes);
    } else if (r.kind == 'P' || r.kind == 'R') {
      s->push_back(r.kind);
      put(&r.reg, 4);
      put(&r.value, 8);
    }
  }
  s->push_back('V');
}

// The stream to replay with pictures blended between the recorded ones: the header, picture 0,
// then for each later picture the blend of it with the one before, and the picture itself. The
// pictures are the records up to the first 'M' or 'N' (which BlendPartIsWhole has checked), one
// per frame end; a last picture without records is dropped.
std::vector<u8> BlendedStream(const std::vector<u8>& data, float t) {
  std::vector<GsPicture> pictures(1);
  size_t o = gs::kRecordHeaderBytes;
  gs::RecordView r;
  while (o < data.size() && gs::ReadRecord(data.data(), data.size(), o, &r)) {
    GsPicture& p = pictures.back();
    if (r.kind == 'P' || r.kind == 'R') {
      p.packets.push_back(GsPicture::Packet{r.kind, 0, r.reg, r.value, 0, 0});
    } else if (r.kind == 'W') {
      std::vector<u32>& list = p.words[r.path - 1];
      p.packets.push_back(GsPicture::Packet{'W', r.path, 0, 0, static_cast<u32>(list.size()), r.words});
      const size_t at = list.size();
      list.resize(at + r.words);
      if (r.words != 0) std::memcpy(list.data() + at, r.data, 4ull * r.words);
    } else if (r.kind == 'V') {
      pictures.emplace_back();
    } else {
      break;
    }
    o += r.size;
  }
  if (pictures.back().packets.empty()) pictures.pop_back();

  GsBlendOptions options;
  if (!pictures.empty()) {
    for (const GsPicture::Packet& p : pictures[0].packets) {
      if (p.kind == 'R' && p.reg == gs::kXyoffset1) options = GsBlendOptionsFor(p.value);
    }
  }
  std::vector<u8> stream(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(gs::kRecordHeaderBytes));
  GsPicture blended;
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (i > 0) {
      const auto start = std::chrono::steady_clock::now();
      const GsBlendStats s = BlendGsPictures(pictures[i - 1], pictures[i], t, blended, options);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      std::fprintf(stderr,
                   "gs-replay: picture %zu made between: %u packets, %u matched (%u jumped), %u of %u vertices blended "
                   "(%u still, %u jumped; %u packets carried, %u loose, %u added, %u vertices snapped), %.2f ms (copy "
                   "%.2f, align %.2f, blend %.2f: packets %.2f, snap %.2f, carry %.2f, add %.2f)\n",
                   i, s.packets, s.matched, s.jumped, s.blended, s.vertices, s.still, s.jumped_vertices, s.carried,
                   s.loose, s.added, s.snapped, ms, s.copy_ms, s.align_ms, s.blend_ms, s.packets_ms, s.snap_ms,
                   s.carry_ms, s.add_ms);
      AppendPicture(&stream, blended);
    }
    AppendPicture(&stream, pictures[i]);
  }
  return stream;
}

// The record walk of --gs-replay: one pass over the records after the header.
struct Walk {
  const u8* data;
  size_t size;
  gs::Gs& gs;
  bool split;
  i64 stop;  // ZO2ZORI_REPLAY_STOP_PRIM, -1 for none (split mode never stops)
  bool no_native;
  bool gpu;  // the GPU bridge draws (ZO2ZORI_REPLAY_GPU)
  std::vector<u32> scratch;

  // One pass; first: the pass that writes the pictures into out (none when out is empty) and the
  // frame lines into trace. False at a bad record, with its offset in *bad.
  bool Pass(bool first, const std::string& out, FILE* trace, int* pictures, size_t* bad) {
    size_t o = gs::kRecordHeaderBytes;
    gs::RecordView r;
    while (o < size) {
      if (!gs::ReadRecord(data, size, o, &r)) {
        *bad = o;
        return false;
      }
      switch (r.kind) {
        case 'M':
          // The native meshes the GPU held when the record began, made again once.
          if (first && gpu) TheReplayGpuCalls().replay_mesh(r.value, Words(r, &scratch), r.words);
          break;
        case 'N':
          if (!no_native) {
            const u32* w = Words(r, &scratch);
            if (split) {
              GsNative(w, r.words);
            } else {
              gs.Native(w, r.words);
            }
          }
          break;
        case 'P':
          if (split) {
            GsPrivileged(r.reg, r.value);
          } else {
            gs.SetPrivileged(r.reg, r.value);  // the decoder's privileged write
          }
          break;
        case 'R':
          if (split) {
            GsRegister(r.reg, r.value);
          } else {
            gs.WriteRegister(r.reg, r.value);  // the decoder's register path
          }
          break;
        case 'W': {
          const u32* w = Words(r, &scratch);
          if (split) {
            GsWords(r.path, w, r.words, 0xFFFFFFFFu);
          } else if (stop < 0) {
            gs.Words(r.path, w, r.words, 0xFFFFFFFFu);
          } else {
            // A quadword at a time, until the GS has drawn stop primitives: the pass ends there.
            for (u32 i = 0; i < r.words; i += 4) {
              gs.Words(r.path, w + i, std::min<u32>(4, r.words - i), 0xFFFFFFFFu);
              if (gs.draws >= static_cast<u64>(stop)) return true;
            }
          }
          break;
        }
        case 'V':
          if (split) SyncGs();
          gs.FinishJobs();
          if (!first) {
            if (gpu) TheReplayGpuCalls().frame(static_cast<u64>(*pictures), std::string());
            break;
          }
          if (trace != nullptr) std::fprintf(trace, "[gs] ---- vertical blank %d\n", *pictures);
          if (gpu) {
            TheReplayGpuCalls().frame(static_cast<u64>(*pictures), std::string());
            if (!out.empty()) {
              const std::string folder = out + "/gpu_" + std::to_string(*pictures);
              std::error_code error;
              fs::create_directories(folder, error);
              TheReplayGpuCalls().capture_screen(folder);
            }
          } else if (!out.empty()) {
            gs.WriteBmp(out + "/replay_" + std::to_string(*pictures) + ".bmp");
          }
          ++*pictures;
          break;
      }
      o += r.size;
    }
    return true;
  }
};

}  // namespace

ReplayGpuCalls& TheReplayGpuCalls() {
  static ReplayGpuCalls calls;
  return calls;
}

int GsReplay(const std::string& record, const std::string& out) {
  std::vector<u8> data;
  if (!ReadWhole(record, &data)) {
    std::fprintf(stderr, "gs-replay: cannot open %s\n", record.c_str());
    return 66;
  }
  return GsReplayStream(data, out);
}

namespace {

// The replay of a whole stream whose header GsReplayStream has checked.
int ReplayWhole(const std::vector<u8>& data, const std::string& out);

}  // namespace

int GsReplayStream(const std::vector<u8>& data, const std::string& out) {
  if (data.size() < gs::kRecordHeaderBytes || std::memcmp(data.data(), "GSRP1", 5) != 0) {
    std::fputs("gs-replay: not a replay stream\n", stderr);
    return 65;
  }
  std::error_code error;
  fs::create_directories(out, error);

  if (const char* blend = std::getenv("ZO2ZORI_REPLAY_BLEND")) {
    size_t bad = 0;
    if (!BlendPartIsWhole(data, &bad)) return BadRecord(bad);
    float t = 0.5f;
    if (!BlendWeight(blend, &t)) {
      std::fprintf(stderr, "gs-replay: ZO2ZORI_REPLAY_BLEND is not a number (%s)\n", blend);
      return 64;
    }
    return ReplayWhole(BlendedStream(data, t), out);
  }
  return ReplayWhole(data, out);
}

namespace {

int ReplayWhole(const std::vector<u8>& data, const std::string& out) {
  gs::Gs& gs = gs::TheGs();
  gs.FinishJobs();
  std::memcpy(gs.memory.Data(), data.data() + 5, gs::kMemoryBytes);

  const char* sample = std::getenv("ZO2ZORI_REPLAY_SAMPLE");
  const bool sample_renderer = sample != nullptr && std::strcmp(sample, "renderer") == 0;
  if (sample_renderer) SetSampleRendererThread(true);
  const bool gpu = std::getenv("ZO2ZORI_REPLAY_GPU") != nullptr;
  if (gpu) {
    const ReplayGpuCalls& bridge = TheReplayGpuCalls();
    std::string reason = bridge.start == nullptr ? "no GPU bridge in this program" : "";
    if (bridge.start == nullptr || !bridge.start(&reason)) {
      std::fprintf(stderr, "gs-replay: no GPU (%s)\n", reason.c_str());
      return 69;
    }
    if (const char* scale = std::getenv("ZO2ZORI_REPLAY_SCALE")) {
      bridge.set_scale(static_cast<u32>(std::clamp(std::strtol(scale, nullptr, 10), 1l, 8l)));
    }
    // All of GS memory is new to the bridge, as if the CPU had just written it.
    if (gs.touch_hook) gs.touch_hook(0, gs::kMemoryBytes / 256, true);
  }

  FILE* trace = std::fopen((out + "/trace.txt").c_str(), "w");
  if (trace != nullptr) {
    gs.trace_file = trace;
    gs.trace_on = true;
  }
  auto close_trace = [&] {
    if (trace == nullptr) return;
    gs.trace_on = false;
    gs.trace_file = stderr;
    std::fclose(trace);
    trace = nullptr;
  };
  const bool split = GsSplit();
  if (split) {
    if (sample != nullptr && !sample_renderer) SetSampleGsThread(true);
    StartGsThread();
  }
  long repeat = 0;
  if (const char* v = std::getenv("ZO2ZORI_REPLAY_REPEAT")) repeat = std::max(0l, std::strtol(v, nullptr, 10));
  const long passes = 1 + repeat;
  Walk walk{data.data(), data.size(), gs, split, split ? -1 : StopPrim(), NoNative(), gpu, {}};

  int pictures = 0;
  std::vector<u64> pass_ns;
  std::chrono::steady_clock::time_point start_wall;
  double start_cpu = 0, start_renderer_ms = 0;
  u64 start_renderer_ns = 0;
  for (long pass = 0; pass < passes; ++pass) {
    const u64 pass_start = pass > 0 ? ThreadCpuNs() : 0;
    size_t bad = 0;
    if (!walk.Pass(pass == 0, out, trace, &pictures, &bad)) {
      if (split) StopGsThread();
      close_trace();
      return BadRecord(bad);
    }
    if (pass == 0) {
      if (trace != nullptr && split) SyncGs();
      close_trace();
      if (repeat > 0 && sample != nullptr) SetSampleFrom(0);
      start_wall = std::chrono::steady_clock::now();
      start_cpu = ThreadCpuMs();
      start_renderer_ms = RendererThreadCpuMs();
      start_renderer_ns = RendererThreadCycles();
    } else {
      pass_ns.push_back(ThreadCpuNs() - pass_start);
    }
  }
  if (split) StopGsThread();
  gs.FinishJobs();
  if (repeat > 0) {
    // Block 0 back to the CPU: the GPU's work of the passes is done.
    if (gpu && gs.touch_hook) gs.touch_hook(0, 1, false);
    const double r = static_cast<double>(repeat);
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_wall).count() / r;
    std::printf(
        "gs-replay: %ld passes, %.2f ms a pass (%d pictures each), this thread's CPU %.2f ms a pass, the "
        "renderer's %.2f\n",
        repeat, wall, pictures, (ThreadCpuMs() - start_cpu) / r, (RendererThreadCpuMs() - start_renderer_ms) / r);
    if (!pass_ns.empty()) {
      std::sort(pass_ns.begin(), pass_ns.end());
      std::printf("gs-replay: this thread's cycles a pass: least %.2f M, median %.2f M; the renderer's %.2f M\n",
                  static_cast<double>(pass_ns.front()) / 1e6, static_cast<double>(pass_ns[pass_ns.size() / 2]) / 1e6,
                  static_cast<double>(RendererThreadCycles() - start_renderer_ns) / 1e6 / r);
    }
    if (sample != nullptr) {
      const char* top = std::getenv("ZO2ZORI_SAMPLE_TOP");
      std::printf("%s", SampleReport(top != nullptr ? std::atoi(top) : 0).c_str());
    }
  }
  if (gpu && gs.touch_hook) gs.touch_hook(0, gs::kMemoryBytes / 256, false);
  if (FILE* f = std::fopen((out + "/gsmem.bin").c_str(), "wb")) {
    std::fwrite(gs.memory.Data(), 1, gs::kMemoryBytes, f);
    std::fclose(f);
  }
  close_trace();
  std::printf("gs-replay: %d pictures to %s\n", pictures, out.c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace
}  // namespace zo2zori

namespace zo2zori::testing {

int ReplayRecords(const std::vector<u8>& stream) {
  if (stream.size() < gs::kRecordHeaderBytes) return 65;
  Walk walk{stream.data(), stream.size(), gs::TheGs(), false, StopPrim(), NoNative(), false, {}};
  int pictures = 0;
  size_t bad = 0;
  if (!walk.Pass(true, std::string(), nullptr, &pictures, &bad)) return BadRecord(bad);
  gs::TheGs().FinishJobs();
  return 0;
}

}  // namespace zo2zori::testing
