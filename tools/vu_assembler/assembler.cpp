// The VU assembler's encoder: mnemonics and operands to the fields of the two instruction words.
//
// Upper word: bit 31 I, 30 E, 29 M, 28 D, 27 T, 21-24 dest (x 8, y 4, z 2, w 1), 16-20 ft, 11-15 fs,
// 6-10 fd, 0-5 function; functions 0x3C-0x3F are the special group, whose operation op = bits
// 6-10 * 4 + bits 0-1. Lower word: 25-31 opcode, 21-24 dest, 16-20 ft/it, 11-15 fs/is, 6-10 fd/id
// or a 5-bit immediate, 0-10 an 11-bit immediate; opcode 0x40 with bits 2-5 set is the special
// group, op2 = bits 6-10 * 4 + bits 0-1; the lanes of DIV, MTIR and the one-lane EFU operations
// sit in dest (fsf bits 21-22, ftf bits 23-24).
#include "tools/vu_assembler/assembler.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace vu_assembler {
namespace {

struct Fault {
  std::string what;
};

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// "xyzw" letters in order to a dest mask; nullopt when malformed.
std::optional<u32> Mask(const std::string& m) {
  static const char kLanes[] = "XYZW";
  u32 mask = 0;
  int last = -1;
  for (const char c : Upper(m)) {
    const char* at = std::strchr(kLanes, c);
    if (c == 0 || at == nullptr || at - kLanes <= last) return std::nullopt;
    last = static_cast<int>(at - kLanes);
    mask |= 8u >> last;
  }
  if (mask == 0) return std::nullopt;
  return mask;
}
int LaneOf(char c) {
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'X':
      return 0;
    case 'Y':
      return 1;
    case 'Z':
      return 2;
    case 'W':
      return 3;
    default:
      return -1;
  }
}

// The operands of one instruction, split at commas.
class Operands {
 public:
  Operands(const std::string& mnemonic, const std::string& text) : mnemonic_(mnemonic) {
    const std::string t = Trim(text);
    if (t.empty()) return;
    std::string item;
    std::istringstream in(t);
    while (std::getline(in, item, ',')) items_.push_back(Trim(item));
  }
  void Count(size_t n) const {
    if (items_.size() != n) {
      throw Fault{mnemonic_ + " takes " + std::to_string(n) + " operand" + (n == 1 ? "" : "s") + ", not " +
                  std::to_string(items_.size())};
    }
  }
  const std::string& operator[](size_t i) const { return items_[i]; }
  [[noreturn]] void Bad(size_t i, const char* wanted) const {
    throw Fault{"operand \"" + items_[i] + "\" of " + mnemonic_ + " is not " + wanted};
  }

