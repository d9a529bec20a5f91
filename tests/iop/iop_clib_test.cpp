// The IOP memory and C library handlers (sysmem, sysclib) called as a module calls them, against
// the host's C library where the two agree: character classes, memory blocks, strings, and
// strtol/strtoul over a corpus (with the 64-bit saturation and the low 32 bits as the result);
// the block rule at the end of IOP RAM.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/iop/iop_libs.h"
#include "host/iop/iop_vm.h"
#include "tests/iop/iop_kit.h"

namespace zo2zori::testing {
namespace {

using namespace iop_kit;

// Results come back as unsigned words. Without this cast a negative one such as 0xFFFFFFFF would
// widen to a large positive long and Sign would give 1.
i32 S(u32 v) { return static_cast<i32>(v); }
// The C standard fixes only the sign of a comparison's result, so the host and the IOP are
// compared by sign and not by value.
int Sign(long v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

class IopClib : public ::testing::Test {
 protected:
  // Calls export (library, index) from a thread's context; returns v0.
  u32 Call(const char* library, u32 index, std::initializer_list<u32> args) {
    // Handlers are looked up by library name and export index, then called directly with a fresh
    // register set, so no guest code runs. State outside the registers, such as the heap, carries
    // over from one call to the next.
    const LibraryHandler handler = iop::FindLibrary(library, index);
    EXPECT_TRUE(handler) << library << " " << index;
    Context ctx{};
    int n = 0;
    // Arguments go into registers 4 and up, where a MIPS caller puts them; no list here has more
    // than three.
    for (u32 a : args) ctx.gpr[4 + n++] = a;
    // Done means that the handler finished at once, so v0 already holds its result.
    EXPECT_EQ(handler(TheVm(), ctx), Outcome::Done);
    return ctx.gpr[v0];
  }
  u32 Sys(u32 index, std::initializer_list<u32> args) { return Call("sysclib", index, args); }
  // A NUL-terminated text at address.
  static u32 Text(u32 address, const std::string& text) {
    Vm& vm = TheVm();
    for (size_t i = 0; i < text.size(); ++i) vm.Write8(address + static_cast<u32>(i), static_cast<u8>(text[i]));
    vm.Write8(address + static_cast<u32>(text.size()), 0);
    return address;
  }
  // The explicit length keeps NUL bytes in the string, which the checks on terminators and padding
  // need.
  static std::string Ram(u32 address, u32 n) { return std::string(reinterpret_cast<char*>(TheVm().At(address)), n); }
};

// sysclib export indices
enum : u32 { kToupper = 6, kTolower = 7, kCtype = 8, kMemcmp = 11, kMemcpy = 12, kMemmove = 13, kMemset = 14,
             kBcmp = 15, kBcopy = 16, kBzero = 17, kStrcat = 20, kStrchr = 21, kStrcmp = 22, kStrcpy = 23,
             kStrlen = 27, kStrncmp = 29, kStrncpy = 30, kStrrchr = 32, kStrstr = 34, kStrtol = 36,
             kStrtoul = 38 };

TEST_F(IopClib, TheHeap) {
  Vm& vm = TheVm();
  EXPECT_EQ(Call("sysmem", 6, {}), 0x200000u);
  EXPECT_EQ(Call("sysmem", 7, {}), 0x170000u);
  EXPECT_EQ(Call("sysmem", 8, {}), 0x170000u) << "the largest free block, not the sum";
  // The third word does not place the block: it still lands at the start of the heap.
  const u32 a = Call("sysmem", 4, {0, 17, 0x123456});
  const u32 b = Call("sysmem", 4, {1, 1, 0});
  EXPECT_EQ(a, iop::kHeapStart);
  EXPECT_EQ(b, a + 32) << "17 bytes take 32";
  const u32 c = Call("sysmem", 4, {0, 0, 0});
  EXPECT_EQ(c, b + 16) << "size 0 still takes a block of its own";
  // Rounding 0xFFFFFFF8 up to a multiple of 16 wraps to 0 in 32 bits, which must not pass for a
  // tiny request.
  EXPECT_EQ(Call("sysmem", 4, {0, 0xFFFFFFF8, 0}), 0u) << "its rounding overflows";
  // One byte more than the whole heap held at the start.
  EXPECT_EQ(Call("sysmem", 4, {0, 0x170001, 0}), 0u);
  EXPECT_EQ(Call("sysmem", 5, {b}), 0u);
  EXPECT_EQ(Call("sysmem", 5, {b + 4}), 0u) << "no block starts there: ignored";
  // The three blocks took 32 + 16 + 16 = 64 bytes. Freeing b leaves a 16-byte hole that c
  // separates from the rest, so the largest block has not grown; a sum would give 0x170000 - 48.
  EXPECT_EQ(Call("sysmem", 7, {}), 0x170000u - 64);
  // Dirties the freed block, so that the zero read after the next allocation proves that it was
  // cleared. That allocation also has to choose the hole over the large block behind c.
  vm.Write8(b, 0x77);
  EXPECT_EQ(Call("sysmem", 4, {0, 16, 0}), b);
  EXPECT_EQ(vm.Read8(b), 0u) << "zero-filled";
}

TEST_F(IopClib, CharacterClassesAsTheCLibrarySeesThemInTheCLocale) {
  Vm& vm = TheVm();
  const u32 table = Sys(kCtype, {});
  ASSERT_NE(table, 0u);
  // The first call took the table's memory from the heap. An unchanged largest block after the
  // second call shows that the same table is handed out again.
  const u32 free_after = vm.LargestFree();
  EXPECT_EQ(Sys(kCtype, {}), table);
  EXPECT_EQ(vm.LargestFree(), free_after) << "taken once";
  for (int c = 0; c < 256; ++c) {
    u8 expected = 0;
    // Bytes from 128 up have no class at all, so the host's functions are asked only about ASCII.
    if (c < 128) {
      expected = (std::isupper(c) ? 0x01 : 0) | (std::islower(c) ? 0x02 : 0) | (std::isdigit(c) ? 0x04 : 0) |
                 (std::isspace(c) ? 0x08 : 0) | (std::ispunct(c) ? 0x10 : 0) | (std::iscntrl(c) ? 0x20 : 0) |
                 (std::isxdigit(c) ? 0x40 : 0) | (c == ' ' ? 0x80 : 0);
    }
    EXPECT_EQ(vm.Read8(table + static_cast<u32>(c)), expected) << c;
  }
  // The bits add up: 'A' is upper case and a hex digit, 0x01 + 0x40; the space is white space with
  // a bit of its own, 0x08 + 0x80; the tab is white space and a control character, 0x08 + 0x20.
  EXPECT_EQ(vm.Read8(table + 'A'), 0x41u);
  EXPECT_EQ(vm.Read8(table + ' '), 0x88u);
  EXPECT_EQ(vm.Read8(table + '\t'), 0x28u);

  for (u32 c = 0; c < 256; ++c) {
    // Only the low byte of the argument counts: 0x361 is taken as 'a' and gives 0x41, while 0x3E9
    // comes back as 0xE9.
    EXPECT_EQ(Sys(kToupper, {c + 0x300}), c < 128 ? static_cast<u32>(std::toupper(static_cast<int>(c))) : c) << c;
    EXPECT_EQ(Sys(kTolower, {c}), c < 128 ? static_cast<u32>(std::tolower(static_cast<int>(c))) : c) << c;
  }
}

TEST_F(IopClib, ACharacterTableTheHeapCannotHoldIsTriedAgain) {
  Vm& vm = TheVm();
  std::vector<u32> blocks;
  // Takes the largest block again and again until an allocation fails, which leaves no room for
  // the table.
  for (u32 b; (b = vm.Allocate(vm.LargestFree())) != 0;) blocks.push_back(b);
  EXPECT_EQ(Sys(kCtype, {}), 0u);
  // With space available again the next call must succeed, so the earlier failure must not have
  // been remembered as the table's address.
  vm.Free(blocks.back());
  EXPECT_NE(Sys(kCtype, {}), 0u);
}

TEST_F(IopClib, MemoryBlocksAgainstTheHostsMemmove) {
  Vm& vm = TheVm();
  std::string host(256, '\0');
  // As 7 is odd, the 256 values all differ, so a byte copied to the wrong place shows up.
  for (int i = 0; i < 256; ++i) host[i] = static_cast<char>(i * 7 + 3);
  const u32 area = 0x20000;
  struct Case {
    u32 index;
    u32 destination, source, n;  // offsets in the area
  } const cases[] = {
      {kMemcpy, 100, 0, 50},  {kMemcpy, 10, 30, 60},   {kMemmove, 40, 20, 100}, {kMemmove, 20, 40, 100},
      {kBcopy, 60, 50, 40},   {kBcopy, 50, 60, 40},    {kMemcpy, 5, 5, 20},     {kMemcpy, 0, 200, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // The pattern is restored for each case, since the previous copy changed the area.
    for (int i = 0; i < 256; ++i) vm.Write8(area + i, static_cast<u8>(host[i]));
    std::string expected = host;
    // The host's memmove is the model even for memcpy, because one memcpy case overlaps: 60 bytes
    // from offset 30 to offset 10. Comparing the whole area also catches writes outside the
    // destination.
    std::memmove(expected.data() + c.destination, expected.data() + c.source, c.n);
    const u32 d = area + c.destination, s = area + c.source;
    // bcopy takes its source first and returns 0; the other two take the destination first and
    // return it.
    const u32 r = c.index == kBcopy ? Sys(kBcopy, {s, d, c.n}) : Sys(c.index, {d, s, c.n});
    EXPECT_EQ(r, c.index == kBcopy ? 0u : d);
    EXPECT_EQ(Ram(area, 256), expected);
  }
  // Only the low byte of the fill value is used, 0xA5 of 0x1A5. The last copy case had length 0,
  // so the bytes on either side still hold the pattern, and host[2] and host[13] show that the
  // fill stops at its edges.
  EXPECT_EQ(Sys(kMemset, {area + 3, 0x1A5, 10}), area + 3);
  EXPECT_EQ(Ram(area + 2, 12), std::string(1, host[2]) + std::string(10, '\xA5') + std::string(1, host[13]));
  EXPECT_EQ(Sys(kBzero, {area + 4, 5}), 0u);
  EXPECT_EQ(Ram(area + 3, 7), std::string(1, '\xA5') + std::string(5, '\0') + std::string(1, '\xA5'));

  for (const u32 index : {kMemcmp, kBcmp}) {
    // Bytes compare as unsigned: "\x80" must rank above "\x7F", which signed characters would
    // reverse. The pair with length 3 differs only in the fourth byte and so counts as equal.
    struct Compare {
      std::string a, b;
      u32 n;
    } const compares[] = {{"abcd", "abce", 4}, {"abcd", "abce", 3}, {"\x80", "\x7F", 1}, {"zz", "za", 2},
                          {"same", "same", 4}};
    for (const Compare& c : compares) {
      Text(area, c.a);
      Text(area + 0x80, c.b);
      EXPECT_EQ(Sign(S(Sys(index, {area, area + 0x80, c.n}))), Sign(std::memcmp(c.a.data(), c.b.data(), c.n)))
          << c.a << " " << c.b << " " << c.n;
    }
  }
  // A length of 0 touches nothing, whatever the addresses.
  EXPECT_EQ(Sys(kMemcmp, {0xFFFFFFF0, 0x1F800000, 0}), 0u);
  EXPECT_EQ(Sys(kMemcpy, {0xFFFFFFF0, 0x1F800000, 0}), 0xFFFFFFF0u);
  EXPECT_EQ(Sys(kMemset, {0xFFFFFFF0, 1, 0}), 0xFFFFFFF0u);
}

TEST_F(IopClib, BlocksMustLieWhollyInIopRam) {
  Vm& vm = TheVm();
  // The expected text names the first address outside RAM. A copy of 0x11 bytes to 0x1FFFF0 would
  // end at 0x200000, one byte too far. In the 4 GiB copy both blocks run out, and the read is the
  // one reported, so the source is checked first.
  struct Case {
    const char* what;
    u32 index;
    std::vector<u32> args;
    const char* stop;  // its beginning
  } const cases[] = {
      {"memcpy past the end", kMemcpy, {0x1FFFF0, 0x1000, 0x11}, "IOP: a write of 0x00000000 to 0x00200000"},
      {"memcpy of 4 GiB", kMemcpy, {0x3000, 0x1000, 0xFFFFFFFF}, "IOP: a read of 0x00200000"},
      {"memcpy from a mirror's end", kMemcpy, {0x1000, 0x7FFFF8, 16}, "IOP: a read of 0x00800000"},
      {"memmove from hardware", kMemmove, {0x1000, 0x1F801000, 4}, "IOP: a read of 0x1F801000"},
      {"memset past the end", kMemset, {0x1FFFFF, 0x33, 2}, "IOP: a write of 0x00000033 to 0x00200000"},
      {"bzero of 4 GiB", kBzero, {0x10, 0xFFFFFFFF}, "IOP: a write of 0x00000000 to 0x00200000"},
      {"bcopy into hardware", kBcopy, {0x1000, 0x1F800000, 4}, "IOP: a write of 0x00000000 to 0x1F800000"},
      {"memcmp past the end", kMemcmp, {0x1000, 0x1FFFFE, 3}, "IOP: a read of 0x00200000"},
      {"strcpy past the end", kStrcpy, {0x1FFFFC, 0x1100}, "IOP: a write of 0x0000006E to 0x00200000"},
      {"strcat past the end", kStrcat, {0x1FFFFE, 0x1100}, "IOP: a write of 0x00000065 to 0x00200000"},
  };
  // The source of the two string cases. From 0x1FFFFC the fifth letter, 'n' (0x6E), is the first
  // to fall outside; strcat starts on the terminator at 0x1FFFFF, so there it is the second
  // letter, 'e' (0x65).
  Text(0x1100, "seventeen");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 i = 0; i < 0x20; ++i) vm.Write8(0x1FFFE0 + i, 0x5A);
    for (u32 i = 0; i < 0x20; ++i) vm.Write8(0x3000 + i, 0x5A);
    // Leaves the text "h" with its terminator in the last two bytes of RAM for strcat to extend.
    // The check below therefore covers only the 0x1E bytes before them.
    vm.Write8(0x1FFFFE, 'h');
    vm.Write8(0x1FFFFF, 0);
    const std::string stop = StopText([&] {
      // The registers are set here because Call expects the handler to finish with Done, and these
      // calls stop instead.
      Context ctx{};
      for (size_t n = 0; n < c.args.size(); ++n) ctx.gpr[4 + n] = c.args[n];
      iop::FindLibrary("sysclib", c.index)(vm, ctx);
    });
    EXPECT_EQ(stop.substr(0, std::strlen(c.stop)), c.stop) << stop;
    // The fill is intact even where a part of the block would have fitted, so the whole range is
    // checked before the first byte is written.
    for (u32 i = 0; i < 0x1E; ++i) EXPECT_EQ(vm.Read8(0x1FFFE0 + i), 0x5Au) << "untouched";
    for (u32 i = 0; i < 0x20; ++i) EXPECT_EQ(vm.Read8(0x3000 + i), 0x5Au) << "untouched";
  }
}

TEST_F(IopClib, StringsAgainstTheHostsCLibrary) {
  const std::vector<std::string> texts = {"", "a", "abc", "abd", "ab", "hello world", "\xC0\x80x", "\x7F",
                                          "abcabcabc", "world"};
  const u32 a = 0x20000, b = 0x21000;
  for (const std::string& x : texts) {
    Text(a, x);
    EXPECT_EQ(Sys(kStrlen, {a}), x.size());
    // Searching for '\0' must find the terminator, so the answer for "abc" is a + 3.
    for (const char c : {'a', 'b', 'c', 'o', 'z', '\x80', '\0'}) {
      const char* first = std::strchr(x.c_str(), c);
      const char* last = std::strrchr(x.c_str(), c);
      // The extra 0x100 shows that only the low byte of the character is compared.
      EXPECT_EQ(Sys(kStrchr, {a, 0x100u | static_cast<u8>(c)}), first ? a + static_cast<u32>(first - x.c_str()) : 0)
          << x << " " << int(c);
      EXPECT_EQ(Sys(kStrrchr, {a, static_cast<u8>(c)}), last ? a + static_cast<u32>(last - x.c_str()) : 0)
          << x << " " << int(c);
    }
    for (const std::string& y : texts) {
      Text(b, y);
      EXPECT_EQ(Sign(S(Sys(kStrcmp, {a, b}))), Sign(std::strcmp(x.c_str(), y.c_str()))) << x << " " << y;
      // A limit of 0 makes any two texts equal, and 100 is longer than all of them, so there the
      // terminator ends the comparison.
      for (const u32 n : {0u, 1u, 2u, 3u, 100u}) {
        EXPECT_EQ(Sign(S(Sys(kStrncmp, {a, b, n}))), Sign(std::strncmp(x.c_str(), y.c_str(), n))) << x << y << n;
      }
      // An empty y is found at the start of every x, even an empty one.
      const char* found = std::strstr(x.c_str(), y.c_str());
      EXPECT_EQ(Sys(kStrstr, {a, b}), found ? a + static_cast<u32>(found - x.c_str()) : 0) << x << " " << y;
      // strcat and strcpy into a third place.
      const u32 d = 0x22000;
      Text(d, x);
      // strcat extends the copy of x; the strcpy after it must then replace the longer text,
      // terminator included.
      EXPECT_EQ(Sys(kStrcat, {d, b}), d);
      EXPECT_EQ(Ram(d, static_cast<u32>(x.size() + y.size() + 1)), x + y + std::string(1, '\0'));
      EXPECT_EQ(Sys(kStrcpy, {d, b}), d);
      EXPECT_EQ(Ram(d, static_cast<u32>(y.size() + 1)), y + std::string(1, '\0'));
    }
  }
  // Overlapping: the destination gets the text as it was before the call.
  Text(a, "abcdef");
  // A plain forward copy would overwrite the source's terminator before reaching it, and so never
  // find the end.
  EXPECT_EQ(Sys(kStrcpy, {a + 2, a}), a + 2);
  EXPECT_EQ(Ram(a, 9), std::string("ababcdef\0", 9));
  Text(a, "xyz");
  // The text is appended to itself, so its length has to be known before the first 'x' replaces
  // the terminator.
  EXPECT_EQ(Sys(kStrcat, {a, a}), a);
  EXPECT_EQ(Ram(a, 7), std::string("xyzxyz\0", 7));
}

TEST_F(IopClib, StrncpyWritesExactlyNBytes) {
  Vm& vm = TheVm();
  const u32 s = 0x20000, d = 0x21000;
  Text(s, "abc");
  for (u32 i = 0; i < 16; ++i) vm.Write8(d + i, '#');
  // Three letters and three zero bytes make up the six; the '#' marks after them must survive.
  EXPECT_EQ(Sys(kStrncpy, {d, s, 6}), d);
  EXPECT_EQ(Ram(d, 8), std::string("abc\0\0\0##", 8));
  for (u32 i = 0; i < 16; ++i) vm.Write8(d + i, '#');
  EXPECT_EQ(Sys(kStrncpy, {d, s, 2}), d);
  EXPECT_EQ(Ram(d, 4), "ab##") << "no terminator";
  EXPECT_EQ(Sys(kStrncpy, {d + 8, s, 0}), d + 8);
  EXPECT_EQ(vm.Read8(d + 8), '#');
  // Byte by byte: the bytes before the first address outside IOP RAM are written.
  vm.Write8(0x7FFFFE, '#');
  // Here 'a' and 'b' are stored in the last two bytes and 'c' (0x63) causes the stop. strcpy
  // differs: it writes nothing when its text does not fit.
  EXPECT_EQ(StopText([&] { Sys(kStrncpy, {0x7FFFFE, s, 4}); }).substr(0, 40),
            "IOP: a write of 0x00000063 to 0x00800000");
  EXPECT_EQ(Ram(0x7FFFFE, 2), "ab");
}

TEST_F(IopClib, StringsEndAtTheFirstAddressOutsideIopRam) {
  Vm& vm = TheVm();
  vm.Write8(0x7FFFFD, 'x');
  vm.Write8(0x7FFFFE, 'y');
  vm.Write8(0x7FFFFF, 'z');
  // No terminator follows "xyz", so the end of RAM at 0x800000 serves as one. strchr accordingly
  // reports that address for '\0', and a text that starts outside RAM is empty.
  EXPECT_EQ(Sys(kStrlen, {0x7FFFFD}), 3u);
  EXPECT_EQ(Sys(kStrlen, {0x1F800000}), 0u);
  EXPECT_EQ(Sys(kStrchr, {0x7FFFFD, 0}), 0x800000u);
}

// The host's strtoll/strtoull, as the IOP's strtol/strtoul must answer: the low 32 bits of the
// 64-bit result, and the characters used (0 when nothing was converted).
struct Expected {
  u32 value;
  u32 consumed;
};
Expected Host(const std::string& text, int base, bool is_signed) {
  const char* p = text.c_str();
  char* end = nullptr;
  // The C library does not clear errno, and an EINVAL left from an earlier call would make a good
  // conversion look like an invalid base.
  errno = 0;
  // Both conversions saturate at 64 bits before the cut to 32: "9223372036854775808" read as
  // signed becomes the largest 64-bit value, whose low word is 0xFFFFFFFF.
  const u64 value = is_signed ? static_cast<u64>(std::strtoll(p, &end, base)) : std::strtoull(p, &end, base);
  // An invalid base: glibc leaves the end pointer alone; nothing was converted.
  if (errno == EINVAL) return {static_cast<u32>(value), 0};
  return {static_cast<u32>(value), static_cast<u32>(end - p)};
}

TEST_F(IopClib, StrtolAndStrtoulAgainstTheHostOverACorpus) {
  // The two texts padded with spaces probe the limit of 256 characters: after 255 spaces only the
  // '1' of "12" is seen, after 254 the whole number.
  std::vector<std::pair<std::string, int>> corpus = {
      {"  -0x1A", 16}, {"4294967296", 10}, {"0x", 16}, {"0x", 0}, {"0xg", 16}, {"0X1f", 0}, {"  +077", 0},
      {"0", 0}, {"09", 0}, {"zz", 36}, {"ZZ", 36}, {"-", 10}, {"", 10}, {"   ", 10}, {"\t\n\v\f\r 42", 10},
      {"9223372036854775807", 10}, {"9223372036854775808", 10}, {"-9223372036854775808", 10},
      {"-9223372036854775809", 10}, {"18446744073709551615", 10}, {"18446744073709551616", 10},
      {"-18446744073709551616", 10}, {"-1", 10}, {"12abc", 10}, {"12abc", 16}, {"101021", 2}, {"777778", 8},
      {"2147483647", 10}, {"2147483648", 10}, {"-2147483649", 10}, {"ffffffffffffffffff", 16}, {"+-1", 10},
      {"1", 1}, {"1", 37}, {"1", -1}, {"11", 37}, {" 0x10", 8}, {"1e5", 10},
      {std::string(300, '7'), 10}, {std::string(255, ' ') + "12", 10}, {std::string(254, ' ') + "12", 10},
  };
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(20240601);
  const std::string alphabet = " \t+-0123456789abcdefxXzZ";
  const int bases[] = {0, 2, 8, 10, 16, 36};
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const int n = static_cast<int>(random() % 24);
    for (int k = 0; k < n; ++k) text.push_back(alphabet[random() % alphabet.size()]);
    const int base = bases[random() % 6];
    // Newer C libraries read a "0b" prefix in bases 0 and 2; this one knows only "0x".
    if ((base == 0 || base == 2) && text.find('b') != std::string::npos) continue;
    corpus.push_back({text, base});
  }
  const u32 at = 0x30000, end = 0x40000;
  for (const auto& [text, base] : corpus) {
    Text(at, text);
    // The IOP sees only the first 256 characters.
    const std::string seen = text.substr(0, 256);
    for (const bool is_signed : {true, false}) {
      SCOPED_TRACE((is_signed ? "strtol \"" : "strtoul \"") + text + "\" base " + std::to_string(base));
      const Expected e = Host(seen, base, is_signed);
      // The marker is replaced only if the handler really stores an end pointer, even when it
      // converted nothing.
      TheVm().Write(end, 0xDEADBEEF);
      EXPECT_EQ(Sys(is_signed ? kStrtol : kStrtoul, {at, end, static_cast<u32>(base)}), e.value);
      EXPECT_EQ(TheVm().Read32(end), at + e.consumed);
      // An end pointer of 0 means that none is wanted; the value must be the same.
      EXPECT_EQ(Sys(is_signed ? kStrtol : kStrtoul, {at, 0, static_cast<u32>(base)}), e.value) << "no end pointer";
    }
  }
  // The handler's edge cases.
  Text(at, "  -0x1A");
  // The result is -26 as a 32-bit word. The end pointer counts the two spaces as well as the five
  // characters of "-0x1A".
  EXPECT_EQ(Sys(kStrtol, {at, end, 16}), 0xFFFFFFE6u);
  EXPECT_EQ(TheVm().Read32(end), at + 7);
  Text(at, "4294967296");
  // 4294967296 is 2 to the power of 32, which fits in 64 bits but has a low word of 0.
  EXPECT_EQ(Sys(kStrtol, {at, end, 10}), 0u);
  Text(at, "0b101");
  EXPECT_EQ(Sys(kStrtol, {at, end, 0}), 0u);
  EXPECT_EQ(TheVm().Read32(end), at + 1) << "no 0b prefix";
  Text(at, "7");
  EXPECT_EQ(Sys(kStrtol, {at, end, 1}), 0u);
  EXPECT_EQ(TheVm().Read32(end), at) << "an invalid base converts nothing";
}

TEST_F(IopClib, StrtolsEndPointerMustBeAWordInIopRam) {
  Text(0x30000, "12");
  // The word to store is the end pointer, 0x30000 plus two digits. At 0x1FFFFE only two of its
  // four bytes would lie below the end of RAM.
  EXPECT_EQ(StopText([&] { Sys(kStrtol, {0x30000, 0x1FFFFE, 10}); }).substr(0, 40),
            "IOP: a write of 0x00030002 to 0x001FFFFE");
  EXPECT_EQ(StopText([&] { Sys(kStrtoul, {0x30000, 0x1F800000, 10}); }).substr(0, 40),
            "IOP: a write of 0x00030002 to 0x1F800000");
}

}  // namespace
}  // namespace zo2zori::testing
