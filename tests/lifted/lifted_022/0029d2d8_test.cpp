// Tests of the guest C library slice 0x29d2d8-0x2a03e7 (generated/guest/lifted_022/0029d2d8.cpp):
// the memory and string family, the allocator, the stream records, the random generator and the
// front ends, and the formatted-output engine. Each function is called through the dispatcher at
// its interface on fresh guest memory, with the game data it reads laid from the game's indexing
// (libc_kit.h) and stand-ins or host models for the routines of other slices; the chain tests
// print through the real front end, wrapper, engine, memory routines, block write and
// double-to-decimal conversion and compare with the host C library's snprintf.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <limits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_022/libc_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::libc;
using lifted::Context;

// ============================================================================================
// Printing into a buffer, for real, against the host C library
// ============================================================================================

// One argument of a print, as the host C library takes it and as the guest caller passes it.
struct Value {
  // The kind decides which member holds the value: integer for kInt, kLong and kPointer, real for
  // the two floating kinds, text for kText. HostDirective and GuestPrint both switch on it, so a
  // new kind needs a case in each, or the host text and the guest slots stop matching.
  enum Kind { kInt, kLong, kDouble, kLongDouble, kText, kPointer } kind = kInt;
  i64 integer = 0;
  double real = 0;
  std::string text;
};
// The factories fill the aggregate in member order: kind, integer, real, text. Int keeps all 64
// bits it is given; the cut to 32 bits comes later, by static_cast<int> for the host and by Arg32
// for the guest, so both sides drop the same high bits.
Value Int(i64 v) { return {Value::kInt, v, 0, {}}; }
Value Long(i64 v) { return {Value::kLong, v, 0, {}}; }
Value Real(double v) { return {Value::kDouble, 0, v, {}}; }
// Holds only a double. The host side widens it to long double for an 'L' directive, while the
// guest slot gets the same 64-bit pattern as Real, so digits beyond a double's precision never
// enter a comparison.
Value LongReal(double v) { return {Value::kLongDouble, 0, v, {}}; }
Value Text(std::string v) { return {Value::kText, 0, 0, std::move(v)}; }
// Serves %p and also a null %s: Text would lay a string and pass its address, so the hand-worked
// "(null)" cases use Pointer(0) to put a zero word in the slot.
Value Pointer(u32 v) { return {Value::kPointer, v, 0, {}}; }

// The arguments stand in the order the directives consume them: a '*' width, then a '*' precision,
// then the value. For "%*.*f" that is Int, Int, Real. HostExpand walks the list with one index and
// GuestPrint turns each entry into one slot, so an entry too many or too few shifts every later
// argument on both sides.
struct PrintCase {
  std::string format;
  std::vector<Value> args;
};

// The host C library's bytes for one directive: its '*' arguments (ints) and then its value.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
template <typename... T>
std::string HostFormat(const std::string& format, T... values) {
  // The first call writes nothing and only measures; its result leaves out the terminator. The
  // second is told size + 1, since snprintf counts the terminator in its limit and a std::string
  // has room for it behind its last character. "%5d" of 42 measures 5, and the second call gets a
  // limit of 6.
  const int n = std::snprintf(nullptr, 0, format.c_str(), values...);
  std::string out(static_cast<size_t>(n), '\0');
  std::snprintf(out.data(), out.size() + 1, format.c_str(), values...);
  return out;
}
#pragma GCC diagnostic pop

// The '*' arguments come as a pack because snprintf needs their number fixed at compile time;
// HostExpand picks the instance for zero, one or two. A null value means "%%", which takes no
// argument of its own but may still follow stars. Each case casts to the type the variadic call
// has to receive.
template <typename... Stars>
std::string HostDirective(const std::string& directive, const Value* value, Stars... stars) {
  if (value == nullptr) return HostFormat(directive, stars...);
  switch (value->kind) {
    case Value::kInt: return HostFormat(directive, stars..., static_cast<int>(value->integer));
    // One case serves the length letters l, ll and q. Passing a long long for %ld relies on a host
    // whose long is also 64 bits wide.
    case Value::kLong: return HostFormat(directive, stars..., static_cast<long long>(value->integer));
    case Value::kDouble: return HostFormat(directive, stars..., value->real);
    case Value::kLongDouble: return HostFormat(directive, stars..., static_cast<long double>(value->real));
    case Value::kText: return HostFormat(directive, stars..., value->text.c_str());
    case Value::kPointer:
      // The value came from a u32, so it is widened with zeros here, while GuestPrint passes it
      // through Arg32, which extends the sign. The two agree only below 0x80000000; the pointer
      // list in TextCases stays in that range.
      return HostFormat(directive, stars..., reinterpret_cast<void*>(static_cast<uintptr_t>(value->integer)));
  }
  return {};
}

// The host C library's bytes for a whole case: literal text as it stands, each directive
// formatted on its own with its arguments (directives do not depend on one another).
std::string HostExpand(const PrintCase& pc) {
  // Each directive is formatted by its own host call because a C++ program cannot build a variadic
  // call from a vector of run-time length. The index arg runs on across directives, so it must
  // move by exactly the stars plus one value for each directive that takes one.
  std::string out;
  size_t arg = 0;
  const std::string& f = pc.format;
  for (size_t i = 0; i < f.size();) {
    if (f[i] != '%') {
      out += f[i++];
      continue;
    }
    // j starts behind the '%' and steps over flags, width, precision and length letters until it
    // rests on the conversion character. The bounds tests beside strchr matter: strchr also finds
    // a zero character, at the end of its set, so without them the end of the format would count
    // as a flag.
    size_t j = i + 1;
    std::vector<int> stars;
    while (j < f.size() && std::strchr("-+ #0", f[j]) != nullptr) ++j;
    // Steps over one number, used for the width and again for the precision. A '*' takes the next
    // argument and remembers it; otherwise the digits stay in the directive text for the host to
    // read. No digits at all is allowed, as in "%.s". A leading '0' never gets here, because the
    // flag loop has taken it.
    auto number = [&] {
      if (j < f.size() && f[j] == '*') {
        stars.push_back(static_cast<int>(pc.args[arg++].integer));
        ++j;
      } else {
        while (j < f.size() && f[j] >= '0' && f[j] <= '9') ++j;
      }
    };
    // The width has to be read before the precision, since its '*' argument comes first in the
    // list; the value is fetched only after both.
    number();
    if (j < f.size() && f[j] == '.') {
      ++j;
      number();
    }
    while (j < f.size() && std::strchr("hlLq", f[j]) != nullptr) ++j;
    // The length includes the conversion character at j. For "%-5.2f" at i = 0 the flag moves j to
    // 2, the width to 3, the point to 4 and the precision to 5, where 'f' stands, so the piece is
    // 5 + 1 - 0 = 6 characters.
    const std::string directive = f.substr(i, j + 1 - i);
    // "%%" consumes nothing, so arg stays where it is; moving it here would hand the next
    // directive the wrong value.
    const Value* value = f[j] == '%' ? nullptr : &pc.args[arg++];
    // A directive has at most two stars, one for the width and one for the precision, so these
    // three branches cover every count the scan above can collect.
    if (stars.empty()) {
      out += HostDirective(directive, value);
    } else if (stars.size() == 1) {
      out += HostDirective(directive, value, stars[0]);
    } else {
      out += HostDirective(directive, value, stars[0], stars[1]);
    }
    i = j + 1;
  }
  return out;
}

struct Printed {
  std::string bytes;  // the bytes produced (up to the result, or to the terminator)
  i32 result = 0;
  bool terminated = false;  // a zero byte right behind them
};

// Prints the case into a guest buffer through F_0029E2B0 (a0 = destination, a1 = format, the
// arguments in a2-a3, t0-t3 and then the caller's stack slots).
Printed GuestPrint(const PrintCase& pc) {
  // The heap lives for one print only, so each case lays its format, buffer and texts afresh. The
  // buffer is poisoned before the call; a terminator the guest fails to write is then seen as a
  // nonzero byte behind the text rather than hidden by memory that was zero already.
  FixtureHeap heap;
  const u32 format = heap.String(pc.format);
  const u32 destination = heap.Alloc(4096);
  Poison(destination, 4096);
  // One 64-bit slot per argument, whatever its type. The 32-bit kinds go through Arg32, the form
  // in which the guest keeps a word in a register; a long fills the whole slot, and a string is
  // passed as the guest address of its copy.
  std::vector<u64> slots;
  for (const Value& v : pc.args) {
    switch (v.kind) {
      case Value::kInt: slots.push_back(Arg32(static_cast<u32>(v.integer))); break;
      case Value::kLong: slots.push_back(static_cast<u64>(v.integer)); break;
      case Value::kDouble:
      // Both floating kinds travel as the raw bits of a double in an ordinary integer slot, so no
      // conversion takes place on the way and negative zero and NaN keep their bits.
      case Value::kLongDouble: slots.push_back(std::bit_cast<u64>(v.real)); break;
      case Value::kText: slots.push_back(heap.String(v.text)); break;
      case Value::kPointer: slots.push_back(Arg32(static_cast<u32>(v.integer))); break;
    }
  }
  Context ctx = NewGuestContext();
  SetArg(ctx, 0, destination);
  SetArg(ctx, 1, format);
  // Arguments 2 to 7 are a2, a3 and t0 to t3, which leaves room for six values. Slot 6 becomes
  // stack slot 0, slot 7 stack slot 1, and so on; a case with ten integers puts four of them on
  // the stack.
  for (size_t i = 0; i < slots.size(); ++i) {
    if (i < 6) {
      SetArg(ctx, 2 + static_cast<int>(i), slots[i]);
    } else {
      SetStackArg(ctx, static_cast<int>(i - 6), slots[i]);
    }
  }
  const GuestResult r = CallGuest(ctx, game::kSprintf, Returns::kWord);
  Printed out;
  out.result = r.Word();
  // A negative or very large result is turned into length 0, which keeps the read below inside the
  // 4096-byte buffer. The case still fails in Compare, because result keeps the value the guest
  // returned.
  const u32 length = out.result >= 0 && out.result < 4000 ? static_cast<u32>(out.result) : 0;
  // Reads one byte more than the text. The last byte is cut off for bytes and tested alone for
  // terminated, so a text of the right length with no zero behind it is told apart from a correct
  // one.
  const std::vector<u8> bytes = GetBytes(destination, length + 1);
  out.bytes.assign(bytes.begin(), bytes.end() - 1);
  out.terminated = bytes.back() == 0;
  EXPECT_EQ(static_cast<u32>(r.v1), destination + length) << "v1: the address of the terminator";
  return out;
}

// The library's data in guest memory, the game's table for real (the whole C library, the
// double-to-decimal conversion included) and models for the routines of other slices.
void UseLibraryChain() {
  PutReent();
  PutEngineData();
  PutConversionData();
  PutEmptyAllocator();
  UseGameFunctions();
  UseForeignModels();
}

class PrintChain : public ::testing::Test {
 protected:
  void SetUp() override { UseLibraryChain(); }

  // Prints every case and compares with the host library; returns the number of mismatches.
  static int Compare(const std::vector<PrintCase>& cases) {
    // Puts the number of cases into the test report, so a generator that shrinks after an edit can
    // be noticed even while everything passes.
    RecordProperty("cases", static_cast<int>(cases.size()));
    int mismatches = 0;
    for (const PrintCase& pc : cases) {
      const std::string expected = HostExpand(pc);
      const Printed got = GuestPrint(pc);
      // All three parts are needed: equal bytes alone would accept a wrong return value, and an
      // equal count alone would accept wrong text or a missing terminator.
      const bool same = got.bytes == expected && got.result == static_cast<i32>(expected.size()) && got.terminated;
      // The counter moves only for a mismatch, since && stops early for a match. The first 25 are
      // written out and the rest only counted, which keeps the log readable when one broken
      // conversion fails hundreds of cases.
      if (!same && ++mismatches <= 25) {
        ADD_FAILURE() << "format \"" << pc.format << "\": expected \"" << expected << "\" (" << expected.size()
                      << "), got \"" << got.bytes << "\" (" << got.result << (got.terminated ? "" : ", unterminated")
                      << ")";
      }
    }
    return mismatches;
  }
};

// Draws zero to three flags and may draw the same one twice, so "%--5d" and "%+ d" occur. The
// caller chooses the allowed set, which is how TextCases keeps '0' away from strings and
// characters.
std::string RandomFlags(std::mt19937& rng, const char* allowed) {
  std::string flags;
  const int n = static_cast<int>(rng() % 4);
  for (int i = 0; i < n; ++i) flags += allowed[rng() % std::strlen(allowed)];
  return flags;
}

// Width and precision parts of a directive; '*' parts add their int argument.
std::string RandomWidthAndPrecision(std::mt19937& rng, std::vector<Value>& args) {
  // Widths are absent, 1 to 9, 10 to 39, or a '*' from -20 to 20. Precisions are absent twice in
  // five, a bare point, 0 to 24, or a '*' from -4 to 23. Width comes before precision both in the
  // text and in args, the order in which a print reads its stars.
  std::string out;
  switch (rng() % 4) {
    case 0: break;
    case 1: out += std::to_string(1 + rng() % 9); break;
    case 2: out += std::to_string(10 + rng() % 30); break;
    case 3:
      out += '*';
      // The remainder is cast to int before 20 is taken off: rng() is unsigned, and 3 - 20 would
      // otherwise wrap to a huge width. A negative width means left alignment in its absolute
      // value, so -6 acts like "-6".
      args.push_back(Int(static_cast<int>(rng() % 41) - 20));
      break;
  }
  switch (rng() % 5) {
    case 0:
    case 1: break;
    case 2: out += '.'; break;
    case 3: out += '.' + std::to_string(rng() % 25); break;
    case 4:
      out += ".*";
      // Yields -4 to 23. A negative precision given through '*' counts as none given, so both
      // printers have to fall back to the default there rather than use the number.
      args.push_back(Int(static_cast<int>(rng() % 28) - 4));
      break;
  }
  return out;
}

std::vector<PrintCase> IntegerCases() {
  // Chosen for their edges: zero, one digit against two, the octal step from 7 to 8, and both ends
  // of the 32-bit range. 40000 does not fit a signed 16-bit value, so under 'h' it has to come out
  // as 40000 - 65536 = -25536.
  const i64 ints[] = {0, 1, -1, 7, 8, 9, 10, 42, -42, 99, 100, 255, 4095, 65535, 40000, -40000, 0x7fffffff,
                      INT32_MIN, 123456789, -987654321};
  // Most of these need more than 32 bits, so an engine that used just the low word of an 'l'
  // argument would be found out. 2^40, for instance, would print as 0.
  const i64 longs[] = {0, 1, -1, INT64_MIN, INT64_MAX, i64{1} << 40, -(i64{1} << 33) + 5, 0x123456789abcdef,
                       -1234567890123456789, 10000000000};
  // A fixed seed, and mt19937 gives the same sequence on every standard library, so a failing
  // format can be produced again. The loops make 6 conversions x 5 lengths x 90 = 2700 cases.
  std::mt19937 rng(27);
  std::vector<PrintCase> cases;
  // Looping over a std::string and not over the literal itself leaves out the literal's
  // terminating zero, which would otherwise be taken for a seventh conversion.
  for (const char conversion : std::string("diuoxX")) {
    const bool is_signed = conversion == 'd' || conversion == 'i';
    for (const char* length : {"", "h", "l", "ll", "q"}) {
      for (int k = 0; k < 90; ++k) {
        PrintCase pc;
        pc.format = "%" + RandomFlags(rng, "-+ #0");
        pc.format += RandomWidthAndPrecision(rng, pc.args);
        pc.format += std::string(length) + conversion;
        // Copied into a std::string so that the comparisons below test the characters; comparing
        // length with a literal would compare two addresses.
        const std::string l = length;
        if (l == "l") {
          pc.args.push_back(Long(longs[rng() % std::size(longs)]));
        } else if (l == "ll" || l == "q") {
          // The engine converts the low 32 bits of the slot: values that 32 bits hold whole.
          i64 v = ints[rng() % std::size(ints)];
          // For an unsigned conversion the host prints all 64 bits of a negative long long, but
          // the engine only the low 32, so negatives are mapped onto non-negative values: -1
          // becomes 0, -40000 becomes 39999 and INT32_MIN becomes 0x7fffffff. Adding 1 first keeps
          // every result within 31 bits. Signed conversions need no change, as the low word
          // carries the same number.
          if (!is_signed && v < 0) v = -(v + 1);
          pc.args.push_back(Long(v));
        } else {
          pc.args.push_back(Int(ints[rng() % std::size(ints)]));
        }
        cases.push_back(std::move(pc));
      }
    }
  }
  return cases;
}