  // vfNN; with a lane suffix (vfNNx or vfNN.x) when lane is given.
  u32 Vf(size_t i, int* lane = nullptr) const {
    std::string s = Upper(items_[i]);
    int l = -1;
    if (lane != nullptr) {
      if (s.size() < 2) Bad(i, "a VF register with a lane");
      l = LaneOf(s.back());
      if (l < 0) Bad(i, "a VF register with a lane");
      s.pop_back();
      if (!s.empty() && s.back() == '.') s.pop_back();
    }
    const std::optional<u32> r = Register(s, "VF", 31);
    if (!r) Bad(i, lane != nullptr ? "a VF register with a lane" : "a VF register");
    if (lane != nullptr) *lane = l;
    return *r;
  }
  u32 Vi(size_t i) const {
    const std::optional<u32> r = Register(Upper(items_[i]), "VI", 15);
    if (!r) Bad(i, "a VI register");
    return *r;
  }
  void Word(size_t i, const char* word) const {
    if (Upper(items_[i]) != word) Bad(i, word);
  }
  // A number in [lo, hi] (decimal, or hex with 0x, optionally signed).
  long Number(size_t i, long lo, long hi, const char* what) const {
    const std::optional<long> v = ParseNumber(items_[i]);
    if (!v || *v < lo || *v > hi) Bad(i, what);
    return *v;
  }
  // imm(viNN): the offset and the register.
  void Offset(size_t i, long* imm, u32* vi) const {
    const std::string& s = items_[i];
    const size_t open = s.find('(');
    if (open == std::string::npos || s.back() != ')') Bad(i, "an offset and a VI register, imm(viNN)");
    const std::optional<long> v = ParseNumber(Trim(s.substr(0, open)));
    const std::optional<u32> r = Register(Upper(Trim(s.substr(open + 1, s.size() - open - 2))), "VI", 15);
    if (!v || !r || *v < -1024 || *v > 1023) Bad(i, "an offset (-1024 to 1023) and a VI register, imm(viNN)");
    *imm = *v;
    *vi = *r;
  }
  // (viNN++), (--viNN) or (viNN).
  u32 Indirect(size_t i, const char* before, const char* after) const {
    std::string s = Upper(items_[i]);
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
            s.end());
    const std::string head = std::string("(") + before, tail = std::string(after) + ")";
    const std::optional<u32> r =
        s.size() > head.size() + tail.size() && s.compare(0, head.size(), head) == 0 &&
                s.compare(s.size() - tail.size(), tail.size(), tail) == 0
            ? Register(s.substr(head.size(), s.size() - head.size() - tail.size()), "VI", 15)
            : std::nullopt;
    if (!r) Bad(i, (std::string("(") + before + "viNN" + after + ")").c_str());
    return *r;
  }

  static std::optional<long> ParseNumber(const std::string& text) {
    const std::string s = Trim(text);
    if (s.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 0);
    if (errno != 0 || end == s.c_str() || *end != 0) return std::nullopt;
    return v;
  }

 private:
  static std::optional<u32> Register(const std::string& s, const char* kind, u32 last) {
    if (s.size() < 3 || s.compare(0, 2, kind) != 0) return std::nullopt;
    u32 n = 0;
    for (size_t k = 2; k < s.size(); ++k) {
      if (!std::isdigit(static_cast<unsigned char>(s[k])) || k > 3) return std::nullopt;
      n = n * 10 + static_cast<u32>(s[k] - '0');
    }
    if (n > last) return std::nullopt;
    return n;
  }

  std::string mnemonic_;
  std::vector<std::string> items_;
};

// "NAME.mask operands": the name in upper case, the mask text (empty without a dot), the operands.
struct Parsed {
  std::string name, mask, operands;
  bool dot = false;  // a field mask is written (NAME. for none)
  std::string spelled;  // the mnemonic as written, for messages
};
Parsed Split(const std::string& text) {
  Parsed p;
  const std::string t = Trim(text);
  size_t end = 0;
  while (end < t.size() && !std::isspace(static_cast<unsigned char>(t[end]))) ++end;
  p.spelled = t.substr(0, end);
  p.operands = t.substr(end);
  const size_t dot = p.spelled.find('.');
  p.name = Upper(p.spelled.substr(0, dot));
  if (dot != std::string::npos) p.mask = p.spelled.substr(dot + 1), p.dot = true;
  return p;
}
u32 NeedMask(const Parsed& p) {
  if (!p.dot) throw Fault{p.spelled + " needs a field mask (" + p.spelled + ".xyzw, or " + p.spelled + ". for none)"};
  if (p.mask.empty()) return 0;
  const std::optional<u32> m = Mask(p.mask);
  if (!m) throw Fault{"field mask \"" + p.mask + "\" of " + p.spelled + " is not a set of x, y, z, w in that order"};
  return *m;
}
void NoMask(const Parsed& p) {
  if (p.dot) throw Fault{p.spelled + " takes no field mask"};
}

// ---- upper ----

constexpr u32 UpperWord(u32 function, u32 dest, u32 fd, u32 fs, u32 ft) {
  return (dest & 15) << 21 | (ft & 31) << 16 | (fs & 31) << 11 | (fd & 31) << 6 | (function & 0x3F);
}
constexpr u32 UpperSpecial(u32 op, u32 dest, u32 fs, u32 ft) {
  return (dest & 15) << 21 | (ft & 31) << 16 | (fs & 31) << 11 | ((op >> 2) & 31) << 6 | 0x3C | (op & 3);
}

