// The speculation analysis of a VU1 snapshot file (ZO2ZORI_VU_SPECULATION=LIVEINS[,W,N,C] with
// --vu-bench): could the runs start ahead of time on W workers from predicted start states? Every
// run is profiled once (its exposed reads, its writes, what it changed, what the VIF changed
// before it); segments of runs are predicted from a known earlier state (the VIF's data, the
// writes of reference runs of the same program and signature, the live-in registers the user's
// file names) and checked against the truth; twelve configurations of the scheduling model report
// their share of right segments and their speed-up; the segments judged right are run again from
// their predictions to confirm the same XGKICK output and data.
#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/vu/vu_tools.h"

namespace zo2zori {
namespace {

// Judges from recorded runs how well a run's start state could be predicted, and models the
// speed-up. Speculate loads the snapshots and live-in file, then calls Profile, which replays the
// runs in order and fills the Refs that the later steps read. Simulate cuts the runs into
// segments, schedules them and asks Check whether a segment's inputs would have been predicted;
// Check compares PredictedWord and PredictedField with the recorded values. Accepted segments are
// finally replayed from their predictions. One Vu serves all replays, so results must be copied
// out before the next Load.
constexpr int kFields = 155;
constexpr u64 kSeed = 0x14650FB0739D0383ull;

using Regs = std::array<u32, kFields>;
using Words = std::bitset<4096>;
using FieldSet = std::bitset<kFields>;

inline u64 Fold(u64 h, u64 w) { return (h ^ w) * 0x100000001B3ull; }

// Fields number the registers in one flat list: 0-127 the VF lanes as register * 4 + lane, 128-143
// vi, 144-147 ACC, then the seven single ones. Field 13 is lane y of vf3; the lane is not part of
// the name.
std::string FieldName(int f) {
  char text[16];
  if (f < 128) {
    std::snprintf(text, sizeof text, "vf%d", f / 4);
    return text;
  }
  if (f < 144) {
    std::snprintf(text, sizeof text, "vi%d", f - 128);
    return text;
  }
  if (f < 148) return "ACC";
  static const char* const kNames[] = {"Q", "P", "I", "R", "MAC", "STATUS", "CLIP"};
  return kNames[f - 148];
}

// Whatever is not x, y or z counts as w, so a token without a lane letter, such as vf12, means its
// w lane.
int LaneOf(char c) { return c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : 3; }

// Finds what a run depends on: a lane is exposed when it is read before the run itself has written
// it. Masks hold x in bit 3 down to w in bit 0, so a write of 8 followed by a read of 0xF exposes
// 7. Bit 0x10 of written marks a quadword already listed in writes; q must be below 1024.
struct Tracker final : Vu::Accesses {
  u8 written[1024] = {};
  u8 exposed[1024] = {};
  std::vector<u16> reads, writes;

