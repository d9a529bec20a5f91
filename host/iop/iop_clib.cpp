// IOP memory (sysmem) and the IOP C library (sysclib): the heap, character classes, memory and
// string functions, all working directly on IOP RAM.
//
// Block operations check their whole block first (its first address in IOP RAM and its end no
// further than the end of IOP RAM) and stop at the first byte outside before touching memory.
// Strings are read under the string rule (they end at a zero byte, the first address outside IOP
// RAM or a limit) into host strings, worked on there and written back in one block.
#include <cstring>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/iop/iop_libs.h"
#include "host/iop/iop_vm.h"

namespace zo2zori::iop {
namespace {

constexpr u32 kStringLimit = 0x100000;
constexpr u32 kNumberLimit = 256;

// The character-class table's IOP address; 0 until it is built.
u32 g_ctype_table = 0;

void ResetClib() { g_ctype_table = 0; }

const zo2zori::testing::ResetHook kReset("iop clib", 31, ResetClib);

u32 A(const Context& ctx, int n) { return ctx.gpr[4 + n]; }

Outcome Return(Context& ctx, u32 v) {
  ctx.gpr[2] = v;
  return Outcome::Done;
}

void CheckRead(const Vm& vm, u32 a, u64 n) {
  if (!Vm::BlockInRam(a, n)) vm.ReadFault(Vm::FirstOutside(a));
}

// value: what would have been written at the first byte outside.
void CheckWrite(const Vm& vm, u32 a, u64 n, u32 value = 0) {
  if (!Vm::BlockInRam(a, n)) vm.WriteFault(Vm::FirstOutside(a), value);
}

// The index in a block at a of its first byte outside IOP RAM.
u32 InsideCount(u32 a) { return Vm::FirstOutside(a) - a; }

// text and a zero byte at a, as one block.
void WriteString(Vm& vm, u32 a, const std::string& text) {
  const u32 inside = InsideCount(a);
  CheckWrite(vm, a, u64{text.size()} + 1, inside < text.size() ? static_cast<u8>(text[inside]) : 0);
  std::memcpy(vm.At(a), text.data(), text.size());
  *vm.At(a + static_cast<u32>(text.size())) = 0;
}

// Unsigned byte comparison of two host strings, as strcmp.
i32 Compare(const std::string& a, const std::string& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const u8 x = static_cast<u8>(a[i]), y = static_cast<u8>(b[i]);
    if (x != y) return static_cast<i32>(x) - static_cast<i32>(y);
  }
  const i32 x = a.size() > n ? static_cast<u8>(a[n]) : 0;
  const i32 y = b.size() > n ? static_cast<u8>(b[n]) : 0;
  return x - y;
}

u8 ClassOf(int c) {
  u8 bits = 0;
  const bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z', digit = c >= '0' && c <= '9';
  if (upper) bits |= 0x01;
  if (lower) bits |= 0x02;
  if (digit) bits |= 0x04;
  if ((c >= 9 && c <= 13) || c == 32) bits |= 0x08;
  if (c >= 33 && c <= 126 && !upper && !lower && !digit) bits |= 0x10;
  if (c <= 31 || c == 127) bits |= 0x20;
  if (digit || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) bits |= 0x40;
  if (c == 32) bits |= 0x80;
  return c < 128 ? bits : 0;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// The C library's strtoll (is_signed) or strtoull on text, in 64 bits: the result saturates at
// the 64-bit limits; *consumed is the number of characters used, 0 when nothing was converted.
u64 ToNumber(const std::string& text, u32 base_register, bool is_signed, u32* consumed) {
  *consumed = 0;
  const i32 base = static_cast<i32>(base_register);
  if (base < 0 || base == 1 || base > 36) return 0;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= 9 && text[i] <= 13))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int radix = base;
  // "0x" counts as a prefix only when a hexadecimal digit follows it.
  const bool hex_prefix = i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
                          DigitValue(text[i + 2]) < 16;
  if ((radix == 0 || radix == 16) && hex_prefix) {
    radix = 16;
    i += 2;
  } else if (radix == 0) {
    radix = i < text.size() && text[i] == '0' ? 8 : 10;
  }
  const size_t digits = i;
  u64 magnitude = 0;
  bool overflow = false;
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i]);
    if (d >= radix) break;
    if (magnitude > (~0ull - static_cast<u64>(d)) / static_cast<u64>(radix)) overflow = true;
    magnitude = magnitude * static_cast<u64>(radix) + static_cast<u64>(d);
  }
  if (i == digits) return 0;
  *consumed = static_cast<u32>(i);
  if (is_signed) {
    const u64 limit = negative ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull;
    if (overflow || magnitude > limit) return limit;
    return negative ? 0 - magnitude : magnitude;
  }
  if (overflow) return ~0ull;
  return negative ? 0 - magnitude : magnitude;
}

