// The translator: the timing model and the flag pipeline walked along each path of a block, and
// the C++ written as it goes.
//
// A walk follows one copy of a block from its first pair, forking at conditional branches (the
// taken path nested in braces, the fall-through after it), through the pairs the copy carries
// inside itself, to its exits. Its State holds, for that point of the path, what is known at
// translation time: the issue cycle of the last pair as a run-time base plus a constant, each VF
// lane's ready cycle the same way (or, for what was written before the block, the bound the frame
// gives: ready at most three cycles after the block's first issue), which lanes hold FMAC results
// (finite, so their operand clamp is left out), Q in flight, the block's own flag updates with their
// issue cycles, and the I value a LOI left.
//
// Every copy is walked twice: a dry walk that learns which registers and values the code needs, then
// the walk that writes it. Facts about the program's flow come from walks of each block alone:
// which lanes every path into a block leaves finite (the value facts its plain copy relies on) and
// the block costs; an entry copy starts from what all its translated callers leave (lanes in
// flight, finite lanes, Q), joined with its own loop's back edge.
#include "tools/vu_translator/translator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>

namespace vu_translator {
namespace {

struct Fault {
  std::string what;
};

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  text.pop_back();
  return text;
}

constexpr int kAcc = 32;  // ACC's slot among the lanes
constexpr u32 kNoBranch = 0xFFFFFFFFu;

// ---- translation-time time ----

// A cycle: the run-time base `base` plus off.
struct Time {
  int base = 0;
  long long off = 0;
  Time Plus(long long n) const { return Time{base, off + n}; }
};

// A run-time base: a u64 local of the block, at least parent + dist, and at least each of covers.
struct Base {
  int parent = -1;
  long long dist = 0;
  std::string name;
  std::vector<Time> covers;
};

struct Lane {
  bool known = false;   // ready is known; else a value from before the copy, at most base 0 + bound
  Time ready;
  long long bound = 3;
  bool written = false;  // written on this path: its ready cycle is stored at the exits
  bool finite = false;   // holds an FMAC result
  bool fact = false;     // finite only by what every path into the block leaves
  std::string changed;   // last written by a lower move: its ready cycle holds only where this
                         // run-time flag says the move changed the register
};

enum class QState { kRuntime, kLanded, kPending };

struct FlagOp {
  u32 pc = 0;
  int kind = 0;  // 1 MAC and status, 2 CLIP, 3 FCSET
  Time issue;
  bool landed = false;
  u32 imm = 0;  // FCSET's value
};

struct State {
  std::vector<Base> bases;
  Lane lanes[33][4];
  Time prev;
  bool started = false;
  int pairs = 0;       // pairs since the copy's entry or the loop head
  int budget = 0;      // pairs known to fit the limit from `cycles` on
  QState q = QState::kRuntime;
  Time q_due;
  u32 q_pc = 0;
  bool q_finite = false;
  bool q_touched = false;
  // P: every ESADD writes its value and due cycle to the unit at once, so whoever reads P lands it
  // there; p_own says that the copy's own ESADD is the latest, due at p_due.
  bool p_own = false;
  Time p_due;
  bool ring_empty = false;  // the ring holds nothing from before
  bool clip_local = false;  // the local `clip` holds the visible clip flag
  std::vector<FlagOp> ops;  // own flag work since the entry or the loop head, in program order
  int mac_any = 0, clip_any = 0;  // own MAC or clip work: 0 none, 1 yes, 2 maybe (a loop head)
  int pushed = 0;                 // flag updates the interpreter queues for this work
  std::optional<u32> i_const;
  bool early_done = false;
  std::optional<Time> first_flag;  // the issue of the copy's first pair that reads or sets the clip flag
  bool ending = false;  // the last pair carried the E bit
  u32 part = 0;         // the block whose pairs are walked
};

// What a tail call leaves for an entry copy: per lane the ready cycle relative to the cycle the copy
// starts at (known), or a bound on it; whether Q is settled; the I value.
struct EntryState {
  struct L {
    bool known = false;
    long long value = 0;
    bool finite = false;
    bool operator==(const L&) const = default;
  };
  L lanes[33][4];
  bool q_free = false;
  std::optional<u32> i_const;
  int mac_any = 0, clip_any = 0;
  bool operator==(const EntryState&) const = default;
};

EntryState Join(const EntryState& a, const EntryState& b) {
  EntryState j;
  for (int r = 0; r < 33; ++r) {
    for (int l = 0; l < 4; ++l) {
      const EntryState::L &x = a.lanes[r][l], &y = b.lanes[r][l];
      EntryState::L& o = j.lanes[r][l];
      o.finite = x.finite && y.finite;
      if (x.known && y.known && x.value == y.value) {
        o.known = true;
        o.value = x.value;
      } else {
        o.known = false;
        o.value = std::max(x.value, y.value);
      }
    }
  }
  j.q_free = a.q_free && b.q_free;
  if (a.i_const == b.i_const) j.i_const = a.i_const;
  j.mac_any = a.mac_any == b.mac_any ? a.mac_any : 2;
  j.clip_any = a.clip_any == b.clip_any ? a.clip_any : 2;
  return j;
}

// ---- the program ----

enum class Variant { kPlain, kSafe, kEntry, kLoop };

struct Function {
  u32 block = 0;
  Variant variant = Variant::kPlain;
  bool fast = false;       // a Fast form: no flag work that no flag read of the program sees
  std::vector<u32> parts;  // the block, then the blocks it carries
  bool loops = false;      // an entry copy whose block branches back to its own start and that runs
                           // the further passes inside itself (a loop copy, or an entry copy of a
                           // block without one)
  std::string name;
  // Learnt by the dry walk.
  std::set<int> vf_used, vf_written, vi_used, vi_written;
  bool acc_used = false, acc_written = false, i_used = false, i_written = false, q_used = false;
  bool mac_used = false, clip_used = false, clip_local_used = false, data_used = false, early_used = false;
  std::set<u32> needs;  // pairs whose flag values are needed as named constants
  std::set<u32> needs_mac;  // pairs whose MAC alone is needed (an FMAND reads it)
  std::set<int> relied;  // registers read unclamped as FMAC results of the copy's predecessors
  std::set<std::pair<int, int>> loop_written;  // lanes the loop body writes
  // Lanes that every exit path of a looping copy writes since the loop's head (learnt by the dry
  // walk); a lane the body writes outside them has its ready cycle stored at the back edge, so that
  // an exit after a later, shorter pass still leaves it in the unit.
  std::optional<std::set<std::pair<int, int>>> exit_written;
  bool exit_q_all = true;  // every such exit path runs a DIV since the head; else the back edge
                           // stores the pass's Q in flight
  bool q_from_unit = false;  // a looping copy whose head takes Q from the unit (its loop never divides)
  EntryState entry;  // entry copies: the state at entry
  std::optional<EntryState> back_edge;
};

struct Program {
  const ProgramSpec* spec = nullptr;
  u32 micro_size = 0x4000;
  u32 data_mask = 1023;
  std::map<u32, Pair> code;
  std::map<u32, const BlockSpec*> blocks;
  std::map<u32, int> cost;
  std::map<u32, std::array<u8, 33>> facts;  // lanes (bit per lane, x = 1) finite at entry
  std::map<u32, bool> knows;
  std::map<std::string, EntryState> calls_into;  // entry copy name -> join of what its callers leave
  std::set<u32> fast_carried;  // blocks a Fast copy of another block runs inside itself
  // Whether an instruction of the program reads the MAC or the status flag (FMEQ, FMAND, FMOR,
  // FSEQ, FSAND, FSOR): where none does, the Fast forms leave out all MAC and status work.
  bool mac_read = false;
  // Whether every MAC reader reads only the MAC of an FMAC operation of its own block, at least four
  // pairs before it (the only readers are FMAND): then the Fast forms keep the MAC work of those
  // operations alone, since nothing else reads a MAC a translated copy computes.
  bool mac_own = false;

  std::string BlockName(u32 start, const char* suffix) const {
    return Format("Vu%uProgram%dBlock%04X%s", spec->unit, spec->number, start, suffix);
  }
  // The function a static transfer to start calls from a copy of the plain or the Fast set: the
  // entry copy of that set where the block has one, and for the block's branch back to its own
  // start (back) its loop copy where it has one.
  std::string Callee(u32 start, bool fast, bool back) const {
    const auto b = blocks.find(start);
    if (b == blocks.end()) throw Fault{Format("a transfer to 0x%04X, which is no block start", start)};
    if (back && b->second->loop_copy) return BlockName(start, fast ? "FastE1" : "E1");
    if (b->second->entry_copy || (fast && b->second->fast_entry_copy)) {
      if (fast && fast_carried.count(start)) {
        throw Fault{Format("a transfer to 0x%04X, whose Fast entry copy another block's Fast copy carries", start)};
      }
      return BlockName(start, fast ? "FastE0" : "E0");
    }
    return BlockName(start, fast ? "Fast" : "");
  }
};

std::string Vi(u32 r) { return r == 0 ? std::string("0u") : Format("vi%u", r); }
std::string VfRaw(u32 r) { return r == 0 ? std::string("Vf00()") : Format("vf%u", r); }
u32 Vf00Lane(u32 lane) { return lane == 3 ? 0x3F800000u : 0u; }
bool IsBranch(const Pair& p) {
  return !p.i_bit && (p.lo.kind == Lower::kB || p.lo.kind == Lower::kIbne || p.lo.kind == Lower::kIbeq ||
                      p.lo.kind == Lower::kIbgez || p.lo.kind == Lower::kIblez);
}
u32 ClampBits(u32 x) {
  const u32 m = x & 0x7FFFFFFFu;
  if (m <= 0x007FFFFFu) return x & 0x80000000u;
  return (x & 0x80000000u) | std::min(m, 0x7F7FFFFFu);
}

struct Branch {
  bool is_branch = false;
  bool conditional = false;
  std::string cond;
  u32 target = 0;
};

// ---- the walker ----

// Whether the program has Knows and Safe tables (defined with the tables below).
bool HasKnows(const Program& p);

class Walker {
 public:
  enum class Mode { kFacts, kDry, kEmit };

  Walker(Program& program, Function& f, Mode mode) : p_(program), f_(f), mode_(mode) {}

  std::string text;
  // kFacts: per target the lanes finite on every path there, and the longest path's pairs.
  std::map<u32, std::array<u8, 33>> exit_facts;
  int longest = 0;
  bool used_fact = false;

  void Run(State s) {
    s.part = f_.parts[0];
    if (mode_ != Mode::kFacts) s.budget = p_.cost.at(f_.parts[0]);
    Walk(s, f_.parts[0]);
  }

  void Line(const std::string& line) {
    if (mode_ == Mode::kEmit) text += std::string(2 * depth_, ' ') + line + "\n";
  }
  int depth_ = 1;