std::vector<PrintCase> TextCases() {
  std::mt19937 rng(270);
  std::vector<PrintCase> cases;
  // At 300 characters this is longer than any width the generator makes, so it shows that a width
  // never cuts a string, while a precision of up to 24 does.
  const std::string long_text(300, 'w');
  const std::string texts[] = {"", "a", "hello", "hello, world", "0123456789abcdefX", long_text};
  for (int k = 0; k < 200; ++k) {
    PrintCase pc;
    // The flag set leaves out '0' because the engine pads strings and characters with zeros under
    // it, "%05s" of "ab" giving 000ab. That rule is checked against a fixed text in
    // HandWorkedCases instead.
    pc.format = "%" + RandomFlags(rng, "- +#") + RandomWidthAndPrecision(rng, pc.args) + "s";
    pc.args.push_back(Text(texts[rng() % std::size(texts)]));
    cases.push_back(std::move(pc));
  }
  // '%' as an argument must come out as plain text and not start a directive. 0xe9 lies above the
  // 7-bit range, and 0x141 shows that only the low byte, 0x41 or 'A', is printed.
  const i64 chars[] = {'A', 'z', ' ', '%', 0x7f, 0xe9, 0x141};
  for (int k = 0; k < 80; ++k) {
    PrintCase pc;
    std::vector<Value> ignored;
    pc.format = "%" + RandomFlags(rng, "- +#");
    if (rng() % 2 != 0) pc.format += std::to_string(1 + rng() % 12);
    pc.format += "c";
    pc.args.push_back(Int(chars[rng() % std::size(chars)]));
    cases.push_back(std::move(pc));
  }
  // All four lie below 0x80000000, where the guest's sign-extended word and the host's pointer are
  // the same number. Zero is left out too; the hand-worked cases fix the engine's text for it,
  // 0x0.
  for (const u32 pointer : {0x1u, 0x1000u, 0x00400000u, 0x7fffffffu}) {
    for (const char* f : {"%p", "%20p", "%-20p", "[%p]"}) cases.push_back({f, {Pointer(pointer)}});
  }
  cases.push_back({"", {}});
  cases.push_back({"plain text, no directives", {}});
  cases.push_back({"100%% sure, %%d", {}});
  // One digit between literal runs of 200 and 100 characters, 301 in all, so the text scan has to
  // carry long stretches on both sides of a directive without a width or precision taking part.
  cases.push_back({std::string(200, '.') + "%d" + std::string(100, ':'), {Int(5)}});
  return cases;
}

// Whether rounding v to the g precision of the directive so far (the precision given, 6 when
// none, 1 for 0) makes its decimal exponent grow.
bool CarriesIntoNextPower(double v, const PrintCase& pc) {
  // Infinities and NaNs must leave here, because their text holds no 'e' and the strchr calls
  // below would return null. Zero has no exponent that rounding could raise.
  if (!std::isfinite(v) || v == 0) return false;
  int precision = 6;
  // Only the precision can bring a '.' into the format, since the function is called before the
  // length letter and the conversion are added.
  const size_t point = pc.format.find('.');
  if (point != std::string::npos) {
    // For a '*' precision the wanted argument is the last in the list, which holds only until
    // FloatCases appends the value; the call therefore has to come before that push. For a bare
    // point, the character behind it is the string's terminator and atoi gives 0.
    precision = pc.format[point + 1] == '*' ? static_cast<int>(pc.args.back().integer)
                                            : std::atoi(&pc.format[point + 1]);
    if (precision < 0) precision = 6;
  }
  // The g conversions treat a precision of 0 as 1, and without this the "%.*e" below would be
  // given -1 and fall back to six digits.
  if (precision == 0) precision = 1;
  char rounded[64];
  char exact[64];
  // A g precision counts significant digits and an e precision only those after the point, hence
  // the minus one. 999999.5 with precision 6 is rounded by "%.5e" to 1.00000e+06, while twenty
  // digits still show exponent +05; the exponents differ, so the function answers true.
  std::snprintf(rounded, sizeof rounded, "%.*e", precision - 1, std::fabs(v));
  std::snprintf(exact, sizeof exact, "%.20e", std::fabs(v));
  return std::atoi(std::strchr(rounded, 'e') + 1) != std::atoi(std::strchr(exact, 'e') + 1);
}

std::vector<PrintCase> FloatCases() {
  std::vector<double> values = {0.0,     -0.0,    1.0,      -1.0,         0.5,     1.5,     2.5,      0.3,
                                0.05,    9.96,    123.456,  -123.456,     1e-5,    1e-4,    9.9999e-5, 0.0001234,
                                123456,  1234567, 999999.5, 1e21,         1e22,    1e23,    0.1,      3.14159265358979,
                                1e100,   5e-100,  DBL_MAX,  DBL_MIN,      5e-324,  1e300,   65536.0,  -7.25e-7,
                                INFINITY, -INFINITY, NAN};
  // Two generators are used: this one makes the extra values, and pick chooses among all values
  // and builds the formats. Drawing more values therefore does not by itself disturb the sequence
  // pick delivers.
  std::mt19937_64 rng(2027);
  for (int k = 0; k < 40; ++k) {
    // Gives a fraction from 0 up to just below 1, then scales it by a power of ten from 10^-20 to
    // 10^19; odd k are negative. The prime divisor produces long binary fractions, so rounding is
    // tested on values that are not short decimals.
    const double mantissa = static_cast<double>(rng() % 1000000007) / 1000000007.0;
    values.push_back((k % 2 != 0 ? -1 : 1) * mantissa * std::pow(10.0, static_cast<int>(rng() % 40) - 20));
  }
  std::mt19937 pick(72);
  std::vector<PrintCase> cases;
  for (const char conversion : std::string("eEfgG")) {
    for (int k = 0; k < 260; ++k) {
      PrintCase pc;
      const double v = values[pick() % values.size()];
      std::string flags = RandomFlags(pick, "-+ #0");
      // The engine has one text each for an infinity and a NaN, for both letter cases, pads them
      // with zeros under '0' and shows no sign for a NaN; the host library does otherwise.
      if (!std::isfinite(v)) {
        // The engine writes inf and nan in small letters even under E and G, where the host uses
        // capitals, so those pairs are left out here. HandWorkedCases checks "[%E]" of infinity as
        // [inf].
        if (std::isupper(static_cast<unsigned char>(conversion))) continue;
        // Takes out every '0' flag for an infinity or a NaN, since the engine would give 00inf
        // where the host pads with blanks. The other flags stay and are compared.
        flags.erase(std::remove(flags.begin(), flags.end(), '0'), flags.end());
      }
      // Flags, width and precision must be in place before the carry test, which reads them back
      // from pc; the length letter, the conversion and the value follow only after it.
      pc.format = "%" + flags + RandomWidthAndPrecision(pick, pc.args);
      // The host library drops the trailing zeros of '#' with g or G when rounding carries into
      // the next power of ten ("%#g" of 999999.5 gives "1.e+06"; ISO C wants 1.00000e+06):
      // that case is checked on its own below.
      if ((conversion == 'g' || conversion == 'G') && flags.find('#') != std::string::npos &&
          CarriesIntoNextPower(v, pc)) {
        continue;
      }
      // Values 0 and 3 both mean no length letter, 1 adds 'l', which changes nothing for a
      // floating conversion, and 2 adds 'L' together with a LongReal, so that the host receives
      // the long double its format announces.
      const int length = static_cast<int>(pick() % 4);
      pc.format += length == 1 ? "l" : length == 2 ? "L" : "";
      pc.format += conversion;
      pc.args.push_back(length == 2 ? LongReal(v) : Real(v));
      cases.push_back(std::move(pc));
    }
  }
  return cases;
}

TEST_F(PrintChain, IntegersAsTheHostLibraryPrintsThem) {
  const std::vector<PrintCase> cases = IntegerCases();
  EXPECT_EQ(Compare(cases), 0) << "of " << cases.size();
}

TEST_F(PrintChain, TextsCharactersAndPointersAsTheHostLibraryPrintsThem) {
  const std::vector<PrintCase> cases = TextCases();
  EXPECT_EQ(Compare(cases), 0) << "of " << cases.size();
}

TEST_F(PrintChain, FloatingPointFieldsAsTheHostLibraryPrintsThem) {
  const std::vector<PrintCase> cases = FloatCases();
  EXPECT_EQ(Compare(cases), 0) << "of " << cases.size();
}

// Formats of several directives between literal text, with more arguments than registers
// (the caller's stack slots follow the save area without a gap) and more pieces than the eight
// gather entries.
TEST_F(PrintChain, FormatsOfManyDirectivesAndArgumentsOnTheStack) {
  std::mt19937 rng(7);
  const std::vector<PrintCase> ints = IntegerCases();
  const std::vector<PrintCase> texts = TextCases();
  const std::vector<PrintCase> floats = FloatCases();
  std::vector<PrintCase> cases;
  for (int k = 0; k < 300; ++k) {
    PrintCase pc;
    // Two to eight directives per case. Each may bring up to three arguments, two stars and a
    // value, so many cases run past the six register slots. The largest parts are a DBL_MAX under
    // f, about 335 characters, and the 300-character texts; with at most three of the first and
    // two of the second, the output stays well under the 4000 that GuestPrint accepts.
    const int directives = 2 + static_cast<int>(rng() % 7);
    for (int d = 0; d < directives; ++d) {
      // The kinds take turns as integer, floating, text, so in every case a floating slot directly
      // follows an integer part, and from three directives on a string pointer follows the
      // floating one.
      const std::vector<PrintCase>& from = d % 3 == 0 ? ints : d % 3 == 1 ? floats : texts;
      const PrintCase& part = from[rng() % from.size()];
      // Joins the parts with zero to three copies of one separator. This cannot change a
      // neighbouring directive, because each part ends in a conversion or in literal text before
      // the separator begins.
      pc.format += std::string(rng() % 4, "ab |=-"[rng() % 6]) + part.format;
      pc.args.insert(pc.args.end(), part.args.begin(), part.args.end());
    }
    cases.push_back(std::move(pc));
  }
  // Six of the ten values travel in registers and four on the stack, and the changing signs make a
  // skipped or repeated slot visible at once.
  cases.push_back({"%d %d %d %d %d %d %d %d %d %d",
                   {Int(1), Int(-2), Int(3), Int(-4), Int(5), Int(-6), Int(7), Int(-8), Int(9), Int(-10)}});
  EXPECT_EQ(Compare(cases), 0) << "of " << cases.size();
}


// Cases worked out by hand, and the places where the engine's rules differ from the host library's:
// expected strings worked by hand.
TEST_F(PrintChain, HandWorkedCases) {
  // Some of the sums behind the table: "%lld" of 0x100000005 keeps the low word, 5; "%hd" of 40000
  // is 40000 - 65536 = -25536; "[%05.3d]" of 42 gives 042 by its precision, which cancels the zero
  // flag, and two blanks fill the width of 5.
  struct Case {
    std::string format;
    std::vector<Value> args;
    std::string expected;
  };
  // A NaN with its sign bit set. The engine prints it as plain nan, without a minus, so the host's
  // text cannot be the reference for it.
  const double nan_negative = -std::numeric_limits<double>::quiet_NaN();
  // clang-format off
  const Case cases[] = {
      // A format that ends inside a directive writes nothing for it.
      {"abc%", {}, "abc"},
      {"abc%-0", {}, "abc"},
      {"%%", {}, "%"},
      {"%5%", {}, "    %"},
      {"%-5%", {}, "%    "},
      {"% +d", {Int(5)}, "+5"},
      {"%+ d", {Int(5)}, "+5"},
      {"%*d|", {Int(-6), Int(42)}, "42    |"},
      {"%.*d", {Int(-3), Int(42)}, "42"},
      {"%.s|", {Text("abc")}, "|"},
      {"%.3s|", {Text("ab")}, "ab|"},
      {"%s", {Pointer(0)}, "(null)"},
      {"%.3s", {Pointer(0)}, "(nu"},
      {"%lld %qd", {Long(0x100000005), Long(0x100000005)}, "5 5"},
      {"%d %u %o %x", {Int(-1), Int(-1), Int(-1), Int(-1)}, "-1 4294967295 37777777777 ffffffff"},
      {"%hu %ho %hx", {Int(-1), Int(-1), Int(-1)}, "65535 177777 ffff"},
      {"%ld", {Long(INT64_MIN)}, "-9223372036854775808"},
      {"%hd", {Int(40000)}, "-25536"},
      {"[%#x][%#X]", {Int(0), Int(255)}, "[0][0XFF]"},
      {"[%.0d][%.0i][%.0o][%.0u][%.0x][%.0X][%#.0o]", {Int(0), Int(0), Int(0), Int(0), Int(0), Int(0), Int(0)},
       "[][][][][][][0]"},
      {"[%.0p][%p]", {Pointer(0), Pointer(0)}, "[0x][0x0]"},
      {"%#o %#o", {Int(8), Int(0)}, "010 0"},
      {"[%05.3d][%05.1f]", {Int(42), Real(2.5)}, "[  042][002.5]"},
      {"%p", {Pointer(0x80001000)}, "0xffffffff80001000"},
      {"%D %O %U", {Long(i64{1} << 32), Int(8), Long(-1)}, "4294967296 10 18446744073709551615"},
      {"%\x85|%\x01|%\x7f", {}, "\x85|\x01|\x7f"},
      // Zero padding under '0' for every conversion, infinities and NaNs included.
      {"[%05s][%05c][%05f]", {Text("ab"), Int('a'), Real(INFINITY)}, "[000ab][0000a][00inf]"},
      {"[%+f][%f][%E][%G]", {Real(INFINITY), Real(-INFINITY), Real(INFINITY), Real(-INFINITY)},
       "[+inf][-inf][inf][-inf]"},
      {"[%f][%+f][% e]", {Real(nan_negative), Real(NAN), Real(NAN)}, "[nan][+nan][ nan]"},
      {"%e", {Real(0.0)}, "0.000000e+00"},
      {"[%.0e][%#.0e]", {Real(12345), Real(12345)}, "[1e+04][1.e+04]"},
      {"[%.0f][%.0f][%#.0f][%.0f]", {Real(2.5), Real(3.0), Real(3.0), Real(0.3)}, "[2][3][3.][0]"},
      {"%f", {Real(-0.0)}, "-0.000000"},
      {"%e %e", {Real(1e100), Real(5e-100)}, "1.000000e+100 5.000000e-100"},
      {"%g %g %g %g %G", {Real(0.0001), Real(0.00001), Real(123456), Real(1234567), Real(1234567)},
       "0.0001 1e-05 123456 1.23457e+06 1.23457E+06"},
      {"%.0g", {Real(3.7)}, "4"},
      {"%#g", {Real(999999.5)}, "1.00000e+06"},
  };
  // clang-format on
  for (const Case& k : cases) {
    // These cases go to the guest printer alone and are held against the written text. The return
    // value must equal the length of that text, including for formats that break off inside a
    // directive.
    const Printed got = GuestPrint({k.format, k.args});
    EXPECT_EQ(got.bytes, k.expected) << k.format;
    EXPECT_EQ(got.result, static_cast<i32>(k.expected.size())) << k.format;
  }
}

// ============================================================================================
// Memory and string routines
// ============================================================================================

// The work areas of the string routines; each test registers the one routine it runs, strictly.
class StringFamily : public ::testing::Test {
 protected:
  // The areas lie 0x10000 bytes apart and both start on multiples of 16, so the small offsets the
  // tests add decide the alignment alone and the source never overlaps the destination.
  static constexpr u32 kA = 0x00300000;  // 16-byte aligned work areas
  static constexpr u32 kB = 0x00310000;
};

// A copy or fill: the destination's offset, the source's offset (copy) or the byte (fill), the
// count, and the passes of the quadword, doubleword and byte loops.
struct WordPathCase {
  u32 offset, source, count;
  size_t quad, dbl, bytes;
};

// The quadword loop moves 32 bytes a pass and the doubleword loop 8. Both need source and
// destination on multiples of 16 and a count of at least 32: 31 bytes go one at a time, and so do
// 64 bytes at offsets 8 and 8. A count of 47 splits into 32 + 8 + 7, and 100 into three passes of
// 32 and 4 single bytes.
TEST_F(StringFamily, MemoryCopyTakesTheWordPathsOnlyWithAlignedAddresses) {
  Rows rows({game::kMemCopy});
  // clang-format off
  const WordPathCase cases[] = {  // loop heads 0x29dfbc, 0x29dff4, 0x29e024
      {0, 0, 40, 1, 1, 0},   // 32 + 8
      {0, 1, 40, 0, 0, 40},  // an odd source: bytes only
      {0, 0, 0, 0, 0, 0},    {0, 0, 31, 0, 0, 31}, {0, 0, 32, 1, 0, 0},  {0, 0, 56, 1, 3, 0},
      {0, 0, 100, 3, 0, 4},  {16, 0, 47, 1, 1, 7}, {8, 8, 64, 0, 0, 64}, {3, 3, 9, 0, 0, 9},
  };
  // clang-format on
  for (const WordPathCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << "dst+" << k.offset << " src+" << k.source << " count " << k.count);
    std::vector<u8> source(128);
    // Multiplying by the odd number 7 makes all 128 bytes differ, so a byte copied from the wrong
    // place cannot match by chance.
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<u8>(i * 7 + 1);
    PutBytes(kB, source);
    Poison(kA, 256);
    const u32 dst = kA + k.offset;
    const u32 src = kB + k.source;
    // Taken after both areas are laid, so it shows only what the call writes. The source area is
    // included, which means the copy must leave it unchanged as well as the bytes around the
    // destination.
    MemorySnapshot before({{kA, 256}, {kB, 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {dst, src, k.count});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kMemCopy);
    EXPECT_EQ(r.v0, dst);
    EXPECT_EQ(r.v1, dst + k.count);
    EXPECT_EQ(GetBytes(dst, k.count), std::vector<u8>(source.begin() + k.source, source.begin() + k.source + k.count));
    EXPECT_EQ(before.ChangesOutside({{dst, k.count}}), "");
    EXPECT_EQ(heads.Count(0x29dfbc), k.quad);
    EXPECT_EQ(heads.Count(0x29dff4), k.dbl);
    EXPECT_EQ(heads.Count(0x29e024), k.bytes);
    // Comparing the total with the three expected counts catches a charge at any address the table
    // does not name.
    EXPECT_EQ(heads.Heads().size(), k.quad + k.dbl + k.bytes) << "no other loop head";
  }
}

