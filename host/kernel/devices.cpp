// The EE's device models.
//
// Threads: register handlers run on the EE thread. With the VIF1 worker running, VIF1 and GIF
// chains are copied on the EE thread and fed on the worker, in queue order; the PATH3 queue, the
// PATH3 mask and the GIF_STAT writes of the GIF paths then belong to the worker, and the EE
// thread joins it before it reads them (guest memory does so for GIF_STAT). The chain copy pool
// is the one structure both threads take from, under its own lock.
#include "host/kernel/devices.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "generated/accessors.h"
#include "host/base/notes.h"
#include "host/base/profile.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/gs/gs_thread.h"
#include "host/kernel/pacing.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "host/kernel/vif1_worker.h"
#include "host/movie/ipu.h"
#include "host/vu/dma.h"
#include "host/vu/vif.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"
#include "zo2zori/vu.h"

namespace zo2zori {

// Counts each VIF1 start with STR set, downloads from the GS included, because ChannelStart adds
// to it before it picks the kind of transfer.
std::atomic<u64> g_vif1_transfers{0};
// Grows only when a chain is copied for the worker. A chain fed straight to a sink adds nothing.
std::atomic<u64> g_chain_words{0};
std::atomic<u64> g_guesses{0};
std::atomic<u64> g_wrong{0};

namespace {

// ---- addresses and bits ----

constexpr u32 kGifCtrl = 0x10003000;
constexpr u32 kGifStat = 0x10003020;
constexpr u32 kVif1Stat = 0x10003C00;
constexpr u32 kVif1Fifo = 0x10005000;
constexpr u32 kDStat = 0x1000E010;
constexpr u32 kIntcStat = 0x1000F000;
constexpr u32 kCsr = 0x12001000;
constexpr u32 kBusDir = 0x12001040;

constexpr u32 kM3p = 0x2;              // GIF_STAT: PATH3 masked
constexpr u32 kFqcMask = 0x1F000000;   // GIF_STAT: quadwords in the GIF FIFO
// The complement of kM3p and kFqcMask together, so one AND lifts the PATH3 mask and empties the
// FIFO count while the other GIF_STAT bits stay.
constexpr u32 kClearM3pFqc = 0xE0FFFFFD;
constexpr u32 kStr = 0x100;
constexpr u32 kFdr = 0x800000;         // VIF1_STAT bit 23
// Marks words that have no guest address, such as those from VU1. DirectWords never filters them,
// and SendPath3 does not advance this value.
constexpr u32 kNoSource = 0xFFFFFFFF;
constexpr u32 kMaxTags = 0x10000;      // tags one channel start follows at most

constexpr u32 kChcr = 0x00, kMadr = 0x10, kQwc = 0x20, kTadr = 0x30, kAsr0 = 0x40, kAsr1 = 0x50, kSadr = 0x80;

enum ChannelNumber : u32 {
  kVif0 = 0,
  kVif1 = 1,
  kGif = 2,
  kIpuFrom = 3,
  kIpuTo = 4,
  kSif0 = 5,
  kSif1 = 6,
  kSif2 = 7,
  kSprFrom = 8,
  kSprTo = 9,
};

struct Channel {
  u32 base;
  const char* name;
  u32 number;  // its D_STAT bit
  bool here;   // the start is carried out here
};

// Indexed by channel number, so the order must match ChannelNumber and the keys in NoteKey.
constexpr Channel kChannels[10] = {
    {0x10008000, "VIF0", kVif0, true},      {0x10009000, "VIF1", kVif1, true},
    {0x1000A000, "GIF", kGif, true},        {0x1000B000, "IPU_FROM", kIpuFrom, false},
    {0x1000B400, "IPU_TO", kIpuTo, false},  {0x1000C000, "SIF0", kSif0, false},
    {0x1000C400, "SIF1", kSif1, false},     {0x1000C800, "SIF2", kSif2, false},
    {0x1000D000, "SPR_FROM", kSprFrom, true}, {0x1000D400, "SPR_TO", kSprTo, true},
};

// The keys of the channel notes: "dma " and the name.
const std::string& NoteKey(u32 channel) {
  static const std::string keys[10] = {"dma VIF0", "dma VIF1", "dma GIF",  "dma IPU_FROM", "dma IPU_TO",
                                       "dma SIF0", "dma SIF1", "dma SIF2", "dma SPR_FROM", "dma SPR_TO"};
  return keys[channel];
}

// ---- register memory ----

inline u8* RegisterBytes(u32 address) { return GuestMemory().registers.data() + (address - 0x10000000u); }

// Reads the stored bytes directly, so no OnRead handler runs. SetReg likewise runs no OnWrite
// handler, which lets a channel's CHCR be updated without starting it again.
inline u32 Reg(u32 address) {
  u32 v;
  std::memcpy(&v, RegisterBytes(address), 4);
  return v;
}

inline void SetReg(u32 address, u32 value) { std::memcpy(RegisterBytes(address), &value, 4); }

inline u64 GsReg64(u32 address) {
  u64 v;
  std::memcpy(&v, GuestMemory().gs_registers.data() + (address - 0x12000000u), 8);
  return v;
}

inline u32 WithFqc(u32 value, u64 quadwords) {
  // The count stops at 16, the largest value the field is given: 3 quadwords give 0x03000000, and
  // 40 give 0x10000000.
  return (value & ~kFqcMask) | (static_cast<u32>(std::min<u64>(quadwords, 16)) << 24);
}

// ---- module state ----

u32 g_d_stat = 0;
bool g_noted[10] = {};

// Guesses of GIF_STAT.
struct Shadow {
  bool valid = false;
  u32 value = 0;
};
// The value GIF_STAT is expected to hold once the worker has drained its queue. It is only usable
// while valid is set.
Shadow g_gif_shadow;                     // EE thread
// Set once a guess has been handed out and cleared by the next event or settled read, so two reads
// in a row are never both guessed.
bool g_guessed_last = false;             // EE thread
// Set by the worker at the first wrong guess and cleared only by ResetDevices, so one miss ends
// guessing for the rest of the run.
std::atomic<bool> g_guessing_off{false};
bool g_check_guesses = false;
// Becomes true after the first finished VIF1 chain. The value below is stored before this flag, so
// a reader that sees true also finds a value.
std::atomic<bool> g_gif_after_known{false};
std::atomic<u32> g_gif_after_vif1{0};

// GS host registers.
std::atomic<bool> g_gs_finish{false};    // set by the FINISH hook on the GS thread
// True from the guest's clearing of FINISH until a CsrRead reports it again. Only in that span
// does a read of CSR pay for a catch-up.
bool g_gs_finish_cleared = false;
u32 g_gs_busdir = 0;
u32 g_vif1_fdr = 0;
// Holds the quadword taken by the last read of FIFO word 0. The reads of words 1 to 3 are answered
// from it.
u32 g_vif1_fifo_latch[4] = {};

// PATH2 filter.
std::function<void(u32*, u32, u32)> g_path2_filter;
std::function<bool()> g_path2_filter_active;

// ---- chain copies ----

struct ChainCopy {
  // The data of all pieces back to back. Each piece gives its word count (first) and guest source
  // address (second), so a reader advances by first to reach the next piece.
  std::vector<u32> words;
  std::vector<DmaSpan> pieces;
};

std::mutex g_chain_pool_lock;
std::vector<std::unique_ptr<ChainCopy>> g_chain_pool;  // at most 16

// The caller owns the returned copy and must hand it to ReleaseChainCopy exactly once. Clearing
// the vectors keeps their capacity, so a reused copy seldom allocates.
ChainCopy* TakeChainCopy() {
  std::unique_ptr<ChainCopy> copy;
  {
    std::lock_guard<std::mutex> lock(g_chain_pool_lock);
    if (!g_chain_pool.empty()) {
      copy = std::move(g_chain_pool.back());
      g_chain_pool.pop_back();
    }
  }
  if (!copy) {
    copy = std::make_unique<ChainCopy>();
    copy->words.reserve(65536);
    copy->pieces.reserve(1024);
  }
  copy->words.clear();
  copy->pieces.clear();
  return copy.release();
}

void ReleaseChainCopy(ChainCopy* copy) {
  std::unique_ptr<ChainCopy> owned(copy);
  std::lock_guard<std::mutex> lock(g_chain_pool_lock);
  // With 16 copies already pooled, the unique_ptr frees this one. The lock was declared later and
  // is therefore dropped first, so the memory is freed outside it.
  if (g_chain_pool.size() >= 16) return;
  if (g_chain_pool.capacity() < 16) g_chain_pool.reserve(16);
  g_chain_pool.push_back(std::move(owned));
}

// ---- the PATH3 queue (only the thread that feeds the GIF touches it) ----

struct Path3Queue {
  struct Span {
    const u32* words = nullptr;                // inside a chain copy, or none
    std::shared_ptr<void> keep;                // keeps that chain copy out of the pool
    std::shared_ptr<std::vector<u32>> own;     // a private copy of the words, or none
    u64 offset = 0;                            // words already released
    u64 count = 0;                             // words still held

