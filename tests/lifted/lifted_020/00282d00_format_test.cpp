// The SDK slice's kernel formatter at its interface: every character it sends to the routine
// PrintSink names (a recording routine), the handlers as the game's handler table selects them
// (a fixture built by the table's indexing: word i serves the character 0x30 + i), the front
// ends' argument slots, the double routines; then the whole print path to the host's console,
// its lines compared with glibc's snprintf for the conversions the formatter shares with it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/capture.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace sdk;

constexpr u32 kSink = 0x00F50000;
constexpr u32 kFormat = 0x00300000;
constexpr u32 kText = 0x00310000;

// The handler table as printf's letters would select the handlers; every other entry skips.
void HandlerTable() {
  for (u32 i = 0; i < 73; ++i) Put32(0x0043B220 + 4 * i, 0x00284D08);
  const std::pair<char, u32> handlers[] = {{'0', 0x00284858}, {'l', 0x002848E4}, {'h', 0x002848EC},
                                           {'o', 0x002848F4}, {'x', 0x002849A0}, {'d', 0x00284A58},
                                           {'u', 0x00284B38}, {'f', 0x00284BF8}, {'s', 0x00284C40},
                                           {'c', 0x00284CD0}};
  for (const auto& [ch, handler] : handlers) Put32(0x0043B220 + 4 * static_cast<u32>(ch - 0x30), handler);
}

// Models of the compiler's arithmetic and soft-double routines (another slice), on host values.
double D(u64 bits) { return std::bit_cast<double>(bits); }
u64 B(double d) { return std::bit_cast<u64>(d); }
void Arithmetic(StandIns& stand_ins) {
  auto binary = [](u64 (*op)(u64, u64)) {
    return [op](Context& c) { c.gpr[lifted::kV0] = op(c.gpr[lifted::kA0], c.gpr[lifted::kA1]); };
  };
  stand_ins.Add(game::kRemU64, binary([](u64 a, u64 b) { return a % b; }));
  stand_ins.Add(game::kDivU64, binary([](u64 a, u64 b) { return a / b; }));
  stand_ins.Add(game::kCompare, binary([](u64 a, u64 b) { return u64(D(a) < D(b) ? -1 : D(a) > D(b) ? 1 : 0); }));
  stand_ins.Add(game::kDoubleSub, binary([](u64 a, u64 b) { return B(D(a) - D(b)); }));
  stand_ins.Add(game::kDoubleMul, binary([](u64 a, u64 b) { return B(D(a) * D(b)); }));
  stand_ins.Add(game::kDiv, binary([](u64 a, u64 b) { return B(D(a) / D(b)); }));
  stand_ins.Add(game::kToDouble, [](Context& c) { c.gpr[lifted::kV0] = B(std::bit_cast<float>(c.fpr[12])); });
}

// A recording character routine: the characters it was sent, in order.
struct Recorder {
  std::string text;
  std::vector<i64> raw;
};
void RecordingSink(StandIns& stand_ins, Recorder& r) {
  stand_ins.Add(kSink, [&r](Context& c) {
    r.raw.push_back(static_cast<i64>(c.gpr[lifted::kA0]));
    r.text += static_cast<char>(c.gpr[lifted::kA0]);
  });
  Put32(game::kPrintSink, kSink);
}