 private:
  Program& p_;
  Function& f_;
  Mode mode_;
  int next_base_ = 1;
  bool early_ = false;  // writing back one of the one-pair paths

  // A Fast form of a program that never reads MAC or status: that flag work is left out.
  bool NoMac() const { return f_.fast && !p_.mac_read; }
  // A Fast form of a program whose MAC readers read only their own block's operations: the MAC
  // work of an operation no reader of the copy takes is left out (the dry walk learns the others).
  bool DropMac(u32 pc) const { return f_.fast && p_.mac_own && mode_ == Mode::kEmit && !f_.needs_mac.count(pc); }
  bool KeptMacOnly() const { return f_.fast && p_.mac_own; }

  [[noreturn]] void Fail(u32 pc, const std::string& what) {
    const auto at = p_.code.find(pc);
    std::string pair;
    if (at != p_.code.end())
      pair = Format(" (%08X %08X: %s)", at->second.lower_word, at->second.upper_word, at->second.text.c_str());
    throw Fault{Format("%s, pair 0x%04X%s: %s", f_.name.c_str(), pc, pair.c_str(), what.c_str())};
  }

  const Pair& PairAt(u32 pc) {
    const auto at = p_.code.find(pc);
    if (at == p_.code.end()) Fail(pc, "the path leaves the program's code signature");
    if (!Known(at->second)) Fail(pc, "no translation for this instruction");
    return at->second;
  }
  u32 Next(u32 pc) const { return (pc + 8) & (p_.micro_size - 1); }

  // ---- times ----

  std::string Expr(const State& s, Time t) const {
    const std::string& name = s.bases[t.base].name;
    if (t.off == 0) return name;
    return t.off > 0 ? Format("%s + %lld", name.c_str(), t.off) : Format("%s - %lld", name.c_str(), -t.off);
  }
  // Whether a <= b holds whatever the run-time bases are.
  static bool Le(const State& s, Time a, Time b) {
    long long d = b.off;  // b >= base x + d
    for (int x = b.base; x >= 0; x = s.bases[x].parent) {
      if (x == a.base) return a.off <= d;
      if (d >= 0) {
        for (const Time& c : s.bases[x].covers) {
          if (c.base == a.base && c.off >= a.off) return true;
        }
      }
      d += s.bases[x].dist;
    }
    return false;
  }

  // The issue cycle of p: one after the previous pair, raised to every lane it reads and, for
  // DIV, to a Q still in flight, and for ESADD to a P still in flight.
  Time Issue(State& s, const Pair& p) {
    Time issue = s.started ? s.prev.Plus(1) : Time{0, 0};
    for (const Read& r : p.reads) {
      const Lane& l = s.lanes[r.reg][r.lane];
      if (l.known && !l.changed.empty() && !Le(s, l.ready, issue)) {
        Fail(p.pc, "a read that would wait for a move that may change nothing");
      }
      if (l.known && l.ready.base == issue.base && l.ready.off > issue.off) issue.off = l.ready.off;
    }
    if (p.q_wait && s.q == QState::kPending && s.q_due.base == issue.base && s.q_due.off > issue.off) {
      issue.off = s.q_due.off;
    }
    if (p.p_wait && s.p_own && s.p_due.base == issue.base && s.p_due.off > issue.off) issue.off = s.p_due.off;
    std::vector<std::string> terms;
    std::vector<Time> covers;
    for (const Read& r : p.reads) {
      const Lane& l = s.lanes[r.reg][r.lane];
      if (l.known) {
        if (!Le(s, l.ready, issue)) {
          terms.push_back(Expr(s, l.ready));
          covers.push_back(l.ready);
        }
      } else if (!Le(s, Time{0, l.bound}, issue)) {
        if (f_.loop_written.count({static_cast<int>(r.reg), static_cast<int>(r.lane)})) {
          Fail(p.pc, "a lane the loop writes would need its stored ready cycle");
        }
        terms.push_back(Format("vu.ready[%u][%u]", r.reg, r.lane));
      }
    }
    if (p.q_wait) {
      if (s.q == QState::kRuntime) {
        terms.push_back("(vu.q_pending ? vu.q_due : 0)");
      } else if (s.q == QState::kPending && !Le(s, s.q_due, issue)) {
        terms.push_back(Expr(s, s.q_due));
        covers.push_back(s.q_due);
      }
    }
    if (p.p_wait) {
      if (!s.p_own) {
        terms.push_back("(vu.p_pending ? vu.p_due : 0)");
      } else if (!Le(s, s.p_due, issue)) {
        terms.push_back(Expr(s, s.p_due));
        covers.push_back(s.p_due);
      }
    }
    if (terms.empty()) return issue;
    Base b;
    b.parent = issue.base;
    b.dist = issue.off;
    b.name = Format("t%d", next_base_++);
    b.covers = covers;
    std::string all = Expr(s, issue);
    for (const std::string& t : terms) all += ", " + t;
    Line(Format("const u64 %s = std::max({%s});", b.name.c_str(), all.c_str()));
    s.bases.push_back(b);
    return Time{static_cast<int>(s.bases.size()) - 1, 0};
  }

  // ---- operands ----

  void UseVf(u32 r) {
    if (r != 0) f_.vf_used.insert(static_cast<int>(r));
  }
  void UseVi(u32 r) {
    if (r != 0) f_.vi_used.insert(static_cast<int>(r));
  }
  // A VF register as an FMAC operand: clamped unless the lanes read are finite.
  std::string Operand(State& s, u32 r, u32 lanes) {
    if (r == 0) return "Vf00()";
    UseVf(r);
    bool finite = true, fact = false;
    for (u32 i = 0; i < 4; ++i) {
      if ((lanes & LaneMask(i)) == 0) continue;
      finite = finite && s.lanes[r][i].finite;
      fact = fact || s.lanes[r][i].fact;
    }
    if (finite && fact) {
      used_fact = true;
      f_.relied.insert(static_cast<int>(r));
    }
    return finite ? VfRaw(r) : "Clamp(" + VfRaw(r) + ")";
  }
  std::string AccOperand(State& s, u32 lanes) {
    f_.acc_used = true;
    bool finite = true, fact = false;
    for (u32 i = 0; i < 4; ++i) {
      if ((lanes & LaneMask(i)) == 0) continue;
      finite = finite && s.lanes[kAcc][i].finite;
      fact = fact || s.lanes[kAcc][i].fact;
    }
    if (finite && fact) {
      used_fact = true;
      f_.relied.insert(kAcc);
    }
    return finite ? std::string("acc") : std::string("Clamp(acc)");
  }
  std::string QOperand(State& s, Time t) {
    f_.q_used = true;
    if (s.q == QState::kRuntime) {
      Line(Format("LandQp(vu, %s);", Expr(s, t).c_str()));
      return "Clamp(Splat(vu.regs.vi[lifted::kVuQ]))";
    }
    if (s.q == QState::kPending) {
      if (Le(s, s.q_due, t)) {
        Line(Format("q = qn_%04X;", s.q_pc));
        s.q = QState::kLanded;
        s.q_finite = true;
      } else if (s.q_due.base != t.base) {
        // The DIV and this pair stand on different run-time bases (a stall between them that
        // depends on state from before the copy): whether Q has landed is told at run time. Q stays
        // pending, so a later reader asks again until the translation can tell.
        Line(Format("if (%s <= %s) q = qn_%04X;", Expr(s, s.q_due).c_str(), Expr(s, t).c_str(), s.q_pc));
      }
    }
    return s.q_finite ? std::string("Splat(q)") : std::string("Clamp(Splat(q))");
  }
  std::string IOperand(State& s) {
    if (s.i_const) return Format("Splat(0x%08Xu)", ClampBits(*s.i_const));
    f_.i_used = true;
    return "Clamp(Splat(i_reg))";
  }
  std::string LaneBits(u32 r, u32 lane) {
    if (r == 0) return Format("0x%08Xu", Vf00Lane(lane));
    UseVf(r);
    return Format("LaneOf(%s, %u)", VfRaw(r).c_str(), lane);
  }
  std::string Address(u32 base, int imm) {
    f_.data_used = true;
    if (base == 0) return Format("%uu", static_cast<u32>(imm) & p_.data_mask);
    UseVi(base);
    if (imm == 0) return Format("(vi%u & %uu)", base, p_.data_mask);
    return imm > 0 ? Format("((vi%u + %du) & %uu)", base, imm, p_.data_mask)
                   : Format("((vi%u - %du) & %uu)", base, -imm, p_.data_mask);
  }
  void SetVi(u32 r, const std::string& value) {
    if (r == 0) return;
    f_.vi_used.insert(static_cast<int>(r));
    f_.vi_written.insert(static_cast<int>(r));
    Line(Format("vi%u = (%s) & 0xFFFFu;", r, value.c_str()));
  }

  // ---- flags ----

  // Marks the own updates landed by t; fails where that cannot be told.
  void LandOwn(State& s, Time t, u32 pc) {
    for (FlagOp& op : s.ops) {
      if (op.landed) continue;
      if (Le(s, op.issue.Plus(4), t)) {
        op.landed = true;
      } else if (op.issue.base != t.base) {
        Fail(pc, "whether a flag update has landed cannot be told");
      }
    }
  }
  std::string VisibleClip(State& s, Time t, u32 pc) {
    LandOwn(s, t, pc);
    for (auto op = s.ops.rbegin(); op != s.ops.rend(); ++op) {
      if (!op->landed || op->kind == 1) continue;
      if (op->kind == 3) return Format("0x%06Xu", op->imm);
      f_.needs.insert(op->pc);
      return Format("c_%04X", op->pc);
    }
    if (s.clip_local) {
      f_.clip_local_used = true;
      return "clip";
    }
    if (!s.ring_empty) Line(Format("LandFlags(vu, %s);", Expr(s, t).c_str()));
    return "vu.clip";
  }
  // The MAC flag as a reader at t sees it: the copy's latest own MAC update landed by then, else
  // the unit's, the ring landed up to t.
  std::string VisibleMac(State& s, Time t, u32 pc) {
    LandOwn(s, t, pc);
    for (auto op = s.ops.rbegin(); op != s.ops.rend(); ++op) {
      if (!op->landed || op->kind != 1) continue;
      f_.needs_mac.insert(op->pc);
      return Format("m_%04X", op->pc);
    }
    for (const FlagOp& op : s.ops) {
      if (op.kind == 1) Fail(pc, "a MAC reader before the copy's first MAC update has landed");
    }
    if (!s.ring_empty) Line(Format("LandFlags(vu, %s);", Expr(s, t).c_str()));
    return "vu.mac";
  }

  // ---- one pair ----