// Function codes (or special operations for the ACC forms) per form; -1 where the unit has none.
struct Arith {
  const char* name;
  int vector, bc, q, i;  // bc: the code of x, the lanes follow
};
// clang-format off
constexpr Arith kArith[] = {
    {"ADD", 0x28, 0x00, 0x20, 0x22}, {"SUB", 0x2C, 0x04, 0x24, 0x26}, {"MUL", 0x2A, 0x18, 0x1C, 0x1E},
    {"MADD", 0x29, 0x08, 0x21, 0x23}, {"MSUB", 0x2D, 0x0C, 0x25, 0x27}, {"MAX", 0x2B, 0x10, -1, 0x1D},
    {"MINI", 0x2F, 0x14, -1, 0x1F},
};
// clang-format on
// clang-format off
constexpr Arith kAccArith[] = {
    {"ADDA", 0x28, 0x00, 0x20, 0x22}, {"SUBA", 0x2C, 0x04, 0x24, 0x26}, {"MULA", 0x2A, 0x18, 0x1C, 0x1E},
    {"MADDA", 0x29, 0x08, 0x21, 0x23}, {"MSUBA", 0x2D, 0x0C, 0x25, 0x27},
};
// clang-format on

u32 UpperInstruction(const std::string& text) {
  const Parsed p = Split(text);
  if (p.name.empty()) throw Fault{"no upper instruction"};
  const Operands o(p.spelled, p.operands);
  if (p.name == "NOP") {
    NoMask(p);
    o.Count(0);
    return UpperSpecial(0x2F, 0, 0, 0);
  }
  if (p.name == "CLIPW") {
    if (Upper(p.mask) != "XYZ") throw Fault{p.spelled + " is CLIPw.xyz"};
    o.Count(2);
    int lane = 0;
    const u32 fs = o.Vf(0);
    const u32 ft = o.Vf(1, &lane);
    if (lane != 3) o.Bad(1, "a VF register's w lane");
    return UpperSpecial(0x1F, 15, fs, ft);  // the game's words carry all four lanes in dest
  }
  // FTOI0/4/12/15, ITOF0/4/12/15, ABS: ft, fs.
  static const std::map<std::string, u32> kConvert = {{"ITOF0", 0x10}, {"ITOF4", 0x11}, {"ITOF12", 0x12},
                                                      {"ITOF15", 0x13}, {"FTOI0", 0x14}, {"FTOI4", 0x15},
                                                      {"FTOI12", 0x16}, {"FTOI15", 0x17}, {"ABS", 0x1D}};
  if (const auto c = kConvert.find(p.name); c != kConvert.end()) {
    const u32 dest = NeedMask(p);
    o.Count(2);
    return UpperSpecial(c->second, dest, o.Vf(1), o.Vf(0));
  }
  if (p.name == "OPMULA") {
    const u32 dest = NeedMask(p);
    o.Count(3);
    o.Word(0, "ACC");
    return UpperSpecial(0x2E, dest, o.Vf(1), o.Vf(2));
  }
  if (p.name == "OPMSUB") {
    const u32 dest = NeedMask(p);
    o.Count(3);
    return UpperWord(0x2E, dest, o.Vf(0), o.Vf(1), o.Vf(2));
  }
  // The arithmetic families: NAME, NAME + lane, NAME + Q, NAME + I; ACC forms first.
  for (const bool acc : {true, false}) {
    for (const Arith& a : acc ? std::vector<Arith>(std::begin(kAccArith), std::end(kAccArith))
                              : std::vector<Arith>(std::begin(kArith), std::end(kArith))) {
      const std::string base = a.name;
      if (p.name.compare(0, base.size(), base) != 0) continue;
      const std::string form = p.name.substr(base.size());
      int code = -1;
      int lane = -1;
      enum { kVector, kBc, kQ, kI } kind;
      if (form.empty()) {
        kind = kVector, code = a.vector;
      } else if (form.size() == 1 && LaneOf(form[0]) >= 0) {
        kind = kBc, lane = LaneOf(form[0]), code = a.bc < 0 ? -1 : a.bc + lane;
      } else if (form == "Q") {
        kind = kQ, code = a.q;
      } else if (form == "I") {
        kind = kI, code = a.i;
      } else {
        continue;
      }
      if (code < 0) throw Fault{"unknown mnemonic \"" + p.spelled + "\""};
      const u32 dest = NeedMask(p);
      o.Count(3);
      u32 fd = 0;
      if (acc) {
        o.Word(0, "ACC");
      } else {
        fd = o.Vf(0);
      }
      const u32 fs = o.Vf(1);
      u32 ft = 0;
      switch (kind) {
        case kVector:
          ft = o.Vf(2);
          break;
        case kBc: {
          int l = 0;
          ft = o.Vf(2, &l);
          if (l != lane) o.Bad(2, "a VF register with the mnemonic's lane");
          break;
        }
        case kQ:
          o.Word(2, "Q");
          break;
        case kI:
          o.Word(2, "I");
          break;
      }
      if (acc) return UpperSpecial(static_cast<u32>(code), dest, fs, ft);
      return UpperWord(static_cast<u32>(code), dest, fd, fs, ft);
    }
  }
  throw Fault{"unknown mnemonic \"" + p.spelled + "\""};
}

