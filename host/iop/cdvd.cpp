// The CD/DVD service. Each read is complete when its handler returns; only the due time of the
// RPC end that tells the guest so models the drive.
#include "host/iop/cdvd.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "host/base/notes.h"
#include "host/base/shown_path.h"
#include "host/disc/disc.h"
#include "host/iop/fileio.h"
#include "host/iop/iop.h"
#include "host/iop/iopheap.h"
#include "host/iop/loadfile.h"
#include "host/iop/mcserv.h"
#include "host/kernel/timers.h"
#include "host/window/dbc.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

// Answers the guest's CD/DVD RPC calls, each handler turning a request packet into a reply packet.
// NCommand checks the request size and passes reads to ReadToEe or ReadToIop; both copy through
// ReadToGuest and then delay the reply by ReadTimeNs. SearchFile gives the guest a file's first
// sector and size, and SCommand answers clock and disc type queries.
constexpr u32 kIopRam = 0x1C000000;
constexpr u32 kIopRamSize = 0x200000;
// Reads up to this size go through one buffer; a longer one cannot fit any guest memory region
// and is copied chunk by chunk until it leaves guest memory.
constexpr u64 kWholeRead = 32u << 20;
constexpr u32 kChunkSectors = 256;
constexpr u64 kVirtualEpoch = 1094558400;  // 2004-09-07 12:00:00 UTC

// Buffer sizes, guest addresses and reply delays all rest on this figure, so it must agree with
// what ReadPattern writes for the same pattern.
u32 BytesPerSector(u32 pattern) { return pattern == 1 ? 2328 : pattern == 2 ? 2340 : 2048; }

// At speed 1 one 2048-byte sector takes 555555 + 2000000 = 2555555 ns; with FastDisc it takes 4882
// + 50000 = 54882 ns. The product with 1000000000 fits 64 bits up to about 18 GB.
u64 ReadTimeNs(u64 bytes) {
  // The environment is read once, on the first call. Text that is not a number, NaN and values
  // below 1 all give 1.0, so the setting can shorten a read but not lengthen it.
  static const double speed = [] {
    const char* text = std::getenv("ZO2ZORI_DISC_SPEED");
    if (text == nullptr) return 1.0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || std::isnan(value) || value < 1.0) return 1.0;
    return value;
  }();
  if (FastDisc()) return bytes * 1000000000ull / 419430400ull + 50000;
  return static_cast<u64>(static_cast<double>(bytes * 1000000000ull / 3686400ull + 2000000ull) / speed);
}

std::vector<u8> CdInit(u32, const std::vector<u8>&) { return PacketWords({1}); }

std::vector<u8> DiskReady(u32, const std::vector<u8>&) {
  std::vector<u8> reply(4, 0);
  reply[0] = GuestDisc().HasImage() ? 2 : 6;
  return reply;
}

[[noreturn]] void NoHostMemory(u64 size) {
  throw Unimplemented{"CD: a read buffer of " + std::to_string(size) + " bytes does not fit in host memory"};
}

// Reads count sectors from first in the pattern's layout and writes them at address of guest
// memory. False (nothing written) when the disc does not hold them all.
bool ReadToGuest(u32 first, u32 count, u32 pattern, u32 address) {
  Disc& disc = GuestDisc();
  if (!disc.HasImage()) return false;
  const u64 per_sector = BytesPerSector(pattern);
  const u64 size = u64{count} * per_sector;
  // Done in 64 bits so that the sum cannot wrap. A read ending exactly at sector 0xFFFFFFFF
  // passes, and the 32-bit first + count - 1 below is then exact.
  if (u64{first} + count > 0x100000000ull) return false;
  // The last sector first: a read past the disc's end fails before it allocates or copies.
  u8 last[2352];
  if (count != 0 && !disc.ReadPattern(first + count - 1, 1, pattern, last)) return false;
  std::vector<u8> buffer;
  try {
    if (size <= kWholeRead) {
      buffer.assign(size, 0);
      // The whole read lands in the buffer before guest memory is touched, so a failure here
      // leaves the guest's bytes as they were.
      if (!disc.ReadPattern(first, count, pattern, buffer.data())) return false;
      GuestMemory().WriteBytes(address, buffer.data(), size);
      return true;
    }
    buffer.assign(kChunkSectors * per_sector, 0);
  } catch (const std::bad_alloc&) {
    NoHostMemory(size);
  }
  for (u32 done = 0; done < count;) {
    // The last chunk may be short: 16385 sectors of 2048 bytes, one more than kWholeRead holds, go
    // as 64 chunks of 256 and one of 1.
    const u32 n = count - done < kChunkSectors ? count - done : kChunkSectors;
    if (!disc.ReadPattern(first + done, n, pattern, buffer.data())) return false;
    GuestMemory().WriteBytes(address + static_cast<u32>(u64{done} * per_sector), buffer.data(), n * per_sector);
    done += n;
  }
  return true;
}