  Branch EmitPair(State& s, const Pair& p) {
    const Time t = Issue(s, p);
    Line(Format("// 0x%04X  %s  (%s)", p.pc, p.text.c_str(), Expr(s, t).c_str()));
    Branch br;
    std::string lq, lq_changed;
    u32 lq_reg = 0, lq_lanes = 0;
    const Lower& lo = p.lo;
    const std::string tag = Format("%04X", p.pc);
    switch (p.i_bit ? Lower::kLoi : lo.kind) {
      case Lower::kNop:
      case Lower::kLoi:
        break;
      case Lower::kLq:
      case Lower::kLqi: {
        const std::string a = lo.kind == Lower::kLq ? Address(lo.fs, lo.imm) : Address(lo.fs, 0);
        if (lo.ft != 0 && lo.dest != 0) {
          lq = "lq_" + tag;
          lq_reg = lo.ft;
          lq_lanes = lo.dest;
          UseVf(lo.ft);
          Line(Format("const V %s = LoadQuad(data, %s);", lq.c_str(), a.c_str()));
        }
        if (lo.kind == Lower::kLqi) SetVi(lo.fs, Vi(lo.fs) + " + 1u");
        break;
      }
      case Lower::kSq:
      case Lower::kSqi: {
        const std::string a = lo.kind == Lower::kSq ? Address(lo.ft, lo.imm) : Address(lo.ft, 0);
        UseVf(lo.fs);
        if (lo.dest == 15) {
          Line(Format("StoreQuad(data, %s, %s);", a.c_str(), VfRaw(lo.fs).c_str()));
        } else {
          for (u32 i = 0; i < 4; ++i) {
            if ((lo.dest & LaneMask(i)) != 0) {
              Line(Format("StoreWord(data, %s, %u, %s);", a.c_str(), i, LaneBits(lo.fs, i).c_str()));
            }
          }
        }
        if (lo.kind == Lower::kSqi) SetVi(lo.ft, Vi(lo.ft) + " + 1u");
        break;
      }
      case Lower::kIlw: {
        u32 lane = 4;
        for (u32 i = 0; i < 4 && lane == 4; ++i) {
          if ((lo.dest & LaneMask(i)) != 0) lane = i;
        }
        if (lane != 4 && lo.ft != 0)
          SetVi(lo.ft, Format("LoadWord(data, %s, %u)", Address(lo.fs, lo.imm).c_str(), lane));
        break;
      }
      case Lower::kIsw: {
        const std::string a = Address(lo.fs, lo.imm);
        UseVi(lo.ft);
        for (u32 i = 0; i < 4; ++i) {
          if ((lo.dest & LaneMask(i)) != 0)
            Line(Format("StoreWord(data, %s, %u, %s);", a.c_str(), i, Vi(lo.ft).c_str()));
        }
        break;
      }
      case Lower::kIaddiu:
        UseVi(lo.fs);
        SetVi(lo.ft, Format("%s + 0x%Xu", Vi(lo.fs).c_str(), static_cast<u32>(lo.imm)));
        break;
      case Lower::kIsubiu:
        UseVi(lo.fs);
        SetVi(lo.ft, Format("%s - 0x%Xu", Vi(lo.fs).c_str(), static_cast<u32>(lo.imm)));
        break;
      case Lower::kIadd:
      case Lower::kIsub:
      case Lower::kIand:
      case Lower::kIor: {
        UseVi(lo.fs);
        UseVi(lo.ft);
        const char* op = lo.kind == Lower::kIadd   ? "+"
                         : lo.kind == Lower::kIsub ? "-"
                         : lo.kind == Lower::kIand ? "&"
                                                   : "|";
        SetVi(lo.fd, Format("%s %s %s", Vi(lo.fs).c_str(), op, Vi(lo.ft).c_str()));
        break;
      }
      case Lower::kXtop:
        SetVi(lo.ft, "vu.top");
        break;
      case Lower::kXgkick:
        UseVi(lo.fs);
        Line(Format("vu.Kick(%s);", Vi(lo.fs).c_str()));
        break;
      case Lower::kDiv: {
        f_.q_used = true;
        if (s.q == QState::kRuntime) {
          Line(Format("LandQp(vu, %s);", Expr(s, t).c_str()));
          Line("q = vu.regs.vi[lifted::kVuQ];");
          s.q_finite = false;
        } else if (s.q == QState::kPending) {
          Line(Format("q = qn_%04X;", s.q_pc));
          s.q_finite = true;
        }
        Line(Format("const u32 qn_%s = Divide(%s, %s);", tag.c_str(), LaneBits(lo.fs, lo.fsf).c_str(),
                    LaneBits(lo.ft, lo.ftf).c_str()));
        s.q = QState::kPending;
        s.q_due = t.Plus(7);
        s.q_pc = p.pc;
        s.q_touched = true;
        break;
      }
      case Lower::kMtir:
        SetVi(lo.ft, LaneBits(lo.fs, lo.fsf));
        break;
      case Lower::kMove:
      case Lower::kMr32:
      case Lower::kMfir:
        // Like a load: the value lands in the lanes four cycles on, its bits unchanged.
        if (lo.ft == 0 || lo.dest == 0) break;
        lq = "lq_" + tag;
        lq_reg = lo.ft;
        lq_lanes = lo.dest;
        UseVf(lo.ft);
        if (lo.kind == Lower::kMfir) {
          UseVi(lo.fs);
          Line(Format("const V %s = Splat((%s ^ 0x8000u) - 0x8000u);", lq.c_str(), Vi(lo.fs).c_str()));
        } else {
          UseVf(lo.fs);
          Line(Format("const V %s = %s;", lq.c_str(),
                      lo.kind == Lower::kMove ? VfRaw(lo.fs).c_str() : ("Rotate(" + VfRaw(lo.fs) + ")").c_str()));
        }
        // As the interpreter takes it: a move that leaves the register as it was writes nothing.
        lq_changed = "w_" + tag;
        Line(Format("[[maybe_unused]] const bool %s = Changes<%u>(vf%u, %s);", lq_changed.c_str(), lo.dest, lo.ft,
                    lq.c_str()));
        break;
      case Lower::kFmand: {
        const std::string mac = VisibleMac(s, t, p.pc);
        UseVi(lo.fs);
        SetVi(lo.ft, Format("%s & (%s & 0xFFFFu)", Vi(lo.fs).c_str(), mac.c_str()));
        break;
      }
      case Lower::kEsadd:
        // What is due lands first (the P this one waited for), then the new P is in flight.
        UseVf(lo.fs);
        Line(Format("LandQp(vu, %s);", Expr(s, t).c_str()));
        Line(Format("vu.p_next = Esadd(%s);", VfRaw(lo.fs).c_str()));
        Line(Format("vu.p_due = %s;", Expr(s, t.Plus(11)).c_str()));
        Line("vu.p_pending = 1;");
        Line("vu.next_landing = NextLanding(vu);");
        s.p_own = true;
        s.p_due = t.Plus(11);
        break;
      case Lower::kMfp:
        // P as landed at the pair's issue: an ESADD due by then lands first.
        Line(Format("LandQp(vu, %s);", Expr(s, t).c_str()));
        if (lo.ft != 0 && lo.dest != 0) {
          lq = "lq_" + tag;
          lq_reg = lo.ft;
          lq_lanes = lo.dest;
          UseVf(lo.ft);
          Line(Format("const V %s = Splat(vu.p);", lq.c_str()));
        }
        break;
      case Lower::kFcset: {
        if (!s.first_flag) s.first_flag = t;
        f_.clip_used = true;
        for (FlagOp& op : s.ops) op.landed = true;
        if (!s.ring_empty) {
          if (f_.fast) {
            // The Fast forms land what is due at the FCSET's issue; what came before the copy is
            // due by its fourth cycle, so after that the ring is empty.
            Line(Format("LandFlags(vu, %s);", Expr(s, t).c_str()));
            if (Le(s, Time{0, 3}, t)) s.ring_empty = true;
          } else {
            Line("DrainRing(vu);");
            s.ring_empty = true;
          }
        }
        Line(Format("clip_next = 0x%06Xu;", static_cast<u32>(lo.imm)));
        FlagOp op;
        op.pc = p.pc;
        op.kind = 3;
        op.issue = t;
        op.landed = true;
        op.imm = static_cast<u32>(lo.imm);
        s.ops.push_back(op);
        s.clip_any = 1;
        break;
      }
      case Lower::kFcand: {
        if (!s.first_flag) s.first_flag = t;
        const std::string clip = VisibleClip(s, t, p.pc);
        f_.vi_used.insert(1);
        f_.vi_written.insert(1);
        Line(Format("vi1 = (%s & 0x%06Xu) != 0 ? 1u : 0u;", clip.c_str(), static_cast<u32>(lo.imm)));
        break;
      }
      case Lower::kB:
        br.is_branch = true;
        br.target = lo.target;
        break;
      case Lower::kIbne:
      case Lower::kIbeq:
      case Lower::kIbgez:
      case Lower::kIblez:
        br.is_branch = true;
        br.conditional = true;
        br.target = lo.target;
        br.cond = "b_" + tag;
        UseVi(lo.fs);
        UseVi(lo.ft);
        if (lo.kind == Lower::kIbne || lo.kind == Lower::kIbeq) {
          Line(Format("const bool b_%s = %s %s %s;", tag.c_str(), Vi(lo.ft).c_str(),
                      lo.kind == Lower::kIbne ? "!=" : "==", Vi(lo.fs).c_str()));
        } else if (lo.kind == Lower::kIbgez) {
          Line(Format("const bool b_%s = (%s & 0x8000u) == 0;", tag.c_str(), Vi(lo.fs).c_str()));
        } else {
          Line(Format("const bool b_%s = (%s & 0x8000u) != 0 || %s == 0u;", tag.c_str(), Vi(lo.fs).c_str(),
                      Vi(lo.fs).c_str()));
        }
        break;
      case Lower::kUnknown:
        Fail(p.pc, "no translation for this instruction");
    }
    EmitUpper(s, p, t);
    if (p.i_bit) {
      f_.i_used = true;
      f_.i_written = true;
      Line(Format("i_reg = 0x%08Xu;", p.lower_word));
      s.i_const = p.lower_word;
    }
    if (!lq.empty()) {
      u32 lanes = lq_lanes;
      if (p.up.kind != Upper::kClip && p.up.kind != Upper::kNop && !p.up.to_acc) {
        const u32 up_reg = p.up.kind == Upper::kFtoi || p.up.kind == Upper::kItof ? p.up.ft : p.up.fd;
        if (up_reg == lq_reg) lanes &= ~p.up.dest;
      }
      if (lanes != 0) {
        f_.vf_written.insert(static_cast<int>(lq_reg));
        Line(Format("vf%u = Blend<%u>(vf%u, %s);", lq_reg, lanes, lq_reg, lq.c_str()));
        for (u32 i = 0; i < 4; ++i) {
          if ((lanes & LaneMask(i)) == 0) continue;
          Lane& l = s.lanes[lq_reg][i];
          l.known = true;
          l.ready = t.Plus(4);
          l.written = true;
          l.finite = false;
          l.fact = false;
          l.changed = lq_changed;
        }
      }
    }
    s.prev = t;
    s.started = true;
    return br;
  }