TEST(KernelFormatter, EachConversionSendsWhatItsHandlerMakesOfItsSlot) {
  struct Case {
    const char* what;
    std::string format;
    std::vector<u64> args;  // a1 onward
    std::string sent;
  };
  const std::string max_octal = "1" + std::string(21, '7');
  const Case cases[] = {
      {"empty", "", {}, ""},
      {"a lone %", "%", {5}, ""},
      {"text", "abc", {}, "abc"},
      {"%% sends nothing", "%%", {5}, ""},
      {"no flags", "%-5d", {5}, "5d"},
      {"width", "%05u", {42}, "00042"},
      {"a number longer than the width", "%05u", {123456}, "123456"},
      {"zero in a width", "%05u", {0}, "00000"},
      {"width 99 is 31", "%099u", {7}, std::string(30, '0') + "7"},
      {"width 0", "%00u", {7}, "7"},
      {"a third digit is the next conversion, here a skipped one", "%0123", {}, ""},
      {"the minus before the field", "%05d", {R(0xFFFFFFD6)}, "-00042"},
      {"the lowest 32-bit value", "%d", {0x80000000}, "-2147483648"},
      {"unsigned, the same slot", "%u", {0x80000000}, "2147483648"},
      {"16 bits signed", "%hd", {0xFFFF}, "-1"},
      {"16 bits unsigned", "%hu", {0xFFFFFFFF}, "65535"},
      {"64 bits unsigned", "%lu", {~0ull}, "18446744073709551615"},
      {"64 bits octal", "%lo", {~0ull}, max_octal},
      {"64 bits hexadecimal", "%lx", {~0ull}, "ffffffffffffffff"},
      {"the lowest 64-bit value", "%ld", {0x8000000000000000ull}, "-9223372036854775808"},
      {"hexadecimal lower-case, no prefix", "%x %o", {0xBEEF, 8}, "beef 10"},
      {"the null string", "%s", {0}, "(null)"},
      {"an empty string", "<%s>", {kText + 0x40}, "<>"},
      {"a string", "%s!", {kText}, "guest!"},
      {"a character, its other bytes ignored", "%c", {0xFFFFFF41}, "A"},
      {"a width or length before a string is ignored", "%05ls", {kText}, "guest"},
      {"0.0", "%f", {0}, "0"},
      {"-0.0", "%f", {0x80000000}, "0"},
      {"a denormal", "%f", {0x00000001}, "0"},
      {"a character the table skips", "%qz", {}, "z"},
      {"the end inside a conversion", "%05", {1}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {0x00284D38, 0x002847E0});
    StandIns stand_ins;
    Arithmetic(stand_ins);
    Recorder r;
    RecordingSink(stand_ins, r);
    HandlerTable();
    PutString(kFormat, k.format);
    PutString(kText, "guest");
    PutString(kText + 0x40, "");
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kA0] = kFormat;
    for (size_t n = 0; n < k.args.size(); ++n) SetArg(ctx, static_cast<int>(n) + 1, k.args[n]);
    EXPECT_EQ(CallGuest(ctx, 0x00284D38, Returns::kWord).Word(), 0);
    EXPECT_EQ(r.text, k.sent);
  }
}