// Here the doubleword count is the stores plus one failed test, whenever that loop is reached at
// all. 8 bytes give 2, one store and one test; 32 bytes give one quadword pass and 1; 70 bytes
// give 64 + 6, so 2, 1 and 6. Below 8 bytes, or off a multiple of 16, only the byte loop runs.
TEST_F(StringFamily, MemoryFillChargesItsDoublewordTestOnceMoreThanItStores) {
  Rows rows({game::kFill});
  // clang-format off
  const WordPathCase cases[] = {  // loop heads 0x29e084, 0x29e0b4, 0x29e0e4
      {0, 0x1ff, 12, 0, 2, 4},  // one store, one failed test, four bytes; 0x1ff fills 0xff
      {0, 7, 0, 0, 0, 0},       {0, 7, 7, 0, 0, 7},  {0, 7, 8, 0, 2, 0},  {0, 0xab, 32, 1, 1, 0},
      {0, 7, 70, 2, 1, 6},      {4, 7, 40, 0, 0, 40}, {8, 0x5a, 24, 0, 0, 24},
  };
  // clang-format on
  for (const WordPathCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << "+" << k.offset << " value " << k.source << " count " << k.count);
    Poison(kA, 256);
    const u32 dst = kA + k.offset;
    MemorySnapshot before({{kA, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {dst, k.source, k.count});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kFill);
    EXPECT_EQ(r.v0, dst);
    EXPECT_EQ(r.v1, dst + k.count);
    EXPECT_EQ(GetBytes(dst, k.count), std::vector<u8>(k.count, static_cast<u8>(k.source)));
    EXPECT_EQ(before.ChangesOutside({{dst, k.count}}), "");
    EXPECT_EQ(heads.Count(0x29e084), k.quad);
    EXPECT_EQ(heads.Count(0x29e0b4), k.dbl);
    EXPECT_EQ(heads.Count(0x29e0e4), k.bytes);
  }
}

// A text of n characters 'A'.. at address, terminated.
std::string Letters(size_t n) {
  // The letters repeat after 26 and never include zero, so the string holds exactly n characters
  // for the guest; PutString adds the terminator.
  std::string t;
  for (size_t i = 0; i < n; ++i) t += static_cast<char>('A' + i % 26);
  return t;
}

TEST_F(StringFamily, StringLengthOverEveryAlignment) {
  Rows rows({game::kStringLength});
  for (u32 offset = 0; offset < 16; ++offset) {
    // The lengths sit on and beside the 8, 16 and 32-byte borders. Combined with all sixteen
    // offsets, the terminator falls in every position of a word as well as at its edges.
    for (const size_t n : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 23u, 24u, 31u, 32u, 33u, 70u}) {
      // The area is poisoned again before each string, so letters or zeros left by the previous
      // length cannot make a wrong count look right.
      Poison(kA, 256);
      PutString(kA + offset, Letters(n));
      Context ctx = NewGuestContext();
      SetArg(ctx, 0, kA + offset);
      EXPECT_EQ(CallGuest(ctx, game::kStringLength, Returns::kWord).v0, n) << "offset " << offset;
    }
  }
}

struct HeadCount {
  u32 head;
  size_t count;
};

// The loop heads a call charges, against a hand-worked list.
void ExpectHeads(const LoopHeads& heads, std::initializer_list<HeadCount> expected) {
  // Only the counts and their sum are checked, not the order. The sum is what makes the list
  // complete: one charge at an unlisted head makes the total differ.
  size_t total = 0;
  for (const HeadCount& e : expected) {
    EXPECT_EQ(heads.Count(e.head), e.count) << "loop head 0x" << std::hex << e.head;
    total += e.count;
  }
  EXPECT_EQ(heads.Heads().size(), total) << "no other loop head";
}

// Whole words without a zero are counted by the word loop, and the word holding the terminator
// goes byte by byte, the zero included. Twenty letters on a multiple of 16 take one quadword and 4
// + 1 bytes; eight bytes off, two doublewords and 5 bytes. At offset 3 there is no word loop, and
// 4 letters cost 5 bytes.
TEST_F(StringFamily, StringLengthChargesPerWordAndPerByteOfTheLastWord) {
  Rows rows({game::kStringLength});
  struct Case {
    u32 offset;
    size_t n;
    std::initializer_list<HeadCount> heads;
  };
  const Case cases[] = {
      {0, 20, {{0x29e91c, 1}, {0x29e9b8, 5}}},  // 20 bytes, aligned
      {0, 0, {{0x29e9b8, 1}}},
      {8, 20, {{0x29e998, 2}, {0x29e9b8, 5}}},
      {3, 4, {{0x29e9b8, 5}}},
  };
  for (const Case& k : cases) {
    PutString(kA + k.offset, Letters(k.n));
    Context ctx = NewGuestContext();
    SetArg(ctx, 0, kA + k.offset);
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kStringLength, Returns::kWord).v0, k.n);
    ExpectHeads(heads, k.heads);
  }
}

// A text that ends in the last quadword of RAM is scanned without touching the address after it
// (which is outside guest memory and would fault).
TEST_F(StringFamily, WordPathsReadNothingBeyondTheQuadwordOfTheTerminator) {
  Rows rows({game::kStringLength, game::kStrcmp, game::kStringCopy});
  constexpr u32 kLast = 0x01FFFFF0;
  // The 47 letters and their terminator fill the 48 bytes from 0x01FFFFD0 to 0x01FFFFFF, so the
  // zero is the very last byte of RAM. A routine that loaded the next quadword before testing this
  // one would touch 0x02000000. The second copy, at 0x01FFFF80, ends before the first begins.
  PutString(kLast - 32, Letters(47));
  PutString(0x01FFFF80, Letters(47));
  // Proves the trap works first: if a read behind RAM did not fault, the calls below would pass
  // whatever they touched.
  EXPECT_EQ(Outcome([] { Get8(0x02000000); }), "MemoryFault 0x02000000 read") << "the address after RAM faults";
  Context ctx = NewGuestContext();
  SetArg(ctx, 0, kLast - 32);
  EXPECT_EQ(CallGuest(ctx, game::kStringLength, Returns::kWord).v0, 47u);
  ctx = NewGuestContext();
  SetArgs(ctx, {kLast - 32, 0x01FFFF80});
  EXPECT_EQ(CallGuest(ctx, game::kStrcmp, Returns::kWord).v0, 0u);
  ctx = NewGuestContext();
  SetArgs(ctx, {0x00300000, kLast - 32});
  CallGuest(ctx, game::kStringCopy);
  EXPECT_EQ(GetString(0x00300000), Letters(47));
}

TEST_F(StringFamily, StringCopyWritesTheStringWithItsTerminatorAndNothingElse) {
  Rows rows({game::kStringCopy});
  for (const u32 dst_offset : {0u, 1u, 8u, 12u}) {
    for (const u32 src_offset : {0u, 3u, 8u, 16u}) {
      for (const size_t n : {0u, 1u, 7u, 8u, 15u, 16u, 17u, 31u, 33u}) {
        SCOPED_TRACE(::testing::Message() << "dst+" << dst_offset << " src+" << src_offset << " n " << n);
        Poison(kA, 256);
        // The source is filled with 0x77 and the destination with the default poison, so bytes
        // dragged along from behind the source's terminator would change the destination and show
        // up in the snapshot.
        Poison(kB, 256, 0x77);
        PutString(kB + src_offset, Letters(n));
        MemorySnapshot before({{kA, 256}, {kB, 256}});
        Context ctx = NewGuestContext();
        SetArgs(ctx, {kA + dst_offset, kB + src_offset});
        const GuestResult r = CallGuest(ctx, game::kStringCopy);
        EXPECT_EQ(GetString(kA + dst_offset), Letters(n));
        // n + 1 bytes may change, the terminator included. The word paths therefore must not store
        // the whole last word, even where the source has readable bytes behind its end.
        EXPECT_EQ(before.ChangesOutside({{kA + dst_offset, static_cast<u32>(n + 1)}}), "");
        EXPECT_EQ(r.v0, kA + dst_offset);
        EXPECT_EQ(r.v1, kA + dst_offset + n + 1) << "just past the copied terminator";
      }
    }
  }
}

// Words without a zero are stored whole, the rest byte by byte with the terminator: 20 letters
// give one quadword and 5 bytes when both addresses are multiples of 16, two doublewords and 5
// bytes when they are multiples of 8, and 21 bytes otherwise. The less aligned of the two
// addresses decides.
TEST_F(StringFamily, StringCopyChargesPerWordStoredAndPerByteOfTheRest) {
  Rows rows({game::kStringCopy});
  struct Case {
    u32 dst, src;
    std::initializer_list<HeadCount> heads;
  };
  const Case cases[] = {
      {kA, kB, {{0x29e80c, 1}, {0x29e880, 5}}},
      {kA + 8, kB + 8, {{0x29e858, 2}, {0x29e880, 5}}},
      {kA, kB + 8, {{0x29e858, 2}, {0x29e880, 5}}},  // one of them not a multiple of 16
      {kA + 1, kB + 1, {{0x29e880, 21}}},
  };
  for (const Case& k : cases) {
    PutString(k.src, Letters(20));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.dst, k.src});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kStringCopy);
    EXPECT_EQ(GetString(k.dst), Letters(20));
    ExpectHeads(heads, k.heads);
  }
}

// The ISO C result of a compare of at most n bytes: 0, or the first difference of the bytes as
// unsigned values.
int ModelCompare(const std::string& a, const std::string& b, size_t n) {
  // A position past the end of a std::string reads as 0, standing for the terminator. "ab" against
  // "abc" therefore gives 0 - 99 = -99 at index 2. The unsigned casts make "\x80" against "\x01"
  // 128 - 1 = 127, where signed characters would give a negative answer.
  for (size_t i = 0; i < n; ++i) {
    const int x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const int y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    if (x != y) return x - y;
    if (x == 0) return 0;
  }
  return 0;
}

TEST_F(StringFamily, StringComparesGiveTheFirstDifferenceOfUnsignedBytes) {
  Rows rows({game::kStrcmp, game::kStringCompareN});
  // clang-format off
  const std::pair<std::string, std::string> pairs[] = {
      {"a", "b"},  // -1
      {"\x80", "\x01"},  // 127
      {"", ""},
      {"abc", "abc"},
      {"abc", "abd"},
      {"ab", "abc"},
      {Letters(20), Letters(20)},
      {Letters(40), Letters(39) + "z"},
      {Letters(16) + "\xff", Letters(16) + "a"},
      {Letters(8), Letters(9)},
  };
  // clang-format on
  for (const auto& [x, y] : pairs) {
    // Three offsets for one string and two for the other bring both on multiples of 16, one or
    // both only on multiples of 8, and one on neither, so each pair has to give the same answer
    // through every path.
    for (const u32 offset_a : {0u, 8u, 5u}) {
      for (const u32 offset_b : {0u, 8u}) {
        PutString(kA + offset_a, x);
        PutString(kB + offset_b, y);
        Context ctx = NewGuestContext();
        SetArgs(ctx, {kA + offset_a, kB + offset_b});
        // Without a limit the model gets SIZE_MAX; its loop still ends, at the latest when both
        // strings read zero. The guest must return the same difference and not merely the same
        // sign.
        EXPECT_EQ(CallGuest(ctx, game::kStrcmp, Returns::kWord).Word(), ModelCompare(x, y, SIZE_MAX))
            << "\"" << x << "\" vs \"" << y << "\" at +" << offset_a << " +" << offset_b;
        for (const size_t n : {0u, 1u, 2u, 3u, 7u, 8u, 9u, 16u, 17u, 24u, 100u}) {
          ctx = NewGuestContext();
          SetArgs(ctx, {kA + offset_a, kB + offset_b, n});
          EXPECT_EQ(CallGuest(ctx, game::kStringCompareN, Returns::kWord).Word(), ModelCompare(x, y, n))
              << "\"" << x << "\" vs \"" << y << "\" at +" << offset_a << " +" << offset_b << ", n " << n;
        }
      }
    }
  }
}

TEST_F(StringFamily, ComparesChargeTheirWordAndByteLoops) {
  Rows rows({game::kStrcmp, game::kStringCompareN});
  PutString(kA, Letters(20));
  PutString(kB, Letters(20));
  PutString(kA + 0x100, "abcx");
  PutString(kB + 0x100, "abcy");
  // The rows for kStrcmp carry an n of 0, which is passed along but is no parameter of that
  // compare. For the bounded one, n decides the split: 20 is one quadword and 4 bytes, 12 at
  // offset 8 is one doubleword and 4 bytes.
  struct Case {
    u32 function, a, b;
    u64 n;
    i32 result;
    std::initializer_list<HeadCount> heads;
  };
  // clang-format off
  const Case cases[] = {
      {game::kStrcmp, kA, kB, 0, 0, {{0x29e6c4, 2}}},                 // two equal quadwords, the second with the zero
      {game::kStrcmp, kA + 8, kB + 8, 0, 0, {{0x29e724, 2}}},         // two equal doublewords, the second with the zero
      {game::kStrcmp, kA + 0x100, kB + 0x100, 0, -1, {{0x29e77c, 4}}},  // a differing quadword: bytes
      {game::kStringCompareN, kA, kB, 16, 0, {{0x29ea6c, 1}}},               // n runs out with the first quadword
      {game::kStringCompareN, kA, kB, 20, 0, {{0x29ea6c, 1}, {0x29eb40, 1}, {0x29eb4c, 1}, {0x29eb7c, 4}}},
      {game::kStringCompareN, kA + 8, kB + 8, 12, 0, {{0x29eb00, 1}, {0x29eb40, 1}, {0x29eb4c, 1}, {0x29eb7c, 4}}},
      {game::kStringCompareN, kA + 0x100, kB + 0x100, 3, 0, {{0x29eb4c, 1}, {0x29eb7c, 3}}},  // three equal bytes
      {game::kStringCompareN, kA + 0x100, kB + 0x100, 8, -1, {{0x29eb4c, 1}, {0x29eb7c, 4}}},  // a differing doubleword
      {game::kStringCompareN, kA + 1, kB + 1, 3, 0, {{0x29eb7c, 3}}},                          // not multiples of 8
  };
  // clang-format on
  for (const Case& k : cases) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a, k.b, k.n});
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, k.function, Returns::kWord).Word(), k.result);
    ExpectHeads(heads, k.heads);
  }
}

// Both addresses would fault if read, so the call returning at all shows that the limit is tested
// before the first load, even ahead of any alignment path.
TEST_F(StringFamily, BoundedCompareWithNoLimitReadsNothing) {
  Rows rows({game::kStringCompareN});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x1F000000, 0x1F000000, 0});  // not guest memory
  EXPECT_EQ(CallGuest(ctx, game::kStringCompareN, Returns::kWord).v0, 0u);
}

TEST_F(StringFamily, BoundedCopyWritesExactlyNBytes) {
  Rows rows({game::kBoundedCopy});
  for (const u32 dst_offset : {0u, 8u, 3u}) {
    for (const u32 src_offset : {0u, 8u}) {
      for (const size_t length : {0u, 2u, 7u, 15u, 16u, 20u, 40u}) {
        for (const size_t n : {0u, 1u, 2u, 5u, 8u, 16u, 17u, 24u, 48u}) {
          SCOPED_TRACE(::testing::Message() << "dst+" << dst_offset << " src+" << src_offset << " length " << length
                                            << " n " << n);
          Poison(kA, 256);
          PutString(kB + src_offset, Letters(length));
          MemorySnapshot before({{kA, 256}});
          Context ctx = NewGuestContext();
          SetArgs(ctx, {kA + dst_offset, kB + src_offset, n});
          EXPECT_EQ(CallGuest(ctx, game::kBoundedCopy).v0, kA + dst_offset);
          // Starts from n zeros and overlays the letters that fit. Length 2 into 5 bytes gives A,
          // B and three zeros; length 20 into 16 bytes gives 16 letters and no terminator, which
          // the guest must not add either.
          std::vector<u8> expected(n, 0);
          for (size_t i = 0; i < n && i < length; ++i) expected[i] = static_cast<u8>(Letters(length)[i]);
          EXPECT_EQ(GetBytes(kA + dst_offset, static_cast<u32>(n)), expected);
          EXPECT_EQ(before.ChangesOutside({{kA + dst_offset, static_cast<u32>(n)}}), "");
        }
      }
    }
  }
}

// The copied bytes, the terminator and the zero filling add up to n. For 20 letters into 40 bytes
// that is 16 + 5 + 19; for 40 letters into 48 it is 16, three doublewords, the terminator and 7
// zeros. With n = 1 the byte head is charged twice although a single byte is stored.
TEST_F(StringFamily, BoundedCopyChargesItsDoublewordByteAndFillLoops) {
  Rows rows({game::kBoundedCopy});
  struct Case {
    u32 dst, src;
    size_t length;
    u64 n;
    std::initializer_list<HeadCount> heads;
  };
  // clang-format off
  const Case cases[] = {
      {kA, kB, 20, 40, {{0x29ed00, 5}, {0x29ed30, 19}}},                  // one quadword uncharged
      {kA + 8, kB + 8, 20, 40, {{0x29ecc8, 2}, {0x29ed00, 5}, {0x29ed30, 19}}},
      {kA, kB, 40, 48, {{0x29ecc8, 3}, {0x29ed00, 1}, {0x29ed30, 7}}},   // quadword, then doublewords
      {kA, kB, 2, 5, {{0x29ed00, 3}, {0x29ed30, 2}}},                     // a string of 2 into 5 bytes
      {kA, kB, 2, 1, {{0x29ed00, 2}}},                                    // no terminator
  };
  // clang-format on
  for (const Case& k : cases) {
    PutString(k.src, Letters(k.length));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.dst, k.src, k.n});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kBoundedCopy);
    ExpectHeads(heads, k.heads);
  }
}