// The flag bits in brackets after the upper instruction.
u32 Flags(const std::string& text) {
  u32 bits = 0;
  std::istringstream in(text);
  for (std::string f; in >> f;) {
    const std::string u = Upper(f);
    const u32 bit = u == "E" ? 1u << 30 : u == "M" ? 1u << 29 : u == "D" ? 1u << 28 : u == "T" ? 1u << 27 : 0;
    if (bit == 0 || (bits & bit) != 0) throw Fault{"flag \"" + f + "\" is not one of E, M, D, T (once each)"};
    bits |= bit;
  }
  return bits;
}

u32 UpperWithFlags(const std::string& text) {
  const size_t open = text.find('[');
  if (open == std::string::npos) return UpperInstruction(text);
  const size_t close = text.find(']', open);
  if (close == std::string::npos || !Trim(text.substr(close + 1)).empty()) {
    throw Fault{"flags are written [E], [M], [D], [T] after the upper instruction"};
  }
  return UpperInstruction(text.substr(0, open)) | Flags(text.substr(open + 1, close - open - 1));
}

// ---- lower ----

constexpr u32 Op(u32 opcode) { return (opcode & 0x7F) << 25; }
constexpr u32 Fields(u32 dest, u32 t, u32 s) { return (dest & 15) << 21 | (t & 31) << 16 | (s & 31) << 11; }
constexpr u32 LowerSpecial(u32 op2, u32 dest, u32 t, u32 s) {
  return Op(0x40) | Fields(dest, t, s) | ((op2 >> 2) & 31) << 6 | 0x3C | (op2 & 3);
}
constexpr u32 Lanes(u32 fsf, u32 ftf) { return (ftf & 3) << 2 | (fsf & 3); }