TEST(KernelFormatter, TheSinkIsReadForEveryCharacterBytesGoSignedAndSlotsRunOntoTheStack) {
  GuestTable table;
  UseRows(table, {0x00284D38, game::kDebugPrint, 0x002847E0});
  StandIns stand_ins;
  Arithmetic(stand_ins);
  Recorder first, second;
  stand_ins.Add(kSink, [&](Context& c) {
    first.text += static_cast<char>(c.gpr[lifted::kA0]);
    first.raw.push_back(static_cast<i64>(c.gpr[lifted::kA0]));
    Put32(game::kPrintSink, kSink + 0x100);  // takes effect from the next character on
  });
  stand_ins.Add(kSink + 0x100, [&](Context& c) { second.text += static_cast<char>(c.gpr[lifted::kA0]); });
  stand_ins.Add(0x00284400,
                [&](Context& c) { second.text += '[' + std::string(1, static_cast<char>(c.gpr[lifted::kA0])) + ']'; });
  HandlerTable();
  Put32(game::kPrintSink, kSink);
  PutBytes(kFormat, {0xE9, 'x', 0});
  Context ctx = NewGuestContext();
  ctx.gpr[lifted::kA0] = kFormat;
  CallGuest(ctx, 0x00284D38);
  EXPECT_EQ(first.raw, std::vector<i64>{-23}) << "byte 0xE9 arrives as -23";
  EXPECT_EQ(second.text, "x");
  // Eight arguments: the eighth comes from the caller's stack; f12-f18 are stored, never read.
  PutString(kFormat, "%d%d%d%d%d%d%d%d");
  Put32(game::kPrintSink, kSink + 0x100);
  second.text.clear();
  Context eight = NewGuestContext();
  SetArgs(eight, {kFormat, 1, 2, 3, 4, 5, 6, 7});
  SetStackArg(eight, 0, 8);
  for (int f = 0; f < 8; ++f) SetFloatArg(eight, f, 9.0f);
  CallGuest(eight, 0x00284D38);
  EXPECT_EQ(second.text, "12345678");
  EXPECT_EQ(Get32(kTestSp - 144 + 72), std::bit_cast<u32>(9.0f)) << "f12 at sp+72 of the 144-byte frame";
  EXPECT_EQ(Get64(kTestSp - 144 + 88), 1u) << "a1's slot";
  // F_00284D80 prints through 0x284400 for the call and puts the sink back.
  PutString(kFormat, "ok");
  second.text.clear();
  Context front = NewGuestContext();
  SetArgs(front, {kFormat, 0x1234});
  CallGuest(front, game::kDebugPrint);
  EXPECT_EQ(second.text, "[o][k]");
  EXPECT_EQ(Get32(game::kPrintSink), kSink + 0x100);
  EXPECT_EQ(Get64(kTestSp - 176 + 120), 0x1234u) << "a1's slot of the 176-byte frame";
}

TEST(KernelFormatter, AFloatGoesToTheDoublePrintAndATableWordNamingNoHandlerIsJumpedTo) {
  GuestTable table;
  UseRows(table, {0x00284D38, 0x002847E0});
  StandIns stand_ins;
  Arithmetic(stand_ins);
  Recorder r;
  RecordingSink(stand_ins, r);
  stand_ins.Add(0x00284640);
  HandlerTable();
  PutString(kFormat, "%f");
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kFormat, std::bit_cast<u32>(1.0f)});
  CallGuest(ctx, 0x00284D38);
  ASSERT_EQ(stand_ins.Calls(0x00284640).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(0x00284640)[0].Arg(0), 0x3FF0000000000000ull);
  // A handler word inside the formatter that no handler starts at: the run stops naming it.
  Put32(0x0043B220 + 4 * ('w' - 0x30), 0x00284860);
  PutString(kFormat, "%w");
  Context odd = NewGuestContext();
  SetArgs(odd, {kFormat});
  const std::string outcome = Outcome([&] { CallGuest(odd, 0x00284D38); });
  EXPECT_NE(outcome.find("Unimplemented: a call to 0x00284860"), std::string::npos) << outcome;
}

TEST(KernelFormatter, DoublesBecomeRoundedIntegersAndIntegersDoubles) {
  GuestTable table;
  UseRows(table, {0x002844E8, 0x00284578});
  struct ToInt {
    double value;
    i32 result;
  };
  for (const ToInt& k : {ToInt{0.4, 0}, ToInt{0.75, 1}, ToInt{-2.75, 3}, ToInt{1.5, 1}, ToInt{123.0, 123},
                         ToInt{std::ldexp(1.0, 40), 0}, ToInt{1e30, 9999}, ToInt{0.0, 0}}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {B(k.value)});
    const GuestResult r = CallGuest(ctx, 0x002844E8, Returns::kWord);
    EXPECT_EQ(r.Word(), k.result) << k.value;
    EXPECT_EQ(r.v1, 0x10000000000000ull);
  }
  for (const i64 v : {i64{0}, i64{1}, i64{-2}, i64{12345}, i64{1} << 52, -(i64{1} << 62), INT64_MIN}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {static_cast<u64>(v)});
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, 0x00284578, Returns::kDoubleword).v0, B(static_cast<double>(v))) << v;
    const u64 magnitude = v < 0 ? 0 - static_cast<u64>(v) : static_cast<u64>(v);
    EXPECT_EQ(heads.Heads().size(), v == 0 ? 0u : static_cast<size_t>(63 - __builtin_clzll(magnitude)))
        << "one yield point per halving";
  }
}