  void EmitUpper(State& s, const Pair& p, Time t) {
    const Upper& u = p.up;
    const std::string tag = Format("%04X", p.pc);
    auto write = [&](u32 reg, const std::string& value, bool finite) {
      if (reg == 0) return;
      UseVf(reg);
      f_.vf_written.insert(static_cast<int>(reg));
      Line(Format("vf%u = Blend<%u>(vf%u, %s);", reg, u.dest, reg, value.c_str()));
      for (u32 i = 0; i < 4; ++i) {
        if ((u.dest & LaneMask(i)) == 0) continue;
        Lane& l = s.lanes[reg][i];
        l.known = true;
        l.ready = t.Plus(4);
        l.written = true;
        l.finite = finite;
        l.fact = false;
        l.changed.clear();
      }
    };
    switch (u.kind) {
      case Upper::kNop:
        return;
      case Upper::kUnknown:
        Fail(p.pc, "no translation for this instruction");
      case Upper::kFtoi:
        UseVf(u.fs);
        write(u.ft, Format("Ftoi<%u>(%s)", u.scale, VfRaw(u.fs).c_str()), false);
        return;
      case Upper::kItof:
        UseVf(u.fs);
        write(u.ft, Format("Itof0(%s)", VfRaw(u.fs).c_str()), false);
        return;
      case Upper::kMax:
      case Upper::kMini: {
        UseVf(u.fs);
        std::string second;
        if (u.source <= Upper::kLaneW) {
          UseVf(u.ft);
          second = Format("Broadcast<%d>(%s)", static_cast<int>(u.source), VfRaw(u.ft).c_str());
        } else if (u.source == Upper::kI) {
          if (s.i_const) {
            second = Format("Splat(0x%08Xu)", *s.i_const);
          } else {
            f_.i_used = true;
            second = "Splat(i_reg)";
          }
        } else {
          UseVf(u.ft);
          second = VfRaw(u.ft);
        }
        write(u.fd, Format("%s(%s, %s)", u.kind == Upper::kMax ? "Max" : "Mini", VfRaw(u.fs).c_str(), second.c_str()),
              false);
        return;
      }
      case Upper::kClip: {
        f_.clip_used = true;
        UseVf(u.fs);
        UseVf(u.ft);
        Line(Format("clip_next = ClipNext(clip_next, Clip(%s, %s));", VfRaw(u.fs).c_str(), VfRaw(u.ft).c_str()));
        if (f_.needs.count(p.pc)) Line(Format("const u32 c_%s = clip_next;", tag.c_str()));
        FlagOp op;
        op.pc = p.pc;
        op.kind = 2;
        op.issue = t;
        s.ops.push_back(op);
        s.clip_any = 1;
        ++s.pushed;
        return;
      }
      case Upper::kFmac:
        break;
    }
    if (u.dest == 0) {  // no lane written: flags only, MAC 0 with Z and S clear
      if (DropMac(p.pc)) return;
      if (!NoMac()) {
        f_.mac_used = true;
        Line("mac_next = 0u;");
        if (KeptMacOnly()) {
          Line(Format("[[maybe_unused]] const u32 m_%s = mac_next, o_%s = macs;", tag.c_str(), tag.c_str()));
        } else if (f_.needs.count(p.pc)) {
          Line(Format("const u32 m_%s = mac_next, o_%s = macs;", tag.c_str(), tag.c_str()));
        } else if (f_.needs_mac.count(p.pc)) {
          Line(Format("const u32 m_%s = mac_next;", tag.c_str()));
        }
      }
      FlagOp op;
      op.pc = p.pc;
      op.kind = 1;
      op.issue = t;
      s.ops.push_back(op);
      s.mac_any = 1;
      ++s.pushed;
      return;
    }
    const std::string a = Operand(s, u.fs, u.dest);
    std::string b;
    switch (u.source) {
      case Upper::kLaneX:
      case Upper::kLaneY:
      case Upper::kLaneZ:
      case Upper::kLaneW:
        b = Format("Broadcast<%d>(%s)", static_cast<int>(u.source), Operand(s, u.ft, LaneMask(u.source)).c_str());
        break;
      case Upper::kQ:
        b = QOperand(s, t);
        break;
      case Upper::kI:
        b = IOperand(s);
        break;
      case Upper::kVector:
        b = Operand(s, u.ft, u.dest);
        break;
    }
    std::string value;
    switch (u.op) {
      case Upper::kAdd:
        value = Format("Add(%s, %s)", a.c_str(), b.c_str());
        break;
      case Upper::kSub:
        value = Format("Sub(%s, %s)", a.c_str(), b.c_str());
        break;
      case Upper::kMul:
        value = Format("Mul(%s, %s)", a.c_str(), b.c_str());
        break;
      case Upper::kMadd:
        value = Format("Madd(%s, %s, %s)", AccOperand(s, u.dest).c_str(), a.c_str(), b.c_str());
        break;
      case Upper::kMsub:
        value = Format("Msub(%s, %s, %s)", AccOperand(s, u.dest).c_str(), a.c_str(), b.c_str());
        break;
    }
    Line(Format("const V r_%s = %s;", tag.c_str(), value.c_str()));
    const std::string r = "r_" + tag;
    if (u.to_acc) {
      f_.acc_used = true;
      f_.acc_written = true;
      Line(Format("acc = Blend<%u>(acc, %s);", u.dest, r.c_str()));
      for (u32 i = 0; i < 4; ++i) {
        if ((u.dest & LaneMask(i)) != 0) s.lanes[kAcc][i].finite = true, s.lanes[kAcc][i].fact = false;
      }
    } else {
      write(u.fd, r, true);
    }
    if (DropMac(p.pc)) return;
    if (!NoMac()) {
      f_.mac_used = true;
      Line(Format("mac_next = Mac<%u>(%s);", u.dest, r.c_str()));
      Line("macs |= mac_next;");
      if (KeptMacOnly()) {
        Line(Format("[[maybe_unused]] const u32 m_%s = mac_next, o_%s = macs;", tag.c_str(), tag.c_str()));
      } else if (f_.needs.count(p.pc)) {
        Line(Format("const u32 m_%s = mac_next, o_%s = macs;", tag.c_str(), tag.c_str()));
      } else if (f_.needs_mac.count(p.pc)) {
        Line(Format("const u32 m_%s = mac_next;", tag.c_str()));
      }
    }
    FlagOp op;
    op.pc = p.pc;
    op.kind = 1;
    op.issue = t;
    s.ops.push_back(op);
    s.mac_any = 1;
    ++s.pushed;
  }

  // ---- exits ----

  enum class FlagMode { kDrain, kQueue };

  std::string Pushed(const State& s) const {
    if (f_.loops) return s.pushed != 0 ? Format("pushed + %du", s.pushed) : std::string("pushed");
    return Format("%du", s.pushed);
  }

  // Writes the copy's locals, ready cycles, Q, flags and clock back into the unit.
  void WriteBack(State& s, FlagMode mode, u32 pc) {
    const Time last = s.prev;
    if (mode_ == Mode::kDry && f_.loops && !early_) {
      if (!s.q_touched) f_.exit_q_all = false;
      std::set<std::pair<int, int>> written;
      for (int r = 1; r < 32; ++r) {
        for (int i = 0; i < 4; ++i) {
          if (s.lanes[r][i].written) written.insert({r, i});
        }
      }
      if (f_.exit_written) {
        std::set<std::pair<int, int>> both;
        for (const auto& lane : written) {
          if (f_.exit_written->count(lane)) both.insert(lane);
        }
        written = both;
      }
      f_.exit_written = written;
    }
    for (int r : f_.vf_written) Line(Format("Store(vu.regs.vf[%d], vf%d);", r, r));
    if (f_.acc_written) Line("Store(vu.regs.acc, acc);");
    for (int r : f_.vi_written) Line(Format("vu.regs.vi[%d] = vi%d;", r, r));
    Line("vu.regs.vi[0] = 0;");
    if (f_.i_written) Line("vu.regs.vi[lifted::kVuI] = i_reg;");
    // Q: the last DIV's value and due cycle stay in q_next and q_due, as the interpreter leaves them
    if (s.q_touched) {
      Line(Format("vu.q_next = qn_%04X;", s.q_pc));
      Line(Format("vu.q_due = %s;", Expr(s, s.q_due).c_str()));
    }
    if (s.q == QState::kLanded && f_.q_used) {
      Line("vu.regs.vi[lifted::kVuQ] = q;");
    } else if (s.q == QState::kPending) {
      if (Le(s, s.q_due, last)) {
        Line(Format("vu.regs.vi[lifted::kVuQ] = qn_%04X;", s.q_pc));
      } else if (s.q_due.base == last.base) {
        Line("vu.regs.vi[lifted::kVuQ] = q;");
        Line("vu.q_pending = 1;");
      } else {
        // told at run time, as at a reader on another base
        Line(Format("if (%s <= %s) {", Expr(s, s.q_due).c_str(), Expr(s, last).c_str()));
        Line(Format("  vu.regs.vi[lifted::kVuQ] = qn_%04X;", s.q_pc));
        Line("} else {");
        Line("  vu.regs.vi[lifted::kVuQ] = q;");
        Line("  vu.q_pending = 1;");
        Line("}");
      }
    }
    if (s.q_touched) Line("vu.next_landing = NextLanding(vu);");
    // ready cycles of what this path wrote
    for (int r = 1; r < 32; ++r) {
      for (int i = 0; i < 4; ++i) {
        const Lane& l = s.lanes[r][i];
        if (!l.written) continue;
        if (l.changed.empty()) {
          Line(Format("vu.ready[%d][%d] = %s;", r, i, Expr(s, l.ready).c_str()));
        } else {
          Line(Format("if (%s) vu.ready[%d][%d] = %s;", l.changed.c_str(), r, i, Expr(s, l.ready).c_str()));
        }
      }
    }
    // flags
    // A Fast form appends nothing to the ring, so its head does not move past the form's own work.
    const bool head = !f_.fast && (s.pushed != 0 || f_.loops);
    if (mode == FlagMode::kDrain) {
      if (!s.ring_empty) Line("DrainRing(vu);");
      if (s.mac_any != 0 && !NoMac()) {
        Line("vu.mac_next = mac_next;");
        Line("vu.status_next = StatusAfter(status0, macs, mac_next);");
        Line("LandMac(vu, mac_next, vu.status_next);");
      }
      if (s.clip_any != 0) {
        Line("vu.clip_next = clip_next;");
        Line("vu.clip = clip_next;");
      }
      if (head) Line(Format("vu.ring_head = (vu.ring_head + %s) & 7;", Pushed(s).c_str()));
    } else {
      LandOwn(s, last, pc);
      std::vector<const FlagOp*> inflight;
      bool landed = false;
      for (const FlagOp& op : s.ops) {
        if (op.landed) {
          landed = true;
        } else {
          inflight.push_back(&op);
        }
      }
      if (inflight.empty()) {
        if (s.mac_any != 0 || s.clip_any != 0) {
          if (!s.ring_empty) Line(Format("LandFlags(vu, %s);", Expr(s, last).c_str()));
          if (s.mac_any != 0 && !NoMac()) {
            Line("vu.mac_next = mac_next;");
            Line("vu.status_next = StatusAfter(status0, macs, mac_next);");
            Line("LandMac(vu, mac_next, vu.status_next);");
          }
          if (s.clip_any != 0) {
            Line("vu.clip_next = clip_next;");
            Line("vu.clip = clip_next;");
          }
          if (head) Line(Format("vu.ring_head = (vu.ring_head + %s) & 7;", Pushed(s).c_str()));
        }
      } else {
        if (landed) {
          // The updates due by the last pair become visible as the interpreter lands them (after
          // every ring entry, all due by then: an entry is due at most three cycles after the
          // block's first issue), the head passing them; the rest go into the ring behind them.
          const FlagOp* mac_op = nullptr;
          const FlagOp* clip_op = nullptr;
          int through = 0;
          for (const FlagOp& op : s.ops) {
            if (!op.landed) continue;
            if (op.kind == 1) mac_op = &op;
            if (op.kind != 1) clip_op = &op;
            if (op.kind != 3) ++through;
          }
          if (!s.ring_empty) Line(Format("LandFlags(vu, %s);", Expr(s, last).c_str()));
          if (mac_op != nullptr && !NoMac()) {
            f_.needs.insert(mac_op->pc);
            Line(Format("LandMac(vu, m_%04X, StatusAfter(status0, o_%04X, m_%04X));", mac_op->pc, mac_op->pc,
                        mac_op->pc));
          }
          if (clip_op != nullptr) {
            if (clip_op->kind == 3) {
              Line(Format("vu.clip = 0x%06Xu;", clip_op->imm));
            } else {
              f_.needs.insert(clip_op->pc);
              Line(Format("vu.clip = c_%04X;", clip_op->pc));
            }
          }
          if (!f_.fast && through != 0) {
            if (f_.loops)
              Fail(pc, "a return from a looping copy with some of its flag updates landed and some in flight");
            Line(Format("vu.ring_head = (vu.ring_head + %du) & 7;", through));
          }
        }
        for (const FlagOp* op : inflight) {
          const std::string issue = Expr(s, op->issue);
          if (op->kind == 1) {
            if (NoMac()) continue;  // the Fast forms queue no MAC and status update
            f_.needs.insert(op->pc);
            Line(Format("Queue(vu, %s, MacUpdate(%s + 4, m_%04X, StatusAfter(status0, o_%04X, m_%04X)));",
                        issue.c_str(), issue.c_str(), op->pc, op->pc, op->pc));
          } else {
            f_.needs.insert(op->pc);
            Line(Format("Queue(vu, %s, ClipUpdate(%s + 4, c_%04X));", issue.c_str(), issue.c_str(), op->pc));
          }
        }
        if (s.mac_any != 0 && !NoMac()) {
          Line("vu.mac_next = mac_next;");
          Line("vu.status_next = StatusAfter(status0, macs, mac_next);");
        }
        if (s.clip_any != 0) Line("vu.clip_next = clip_next;");
      }
    }
    Line(Format("vu.cycle = %s;", Expr(s, last.Plus(1)).c_str()));
  }