u32 LowerInstruction(const std::string& text, u32 pc, u32 micro_size, bool* i_bit) {
  const Parsed p = Split(text);
  if (p.name.empty()) throw Fault{"no lower instruction"};
  const Operands o(p.spelled, p.operands);
  const std::string& n = p.name;
  *i_bit = false;
  const auto target = [&](size_t i) -> u32 {
    const long t = o.Number(i, 0, static_cast<long>(micro_size) - 8, "a micro byte address inside micro memory");
    if ((t & 7) != 0) o.Bad(i, "a pair's address (a multiple of 8)");
    // The offset counts pairs from the next one and wraps with the pc: in micro memories of 16 KiB
    // or less every pair is within reach.
    const long pairs = static_cast<long>(micro_size) / 8;
    long d = ((t - static_cast<long>(pc) - 8) / 8 % pairs + pairs) % pairs;
    if (d > 1023) d -= pairs;
    return static_cast<u32>(d) & 0x7FF;
  };
  if (n == "NOP") {
    NoMask(p);
    o.Count(0);
    return LowerSpecial(0x30, 0, 0, 0);
  }
  if (n == "LOI") {
    NoMask(p);
    o.Count(1);
    *i_bit = true;
    const std::string& v = o[0];
    if (v.size() > 2 && (v[1] == 'x' || v[1] == 'X')) return static_cast<u32>(o.Number(0, 0, 0xFFFFFFFFl, "a word"));
    char* end = nullptr;
    const float f = std::strtof(v.c_str(), &end);
    if (end == v.c_str() || *end != 0) o.Bad(0, "a float or a 0x word");
    u32 w;
    std::memcpy(&w, &f, 4);
    return w;
  }
  if (n == "LQ" || n == "SQ" || n == "ILW" || n == "ISW") {
    const u32 dest = NeedMask(p);
    o.Count(2);
    long imm = 0;
    u32 vi = 0;
    o.Offset(1, &imm, &vi);
    const u32 imm11 = static_cast<u32>(imm) & 0x7FF;
    if (n == "LQ") return Op(0x00) | Fields(dest, o.Vf(0), vi) | imm11;
    if (n == "SQ") return Op(0x01) | Fields(dest, vi, o.Vf(0)) | imm11;
    if (n == "ILW" && (dest == 0 || (dest & (dest - 1)) != 0)) throw Fault{p.spelled + " loads one lane"};
    return Op(n == "ILW" ? 0x04 : 0x05) | Fields(dest, o.Vi(0), vi) | imm11;
  }
  static const std::map<std::string, u32> kIndirect = {{"LQI", 0x34}, {"SQI", 0x35}, {"LQD", 0x36}, {"SQD", 0x37},
                                                       {"ILWR", 0x3E}, {"ISWR", 0x3F}};
  if (const auto at = kIndirect.find(n); at != kIndirect.end()) {
    const u32 dest = NeedMask(p);
    o.Count(2);
    const bool increment = n == "LQI" || n == "SQI", decrement = n == "LQD" || n == "SQD";
    const u32 vi = o.Indirect(1, decrement ? "--" : "", increment ? "++" : "");
    if (n == "ILWR" && (dest == 0 || (dest & (dest - 1)) != 0)) throw Fault{p.spelled + " loads one lane"};
    if (n == "ILWR" || n == "ISWR") return LowerSpecial(at->second, dest, o.Vi(0), vi);
    if (n == "LQI" || n == "LQD") return LowerSpecial(at->second, dest, o.Vf(0), vi);
    return LowerSpecial(at->second, dest, vi, o.Vf(0));  // SQI, SQD: it in the t field
  }
  static const std::map<std::string, u32> kIntegers = {{"IADD", 0x30}, {"ISUB", 0x31}, {"IAND", 0x34}, {"IOR", 0x35}};
  if (const auto at = kIntegers.find(n); at != kIntegers.end()) {
    NoMask(p);
    o.Count(3);
    return Op(0x40) | Fields(0, o.Vi(2), o.Vi(1)) | o.Vi(0) << 6 | at->second;
  }
  if (n == "IADDI") {
    NoMask(p);
    o.Count(3);
    const long imm = o.Number(2, -16, 15, "an immediate from -16 to 15");
    return Op(0x40) | Fields(0, o.Vi(0), o.Vi(1)) | (static_cast<u32>(imm) & 31) << 6 | 0x32;
  }
  if (n == "IADDIU" || n == "ISUBIU") {
    NoMask(p);
    o.Count(3);
    const u32 imm = static_cast<u32>(o.Number(2, 0, 0x7FFF, "an immediate from 0 to 0x7FFF"));
    return Op(n == "IADDIU" ? 0x08 : 0x09) | Fields((imm >> 11) & 15, o.Vi(0), o.Vi(1)) | (imm & 0x7FF);
  }
  if (n == "MOVE" || n == "MR32") {
    const u32 dest = NeedMask(p);
    o.Count(2);
    return LowerSpecial(n == "MOVE" ? 0x30 : 0x31, dest, o.Vf(0), o.Vf(1));
  }
  if (n == "MFIR") {
    const u32 dest = NeedMask(p);
    o.Count(2);
    return LowerSpecial(0x3D, dest, o.Vf(0), o.Vi(1));
  }
  if (n == "MTIR") {
    NoMask(p);
    o.Count(2);
    int lane = 0;
    const u32 fs = o.Vf(1, &lane);
    return LowerSpecial(0x3C, Lanes(static_cast<u32>(lane), 0), o.Vi(0), fs);
  }
  if (n == "MFP" || n == "RGET" || n == "RNEXT") {
    const u32 dest = NeedMask(p);
    o.Count(2);
    o.Word(1, n == "MFP" ? "P" : "R");
    return LowerSpecial(n == "MFP" ? 0x64 : n == "RGET" ? 0x41 : 0x40, dest, o.Vf(0), 0);
  }
  if (n == "RINIT" || n == "RXOR") {
    NoMask(p);
    o.Count(2);
    o.Word(0, "R");
    int lane = 0;
    const u32 fs = o.Vf(1, &lane);
    return LowerSpecial(n == "RINIT" ? 0x42 : 0x43, Lanes(static_cast<u32>(lane), 0), 0, fs);
  }
  if (n == "DIV" || n == "RSQRT") {
    NoMask(p);
    o.Count(3);
    o.Word(0, "Q");
    int fsf = 0, ftf = 0;
    const u32 fs = o.Vf(1, &fsf), ft = o.Vf(2, &ftf);
    return LowerSpecial(n == "DIV" ? 0x38 : 0x3A, Lanes(static_cast<u32>(fsf), static_cast<u32>(ftf)), ft, fs);
  }
  if (n == "SQRT") {
    NoMask(p);
    o.Count(2);
    o.Word(0, "Q");
    int ftf = 0;
    const u32 ft = o.Vf(1, &ftf);
    return LowerSpecial(0x39, Lanes(0, static_cast<u32>(ftf)), ft, 0);
  }
  if (n == "WAITQ" || n == "WAITP") {
    NoMask(p);
    o.Count(0);
    return LowerSpecial(n == "WAITQ" ? 0x3B : 0x7B, 0, 0, 0);
  }
  static const std::map<std::string, u32> kClipFlags = {{"FCEQ", 0x10}, {"FCAND", 0x12}, {"FCOR", 0x13}};
  if (const auto at = kClipFlags.find(n); at != kClipFlags.end()) {
    NoMask(p);
    o.Count(2);
    if (o.Vi(0) != 1) o.Bad(0, "vi01, the register it writes");
    return Op(at->second) | static_cast<u32>(o.Number(1, 0, 0xFFFFFF, "a 24-bit immediate"));
  }
  if (n == "FCSET") {
    NoMask(p);
    o.Count(1);
    return Op(0x11) | static_cast<u32>(o.Number(0, 0, 0xFFFFFF, "a 24-bit immediate"));
  }
  if (n == "FCGET") {
    NoMask(p);
    o.Count(1);
    return Op(0x1C) | Fields(0, o.Vi(0), 0);
  }
  const auto imm12 = [](u32 v) { return (v & 0x7FF) | ((v >> 11) & 1) << 21; };
  static const std::map<std::string, u32> kStatusFlags = {{"FSEQ", 0x14}, {"FSAND", 0x16}, {"FSOR", 0x17}};
  if (const auto at = kStatusFlags.find(n); at != kStatusFlags.end()) {
    NoMask(p);
    o.Count(2);
    return Op(at->second) | Fields(0, o.Vi(0), 0) |
           imm12(static_cast<u32>(o.Number(1, 0, 0xFFF, "a 12-bit immediate")));
  }
  if (n == "FSSET") {
    NoMask(p);
    o.Count(1);
    return Op(0x15) | imm12(static_cast<u32>(o.Number(0, 0, 0xFFF, "a 12-bit immediate")));
  }
  static const std::map<std::string, u32> kMacFlags = {{"FMEQ", 0x18}, {"FMAND", 0x1A}, {"FMOR", 0x1B}};
  if (const auto at = kMacFlags.find(n); at != kMacFlags.end()) {
    NoMask(p);
    o.Count(2);
    return Op(at->second) | Fields(0, o.Vi(0), o.Vi(1));
  }
  if (n == "B") {
    NoMask(p);
    o.Count(1);
    return Op(0x20) | target(0);
  }
  if (n == "BAL") {
    NoMask(p);
    o.Count(2);
    return Op(0x21) | Fields(0, o.Vi(0), 0) | target(1);
  }
  if (n == "JR") {
    NoMask(p);
    o.Count(1);
    return Op(0x24) | Fields(0, 0, o.Vi(0));
  }
  if (n == "JALR") {
    NoMask(p);
    o.Count(2);
    return Op(0x25) | Fields(0, o.Vi(0), o.Vi(1));
  }
  if (n == "IBEQ" || n == "IBNE") {
    NoMask(p);
    o.Count(3);
    return Op(n == "IBEQ" ? 0x28 : 0x29) | Fields(0, o.Vi(0), o.Vi(1)) | target(2);
  }
  static const std::map<std::string, u32> kSignBranches = {{"IBLTZ", 0x2C}, {"IBGTZ", 0x2D}, {"IBLEZ", 0x2E},
                                                           {"IBGEZ", 0x2F}};
  if (const auto at = kSignBranches.find(n); at != kSignBranches.end()) {
    NoMask(p);
    o.Count(2);
    return Op(at->second) | Fields(0, 0, o.Vi(0)) | target(1);
  }
  if (n == "XTOP" || n == "XITOP") {
    NoMask(p);
    o.Count(1);
    return LowerSpecial(n == "XTOP" ? 0x68 : 0x69, 0, o.Vi(0), 0);
  }
  if (n == "XGKICK") {
    NoMask(p);
    o.Count(1);
    return LowerSpecial(0x6C, 0, 0, o.Vi(0));
  }
  static const std::map<std::string, u32> kVectorEfu = {{"ESADD", 0x70},   {"ERSADD", 0x71},  {"ELENG", 0x72},
                                                        {"ERLENG", 0x73},  {"EATANXY", 0x74}, {"EATANXZ", 0x75},
                                                        {"ESUM", 0x76}};
  if (const auto at = kVectorEfu.find(n); at != kVectorEfu.end()) {
    NoMask(p);
    o.Count(2);
    o.Word(0, "P");
    return LowerSpecial(at->second, 0, 0, o.Vf(1));
  }
  static const std::map<std::string, u32> kLaneEfu = {{"ESQRT", 0x78}, {"ERSQRT", 0x79}, {"ERCPR", 0x7A},
                                                      {"ESIN", 0x7C},  {"EATAN", 0x7D},  {"EEXP", 0x7E}};
  if (const auto at = kLaneEfu.find(n); at != kLaneEfu.end()) {
    NoMask(p);
    o.Count(2);
    o.Word(0, "P");
    int lane = 0;
    const u32 fs = o.Vf(1, &lane);
    return LowerSpecial(at->second, Lanes(static_cast<u32>(lane), 0), 0, fs);
  }
  throw Fault{"unknown mnemonic \"" + p.spelled + "\""};
}

}  // namespace