// ---- to the console, against glibc ----

// The game's float formats and constants as fixtures: digits, then an exponent; the scaled value
// lies in [0.1, 1) and carries six digits.
void FloatData() {
  PutString(0x0043B1E0, "%d");
  PutString(0x0043B1E8, "e%d");
  PutString(0x0043B1F0, "e%d");
  Put64(0x0043B1F8, B(1.0));  // C1, the threshold
  Put64(0x0043B200, B(1e6));  // C2
  Put64(0x0043B208, B(0.1));  // C3, the lower bound after scaling up
  Put64(0x0043B210, B(1e6));  // C4
}

// The "[guest] " lines printed.
std::vector<std::string> GuestLines(OutputCapture& errors) {
  std::vector<std::string> out;
  for (const std::string& line : errors.Lines()) {
    if (line.rfind("[guest] ", 0) == 0) out.push_back(line.substr(8));
  }
  return out;
}

TEST(KernelFormatter, PrintsReachTheConsoleAsGlibcWouldFormatThem) {
  UseEveryRow();
  StandIns stand_ins;
  Arithmetic(stand_ins);
  HandlerTable();
  FloatData();
  PutString(kText, "guest");
  struct Numbers {
    u32 d, u;
    u64 l;
  };
  const Numbers numbers[] = {{7, 7, 7}, {2147483647, 4294967295u, 9223372036854775807ull},
                             {123456789, 3000000000u, 1234567890123ull}, {1, 0, 0}};
  std::vector<std::string> expected;
  OutputCapture errors;
  for (const Numbers& n : numbers) {
    // Lines stay below the 126 characters after which the TTY routine cuts them.
    PutString(kFormat, "d=%d u=%u o=%o x=%x w=%08x l=%ld lx=%lx s=%s c=%c\n");
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kFormat, n.d, n.u, n.u, n.u, n.u, n.l, n.l});
    SetStackArg(ctx, 0, kText);
    SetStackArg(ctx, 1, 'Q');
    CallGuest(ctx, game::kDebugPrint);
    char line[256];
    std::snprintf(line, sizeof line, "d=%d u=%u o=%o x=%x w=%08x l=%lld lx=%llx s=%s c=%c", static_cast<int>(n.d),
                  n.u, n.u, n.u, n.u, static_cast<long long>(n.l), static_cast<unsigned long long>(n.l), "guest", 'Q');
    expected.push_back(line);
  }
  // Floats: six digits of the value scaled into [0.1, 1) and its decimal exponent, which are
  // glibc's %.5e digits and its exponent plus one.
  for (const float f : {123.456f, 0.00125f, 0.5f, 1.0f, -2.5f, 1e10f}) {
    PutString(kFormat, "%f\n");
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kFormat, std::bit_cast<u32>(f)});
    CallGuest(ctx, game::kDebugPrint);
    char e[64];
    std::snprintf(e, sizeof e, "%.5e", static_cast<double>(f));
    std::string digits, mantissa(e, std::strchr(e, 'e'));
    for (const char ch : mantissa) {
      if (ch >= '0' && ch <= '9') digits += ch;
    }
    const int exponent = std::atoi(std::strchr(e, 'e') + 1) + 1;
    expected.push_back(std::string(f < 0 ? "-" : "") + digits + "e" + std::to_string(exponent));
  }
  // A line of 130 characters: 126 of them when the 127th arrives, the other 4 at the line feed.
  PutString(kFormat, std::string(130, 'z') + "\n");
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kFormat});
  CallGuest(ctx, game::kDebugPrint);
  expected.push_back(std::string(126, 'z'));
  expected.push_back("zzzz");
  EXPECT_EQ(GuestLines(errors), expected);
}

}  // namespace
}  // namespace zo2zori::testing