  // The state an entry copy sees at its start, from what this path leaves at the exit.
  EntryState Leaves(const State& s, u32 pc) {
    EntryState e;
    const Time next = s.prev.Plus(1);
    for (int r = 0; r < 33; ++r) {
      for (int i = 0; i < 4; ++i) {
        const Lane& l = s.lanes[r][i];
        EntryState::L& o = e.lanes[r][i];
        o.finite = l.finite;
        if (r == 0 || r == kAcc) continue;
        if (l.known && !l.changed.empty() && !Le(s, l.ready, next)) {
          Fail(pc, "a move that may change nothing still in flight at a tail call");
        }
        if (l.known && l.ready.base == next.base) {
          o.known = true;
          o.value = l.ready.off - next.off;
        } else if (l.known ? Le(s, l.ready, next) : Le(s, Time{0, l.bound}, next)) {
          o.value = 0;
        } else {
          // Ready at most a few cycles on, by how far apart the run-time bases are known to be: the
          // entry copy reads the ready cycle this exit stores where it would wait before then.
          long long bound = 1;
          while (bound <= 16 &&
                 !(l.known ? Le(s, l.ready, next.Plus(bound)) : Le(s, Time{0, l.bound}, next.Plus(bound)))) {
            ++bound;
          }
          if (bound > 16) Fail(pc, "what this exit leaves in flight cannot be told to the entry copy");
          o.value = bound;
        }
      }
    }
    e.q_free = s.q == QState::kLanded || (s.q == QState::kPending && Le(s, s.q_due, s.prev));
    e.i_const = s.i_const;
    e.mac_any = s.mac_any;
    e.clip_any = s.clip_any;
    return e;
  }

  void TailCall(State& s, u32 target) {
    const bool back = target == s.part;
    const std::string callee = p_.Callee(target, f_.fast, back);
    // Only an entry or loop copy relies on what its callers leave; a plain or Fast callee waits
    // itself.
    const BlockSpec& to = *p_.blocks.at(target);
    if (mode_ == Mode::kDry && (to.entry_copy || (f_.fast && to.fast_entry_copy) || (back && to.loop_copy))) {
      EntryState e = Leaves(s, target);
      e.mac_any = e.clip_any = 0;  // the exit makes every flag update visible
      const auto at = p_.calls_into.find(callee);
      if (at == p_.calls_into.end()) {
        p_.calls_into.emplace(callee, e);
      } else {
        at->second = Join(at->second, e);
      }
    }
    WriteBack(s, FlagMode::kDrain, target);
    Line(Format("rs.pc = 0x%04X;", target));
    Line(Format("rs.cycles = cycles + %d;", s.pairs));
    if (s.ending) Line("rs.end_pending = 1;");  // the target is the E bit's delay slot
    Line(Format("return %s(vu, rs, limit);", callee.c_str()));
  }

  void Return(State& s, u32 pc) {
    WriteBack(s, FlagMode::kDrain, pc);
    Line(Format("rs.pc = 0x%04X;", pc));
    Line(Format("rs.cycles = cycles + %d;", s.pairs));
    if (s.ending) Line("rs.end_pending = 1;");  // stopped between the E bit and its delay slot
    Line("return;");
  }

  void BackEdge(State& s) {
    const Time next = s.prev.Plus(1);
    LandOwn(s, next, f_.block);
    // Updates still in flight at the head are made visible at once, as at a tail call; the next pass
    // must not touch a flag before they are due, where the interpreter would still show the old one
    // (a pass that touches none leaves them to its exits, as a tail call does).
    for (FlagOp& op : s.ops) {
      if (op.landed) continue;
      if (s.first_flag && (op.issue.base != next.base || !Le(s, Time{0, op.issue.off + 4 - next.off}, *s.first_flag))) {
        Fail(f_.block, "a flag update still in flight when the next pass reads the flags");
      }
      op.landed = true;
    }
    if (mode_ == Mode::kDry) {
      EntryState e = Leaves(s, f_.block);
      e.q_free = s.q != QState::kRuntime;
      // A loop first entered with Q from before (in the unit) keeps it there only while no pass
      // divides: a pass's DIV leaves its Q in the copy's locals.
      if ((e.q_free && f_.q_from_unit) || (s.q == QState::kPending && !Le(s, s.q_due, next))) {
        Fail(f_.block, "Q in flight at the loop's head");
      }
      for (int r = 1; r < 32; ++r) {
        for (int i = 0; i < 4; ++i) {
          if (s.lanes[r][i].written) f_.loop_written.insert({r, i});
        }
      }
      f_.back_edge = f_.back_edge ? Join(*f_.back_edge, e) : e;
    }
    const int cost = p_.cost.at(f_.block);
    Line("{");
    ++depth_;
    Line(Format("const u64 head = %s;", Expr(s, next).c_str()));
    Line(Format("if (cycles + %d > limit) {", s.pairs + cost));
    ++depth_;
    Return(s, f_.block);
    --depth_;
    Line("}");
    const FlagOp* clip_op = nullptr;
    for (const FlagOp& op : s.ops) {
      if (op.kind != 1) clip_op = &op;
    }
    if (clip_op != nullptr) {
      f_.clip_local_used = true;
      if (clip_op->kind == 3) {
        Line(Format("clip = 0x%06Xu;", clip_op->imm));
      } else {
        f_.needs.insert(clip_op->pc);
        Line(Format("clip = c_%04X;", clip_op->pc));
      }
    }
    if (s.q == QState::kPending) Line(Format("q = qn_%04X;", s.q_pc));
    if (s.q_touched && !f_.exit_q_all) {
      Line(Format("vu.q_next = qn_%04X;", s.q_pc));
      Line(Format("vu.q_due = %s;", Expr(s, s.q_due).c_str()));
    }
    for (int r = 1; r < 32; ++r) {
      for (int i = 0; i < 4; ++i) {
        if (!s.lanes[r][i].written || !f_.exit_written || f_.exit_written->count({r, i})) continue;
        if (!s.lanes[r][i].changed.empty()) Fail(f_.block, "a move that may change nothing at a loop's back edge");
        Line(Format("vu.ready[%d][%d] = %s;", r, i, Expr(s, s.lanes[r][i].ready).c_str()));
      }
    }
    Line("t0 = head;");
    Line(Format("cycles += %d;", s.pairs));
    if (s.pushed != 0 && !f_.fast) Line(Format("pushed += %du;", s.pushed));
    Line("end_pending = false;");
    Line("branch_target = kNoBranch;");
    Line("continue;");
    --depth_;
    Line("}");
  }

  void Transfer(State& s, u32 target) {
    if (mode_ == Mode::kFacts) {
      longest = std::max(longest, s.pairs);
      std::array<u8, 33> bits{};
      for (int r = 0; r < 33; ++r) {
        for (int i = 0; i < 4; ++i) {
          if (s.lanes[r][i].finite) bits[r] |= static_cast<u8>(1u << i);
        }
      }
      const auto at = exit_facts.find(target);
      if (at == exit_facts.end()) {
        exit_facts.emplace(target, bits);
      } else {
        for (int r = 0; r < 33; ++r) at->second[r] &= bits[r];
      }
      return;
    }
    if (f_.loops && target == f_.parts[0] && s.part == f_.parts[0]) {
      BackEdge(s);
      return;
    }
    for (size_t i = 0; i + 1 < f_.parts.size(); ++i) {
      if (f_.parts[i] == s.part && f_.parts[i + 1] == target) {
        const int cost = p_.cost.at(target);
        if (s.pairs + cost > s.budget) {
          Line(Format("if (cycles + %d > limit) {", s.pairs + cost));
          ++depth_;
          Return(s, target);
          --depth_;
          Line("}");
          s.budget = s.pairs + cost;
        }
        s.part = target;
        Walk(s, target);
        return;
      }
    }
    TailCall(s, target);
  }

