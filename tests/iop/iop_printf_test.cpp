// IOP formatted output: the formatter over a corpus of formats and arguments against the host's
// snprintf where the two agree (each conversion cut to 511 characters and at its first zero
// byte), the formatter's own rules where they do not (32-bit arguments whatever the length
// modifiers, %p, %c of 0, unknown conversions, formats that end inside a conversion, widths and
// precisions beyond the largest int), the console line writer, the printf/puts/sprintf/vsprintf
// handlers, and a compiled module that formats through its import stubs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/iop/iop_libs.h"
#include "host/iop/iop_vm.h"
#include "printf_cases.h"
#include "tests/fixtures/fixture.h"
#include "tests/iop/iop_kit.h"
#include "tests/support/capture.h"

namespace zo2zori::testing {
namespace {

using namespace iop_kit;

// Each call of Format overwrites the text here. The longest format used, 4,097 characters and its
// zero byte, ends below kStrings, so strings laid down earlier survive.
constexpr u32 kFormat = 0x20000;
constexpr u32 kStrings = 0x30000;

// Puts a NUL-terminated text at address.
u32 Put(u32 address, const std::string& text) {
  Vm& vm = TheVm();
  for (size_t i = 0; i < text.size(); ++i) vm.Write8(address + static_cast<u32>(i), static_cast<u8>(text[i]));
  vm.Write8(address + static_cast<u32>(text.size()), 0);
  return address;
}

// Formats with the arguments in order; *taken counts the arguments the format used.
std::string Format(const std::string& format, std::vector<u32> args, size_t* taken = nullptr) {
  Put(kFormat, format);
  size_t n = 0;
  // Once args runs out, the callback gives 0xBAD and leaves n alone, so *taken never exceeds
  // args.size(). A formatter that asks for too many shows up as 2989 or bad in the text, not in
  // the count.
  const std::string text = iop::Format(TheVm(), kFormat, [&]() -> u32 { return n < args.size() ? args[n++] : 0xBAD; });
  if (taken != nullptr) *taken = n;
  return text;
}

// The host's snprintf of one conversion, cut as the formatter cuts it.
template <typename... T>
std::string Host(const std::string& format, T... values) {
  char buffer[512];
  // Leaves an empty string in the buffer should snprintf fail before it writes.
  buffer[0] = '\0';
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int n = std::snprintf(buffer, sizeof buffer, format.c_str(), values...);
#pragma GCC diagnostic pop
  if (n < 0) return "";
  // n is the length the text would have had, possibly past 511, so the length comes from strlen.
  // That also cuts at a zero byte: %5c of 0 gives four spaces, %-5c of 0 gives nothing.
  return std::string(buffer, std::strlen(buffer));
}

TEST(IopFormat, AgreesWithTheHostsPrintfOverACorpus) {
  const std::string flag_set = "-+ #0";
  const char* widths[] = {"", "1", "7", "15"};
  const char* precisions[] = {"", ".", ".0", ".4", ".13"};
  const u32 numbers[] = {0, 1, 0xFFFFFFFF, 42, 0x80000000, 0x7FFFFFFF, 0xFFFF, 0x1234ABCD};
  const u32 characters[] = {65, 0x141, 0, 0x7F, 0xE9};
  const std::vector<std::string> strings = {"", "abc", "hello, world"};
  for (size_t s = 0; s < strings.size(); ++s) Put(kStrings + 0x100 * static_cast<u32>(s), strings[s]);
  int cases = 0;
  // Each bit of mask picks one character of flag_set, so all 32 subsets run: mask 19 (binary
  // 10011) gives "-+0".
  for (u32 mask = 0; mask < 32; ++mask) {
    std::string flags;
    for (u32 b = 0; b < 5; ++b) {
      if (mask & (1u << b)) flags.push_back(flag_set[b]);
    }
    for (const char* width : widths) {
      for (const char* precision : precisions) {
        const std::string piece = "%" + flags + width + precision;
        for (const char conversion : std::string("diuoxX")) {
          for (const u32 v : numbers) {
            const std::string f = piece + conversion;
            const bool is_signed = conversion == 'd' || conversion == 'i';
            // snprintf needs an argument of the conversion's own type, while the formatter gets
            // the raw word: 0xFFFFFFFF must print as -1 under d and as 4294967295 under u.
            const std::string expected = is_signed ? Host(f, static_cast<int>(v)) : Host(f, v);
            ASSERT_EQ(Format("<" + f + ">", {v}), "<" + expected + ">") << f << " " << v;
            ++cases;
          }
        }
        for (const u32 v : characters) {
          // The bar is added outside Host because a character of 0 ends the host's string there.
          // The formatter has to drop only the rest of that conversion and go on with the text
          // after it.
          ASSERT_EQ(Format(piece + "c|", {v}), Host(piece + "c", static_cast<int>(v)) + "|") << piece << "c " << v;
        }
        for (size_t s = 0; s < strings.size(); ++s) {
          ASSERT_EQ(Format(piece + "s|", {kStrings + 0x100 * static_cast<u32>(s)}),
                    Host(piece + "s", strings[s].c_str()) + "|")
              << piece << "s " << strings[s];
        }
      }
    }
  }
  // Counts the integer conversions only, 30,720 of them, so a loop that stopped running could not
  // pass unnoticed.
  EXPECT_EQ(cases, 32 * 4 * 5 * 6 * 8);

  // Stars, widths and precisions taken from the arguments in order.
  for (const i32 width : {-6, 0, 5, 20}) {
    // A negative width from a star means left-justified in its magnitude, and a negative precision
    // counts as none given. Width 5 and precision 3 give "  042|ff   ".
    const u32 w = static_cast<u32>(width);
    for (const i32 precision : {-20, -1, 0, 3, 12}) {
      const u32 p = static_cast<u32>(precision);
      size_t taken = 0;
      EXPECT_EQ(Format("%*.*d|%-*x", {w, p, 42, w, 255}, &taken), Host("%*.*d|%-*x", width, precision, 42, width, 255));
      // Both stars take an argument ahead of their value: width, precision, 42, width, 255.
      EXPECT_EQ(taken, 5u);
      EXPECT_EQ(Format("%*.*s", {w, p, kStrings + 0x200}), Host("%*.*s", width, precision, "hello, world"));
    }
  }
}

TEST(IopFormat, WidthsAndPrecisionsPastTheOutputsEnd) {
  // Past 4,096 the formatter brings them down; the first 511 characters stay the host's.
  const char* widths[] = {"", "600", "4096", "4097", "5121", "6000", "200000"};
  const char* precisions[] = {"", ".600", ".4096", ".4097", ".5000", ".200000"};
  Put(kStrings, "a string");
  for (const char* flags : {"", "-", "0", "+#", " -"}) {
    for (const char* width : widths) {
      // Widths and precisions are paired because lowering both to one limit would lose the padding
      // between them: with no flags, %6000.5000x starts with 1,000 spaces on the host, but would
      // start with zeros if both became 4,096.
      for (const char* precision : precisions) {
        const std::string piece = std::string("%") + flags + width + precision;
        EXPECT_EQ(Format(piece + "d", {0xFFFFFFF9}), Host(piece + "d", -7)) << piece;
        EXPECT_EQ(Format(piece + "x", {0xABC}), Host(piece + "x", 0xABCu)) << piece;
        EXPECT_EQ(Format(piece + "o", {8}), Host(piece + "o", 8u)) << piece;
        EXPECT_EQ(Format(piece + "s", {kStrings}), Host(piece + "s", "a string")) << piece;
        EXPECT_EQ(Format(piece + "c", {'q'}), Host(piece + "c", 'q')) << piece;
      }
    }
  }
  EXPECT_EQ(Format("%0600d", {1}).size(), 511u);
  // 2147483647 is the largest number accepted and still fills the 511 characters. One more makes
  // the conversion print nothing, as the cases of the next test show.
  EXPECT_EQ(Format("%2147483647d", {1}), std::string(511, ' '));
  EXPECT_EQ(Format("%-.2147483647d", {1}), std::string(511, '0'));
}

TEST(IopFormat, ItsOwnRules) {
  Put(kStrings, "ok");
  // Longer than the 400 characters that a plain %s copies, so the cut shows; %.2s of the same
  // string stops at 2.
  Put(kStrings + 0x100, std::string(450, 'L'));
  // Address 0 is ordinary IOP RAM to %s: it prints the text found there and has no special form
  // for a null pointer.
  Put(0, "at zero");
  struct Case {
    const char* format;
    std::vector<u32> args;
    std::string text;
    // Arguments used, which matters as much as the text since a miscount shifts each later value.
    // An unknown conversion is copied out and takes none, so in "%f %d" the 7 goes to %d. A number
    // that is too large empties the conversion but still takes its value. A star read before the
    // format ends has already taken its own.
    size_t taken;
  } const cases[] = {
      {"x=%5d|%-4x|%s\n", {0xFFFFFFFD, 255, kStrings}, "x=   -3|ff  |ok\n", 3},
      {"%*d|", {static_cast<u32>(-6), 42}, "42    |", 2},
      {"%lld %hd %ld %hhx %zu %jd %td %Lx %qd", {5, 6, 7, 0x1FF, 9, 10, 11, 12, 13}, "5 6 7 1ff 9 10 11 c 13", 9},
      {"[%c]", {0}, "[]", 1},
      {"[%c]", {0x141}, "[A]", 1},
      {"%p|%-20p|%#012p", {0x1234, 0xABCDEF, 0}, "0x00001234|0x00ABCDEF|0x00000000", 3},
      {"%%|%5%|%-08.3%", {}, "%|%|%", 0},
      {"%.2s|%s", {kStrings + 0x100, kStrings + 0x100}, "LL|" + std::string(400, 'L'), 2},
      {"%s|%5s|%s", {0, 0x1F800000, 0x00800000}, "at zero|     |", 3},
      {"abc%", {1}, "abc", 0},
      {"abc%-5", {1}, "abc", 0},
      {"abc%-*.", {7, 1}, "abc", 1},
      {"%f %d", {7}, "%f 7", 1},
      {"%e%g%n%y%d", {3}, "%e%g%n%y3", 1},
      {"[%2147483648d] %d", {1, 2}, "[] 2", 2},
      {"[%.2147483648x]", {1}, "[]", 1},
      {"[%*d]", {0x80000000, 5}, "[]", 2},
      {"[%99999999999999999999d]", {1}, "[]", 1},
      {"%.*d|%.*5x", {static_cast<u32>(-1), 5, static_cast<u32>(-9), 255}, "5|ff", 4},
  };
  for (const Case& c : cases) {
    size_t taken = 0;
    EXPECT_EQ(Format(c.format, c.args, &taken), c.text) << c.format;
    EXPECT_EQ(taken, c.taken) << c.format;
  }
  // The format is read up to 4,096 characters.
  EXPECT_EQ(Format(std::string(4095, '.') + "%d", {1}), std::string(4095, '.'));
  // Here the d is character 4,096 and is still read. With one more dot the % is the last character
  // read, so the conversion is unfinished and prints nothing.
  EXPECT_EQ(Format(std::string(4094, '.') + "%d", {1}), std::string(4094, '.') + "1");
}

// ---------------------------------------------------------------------------------------------
// The handlers

class IopPrintf : public ::testing::Test {
 protected:
  // Calls export (library, index) with arguments from a0 on; those past a3 go on the stack.
  u32 Call(const char* library, u32 index, std::vector<u32> args) {
    Vm& vm = TheVm();
    Context ctx{};
    // Argument n has its place at sp + 4n, so the fifth one sits at 0x1010. The 16 bytes below it
    // belong to a0 to a3, which travel in registers and are not stored there.
    ctx.gpr[sp] = 0x1000;
    for (size_t n = 0; n < args.size(); ++n) {
      if (n < 4) {
        ctx.gpr[4 + n] = args[n];
      } else {
        vm.Write(0x1000 + 4 * static_cast<u32>(n), args[n]);
      }
    }
    EXPECT_EQ(iop::FindLibrary(library, index)(vm, ctx), Outcome::Done);
    return ctx.gpr[v0];
  }
};

TEST_F(IopPrintf, PrintfAndPutsWriteConsoleLines) {
  Put(kStrings, "ok");
  struct Case {
    const char* library;
    u32 index;
    std::string format;
    std::vector<u32> args;
    // The length of the whole formatted text, line ends included, even where the console drops
    // them: "Kprintf 9" and its four line-end characters return 13.
    u32 result;
    // What reaches the console: line ends at the end of the text are stripped and a single newline
    // added, those inside it stay, and a text of nothing but line ends writes no line.
    std::string lines;
  } const cases[] = {
      {"stdio", 4, "x=%5d|%-4x|%s\n", {0xFFFFFFFD, 255, kStrings}, 16, "[iop] x=   -3|ff  |ok\n"},
      {"sysmem", 14, "Kprintf %d\r\n\n\r", {9}, 13, "[iop] Kprintf 9\n"},
      {"stdio", 4, "\n", {}, 1, ""},
      {"stdio", 4, "\r\n", {}, 2, ""},
      {"stdio", 4, "two\nlines\n", {}, 10, "[iop] two\nlines\n"},
      {"stdio", 4, "abc", {}, 3, "[iop] abc\n"},
      {"stdio", 4, "%d %d %d %d %d %d\n", {1, 2, 3, 4, 5, 6}, 12, "[iop] 1 2 3 4 5 6\n"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so that its text holds this case's output alone.
    OutputCapture err;
    Put(kFormat, c.format);
    // The format is argument 0, which leaves three registers for values. In the case with six, 4,
    // 5 and 6 come from the stack.
    std::vector<u32> args = {kFormat};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Call(c.library, c.index, args), c.result) << c.format;
    EXPECT_EQ(err.Text(), c.lines) << c.format;
  }
  // Each call writes at most one line, at once.
  OutputCapture err;
  Put(kFormat, "abc");
  Call("stdio", 4, {kFormat});
  Put(kFormat, "def\n");
  Call("stdio", 4, {kFormat});
  // The console line is cut to 1,024 characters and still gets its newline.
  Put(kFormat, std::string(1100, 'p') + "\n");
  EXPECT_EQ(Call("stdio", 7, {kFormat}), 0u);
  EXPECT_EQ(err.Text(), "[iop] abc\n[iop] def\n[iop] " + std::string(1024, 'p') + "\n");
}

TEST_F(IopPrintf, SprintfAndVsprintfWriteTheTextAndAZeroByte) {
  Vm& vm = TheVm();
  Put(kFormat, "%d-%d:%x.%s!");
  Put(kStrings, "str");
  // Filler that shows where writing stopped: the zero byte must follow the text and the byte after
  // it must still be '#'.
  for (u32 i = 0; i < 32; ++i) vm.Write8(0x4000 + i, '#');
  EXPECT_EQ(Call("sysclib", 19, {0x4000, kFormat, 7, 8, 0xAB, kStrings}), 11u);  // two from the stack
  EXPECT_EQ(vm.String(0x4000, 100), "7-8:ab.str!");
  EXPECT_EQ(vm.Read8(0x4000 + 11), 0u);
  EXPECT_EQ(vm.Read8(0x4000 + 12), '#');
  Put(kFormat, "%d-%d");
  Put(0x5000, "");
  // The va_list is the address of consecutive words, so the values are laid out in memory and only
  // 0x5000 is passed.
  vm.Write(0x5000, 7);
  vm.Write(0x5004, 8);
  for (u32 i = 0; i < 32; ++i) vm.Write8(0x4000 + i, '#');
  EXPECT_EQ(Call("sysclib", 42, {0x4000, kFormat, 0x5000}), 3u);
  // The explicit length of 5 keeps the zero byte and the filler after it in the comparison; a
  // plain C string would end at the zero.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(vm.At(0x4000)), 5), std::string("7-8\0#", 5));
}

TEST_F(IopPrintf, ArgumentsAndDestinationsOutsideIopRamStop) {
  Vm& vm = TheVm();
  Put(kFormat, "%d %d %d %d");
  // sprintf's third value is argument 4, the word at sp + 16: outside IOP RAM (which repeats up to
  // 0x7FFFFF).
  EXPECT_EQ(StopText([&] {
              // Built by hand because Call fixes sp at 0x1000. The first two values come from a2
              // and a3, so the third is the first to touch the stack.
              Context ctx{};
              ctx.gpr[4] = 0x4000;
              ctx.gpr[5] = kFormat;
              ctx.gpr[sp] = 0x7FFFF0;
              iop::FindLibrary("sysclib", 19)(vm, ctx);
            }).substr(0, 25),
            "IOP: a read of 0x00800000");
  // The first word, at 0x7FFFFC, is still readable; the next %d moves on to 0x800000.
  EXPECT_EQ(StopText([&] { Call("sysclib", 42, {0x4000, kFormat, 0x7FFFFC}); }).substr(0, 25),
            "IOP: a read of 0x00800000")
      << "the va_list's second word";
  // A destination block that runs past the end of IOP RAM: nothing is written.
  Put(kFormat, "0123456789");
  // Eight bytes remain before 0x200000, so the digit '8' (0x38) is the first that does not fit,
  // and the message names it. The filler has to survive, which means the whole block is checked
  // before its first byte is stored.
  for (u32 i = 0; i < 8; ++i) vm.Write8(0x1FFFF8 + i, '#');
  EXPECT_EQ(StopText([&] { Call("sysclib", 19, {0x1FFFF8, kFormat}); }).substr(0, 40),
            "IOP: a write of 0x00000038 to 0x00200000");
  EXPECT_EQ(StopText([&] { Call("sysclib", 42, {0x1F800000, kFormat, 0x5000}); }).substr(0, 40),
            "IOP: a write of 0x00000030 to 0x1F800000");
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(vm.Read8(0x1FFFF8 + i), '#');
}

// ---------------------------------------------------------------------------------------------
// A compiled module

u32 Word(const std::string& f, u64 at) {
  u32 v = 0;
  // A word that would run past the end of the file reads as 0, so a short file gives empty tables
  // instead of a read out of bounds.
  if (at + 4 <= f.size()) std::memcpy(&v, f.data() + at, 4);
  return v;
}

// The symbols of an ELF32 file, and the memory size of its loadable segment.
std::map<std::string, u32> Symbols(const std::string& f, u32* memory_size) {
  std::map<std::string, u32> symbols;
  const u32 phoff = Word(f, 28), shoff = Word(f, 32);
  // These header fields are 16 bits wide; the mask drops the neighbour that the 32-bit read brings
  // along.
  const u32 phnum = Word(f, 44) & 0xFFFF, shentsize = Word(f, 46) & 0xFFFF, shnum = Word(f, 48) & 0xFFFF;
  for (u32 i = 0; i < phnum; ++i) {
    // Type 1 is a loadable segment, with its memory size at offset 20. With no such segment
    // *memory_size keeps the caller's value.
    if (Word(f, phoff + 32 * i) == 1) *memory_size = Word(f, phoff + 32 * i + 20);
  }
  for (u32 i = 0; i < shnum; ++i) {
    const u64 sh = shoff + u64{i} * shentsize;
    // Type 2 is the symbol table. Its link field, at offset 24, is the index of the section that
    // holds the names.
    if (Word(f, sh + 4) != 2) continue;
    const u32 strings = Word(f, shoff + u64{Word(f, sh + 24)} * shentsize + 16);
    // Entries are 16 bytes, the name's offset first and the value at 4. A partial entry at the end
    // is left out, and a repeated name keeps its last value.
    for (u32 at = Word(f, sh + 16), end = at + Word(f, sh + 20); at + 16 <= end; at += 16) {
      symbols[std::string(f.c_str() + strings + Word(f, at))] = Word(f, at + 4);
    }
  }
  return symbols;
}

TEST_F(IopPrintf, AModuleFormatsThroughItsStubs) {
  const std::string path = RequireFixture("iopm/printf.irx");
  if (path.empty()) return;
  const std::string file = ReadFixture(path);
  u32 memory_size = 0;
  const std::map<std::string, u32> symbols = Symbols(file, &memory_size);
  Vm& vm = TheVm();
  // Read before the load, which takes memory from the free blocks. The symbols are relative to the
  // module's start, expected at the first free block.
  const u32 base = vm.free_blocks.begin()->first;
  OutputCapture err;
  int result = 0;
  ASSERT_TRUE(iop::LoadModule("printf.irx", std::vector<u8>(file.begin(), file.end()), {}, &result));
  std::vector<std::string> expected;
// Formats each case on the host, in the list's order, which is the order the module's results are
// compared in below.
#define X(format, ...) expected.push_back(Host(format, __VA_ARGS__));
  PRINTF_CASES(X)
#undef X
  ASSERT_EQ(result, static_cast<int>(expected.size()));
  u32 text = base + symbols.at("text");
  const u32 lengths = base + symbols.at("lengths");
  // Each case has two results in a row, sprintf's at even k and vsprintf's at odd k, hence k / 2
  // for the expected text.
  for (u32 k = 0; k < 2 * expected.size(); ++k) {
    SCOPED_TRACE(expected[k / 2]);
    EXPECT_EQ(vm.Read32(lengths + 4 * k), expected[k / 2].size()) << (k % 2 ? "vsprintf" : "sprintf");
    EXPECT_EQ(vm.String(text, 600), expected[k / 2]) << (k % 2 ? "vsprintf" : "sprintf");
    // The texts are packed end to end, each with its zero byte. The step uses the expected length,
    // so one wrong length also throws off the comparisons after it.
    text += static_cast<u32>(expected[k / 2].size()) + 1;
  }
  const std::string lines = err.Text();
  EXPECT_NE(lines.find("[iop] printf from the module: 42\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("[iop] puts from the module\n"), std::string::npos) << lines;
}

}  // namespace
}  // namespace zo2zori::testing