Outcome Convert(Vm& vm, Context& ctx, bool is_signed) {
  const u32 text = A(ctx, 0);
  const u32 end = A(ctx, 1);
  u32 consumed = 0;
  const u64 value = ToNumber(vm.String(text, kNumberLimit), A(ctx, 2), is_signed, &consumed);
  if (end != 0) vm.Write(end, text + consumed);
  return Return(ctx, static_cast<u32>(value));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// sysmem

Outcome AllocSysMemory(Vm& vm, Context& ctx) { return Return(ctx, vm.Allocate(A(ctx, 1))); }

Outcome FreeSysMemory(Vm& vm, Context& ctx) {
  vm.Free(A(ctx, 0));
  return Return(ctx, 0);
}

Outcome QueryMemSize(Vm&, Context& ctx) { return Return(ctx, 0x200000); }

Outcome QueryMaxFreeMemSize(Vm& vm, Context& ctx) { return Return(ctx, vm.LargestFree()); }

// ---------------------------------------------------------------------------------------------
// sysclib: characters

Outcome Toupper(Vm&, Context& ctx) {
  const u32 c = A(ctx, 0) & 0xFF;
  return Return(ctx, c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

Outcome Tolower(Vm&, Context& ctx) {
  const u32 c = A(ctx, 0) & 0xFF;
  return Return(ctx, c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

Outcome LookCtypeTable(Vm& vm, Context& ctx) {
  if (g_ctype_table == 0) {
    const u32 table = vm.Allocate(256);
    if (table == 0) return Return(ctx, 0);
    g_ctype_table = table;
    for (int c = 0; c < 256; ++c) vm.Write8(table + static_cast<u32>(c), ClassOf(c));
  }
  return Return(ctx, g_ctype_table);
}

// ---------------------------------------------------------------------------------------------
// sysclib: memory blocks

Outcome Memcmp(Vm& vm, Context& ctx) {
  const u32 a = A(ctx, 0), b = A(ctx, 1), n = A(ctx, 2);
  if (n == 0) return Return(ctx, 0);
  CheckRead(vm, a, n);
  CheckRead(vm, b, n);
  const u8* x = vm.At(a);
  const u8* y = vm.At(b);
  for (u32 i = 0; i < n; ++i) {
    if (x[i] != y[i]) return Return(ctx, static_cast<u32>(static_cast<i32>(x[i]) - static_cast<i32>(y[i])));
  }
  return Return(ctx, 0);
}

namespace {

void Move(Vm& vm, u32 destination, u32 source, u32 n) {
  if (n == 0) return;
  CheckRead(vm, source, n);
  // The byte that would land first outside the destination, for the fault text.
  const u32 inside = InsideCount(destination);
  CheckWrite(vm, destination, n, inside < n ? *vm.At(source + inside) : 0);
  std::memmove(vm.At(destination), vm.At(source), n);
}

void Fill(Vm& vm, u32 destination, u8 value, u32 n) {
  if (n == 0) return;
  CheckWrite(vm, destination, n, value);
  std::memset(vm.At(destination), value, n);
}

}  // namespace

Outcome Memcpy(Vm& vm, Context& ctx) {
  Move(vm, A(ctx, 0), A(ctx, 1), A(ctx, 2));
  return Return(ctx, A(ctx, 0));
}

Outcome Memset(Vm& vm, Context& ctx) {
  Fill(vm, A(ctx, 0), static_cast<u8>(A(ctx, 1)), A(ctx, 2));
  return Return(ctx, A(ctx, 0));
}

Outcome Bcopy(Vm& vm, Context& ctx) {
  Move(vm, A(ctx, 1), A(ctx, 0), A(ctx, 2));
  return Return(ctx, 0);
}

Outcome Bzero(Vm& vm, Context& ctx) {
  Fill(vm, A(ctx, 0), 0, A(ctx, 1));
  return Return(ctx, 0);
}

// ---------------------------------------------------------------------------------------------
// sysclib: strings

Outcome Strcat(Vm& vm, Context& ctx) {
  const std::string text = vm.String(A(ctx, 0), kStringLimit) + vm.String(A(ctx, 1), kStringLimit);
  WriteString(vm, A(ctx, 0), text);
  return Return(ctx, A(ctx, 0));
}

Outcome Strcpy(Vm& vm, Context& ctx) {
  WriteString(vm, A(ctx, 0), vm.String(A(ctx, 1), kStringLimit));
  return Return(ctx, A(ctx, 0));
}

Outcome Strchr(Vm& vm, Context& ctx) {
  const std::string text = vm.String(A(ctx, 0), kStringLimit);
  const char c = static_cast<char>(A(ctx, 1) & 0xFF);
  if (c == '\0') return Return(ctx, A(ctx, 0) + static_cast<u32>(text.size()));
  const size_t at = text.find(c);
  return Return(ctx, at == std::string::npos ? 0 : A(ctx, 0) + static_cast<u32>(at));
}

Outcome Strrchr(Vm& vm, Context& ctx) {
  const std::string text = vm.String(A(ctx, 0), kStringLimit);
  const char c = static_cast<char>(A(ctx, 1) & 0xFF);
  if (c == '\0') return Return(ctx, A(ctx, 0) + static_cast<u32>(text.size()));
  const size_t at = text.rfind(c);
  return Return(ctx, at == std::string::npos ? 0 : A(ctx, 0) + static_cast<u32>(at));
}

Outcome Strcmp(Vm& vm, Context& ctx) {
  return Return(ctx, static_cast<u32>(Compare(vm.String(A(ctx, 0), kStringLimit), vm.String(A(ctx, 1), kStringLimit))));
}

Outcome Strncmp(Vm& vm, Context& ctx) {
  const u32 n = A(ctx, 2);
  if (n == 0) return Return(ctx, 0);
  const u32 limit = n < kStringLimit ? n : kStringLimit;
  return Return(ctx, static_cast<u32>(Compare(vm.String(A(ctx, 0), limit), vm.String(A(ctx, 1), limit))));
}

Outcome Strlen(Vm& vm, Context& ctx) {
  return Return(ctx, static_cast<u32>(vm.String(A(ctx, 0), kStringLimit).size()));
}

Outcome Strncpy(Vm& vm, Context& ctx) {
  const u32 destination = A(ctx, 0);
  const u32 n = A(ctx, 2);
  if (n == 0) return Return(ctx, destination);
  const std::string text = vm.String(A(ctx, 1), n < kStringLimit ? n : kStringLimit);
  // Byte by byte, each tested as a byte address: exactly n bytes, the text then zeros.
  for (u32 i = 0; i < n; ++i) vm.Write8(destination + i, i < text.size() ? static_cast<u8>(text[i]) : 0);
  return Return(ctx, destination);
}

Outcome Strstr(Vm& vm, Context& ctx) {
  const std::string text = vm.String(A(ctx, 0), kStringLimit);
  const size_t at = text.find(vm.String(A(ctx, 1), kStringLimit));
  return Return(ctx, at == std::string::npos ? 0 : A(ctx, 0) + static_cast<u32>(at));
}

Outcome Strtol(Vm& vm, Context& ctx) { return Convert(vm, ctx, true); }

Outcome Strtoul(Vm& vm, Context& ctx) { return Convert(vm, ctx, false); }

}  // namespace zo2zori::iop