  // The end of the program: the E bit's delay slot has run.
  void EndExit(State& s, u32 next) {
    if (mode_ == Mode::kFacts) {
      longest = std::max(longest, s.pairs);
      return;
    }
    WriteBack(s, FlagMode::kQueue, next);
    Line(Format("rs.pc = 0x%04X;", next));
    Line(Format("rs.cycles = cycles + %d;", s.pairs));
    Line("rs.end_pending = 1;");
    Line("rs.stop = 1;");
    Line("return;");
  }

  // After the copy's first pair: that pair was the delay slot of an E bit or a branch before the
  // copy. Flag work of the pair is queued.
  void EarlyPaths(const State& s, const Pair& p, const Branch& br) {
    if (mode_ == Mode::kFacts) return;
    f_.early_used = true;
    State e = s;
    e.mac_any = e.clip_any = 0;
    for (const FlagOp& op : e.ops) (op.kind == 1 ? e.mac_any : e.clip_any) = 1;
    const u32 start = f_.parts[0];
    Line("if (end_pending) {");
    ++depth_;
    {
      State x = e;
      early_ = true;
      WriteBack(x, FlagMode::kQueue, Next(start));
      early_ = false;
    }
    Line(Format("rs.pc = 0x%04X;", Next(start)));
    Line("rs.branch_target = kNoBranch;");
    Line("rs.cycles = cycles + 1;");
    Line("rs.stop = 1;");
    Line("return;");
    --depth_;
    Line("}");
    Line("if (branch_target != kNoBranch) {");
    ++depth_;
    {
      State x = e;
      early_ = true;
      WriteBack(x, FlagMode::kQueue, start);
      early_ = false;
    }
    Line("rs.pc = branch_target;");
    // the block after the delay slot runs in its Safe form where the row has Safe tables; a row
    // without them (a single block that relies on no value fact) never asks for one
    if (HasKnows(p_)) Line("rs.enter_safe = 1;");
    if (!br.is_branch) {
      Line("rs.branch_target = kNoBranch;");
    } else if (br.conditional) {
      Line(Format("rs.branch_target = %s ? 0x%04Xu : kNoBranch;", br.cond.c_str(), br.target));
    } else {
      Line(Format("rs.branch_target = 0x%04Xu;", br.target));
    }
    if (p.e_bit) Line("rs.end_pending = 1;");
    Line("rs.cycles = cycles + 1;");
    Line("return;");
    --depth_;
    Line("}");
  }

