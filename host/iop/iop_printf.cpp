// IOP formatted output: the formatter behind printf, Kprintf, puts, sprintf and vsprintf, its
// two argument getters, and the console line writer through which IOP text reaches standard
// error as "[iop] " lines.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/iop/iop_libs.h"
#include "host/iop/iop_vm.h"

namespace zo2zori::iop {
namespace {

constexpr u32 kFormatLimit = 4096;
constexpr u32 kStringArgumentLimit = 400;
constexpr u32 kPutsLimit = 1024;
constexpr u64 kIntMax = 0x7FFFFFFF;
// Widths and precisions above these are brought down to values that give the same first 511
// characters (the host's printf would spend seconds padding up to two billion characters).
constexpr u64 kPrecisionCap = 4096;
constexpr u64 kWidthCap = kPrecisionCap + 1024;

bool IsFlag(char c) { return c == ' ' || c == '#' || c == '+' || c == '-' || c == '0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of decimal digits, saturating above the largest int.
u64 Number(const std::string& digits) {
  u64 v = 0;
  for (const char c : digits) {
    v = v * 10 + static_cast<u64>(c - '0');
    if (v > kIntMax) return kIntMax + 1;
  }
  return v;
}

// One conversion: the piece ("%", flags, width, precision as the host's printf will read them),
// its conversion letter and its argument, through the host's snprintf with a 512-byte buffer.
// A width or precision beyond the largest int gives nothing, as the host's printf refuses it.
template <typename T>
std::string Convert(const std::string& piece, char conversion, T value) {
  // Read the piece as the host's printf does: flags (a negative "*" width has become one),
  // width digits, then "." and precision digits; nothing else can be in it.
  size_t i = 1;
  while (i < piece.size() && IsFlag(piece[i])) ++i;
  const std::string flags = piece.substr(1, i - 1);
  size_t start = i;
  while (i < piece.size() && IsDigit(piece[i])) ++i;
  const std::string width_text = piece.substr(start, i - start);
  const bool has_precision = i < piece.size() && piece[i] == '.';
  const std::string precision_text = has_precision ? piece.substr(i + 1) : std::string();
  u64 width = Number(width_text);
  u64 precision = Number(precision_text);
  if (width > kIntMax || precision > kIntMax) return {};
  if (has_precision && precision > kPrecisionCap) {
    // For a number the precision sets the length of the digits, so the width keeps its padding
    // when it shrinks by as much; a string is never longer than 400 characters.
    const u64 less = precision - kPrecisionCap;
    precision = kPrecisionCap;
    if (conversion != 's' && conversion != 'c') width = width > less ? width - less : 0;
  }
  if (width > kWidthCap) width = kWidthCap;
  std::string format = "%" + flags;
  if (width != 0) format += std::to_string(width);
  if (has_precision) format += "." + (precision_text.empty() ? std::string() : std::to_string(precision));
  format += conversion;
  char buffer[512];
  buffer[0] = '\0';
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
#pragma GCC diagnostic pop
  if (n < 0) return {};
  return std::string(buffer, std::strlen(buffer));
}

std::string Signed(u32 v) { return std::to_string(static_cast<i32>(v)); }

// A console line: trailing carriage returns and line feeds go; nothing is written for an empty
// text.
void Log(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
  if (end == 0) return;
  std::fprintf(stderr, "[iop] %s\n", text.substr(0, end).c_str());
}

// text and a zero byte at destination as one block of IOP RAM.
void WriteText(Vm& vm, u32 destination, const std::string& text) {
  const u64 n = u64{text.size()} + 1;
  if (!Vm::BlockInRam(destination, n)) {
    const u32 outside = Vm::FirstOutside(destination);
    const u32 k = outside - destination;
    vm.WriteFault(outside, k < text.size() ? static_cast<u8>(text[k]) : 0);
  }
  std::memcpy(vm.At(destination), text.data(), text.size());
  *vm.At(destination + static_cast<u32>(text.size())) = 0;
}

}  // namespace

ArgumentGetter Varargs(Vm& vm, const Context& ctx, int first) {
  auto n = std::make_shared<int>(first);
  return [&vm, &ctx, n]() { return Arg(vm, ctx, (*n)++); };
}

ArgumentGetter VaList(Vm& vm, u32 address) {
  auto at = std::make_shared<u32>(address);
  return [&vm, at]() {
    const u32 v = vm.Read32(*at);
    *at += 4;
    return v;
  };
}

std::string Format(Vm& vm, u32 format_address, const ArgumentGetter& next) {
  const std::string format = vm.String(format_address, kFormatLimit);
  std::string out;
  size_t i = 0;
  const size_t n = format.size();
  while (i < n) {
    if (format[i] != '%') {
      out.push_back(format[i++]);
      continue;
    }
    std::string piece = "%";
    ++i;
    while (i < n && IsFlag(format[i])) piece.push_back(format[i++]);
    if (i < n && format[i] == '*') {
      piece += Signed(next());
      ++i;
    }
    while (i < n && IsDigit(format[i])) piece.push_back(format[i++]);
    if (i < n && format[i] == '.') {
      const size_t before = piece.size();
      piece.push_back(format[i++]);
      bool omitted = false;
      if (i < n && format[i] == '*') {
        // A negative precision argument counts as no precision, as in the host's printf (whose
        // format could not even spell it).
        const i32 precision = static_cast<i32>(next());
        omitted = precision < 0;
        if (!omitted) piece += std::to_string(precision);
        ++i;
      }
      while (i < n && IsDigit(format[i])) piece.push_back(format[i++]);
      if (omitted) piece.resize(before);
    }
    while (i < n && std::strchr("hlLqjzt", format[i]) != nullptr) ++i;
    if (i >= n) break;  // the format ends inside a conversion: it prints nothing
    const char conversion = format[i++];
    switch (conversion) {
      case '%':
        out.push_back('%');
        break;
      case 'd':
      case 'i':
        out += Convert(piece, 'd', static_cast<int>(static_cast<i32>(next())));
        break;
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        out += Convert(piece, conversion, static_cast<unsigned>(next()));
        break;
      case 'c':
        out += Convert(piece, 'c', static_cast<int>(next() & 0xFF));
        break;
      case 's': {
        const std::string text = vm.String(next(), kStringArgumentLimit);
        out += Convert(piece, 's', text.c_str());
        break;
      }
      case 'p': {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", next());
        out += text;
        break;
      }
      default:
        out.push_back('%');
        out.push_back(conversion);
        break;
    }
  }
  return out;
}

Outcome Printf(Vm& vm, Context& ctx) {
  const std::string text = Format(vm, ctx.gpr[4], Varargs(vm, ctx, 1));
  Log(text);
  ctx.gpr[2] = static_cast<u32>(text.size());
  return Outcome::Done;
}

Outcome Puts(Vm& vm, Context& ctx) {
  Log(vm.String(ctx.gpr[4], kPutsLimit));
  ctx.gpr[2] = 0;
  return Outcome::Done;
}

Outcome Sprintf(Vm& vm, Context& ctx) {
  const std::string text = Format(vm, ctx.gpr[5], Varargs(vm, ctx, 2));
  WriteText(vm, ctx.gpr[4], text);
  ctx.gpr[2] = static_cast<u32>(text.size());
  return Outcome::Done;
}

Outcome Vsprintf(Vm& vm, Context& ctx) {
  const std::string text = Format(vm, ctx.gpr[5], VaList(vm, ctx.gpr[6]));
  WriteText(vm, ctx.gpr[4], text);
  ctx.gpr[2] = static_cast<u32>(text.size());
  return Outcome::Done;
}

}  // namespace zo2zori::iop