TEST_F(StringFamily, StringAppendFindsTheTerminatorAndCopiesThere) {
  // The copy routine has a row too, because the append only finds the end of the first string and
  // leaves the rest to it. An empty destination makes that end the start, and an empty source
  // rewrites just the terminator.
  Rows rows({game::kStringAppend, game::kStringCopy});
  for (const auto& [dst, src] : std::vector<std::pair<std::string, std::string>>{
           {"", "copy"}, {"abc", "def"}, {Letters(20), Letters(9)}, {Letters(8), ""}}) {
    for (const u32 offset : {0u, 8u, 1u}) {
      Poison(kA, 256);
      PutString(kA + offset, dst);
      PutString(kB, src);
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kA + offset, kB});
      EXPECT_EQ(CallGuest(ctx, game::kStringAppend).v0, kA + offset);
      EXPECT_EQ(GetString(kA + offset), dst + src);
      EXPECT_EQ(Get8(kA + offset + static_cast<u32>(dst.size() + src.size()) + 1), 0xCD)
          << "nothing past the terminator";
    }
  }
}

TEST_F(StringFamily, StringAppendKeepsTheWhole128BitReturnAddressInItsFrame) {
  Rows rows({game::kStringAppend});
  StandIns stand_ins;
  stand_ins.Add(game::kStringCopy);
  stand_ins.Capture(game::kStringCopy, {StandIns::AtRegister(lifted::kSp, 32)});
  PutString(kA, Letters(20));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kA, kB});
  // The upper half of ra gets a pattern no ordinary call would leave there. Saving ra with a
  // 64-bit store would lose it, and both the frame bytes and the register after the return would
  // then differ.
  SetHigh(ctx, lifted::kRa, 0x1122334455667788ull);
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kStringAppend).v0, kA);
  EXPECT_EQ(ctx.gpr_hi[lifted::kRa], 0x1122334455667788ull);
  ASSERT_EQ(stand_ins.Calls(game::kStringCopy).size(), 1u);
  const RecordedCall& call = stand_ins.Calls(game::kStringCopy)[0];
  EXPECT_EQ(call.Arg(0), kA + 20) << "the terminator";
  EXPECT_EQ(call.Arg(1), kB);
  EXPECT_EQ(call.Sp(), kTestSp - 32);
  EXPECT_GE(call.Ra(), game::kStringAppend);
  EXPECT_LT(call.Ra(), game::kStringAppend + 300 + 8);
  std::vector<u8> ra(call.windows[0].begin() + 16, call.windows[0].end());
  std::vector<u8> expected(16);
  const u64 low = kReturnSentinel;
  const u64 high = 0x1122334455667788ull;
  std::memcpy(expected.data(), &low, 8);
  std::memcpy(expected.data() + 8, &high, 8);
  EXPECT_EQ(ra, expected) << "ra, all 128 bits, at sp+16";
  // The terminator search costs the same as a string length: 20 letters on a multiple of 16 are
  // one quadword and then five bytes, the zero among them.
  ExpectHeads(heads, {{0x29e5a4, 1}, {0x29e614, 5}});
}


// ============================================================================================
// Allocator
// ============================================================================================

// The kernel library's heap break as its contract gives it: the break moves from `now` up to
// `end`; past it, 12 goes into the state record's error number and the answer is -1.
struct HeapBreak {
  // now is the next address to hand out and end the highest break allowed. Tests move either one
  // before the first allocation to play a low heap, a break moved by someone else or a refused
  // request.
  u32 now = 0x00800000;
  u32 end = 0x01000000;
  std::vector<i32> increments;

  StandIns::Behaviour Behaviour() {
    return [this](Context& c) {
      const i32 increment = static_cast<i32>(Lo(c, lifted::kA0));
      increments.push_back(increment);
      // The sum is made in 64 bits, so a break near the top of the address space cannot wrap past
      // the limit. A negative increment is sign-extended in that sum and wraps to the right lower
      // address, so shrinking passes the test.
      if (static_cast<u64>(now) + increment > end) {
        Put32(Get32(game::kReentWord), 12);
        return SetWord(c, lifted::kV0, 0xffffffffu);
      }
      // Answers with the break as it was before the move, which is where the new memory starts;
      // the order of this line and the next matters.
      SetWord(c, lifted::kV0, now);
      now += static_cast<u32>(increment);
    };
  }
};

class Allocator : public ::testing::Test {
 protected:
  void SetUp() override {
    PutReent();
    PutEmptyAllocator();
    for (const u32 a : {game::kMalloc, kExtendTop, kSbrk, game::kLock, game::kHeapUnlock}) AddGameRow(table_, a);
    table_.Register();
    stand_ins_.Add(kHeapBreak, heap_break_.Behaviour());
    stand_ins_.Add(game::kFree2A2AD8);
  }

  u32 Malloc(u32 bytes) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kReent, bytes});
    return static_cast<u32>(CallGuest(ctx, game::kMalloc, Returns::kWord).v0);
  }

  // A free chunk of size at chunk, its next chunk's previous-in-use bit clear.
  static void PutFreeChunk(u32 chunk, u32 size) {
    // A chunk keeps its size at +4 with bit 0 saying that the chunk before it is in use. A free
    // chunk repeats its size at its end, and the following chunk, 16 bytes here, has bit 0 clear.
    // Taking the chunk must turn that 16 into 17. The address given to a caller is the chunk's
    // plus 8.
    Put32(chunk + 4, size | 1);
    Put32(chunk + size, size);
    Put32(chunk + size + 4, 16);
  }
  // A top chunk of size at top.
  static void PutTop(u32 top, u32 size) {
    Put32(game::kTopWord, top);
    Put32(top + 4, size | 1);
    // With the break base already set, a later extension is not the first one, so the allocator
    // follows its path for a heap that exists.
    Put32(game::kBreakBase, 0x00800000);
  }

  GuestTable table_;
  StandIns stand_ins_;
  HeapBreak heap_break_;
};

// The chunk is the request plus 4 bytes for the size word, rounded up to 16 and at least 16. 12 +
// 4 fits 16 exactly, 13 + 4 = 17 needs 32, 29 + 4 = 33 needs 48, and 1000 + 4 = 1004 needs 1008.
TEST_F(Allocator, RequestSizesRoundToSixteenWithRoomForTheSizeWord) {
  const std::pair<u32, u32> sizes[] = {{0, 16}, {1, 16}, {12, 16}, {13, 32}, {28, 32}, {29, 48},
                                       {100, 112}, {1000, 1008}, {4000, 4016}};
  for (const auto& [bytes, chunk] : sizes) {
    // Lays the same top again before each request, so every size is split from the same address
    // and the remaining size can be compared with 0x10000 less the chunk.
    PutTop(0x00900008, 0x10000);
    const u32 p = Malloc(bytes);
    EXPECT_EQ(p, 0x00900010u) << bytes << " bytes: split off the top";
    EXPECT_EQ(Get32(p - 4), chunk | 1) << bytes << " bytes";
    EXPECT_EQ(Get32(game::kTopWord), 0x00900008 + chunk);
    EXPECT_EQ(Get32(0x00900008 + chunk + 4), (0x10000 - chunk) | 1);
  }
}

TEST_F(Allocator, TheFirstAllocationAlignsTheHeapAndLeavesTheNextBreakOnAPage) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kReent, 10});
  LoopHeads heads(ctx);
  const u32 p = static_cast<u32>(CallGuest(ctx, game::kMalloc, Returns::kWord).v0);
  // nb = 16: the extension asks for nb + 16 bytes, then for the 8 bytes that align user memory
  // plus what brings the following break to the page boundary: 8 + 4096 - 40.
  EXPECT_EQ(heap_break_.increments, (std::vector<i32>{32, 4064}));
  // The chunk starts at 0x00800008 so that the caller's memory, 8 bytes on, falls on a multiple of
  // 16. Of the 4096 bytes obtained, 8 are lost to this alignment; the other 4088 hold the 16-byte
  // chunk and a top of 4072.
  EXPECT_EQ(p, 0x00800010u);
  EXPECT_EQ(p % 16, 0u);
  EXPECT_EQ(Get32(p - 4), 16u | 1);
  EXPECT_EQ(Get32(game::kTopWord), 0x00800018u);
  EXPECT_EQ(Get32(0x00800018 + 4), (4088u - 16) | 1);
  EXPECT_EQ(0x00800018 + 4072, heap_break_.now) << "the top ends at the break, a page boundary";
  EXPECT_EQ(Get32(game::kBreakBase), 0x00800000u);
  EXPECT_EQ(Get32(game::kHeapTotal), 4096u);
  EXPECT_EQ(Get64(game::kMaxTotal), 4096u);
  EXPECT_EQ(Get64(game::kMaxTotal2), 4096u);
  EXPECT_EQ(Get32(kReent), 0u) << "no error number";
  EXPECT_TRUE(CallsAre(stand_ins_, {kHeapBreak, kHeapBreak}));
  ExpectHeads(heads, {{0x29de10, 1}, {0x29d7bc, 1}, {0x29df40, 1}});
  // The lock comes first and the unlock last.
  EXPECT_EQ(Get32(game::kBlockMap), 0u) << "no bin was marked";
}

TEST_F(Allocator, ConsecutiveSmallAllocationsAreAdjacent) {
  const u32 a = Malloc(40);  // nb 48
  const u32 b = Malloc(5);   // nb 16
  const u32 c = Malloc(300);  // nb 304
  // The chunks take 48 + 16 + 304 = 368 bytes, far less than the 4088 the first extension leaves
  // usable, so the two recorded increments both belong to the first call.
  EXPECT_EQ(b, a + 48);
  EXPECT_EQ(c, b + 16);
  EXPECT_EQ(heap_break_.increments.size(), 2u) << "one extension served all three";
}

TEST_F(Allocator, ABreakBelowTheInitialTopIsTakenOnce) {
  heap_break_.now = 0x00400000;  // below 0x430ac0
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kReent, 10});
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kMalloc, Returns::kWord).v0, 0x00400010u);
  EXPECT_EQ(heads.Count(0x29d694), 1u);
}

TEST_F(Allocator, ASmallBinServesItsLastChunkWhole) {
  PutTop(0x00900008, 0x1000);
  PutFreeChunk(0x00600008, 32);
  PutFreeChunk(0x00610008, 32);
  // For small chunks the bin number is the size divided by 8, so 32 goes to bin 4. The list is
  // given in the order of the forward links, which makes the second chunk the one the bin's
  // backward link at +12 names.
  PutBin(4, {0x00600008, 0x00610008});
  const u32 p = Malloc(13);  // nb 32, bin 4
  EXPECT_EQ(p, 0x00610010u) << "the chunk the backward link names";
  EXPECT_EQ(Get32(0x00610008 + 32 + 4), 16u | 1) << "the next chunk's previous-in-use bit";
  // Both directions are checked after the unlinking: the bin's backward link must name the chunk
  // that is left, and that chunk's forward link must lead to the bin again.
  EXPECT_EQ(Get32(BinAt(4) + 12), 0x00600008u);
  EXPECT_EQ(Get32(0x00600008 + 8), BinAt(4));
  EXPECT_EQ(Get32(game::kTopWord), 0x00900008u) << "the top was not touched";
}

TEST_F(Allocator, TheLastRemainderIsSplitOrGivenWhole) {
  // Split: a 96-byte remainder serves 32 and keeps 64 as the new remainder.
  PutTop(0x00900008, 0x1000);
  PutFreeChunk(0x00600008, 96);
  PutBin(1, {0x00600008});
  // 20 + 4 bytes round up to 32, so the 96-byte chunk at 0x00600008 leaves 64 bytes at 0x00600028.
  // Bin 1 has its header at 0x430ac8, hence its forward and backward links at 0x430ad0 and
  // 0x430ad4, and both must name the new remainder.
  EXPECT_EQ(Malloc(20), 0x00600010u);
  EXPECT_EQ(Get32(0x00600008 + 4), 32u | 1);
  EXPECT_EQ(Get32(0x430ad0), 0x00600028u);
  EXPECT_EQ(Get32(0x430ad4), 0x00600028u);
  EXPECT_EQ(Get32(0x00600028 + 4), 64u | 1);
  EXPECT_EQ(Get32(0x00600028 + 8), 0x430ac8u);
  EXPECT_EQ(Get32(0x00600028 + 12), 0x430ac8u);
  EXPECT_EQ(Get32(0x00600028 + 64), 64u) << "the remainder's foot";
  // Whole: a remainder of nb to nb + 15 bytes is taken whole and bin 1 empties.
  EXPECT_EQ(Malloc(50), 0x00600030u);  // nb 64
  EXPECT_EQ(Get32(0x430ad0), 0x430ac8u);
  EXPECT_EQ(Get32(0x430ad4), 0x430ac8u);
  // The chunk behind the remainder is at 0x00600068. No foot is written for a chunk given out
  // whole, so its bit 0 is the only sign that the memory before it is taken.
  EXPECT_EQ(Get32(0x00600028 + 64 + 4) & 1, 1u);
}

TEST_F(Allocator, ALargeRemainderIsFiledBehindTheLargerChunksOfItsBin) {
  PutTop(0x00900008, 0x10000);
  // Bin 72 holds sizes 1024-1087, largest first from the forward link.
  struct Case {
    // Sizes of the first and second chunk in the bin, both at least as large as the remainder. bk
    // and fd are the neighbours the 1024-byte remainder must end up between, and passed is how
    // often the head of the search loop is charged.
    u32 a_size, b_size;
    u32 bk, fd;  // the remainder's neighbours afterwards
    size_t passed;
  };
  // clang-format off
  const Case cases[] = {
      {1072, 1040, 0x00620008, BinAt(72), 2},  // both larger: behind both
      {1072, 1024, 0x00610008, 0x00620008, 1},  // in front of the one of equal size
  };
  // clang-format on
  for (const Case& k : cases) {
    PutEmptyAllocator();
    PutTop(0x00900008, 0x10000);
    PutFreeChunk(0x00610008, k.a_size);
    PutFreeChunk(0x00620008, k.b_size);
    PutBin(72, {0x00610008, 0x00620008});
    // Four bins share one bit of the map, so bin 72 belongs to bit 72 / 4 = 18. The map has to
    // agree with the bins laid by hand.
    Put32(game::kBlockMap, 1u << 18);
    PutFreeChunk(0x00630008, 1024);
    PutBin(1, {0x00630008});
    Context ctx = NewGuestContext();
    // 2000 + 4 rounds to 2016, more than the 1024-byte remainder and more than anything in bin 72.
    // The remainder is therefore filed and not used, and the memory comes from the top.
    SetArgs(ctx, {kReent, 2000});  // nb 2016: larger than the remainder
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kMalloc, Returns::kWord).v0, 0x00900010u);
    EXPECT_EQ(Get32(0x00630008 + 12), k.bk);
    EXPECT_EQ(Get32(0x00630008 + 8), k.fd);
    EXPECT_EQ(Get32(k.bk + 8), 0x00630008u);
    EXPECT_EQ(Get32(k.fd + 12), 0x00630008u);
    EXPECT_EQ(heads.Count(0x29dbb8), k.passed);
    EXPECT_EQ(heads.Count(0x29dbf8), 1u);
    EXPECT_EQ(Get32(0x430ad0), 0x430ac8u) << "bin 1 emptied";
  }
}

TEST_F(Allocator, TheBlockScanFindsALargerBinAndClearsStaleBlocks) {
  PutTop(0x00900008, 0x10000);
  // Block 18 (bins 72-75) is marked but empty; block 19 holds a 1280-byte chunk in bin 76.
  PutFreeChunk(0x00640008, 1280);
  // Bin 76 lies in block 76 / 4 = 19. The 1280-byte chunk is the only free one apart from the top,
  // so finding it shows that the scan got past the empty block 18.
  PutBin(76, {0x00640008});
  Put32(game::kBlockMap, 1u << 18 | 1u << 19);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kReent, 100});  // nb 112: bins 14 and on, no remainder
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kMalloc, Returns::kWord).v0, 0x00640010u);
  EXPECT_EQ(Get32(game::kBlockMap), 1u << 19) << "block 18 found empty, block 19 kept";
  EXPECT_EQ(Get32(0x00640008 + 4), 112u | 1);
  // The request takes 112 bytes, 0x70, from 0x00640008, so the rest starts at 0x00640078 with 1280
  // - 112 = 1168 bytes. It goes to bin 1 and not back to bin 76, which is why block 19 stays
  // marked with no chunk left in it.
  EXPECT_EQ(Get32(0x430ad0), 0x00640078u) << "the rest became the last remainder";
  EXPECT_EQ(Get32(0x00640078 + 4), (1280u - 112) | 1);
  EXPECT_EQ(Get32(BinAt(76) + 8), BinAt(76)) << "unlinked from its bin";
  // From bin 16 (block 4) to block 18: 13 blocks skipped.
  ExpectHeads(heads, {{0x29dc50, 13}, {0x29dc80, 2}, {0x29dc90, 5}, {0x29dd20, 1}, {0x29dca8, 1}});
}