  void Read(u32 q, u32 m) override {
    const u8 fresh = static_cast<u8>(m & ~written[q] & 0xF);
    if (fresh == 0) return;
    if (exposed[q] == 0) reads.push_back(static_cast<u16>(q));
    exposed[q] |= fresh;
  }
  void Write(u32 q, u32 m) override {
    if ((written[q] & 0x10) == 0) {
      written[q] |= 0x10;
      writes.push_back(static_cast<u16>(q));
    }
    written[q] |= static_cast<u8>(m & 0xF);
  }
};

// What one run needed and changed, filled by Profile. The lane vectors run parallel to reads and
// writes. vif and between hold what differs between the previous run's end and this start; by_run
// holds the fields whose value the run changed. These three compare values, so a rewrite with the
// same value leaves no trace in them.
struct Ref {
  std::vector<u16> reads, writes;
  std::vector<u8> read_lanes, write_lanes;
  u64 pairs = 1;
  u64 kick = kSeed;
  Words vif;
  u64 vif_signature = kSeed;
  size_t vif_count = 0;
  std::vector<int> changed_between;
  FieldSet between;
  std::vector<int> changed_by_run;
  FieldSet by_run;
  std::map<u32, u32> written_values;
  Regs start{}, end{};
};

u32 DataWord(const std::vector<u8>& data, u32 w) {
  u32 v;
  std::memcpy(&v, data.data() + 4 * static_cast<size_t>(w), 4);
  return v;
}

// The offsets follow the layout SnapshotRun writes. The integer registers are cut to 16 bits here
// and in EndRegs, so that their upper bits do not count as a change.
Regs StartRegs(const SnapshotRecord& run) {
  Regs r{};
  for (int f = 0; f < 128; ++f) r[f] = run.Word(28 + 4 * static_cast<size_t>(f));
  for (int i = 0; i < 16; ++i) r[128 + i] = run.Word(540 + 4 * static_cast<size_t>(i)) & 0xFFFF;
  for (int i = 0; i < 4; ++i) r[144 + i] = run.Word(668 + 4 * static_cast<size_t>(i));
  r[148] = run.Word(540 + 4 * 22);
  r[149] = run.Word(16);
  r[150] = run.Word(540 + 4 * 21);
  r[151] = run.Word(540 + 4 * 20);
  r[152] = run.Word(4);
  r[153] = run.Word(8);
  r[154] = run.Word(12);
  return r;
}

struct Model;

struct Speculation {
  std::vector<SnapshotRecord> runs;
  // The hash of micro memory in the upper half and the start address in the lower; runs with equal
  // keys count as the same program.
  std::vector<u64> keys;
  std::vector<Ref> refs;
  std::map<u64, std::vector<int>> live_ins;
  std::unique_ptr<Vu> vu = std::make_unique<Vu>(1);
  // Points into runs, which must not grow or move once Load has been called.
  const SnapshotRecord* loaded = nullptr;
  u64 kick = kSeed;
  u64 total = 0;
  bool predict_writes = true;
  bool by_signature = true;
  // The reference runs of the last (from, start) asked for.
  size_t cached_from = ~size_t{0}, cached_start = ~size_t{0};
  std::vector<int> cached_refs;
  // Configuration 1's tables.
  std::map<std::string, u64> first_difference;
  std::map<std::pair<u64, u32>, u64> first_wrong_read;

  Speculation() {
    vu->translated_on = 0;
    vu->qword_sink = [](u64, u64) {};
    vu->packet_sink = [this](const u32* words, u32 count) {
      for (u32 i = 0; i < count; ++i) kick = Fold(kick, words[i]);
      // Closes the packet in the hash, so that the same words cut into other packets give another
      // value.
      kick = Fold(kick, 0xFFFFFFFFull);
    };
  }

  void Load(const SnapshotRecord& run, const u8* data, const Regs& r) {
    Vu& v = *vu;
    // Micro memory is copied only when it differs; the new generation makes whatever is cached per
    // generation, such as the native match, be looked up afresh.
    if (loaded != &run && (loaded == nullptr || loaded->micro != run.micro)) {
      std::memcpy(v.micro.bytes, run.micro.data(), v.micro.size);
      ++v.code_generation;
    }
    loaded = &run;
    std::memcpy(v.data.bytes, data, v.data.size);
    for (int f = 0; f < 128; ++f) v.regs.vf[f / 4].u[f % 4] = r[f];
    // All 32 come from the snapshot first; the fields in r then overwrite theirs, so only the
    // entries that are no field keep the recorded value.
    for (int i = 0; i < 32; ++i) v.regs.vi[i] = run.Word(540 + 4 * static_cast<size_t>(i));
    for (int i = 0; i < 16; ++i) v.regs.vi[i] = r[128 + i];
    v.regs.vi[lifted::kVuR] = r[151];
    v.regs.vi[lifted::kVuI] = r[150];
    v.regs.vi[lifted::kVuQ] = r[148];
    for (int i = 0; i < 4; ++i) v.regs.acc.u[i] = r[144 + i];
    v.mac = v.mac_next = r[152];
    v.status = v.status_next = r[153];
    v.clip = v.clip_next = r[154];
    v.p = r[149];
    v.top = run.Word(20);
    v.itop = run.Word(24);
    ClearTiming(v);
    kick = kSeed;
  }