bool AssembleUpper(const std::string& text, u32* word, std::string* error) {
  try {
    *word = UpperWithFlags(text);
    return true;
  } catch (const Fault& f) {
    *error = f.what;
    return false;
  }
}

bool AssembleLower(const std::string& text, u32 pc, u32 micro_size, u32* word, bool* i_bit, std::string* error) {
  try {
    *word = LowerInstruction(text, pc, micro_size, i_bit);
    return true;
  } catch (const Fault& f) {
    *error = f.what;
    return false;
  }
}

bool AssembleListing(const std::string& text, const std::string& name, u32 micro_size,
                     std::vector<AssembledPair>* pairs, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  std::set<u32> seen;
  while (std::getline(in, line)) {
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    if (Trim(line).empty()) continue;
    try {
      const std::string t = Trim(line);
      size_t end = 0;
      while (end < t.size() && !std::isspace(static_cast<unsigned char>(t[end]))) ++end;
      std::string address_text = t.substr(0, end);
      if (address_text.size() > 2 && address_text[0] == '0' && (address_text[1] == 'x' || address_text[1] == 'X')) {
        address_text = address_text.substr(2);
      }
      char* stop = nullptr;
      const unsigned long address = std::strtoul(address_text.c_str(), &stop, 16);
      if (address_text.empty() || *stop != 0 || address >= micro_size || (address & 7) != 0) {
        throw Fault{"a line starts with the pair's micro byte address in hex (a multiple of 8 inside micro memory)"};
      }
      const std::string rest = t.substr(end);
      const size_t bar = rest.find('|');
      if (bar == std::string::npos || rest.find('|', bar + 1) != std::string::npos) {
        throw Fault{"not \"<address> <upper instruction> | <lower instruction>\""};
      }
      AssembledPair p;
      p.address = static_cast<u32>(address);
      p.line = number;
      p.upper = UpperWithFlags(rest.substr(0, bar));
      bool i_bit = false;
      p.lower = LowerInstruction(rest.substr(bar + 1), p.address, micro_size, &i_bit);
      if (i_bit) p.upper |= 1u << 31;
      if (!seen.insert(p.address).second) throw Fault{"pair " + address_text + " twice"};
      pairs->push_back(p);
    } catch (const Fault& f) {
      *error = name + ":" + std::to_string(number) + ": " + f.what;
      return false;
    }
  }
  return true;
}

std::string Image(const std::vector<AssembledPair>& pairs, const std::string& comment) {
  std::string out;
  std::istringstream lines(comment);
  for (std::string l; std::getline(lines, l);) out += "# " + l + "\n";
  char text[32];
  for (const AssembledPair& p : pairs) {
    std::snprintf(text, sizeof text, "%04X %08X %08X\n", p.address, p.lower, p.upper);
    out += text;
  }
  return out;
}

}  // namespace vu_assembler