std::vector<u8> ReadToEe(const std::vector<u8>& request) {
  const u32 first = PacketWord(request, 0);
  const u32 count = PacketWord(request, 4);
  const u32 destination = PacketWord(request, 8);
  // One byte inside the word at 12. It is read unchecked because NCommand lets only requests of 20
  // bytes or more through.
  const u32 pattern = request[14];
  const u32 clear = PacketWord(request, 16);
  const u64 size = u64{count} * BytesPerSector(pattern);
  const bool done = ReadToGuest(first, count, pattern, destination);
  const std::string key = "cd read " + std::to_string(first) + " " + std::to_string(destination);
  if (Noting(key)) {
    char text[160];
    std::snprintf(text, sizeof text, "CD: read %u sectors at %u to 0x%08X (pattern %u, ends 0x%08X)%s", count, first,
                  destination, pattern, clear, done ? "" : " - past the disc's end");
    Note(key, text);
  }
  if (!done) return PacketWords({0});
  // Cleared only after the data is in place; a failed read leaves these 16 bytes alone. An address
  // of 0 means there is nothing to clear.
  if (clear != 0) {
    static const u8 kZeros[16] = {};
    GuestMemory().WriteBytes(clear, kZeros, sizeof kZeros);
  }
  DelayRpcReply(ReadTimeNs(size));
  return PacketWords({1});
}

std::vector<u8> ReadToIop(const std::vector<u8>& request) {
  const u32 first = PacketWord(request, 0);
  const u32 count = PacketWord(request, 4);
  // Wraps the address into the 2 MiB of IOP memory, so that it becomes an offset from kIopRam.
  const u32 address = PacketWord(request, 8) & 0x1FFFFF;
  // A request of 12 to 15 bytes is accepted without this field and reads plain 2048-byte sectors.
  const u32 pattern = request.size() >= 16 ? request[14] : 0;
  const u64 size = u64{count} * BytesPerSector(pattern);
  // The sum is 64-bit and is tested before the disc is touched. One 2048-byte sector at 0x1FF800
  // ends exactly at 0x200000 and fits; two are refused.
  const bool done = address + size <= kIopRamSize && ReadToGuest(first, count, pattern, kIopRam + address);
  const std::string key = "cd read iop " + std::to_string(first);
  if (Noting(key)) {
    char text[160];
    std::snprintf(text, sizeof text, "CD: read %u sectors at %u into IOP memory at 0x%06X%s", count, first, address,
                  done ? "" : " - failed");
    Note(key, text);
  }
  if (!done) return PacketWords({0});
  DelayRpcReply(ReadTimeNs(size));
  return PacketWords({1});
}

// The size checks here are what the read handlers rely on: the last word ReadToEe uses ends at
// byte 20, the last one ReadToIop requires at byte 12.
std::vector<u8> NCommand(u32 procedure, const std::vector<u8>& request) {
  switch (procedure) {
    case 1:
      return request.size() < 20 ? PacketWords({0}) : ReadToEe(request);
    case 13:
      return request.size() < 12 ? PacketWords({0}) : ReadToIop(request);
    case 14:
      return PacketWords({2});
    default:
      Note("cd ncmd " + std::to_string(procedure),
           "CD: N-command " + std::to_string(procedure) + " (answered with zeros)");
      return {};
  }
}

// Keeps the two lowest decimal digits, one per nibble: 59 becomes 0x59.
u8 Bcd(int value) { return static_cast<u8>((value / 10 % 10) << 4 | (value % 10)); }