  Regs EndRegs() const {
    const Vu& v = *vu;
    Regs r{};
    for (int f = 0; f < 128; ++f) r[f] = v.regs.vf[f / 4].u[f % 4];
    for (int i = 0; i < 16; ++i) r[128 + i] = v.regs.vi[i] & 0xFFFF;
    for (int i = 0; i < 4; ++i) r[144 + i] = v.regs.acc.u[i];
    r[148] = v.regs.vi[lifted::kVuQ];
    r[149] = v.p;
    r[150] = v.regs.vi[lifted::kVuI];
    r[151] = v.regs.vi[lifted::kVuR];
    r[152] = v.mac;
    r[153] = v.status;
    r[154] = v.clip;
    return r;
  }

  void Profile() {
    std::vector<u8> after_previous;
    for (size_t i = 0; i < runs.size(); ++i) {
      const SnapshotRecord& run = runs[i];
      Ref& ref = refs[i];
      ref.start = StartRegs(run);
      if (i > 0) {
        for (u32 w = 0; w < 4096; ++w) {
          if (DataWord(run.data, w) != DataWord(after_previous, w)) ref.vif.set(w);
        }
        for (int f = 0; f < kFields; ++f) {
          // MAC and STATUS (152, 153) are left out, so PredictedField takes them from reference
          // runs or from the state at from alone.
          if (f == 152 || f == 153 || ref.start[f] == refs[i - 1].end[f]) continue;
          ref.changed_between.push_back(f);
          ref.between.set(static_cast<size_t>(f));
        }
      }
      for (int k = 0; k < 64; ++k) {
        u64 word = 0;
        for (int b = 0; b < 64; ++b) word |= static_cast<u64>(ref.vif[64 * k + b]) << b;
        // The signature covers which words changed, not their values, so runs fed at the same
        // places match.
        ref.vif_signature = Fold(ref.vif_signature, word);
      }
      ref.vif_count = ref.vif.count();
      Tracker tracker;
      Load(run, run.data.data(), ref.start);
      vu->accesses = &tracker;
      const u64 n = vu->Run(run.Start(), ToolRunBudget());
      vu->accesses = nullptr;
      ref.pairs = std::max<u64>(1, n);
      ref.kick = kick;
      total += ref.pairs;
      ref.reads = tracker.reads;
      for (const u16 q : tracker.reads) ref.read_lanes.push_back(tracker.exposed[q]);
      ref.writes = tracker.writes;
      for (const u16 q : tracker.writes) ref.write_lanes.push_back(tracker.written[q] & 0xF);
      ref.end = EndRegs();
      for (int f = 0; f < kFields; ++f) {
        if (ref.end[f] == ref.start[f]) continue;
        ref.changed_by_run.push_back(f);
        ref.by_run.set(static_cast<size_t>(f));
      }
      const u32* data = reinterpret_cast<const u32*>(vu->data.bytes);
      for (size_t k = 0; k < ref.writes.size(); ++k) {
        for (u32 lane = 0; lane < 4; ++lane) {
          // 8 >> lane tests lane x first: quadword 5 with mask 0xA gives words 20 and 22.
          if ((ref.write_lanes[k] & (8 >> lane)) == 0) continue;
          const u32 w = 4u * ref.writes[k] + lane;
          ref.written_values[w] = data[w];
        }
      }
      after_previous.assign(vu->data.bytes, vu->data.bytes + vu->data.size);
    }
  }

  // The reference run of each run from .. start-1 (-1: none), at index i - from.
  const std::vector<int>& References(size_t from, size_t start) {
    // Check asks for word after word with the same pair, so the last answer is kept; a call with
    // another pair overwrites the vector behind the returned reference. from must not exceed
    // start.
    if (from == cached_from && start == cached_start) return cached_refs;
    cached_from = from;
    cached_start = start;
    cached_refs.assign(start - from, -1);
    if (!predict_writes) return cached_refs;
    for (size_t i = from; i < start; ++i) {
      // Takes the nearest earlier run of the same program, and below from only, because in the
      // model later runs have not yet finished.
      for (size_t j = from; j-- > 0;) {
        if (keys[j] != keys[i]) continue;
        if (by_signature && refs[j].vif_signature != refs[i].vif_signature) continue;
        cached_refs[i - from] = static_cast<int>(j);
        break;
      }
    }
    return cached_refs;
  }