  void Walk(State s, u32 pc) {
    for (;;) {
      if (pc != s.part && p_.blocks.count(pc)) {
        Transfer(s, pc);
        return;
      }
      const Pair& pair = PairAt(pc);
      const Branch br = EmitPair(s, pair);
      ++s.pairs;
      if (!s.early_done) {
        EarlyPaths(s, pair, br);
        s.early_done = true;
      }
      if (s.ending) {
        if (br.is_branch) Fail(pc, "a branch in the E bit's delay slot");
        EndExit(s, Next(pc));
        return;
      }
      s.ending = pair.e_bit;
      if (!br.is_branch) {
        pc = Next(pc);
        continue;
      }
      if (pair.e_bit) Fail(pc, "a branch with the E bit");
      const u32 slot = Next(pc);
      if (p_.blocks.count(slot)) Fail(pc, "a delay slot at a block start");
      const Pair& delay = PairAt(slot);
      if (IsBranch(delay) || delay.e_bit) Fail(slot, "a branch or E bit in a delay slot");
      EmitPair(s, delay);
      ++s.pairs;
      if (!br.conditional) {
        Transfer(s, br.target);
        return;
      }
      Line(Format("if (%s) {", br.cond.c_str()));
      ++depth_;
      {
        State taken = s;
        Transfer(taken, br.target);
      }
      --depth_;
      Line("}");
      pc = Next(slot);
    }
  }
};

// ---- the state a copy starts from ----

State Fresh(const Program& p, u32 block, bool facts) {
  State s;
  s.bases.push_back(Base{-1, 0, "t0", {}});
  const auto f = p.facts.find(block);
  for (int r = 0; r < 33; ++r) {
    for (int i = 0; i < 4; ++i) {
      Lane& l = s.lanes[r][i];
      l.bound = 3;
      if (r == 0) {
        l.known = true;
        l.finite = true;
      } else if (facts && f != p.facts.end() && (f->second[r] >> i & 1) != 0) {
        l.finite = true;
        l.fact = true;
      }
    }
  }
  return s;
}

// An entry copy relies on what every one of its callers leaves (a Safe copy among them, which
// vouches for nothing it did not write itself), not on the block's value facts.
State FromEntry(const Program& p, u32 block, const EntryState& e) {
  State s = Fresh(p, block, false);
  for (int r = 1; r < 33; ++r) {
    for (int i = 0; i < 4; ++i) {
      Lane& l = s.lanes[r][i];
      l.finite = l.fact = e.lanes[r][i].finite;
      if (r == kAcc) continue;
      if (e.lanes[r][i].known) {
        l.known = true;
        l.ready = Time{0, e.lanes[r][i].value};
      } else {
        l.known = false;
        l.bound = e.lanes[r][i].value;
      }
    }
  }
  s.q = e.q_free ? QState::kLanded : QState::kRuntime;
  s.ring_empty = true;
  s.clip_local = true;
  s.i_const = e.i_const;
  s.mac_any = e.mac_any;
  s.clip_any = e.clip_any;
  return s;
}

// ---- a program ----

// The addresses the program is entered at: its entry, then its further entries (each its own row).
std::vector<u32> Entries(const ProgramSpec& spec) {
  std::vector<u32> out{spec.entry};
  for (const auto& e : spec.more_entries) out.push_back(e.first);
  return out;
}

void Prepare(Program& p, const ProgramSpec& spec) {
  p.spec = &spec;
  p.micro_size = spec.unit == 1 ? 0x4000 : 0x1000;
  p.data_mask = spec.unit == 1 ? 1023 : 255;
  for (const Segment& seg : spec.segments) {
    if (seg.address + 4 * seg.words.size() > p.micro_size) {
      throw Fault{Format("program %d: the segment at 0x%04X passes the end of micro memory", spec.number, seg.address)};
    }
    for (size_t i = 0; i + 1 < seg.words.size(); i += 2) {
      const u32 pc = seg.address + static_cast<u32>(4 * i);
      p.code[pc] = Decode(pc, seg.words[i], seg.words[i + 1], p.micro_size);
    }
  }
  for (const BlockSpec& b : spec.blocks) {
    if (!p.code.count(b.start))
      throw Fault{Format("program %d: block 0x%04X lies outside its code", spec.number, b.start)};
    p.blocks[b.start] = &b;
  }
  for (const u32 entry : Entries(spec)) {
    if (!p.blocks.count(entry))
      throw Fault{Format("program %d: its entry 0x%04X is no block start", spec.number, entry)};
  }
  // The readers of MAC and status among the lower words (FSEQ 0x14, FSAND 0x16, FSOR 0x17, FMEQ
  // 0x18, FMAND 0x1A, FMOR 0x1B), whether or not the translator has a translation for them.
  for (const auto& [pc, pair] : p.code) {
    const u32 op = pair.lower_word >> 25;
    if (!pair.i_bit && (op == 0x14 || op == 0x16 || op == 0x17 || op == 0x18 || op == 0x1A || op == 0x1B))
      p.mac_read = true;
  }
  p.mac_own = p.mac_read;
  for (const auto& [pc, pair] : p.code) {
    const u32 op = pair.lower_word >> 25;
    if (pair.i_bit || !(op == 0x14 || op == 0x16 || op == 0x17 || op == 0x18 || op == 0x1A || op == 0x1B)) continue;
    bool own = false;
    if (op == 0x1A) {
      const auto block = p.blocks.upper_bound(pc);
      if (block != p.blocks.begin()) {
        const long long start = std::prev(block)->first;
        for (long long back = static_cast<long long>(pc) - 32; back >= start && !own; back -= 8) {
          const auto q = p.code.find(static_cast<u32>(back));
          if (q == p.code.end()) break;
          own = q->second.upper_flags == 1;
        }
      }
    }
    if (!own) p.mac_own = false;
  }
}

// Costs and value facts from walks of each block alone.
void Facts(Program& p) {
  for (const auto& [start, spec] : p.blocks) p.facts[start].fill(0xFF);
  const std::vector<u32> entries = Entries(*p.spec);
  const auto is_entry = [&](u32 start) { return std::find(entries.begin(), entries.end(), start) != entries.end(); };
  for (const u32 entry : entries) p.facts[entry].fill(0);
  for (int round = 0; round < 64; ++round) {
    std::map<u32, std::array<u8, 33>> incoming;
    std::set<u32> reached;
    for (const auto& [start, spec] : p.blocks) {
      Function f;
      f.block = start;
      f.parts = {start};
      f.name = p.BlockName(start, "");
      Walker w(p, f, Walker::Mode::kFacts);
      w.Run(Fresh(p, start, true));
      p.cost[start] = w.longest;
      for (const auto& [target, bits] : w.exit_facts) {
        if (!p.blocks.count(target))
          throw Fault{Format("%s: a transfer to 0x%04X, which is no block start", f.name.c_str(), target)};
        if (!reached.insert(target).second) {
          for (int r = 0; r < 33; ++r) incoming[target][r] &= bits[r];
        } else {
          incoming[target] = bits;
        }
      }
    }
    bool changed = false;
    for (const auto& [start, spec] : p.blocks) {
      std::array<u8, 33> bits{};
      if (!is_entry(start) && reached.count(start)) bits = incoming[start];
      bits[0] = 0xF;
      if (bits != p.facts[start]) changed = true;
      p.facts[start] = bits;
    }
    if (!changed) return;
  }
  throw Fault{Format("program %d: the value facts do not settle", p.spec->number)};
}

std::string Prologue(const Program& p, const Function& f) {
  std::string t;
  const auto line = [&](const std::string& s) { t += "  " + s + "\n"; };
  line(Format("if (rs.cycles + %d > limit) return;", p.cost.at(f.parts[0])));
  line("[[maybe_unused]] u64 cycles = rs.cycles;");
  if (f.data_used) line("[[maybe_unused]] u8* const data = vu.data.bytes;");
  if (f.early_used) {
    line(Format("[[maybe_unused]] %sbool end_pending = rs.end_pending != 0;", f.loops ? "" : "const "));
    line(Format("[[maybe_unused]] %su32 branch_target = rs.branch_target;", f.loops ? "" : "const "));
  }
  line(Format("[[maybe_unused]] %su64 t0 = vu.cycle;", f.loops ? "" : "const "));
  for (int r : f.vf_used) line(Format("V vf%d = Load(vu.regs.vf[%d]);", r, r));
  if (f.acc_used) line("V acc = Load(vu.regs.acc);");
  for (int r : f.vi_used) line(Format("u32 vi%d = vu.regs.vi[%d];", r, r));
  if (f.i_used) line("[[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];");
  if (f.q_used) line("[[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];");
  if (f.mac_used) {
    line("[[maybe_unused]] const u32 status0 = vu.status_next;");
    line("[[maybe_unused]] u32 mac_next = vu.mac_next;");
    line("[[maybe_unused]] u32 macs = 0;");
  }
  if (f.clip_used) line("[[maybe_unused]] u32 clip_next = vu.clip_next;");
  if (f.clip_local_used) line("[[maybe_unused]] u32 clip = vu.clip;");
  if (f.loops && !f.fast) line("[[maybe_unused]] u32 pushed = 0;");
  return t;
}

std::string Describe(const Program& p, const Function& f) {
  std::string what;
  switch (f.variant) {
    case Variant::kPlain:
      what = "the block's plain copy";
      break;
    case Variant::kSafe:
      what = "its Safe copy, for entries the program's flow does not vouch for: every operand clamped";
      break;
    case Variant::kEntry:
      what = "its entry copy, for the tail calls of translated predecessors";
      if (f.loops) what += ", with the loop inside";
      if (p.blocks.at(f.block)->loop_copy) what += ", the first pass (its branch back goes to the loop copy)";
      break;
    case Variant::kLoop:
      what = "its loop copy, for the branch back to its start: the further passes inside, from the state a pass leaves";
      break;
  }
  if (f.fast) {
    what = "the Fast form of " + what;
    what += p.mac_read ? ", its MAC and status work kept (the program reads them)"
                       : ", without the MAC and status work (the program reads neither)";
  }
  std::string d = Format("// 0x%04X: %s", f.parts[0], what.c_str());
  if (f.parts.size() > 1) {
    d += "; carries";
    for (size_t i = 1; i < f.parts.size(); ++i) d += Format(" 0x%04X", f.parts[i]);
  }
  d += Format("; cost %d.", p.cost.at(f.parts[0]));
  if (!f.relied.empty()) {
    d += "\n// Reads unclamped, as FMAC results of every path into it:";
    for (int r : f.relied) d += r == kAcc ? std::string(" ACC") : Format(" VF%02d", r);
    d += ".";
  }
  return d + "\n";
}

void Walk2(Program& p, Function& f, const State& start, std::string* body) {
  {
    Walker dry(p, f, Walker::Mode::kDry);
    dry.Run(start);
  }
  Walker emit(p, f, Walker::Mode::kEmit);
  emit.depth_ = f.loops ? 2 : 1;
  emit.Run(start);
  *body = emit.text;
}

std::string Hex(u32 v) { return Format("0x%08X", v); }

// Whether the program has Knows, SafeBlocks and FastSafeBlocks tables: a single-block program whose
// block relies on no value fact has none (null in its row); every other program has them.
bool HasKnows(const Program& p) {
  if (p.blocks.size() > 1) return true;
  for (const auto& [start, k] : p.knows) {
    if (k) return true;
  }
  return false;
}

void WriteTables(const Program& p, std::string& out) {
  const int n = p.spec->number;
  const u32 u = p.spec->unit;
  out += Format("const u32 kVu%uProgram%dCode[] = {\n    %zu,\n", u, n, p.spec->segments.size());
  for (const Segment& seg : p.spec->segments) {
    out += Format("    0x%04X, %zu,\n", seg.address, seg.words.size());
    for (size_t i = 0; i < seg.words.size(); i += 8) {
      std::string line = "   ";
      for (size_t j = i; j < std::min(seg.words.size(), i + 8); ++j) line += " " + Hex(seg.words[j]) + ",";
      out += line + "\n";
    }
  }
  out += "};\n\n";
  out += Format("const u32 kVu%uProgram%dStarts[] = {", u, n);
  bool first = true;
  for (const auto& [start, spec] : p.blocks) out += Format("%s0x%04X", first ? "" : ", ", start), first = false;
  out += "};\n";
  const auto table = [&](const char* name, bool safe) {
    const bool fast = std::strncmp(name, "Fast", 4) == 0;
    out += Format("const zo2zori::VuBlock kVu%uProgram%d%s[] = {\n", u, n, name);
    for (const auto& [start, spec] : p.blocks) {
      const bool s = safe && p.knows.at(start);
      out += "    " + p.BlockName(start, s ? (fast ? "FastSafe" : "Safe") : (fast ? "Fast" : "")) + ",\n";
    }
    out += "};\n";
  };
  table("Blocks", false);
  if (HasKnows(p)) {
    out += Format("const u8 kVu%uProgram%dKnows[] = {", u, n);
    first = true;
    for (const auto& [start, spec] : p.blocks)
      out += Format("%s%d", first ? "" : ", ", p.knows.at(start) ? 1 : 0), first = false;
    out += "};\n";
    table("SafeBlocks", true);
  }
  if (p.spec->unit == 1) {
    table("FastBlocks", false);
    if (HasKnows(p)) table("FastSafeBlocks", true);
  }
}

// One function of a program as written: its name, the name without "Vu1Program<N>Block", the
// comment before it, its body, and the earlier program's function it calls instead where that one
// is the same code.
struct Emitted {
  std::string name, suffix, comment, body, owner;
};

struct Translated {
  const ProgramSpec* spec = nullptr;
  std::vector<Emitted> functions;  // in name order
  std::string tables;
  bool has_knows = true;  // a Knows table and the Safe tables (HasKnows)
};

Translated TranslateOne(const ProgramSpec& spec) {
  Program p;
  Prepare(p, spec);
  Facts(p);
  // knows: the plain copy leaves out a clamp on a lane only the program's flow makes finite
  for (const auto& [start, b] : p.blocks) {
    Function f;
    f.block = start;
    f.parts = {start};
    f.name = p.BlockName(start, "");
    Walker w(p, f, Walker::Mode::kFacts);
    w.Run(Fresh(p, start, true));
    p.knows[start] = w.used_fact || b->safe_copy;
  }
  // the copies
  const auto carried = [&](u32 start, std::optional<u32> first) {
    std::vector<u32> parts{start};
    for (std::optional<u32> next = first; next; next = p.blocks.at(*next)->carries) {
      if (!p.blocks.count(*next))
        throw Fault{Format("program %d: 0x%04X carries 0x%04X, no block start", spec.number, start, *next)};
      if (std::find(parts.begin(), parts.end(), *next) != parts.end()) break;
      parts.push_back(*next);
    }
    return parts;
  };
  for (const auto& [start, b] : p.blocks) {
    if (b->fast_carries) p.fast_carried.insert(*b->fast_carries);
  }
  // Every copy twice: the plain set, and the Fast set (VU1 only) whose copies call one another.
  std::vector<Function> plain, entry;
  for (const bool fast : {false, true}) {
    if (fast && spec.unit != 1) break;
    for (const auto& [start, b] : p.blocks) {
      Function f;
      f.block = start;
      f.fast = fast;
      f.parts = fast && b->fast_calls ? std::vector<u32>{start}
                                      : carried(start, fast && b->fast_carries ? b->fast_carries : b->carries);
      f.name = p.BlockName(start, fast ? "Fast" : "");
      plain.push_back(f);
      if (p.knows.at(start)) {
        f.variant = Variant::kSafe;
        f.name = p.BlockName(start, fast ? "FastSafe" : "Safe");
        plain.push_back(f);
      }
      if ((b->entry_copy || (fast && b->fast_entry_copy)) && !(fast && p.fast_carried.count(start))) {
        Function e;
        e.block = start;
        e.fast = fast;
        e.variant = Variant::kEntry;
        e.parts = carried(start, b->entry_copy_carries);
        e.name = p.BlockName(start, fast ? "FastE0" : "E0");
        entry.push_back(e);
      }
      if (b->loop_copy) {
        Function e;
        e.block = start;
        e.fast = fast;
        e.variant = Variant::kLoop;
        e.parts = carried(start, b->loop_copy_carries);
        e.name = p.BlockName(start, fast ? "FastE1" : "E1");
        entry.push_back(e);
      }
    }
  }
  std::map<std::string, std::string> bodies;
  for (Function& f : plain) {
    State s = Fresh(p, f.block, f.variant == Variant::kPlain);
    Walk2(p, f, s, &bodies[f.name]);
  }
  // Entry copies, once what calls them is known (their own loops come back to themselves).
  for (Function& e : entry) {
    const auto in = p.calls_into.find(e.name);
    if (in == p.calls_into.end()) throw Fault{Format("%s: no translated block calls it", e.name.c_str())};
    EntryState head = in->second;
    {
      // Does the block branch back to its own start?
      Function probe = e;
      probe.parts = {e.block};
      Walker w(p, probe, Walker::Mode::kFacts);
      w.Run(Fresh(p, e.block, true));
      e.loops = w.exit_facts.count(e.block) != 0;
      if (e.variant == Variant::kLoop && !e.loops)
        throw Fault{e.name + ": a loop copy of a block that does not branch back to its start"};
      if (e.variant == Variant::kEntry && p.blocks.at(e.block)->loop_copy) e.loops = false;
    }
    if (e.loops) {
      for (int round = 0;; ++round) {
        if (round == 16) throw Fault{e.name + ": the loop's head state does not settle"};
        e.q_from_unit = !head.q_free;
        e.back_edge.reset();
        e.loop_written.clear();
        Walker dry(p, e, Walker::Mode::kDry);
        dry.Run(FromEntry(p, e.block, head));
        const EntryState next = Join(head, *e.back_edge);
        if (next == head) break;
        head = next;
      }
    }
    e.entry = head;
    Walk2(p, e, FromEntry(p, e.block, head), &bodies[e.name]);
  }
  for (const Function& e : entry) {
    EntryState callers = p.calls_into.at(e.name);
    if (e.loops && e.back_edge) callers = Join(callers, *e.back_edge);
    if (!(callers == e.entry))
      throw Fault{e.name + ": its callers changed after it was translated (entry copies calling each other)"};
  }
  // the functions, in name order
  Translated t;
  t.spec = &spec;
  std::vector<Function*> all;
  for (Function& f : plain) all.push_back(&f);
  for (Function& f : entry) all.push_back(&f);
  std::sort(all.begin(), all.end(), [](const Function* a, const Function* b) { return a->name < b->name; });
  const std::string prefix = Format("Vu%uProgram%dBlock", spec.unit, spec.number);
  for (const Function* f : all) {
    Emitted e;
    e.name = f->name;
    e.suffix = f->name.substr(prefix.size());
    e.comment = Describe(p, *f);
    e.body = Prologue(p, *f) + (f->loops ? "  for (;;) {\n" + bodies[f->name] + "  }\n" : bodies[f->name]);
    t.functions.push_back(std::move(e));
  }
  WriteTables(p, t.tables);
  t.has_knows = HasKnows(p);
  return t;
}

// The suffixes of the functions of program `number` that body calls.
std::set<std::string> Callees(const std::string& body, u32 unit, int number) {
  std::set<std::string> out;
  const std::string prefix = Format("Vu%uProgram%dBlock", unit, number);
  for (size_t at = body.find(prefix); at != std::string::npos; at = body.find(prefix, at + 1)) {
    size_t end = at + prefix.size();
    while (end < body.size() && (std::isalnum(static_cast<unsigned char>(body[end])) != 0)) ++end;
    out.insert(body.substr(at + prefix.size(), end - at - prefix.size()));
  }
  return out;
}

std::string Renamed(std::string body, u32 unit, int from, int to) {
  const std::string a = Format("Vu%uProgram%dBlock", unit, from), b = Format("Vu%uProgram%dBlock", unit, to);
  for (size_t at = body.find(a); at != std::string::npos; at = body.find(a, at + b.size()))
    body.replace(at, a.size(), b);
  return body;
}

// Copies that an earlier program of the list already has: the same code once the program's own
// successors are named as the earlier program's, and every successor such a copy again. Each such
// copy calls the earlier function (its first owner) instead of being written again.
void Share(std::vector<Translated>& programs) {
  for (size_t i = 0; i < programs.size(); ++i) {
    Translated& later = programs[i];
    const int n = later.spec->number;
    for (size_t j = 0; j < i; ++j) {
      const Translated& earlier = programs[j];
      const int m = earlier.spec->number;
      if (earlier.spec->unit != later.spec->unit) continue;  // a unit's blocks run only on that unit
      const u32 unit = later.spec->unit;
      std::map<std::string, const Emitted*> theirs;
      for (const Emitted& e : earlier.functions) theirs[e.suffix] = &e;
      const auto owner_of = [](const Emitted& e) { return e.owner.empty() ? e.name : e.owner; };
      // A copy already found the same as another earlier one counts when that is this one's owner.
      std::set<std::string> same;
      for (const Emitted& e : later.functions) {
        const auto at = theirs.find(e.suffix);
        if (at == theirs.end()) continue;
        if (e.owner.empty() ? Renamed(e.body, unit, n, m) == at->second->body : e.owner == owner_of(*at->second)) {
          same.insert(e.suffix);
        }
      }
      for (bool changed = true; changed;) {
        changed = false;
        for (const Emitted& e : later.functions) {
          if (!same.count(e.suffix)) continue;
          for (const std::string& callee : Callees(e.body, unit, n)) {
            if (same.count(callee)) continue;
            same.erase(e.suffix);
            changed = true;
            break;
          }
        }
      }
      for (Emitted& e : later.functions) {
        if (e.owner.empty() && same.count(e.suffix)) e.owner = owner_of(*theirs.at(e.suffix));
      }
    }
  }
}

int OwnerNumber(const std::string& owner) {
  return std::atoi(owner.c_str() + std::strlen("Vu1Program"));
}  // Vu<unit>Program

void WriteProgram(const Translated& t, std::vector<GeneratedFile>* files) {
  const ProgramSpec& spec = *t.spec;
  const int n = spec.number;
  std::string h = Format(
      "// VU%u program %d: its translated blocks and tables. Written by tools/vu_translator from\n"
      "// tools/vu_translator/programs.txt; regenerate, do not edit.\n"
      "#pragma once\n\n#include \"zo2zori/vu.h\"\n\nnamespace vu_generated {\n\n",
      spec.unit, n);
  std::set<int> owners;
  for (const Emitted& e : t.functions) {
    if (!e.owner.empty()) owners.insert(OwnerNumber(e.owner));
  }
  std::string includes;
  for (const int o : owners) includes += Format("#include \"generated/vu/vu_blocks_%d.h\"\n", o);
  std::string c = Format(
      "// VU%u program %d translated: one function per block and copy (plain, Safe where the plain copy\n"
      "// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each\n"
      "// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),\n"
      "// and the program's tables. A copy an earlier program already has calls that one. Written by\n"
      "// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.\n"
      "#include \"generated/vu/vu_blocks_%d.h\"\n\n#include <algorithm>\n\n%s#include \"zo2zori/vu_block.h\"\n\n"
      "namespace vu_generated {\n\nusing namespace zo2zori::vu_block;\n\n",
      spec.unit, n, n, includes.empty() ? "" : (includes + "\n").c_str());
  for (const Emitted& e : t.functions) {
    h += Format("void %s(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);\n", e.name.c_str());
  }
  for (const Emitted& e : t.functions) {
    c += e.comment;
    if (!e.owner.empty()) {
      c += Format("// The same code as %s.\n", e.owner.c_str());
      c += Format("void %s(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return %s(vu, rs, limit); }\n\n",
                  e.name.c_str(), e.owner.c_str());
      continue;
    }
    c += Format("void %s(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {\n", e.name.c_str());
    c += e.body;
    c += "}\n\n";
  }
  const u32 u = spec.unit;
  h += Format("\nextern const u32 kVu%uProgram%dCode[];\nextern const u32 kVu%uProgram%dStarts[];\n"
              "extern const zo2zori::VuBlock kVu%uProgram%dBlocks[];\n",
              u, n, u, n, u, n);
  if (t.has_knows) {
    h += Format("extern const u8 kVu%uProgram%dKnows[];\nextern const zo2zori::VuBlock kVu%uProgram%dSafeBlocks[];\n",
                u, n, u, n);
  }
  if (u == 1) {
    h += Format("extern const zo2zori::VuBlock kVu1Program%dFastBlocks[];\n", n);
    if (t.has_knows) h += Format("extern const zo2zori::VuBlock kVu1Program%dFastSafeBlocks[];\n", n);
  }
  h += Format("inline constexpr u64 kVu%uProgram%dBlockCount = %zu;\n\n}  // namespace vu_generated\n", u, n,
              spec.blocks.size());
  c += t.tables;
  c += "\n}  // namespace vu_generated\n";
  files->push_back({Format("vu_blocks_%d.h", n), h});
  files->push_back({Format("vu_blocks_%d.cpp", n), c});
}

std::string RegistryHeader(const ProgramList& list) {
  return Format(
      "// The registry of translated VU programs (vu_programs.cpp). Written by tools/vu_translator from\n"
      "// tools/vu_translator/programs.txt; regenerate, do not edit.\n#pragma once\n\n#include <array>\n\n"
      "#include \"zo2zori/vu.h\"\n\nnamespace vu_generated {\n\n"
      "// One row per way into a translated program, in the order RegisterVuProgram receives them; a row\n"
      "// whose program is not translated yet is empty (code null) and is not registered.\n"
      "extern const std::array<zo2zori::VuCompiled, %u> kPrograms;\n\n}  // namespace vu_generated\n",
      list.rows);
}

std::string Registry(const ProgramList& list, const std::set<int>& without_knows) {
  std::string t =
      "// The registry of translated VU programs: one row per way into a translated microprogram, handed\n"
      "// to zo2zori::RegisterVuProgram in row order before main. Written by tools/vu_translator from\n"
      "// tools/vu_translator/programs.txt; regenerate, do not edit.\n";
  t += "#include \"generated/vu/vu_programs.h\"\n";
  std::map<u32, std::pair<const ProgramSpec*, u32>> by_row;  // row -> program and the row's entry
  for (const ProgramSpec& p : list.programs) {
    by_row[p.row] = {&p, p.entry};
    for (const auto& e : p.more_entries) by_row[e.second] = {&p, e.first};
  }
  std::set<int> numbers;
  for (const ProgramSpec& p : list.programs) numbers.insert(p.number);
  for (const int n : numbers) t += Format("#include \"generated/vu/vu_blocks_%d.h\"\n", n);
  t += "\nnamespace vu_generated {\n\n";
  t += Format("const std::array<zo2zori::VuCompiled, %u> kPrograms = {{\n", list.rows);
  for (u32 row = 0; row < list.rows; ++row) {
    const auto at = by_row.find(row);
    if (at == by_row.end()) {
      t += Format("    {},  // row %u: not translated\n", row);
      continue;
    }
    const ProgramSpec& p = *at->second.first;
    const u32 entry = at->second.second;
    const int n = p.number;
    const char* words = p.words == "exact"     ? " (words exact: the game's microcode word for word)"
                        : p.words == "rebuilt" ? " (words rebuilt: assembled from the program's listing)"
                                               : "";
    t += Format("    // row %u: program %d%s%s\n", row, n,
                entry != p.entry ? Format(" entered at 0x%04X", entry).c_str() : "", words);
    const u32 u = p.unit;
    const bool knows = without_knows.count(n) == 0;
    const std::string fast = u == 1 ? Format("kVu1Program%dFastBlocks", n) : std::string("nullptr");
    const std::string fast_safe = u == 1 && knows ? Format("kVu1Program%dFastSafeBlocks", n) : std::string("nullptr");
    const std::string knows_table = knows ? Format("kVu%uProgram%dKnows", u, n) : std::string("nullptr");
    const std::string safe = knows ? Format("kVu%uProgram%dSafeBlocks", u, n) : std::string("nullptr");
    t += Format(
        "    {%u, 0x%04X, kVu%uProgram%dCode, kVu%uProgram%dStarts, kVu%uProgram%dBlocks, kVu%uProgram%dBlockCount,\n"
        "     %s, %s, %s, %s},\n",
        u, entry, u, n, u, n, u, n, u, n, fast.c_str(), knows_table.c_str(), safe.c_str(), fast_safe.c_str());
  }
  t +=
      "}};\n\nnamespace {\n\nstruct Registration {\n  Registration() {\n"
      "    for (const zo2zori::VuCompiled& row : kPrograms) {\n"
      "      if (row.code != nullptr) zo2zori::RegisterVuProgram(&row);\n    }\n  }\n};\n\n"
      "const Registration kRegistration;\n\n}  // namespace\n\n}  // namespace vu_generated\n";
  return t;
}

}  // namespace

bool Translate(const ProgramList& list, std::vector<GeneratedFile>* files, std::string* error) {
  try {
    std::vector<Translated> translated;
    for (const ProgramSpec& p : list.programs) translated.push_back(TranslateOne(p));
    Share(translated);
    std::set<int> without_knows;
    for (const Translated& t : translated) {
      WriteProgram(t, files);
      if (!t.has_knows) without_knows.insert(t.spec->number);
    }
    files->push_back({"vu_programs.h", RegistryHeader(list)});
    files->push_back({"vu_programs.cpp", Registry(list, without_knows)});
    return true;
  } catch (const Fault& f) {
    *error = f.what;
    return false;
  }
}

}  // namespace vu_translator