std::vector<u8> Clock() {
  std::tm t{};
  if (VirtualClock()) {
    // Under the virtual clock the time is kVirtualEpoch plus elapsed whole seconds, split as UTC
    // so that the host's time zone has no effect. The real clock below gives local time.
    const std::time_t when = static_cast<std::time_t>(ClockNs() / 1000000000ull + kVirtualEpoch);
    gmtime_r(&when, &t);
  } else {
    const std::time_t when = std::time(nullptr);
    localtime_r(&when, &t);
  }
  std::vector<u8> reply = PacketWords({1});
  // tm_mon counts from 0, hence the + 1. tm_year counts from 1900, so 2004 is 104 and is stored as
  // 0x04. These 8 bytes follow the status word, making a 12-byte reply.
  const u8 record[8] = {0, Bcd(t.tm_sec), Bcd(t.tm_min), Bcd(t.tm_hour), 0, Bcd(t.tm_mday), Bcd(t.tm_mon + 1),
                        Bcd(t.tm_year % 100)};
  reply.insert(reply.end(), record, record + 8);
  return reply;
}

std::vector<u8> SCommand(u32 procedure, const std::vector<u8>&) {
  switch (procedure) {
    case 1:
      return Clock();
    case 3: {
      Disc& disc = GuestDisc();
      std::vector<u8> reply(4, 0);
      reply[0] = !disc.HasImage() ? 0 : disc.IsCd() ? 18 : 20;
      return reply;
    }
    case 4:
      return PacketWords({0});
    case 5:
      return PacketWords({1, 0});
    case 34:
      return PacketWords({1});
    default:
      Note("cd scmd " + std::to_string(procedure),
           "CD: S-command " + std::to_string(procedure) + " (answered with zeros)");
      return {};
  }
}

std::vector<u8> SearchFile(u32, const std::vector<u8>& request) {
  // Even the short layout needs 292 bytes, as its record address occupies bytes 288 to 291.
  if (request.size() <= 291) {
    Note("cd search size", "CD: search request of " + std::to_string(request.size()) +
                               " bytes, a layout the host does not know: answered not found");
    return PacketWords({0});
  }
  const bool short_layout = request.size() < 296;
  const size_t name_at = short_layout ? 32 : 36;
  const u32 record = PacketWord(request, short_layout ? 288 : 292);
  std::string name;
  // The name field may lack a terminator, so the loop also stops after 256 bytes. That is where
  // the record address starts in both layouts: 32 + 256 = 288 and 36 + 256 = 292.
  for (size_t i = name_at; i < name_at + 256 && request[i] != 0; ++i) name.push_back(static_cast<char>(request[i]));
  Disc& disc = GuestDisc();
  Disc::File file{};
  const bool found = disc.HasImage() && disc.Find(name, &file);
  Note("cd search " + name, "CD: search " + ShownPath(name) + (found ? "" : " (not found)"));
  if (!found) return PacketWords({0});
  Memory& memory = GuestMemory();
  memory.Write(record, file.first_sector, 4);
  memory.Write(record + 4, file.size, 4);
  // The record holds only the last path component: "\DIR\A.BIN;1" gives "A.BIN;1".
  const size_t cut = name.find_last_of("\\/");
  const std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
  // At most 16 name bytes are stored and the rest of the 24 are zeroed, so a longer name is cut
  // but still ends in a zero. With the two words before it the record takes 32 bytes.
  for (u32 i = 0; i < 24; ++i)
    memory.Write(record + 8 + i, i < 16 && i < last.size() ? static_cast<u8>(last[i]) : 0, 1);
  return PacketWords({1});
}

}  // namespace

// The handlers above are reachable only through these registrations, and DiskReady serves two
// server numbers. A new CD/DVD handler needs its own line here.
void InstallIopServers() {
  InstallFileIo();
  InstallLoadFile();
  InstallDbc();
  InstallIopHeap();
  InstallMcserv();
  RegisterRpcServer(0x8000059C, DiskReady);
  RegisterRpcServer(0x8000059A, DiskReady);
  RegisterRpcServer(0x80000592, CdInit);
  RegisterRpcServer(0x80000595, NCommand);
  RegisterRpcServer(0x80000597, SearchFile);
  RegisterRpcServer(0x80000593, SCommand);
}

}  // namespace zo2zori