  u32 PredictedWord(size_t from, size_t start, u32 w) {
    const std::vector<int>& reference = References(from, start);
    // Walks back so that the newest source wins. For from 10 and start 12 it asks the VIF's change
    // before run 12, the reference of run 11, the VIF's change before run 11, the reference of run
    // 10, and at last the recorded data of run 10. VIF words carry their true values, as the VIF's
    // data counts as known.
    for (size_t k = start; k > from; --k) {
      if (refs[k].vif[w]) return DataWord(runs[k].data, w);
      const int r = reference[k - 1 - from];
      if (r >= 0) {
        const auto it = refs[static_cast<size_t>(r)].written_values.find(w);
        if (it != refs[static_cast<size_t>(r)].written_values.end()) return it->second;
      }
    }
    return DataWord(runs[from].data, w);
  }

  u32 PredictedField(size_t from, size_t start, int f) {
    const std::vector<int>& reference = References(from, start);
    for (size_t k = start; k > from; --k) {
      if (refs[k].between[static_cast<size_t>(f)]) return refs[k].start[f];
      const int r = reference[k - 1 - from];
      // A reference that left the field as it was says nothing about it, and the walk goes on to
      // older sources.
      if (r >= 0 && refs[static_cast<size_t>(r)].by_run[static_cast<size_t>(f)])
        return refs[static_cast<size_t>(r)].end[f];
    }
    return refs[from].start[f];
  }

  // Accepts a segment when each input it takes from outside was predicted right. used and fields
  // collect what the segment's own runs or the VIF between them supply, which needs no prediction.
  // It stops at the first wrong input, so record counts one reason per rejected segment.
  bool Check(size_t start, size_t end, size_t from, bool record) {
    Words used;
    FieldSet fields;
    for (size_t k = start; k < end; ++k) {
      const Ref& ref = refs[k];
      // The VIF's change before the first run belongs to the predicted start state, so it is not
      // added for k == start.
      if (k > start) {
        used |= ref.vif;
        fields |= ref.between;
      }
      for (size_t e = 0; e < ref.reads.size(); ++e) {
        for (u32 lane = 0; lane < 4; ++lane) {
          if ((ref.read_lanes[e] & (8 >> lane)) == 0) continue;
          const u32 w = 4u * ref.reads[e] + lane;
          // Comparing with the data at start holds for later runs too: a word not in used has not
          // changed since then.
          if (used[w] || PredictedWord(from, start, w) == DataWord(runs[start].data, w)) continue;
          if (record) {
            ++first_difference["memory"];
            ++first_wrong_read[{keys[k], w}];
          }
          return false;
        }
      }
      const auto live = live_ins.find(keys[k]);
      // A program missing from the live-in file cannot be judged and counts as wrong; one listed
      // without names passes this part.
      if (live == live_ins.end()) {
        if (record) ++first_difference["no live-ins"];
        return false;
      }
      for (const int f : live->second) {
        if (fields[static_cast<size_t>(f)] || PredictedField(from, start, f) == refs[start].start[f]) continue;
        if (record) ++first_difference[FieldName(f)];
        return false;
      }
      for (size_t e = 0; e < ref.writes.size(); ++e) {
        for (u32 lane = 0; lane < 4; ++lane) {
          if ((ref.write_lanes[e] & (8 >> lane)) != 0) used.set(4u * ref.writes[e] + lane);
        }
      }
      fields |= ref.by_run;
    }
    return true;
  }
};

}  // namespace

namespace {

// A hexadecimal number of at most 32 bits (an optional 0x first) after blanks; false for none
// or for more digits than fit.
bool HexWord(const char*& at, u32* value) {
  while (*at == ' ' || *at == '\t') ++at;
  if (at[0] == '0' && (at[1] == 'x' || at[1] == 'X') && std::isxdigit(static_cast<unsigned char>(at[2]))) at += 2;
  u64 v = 0;
  const char* start = at;
  for (; std::isxdigit(static_cast<unsigned char>(*at)); ++at) {
    const char c = *at;
    v = v * 16 + static_cast<u64>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    // Testing after each digit keeps v far below the range of u64, however long the number is.
    if (v > 0xFFFFFFFFu) return false;
  }
  *value = static_cast<u32>(v);
  return at != start && (*at == '\0' || *at == ' ' || *at == '\t' || *at == '\r' || *at == '\n');
}

// The register number after a token's two letters ("vf12x", "vi3"): its decimal digits when
// they make at most last, else -1.
int RegisterNumber(const std::string& token, int last) {
  int value = 0;
  size_t i = 2;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
    value = value * 10 + (token[i] - '0');
    // Leaves early, so that a long run of digits cannot overflow the int.
    if (value > last) return -1;
  }
  return i > 2 ? value : -1;
}

}  // namespace