TEST_F(Allocator, AForeignBreakFencesOffTheOldTopAndReleasesIt) {
  // The old top ends at 0x00800108. The break then appears at 0x00900000, so the new memory does
  // not join it, and 0x100 bytes are too few for the 0x210 wanted; the allocator has to start a
  // new top.
  PutTop(0x00800008, 0x100);
  heap_break_.now = 0x00900000;  // someone else moved the break
  stand_ins_.Capture(game::kFree2A2AD8, {});
  const u32 p = Malloc(0x200);  // nb 0x210
  EXPECT_EQ(p, 0x00900010u);
  // One page asked for (the break base is set), then 8 to align and 4088 to the next page.
  EXPECT_EQ(heap_break_.increments, (std::vector<i32>{0x1000, 0x1000}));
  // The gap between the old top's end and the foreign break counts as part of the heap, along with
  // the two pages asked for. The total therefore matches the distance from the old top's end to
  // the new break.
  EXPECT_EQ(Get32(game::kHeapTotal), 0x1000u + (0x00900000u - 0x00800108u) + 0x1000u);
  EXPECT_EQ(Get32(0x00800008 + 4), 0xF0u | 1) << "shrunk to (0x100 - 12) rounded down to 16";
  // The two words behind the shrunken top each hold 5, a size of 4 with the in-use bit. They keep
  // a later merge from running over the end into memory that belongs to somebody else.
  EXPECT_EQ(Get32(0x00800008 + 0xF0 + 4), 5u);
  EXPECT_EQ(Get32(0x00800008 + 0xF0 + 8), 5u);
  ASSERT_EQ(stand_ins_.Calls(game::kFree2A2AD8).size(), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kFree2A2AD8)[0].Arg(0), kReent);
  EXPECT_EQ(stand_ins_.Calls(game::kFree2A2AD8)[0].Arg(1), 0x00800010u);
}

TEST_F(Allocator, AForeignBreakAfterATinyTopMakesTheAllocationFail) {
  PutTop(0x00800008, 0);
  Put32(0x00800008 + 4, 1);  // a top of size 0 that is not the initial one
  heap_break_.now = 0x00900000;
  // An old top of size 0 has no room for the fence words, so unlike the case before it is not
  // released. The new top is left with size 0 and the request ends with a null result.
  EXPECT_EQ(Malloc(0x200), 0u);
  EXPECT_EQ(Get32(0x00900008 + 4), 1u) << "the new top has size 0";
  EXPECT_TRUE(stand_ins_.Calls(game::kFree2A2AD8).empty());
}

TEST_F(Allocator, ARefusedBreakGivesZeroAndLeavesTheAllocatorAlone) {
  // 100 bytes need a chunk of 112, and the first extension asks for at least that, so a limit only
  // 16 bytes above the break refuses it. The snapshot then shows that the refusal comes before any
  // allocator word is changed.
  heap_break_.end = heap_break_.now + 16;
  MemorySnapshot before({{0x430ac0, 0x434}});
  EXPECT_EQ(Malloc(100), 0u);
  EXPECT_EQ(Get32(kReent), 12u) << "stored by the heap break";
  EXPECT_EQ(before.Describe(), "");
}

TEST_F(Allocator, HugeRequestsGiveZeroWithoutTouchingAnything) {
  // 0x7fffffed is the smallest request to fail this way: with 4 added and rounded up to 16 it
  // becomes 0x80000000, negative as a signed size. 0xffffffff + 4 wraps round to 3, so testing the
  // rounded size alone would let it through as a tiny request.
  for (const u32 bytes : {0x7fffffedu, 0x80000000u, 0xffffffffu}) {
    MemorySnapshot before({{0x430ac0, 0x434}});
    EXPECT_EQ(Malloc(bytes), 0u);
    EXPECT_EQ(before.Describe(), "");
  }
  EXPECT_TRUE(stand_ins_.Order().empty()) << "no heap break";
}

TEST_F(Allocator, TheBreakWrapperCopiesTheKernelErrorNumberOnFailure) {
  struct Case {
    u32 result, kernel_errno, error_number;
  };
  // The error number is copied only when the result is -1 and the kernel's number is not zero. The
  // second row has a failure without a number, the third a success with a number left over; in
  // both the state record must stay at 0.
  const Case cases[] = {{0xffffffffu, 5, 5}, {0xffffffffu, 0, 0}, {0x00800000u, 5, 0}};
  for (const Case& k : cases) {
    Put32(kReent, 0);
    // A stale 0x99 is planted first. Were it not cleared before the call, the row that fails with
    // kernel error 0 could not be told from one that fails with an old error.
    Put32(game::kKernelErrno, 0x99);
    stand_ins_.Add(kHeapBreak, [&k](Context& c) {
      EXPECT_EQ(Get32(game::kKernelErrno), 0u) << "cleared before the call";
      Put32(game::kKernelErrno, k.kernel_errno);
      SetWord(c, lifted::kV0, k.result);
    });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kReent, Arg32(static_cast<u32>(-4096))});
    const GuestResult r = CallGuest(ctx, kSbrk, Returns::kWordPair);
    EXPECT_EQ(r.v0, Arg32(k.result));
    EXPECT_EQ(r.v1, Arg32(k.result));
    EXPECT_EQ(Get32(kReent), k.error_number);
    const RecordedCall& call = stand_ins_.Calls(kHeapBreak).back();
    EXPECT_EQ(call.Arg(0), Arg32(static_cast<u32>(-4096)));
    EXPECT_EQ(call.Arg(1), Arg32(static_cast<u32>(-4096)));
    EXPECT_EQ(call.Sp(), kTestSp - 48);
  }
}

// ============================================================================================
// Streams
// ============================================================================================

constexpr u32 kStdin = kReent + 484, kStdout = kReent + 572, kStderr = kReent + 660;

class Streams : public ::testing::Test {
 protected:
  void SetUp() override { PutReent(); }
  GuestTable table_;
};

TEST_F(Streams, SettingUpADescriptorStreamKeepsTheFieldsItDoesNotName) {
  AddGameRow(table_, kStreamSetUp);
  table_.Register();
  const u32 s = 0x00600000;
  Poison(s, 88);
  // Gives buf_size a known value inside the poisoned record, so that keeping it can be told from
  // clearing it.
  Put32(s + 20, 0x400);  // buf_size
  MemorySnapshot before({{s, 88}});
  Context ctx = NewGuestContext();
  // Flags and descriptor are handed over wider than their fields: of 0x51234 only 0x1234 fits the
  // 16 bits at +12, and of 0x10005 only 5 those at +14. The upper parts must not spill into the
  // neighbouring fields.
  SetArgs(ctx, {s, 0x51234, 0x10005, kReent});
  CallGuest(ctx, kStreamSetUp);
  EXPECT_EQ(Get32(s + 84), kReent);
  EXPECT_EQ(Get16(s + 12), 0x1234);
  EXPECT_EQ(Get16(s + 14), 5);
  EXPECT_EQ(Get32(s + 32), kDescRead);
  EXPECT_EQ(Get32(s + 36), kDescWrite);
  EXPECT_EQ(Get32(s + 40), kDescSeek);
  EXPECT_EQ(Get32(s + 44), kDescClose);
  for (const u32 zero : {0u, 4u, 8u, 16u, 24u}) EXPECT_EQ(Get32(s + zero), 0u) << "+" << zero;
  EXPECT_EQ(Get32(s + 28), s) << "the cookie is the stream";
  EXPECT_EQ(Get32(s + 20), 0x400u) << "buf_size kept";
  // The allowed ranges leave out +20 to +23 and +48 to +83, so the poison there has to survive
  // together with the buffer size.
  EXPECT_EQ(before.ChangesOutside({{s + 0, 20}, {s + 24, 24}, {s + 84, 4}}), "");
}

TEST_F(Streams, TheFirstSearchSetsUpTheStandardStreamsAndAddsAGroupOfFour) {
  for (const u32 a : {kFindStream, kStdSetUp, kStreamSetUp, kGroupAlloc, game::kFill}) AddGameRow(table_, a);
  table_.Register();
  StandIns stand_ins;
  const u32 group = 0x00650000;
  // The new memory is filled with poison because the real allocator does not hand out zeros
  // either; the records can only read as free afterwards if the group routine clears them itself.
  Poison(group, 364);
  stand_ins.Add(game::kMalloc, StandIns::Returns(group));
  Context ctx = NewGuestContext();
  SetArg(ctx, 0, kReent);
  LoopHeads heads(ctx);
  const u32 s = static_cast<u32>(CallGuest(ctx, kFindStream, Returns::kWord).v0);

  EXPECT_EQ(Get32(kReent + 56), 1u) << "streams ready";
  EXPECT_EQ(Get32(kReent + 60), kCleanUp);
  // The built-in group is a header inside the state record: the next group at +472, the number of
  // records at +476 and their address at +480. The new group has the same three words at its
  // start, followed by its records of 88 bytes each.
  EXPECT_EQ(Get32(kReent + 476), 3u);
  EXPECT_EQ(Get32(kReent + 480), kStdin);
  const std::pair<u32, u32> standard[] = {{kStdin, 4}, {kStdout, 9}, {kStderr, 10}};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(Get16(standard[i].first + 12), standard[i].second);
    EXPECT_EQ(Get16(standard[i].first + 14), i);
    EXPECT_EQ(Get32(standard[i].first + 28), standard[i].first);
    EXPECT_EQ(Get32(standard[i].first + 84), kReent);
  }
  ASSERT_EQ(stand_ins.Calls(game::kMalloc).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kMalloc)[0].Arg(0), kReent);
  EXPECT_EQ(stand_ins.Calls(game::kMalloc)[0].Arg(1), 364u) << "4 x 88 + 12";
  EXPECT_EQ(Get32(kReent + 472), group) << "linked behind the built-in group";
  EXPECT_EQ(Get32(group + 0), 0u);
  EXPECT_EQ(Get32(group + 4), 4u);
  EXPECT_EQ(Get32(group + 8), group + 12);
  EXPECT_EQ(s, group + 12) << "the first record of the new group";
  // Flags of 1 mark the record as taken, since 0 means free, and the descriptor is -1 because no
  // file belongs to it yet. The other three records stay all zero, ready for later searches.
  EXPECT_EQ(Get16(s + 12), 1);
  EXPECT_EQ(Get16(s + 14), 0xffff);
  EXPECT_EQ(Get32(s + 84), kReent);
  EXPECT_EQ(GetBytes(s + 88, 3 * 88), std::vector<u8>(3 * 88, 0)) << "the other three stay free";
  // (The memory fill of the new group charges its own heads besides.)
  EXPECT_EQ(heads.Count(0x29d3e8), 4u);
  EXPECT_EQ(heads.Count(0x29d3fc), 1u);
  EXPECT_EQ(heads.Count(0x29d3dc), 1u);
}

TEST_F(Streams, NoFreeRecordAndNoMemoryGivesZeroAndErrorTwelve) {
  for (const u32 a : {kFindStream, kGroupAlloc}) AddGameRow(table_, a);
  table_.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kMalloc, StandIns::Returns(0));
  // Marking the streams as ready skips the set-up of the standard ones, so the built-in group
  // stays empty and the search has to ask for memory at once.
  Put32(kReent + 56, 1);
  Put32(kReent + 476, 0);  // a built-in group without records
  Context ctx = NewGuestContext();
  SetArg(ctx, 0, kReent);
  EXPECT_EQ(CallGuest(ctx, kFindStream, Returns::kWord).v0, 0u);
  EXPECT_EQ(Get32(kReent), 12u);
  EXPECT_EQ(Get32(kReent + 472), 0u);
}

TEST_F(Streams, FlushAllVisitsEveryStreamInUseAndOrsTheResults) {
  for (const u32 a : {kFlushAll, kCleanUp, kWalk, kStdSetUp, kStreamSetUp}) AddGameRow(table_, a);
  table_.Register();
  StandIns stand_ins;
  Context set_up = NewGuestContext();
  SetArg(set_up, 0, kReent);
  // The standard streams are set up by the guest's own routine first, so the walk sees the flags
  // and links that routine writes and not a copy laid by the test.
  CallGuest(set_up, kStdSetUp);
  // A group of four free records behind the built-in one.
  const u32 group = 0x00650000;
  PutBytes(group, std::vector<u8>(364, 0));
  Put32(group + 4, 4);
  Put32(group + 8, group + 12);
  Put32(kReent + 472, group);
  // Only the middle flush fails. The result must still be -1 after the third returns 0, which
  // tells OR-ing the results from keeping the last one.
  stand_ins.Add(kFlushStream, StandIns::Script({StandIns::Returns(0), StandIns::Returns(Arg32(0xffffffff)),
                                                 StandIns::Returns(0)}));
  stand_ins.Capture(kFlushStream, {StandIns::AtRegister(lifted::kSp, 96)});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, kFlushAll, Returns::kWord);
  EXPECT_EQ(r.Word(), -1);
  const auto& calls = stand_ins.Calls(kFlushStream);
  ASSERT_EQ(calls.size(), 3u) << "once per standard stream, never for a free record";
  EXPECT_EQ(calls[0].Arg(0), kStdin);
  EXPECT_EQ(calls[1].Arg(0), kStdout);
  EXPECT_EQ(calls[2].Arg(0), kStderr);
  // The walk keeps s0-s4 and ra at sp+0, +16, ... +80 of its 96-byte frame while it calls.
  EXPECT_EQ(calls[0].Sp(), kTestSp - 96);
  u64 saved[6];
  std::memcpy(saved, calls[0].windows[0].data(), 8);
  for (int i = 0; i < 6; ++i) std::memcpy(&saved[i], calls[0].windows[0].data() + 16 * i, 8);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(saved[i], Canary(lifted::kS0 + i)) << "s" << i;
  EXPECT_EQ(saved[5], kReturnSentinel) << "ra: the tail calls kept the caller's";
  // Two groups are visited and seven records looked at, the three standard streams and the four
  // free ones, although only three of them lead to a call.
  ExpectHeads(heads, {{0x29d560, 2}, {0x29d570, 7}});
}

TEST_F(Streams, AGroupAppendedDuringTheWalkIsVisited) {
  AddGameRow(table_, kWalk);
  table_.Register();
  StandIns stand_ins;
  const u32 first = 0x00650000, second = 0x00660000;
  PutBytes(first, std::vector<u8>(12 + 88, 0));
  Put32(first + 4, 1);
  Put32(first + 8, first + 12);
  Put16(first + 12 + 12, 8);
  PutBytes(second, std::vector<u8>(12 + 88, 0));
  Put32(second + 4, 1);
  Put32(second + 8, second + 12);
  Put16(second + 12 + 12, 8);
  Put32(kReent + 472, first);
  Put32(first + 0, 0);
  stand_ins.Add(0x00F40000, [&](Context& c) {
    // The link is written while the first group is being visited. The walk sees the second group
    // only if it reads the next pointer after finishing the records; one read beforehand would
    // still be 0.
    if (Lo(c, lifted::kA0) == first + 12) Put32(first, second);  // appended while its group is visited
    SetWord(c, lifted::kV0, 2);
  });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kReent, 0x00F40000});
  // Each visit returns 2, and 2 OR 2 is 2; adding the results up would give 4.
  EXPECT_EQ(CallGuest(ctx, kWalk, Returns::kWord).v0, 2u);
  ASSERT_EQ(stand_ins.Calls(0x00F40000).size(), 2u);
  EXPECT_EQ(stand_ins.Calls(0x00F40000)[1].Arg(0), second + 12);
}

TEST_F(Streams, TheDescriptorRoutinesPassTheirOperationsOnAndKeepTheOffset) {
  for (const u32 a : {kDescRead, kDescWrite, kDescSeek, kDescClose}) AddGameRow(table_, a);
  table_.Register();
  StandIns stand_ins;
  const u32 s = 0x00600000;
  // Starts every case from the same record, with the offset 1000 at +80, so the expected offset
  // shows directly what the routine did: 1010 after reading 10 bytes, 100 after a seek to 100, and
  // 1000 where it must not be touched.
  auto stream = [s](u32 flags) {
    PutBytes(s, std::vector<u8>(88, 0));
    Put16(s + 12, static_cast<u16>(flags));
    Put16(s + 14, 0xffff);  // descriptor -1: passed sign-extended
    Put32(s + 80, 1000);
    Put32(s + 84, kReent);
  };
  // The flag 0x1000 says that the stored offset can be relied on. A successful read moves the
  // offset on, a failed one clears the flag; a successful seek sets both; a write clears the flag
  // whatever its result; a close changes neither.
  struct Case {
    u32 function, flags, result, flags_after, offset_after;
  };
  // clang-format off
  const Case cases[] = {
      {kDescRead, 0x1004, 10, 0x1004, 1010},
      {kDescRead, 0x1004, 0xffffffffu, 0x0004, 1000},
      {kDescSeek, 0x0004, 100, 0x1004, 100},  // a seek that returns 100
      {kDescSeek, 0x1004, 0xffffffffu, 0x0004, 1000},
      {kDescWrite, 0x1108, 7, 0x0108, 1000},
      {kDescWrite, 0x1008, 0xfffffff0u, 0x0008, 1000},
      {kDescClose, 0x1008, 0xffffffffu, 0x1008, 1000},
  };
  // clang-format on
  for (const Case& k : cases) {
    stream(k.flags);
    for (const u32 op : {kDescReadOp, kDescWriteOp, kDescSeekOp, kDescCloseOp}) {
      // During a write the seek answers 55, a number that appears nowhere else. The offset staying
      // at 1000 then shows that the seek made for an appending stream is not recorded.
      stand_ins.Add(op, StandIns::Returns(op == kDescSeekOp && k.function == kDescWrite ? 55 : Arg32(k.result)));
    }
    const size_t before = stand_ins.Order().size();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {s, 0x00610000, 64});
    const GuestResult r = CallGuest(ctx, k.function, Returns::kWord);
    EXPECT_EQ(r.v0, Arg32(k.result));
    EXPECT_EQ(Get16(s + 12), k.flags_after);
    EXPECT_EQ(Get32(s + 80), k.offset_after);
    const std::vector<u32> order(stand_ins.Order().begin() + static_cast<long>(before), stand_ins.Order().end());
    const u32 op = k.function == kDescRead ? kDescReadOp
                   : k.function == kDescWrite ? kDescWriteOp
                   : k.function == kDescSeek  ? kDescSeekOp
                                              : kDescCloseOp;
    const RecordedCall& call = stand_ins.Calls(op).back();
    EXPECT_EQ(call.Arg(0), kReent);
    EXPECT_EQ(call.Arg(1), ~u64{0}) << "the descriptor, sign-extended";
    if (k.function != kDescClose) {
      EXPECT_EQ(call.Arg(2), 0x00610000u);
      EXPECT_EQ(call.Arg(3), 64u);
    }
    if (k.function == kDescWrite && (k.flags & 0x100) != 0) {
      ASSERT_EQ(order, (std::vector<u32>{kDescSeekOp, kDescWriteOp})) << "append: seek to the end first";
      const RecordedCall& seek = stand_ins.Calls(kDescSeekOp).back();
      // Offset 0 with origin 2, which counts from the end of the file, so an appending stream
      // writes behind whatever is there by then.
      EXPECT_EQ(seek.Arg(2), 0u);
      EXPECT_EQ(seek.Arg(3), 2u);
    } else {
      EXPECT_EQ(order, (std::vector<u32>{op}));
    }
  }
}


