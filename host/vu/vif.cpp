// The VIF command decoder: codes, the pending command's data, microprogram starts with double
// buffering, MPG uploads, DIRECT, the bulk walk of Words, the deferred UNPACK list and the
// summary. The unpacker itself is host/vif_unpack.cpp.
#include "host/guest/memory_hooks.h"
#include "host/vu/vif.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/vu/vif_native.h"
#include "zo2zori/vu.h"

namespace zo2zori {

u32 g_vu_thing_kind = 0;

namespace {

// The same budget goes to every Vu::Run, whichever of the three start codes asked for the run.
constexpr u64 kRunBudget = 0x1000000;

// NOP, with or without the interrupt bit.
inline bool IsNop(u32 word) { return (word & 0x7F000000u) == 0; }

// Assigning fresh streams puts every member back to its initializer: the vu pointer, is_vif1 and
// the hooks are dropped along with registers, counts and deferred work. Whoever attached them has
// to do so again before the streams are fed.
void ResetStreams() {
  Vif0() = VifStream();
  Vif1() = VifStream();
  g_vu_thing_kind = 0;
}

// After the devices (5), which clear the hooks they installed, and before the units (20).
const testing::ResetHook kReset("vif", 6, ResetStreams);

// The EE's accesses to VU1 data memory see the deferred unpacks first.
const bool kMemoryHooked = (TheMemoryHooks().flush_deferred = [] { Vif1().FlushDeferred(); }, true);

}  // namespace

// ---- codes and data ----

void VifStream::Word(u32 word) {
  // words_left alone decides how a word is read: while it is nonzero the word is data, even if its
  // bits look like a VIFcode, and at 0 it is a code.
  if (words_left == 0) {
    Code(word);
    return;
  }
  --words_left;
  // The handlers get the index from before the increment, so the first data word of a command has
  // index 0.
  const u32 index = data_index++;
  switch (pending_kind) {
    case kDirect:
      if (direct_word_hook) direct_word_hook(word);
      break;
    case kMpg:
      MpgWord(index, word);
      break;
    case kUnpack:
      if (current_deferred) {
        Defer(&word, 1, false);
      } else {
        UnpackData(word);
      }
      break;
    case kStmask:
      mask = word;
      break;
    case kStrow:
      row[index & 3] = word;
      break;
    case kStcol:
      col[index & 3] = word;
      break;
    default:
      break;
  }
}

// Clearing pending_kind and data_index first means a code without data leaves kNone behind.
// Commands with data set words_left and the kind here and then wait for Word or Words to bring the
// rest. The 0x7F mask drops the interrupt bit, so 0x80000000 counts as NOP.
void VifStream::Code(u32 code) {
  pending_kind = kNone;
  data_index = 0;
  const u32 cmd = (code >> 24) & 0x7F;
  ++counts[cmd];
  const u32 immediate = code & 0xFFFF;
  const u32 num = (code >> 16) & 0xFF;
  switch (cmd) {
    case 0x01:  // STCYCL
      // For example immediate 0x0104 gives CL 4 and WL 1.
      cl = immediate & 0xFF;
      wl = (immediate >> 8) & 0xFF;
      break;
    case 0x02:  // OFFSET
      // OFFSET also restarts double buffering at the first buffer. BASE does not touch tops, so a
      // new base is first seen at the next OFFSET or at a start that selects tops again.
      offset = immediate & 0x3FF;
      dbf = 0;
      tops = base;
      break;
    case 0x03:  // BASE
      base = immediate & 0x3FF;
      break;
    case 0x04:  // ITOP
      itops = immediate & 0x3FF;
      break;
    case 0x05:  // STMOD
      mode = immediate & 3;
      break;
    case 0x06:  // MSKPATH3
      if (mskpath3_hook) mskpath3_hook(((code >> 15) & 1) != 0);
      break;
    case 0x13:  // FLUSHA
      if (flusha_hook) flusha_hook("FLUSHA");
      break;
    case 0x14:  // MSCAL
    case 0x15:  // MSCALF
      // The immediate counts 8-byte instruction pairs, while Start takes bytes: immediate 0x10
      // starts at 0x80.
      Start(immediate * 8);
      break;
    case 0x17:  // MSCNT
      Start(next_pc);
      break;
    case 0x20:  // STMASK
      words_left = 1;
      pending_kind = kStmask;
      break;
    case 0x30:  // STROW
      words_left = 4;
      pending_kind = kStrow;
      break;
    case 0x31:  // STCOL
      words_left = 4;
      pending_kind = kStcol;
      break;
    case 0x4A:  // MPG
      // NUM counts instruction pairs of two words, and 0 stands for 256 of them, hence 512 words.
      words_left = num != 0 ? num * 2 : 512;
      pending_kind = kMpg;
      mpg_address = immediate * 8;
      break;
    case 0x50:  // DIRECT
    case 0x51:  // DIRECTHL
      // The immediate counts quadwords, and 0 stands for 65536 of them, hence 262144 words.
      words_left = immediate != 0 ? immediate * 4 : 262144;
      pending_kind = kDirect;
      break;
    default:
      // NOP, MARK, FLUSHE and FLUSH are only counted (the VU has always finished), and so is
      // every code without a meaning here.
      if (cmd >= 0x60) SetUpUnpack(code);
      break;
  }
}

void VifStream::SetUpUnpack(u32 code) {
  const u32 format = (code >> 24) & 0xF;
  const u32 vn = (format >> 2) & 3;
  const u32 vl = format & 3;
  const u32 num = ((code >> 16) & 0xFF) != 0 ? (code >> 16) & 0xFF : 256;
  // Counts only the elements that read data. With NUM 10, WL 4 and CL 1, two whole cycles read one
  // each and the remaining two elements read min(2, 1), so 3 in total. WL 0 always takes the first
  // branch, which keeps the division from seeing a zero. CL 0 with a nonzero WL gives no data at
  // all, so the next word is read as a code.
  const u32 from_data = wl <= cl ? num : (num / wl) * cl + std::min(num % wl, cl);
  const u32 bits = format == 0xF ? 16 : (32u >> vl) * (vn + 1);
  // The last word is padded: three elements of format 9 (three components of 16 bits) are 144 bits
  // and take 5 words.
  const u32 words = (from_data * bits + 31) / 32;
  if ((code & 0x83FF) == 0) g_vu_thing_kind = words;
  if (VifProfileEnabled()) [[unlikely]] {
    vif_native_detail::RecordUnpackProfile(format, num, words);
    if (side == nullptr) side = std::make_unique<Side>();
    ++side->segment_unpacks;
    side->segment_words += words;
  }
  words_left = words;
  pending_kind = kUnpack;
  current_deferred = false;
  BeginUnpack(code, tops);
}

// Only a word that differs is written, so uploading the same microcode again leaves
// code_generation alone. Held-back UNPACKs run before micro memory changes. The mask wraps the
// address and relies on the size being a power of two.
void VifStream::MpgWord(u32 index, u32 word) {
  if (vu == nullptr) return;
  const u32 at = (mpg_address + 4 * index) & static_cast<u32>(vu->micro.size - 1);
  u8* there = vu->micro.bytes + at;
  u32 old;
  std::memcpy(&old, there, 4);
  if (old == word) return;
  FlushDeferred();
  std::memcpy(there, &word, 4);
  ++vu->code_generation;
}

// The bulk form of MpgWord. It needs a non-null vu, which Words checks, and reads data_index as
// the position of the run's first word.
void VifStream::MpgRun(const u32* words, u32 count) {
  const u32 size = static_cast<u32>(vu->micro.size);
  u32 at = (mpg_address + 4 * data_index) & (size - 1);
  bool changed = false;
  while (count != 0) {
    // A run is split where micro memory ends. With 0x1000 bytes and a start at 0xFF0, eight words
    // go as four at 0xFF0 and four at 0.
    const u32 n = std::min(count, (size - at) / 4);
    u8* there = vu->micro.bytes + at;
    if (std::memcmp(there, words, 4ull * n) != 0) {
      FlushDeferred();
      std::memcpy(there, words, 4ull * n);
      changed = true;
    }
    words += n;
    count -= n;
    at = 0;
  }
  if (changed && !mpg_raised) {
    ++vu->code_generation;
    mpg_raised = true;
  }
}

// Each pass takes the longest piece it can handle in bulk and otherwise passes a single word to
// Word. Every shortcut must leave the counters, pending_kind and data_index as Word would have,
// since the next call may continue from them.
void VifStream::Words(const u32* words, u32 count, u32 source) {
  mpg_raised = false;
  u32 i = 0;
  while (i < count) {
    if (words_left != 0) {
      // Stopping at words_left keeps a run from swallowing the next code.
      const u32 n = std::min(count - i, words_left);
      bool taken = true;
      switch (pending_kind) {
        case kUnpack:
          g_dma_source = source + 4 * i;
          words_left -= n;
          data_index += n;
          if (current_deferred) {
            Defer(words + i, n, true);
          } else {
            UnpackRun(words + i, n);
          }
          break;
        case kMpg:
          if (vu == nullptr) {
            taken = false;
            break;
          }
          // MpgRun must come before data_index moves on, because it computes its destination from
          // it.
          MpgRun(words + i, n);
          words_left -= n;
          data_index += n;
          break;
        case kDirect:
          // Without a block hook the run falls back to Word, which offers each word to
          // direct_word_hook.
          if (!direct_block_hook) {
            taken = false;
            break;
          }
          words_left -= n;
          data_index += n;
          direct_block_hook(words + i, n, source + 4 * i);
          break;
        default:
          taken = false;
          break;
      }
      if (taken) {
        i += n;
        continue;
      }
      g_dma_source = source + 4 * i;
      Word(words[i]);
      ++i;
      continue;
    }
    const u32 code = words[i];
    if (IsNop(code)) {
      u32 j = i + 1;
      while (j < count && IsNop(words[j])) ++j;
      counts[0] += j - i;
      pending_kind = kNone;
      data_index = 0;
      i = j;
      continue;
    }
    const u32 cmd = (code >> 24) & 0x7F;
    // Taken only when the data word is in this call too. Otherwise the code goes through Word,
    // which leaves words_left at 1 for the next call.
    if (cmd == 0x20 && count - i >= 2) {
      mask = words[i + 1];
      ++counts[0x20];
      pending_kind = kStmask;
      data_index = 1;
      i += 2;
      continue;
    }
    // Five words are the code and its four values; a shorter remainder goes through Word and may
    // be completed by later calls.
    if ((cmd == 0x30 || cmd == 0x31) && count - i >= 5) {
      u32* to = cmd == 0x30 ? row : col;
      std::memcpy(to, words + i + 1, 16);
      ++counts[cmd];
      pending_kind = cmd == 0x30 ? kStrow : kStcol;
      data_index = 4;
      i += 5;
      continue;
    }
    g_dma_source = source + 4 * i;
    Word(code);
    ++i;
  }
  // The caller's buffer is only good until this call returns, so records still pointing into it
  // get their own copy now.
  if (side != nullptr) KeepCallersWords();
}

// ---- microprogram starts ----

void VifStream::AdvanceBuffers() {
  // The program gets the buffer just filled, and tops moves to the other one. With base 0x10,
  // offset 0x100 and dbf 0, tops is 0x10: the first start sets top 0x10 and tops 0x110, the second
  // top 0x110 and tops 0x10 again. VIF0 passes on only its unchanged top and the new itop.
  if (is_vif1) {
    top = tops;
    const u32 old = dbf;
    dbf ^= 1;
    tops = old == 1 ? base : base + offset;
  }
  itop = itops;
  if (vu != nullptr) {
    vu->top = top;
    vu->itop = itop;
  }
}

void VifStream::Start(u32 address) {
  if (VifProfileEnabled() && vu != nullptr) [[unlikely]] {
    const u32 at = address & static_cast<u32>(vu->micro.size - 1) & ~7u;
    const u64 unpacks = side != nullptr ? side->segment_unpacks : 0;
    const u64 words = side != nullptr ? side->segment_words : 0;
    vif_native_detail::RecordSegmentProfile(*vu, at, static_cast<u32>(unpacks), static_cast<u32>(words));
    if (side != nullptr) side->segment_unpacks = side->segment_words = 0;
  }
  // Held-back UNPACKs must land before the program runs, or it would read old data.
  FlushDeferred();
  AdvanceBuffers();
  // Changed microcode after this run raises the generation again, whatever the call.
  mpg_raised = false;
  // Without a unit the buffers have still been switched, but next_pc keeps its value.
  if (vu == nullptr) return;
  vu->Run(address, kRunBudget);
  // Kept for MSCNT, which goes on from where this run stopped.
  next_pc = vu->tpc;
}

// ---- deferred UNPACKs ----

void VifStream::Defer(const u32* words, u32 count, bool callers) {
  if (side == nullptr || side->deferred.empty()) return;
  Deferred& d = side->deferred.back();
  // When one piece brings all the data, only its pointer is kept and nothing is copied, unless the
  // record outlives the Words call.
  if (callers && d.received == 0 && d.caller == nullptr && count == d.expected) {
    d.caller = words;
    d.received = count;
    return;
  }
  if (d.caller != nullptr) {
    // Words of the caller's that arrived before: they join the record first.
    d.index = static_cast<u32>(side->words.size());
    side->words.insert(side->words.end(), d.caller, d.caller + d.received);
    d.caller = nullptr;
  } else if (d.received == 0) {
    d.index = static_cast<u32>(side->words.size());
  }
  // Only the last record grows, so its words stay contiguous. They are found by index because the
  // vector may move its storage as it grows.
  side->words.insert(side->words.end(), words, words + count);
  d.received += count;
}

// Callers must make sure side exists.
void VifStream::KeepCallersWords() {
  for (Deferred& d : side->deferred) {
    if (d.caller == nullptr) continue;
    d.index = static_cast<u32>(side->words.size());
    side->words.insert(side->words.end(), d.caller, d.caller + d.received);
    d.caller = nullptr;
  }
}

void VifStream::FlushDeferredNow() {
  // A flush may come in the middle of an UNPACK (a guest access to VU1 data between two blocks
  // of its data). When that UNPACK is deferred itself, it is the last entry and its replay
  // leaves the state its remaining words continue from, even with no words yet; an UNPACK that
  // is not deferred gets its state back after the replays.
  const bool continuing = current_deferred;
  // Cleared before the replays, so a FlushDeferred reached from inside one does nothing.
  deferral_on = false;
  current_deferred = false;
  if (side == nullptr) return;
  // The list is taken out first: a replay never defers again.
  std::vector<Deferred> list;
  list.swap(side->deferred);
  std::vector<u32> kept;
  kept.swap(side->words);
  // Each replay sets up its own UNPACK in these same members, so the one in progress is saved
  // here, including the bytes of a half-received element.
  const u32 address = unpack_address, format = unpack_format, count = unpack_count, written = unpack_written;
  const bool masked = unpack_masked, is_unsigned = unpack_unsigned;
  u8 staged[sizeof staging];
  std::memcpy(staged, staging, sizeof staging);
  const u8 staged_count = staging_count;
  for (size_t e = 0; e < list.size(); ++e) {
    const Deferred& d = list[e];
    const bool current = continuing && e + 1 == list.size();
    // An entry without words is skipped, except the current one, whose setup is still needed for
    // the words to come.
    if (d.received == 0 && !current) continue;
    const u32* from = d.received == 0 ? nullptr : d.caller != nullptr ? d.caller : kept.data() + d.index;
    ExecuteUnpack(d.code, from, d.received, d.cl, d.wl, d.mode, d.mask, d.row, d.col, d.tops);
  }
  if (continuing || list.empty()) return;
  unpack_address = address;
  unpack_format = format;
  unpack_count = count;
  unpack_written = written;
  unpack_masked = masked;
  unpack_unsigned = is_unsigned;
  std::memcpy(staging, staged, sizeof staging);
  staging_count = staged_count;
}

// The unpacker reads its registers from the stream, so the recorded ones are swapped in for the
// replay and the live ones put back. The unpack_ members and staging are left as the replay ends,
// which FlushDeferredNow relies on for a continuing UNPACK.
void VifStream::ExecuteUnpack(u32 code, const u32* words, u32 count, u32 cl_, u32 wl_, u32 mode_, u32 mask_,
                              const u32 row_[4], const u32 col_[4], u32 tops_) {
  const u32 saved_cl = cl, saved_wl = wl, saved_mode = mode, saved_mask = mask, saved_tops = tops;
  u32 saved_row[4], saved_col[4];
  std::memcpy(saved_row, row, sizeof row);
  std::memcpy(saved_col, col, sizeof col);
  cl = cl_;
  wl = wl_;
  mode = mode_;
  mask = mask_;
  tops = tops_;
  // The sizes are taken from the member arrays, 16 bytes each; row_ and col_ are plain pointers,
  // and sizeof on them would give a pointer's size.
  std::memcpy(row, row_, sizeof row);
  std::memcpy(col, col_, sizeof col);
  BeginUnpack(code, tops_);
  // With no words, from may be null; BeginUnpack has then already prepared the state.
  if (count != 0) UnpackRun(words, count);
  cl = saved_cl;
  wl = saved_wl;
  mode = saved_mode;
  mask = saved_mask;
  tops = saved_tops;
  std::memcpy(col, saved_col, sizeof col);
  // Difference mode's accumulation stays.
  if (mode_ != 2) std::memcpy(row, saved_row, sizeof row);
}

// ---- the summary ----

std::string VifStream::Summary() const {
  // Codes outside this table and the UNPACK range are counted but never listed.
  static const struct {
    u32 cmd;
    const char* name;
  } kNames[] = {
      {0x00, "NOP"},    {0x01, "STCYCL"}, {0x02, "OFFSET"}, {0x03, "BASE"},   {0x04, "ITOP"},
      {0x05, "STMOD"},  {0x06, "MSKPATH3"}, {0x07, "MARK"}, {0x10, "FLUSHE"}, {0x11, "FLUSH"},
      {0x13, "FLUSHA"}, {0x14, "MSCAL"},  {0x15, "MSCALF"}, {0x17, "MSCNT"},  {0x20, "STMASK"},
      {0x30, "STROW"},  {0x31, "STCOL"},  {0x4A, "MPG"},    {0x50, "DIRECT"}, {0x51, "DIRECTHL"},
  };
  std::string out;
  char text[160];
  for (const auto& n : kNames) {
    if (counts[n.cmd] == 0) continue;
    std::snprintf(text, sizeof text, " %s %llu", n.name, static_cast<unsigned long long>(counts[n.cmd]));
    out += text;
  }
  u64 unpacks = 0;
  // All 32 UNPACK codes, masked or not, are added up into one figure.
  for (u32 cmd = 0x60; cmd <= 0x7F; ++cmd) unpacks += counts[cmd];
  if (unpacks != 0) {
    std::snprintf(text, sizeof text, " UNPACK %llu", static_cast<unsigned long long>(unpacks));
    out += text;
  }
  if (vu == nullptr) return out;
  std::snprintf(text, sizeof text,
                "; VU: %llu instruction pairs (%llu AOT, %llu JIT: %llu entered, %llu stale, %llu MB checked), "
                "%llu XGKICKs",
                static_cast<unsigned long long>(vu->pairs), static_cast<unsigned long long>(vu->aot_pairs),
                static_cast<unsigned long long>(vu->jit_pairs), static_cast<unsigned long long>(vu->entered),
                static_cast<unsigned long long>(vu->stale),
                static_cast<unsigned long long>(vu->bytes_compared / 1048576),
                static_cast<unsigned long long>(vu->kicks));
  out += text;
  out += "; started at";
  for (const auto& [address, runs] : vu->starts()) {
    std::snprintf(text, sizeof text, " 0x%X x%llu", address, static_cast<unsigned long long>(runs));
    out += text;
  }
  return out;
}

// Built on first use, so static initializers in other source files can reach the stream whatever
// their order.
VifStream& Vif0() {
  static VifStream stream;
  return stream;
}

VifStream& Vif1() {
  static VifStream stream;
  return stream;
}

}  // namespace zo2zori