    // Exactly one of own and words supplies the data. The offset skips what a partial release has
    // already sent.
    const u32* Data() const { return (own ? own->data() : words) + offset; }
  };

  // Reads word i of the held data, moving only forward; 0 beyond the held data.
  struct Cursor {
    const Path3Queue& queue;
    size_t span = 0;
    u64 first = 0;  // index of that span's first word

    // Skips whole spans until i falls inside one. Earlier spans cannot be revisited, so an index
    // before the current span gives 0 as well.
    u32 Word(u64 i) {
      while (span < queue.spans.size() && i >= first + queue.spans[span].count) {
        first += queue.spans[span].count;
        ++span;
      }
      if (span >= queue.spans.size() || i < first) return 0;
      return queue.spans[span].Data()[i - first];
    }
  };

  std::deque<Span> spans;
  // The sum of count over all spans. Everything that adds, trims or removes a span must change
  // this too, since it decides whether new data may pass directly.
  u64 held = 0;
};

Path3Queue g_path3_held;
u8 g_path3_masked = 0;

void SendPath3(const u32* words, u64 count, u32 source) {
  while (count != 0) {
    // GsWords takes a 32-bit count while a span counts in 64 bits, so long runs go out in slices.
    const u32 n = static_cast<u32>(std::min<u64>(count, 0x40000000));
    GsWords(3, words, n, source);
    words += n;
    count -= n;
    if (source != kNoSource) source += 4 * n;
  }
}

// Data quadwords of the GIF tag whose first two words are e and g.
inline u64 TagQuadwords(u32 e, u32 g) {
  const u64 nloop = e & 0x7FFF;
  u64 nreg = g >> 28;
  // An NREG field of 0 stands for 16 registers.
  if (nreg == 0) nreg = 16;
  switch ((g >> 26) & 3) {
    case 0: return nloop * nreg;            // PACKED
    // REGLIST packs two 64-bit registers into a quadword, and an odd total is rounded up: 3 loops
    // of 5 registers are 15 values, so 8 quadwords.
    case 1: return (nloop * nreg + 1) / 2;  // REGLIST
    default: return nloop;                  // IMAGE
  }
}

// Sends held PATH3 data to the GS: everything, or the first packet (up to the first tag with
// EOP, or the last tag whose four words are held).
void ReleasePath3(bool all) {
  Path3Queue& q = g_path3_held;
  u64 n = q.held;
  if (n == 0) return;
  if (!all) {
    Path3Queue::Cursor cursor{q};
    u64 t = 0;
    while (t + 4 <= q.held) {
      const u32 e = cursor.Word(t);
      const u32 g = cursor.Word(t + 1);
      // Steps over the tag and its data. A PACKED tag with 2 loops of 1 register moves t from 0 to
      // 4 * 2 + 4 = 12, where the next tag starts.
      t += 4 * TagQuadwords(e, g) + 4;
      if ((e & 0x8000) != 0) break;
    }
    // The last tag may announce more data than has arrived, so the amount is limited to what is
    // held.
    n = std::min(q.held, t);
  }
  q.held -= n;
  while (n != 0) {
    Path3Queue::Span& front = q.spans.front();
    if (front.count <= n) {
      // The span is moved out before the pop, so its keep or own pointer holds the words alive
      // until SendPath3 returns.
      const Path3Queue::Span span = std::move(front);
      q.spans.pop_front();
      n -= span.count;
      SendPath3(span.Data(), span.count, kNoSource);
    } else {
      SendPath3(front.Data(), n, kNoSource);
      // Only part of this span was due. The rest stays at the front and Data() starts after the
      // words already sent.
      front.offset += n;
      front.count -= n;
      n = 0;
    }
  }
}

// The GIF channel's sink without the worker.
void Path3(const u32* words, u32 count, u32 source) {
  // Data passes directly only when nothing is queued. With the mask lifted but older words still
  // held, new words must join the queue or they would overtake them.
  if (g_path3_masked == 0 && g_path3_held.held == 0) {
    GsWords(3, words, count, source);
    return;
  }
  if (count == 0) return;
  Path3Queue::Span span;
  // The words may lie in guest memory, which the guest can overwrite before the release, so the
  // queue takes its own copy.
  span.own = std::make_shared<std::vector<u32>>(words, words + count);
  span.count = count;
  g_path3_held.spans.push_back(std::move(span));
  g_path3_held.held += count;
}

// The worker's job for a GIF chain copy; quadwords sets FQC while PATH3 holds data.
void Path3FromCopy(ChainCopy* copy, u32 quadwords) {
  // Taken before the loop, because the loop itself may add to the queue and the FQC update below
  // depends on the state at the start.
  const bool held_at_start = g_path3_masked != 0 || g_path3_held.held != 0;
  std::shared_ptr<void> keep;
  try {
    const u32* at = copy->words.data();
    for (const DmaSpan& piece : copy->pieces) {
      const u32 count = piece.first;
      if (count != 0) {
        if (g_path3_masked == 0 && g_path3_held.held == 0) {
          GsWords(3, at, count, piece.second);
        } else {
          // All held pieces of this chain share one owner, made at the first held piece. Its
          // deleter returns the copy to the pool when the last span lets go, so the words need no
          // second copy.
          if (!keep) keep = std::shared_ptr<void>(copy, [](void* p) { ReleaseChainCopy(static_cast<ChainCopy*>(p)); });
          Path3Queue::Span span;
          span.words = at;
          span.keep = keep;
          span.count = count;
          g_path3_held.spans.push_back(std::move(span));
          g_path3_held.held += count;
        }
      }
      at += count;
    }
  } catch (...) {
    // Once keep exists, it returns the copy. Releasing it here too would put the same copy into
    // the pool twice.
    if (!keep) ReleaseChainCopy(copy);
    throw;
  }
  if (held_at_start && (Reg(kGifStat) & kM3p) != 0) SetReg(kGifStat, WithFqc(Reg(kGifStat), quadwords));
  if (!keep) ReleaseChainCopy(copy);
}

// The worker's job for a VIF1 chain copy.
void Vif1FromCopy(ChainCopy* copy) {
  // Returns the copy on every way out, including an exception from the VIF stream.
  struct Release {
    ChainCopy* copy;
    ~Release() { ReleaseChainCopy(copy); }
  } release{copy};
  VifStream& vif = Vif1();
  const u32* at = copy->words.data();
  for (const DmaSpan& piece : copy->pieces) {
    vif.Words(at, piece.first, piece.second);
    at += piece.first;
  }
  // Publishes the GIF_STAT this chain left behind. ChainWalk uses it as the prediction for the
  // next VIF1 chain.
  g_gif_after_vif1.store(Reg(kGifStat));
  g_gif_after_known.store(true);
}

// ---- VIF1 and VU1 hooks ----

void MaskPath3(bool masked) {
  const gs::Gs& gs = gs::TheGs();
  if (gs.trace_on) {
    std::fprintf(stderr, "[vif1] MSKPATH3 %d, %zu PATH3 words held\n", masked ? 1 : 0,
                 static_cast<size_t>(g_path3_held.held));
  }
  // Masking only stops the flow: later PATH3 data is queued by Path3 or Path3FromCopy until the
  // mask is lifted.
  if (masked) {
    SetReg(kGifStat, Reg(kGifStat) | kM3p);
    g_path3_masked = 1;
  } else {
    SetReg(kGifStat, Reg(kGifStat) & kClearM3pFqc);
    g_path3_masked = 0;
    // Lifting the mask lets a single packet through. Anything left waits for FlushPath3, another
    // unmask, a GIF reset or the end of the frame.
    ReleasePath3(false);
  }
}

void FlushPath3(const char* reason) {
  const gs::Gs& gs = gs::TheGs();
  if (gs.trace_on) {
    std::fprintf(gs.trace_file, "[vif1] %s, %zu PATH3 words held\n", reason, static_cast<size_t>(g_path3_held.held));
  }
  // A flush cannot override the mask: while PATH3 is masked, the held data stays.
  if (g_path3_masked == 0) ReleasePath3(true);
}

void DirectWord(u32 word) { GsWord(2, word); }

void DirectWords(const u32* words, u32 count, u32 source) {
  // Only words with a known guest address are filtered, and only while the activity test, if one
  // is set, says yes. Everything else reaches the GS unchanged.
  if (source == kNoSource || !g_path2_filter || (g_path2_filter_active && !g_path2_filter_active())) {
    GsWords(2, words, count, source);
    return;
  }
  if (OnVif1Worker()) {
    // The words belong to the worker's chain copy: filtered in place.
    u32* own = const_cast<u32*>(words);
    g_path2_filter(own, count, source);
    GsWords(2, own, count, source);
    return;
  }
  // Elsewhere they may be guest memory, which the filter must not change.
  thread_local std::vector<u32> scratch;
  // The buffer is kept per thread and reused, so repeated blocks do not allocate each time.
  scratch.assign(words, words + count);
  g_path2_filter(scratch.data(), count, source);
  GsWords(2, scratch.data(), count, source);
}

// ---- guesses: the predicted settled GIF_STAT ----

bool Upkeeping() { return Vif1Async() || g_check_guesses; }

// Opens each event of the shadow's upkeep.
void RefreshShadow() {
  // With the worker off or idle, GIF_STAT is settled and can be taken as it is. Check mode skips
  // this, since a prediction refreshed from the register would only be compared with itself.
  if (!g_check_guesses && (!Vif1Async() || !Vif1Busy())) g_gif_shadow = Shadow{true, Reg(kGifStat)};
  g_guessed_last = false;
}

// The VIF codes of a quadword written to the VIF1 FIFO, as far as they change GIF_STAT.
void ShadowFifoWords(const u32 words[4]) {
  RefreshShadow();
  for (int i = 0; i < 4; ++i) {
    // Bit 31 is dropped, so a code with its interrupt bit set is treated like the plain one.
    const u32 code = (words[i] >> 24) & 0x7F;
    if (code == 6) {  // MSKPATH3
      if ((words[i] & 0x8000) != 0) {
        g_gif_shadow.value |= kM3p;
      } else {
        g_gif_shadow.value &= kClearM3pFqc;
      }
    } else if (code <= 5 || code == 7 || code == 0x10 || code == 0x11 || code == 0x13) {
      // NOP, STCYCL, OFFSET, BASE, ITOP, STMOD, MARK, FLUSHE, FLUSH, FLUSHA: GIF_STAT stays.
    } else {
      // Other codes may bring data words or start transfers whose effect on GIF_STAT is not
      // followed here, so the prediction is given up until a settled value replaces it.
      g_gif_shadow.valid = false;
    }
  }
}

// ---- the GS catch-up ----

void GsCatchUp() {
  // The worker feeds the GS, so it must be joined first. The other way round, it could queue more
  // GS work after the sync.
  JoinVif1(nullptr, 0);
  SyncGs();
}

// ---- channel starts ----

// The result text of a transfer for the channel's note; nothing when no note is being made.
__attribute__((format(printf, 3, 4))) void Say(char* result, size_t size, const char* format, ...) {
  if (result == nullptr) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(result, size, format, args);
  va_end(args);
}

void EndChannel(u32 number) {
  // Raises the channel's bit in both the private copy and the register the guest reads, before
  // PostDmac announces the end.
  g_d_stat |= 1u << (number & 31);
  SetReg(kDStat, g_d_stat);
  PostDmac(number);
}

void KickTrace(const Channel& c, u32 v) {
  // The environment is read once, at the first start. An unset or empty variable gives -1, which
  // turns the trace off.
  static const i64 frame = [] {
    const char* text = std::getenv("ZO2ZORI_TRACE_KICKS");
    return text != nullptr && *text != '\0' ? static_cast<i64>(std::strtoll(text, nullptr, 10)) : i64{-1};
  }();
  if (frame < 0 || (c.number != kGif && c.number != kVif1) || S().frame != static_cast<u64>(frame)) return;
  std::string chain;
  char one[16];
  for (const u32 address : *CurrentCalls()) {
    std::snprintf(one, sizeof one, " %08X", address);
    chain += one;
  }
  std::fprintf(stderr, "[kick] %s MADR=0x%08X QWC=%u CHCR=0x%08X <-%s\n", c.name, Reg(c.base + kMadr),
               Reg(c.base + kQwc), v, chain.c_str());
}

DmaChannelState LoadState(const Channel& c, u32 v) {
  // QWC is a 16-bit field: a wrong guest value cannot ask for more.
  return DmaChannelState{v, Reg(c.base + kMadr), Reg(c.base + kQwc) & 0xFFFF, Reg(c.base + kTadr),
                         Reg(c.base + kAsr0), Reg(c.base + kAsr1)};
}

void StoreState(const Channel& c, const DmaChannelState& st) {
  SetReg(c.base + kMadr, st.madr);
  SetReg(c.base + kQwc, st.qwc);
  SetReg(c.base + kTadr, st.tadr);
  SetReg(c.base + kAsr0, st.asr0);
  SetReg(c.base + kAsr1, st.asr1);
  SetReg(c.base + kChcr, st.chcr);
}

const DmaSink& Vif0Sink() {
  static const DmaSink sink = [](const u32* words, u32 count, u32 source) { Vif0().Words(words, count, source); };
  return sink;
}

const DmaSink& Vif1Sink() {
  static const DmaSink sink = [](const u32* words, u32 count, u32 source) { Vif1().Words(words, count, source); };
  return sink;
}

const DmaSink& Path3Sink() {
  static const DmaSink sink = [](const u32* words, u32 count, u32 source) { Path3(words, count, source); };
  return sink;
}

// VIF0, VIF1 from memory and GIF.
void ChainWalk(const Channel& c, u32 v, char* result, size_t size) {
  const Timed timed(Section::kDmaVif);
  DmaChannelState st = LoadState(c, v);
  // The walker may pass DMA tag words on to the VIF channels, but not to the GIF.
  const bool tag_words = c.number != kGif;
  // GIF chains go through the worker's queue as well, so PATH3 data keeps its place among the VIF1
  // chains that mask and unmask it.
  const bool to_worker = Vif1Async() && (c.number == kVif1 || c.number == kGif);
  ChainCopy* copy = nullptr;
  DmaOutcome out;
  // Stays false after a memory fault. Then no job is queued and no prediction is made, but the
  // channel state is still stored and ChannelStart still completes the channel.
  bool walked = false;
  try {
    if (to_worker) {
      copy = TakeChainCopy();
      out = CollectDmaChain(st, copy->words, copy->pieces, kMaxTags, tag_words);
      g_chain_words.fetch_add(copy->words.size(), std::memory_order_relaxed);
    } else {
      const DmaSink& sink = c.number == kVif0 ? Vif0Sink() : c.number == kVif1 ? Vif1Sink() : Path3Sink();
      out = SendDmaBlocks(st, sink, kMaxTags, tag_words);
    }
    walked = true;
    Say(result, size, "%llu quadwords, %u tags%s", static_cast<unsigned long long>(out.quadwords), out.tags,
        out.ended ? "" : ", stopped: the chain does not end");
  } catch (const MemoryFault& fault) {
    Say(result, size, "stopped: read outside memory at 0x%08X", fault.address);
  }
  if (walked) {
    const u32 fqc = static_cast<u32>(std::min<u64>(out.quadwords, 16));
    if (Upkeeping() && c.number != kVif0) {
      RefreshShadow();
      if (c.number == kVif1) {
        // Assumes that this chain leaves GIF_STAT as the last finished VIF1 chain did. Until one
        // has finished, the shadow is invalid and nothing is guessed.
        g_gif_shadow = Shadow{g_gif_after_known.load(), g_gif_after_vif1.load()};
      } else if (g_gif_shadow.valid && (g_gif_shadow.value & kM3p) != 0) {
        // Mirrors the FQC update that Path3FromCopy or the direct path makes for a GIF chain sent
        // while PATH3 is masked.
        g_gif_shadow.value = WithFqc(g_gif_shadow.value, fqc);
      }
    }
    if (!to_worker) {
      if (c.number == kGif && (Reg(kGifStat) & kM3p) != 0) SetReg(kGifStat, WithFqc(Reg(kGifStat), fqc));
      if (c.number == kVif1) {
        g_gif_after_vif1.store(Reg(kGifStat));
        g_gif_after_known.store(true);
      }
    } else {
      ChainCopy* job = copy;
      // Ownership passes to the job. Clearing the pointer keeps the release at the end of this
      // function from returning a copy the worker still reads.
      copy = nullptr;
      if (c.number == kGif) {
        Vif1Run([job, fqc] { Path3FromCopy(job, fqc); });
      } else {
        Vif1Run([job] { Vif1FromCopy(job); });
      }
    }
  }
  StoreState(c, st);
  if (copy != nullptr) ReleaseChainCopy(copy);
}

// Scratchpad to memory.
void SprFrom(const Channel& c, u32 v, char* result, size_t size) {
  // Only normal mode (mode bits 2 and 3 clear) is carried out. In any other mode the address
  // registers stay as they were.
  if (((v >> 2) & 3) != 0) {
    Say(result, size, "chain mode is not modelled (nothing copied)");
    return;
  }
  Memory& memory = GuestMemory();
  const u32 qwc = Reg(c.base + kQwc) & 0xFFFF;
  const u32 madr = Reg(c.base + kMadr);
  const u32 sadr = Reg(c.base + kSadr);
  const u32 bytes = 16 * qwc;
  for (u32 i = 0; i < bytes;) {
    const u32 offset = (sadr + i) & 0x3FF0;
    // A run ends at the end of the scratchpad. With SADR 0x3FF0 and QWC 2, 16 bytes come from
    // 0x3FF0 and the next 16 from offset 0.
    const u32 run = std::min(bytes - i, Memory::kScratchpadSize - offset);
    const u32 to = madr + i;
    const u32 folded = FoldAddress(to);
    u8* host = nullptr;
    // The direct copy is limited to addresses that fold below 0x10000000 or into the scratchpad,
    // and to unwatched RAM. Everything else goes word by word through Memory::Write, so that write
    // handlers and the watch see it.
    if (!generated::ram_watched && (folded < 0x10000000u || (folded >> 24) == 0x70)) host = memory.Translate(to, run);
    if (host != nullptr) {
      // The target may be the scratchpad itself, so the two ranges can overlap.
      std::memmove(host, memory.scratchpad.data() + offset, run);
    } else {
      for (u32 k = 0; k < run; k += 4) memory.Write(to + k, memory.Read(0x70000000u + offset + k, 4), 4);
    }
    i += run;
  }
  SetReg(c.base + kMadr, madr + bytes);
  SetReg(c.base + kQwc, 0);
  SetReg(c.base + kSadr, (sadr + bytes) & 0x3FF0);
  Say(result, size, "%u quadwords from scratchpad 0x%04X", qwc, sadr & 0x3FF0);
}

// Memory to scratchpad: the walker's words land at SADR, which wraps at 16 KiB.
u32 g_spr_to_offset = 0;

void SprToWords(const u32* words, u32 count, u32 source) {
  Memory& memory = GuestMemory();
  if (!generated::ram_watched) {
    for (u32 done = 0; done < count;) {
      const u32 offset = g_spr_to_offset & 0x3FFC;
      // Splits the copy at the wrap: from offset 0x3FF8, four words go as two up to the end and
      // two from offset 0.
      const u32 n = std::min(count - done, (Memory::kScratchpadSize - offset) / 4);
      std::memmove(memory.scratchpad.data() + offset, words + done, 4ull * n);
      done += n;
      g_spr_to_offset = (offset + 4 * n) & 0x3FFF;
    }
    // Leaves the source address of the last word, the same state the word-by-word loop below ends
    // with.
    if (count != 0) g_dma_source = source + 4 * (count - 1);
    return;
  }
  for (u32 i = 0; i < count; ++i) {
    // Set before the write, so that anything the write triggers can read where the word came from.
    g_dma_source = source + 4 * i;
    memory.Write(0x70000000u + (g_spr_to_offset & 0x3FFC), words[i], 4);
    g_spr_to_offset = (g_spr_to_offset + 4) & 0x3FFF;
  }
}

void SprTo(const Channel& c, u32 v, char* result, size_t size) {
  static const DmaSink sink = SprToWords;
  DmaChannelState st = LoadState(c, v);
  // SprToWords advances this offset across all blocks of the chain, so it must be set before the
  // walk, and its final value becomes the new SADR.
  g_spr_to_offset = Reg(c.base + kSadr) & 0x3FFC;
  const DmaOutcome out = SendDmaBlocks(st, sink, kMaxTags, true);
  SetReg(c.base + kMadr, st.madr);
  SetReg(c.base + kQwc, st.qwc);
  SetReg(c.base + kTadr, st.tadr);
  SetReg(c.base + kChcr, st.chcr);
  SetReg(c.base + kSadr, g_spr_to_offset & 0x3FF0);
  Say(result, size, "%llu quadwords to scratchpad", static_cast<unsigned long long>(out.quadwords));
}

// VIF1 started with DIR clear: GS local memory to the EE.
std::vector<u8> g_download;

void Download(const Channel& c, u32 v, char* result, size_t size) {
  // The image data to be read back may depend on work still queued, so the worker and the GS have
  // to finish first.
  GsCatchUp();
  Memory& memory = GuestMemory();
  const u32 qwc = Reg(c.base + kQwc) & 0xFFFF;
  const u32 madr = Reg(c.base + kMadr);
  const u32 bytes = 16 * qwc;
  // Filled with zeros, so quadwords the GS cannot deliver reach the guest as zeros and not as the
  // data of an earlier download.
  g_download.assign(bytes, 0);
  const u64 got = qwc != 0 ? gs::TheGs().ReadHostQwords(g_download.data(), qwc) : 0;
  // Bit 31 of MADR selects the scratchpad as the target.
  const bool spr = (madr & 0x80000000u) != 0;
  if (spr) {
    u32 offset = madr & 0x3FF0;
    for (u32 i = 0; i < bytes;) {
      const u32 run = std::min(bytes - i, Memory::kScratchpadSize - offset);
      if (!generated::ram_watched) {
        std::memcpy(memory.scratchpad.data() + offset, g_download.data() + i, run);
      } else {
        for (u32 k = 0; k < run; ++k) memory.Write(0x70000000u + offset + k, g_download[i + k], 1);
      }
      i += run;
      offset = (offset + run) & 0x3FFF;
    }
  } else if (bytes != 0) {
    memory.WriteBytes(madr & 0x1FFFFFFFu, g_download.data(), bytes);
  }
  // The sum is cut to 31 bits and the scratchpad bit is put back, so a carry cannot change the
  // target.
  SetReg(c.base + kMadr, ((madr + bytes) & 0x7FFFFFFFu) | (madr & 0x80000000u));
  SetReg(c.base + kQwc, 0);
  SetReg(c.base + kChcr, v);
  Say(result, size, "%zu/%u quadwords from GS to %s0x%08X", static_cast<size_t>(got), qwc, spr ? "SPR " : "",
      spr ? madr & 0x3FF0 : madr & 0x1FFFFFFFu);
}

// Runs inside the guest's write to CHCR. The guest sees the transfer complete when the write
// returns, although the worker may still be feeding the copied chain.
void ChannelStart(u32 index, u64 value) {
  const u32 v = static_cast<u32>(value);
  if ((v & kStr) == 0) return;
  const Channel& c = kChannels[index];
  const gs::Gs& gs = gs::TheGs();
  const bool traced = gs.trace_on && (c.number == kVif1 || c.number == kGif);
  const bool may_note = !g_noted[index] || NotingAll();
  char text[160];
  bool have_text = false;
  if (traced || (may_note && Noting(NoteKey(index)))) {
    // Composed before the transfer, which changes MADR, QWC and TADR.
    std::snprintf(text, sizeof text, "DMA %s started: CHCR=0x%08X MADR=0x%08X QWC=%u TADR=0x%08X (completed at once)",
                  c.name, v, Reg(c.base + kMadr), Reg(c.base + kQwc), Reg(c.base + kTadr));
    have_text = true;
  }
  if (traced) std::fprintf(gs.trace_file, "[dma] %s\n", text);
  if (c.number == kVif1) g_vif1_transfers.fetch_add(1, std::memory_order_relaxed);
  KickTrace(c, v);

  char result_text[128];
  result_text[0] = '\0';
  // With no text to build, Say gets null and skips the formatting.
  char* const result = have_text ? result_text : nullptr;
  const bool sif = c.number == kSif0 || c.number == kSif1 || c.number == kSif2;
  if (sif) {
    // The SIF link moves its data through the kernel service.
  } else if (c.number == kVif1 && (v & 1) == 0) {
    Download(c, v, result, sizeof result_text);
  } else if (c.number == kSprFrom) {
    SprFrom(c, v, result, sizeof result_text);
  } else if (c.number == kSprTo) {
    SprTo(c, v, result, sizeof result_text);
  } else {
    ChainWalk(c, v, result, sizeof result_text);
  }

  if (have_text && may_note) {
    Note(NoteKey(index), sif ? std::string(text) : std::string(text) + ": " + result_text);
    g_noted[index] = true;
  }
  // Clears the start bit last, after the transfer paths have stored their own CHCR value.
  SetReg(c.base + kChcr, Reg(c.base + kChcr) & ~kStr);
  EndChannel(c.number);
}

// ---- GIF and VIF1 registers ----

void GifReset() {
  // The mask goes first, then all held PATH3 data is sent, not just one packet as after an unmask.
  g_path3_masked = 0;
  SetReg(kGifStat, Reg(kGifStat) & kClearM3pFqc);
  ReleasePath3(true);
}

void GifCtrlWrite(u32, u64 value) {
  if ((value & 1) == 0) return;
  if (Upkeeping()) {
    RefreshShadow();
    // Applies to the prediction what GifReset will do to the register when the worker reaches it.
    g_gif_shadow.value &= kClearM3pFqc;
  }
  Vif1Run(GifReset);
}

void Vif1FifoWrite(u32, u64) {
  // The handler sits on the fourth word, so the other three are already stored. All four are
  // captured by value, because the guest may write the next quadword before the worker runs this
  // job.
  const u32 w0 = Reg(kVif1Fifo), w1 = Reg(kVif1Fifo + 4), w2 = Reg(kVif1Fifo + 8), w3 = Reg(kVif1Fifo + 12);
  if (Upkeeping()) {
    const u32 words[4] = {w0, w1, w2, w3};
    ShadowFifoWords(words);
  }
  Vif1Run([w0, w1, w2, w3] {
    VifStream& vif = Vif1();
    vif.Word(w0);
    vif.Word(w1);
    vif.Word(w2);
    vif.Word(w3);
  });
}

void DStatWrite(u32, u64 value) {
  const u32 v = static_cast<u32>(value);
  // Ones in the low half clear status bits, and ones in the high half flip mask bits. Writing
  // 0x00040002 over 0x00020006 clears bit 1 and flips bit 18, giving 0x00060004.
  g_d_stat = ((~v | 0xFFFF0000u) & g_d_stat) ^ (v & 0xFFFF0000u);
  SetReg(kDStat, g_d_stat);
}

// ---- GS host registers ----

void CsrWrite(u32, u64 value) {
  // Writing a one to bit 1 acknowledges FINISH. The reset bit below also drops it, but leaves no
  // wait pending.
  if ((value & 0x2) != 0) {
    g_gs_finish.store(false);
    g_gs_finish_cleared = true;
  }
  if ((value & 0x200) != 0) {
    g_gs_finish.store(false);
    g_gs_finish_cleared = false;
  }
}

u64 CsrRead(u32, u64 value) {
  // A FINISH that the guest waits for may still be queued for the GS.
  if (g_gs_finish_cleared && !g_gs_finish.load()) GsCatchUp();
  const bool finish = g_gs_finish.load();
  if (finish) g_gs_finish_cleared = false;
  // Bits 1, 3 and 13 are replaced: FINISH, a bit that reads as set every time, and the field,
  // which follows the frame's parity. In frame 5 with FINISH raised, these three give 0x200A.
  return (value & ~u64{0x200A}) | (finish ? 0x2 : 0) | 0x8 | ((S().frame & 1) << 13);
}

void BusDirWrite(u32, u64 value) {
  g_gs_busdir = static_cast<u32>(value & 1);
  // Turning the bus back towards the GS discards what is left of a readback. The catch-up comes
  // first, so queued work cannot fill it again afterwards.
  if (g_gs_busdir == 0) {
    GsCatchUp();
    gs::TheGs().ClearHostReadback();
  }
}

void Vif1StatWrite(u32, u64 value) { g_vif1_fdr = (value & kFdr) != 0 ? 1 : 0; }

u64 Vif1StatRead(u32, u64 value) {
  u64 out = value & ~u64{kFdr | kFqcMask};
  if (g_vif1_fdr != 0) {
    out |= kFdr;
    if (g_gs_busdir != 0) {
      GsCatchUp();
      const gs::HostReadback& rb = gs::TheGs().host_readback;
      const u64 left = rb.position < rb.bytes.size() ? rb.bytes.size() - rb.position : 0;
      // Reports the quadwords still to be read, at most 16: with 640 bytes left there are 40, so
      // the field holds 16.
      out |= static_cast<u64>(std::min<u64>(left / 16, 16)) << 24;
    }
  }
  return out;
}

u64 Vif1FifoRead(u32 word, u64 value) {
  // Without both the FDR bit and the reversed bus there is no download, so the stored register
  // value is returned.
  if (g_vif1_fdr == 0 || g_gs_busdir == 0) return value;
  // Only word 0 advances the readback, so a quadword has to be read from its first word on.
  if (word == 0) {
    GsCatchUp();
    gs::HostReadback& rb = gs::TheGs().host_readback;
    const u64 n = rb.bytes.size();
    const u64 r = rb.position;
    if (r < n && n - r >= 16) {
      std::memcpy(g_vif1_fifo_latch, rb.bytes.data() + r, 16);
      rb.position += 16;
      if (rb.position == n) rb.Clear();
    } else if (r < n) {
      // A rest shorter than a quadword reads as zeros, and the position does not move.
      std::memset(g_vif1_fifo_latch, 0, sizeof g_vif1_fifo_latch);
    } else {
      std::memset(g_vif1_fifo_latch, 0, sizeof g_vif1_fifo_latch);
      rb.Clear();
    }
  }
  return g_vif1_fifo_latch[word];
}

// ---- reset between tests ----

void ResetDevices() {
  g_d_stat = 0;
  std::fill(std::begin(g_noted), std::end(g_noted), false);
  g_vif1_transfers.store(0);
  g_chain_words.store(0);
  g_gif_shadow = Shadow{};
  g_guessed_last = false;
  g_guessing_off.store(false);
  g_check_guesses = false;
  g_guesses.store(0);
  g_wrong.store(0);
  g_gif_after_known.store(false);
  g_gif_after_vif1.store(0);
  g_gs_finish.store(false);
  g_gs_finish_cleared = false;
  g_gs_busdir = 0;
  g_vif1_fdr = 0;
  std::fill(std::begin(g_vif1_fifo_latch), std::end(g_vif1_fifo_latch), 0);
  g_path2_filter = nullptr;
  g_path2_filter_active = nullptr;
  g_path3_held.spans.clear();
  g_path3_held.held = 0;
  g_path3_masked = 0;
  // The streams lose their units and hooks here, so InstallDevices must run again before VIF data
  // is fed.
  for (VifStream* vif : {&Vif0(), &Vif1()}) {
    vif->vu = nullptr;
    vif->is_vif1 = false;
    vif->mskpath3_hook = nullptr;
    vif->flusha_hook = nullptr;
    vif->direct_word_hook = nullptr;
    vif->direct_block_hook = nullptr;
  }
}

// After the worker has stopped (it may hold PATH3 spans and chain copies).
const testing::ResetHook kReset("devices", 5, ResetDevices);

}  // namespace

void InstallDevices() {
  Memory& memory = GuestMemory();
  // The two IPU channels get no start handler in this loop. DmaChannelEnded lets code elsewhere
  // report the end of a channel.
  for (const u32 index : {kVif0, kVif1, kGif, kSif0, kSif1, kSif2, kSprFrom, kSprTo}) {
    memory.OnWrite(kChannels[index].base + kChcr, [index](u32, u64 value) { ChannelStart(index, value); });
  }
  memory.OnWrite(kDStat, DStatWrite);
  memory.OnWrite(kGifCtrl, GifCtrlWrite);
  for (const u32 base : {0x12000000u, 0x12000020u, 0x12000070u, 0x12000080u, 0x12000090u, 0x120000A0u, 0x120000E0u}) {
    // Both halves of a register share this handler. It passes on the full 64 bits from register
    // memory, so a write to either half forwards the new half together with the stored other one.
    const auto privileged = [base](u32, u64) { GsPrivileged(base, GsReg64(base)); };
    memory.OnWrite(base, privileged);
    memory.OnWrite(base + 4, privileged);
  }
  memory.OnWrite(kVif1Fifo + 12, Vif1FifoWrite);
  memory.OnWrite(kBusDir, BusDirWrite);
  memory.OnWrite(kVif1Stat, Vif1StatWrite);
  memory.OnRead(kVif1Stat, Vif1StatRead);
  for (u32 word = 0; word < 4; ++word) {
    memory.OnRead(kVif1Fifo + 4 * word, [word](u32, u64 value) { return Vif1FifoRead(word, value); });
  }
  memory.OnWrite(kCsr, CsrWrite);
  memory.OnRead(kCsr, CsrRead);
  memory.OnRead(kIntcStat, [](u32, u64) -> u64 { return IntcStat(); });
  // Writing ones clears interrupt bits, limited to the low 15.
  memory.OnWrite(kIntcStat, [](u32, u64 value) { ClearIntcStat(static_cast<u32>(value) & 0x7FFF); });

  VifStream& vif1 = Vif1();
  vif1.vu = &Vu1();
  vif1.mskpath3_hook = MaskPath3;
  vif1.direct_word_hook = DirectWord;
  vif1.direct_block_hook = DirectWords;
  vif1.flusha_hook = FlushPath3;
  vif1.is_vif1 = true;
  Vif0().vu = &Vu0();
  Vu& vu1 = Vu1();
  vu1.qword_sink = [](u64 low, u64 high) { GsQword(1, low, high); };
  vu1.packet_sink = [](const u32* words, u32 count) { GsWords(1, words, count, kNoSource); };
  // The hook does no more than set an atomic flag, because it is called on the GS thread. CsrRead
  // picks the flag up on the EE thread.
  gs::TheGs().finish_hook = [] { g_gs_finish.store(true); };

  InstallTimers();
  InstallIpu();
}

void SetVif1Worker(bool on) { g_vif1_worker_wanted = on; }

void SetCheckGuesses(bool on) { g_check_guesses = on; }

void DmaChannelEnded(u32 channel) { EndChannel(channel); }

// DirectWords reads the filter without a lock, possibly on the worker, so it must not be replaced
// while VIF1 work is queued.
void SetPath2Filter(std::function<void(u32*, u32, u32)> filter) { g_path2_filter = std::move(filter); }

void SetPath2FilterActive(std::function<bool()> active) { g_path2_filter_active = std::move(active); }

void ReleaseHeldPath3AtFrameEnd() {
  // Touches the PATH3 queue directly, so a running worker must have been joined before the call.
  if (g_path3_masked == 0 && g_path3_held.held != 0) ReleasePath3(true);
}

// ---- the guesses (guest memory asks) ----

bool Vif1Guessable(u32 address, u32 width) { return address == kGifStat && width == 4; }

bool Vif1Guess(u32 address, u32* value) {
  // A guess is refused right after another one. A guest polling GIF_STAT therefore gets the real
  // value on its second read and cannot spin on a prediction.
  if (address != kGifStat || !Vif1Async() || g_guessing_off.load() || !g_gif_shadow.valid || g_guessed_last) {
    return false;
  }
  const u32 guess = g_gif_shadow.value;
  g_guessed_last = true;
  g_guesses.fetch_add(1);
  // Verified on the worker, after everything queued before it.
  Vif1Run([guess] {
    const u32 held = Reg(kGifStat);
    if (held == guess) return;
    // The guest has already used the wrong value and it is not taken back. This only prevents
    // further guesses.
    g_guessing_off.store(true);
    if (g_wrong.fetch_add(1) <= 7) {
      std::fprintf(stderr, "[vif1] GIF_STAT guessed 0x%08X, held 0x%08X: no more guesses\n", guess, held);
    }
  });
  *value = guess;
  return true;
}

void Vif1Settled(u32 address, u32 value) {
  if (address != kGifStat) return;
  if (g_check_guesses) {
    // Check mode compares only where a live run would have guessed: with a valid shadow, and not
    // twice in a row.
    if (g_gif_shadow.valid && !g_guessed_last) {
      g_guessed_last = true;
      g_guesses.fetch_add(1);
      if (value != g_gif_shadow.value && g_wrong.fetch_add(1) < 32) {
        std::fprintf(stderr, "[check] GIF_STAT would have been guessed 0x%08X, holds 0x%08X\n", g_gif_shadow.value,
                     value);
      }
    } else {
      g_guessed_last = false;
    }
    g_gif_shadow = Shadow{true, value};
    return;
  }
  g_guessed_last = false;
  // With work queued again the register is not settled, so the shadow keeps its current
  // prediction.
  if (Vif1Async() && Vif1Busy()) return;
  g_gif_shadow = Shadow{true, Reg(kGifStat)};
}

}  // namespace zo2zori
