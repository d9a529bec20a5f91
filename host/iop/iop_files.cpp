// IOP file and disc access for the interpreted modules (ioman, cdvdman): files of the guest disc's
// ISO 9660 file system, opened through "cdrom...:" paths only, and raw sector reads of the image.
// Nothing is written and no other device exists. Every call completes at once (no drive timing).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/base/notes.h"
#include "host/base/shown_path.h"
#include "host/disc/disc.h"
#include "host/iop/iop_libs.h"
#include "host/iop/iop_vm.h"

namespace zo2zori::iop {
namespace {

// The call results a guest sees on failure. Result keeps the low 32 bits, so -2 reaches the guest
// as 0xFFFFFFFE.
constexpr i32 kNoFile = -2;
constexpr i32 kIoError = -5;
constexpr i32 kBadDescriptor = -9;
constexpr i32 kBadAddress = -14;
constexpr i32 kNoDevice = -19;
constexpr i32 kInvalid = -22;
constexpr i32 kTooManyFiles = -24;

// Descriptors run from 2 to 15, so at most 14 files are open at once.
constexpr i32 kFirstDescriptor = 2;
constexpr i32 kLastDescriptor = 15;
constexpr u32 kSector = 2048;
// Must stay a power of two: kRam - 1 serves as the mask that turns an address into an offset in
// IOP RAM.
constexpr u32 kRam = 0x200000;

// Takes 64 bits so that negative error codes, unsigned byte counts and file positions all pass
// through one function; v0 gets the low 32 bits.
void Result(Context& ctx, i64 value) { ctx.gpr[2] = static_cast<u32>(value); }

// n bytes at address lie wholly in IOP RAM.
bool RangeInRam(u32 address, u64 n) { return Vm::ByteInRam(address) && kRam - (address & (kRam - 1)) >= n; }

IoFile* FindFile(Vm& vm, u32 descriptor) {
  auto it = vm.files.find(static_cast<i32>(descriptor));
  return it == vm.files.end() ? nullptr : &it->second;
}

std::string Hex(u32 value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

}  // namespace

Outcome IoOpen(Vm& vm, Context& ctx) {
  const std::string path = vm.String(ctx.gpr[4], 1024);
  // Takes the lowest free descriptor. The search comes before any look at the path, so with all of
  // them in use even a bad path gives kTooManyFiles.
  i32 descriptor = kFirstDescriptor;
  while (descriptor <= kLastDescriptor && vm.files.count(descriptor) != 0) ++descriptor;
  if (descriptor > kLastDescriptor) {
    Result(ctx, kTooManyFiles);
    return Outcome::Done;
  }
  const std::string key = "ioman open " + path;
  const size_t colon = path.find(':');
  // Only the first five characters and a colon somewhere are tested, so "cdrom0:" and "cdrom:"
  // both pass. Everything after the first colon is the path looked up on the disc.
  if (colon == std::string::npos || path.compare(0, 5, "cdrom") != 0) {
    Note(key, "IOP ioman: open " + ShownPath(path) + " (no such device: fails)");
    Result(ctx, kNoDevice);
    return Outcome::Done;
  }
  Disc& disc = GuestDisc();
  Disc::File file{};
  if (!disc.HasImage() || !disc.Find(path.substr(colon + 1), &file)) {
    Note(key, "IOP ioman: open " + ShownPath(path) + " (not found)");
    Result(ctx, kNoFile);
    return Outcome::Done;
  }
  Note(key, "IOP ioman: open " + ShownPath(path));
  vm.files[descriptor] = IoFile{file, 0, static_cast<i32>(ctx.gpr[5])};
  Result(ctx, descriptor);
  return Outcome::Done;
}

Outcome IoClose(Vm& vm, Context& ctx) {
  // erase returns the number of entries removed, so closing a descriptor twice gives
  // kBadDescriptor the second time.
  Result(ctx, vm.files.erase(static_cast<i32>(ctx.gpr[4])) != 0 ? 0 : kBadDescriptor);
  return Outcome::Done;
}

Outcome IoRead(Vm& vm, Context& ctx) {
  IoFile* f = FindFile(vm, ctx.gpr[4]);
  const u32 destination = ctx.gpr[5];
  const i32 count = static_cast<i32>(ctx.gpr[6]);
  if (f == nullptr) {
    Result(ctx, kBadDescriptor);
    return Outcome::Done;
  }
  if (count < 0) {
    Result(ctx, kInvalid);
    return Outcome::Done;
  }
  // The comparison keeps the unsigned subtraction from wrapping when the position is at the end. A
  // 3000-byte file at position 2500 has 500 bytes left, so a request for 1000 returns 500.
  const u32 left = f->position < f->file.size ? f->file.size - f->position : 0;
  const u32 n = std::min(static_cast<u32>(count), left);
  // Tested before the destination, so a read at the end of the file returns 0 whatever the address
  // is.
  if (n == 0) {
    Result(ctx, 0);
    return Outcome::Done;
  }
  if (!RangeInRam(destination, n)) {
    Result(ctx, kBadAddress);
    return Outcome::Done;
  }
  // The disc is read in whole sectors, so the range is widened to cover the request. Position 2000
  // with n = 100 gives first = 0 and sectors = 4147 / 2048 = 2; the copy below then starts at byte
  // 2000 of the buffer.
  const u64 first = f->position / kSector;
  const u64 sectors = (u64{f->position} + n + kSector - 1) / kSector - first;
  const u64 start = u64{f->file.first_sector} + first;
  std::vector<u8> buffer(sectors * kSector, 0);
  // The 64-bit sum is tested before the sector numbers are narrowed to 32 bits.
  if (start + sectors > 0xFFFFFFFFull ||
      !GuestDisc().Read(static_cast<u32>(start), static_cast<u32>(sectors), buffer.data())) {
    Result(ctx, kIoError);
    return Outcome::Done;
  }
  std::memcpy(vm.At(destination), buffer.data() + f->position % kSector, n);
  // The position moves only after a successful copy, so a failed read can be repeated from the
  // same place.
  f->position += n;
  Result(ctx, n);
  return Outcome::Done;
}

Outcome IoLseek(Vm& vm, Context& ctx) {
  IoFile* f = FindFile(vm, ctx.gpr[4]);
  const i64 offset = static_cast<i32>(ctx.gpr[5]);
  const u32 whence = ctx.gpr[6];
  if (f == nullptr) {
    Result(ctx, kBadDescriptor);
    return Outcome::Done;
  }
  if (whence > 2) {
    Result(ctx, kInvalid);
    return Outcome::Done;
  }
  // The sum is made in signed 64 bits, so neither a negative offset nor a large size wraps. In a
  // 5000-byte file, whence 2 with offset -1000 gives 4000.
  const i64 base = whence == 0 ? 0 : whence == 1 ? i64{f->position} : i64{f->file.size};
  i64 position = base + offset;
  if (position < 0) {
    Result(ctx, kInvalid);
    return Outcome::Done;
  }
  // A seek past the end stops at the end, while one before the start fails and leaves the position
  // alone.
  if (position > i64{f->file.size}) position = f->file.size;
  f->position = static_cast<u32>(position);
  Result(ctx, position);
  return Outcome::Done;
}

Outcome IoIoctl(Vm& vm, Context& ctx) {
  if (FindFile(vm, ctx.gpr[4]) == nullptr) {
    Result(ctx, kBadDescriptor);
    return Outcome::Done;
  }
  const u32 request = ctx.gpr[5];
  // Request 1 succeeds on any open descriptor and stores a zero word at a2, unless a2 is null.
  if (request == 1) {
    if (ctx.gpr[6] != 0) vm.Write(ctx.gpr[6], 0);
    Result(ctx, 0);
    return Outcome::Done;
  }
  Note("ioman ioctl " + Hex(request), "IOP ioman: ioctl " + Hex(request) + " (not implemented: fails)");
  Result(ctx, kIoError);
  return Outcome::Done;
}

// The read is synchronous; the destination range is checked before any buffer is taken, so a
// guest-chosen count can neither overflow the size nor write outside IOP RAM (the call fails).
Outcome CdRead(Vm& vm, Context& ctx) {
  const u32 sector = ctx.gpr[4], count = ctx.gpr[5], destination = ctx.gpr[6], mode = ctx.gpr[7];
  // The pattern is the third byte of the record at a3, with the address masked into the RAM array;
  // a null record means pattern 0. Patterns 1 and 2 change the bytes stored per sector, and any
  // other value uses 2048.
  const u32 pattern = mode != 0 ? vm.ram[(mode + 2) & (kRam - 1)] : 0;
  const u64 per_sector = pattern == 1 ? 2328 : pattern == 2 ? 2340 : kSector;
  // 64 bits are needed here: a count of 0x200000 at 2048 bytes is 0x100000000, which would be 0 in
  // 32 bits and pass the range check.
  const u64 total = u64{count} * per_sector;
  Disc& disc = GuestDisc();
  // Failure is set first, so each early return below reports 0; only a finished copy changes it to
  // 1.
  Result(ctx, 0);
  if (!RangeInRam(destination, total) || !disc.HasImage()) return Outcome::Done;
  std::vector<u8> buffer(total, 0);
  if (!disc.ReadPattern(sector, count, pattern, buffer.data())) return Outcome::Done;
  if (total != 0) std::memcpy(vm.At(destination), buffer.data(), total);
  Result(ctx, 1);
  return Outcome::Done;
}

Outcome CdGetError(Vm&, Context& ctx) {
  Result(ctx, 0);
  return Outcome::Done;
}

// CdRead has finished by the time it returns, so there is never a read left to wait for.
Outcome CdSync(Vm&, Context& ctx) {
  Result(ctx, 0);
  return Outcome::Done;
}

Outcome CdGetDiskType(Vm&, Context& ctx) {
  Result(ctx, GuestDisc().IsCd() ? 0x12 : 0x14);
  return Outcome::Done;
}

Outcome CdDiskReady(Vm&, Context& ctx) {
  Result(ctx, 2);
  return Outcome::Done;
}

}  // namespace zo2zori::iop