// ============================================================================================
// Random numbers and the front ends
// ============================================================================================

class FrontEnds : public ::testing::Test {
 protected:
  void SetUp() override { PutReent(); }
  GuestTable table_;
};

TEST_F(FrontEnds, TheGeneratorStepsItsStateAndDropsBit31) {
  AddGameRow(table_, game::kRandom);
  AddGameRow(table_, kSeed);
  table_.Register();
  auto next = [] {
    Context ctx = NewGuestContext();
    return CallGuest(ctx, game::kRandom, Returns::kWordPair);
  };
  // The next state is the old one times 1103515245 plus 12345, kept to 32 bits. From 0 that is
  // 12345, and then 0xd3dc167e. The number returned is the state without its top bit, here
  // 0x53dc167e or 1406932606. From the seed 1 it is 1103515245 + 12345 = 1103527590.
  Put32(kReent + 88, 0);
  GuestResult r = next();
  EXPECT_EQ(r.v0, 12345u);
  EXPECT_EQ(Get32(kReent + 88), 12345u);
  r = next();
  EXPECT_EQ(Get32(kReent + 88), 0xd3dc167eu);
  EXPECT_EQ(r.v0, 1406932606u);
  EXPECT_EQ(r.v1, 0xffffffffd3dc167eull) << "the state, sign-extended";
  Context ctx = NewGuestContext();
  SetArg(ctx, 0, 0xFFFFFFFF00000001ull);
  CallGuest(ctx, kSeed);
  EXPECT_EQ(Get32(kReent + 88), 1u) << "the low 32 bits";
  EXPECT_EQ(next().v0, 1103527590u);
}

// The argument save area a stand-in sees: 8-byte slots from the address in a register.
std::vector<u64> Slots(const RecordedCall& call, size_t window, size_t count) {
  // A window too short is reported and gives an empty list, so the comparison fails with a clear
  // message and nothing is read past the end. The bytes go straight into host integers, which
  // relies on a little-endian host.
  if (call.windows.at(window).size() < 8 * count) {
    ADD_FAILURE() << "the window holds " << call.windows[window].size() << " bytes, not " << 8 * count;
    return {};
  }
  std::vector<u64> out(count);
  for (size_t i = 0; i < count; ++i) std::memcpy(&out[i], call.windows[window].data() + 8 * i, 8);
  return out;
}

// The little-endian word at byte at of a window a stand-in was shown.
u32 WindowWord(const std::vector<u8>& window, size_t at) {
  u32 v = 0;
  if (at + 4 > window.size()) {
    ADD_FAILURE() << "byte " << at << " is past the window's " << window.size();
    return v;
  }
  std::memcpy(&v, window.data() + at, 4);
  return v;
}

// Each value fills all 64 bits with its own digit. A register saved in 32 bits, stored twice or
// put in the wrong slot can then be recognised in the failure output.
constexpr u64 kArgValues[] = {0x1111111111111111ull, 0x2222222222222222ull, 0x3333333333333333ull,
                              0x4444444444444444ull, 0x5555555555555555ull, 0x6666666666666666ull,
                              0x7777777777777777ull};

TEST_F(FrontEnds, PrintToStandardOutputSavesTheArgumentRegistersBelowTheCallersStack) {
  AddGameRow(table_, game::kPrintf);
  table_.Register();
  StandIns stand_ins;
  stand_ins.Add(kWrapper, StandIns::Returns(9));
  stand_ins.Capture(kWrapper, {StandIns::AtRegister(lifted::kA2, 64)});
  Put32(kReent + 8, kStdout);
  Context ctx = NewGuestContext();
  SetArg(ctx, 0, 0x00500000);
  for (int i = 0; i < 7; ++i) SetArg(ctx, 1 + i, kArgValues[i]);
  SetStackArg(ctx, 0, 0x8888888888888888ull);
  EXPECT_EQ(CallGuest(ctx, game::kPrintf, Returns::kWord).v0, 9u);
  const RecordedCall& call = stand_ins.Calls(kWrapper).at(0);
  EXPECT_EQ(call.Arg(0), kStdout);
  EXPECT_EQ(call.Arg(1), 0x00500000u);
  // The save area starts at sp + 88, and the seven registers a1 to t3 take 56 bytes, which ends at
  // sp + 144, the caller's own sp. The caller's stack arguments follow without a gap, so the
  // engine can walk all of them with one pointer.
  EXPECT_EQ(call.Arg(2), kTestSp - 144 + 88);
  std::vector<u64> expected(kArgValues, kArgValues + 7);
  expected.push_back(0x8888888888888888ull);
  EXPECT_EQ(Slots(call, 0, 8), expected) << "a1..t3, then the caller's first stack slot";
  EXPECT_EQ(Get32(kStdout + 84), kReent) << "standard output reports to the current state record";
}

TEST_F(FrontEnds, PrintToAStateRecordsOutputCallsTheEngineDirectly) {
  AddGameRow(table_, kPrintReent);
  table_.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kEngineStart, StandIns::Returns(4));
  stand_ins.Capture(game::kEngineStart, {StandIns::AtRegister(lifted::kA3, 56)});
  const u32 other = 0x00710000;
  Put32(other + 8, 0x00720000);
  // A marker in the stream's link to its state record. Printing to standard output overwrites that
  // field, but this entry goes round the wrapper and must leave it as it was.
  Put32(0x00720000 + 84, 0x1234);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {other, 0x00500000});
  for (int i = 0; i < 6; ++i) SetArg(ctx, 2 + i, kArgValues[i]);
  SetStackArg(ctx, 0, 0x8888888888888888ull);
  EXPECT_EQ(CallGuest(ctx, kPrintReent, Returns::kWord).v0, 4u);
  const RecordedCall& call = stand_ins.Calls(game::kEngineStart).at(0);
  EXPECT_EQ(call.Arg(0), other);
  EXPECT_EQ(call.Arg(1), 0x00720000u);
  EXPECT_EQ(call.Arg(2), 0x00500000u);
  // The same arrangement with one register fewer: six values from sp + 80 take 48 bytes and end at
  // sp + 128, where the caller's stack begins.
  EXPECT_EQ(call.Arg(3), kTestSp - 128 + 80);
  std::vector<u64> expected(kArgValues, kArgValues + 6);
  expected.push_back(0x8888888888888888ull);
  EXPECT_EQ(Slots(call, 0, 7), expected);
  EXPECT_EQ(Get32(0x00720000 + 84), 0x1234u) << "the stream's state record is left alone";
  EXPECT_EQ(Get32(kReent + 56), 0u) << "streams_ready is not checked";
}

TEST_F(FrontEnds, PrintIntoABufferBuildsAStringStreamAndTerminatesTheText) {
  AddGameRow(table_, game::kSprintf);
  AddGameRow(table_, kPrintBufferReent);
  table_.Register();
  const u32 destination = 0x00500000;
  for (const bool given_reent : {false, true}) {
    // With a result of -1 the text still has to be terminated: the front end puts the zero where
    // the stream's pointer stands afterwards and does not use the count for it.
    for (const i32 result : {5, -1}) {
      StandIns stand_ins;
      // Acts as the engine would on a string stream: it writes through the current pointer and
      // moves it on by five, which is what the front end reads to place the terminator.
      stand_ins.Add(kWrapper, [result](Context& c) {
        const u32 stream = Lo(c, lifted::kA0);
        PutBytes(Get32(stream), {'h', 'e', 'l', 'l', 'o'});
        Put32(stream, Get32(stream) + 5);
        SetWord(c, lifted::kV0, static_cast<u32>(result));
      });
      stand_ins.Capture(kWrapper, {StandIns::AtRegister(lifted::kA0, 88), StandIns::AtRegister(lifted::kA2, 56)});
      Poison(destination, 16);
      Context ctx = NewGuestContext();
      const u32 other = 0x00710000;
      // With a state record passed in front, the first variable argument moves from a2 to a3. The
      // save area then starts at 184 and not at 176, five slots against six, and ends at 224
      // either way, right under the caller's stack slots.
      size_t first_slot;
      if (given_reent) {
        SetArgs(ctx, {other, destination, 0x00500100});
        first_slot = 3;
      } else {
        SetArgs(ctx, {destination, 0x00500100});
        first_slot = 2;
      }
      for (size_t i = first_slot; i < 8; ++i) SetArg(ctx, static_cast<int>(i), kArgValues[i - first_slot]);
      SetStackArg(ctx, 0, 0x8888888888888888ull);
      const GuestResult r = CallGuest(ctx, given_reent ? kPrintBufferReent : game::kSprintf, Returns::kWordPair);
      EXPECT_EQ(r.Word(), result);
      EXPECT_EQ(r.v1, destination + 5) << "the terminator's address";
      EXPECT_EQ(GetString(destination), "hello");
      const RecordedCall& call = stand_ins.Calls(kWrapper).at(0);
      const u32 sp = kTestSp - 224;
      EXPECT_EQ(call.Arg(0), sp);
      EXPECT_EQ(call.Arg(1), 0x00500100u);
      EXPECT_EQ(call.Arg(2), sp + (given_reent ? 184u : 176u));
      const std::vector<u8>& stream = call.windows[0];
      auto word = [&stream](size_t at) { return WindowWord(stream, at); };
      EXPECT_EQ(word(12) & 0xffff, 0x208u);
      EXPECT_EQ(word(0), destination);
      EXPECT_EQ(word(16), destination);
      // The room left and the buffer size are the largest positive number, so the stream never
      // counts as full; the caller has to provide a buffer that is large enough.
      EXPECT_EQ(word(8), 0x7fffffffu);
      EXPECT_EQ(word(20), 0x7fffffffu);
      EXPECT_EQ(word(84), given_reent ? other : kReent);
      const size_t count = 8 - first_slot;
      std::vector<u64> expected(kArgValues, kArgValues + count);
      expected.push_back(0x8888888888888888ull);
      EXPECT_EQ(Slots(call, 1, count + 1), expected);
    }
  }
}

TEST_F(FrontEnds, TheWrapperBindsTheStreamAndSetsUpTheStandardStreamsOnce) {
  AddGameRow(table_, kWrapper);
  table_.Register();
  StandIns stand_ins;
  stand_ins.Add(kStdSetUp);
  stand_ins.Add(game::kEngineStart, StandIns::Returns(3));
  const u32 s = 0x00600000;
  PutBytes(s, std::vector<u8>(88, 0));
  for (const bool ready : {false, true}) {
    Put32(kReent + 56, ready ? 1 : 0);
    // Cleared before both rounds, so the second one shows that the stream is bound on every call
    // and not only together with the set-up of the standard streams.
    Put32(s + 84, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {s, 0x00500000, 0x00510000});
    EXPECT_EQ(CallGuest(ctx, kWrapper, Returns::kWord).v0, 3u);
    EXPECT_EQ(Get32(s + 84), kReent);
    const RecordedCall& engine = stand_ins.Calls(game::kEngineStart).back();
    EXPECT_EQ(engine.Arg(0), kReent);
    EXPECT_EQ(engine.Arg(1), s);
    EXPECT_EQ(engine.Arg(2), 0x00500000u);
    EXPECT_EQ(engine.Arg(3), 0x00510000u);
    EXPECT_EQ(engine.Sp(), kTestSp - 64);
  }
  ASSERT_EQ(stand_ins.Calls(kStdSetUp).size(), 1u) << "only while streams_ready is 0";
  EXPECT_EQ(stand_ins.Calls(kStdSetUp)[0].Arg(0), kReent);
}

TEST_F(FrontEnds, TheUnbufferedPathPrintsThroughATemporaryBufferedStream) {
  AddGameRow(table_, kUnbuffered);
  table_.Register();
  const u32 real = 0x00600000;
  struct Case {
    i32 result, flush, expected;
    bool temp_error;
  };
  // A count survives only if the flush works too: 12 with a failed flush becomes -1. A failed
  // print stays -1. An error flag on the temporary stream does not change the count, it is only
  // passed on to the real one.
  const Case cases[] = {{12, 0, 12, false}, {12, -1, -1, false}, {-1, 0, -1, false}, {7, 0, 7, true}};
  for (const Case& k : cases) {
    Poison(real, 88);
    Put16(real + 12, 0x100a);
    Put16(real + 14, 2);
    Put32(real + 28, 0xC0C0C0C0);
    Put32(real + 36, 0x29e418);
    Put32(real + 84, kReent);
    StandIns stand_ins;
    stand_ins.Add(kWrapper, [&k](Context& c) {
      if (k.temp_error) Put16(Lo(c, lifted::kA0) + 12, Get16(Lo(c, lifted::kA0) + 12) | 0x40);
      SetWord(c, lifted::kV0, static_cast<u32>(k.result));
    });
    stand_ins.Capture(kWrapper, {StandIns::AtRegister(lifted::kA0, 88)});
    stand_ins.Add(kFlushStream, StandIns::Returns(Arg32(static_cast<u32>(k.flush))));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {real, 0x00500000, 0x00510000});
    EXPECT_EQ(CallGuest(ctx, kUnbuffered, Returns::kWord).Word(), k.expected);
    const u32 sp = kTestSp - 1168;
    const RecordedCall& call = stand_ins.Calls(kWrapper).at(0);
    EXPECT_EQ(call.Arg(0), sp);
    EXPECT_EQ(call.Arg(1), 0x00500000u);
    EXPECT_EQ(call.Arg(2), 0x00510000u);
    const std::vector<u8>& t = call.windows[0];
    auto word = [&t](size_t at) { return WindowWord(t, at); };
    EXPECT_EQ(word(12) & 0xffff, 0x1008u) << "the flags without unbuffered";
    EXPECT_EQ(word(12) >> 16, 2u) << "the descriptor";
    EXPECT_EQ(word(28), 0xC0C0C0C0u);
    EXPECT_EQ(word(36), 0x29e418u);
    EXPECT_EQ(word(84), kReent);
    // The record sits at sp and its 1024-byte buffer behind it at sp + 96, both in the 1168-byte
    // frame. They are gone on return, so the flush has to happen before that.
    EXPECT_EQ(word(0), sp + 96);
    EXPECT_EQ(word(16), sp + 96);
    EXPECT_EQ(word(8), 1024u);
    EXPECT_EQ(word(20), 1024u);
    EXPECT_EQ(word(24), 0u);
    if (k.result >= 0) {
      ASSERT_EQ(stand_ins.Calls(kFlushStream).size(), 1u);
      EXPECT_EQ(stand_ins.Calls(kFlushStream)[0].Arg(0), sp);
    } else {
      EXPECT_TRUE(stand_ins.Calls(kFlushStream).empty()) << "no flush after a failed print";
    }
    // 0x40 is the error flag, so 0x100a becomes 0x104a. The unbuffered flag, 2, is missing only in
    // the temporary stream; the real one keeps it.
    EXPECT_EQ(Get16(real + 12), k.temp_error ? 0x104a : 0x100a) << "the error flag is carried over";
  }
}

TEST_F(FrontEnds, TheGatheredFlushWritesOnlyWhatIsPending) {
  AddGameRow(table_, kGatherFlush);
  table_.Register();
  const u32 record = 0x00600000;
  // The vector count is 3 in both rounds, so the pending byte count alone decides about the write.
  // With 0 pending the list is still emptied, or the next piece would be stored behind old
  // entries.
  for (const u32 pending : {0u, 5u}) {
    StandIns stand_ins;
    stand_ins.Add(kGatheredWrite, StandIns::Returns(Arg32(0xfffffffe)));
    PutRecord(record, {U32(0, 0x00610000), U32(4, 3), U32(8, pending)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00620000, record});
    const GuestResult r = CallGuest(ctx, kGatherFlush, Returns::kWord);
    EXPECT_EQ(Get32(record + 4), 0u) << "vector_count emptied either way";
    EXPECT_EQ(Get32(record + 8), 0u);
    EXPECT_EQ(Get32(record), 0x00610000u);
    if (pending == 0) {
      EXPECT_TRUE(stand_ins.Order().empty());
      EXPECT_EQ(r.v0, 0u);
    } else {
      ASSERT_EQ(stand_ins.Calls(kGatheredWrite).size(), 1u);
      EXPECT_EQ(stand_ins.Calls(kGatheredWrite)[0].Arg(0), 0x00620000u);
      EXPECT_EQ(stand_ins.Calls(kGatheredWrite)[0].Arg(1), record);
      EXPECT_EQ(r.Word(), -2);
    }
  }
}