bool ReadLiveIns(const char* path, std::map<u64, std::vector<int>>* live_ins) {
  std::FILE* f = std::fopen(path, "r");
  if (f == nullptr) return false;
  std::string line;
  for (int c = 0; c != EOF;) {
    line.clear();
    while ((c = std::fgetc(f)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    const char* at = line.c_str();
    u32 hash = 0, pc = 0;
    // Lines that do not begin with two hexadecimal numbers are skipped. "1A2B3C4D 0010 vf3y vi2
    // CLIP" gives the key 0x1A2B3C4D00000010 with fields 13, 130 and 154; unknown names are
    // dropped, and a repeated key extends its list.
    if (!HexWord(at, &hash) || !HexWord(at, &pc)) continue;
    std::vector<int>& list = (*live_ins)[static_cast<u64>(hash) << 32 | pc];
    for (;;) {
      while (*at == ' ' || *at == '\t' || *at == '\r') ++at;
      if (*at == '\0') break;
      const char* end = at;
      while (*end != '\0' && *end != ' ' && *end != '\t' && *end != '\r') ++end;
      const std::string t(at, end);
      at = end;
      int index = -1;
      if (t.size() > 2 && t.compare(0, 2, "vf") == 0) {
        const int number = RegisterNumber(t, 31);
        if (number >= 0) index = 4 * number + LaneOf(t.back());
      } else if (t.size() > 2 && t.compare(0, 2, "vi") == 0) {
        const int number = RegisterNumber(t, 15);
        if (number >= 0) index = 128 + number;
      } else if (t.compare(0, 3, "ACC") == 0) {
        index = 144 + LaneOf(t.back());
      } else {
        static const char* const kNames[] = {"Q", "P", "I", "R", "MAC", "STATUS", "CLIP"};
        for (int k = 0; k < 7; ++k) {
          if (t == kNames[k]) index = 148 + k;
        }
      }
      if (index >= 0 && index < kFields) list.push_back(index);
    }
  }
  std::fclose(f);
  return true;
}

namespace {

// One configuration of the scheduling model.
void Simulate(Speculation& s, int workers, int window, int segmentation, bool record, int cost_c, int back,
              bool by_program, std::vector<std::array<size_t, 3>>* judged) {
  const size_t runs = s.runs.size();
  std::vector<size_t> bounds{0};
  size_t length = 1;
  for (size_t r = 1; r < runs; ++r) {
    bool boundary;
    // 1000 starts a segment where the run could be predicted from 16 runs back, or after 64 runs;
    // another positive value cuts at fixed distances; a negative one cuts where the VIF changed at
    // least that many words, or after 32 runs.
    if (segmentation == 1000) {
      boundary = length >= 64 || s.Check(r, r + 1, r >= 16 ? r - 16 : 0, false);
    } else if (segmentation > 0) {
      boundary = r % static_cast<size_t>(segmentation) == 0;
    } else {
      boundary = length >= 32 || s.refs[r].vif_count >= static_cast<size_t>(-segmentation);
    }
    if (boundary) {
      bounds.push_back(r);
      length = 0;
    }
    ++length;
  }
  bounds.push_back(runs);
  const size_t segments = bounds.size() - 1;
  // Turns the window from runs into segments: a 64-run window with 1000 runs in 125 segments is 8
  // segments, and never less than one.
  const size_t k_window = std::max<size_t>(1, static_cast<size_t>(window) * segments / runs);
  std::vector<u64> free_at(static_cast<size_t>(workers), 0);
  std::vector<u64> run_commit(runs, ~u64{0});
  std::vector<u64> commit(segments, 0);
  u64 clock = 0;
  size_t scan = 0;
  u64 right = 0, unpredicted = 0;
  for (size_t t = 0; t < segments; ++t) {
    const size_t a = bounds[t], e = bounds[t + 1];
    const size_t w = static_cast<size_t>(std::min_element(free_at.begin(), free_at.end()) - free_at.begin());
    clock = std::max(clock, free_at[w]);
    // A segment may not start before the one k_window places back has committed, which limits how
    // far ahead the model runs.
    if (t >= k_window) clock = std::max(clock, commit[t - k_window]);
    while (scan < a && run_commit[scan] <= clock) ++scan;
    // The first run not yet committed at this time: the state at its start is the newest known.
    // clock and commit times do not go back, so scan needs no rewinding.
    const size_t from = scan;
    long base = -1;
    if (back != 0) {
      // Ignores commit times: the back-th earlier run of the same program is used even if it would
      // still be running.
      int seen = 0;
      for (size_t j = a; j-- > (a >= 4096 ? a - 4096 : 0);) {
        if (s.keys[j] == s.keys[a] && ++seen == back) {
          base = static_cast<long>(j);
          break;
        }
      }
    } else if (by_program) {
      for (size_t j = from; j-- > (from >= 4096 ? from - 4096 : 0);) {
        if (s.keys[j] == s.keys[a]) {
          base = static_cast<long>(j);
          break;
        }
      }
    } else {
      base = static_cast<long>(from);
    }
    bool ok = false;
    if (base < 0) {
      ++unpredicted;
    } else {
      ok = s.Check(a, e, static_cast<size_t>(base), record);
    }
    u64 cost = 0;
    for (size_t r = a; r < e; ++r) cost += s.refs[r].pairs;
    const u64 finish = clock + static_cast<u64>(cost_c) + cost;
    free_at[w] = finish;
    // Segments commit in order, and a wrong one runs again when its turn comes. With cost 200,
    // finish 700 and the previous commit at 900, a right segment commits at 900 and a wrong one at
    // 1100.
    const u64 c = t == 0 ? finish : std::max(finish, commit[t - 1]);
    if (ok) {
      commit[t] = c;
      ++right;
      if (record) judged->push_back({a, e, static_cast<size_t>(base)});
    } else {
      commit[t] = c + cost;
    }
    for (size_t r = a; r < e; ++r) run_commit[r] = commit[t];
  }
  const double n = static_cast<double>(segments);
  std::printf(
      "vu-speculation: %d workers, %3d-run window, segments %s %3d (%.1f runs): %5.1f%% right (%4.1f%% unpredicted), "
      "%.2fx\n",
      workers, window, segmentation > 0 ? "of" : "at VIF >=", std::abs(segmentation), static_cast<double>(runs) / n,
      static_cast<double>(right) * 100 / n, static_cast<double>(unpredicted) * 100 / n,
      static_cast<double>(s.total) / static_cast<double>(std::max<u64>(commit[segments - 1], 1)));
}

}  // namespace

int Vu::Speculate(const char* path, const char* setting) {
  const std::string value = setting;
  const size_t comma = value.find(',');
  const std::string live_path = value.substr(0, std::min<size_t>(comma, 511));
  int workers = 4, window = 64, cost_c = 400;
  // Numbers that are missing keep their defaults: live.txt,8 sets 8 workers and leaves the window
  // at 64 and the cost at 400.
  if (comma != std::string::npos) std::sscanf(value.c_str() + comma + 1, "%d,%d,%d", &workers, &window, &cost_c);
  if (workers < 1) {
    std::fprintf(stderr, "vu-speculation: %d workers: the model needs at least one\n", workers);
    return 1;
  }
  static const bool predict_writes = [] {
    const char* v = std::getenv("ZO2ZORI_VU_SPECULATION_WRITES");
    return v == nullptr || v[0] != '0';
  }();
  static const bool by_signature = [] {
    const char* v = std::getenv("ZO2ZORI_VU_SPECULATION_SIGNATURE");
    return v == nullptr || v[0] != '0';
  }();
  static const int back = [] {
    const char* v = std::getenv("ZO2ZORI_VU_SPECULATION_BACK");
    return v != nullptr ? std::atoi(v) : 0;
  }();
  static const int keep_seg = [] {
    const char* v = std::getenv("ZO2ZORI_VU_SPECULATION_SEG");
    return v != nullptr ? std::atoi(v) : 8;
  }();
  static const bool by_program = [] {
    const char* v = std::getenv("ZO2ZORI_VU_SPECULATION_PRED");
    return v != nullptr && std::strcmp(v, "program") == 0;
  }();
  Speculation s;
  s.predict_writes = predict_writes;
  s.by_signature = by_signature;
  if (!ReadSnapshots(path, &s.runs)) return 1;
  if (s.runs.empty()) return 1;
  if (!ReadLiveIns(live_path.c_str(), &s.live_ins)) {
    std::fprintf(stderr, "vu-speculation: cannot read %s\n", live_path.c_str());
    return 1;
  }
  for (const SnapshotRecord& run : s.runs) s.keys.push_back(static_cast<u64>(MicroHash(run.micro)) << 32 | run.Start());
  s.refs.resize(s.runs.size());
  s.Profile();
  const size_t runs = s.runs.size();
  u64 vif_quads = 0;
  for (const Ref& ref : s.refs) {
    for (u32 q = 0; q < 1024; ++q) {
      if (ref.vif[4 * q] || ref.vif[4 * q + 1] || ref.vif[4 * q + 2] || ref.vif[4 * q + 3]) ++vif_quads;
    }
  }
  std::printf(
      "vu-speculation: %zu runs, %llu pairs; the VIF wrote %.1f quadwords between runs on average; %d pairs a unit's "
      "cost%s\n",
      runs, static_cast<unsigned long long>(s.total), static_cast<double>(vif_quads) / static_cast<double>(runs),
      cost_c, back != 0 ? " (oracle predictor)" : "");
  std::vector<std::array<size_t, 3>> judged;
  // Only this call records, so the difference tables and the segments replayed below belong to it.
  Simulate(s, 4, 64, keep_seg, true, cost_c, back, by_program, &judged);
  const struct {
    int workers, window, segmentation;
  } configurations[] = {{4, 128, 1}, {8, 128, 1}, {4, 128, 4}, {8, 128, 4}, {4, 128, 16}, {8, 128, 16},
                        {4, 128, -64}, {8, 128, -64}, {4, 128, 1000}, {8, 128, 1000}};
  for (const auto& c : configurations) {
    if (c.workers == 4 && c.segmentation == keep_seg) continue;
    Simulate(s, c.workers, c.window, c.segmentation, false, cost_c, back, by_program, nullptr);
  }
  if (workers != 4 || window != 64) Simulate(s, workers, window, keep_seg, false, cost_c, back, by_program, nullptr);

  std::printf("vu-speculation: wrong predictions (4 workers, segments of %d), by the first thing that differed:",
              keep_seg);
  for (const auto& [reason, count] : s.first_difference) {
    std::printf(" %s %llu", reason.c_str(), static_cast<unsigned long long>(count));
  }
  std::printf("\nvu-speculation: first wrong memory read, by program and field:");
  std::vector<std::pair<std::pair<u64, u32>, u64>> wrong(s.first_wrong_read.begin(), s.first_wrong_read.end());
  std::sort(wrong.begin(), wrong.end(), [](const auto& x, const auto& y) {
    if (x.second != y.second) return x.second > y.second;
    if (x.first.first != y.first.first) return x.first.first > y.first.first;
    return x.first.second > y.first.second;
  });
  for (size_t k = 0; k < wrong.size() && k < 16; ++k) {
    const auto& [key_word, count] = wrong[k];
    std::printf(" %08X:%04X@%03X.%c %llu", static_cast<u32>(key_word.first >> 32), static_cast<u32>(key_word.first),
                key_word.second / 4, "xyzw"[key_word.second % 4], static_cast<unsigned long long>(count));
  }
  std::printf("\n");

  u64 differing = 0;
  Vu& vu = *s.vu;
  for (const auto& [a, e, base] : judged) {
    std::vector<u8> data(0x4000);
    Regs regs{};
    // Predicts all of data memory, including words Check did not ask about. If one of those is
    // wrong and still matters, the replay shows it as a different result.
    for (u32 w = 0; w < 4096; ++w) {
      const u32 v = s.PredictedWord(base, a, w);
      std::memcpy(data.data() + 4 * w, &v, 4);
    }
    for (int f = 0; f < kFields; ++f) regs[f] = s.PredictedField(base, a, f);
    const std::vector<u8> predicted_data = data;
    const Regs predicted_regs = regs;
    Words written;
    const char* reason = nullptr;
    size_t at = 0;
    for (size_t r = a; r < e && reason == nullptr; ++r) {
      // Later runs start from what the replay itself left, with the VIF's recorded changes laid on
      // top; both are copied out here because Load overwrites the VU.
      if (r > a) {
        data.assign(vu.data.bytes, vu.data.bytes + vu.data.size);
        regs = s.EndRegs();
        for (u32 w = 0; w < 4096; ++w) {
          if (s.refs[r].vif[w]) std::memcpy(data.data() + 4 * w, s.runs[r].data.data() + 4 * w, 4);
        }
        for (const int f : s.refs[r].changed_between) regs[f] = s.refs[r].start[f];
      }
      Tracker tracker;
      s.Load(s.runs[r], data.data(), regs);
      vu.accesses = &tracker;
      vu.Run(s.runs[r].Start(), ToolRunBudget());
      vu.accesses = nullptr;
      for (const u16 q : tracker.writes) {
        for (u32 lane = 0; lane < 4; ++lane) {
          if ((tracker.written[q] & (8 >> lane)) != 0) written.set(4u * q + lane);
        }
      }
      if (s.kick != s.refs[r].kick) {
        reason = "XGKICKs";
        at = r;
      }
    }
    if (reason == nullptr) {
      // The last run is repeated from its true start, and the words the segment wrote are
      // compared. Other words are left out, since a wrong prediction there is not the segment's
      // output. The copy comes first because Load replaces the data.
      const std::vector<u8> copy(vu.data.bytes, vu.data.bytes + vu.data.size);
      const SnapshotRecord& last = s.runs[e - 1];
      s.Load(last, last.data.data(), s.refs[e - 1].start);
      vu.Run(last.Start(), ToolRunBudget());
      for (u32 w = 0; w < 4096; ++w) {
        if (written[w] && std::memcmp(copy.data() + 4 * w, vu.data.bytes + 4 * w, 4) != 0) {
          reason = "data written";
          at = e - 1;
          break;
        }
      }
    }
    if (reason == nullptr) continue;
    // All differing segments are counted, but the first eight alone are printed.
    if (differing++ >= 8) continue;
    std::printf(
        "vu-speculation: segment %zu-%zu (from %zu) differs at run %zu (%08X:%04X), %s; predicted registers other than "
        "the true start:",
        a, e - 1, base, at, static_cast<u32>(s.keys[at] >> 32), static_cast<u32>(s.keys[at]), reason);
    for (int f = 0; f < kFields; ++f) {
      if (predicted_regs[f] == s.refs[a].start[f]) continue;
      std::printf(" %s%s", FieldName(f).c_str(), f < 128 ? std::string(1, "xyzw"[f % 4]).c_str() : "");
    }
    unsigned fields = 0;
    for (u32 w = 0; w < 4096; ++w) {
      if (std::memcmp(predicted_data.data() + 4 * w, s.runs[a].data.data() + 4 * w, 4) != 0) ++fields;
    }
    std::printf("; %u data fields\n", fields);
  }
  std::printf("vu-speculation: %llu segments judged right run from their predictions: %llu gave a different result\n",
              static_cast<unsigned long long>(judged.size()), static_cast<unsigned long long>(differing));
  // 2 tells a failed confirmation from 1, which stands for unusable input.
  return differing != 0 ? 2 : 0;
}

}  // namespace zo2zori