TEST_F(FrontEnds, InputFromAStringBuildsAReadStreamOverTheText) {
  AddGameRow(table_, game::kScanString);
  AddGameRow(table_, game::kStringLength);
  AddGameRow(table_, kNoInput);
  table_.Register();
  for (const std::string text : {"12 ab", ""}) {
    StandIns stand_ins;
    stand_ins.Add(game::kScanStart, StandIns::Returns(2));
    stand_ins.Capture(game::kScanStart, {StandIns::AtRegister(lifted::kA0, 88), StandIns::AtRegister(lifted::kA2, 56)});
    PutString(0x00500000, text);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x00500000, 0x00500100});
    for (int i = 0; i < 6; ++i) SetArg(ctx, 2 + i, kArgValues[i]);
    SetStackArg(ctx, 0, 0x8888888888888888ull);
    EXPECT_EQ(CallGuest(ctx, game::kScanString, Returns::kWord).v0, 2u);
    const RecordedCall& call = stand_ins.Calls(game::kScanStart).at(0);
    const u32 sp = kTestSp - 240;
    EXPECT_EQ(call.Arg(0), sp);
    EXPECT_EQ(call.Arg(1), 0x00500100u);
    // The six registers are saved from sp + 192 and take 48 bytes, up to the caller's stack at sp
    // + 240. The stream record lies below them at sp.
    EXPECT_EQ(call.Arg(2), sp + 192);
    const std::vector<u8>& t = call.windows[0];
    auto word = [&t](size_t at) { return WindowWord(t, at); };
    EXPECT_EQ(word(12) & 0xffff, 4u);
    EXPECT_EQ(word(0), 0x00500000u);
    EXPECT_EQ(word(16), 0x00500000u);
    EXPECT_EQ(word(20), text.size());
    // The text is presented as a buffer already filled: the characters left at +4 and the size at
    // +20 both equal its length. When they are used up, the scanner calls the read routine at +32,
    // which reports the end of input.
    EXPECT_EQ(word(4), text.size());
    EXPECT_EQ(word(84), kReent);
    EXPECT_EQ(word(32), kNoInput);
    EXPECT_EQ(word(48), 0u);
    EXPECT_EQ(word(68), 0u);
    std::vector<u64> expected(kArgValues, kArgValues + 6);
    expected.push_back(0x8888888888888888ull);
    EXPECT_EQ(Slots(call, 1, 7), expected);
  }
  // The read routine it installs: no more input, nothing touched.
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x1F000000, 0x1F000000, 100});
  EXPECT_EQ(CallGuest(ctx, kNoInput, Returns::kWord).v0, 0u);
}


// ============================================================================================
// The format engine at its interface
// ============================================================================================

constexpr u32 kFrame = kTestSp - 720;  // the engine's sp when the test calls it
constexpr u32 kStream = 0x00600000;
constexpr u32 kStreamBuffer = 0x00610000;

// The address is kept beside the bytes because it tells where a piece came from; blanks taken from
// the shared padding text and blanks inside an argument read the same.
struct Piece {
  u32 address;
  u32 length;
  std::string bytes;
};

class Engine : public ::testing::Test {
 protected:
  void SetUp() override {
    UseLibraryChain();
    PutBytes(kStream, std::vector<u8>(88, 0));
    // Flags 0x208 describe a string stream open for writing, and the buffer address at +16 is set,
    // so the engine accepts the stream at once. Tests that want its other entry paths overwrite
    // these two fields.
    Put16(kStream + 12, 0x208);
    Put32(kStream + 0, kStreamBuffer);
    Put32(kStream + 16, kStreamBuffer);
    Put32(kStream + 84, kReent);
    stand_ins_.Add(kGatherFlush, [this](Context& c) { Flush(c); });
  }

  // The stand-in of F_0029ED58: records the pieces and empties the list, as that routine does;
  // the flush numbered fail_at_ (1 = the first) fails, setting the stream's error bit when
  // fail_sets_error_.
  void Flush(Context& c) {
    const u32 record = Lo(c, lifted::kA1);
    EXPECT_EQ(record, kFrame + 16);
    EXPECT_EQ(Get32(record), kFrame + 32) << "vectors";
    std::vector<Piece> pieces;
    u32 pending = 0;
    for (u32 i = 0; i < Get32(record + 4); ++i) {
      // The list lies in the engine's own frame from sp + 32 as pairs of address and length, 8
      // bytes each. The bytes are copied here because the engine reuses its frame as soon as the
      // flush returns.
      const u32 address = Get32(kFrame + 32 + 8 * i);
      const u32 length = Get32(kFrame + 32 + 8 * i + 4);
      const std::vector<u8> bytes = GetBytes(address, length);
      pieces.push_back({address, length, std::string(bytes.begin(), bytes.end())});
      text_ += pieces.back().bytes;
      pending += length;
    }
    EXPECT_EQ(Get32(record + 8), pending) << "pending is the sum of the lengths";
    flushes_.push_back(pieces);
    Put32(record + 4, 0);
    Put32(record + 8, 0);
    // Tested after the push, so the first flush has number 1, and the default of 0 matches none.
    const bool fail = static_cast<int>(flushes_.size()) == fail_at_;
    if (fail && fail_sets_error_) Put16(kStream + 12, Get16(kStream + 12) | 0x40);
    SetWord(c, lifted::kV0, fail ? 0xffffffffu : 0);
  }

  // Calls the engine on kStream with the format and the argument slots.
  GuestResult Run(const std::string& format, std::initializer_list<u64> slots, Context* context = nullptr) {
    FixtureHeap heap;
    const u32 f = heap.String(format);
    // One slot more than there are arguments, so the engine gets a valid argument address even for
    // a format that takes none.
    const u32 args = heap.Alloc(8 * static_cast<u32>(slots.size() + 1));
    u32 at = args;
    for (const u64 slot : slots) {
      Put64(at, slot);
      at += 8;
    }
    Context local = NewGuestContext();
    Context& ctx = context != nullptr ? *context : local;
    SetArgs(ctx, {kReent, kStream, f, args});
    return CallGuest(ctx, game::kEngineStart, Returns::kWord);
  }

  // The flushes as text: blanks Bn, zeros Zn, the sign byte S, the two-byte pair P'..', the
  // digit zero before a point D, the locale's point L, the fixed point F, other text quoted.
  std::string Flushes() const {
    // Pieces are named by address first and by content last. The sign and the two-byte prefix are
    // recognised by their places in the engine's frame, sp + 465 and sp + 448, so a '-' that came
    // out of an argument would appear as quoted text instead.
    std::string out;
    for (const std::vector<Piece>& flush : flushes_) {
      out += '[';
      for (const Piece& p : flush) {
        if (&p != &flush.front()) out += ' ';
        if (p.address == game::kBlanks) {
          out += "B" + std::to_string(p.length);
        } else if (p.address == game::kZeros) {
          out += "Z" + std::to_string(p.length);
        } else if (p.address == kFrame + 465 && p.length == 1) {
          out += "S";
        } else if (p.address == kFrame + 448 && p.length == 2) {
          out += "P'" + p.bytes + "'";
        } else if (p.address == game::kZeroDigit && p.length == 1) {
          out += "D";
        } else if (p.address == kDecimalPointText && p.length == 1) {
          out += "L";
        } else if (p.address == game::kPointText && p.length == 1) {
          out += "F";
        } else {
          out += "'" + p.bytes + "'";
        }
      }
      out += ']';
    }
    return out;
  }

  StandIns stand_ins_;
  std::vector<std::vector<Piece>> flushes_;
  std::string text_;
  int fail_at_ = 0;
  bool fail_sets_error_ = false;
};

TEST_F(Engine, FieldsGoOutAsPiecesOfPaddingSignPrefixAndBody) {
  // A heap of its own at a separate address: Run makes a new heap for each format, and the strings
  // used by several cases must not be overwritten by it.
  FixtureHeap texts(0x01C80000);
  const u32 abc = texts.String("abc");
  const u32 hello = texts.String("hello");
  // How some rows come about: "%05d" of -42 leaves 5 - 1 - 2 = 2 zeros behind the sign; "%8.5d"
  // fills 42 up to five digits with 3 zeros and then to the width with 3 blanks; "%41d" needs 40
  // blanks, sent as 16 + 16 + 8. A pad piece never holds more than 16 characters.
  struct Case {
    const char* format;
    u64 slot;
    const char* flushes;
    i32 result;
  };
  // clang-format off
  const Case cases[] = {
      {"%40s", abc, "[B16 B16 B5 'abc']", 40},
      {"%-06d", 42, "['42' B4]", 6},
      {"%05d", Arg32(static_cast<u32>(-42)), "[S Z2 '42']", 5},
      {"%#08x", 255, "[P'0x' Z4 'ff']", 8},
      {"%8.5d", 42, "[B3 Z3 '42']", 8},
      {"%2s", hello, "['hello']", 5},
      {"%d", 7, "['7']", 1},  // no piece for the empty text before the '%'
      {"ab%3dcd", 1, "['ab' B2 '1']['cd']", 7},
      {"%17d", 1, "[B16 '1']", 17},   // a pad of 16: one piece
      {"%18d", 1, "[B16 B1 '1']", 18},  // of 17: 16 and 1
      {"%41d", 1, "[B16 B16 B8 '1']", 41},
      {"%+d", 3, "[S '3']", 2},
      // Nine pieces: the eighth fills the list and is flushed at once, the ninth starts it again.
      {"x%-100d", 1, "['x' '1' B16 B16 B16 B16 B16 B16][B3]", 101},
  };
  // clang-format on
  for (const Case& k : cases) {
    flushes_.clear();
    text_.clear();
    const GuestResult r = Run(k.format, {k.slot});
    EXPECT_EQ(Flushes(), k.flushes) << k.format;
    EXPECT_EQ(r.Word(), k.result) << k.format;
    EXPECT_EQ(static_cast<i32>(text_.size()), k.result) << k.format;
  }
}

TEST_F(Engine, AFailedFlushEndsTheCallWithTheCountOrMinusOne) {
  // With "ab%5dcd" the first flush carries 2 + 5 = 7 characters and the second adds cd, which
  // makes 9; these are the counts returned when the one or the other fails without an error bit.
  // In "x%-100d" the list fills up inside the field, so only the 1 character before it has been
  // counted.
  struct Case {
    const char* format;
    int fail_at;
    bool sets_error;
    i32 result;
    size_t flushes;
  };
  // clang-format off
  const Case cases[] = {
      {"ab%5dcd", 1, true, -1, 1},      // the error bit decides
      {"ab%5dcd", 1, false, 7, 1},      // the end-of-field flush: the field is counted
      {"ab%5dcd", 2, false, 9, 2},      // the end of the format
      {"x%-100d", 1, false, 1, 1},      // while the field is assembled: only the text before it
      {"abc%d", 0, false, 4, 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    flushes_.clear();
    // Clears the error bit a previous case may have set, which would turn the next result into -1.
    Put16(kStream + 12, 0x208);
    fail_at_ = k.fail_at;
    fail_sets_error_ = k.sets_error;
    EXPECT_EQ(Run(k.format, {1}).Word(), k.result) << k.format << " failing at " << k.fail_at;
    EXPECT_EQ(flushes_.size(), k.flushes) << "nothing more after the failure";
  }
}

TEST_F(Engine, AStreamWithItsErrorBitSetGivesMinusOne) {
  // 0x248 is the usual 0x208 with the error flag 0x40 added. The output still goes ahead; the flag
  // is only looked at for the result.
  Put16(kStream + 12, 0x248);
  EXPECT_EQ(Run("text", {}).Word(), -1);
  EXPECT_EQ(text_, "text") << "every write succeeded";
}

TEST_F(Engine, AStreamThatCannotBeWrittenGivesMinusOneBeforeAnyOutput) {
  stand_ins_.Add(kMakeWritable, StandIns::Returns(Arg32(0xffffffff)));
  stand_ins_.Add(kDecodeChar);
  for (const u32 flags : {0x0004u, 0x0208u}) {
    Put16(kStream + 12, static_cast<u16>(flags));
    Put32(kStream + 16, flags == 0x0004 ? kStreamBuffer : 0);  // not for writing, or no buffer
    Context ctx = NewGuestContext();
    FixtureHeap heap;
    SetArgs(ctx, {kReent, kStream, heap.String("%d"), 0x1F000000});  // the arguments are never read
    EXPECT_EQ(CallGuest(ctx, game::kEngineStart, Returns::kWord).Word(), -1);
    EXPECT_EQ(stand_ins_.Calls(kMakeWritable).back().Arg(0), kStream);
  }
  EXPECT_TRUE(stand_ins_.Calls(kDecodeChar).empty());
  EXPECT_TRUE(flushes_.empty());
}

TEST_F(Engine, AnUnbufferedDescriptorStreamGoesThroughTheBufferedPath) {
  stand_ins_.Add(kUnbuffered, StandIns::Returns(21));
  stand_ins_.Add(kDecodeChar);
  // 0x0a is open for writing plus unbuffered, and descriptor 2 is a real one. This combination
  // alone leads to the detour; the loop below changes one condition at a time and expects the
  // direct way.
  Put16(kStream + 12, 0x000a);
  Put16(kStream + 14, 2);
  Context ctx = NewGuestContext();
  FixtureHeap heap;
  const u32 format = heap.String("%d");
  SetArgs(ctx, {kReent, kStream, format, 0x00510000});
  EXPECT_EQ(CallGuest(ctx, game::kEngineStart, Returns::kWord).v0, 21u);
  const RecordedCall& call = stand_ins_.Calls(kUnbuffered).at(0);
  EXPECT_EQ(call.Arg(0), kStream);
  EXPECT_EQ(call.Arg(1), format);
  EXPECT_EQ(call.Arg(2), 0x00510000u);
  EXPECT_TRUE(stand_ins_.Calls(kDecodeChar).empty());
  // Open for reading and writing, or no descriptor: formatted directly.
  for (const auto& [flags, descriptor] : {std::pair<u16, u16>{0x001a, 2}, {0x000a, 0xffff}}) {
    Put16(kStream + 12, flags);
    Put16(kStream + 14, descriptor);
    stand_ins_.Add(kDecodeChar, DecodeCharModel);
    Run("x", {});
  }
  EXPECT_EQ(stand_ins_.Calls(kUnbuffered).size(), 1u);
  EXPECT_EQ(text_, "xx");
}

TEST_F(Engine, TheCountConversionStoresTheWidthItsFlagsSay) {
  struct Case {
    const char* format;
    u32 bytes;
  };
  // The number stored is 2, the characters of "ab". 'h' writes 2 bytes, a single 'l' 8, and
  // everything else 4, "ll" included; width and precision have no effect. The poison behind the
  // target shows where the store ends.
  const Case cases[] = {{"ab%hn", 2}, {"ab%ln", 8}, {"ab%n", 4}, {"ab%lln", 4}, {"ab%-9.3n", 4}};
  for (const Case& k : cases) {
    const u32 target = 0x00530000;
    Poison(target, 16);
    MemorySnapshot before({{target, 16}});
    text_.clear();
    // The result is 4 for "ab" and "cd" together: the conversion consumes its argument but adds
    // nothing to the text or the count.
    EXPECT_EQ(Run(std::string(k.format) + "cd", {target}).Word(), 4);
    EXPECT_EQ(text_, "abcd") << "no field";
    std::vector<u8> expected(16, 0xCD);
    std::fill(expected.begin(), expected.begin() + k.bytes, 0);
    expected[0] = 2;
    EXPECT_EQ(GetBytes(target, 16), expected) << k.format;
  }
}

TEST_F(Engine, DecimalDigitsCostTwoCallsEachButTheLeadingOne) {
  stand_ins_.Add(game::kRemU64, RemainderModel);
  stand_ins_.Add(game::kDivU64, DivideModel);
  Run("%d", {12345});
  EXPECT_EQ(text_, "12345");
  std::vector<u32> expected;
  // Each pass takes the last digit by a remainder and drops it by a division: 12345, 1234, 123,
  // 12. The 1 that is left is below 10 and becomes a digit without a call, so five digits need
  // four pairs.
  for (int i = 0; i < 4; ++i) {
    expected.push_back(game::kRemU64);
    expected.push_back(game::kDivU64);
  }
  std::vector<u32> order;
  for (const u32 a : stand_ins_.Order()) {
    if (a != kGatherFlush) order.push_back(a);
  }
  EXPECT_EQ(order, expected);
  const auto& calls = stand_ins_.Calls(game::kRemU64);
  EXPECT_EQ(calls[0].Arg(0), 12345u);
  EXPECT_EQ(calls[0].Arg(1), 10u);
  EXPECT_EQ(stand_ins_.Calls(game::kDivU64)[3].Arg(0), 12u);
  // A value below 10 costs no call; 64-bit values go whole.
  Run("%d", {7});
  Run("%lu", {~u64{0}});
  // The largest 64-bit value has 20 digits and so 19 pairs, on top of the 4 from before; the 7 in
  // between added none. Index 4 is therefore the first call for the large value.
  ASSERT_EQ(stand_ins_.Calls(game::kRemU64).size(), 4u + 19);
  EXPECT_EQ(stand_ins_.Calls(game::kRemU64)[4].Arg(0), ~u64{0});
  EXPECT_EQ(text_, "12345718446744073709551615");
}

TEST_F(Engine, DigitLoopsChargeTheirHeadsPerDigit) {
  struct Case {
    const char* format;
    u64 value;
    u32 head;
    size_t passes;
  };
  // Octal and hexadecimal digits cost one pass each: 8 is 10 in octal, 0777 has three digits, a
  // full 64-bit value sixteen in hexadecimal. Decimal passes leave out the leading digit, so 12345
  // takes 4 and 7 none.
  const Case cases[] = {{"%o", 8, 0x29f690, 2}, {"%#o", 0777, 0x29f690, 3}, {"%d", 12345, 0x29f6e0, 4},
                        {"%d", 7, 0x29f6e0, 0},  {"%x", 0x1234, 0x29f748, 4}, {"%lX", ~u64{0}, 0x29f748, 16}};
  for (const Case& k : cases) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    Run(k.format, {k.value}, &ctx);
    EXPECT_EQ(heads.Count(k.head), k.passes) << k.format;
  }
}

TEST_F(Engine, EveryInstructionRunIsChargedFromItsFirstAddress) {
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  EXPECT_EQ(Run("", {}, &ctx).v0, 0u);
  std::vector<u32> expected;
  // Lists one address per instruction, four bytes apart, for a run that is charged as a whole. 56
  // instructions from 0x29eed0 end right before 0x29efb0, where the next run starts. The order
  // counts too, since the whole vectors are compared.
  auto run = [&expected](u32 from, u32 units) {
    for (u32 k = 0; k < units; ++k) expected.push_back(from + 4 * k);
  };
  run(0x29eed0, 56);  // entry, up to the text scan
  run(0x29efb0, 44);  // the text scan, up to the directive
  run(0x2a0380, 8);   // the end of the format
  run(0x2a03a0, 6);   // the result step
  run(0x2a03b8, 1);   // the exit: ra
  run(0x2a03bc, 10);  // the other nine loads and the return with its delay slot
  EXPECT_EQ(heads.Heads(), expected);
}

TEST_F(Engine, APreemptRequestIsSeenAtTheFirstInstruction) {
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  // A budget of 2^40 units cannot run out during this short call, so the single head recorded can
  // only come from the pending preempt request.
  heads.Refill(i64{1} << 40);
  lifted::StoreBudget(ctx, i64{1} << 40);
  lifted::StorePreempt(ctx, 1);
  Run("ok", {}, &ctx);
  ASSERT_FALSE(heads.Heads().empty());
  EXPECT_EQ(heads.Heads()[0], 0x29eed0u);
  EXPECT_EQ(heads.Heads().size(), 1u);
  EXPECT_EQ(text_, "ok");
}

TEST_F(Engine, AConversionTableWordOutsideTheEngineIsATailCall) {
  // The table holds one 4-byte word per character, starting with the blank at 0x20, so 'k' (0x6b)
  // uses entry 75. The tests plant their own targets in this entry.
  Put32(game::kConversionTable + 4 * ('k' - 0x20), 0x00F50000);
  stand_ins_.Add(0x00F50000, StandIns::Returns(77));
  FixtureHeap heap;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kReent, kStream, heap.String("ab%k"), 0x00510000});
  // The checked call collects broken calling rules in slips where the plain call would let the
  // test fail. It is needed here because the target returns with the engine's frame still on the
  // stack.
  std::vector<std::string> slips;
  const GuestResult r = CallGuestChecked(ctx, game::kEngineStart, Returns::kWord, &slips);
  EXPECT_EQ(r.v0, 77u) << "the engine returns what it returns";
  const RecordedCall& call = stand_ins_.Calls(0x00F50000).at(0);
  EXPECT_EQ(call.Sp(), kFrame) << "with the engine's frame still in place";
  EXPECT_EQ(call.gpr[lifted::kS7], 'k');
  EXPECT_FALSE(slips.empty()) << "registers and sp are not restored";
}

// Any of the 1350 instructions is a valid target. One inside a handler's stretch enters the
// handler there, charged from that instruction on; one among the exit's loads (ra, fp, s7 ... s0
// from 0x2a03b8 on) restores from its own register on; no table word stops the run.
TEST_F(Engine, EveryInstructionIsAnEntry) {
  Put32(game::kConversionTable + 4 * ('k' - 0x20), 0x29f0f0);  // the '#' handler is 0x29f0e8-0x29f0f7
  {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    Run("[%kx]", {255}, &ctx);
    EXPECT_EQ(text_, "[0xff]");
    EXPECT_EQ(heads.Count(0x29f0f0), 1u);
    EXPECT_EQ(heads.Count(0x29f0f4), 1u);
    EXPECT_EQ(heads.Count(0x29f0e8) + heads.Count(0x29f0ec), 0u) << "the handler's first two are not charged";
  }
  // At s5's load: s5 ... s0 come back, fp, s7 and s6 do not; the frame is gone.
  Put32(game::kConversionTable + 4 * ('k' - 0x20), 0x2a03c8);
  {
    FixtureHeap heap;
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kReent, kStream, heap.String("%k"), 0x00510000});
    std::vector<std::string> slips;
    CallGuestChecked(ctx, game::kEngineStart, Returns::kWord, &slips);
    for (unsigned r = lifted::kS0; r <= lifted::kS5; ++r) EXPECT_EQ(ctx.gpr[r], Canary(r)) << r;
    EXPECT_EQ(ctx.gpr[lifted::kS7], u64{'k'}) << "the conversion character, not restored";
    EXPECT_EQ(Lo(ctx, lifted::kSp), kTestSp);
  }
  // Every instruction, with the flush emptying the list unread: no table word stops the run.
  stand_ins_.Add(kGatherFlush, [](Context& c) {
    Put32(Lo(c, lifted::kA1) + 4, 0);
    Put32(Lo(c, lifted::kA1) + 8, 0);
    SetWord(c, lifted::kV0, 0);
  });
  int stopped = 0;
  for (u32 index = 0; index < 1350; ++index) {
    // The whole stream record is laid again for each entry, since an entry in the middle of the
    // engine may run on registers that were never prepared and leave the record damaged.
    PutBytes(kStream, std::vector<u8>(88, 0));
    Put16(kStream + 12, 0x208);
    Put32(kStream + 0, kStreamBuffer);
    Put32(kStream + 16, kStreamBuffer);
    Put32(kStream + 84, kReent);
    Put32(game::kConversionTable + 4 * ('k' - 0x20), game::kEngineStart + 4 * index);
    FixtureHeap heap;
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kReent, kStream, heap.String("ab%kcd"), 0x00510000});
    LoopHeads heads(ctx);
    heads.Refill(500).Limit(8);  // an entry that loops for ever ends at the limit
    std::vector<std::string> slips;
    const std::string outcome = Outcome([&] { CallGuestChecked(ctx, game::kEngineStart, Returns::kWord, &slips); });
    // Any other way of ending is accepted, a memory fault for example, because registers are not
    // set up for most entries. Only the message about a missing entry counts; five of them are
    // printed and the rest just counted.
    if (outcome.find("has no entry for") != std::string::npos && ++stopped <= 5) {
      ADD_FAILURE() << Hex32(game::kEngineStart + 4 * index) << ": " << outcome;
    }
  }
  EXPECT_EQ(stopped, 0);
}

// The budget sweep: stopped at any one unit of a run and resumed, the engine prints what it
// prints in one run; every unit of a run without callees that charge lies in the engine.
TEST_F(Engine, StoppedAtAnyUnitAndResumedItPrintsAsInOneRun) {
  // The words are little-endian: 0x6c6c6568 lays the bytes h, e, l, l, and 0x6f the o followed by
  // three zeros, the first of which ends the string.
  Put32(0x00540000, 0x6c6c6568);  // "hello"
  Put32(0x00540004, 0x6f);
  const auto sweep = [this](const std::string& format, std::vector<u64> slots, bool inside) {
    // The sweep repeats this closure many times, so it must begin from the same state each time:
    // it clears the recorded text and flushes and lays format and arguments again. Its string
    // joins the text, the result and the shape of the pieces, so a resumed run that split its
    // output differently is noticed too.
    const auto run = [&](Context& ctx) {
      text_.clear();
      flushes_.clear();
      FixtureHeap heap;
      const u32 f = heap.String(format);
      const u32 args = heap.Alloc(8 * static_cast<u32>(slots.size() + 1));
      for (size_t i = 0; i < slots.size(); ++i) Put64(args + 8 * static_cast<u32>(i), slots[i]);
      SetArgs(ctx, {kReent, kStream, f, args});
      const GuestResult r = CallGuest(ctx, game::kEngineStart, Returns::kWord);
      return text_ + " | " + std::to_string(r.Word()) + " | " + Flushes();
    };
    // The address range is passed only for formats whose callees charge nothing; then every unit
    // has to lie within the engine's 1350 instructions. Strings and floating values call routines
    // that charge units of their own, so those sweeps run without the check.
    const auto units = inside ? BudgetSweep(run, game::kEngineStart, game::kEngineStart + 4 * 1350) : BudgetSweep(run);
    size_t in_engine = 0;
    for (const u32 at : units) in_engine += at >= game::kEngineStart && at < game::kEngineStart + 4 * 1350;
    return in_engine;
  };
  // The lower bound guards the test itself: a sweep that stopped early or charged nothing would
  // otherwise pass without having interrupted the engine.
  EXPECT_GT(sweep("ab%5d|%-4c|%%|%#x|%+08.3d|%lo%n!\n", {42, 'q', 255, Arg32(static_cast<u32>(-7)), 8, 0x00540100},
                  true),
            1000u);
  EXPECT_GT(sweep("<%.3s|%s>", {0x00540000, 0x00540000}, false), 100u);
  EXPECT_GT(sweep("%.3e|%g|%8.2f", {std::bit_cast<u64>(1.5), std::bit_cast<u64>(0.1), std::bit_cast<u64>(-2.125)},
                  false),
            1000u);
}

TEST_F(Engine, ConversionTableWordsNamingOtherEntriesContinueThere) {
  // 'k' sent to the default handler prints itself; sent to the '#' handler it is a flag.
  Put32(game::kConversionTable + 4 * ('k' - 0x20), 0x29f78c);
  Run("[%5k]", {});
  Put32(game::kConversionTable + 4 * ('k' - 0x20), 0x29f0e8);
  Run("[%kx]", {255});
  EXPECT_EQ(text_, "[    k][0xff]");
  // Sent behind the return: sp is raised by the frame and 0x2a03e8 follows as a tail call.
  Put32(game::kConversionTable + 4 * ('k' - 0x20), 0x2a03e4);
  stand_ins_.Add(game::kFloatDigits, StandIns::Returns(5));
  FixtureHeap heap;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kReent, kStream, heap.String("%k"), 0x00510000});
  std::vector<std::string> slips;
  EXPECT_EQ(CallGuestChecked(ctx, game::kEngineStart, Returns::kWord, &slips).v0, 5u);
  EXPECT_EQ(stand_ins_.Calls(game::kFloatDigits).at(0).Sp(), kTestSp);
}

TEST_F(Engine, TheFrameAndTheCallsCarryWhatTheCalleesRead) {
  stand_ins_.Add(kLocale, LocaleModel);
  // Captures all 720 bytes of the engine's frame at its first call, when the registers are saved
  // and the work fields set. Saved registers sit 16 bytes apart: s0 to s7 from 560, fp at 688 and
  // ra at 704.
  stand_ins_.Capture(kLocale, {StandIns::AtRegister(lifted::kSp, 720)});
  stand_ins_.Add(kDecodeChar, DecodeCharModel);
  stand_ins_.Add(game::kFloatDigits, FloatDigitsModel);
  stand_ins_.Add(kExponentText, ExponentTextModel);
  FixtureHeap heap;
  const u32 format = heap.String("%#g");
  const u32 args = heap.Alloc(8);
  Put64(args, std::bit_cast<u64>(1.5e-7));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kReent, kStream, format, args});
  EXPECT_EQ(CallGuest(ctx, game::kEngineStart, Returns::kWord).v0, 11u);
  EXPECT_EQ(text_, "1.50000e-07");

  const RecordedCall& locale = stand_ins_.Calls(kLocale).at(0);
  EXPECT_EQ(locale.Arg(0), kReent);
  EXPECT_EQ(locale.Sp(), kFrame);
  auto frame64 = [&locale](size_t at) {
    u64 v;
    std::memcpy(&v, locale.windows[0].data() + at, 8);
    return v;
  };
  for (unsigned r = lifted::kS0; r <= lifted::kS7; ++r) EXPECT_EQ(frame64(560 + 16 * (r - lifted::kS0)), Canary(r));
  EXPECT_EQ(frame64(688), Canary(lifted::kFp));
  EXPECT_EQ(frame64(704), kReturnSentinel);
  EXPECT_EQ(static_cast<u32>(frame64(484)), kReent);
  EXPECT_EQ(static_cast<u32>(frame64(488)), kStream);

  const RecordedCall& decode = stand_ins_.Calls(kDecodeChar).at(0);
  EXPECT_EQ(decode.Arg(0), kReent) << "the word at 0x430abc";
  EXPECT_EQ(decode.Arg(1), kFrame + 468);
  EXPECT_EQ(decode.Arg(2), format);
  EXPECT_EQ(decode.Arg(3), 1u) << "the word at 0x430f18";
  EXPECT_EQ(decode.Arg(4), kFrame + 472);
  // Read after the call has returned; the frame's memory is no longer reserved, but nothing has
  // written over it, so the last state of the field can be seen.
  EXPECT_EQ(Get32(kFrame + 472), 0u) << "scan_state";

  const RecordedCall& digits = stand_ins_.Calls(game::kFloatDigits).at(0);
  EXPECT_EQ(digits.Arg(0), kReent);
  EXPECT_EQ(digits.Arg(1), std::bit_cast<u64>(1.5e-7));
  EXPECT_EQ(digits.Arg(2), 6u);
  EXPECT_EQ(digits.Arg(3), 0x101u) << "'#' and the float flag";
  EXPECT_EQ(digits.Arg(4), kFrame + 464);
  EXPECT_EQ(digits.Arg(5), kFrame + 476);
  EXPECT_EQ(digits.Arg(6), 'g') << "the conversion as the directive gave it";
  EXPECT_EQ(digits.Arg(7), kFrame + 480);
  const RecordedCall& exponent = stand_ins_.Calls(kExponentText).at(0);
  EXPECT_EQ(exponent.Arg(0), kFrame);
  EXPECT_EQ(exponent.Arg(1), Arg32(static_cast<u32>(-7)));
  EXPECT_EQ(exponent.Arg(2), 'e');
  // The digit step counts the exponent from a point in front of the first digit: 1.5e-7 is 0.15 x
  // 10^-6, so it gives -6. The exponent style has one digit before the point, which makes it -7.
  EXPECT_EQ(Get32(kFrame + 476), static_cast<u32>(-7)) << "lowered by one for the exponent style";
}

// The floating-point body from the digit string, its exponent E and count N as the
// float-to-digits step hands them over (here scripted), and the decimal-point sources: the
// locale's text (here ',') in the fixed cases of a zero value or E <= 0, the fixed '.' after and
// inside the digits, the pair of the exponent style.
TEST_F(Engine, TheFloatingPointBodyIsGluedFromTheDigitString) {
  PutString(kDecimalPointText, ",");
  // The exponent says how many digits stand before the point. "12" with 5 is 12000, so three zeros
  // follow; "123" with -2 is 0.00123, so two zeros go between the point and the digits; "12345"
  // with 2 is cut after two. The count includes trailing zeros the digit string leaves out: 7 for
  // a zero value under "%f" gives 7 - 1 = 6 zeros.
  struct Case {
    const char* format;
    double value;
    const char* digits;
    i32 exponent, count;
    const char* flushes;
  };
  const Case cases[] = {
      {"%f", 0.0, "0", 1, 7, "[D L Z6]"},
      {"%.0f", 0.0, "0", 1, 1, "[D]"},
      {"%#.0f", 0.0, "0", 1, 1, "[D L]"},
      {"%.5f", 0.00123, "123", -2, 3, "[D L Z2 '123']"},
      {"%.0f", 0.3, "", 0, 0, "[D]"},
      {"%f", 12000.0, "12", 5, 2, "['12' Z3]"},
      {"%#f", 12000.0, "12", 5, 2, "['12' Z3 F]"},
      {"%f", 12.345, "12345", 2, 5, "['12' F '345']"},
      {"%e", 1.23, "123", 1, 3, "[P'1.' '23' 'e+00']"},
      {"%e", 1.0, "1", 1, 1, "['1' 'e+00']"},
      {"%#e", 1.0, "1", 1, 1, "[P'1.' '' 'e+00']"},
      {"%e", 0.0, "0", 1, 3, "[P'0.' Z2 'e+00']"},
  };
  for (const Case& k : cases) {
    flushes_.clear();
    // Takes the place of the conversion and answers through the pointers it is given: a sign byte
    // at t0, the exponent at t1 and the count at t3, with the digit string's address as the
    // result. The value itself is ignored here, but the engine still tests it for zero, so each
    // row must keep value and digits in agreement.
    stand_ins_.Add(game::kFloatDigits, [&k](Context& c) {
      Put8(Lo(c, lifted::kT0), 0);
      PutString(kDigitScratch, k.digits);
      Put32(Lo(c, lifted::kT1), static_cast<u32>(k.exponent));
      Put32(Lo(c, lifted::kT3), static_cast<u32>(k.count));
      SetWord(c, lifted::kV0, kDigitScratch);
    });
    Run(k.format, {std::bit_cast<u64>(k.value)});
    EXPECT_EQ(Flushes(), k.flushes) << k.format << " of " << k.value;
  }
}

}  // namespace
