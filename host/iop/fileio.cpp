// The file I/O service. Only "cdrom" paths exist: they are looked up in the disc image's ISO 9660
// tree and read from the image. Two request layouts: one with a 16-byte header (semaphore to
// signal and where to store the result), and an older one whose result is the RPC reply; the
// first open request tells which one the game uses.
#include "host/iop/fileio.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "host/base/notes.h"
#include "host/base/shown_path.h"
#include "host/base/reset.h"
#include "host/disc/disc.h"
#include "host/iop/iop.h"
#include "host/iop/loadfile.h"
#include "host/kernel/threads.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

constexpr u32 kServer = 0x80000001;
constexpr u32 kSector = 2048;
constexpr u32 kChunkSectors = 512;  // a read goes to guest memory 1 MiB at a time

constexpr i32 kNotImplemented = -1;
constexpr i32 kNotFound = -2;
constexpr i32 kReadFailed = -5;
constexpr i32 kBadHandle = -9;

struct OpenFile {
  Disc::File location;
  u32 position;
};

std::map<i32, OpenFile>& Files() {
  static std::map<i32, OpenFile> files;
  return files;
}

i32 next = 3;
i32 old = -1;  // -1 undecided, 1 the old layout, 0 the header layout

void ResetFileIo() {
  Files().clear();
  next = 3;
  old = -1;
}

const testing::ResetHook kReset("fileio", 10, ResetFileIo);

i32 Open(const std::vector<u8>& request) {
  if (request.size() < 20) return kNotFound;
  std::string path;
  for (size_t i = 20; i < request.size() && i < 20 + 1024 && request[i] != 0; ++i) {
    path.push_back(static_cast<char>(request[i]));
  }
  const size_t colon = path.find(':');
  const std::string device = colon == std::string::npos ? std::string() : path.substr(0, colon);
  const std::string name = colon == std::string::npos ? path : path.substr(colon + 1);
  Disc& disc = GuestDisc();
  Disc::File location{};
  if (device.rfind("cdrom", 0) == 0 && disc.HasImage() && disc.Find(name, &location)) {
    Files()[next] = OpenFile{location, 0};
    Note("open " + path, "file I/O: open " + ShownPath(path));
    return next++;
  }
  Note("open " + path, "file I/O: open " + ShownPath(path) + " (not found)");
  return kNotFound;
}

i32 Close(const std::vector<u8>& request) {
  return Files().erase(static_cast<i32>(PacketWord(request, 12))) != 0 ? 0 : kBadHandle;
}

i32 Read(const std::vector<u8>& request) {
  const auto it = Files().find(static_cast<i32>(PacketWord(request, 12)));
  if (it == Files().end()) return kBadHandle;
  const u32 destination = PacketWord(request, 16);
  const u32 count = PacketWord(request, 20);
  OpenFile& file = it->second;
  const u32 remaining = file.location.size > file.position ? file.location.size - file.position : 0;
  const u32 length = remaining < count ? remaining : count;
  if (length == 0) return 0;
  // The sectors that hold [position, position + length).
  const u64 first = file.position / kSector;
  const u64 last = (u64{file.position} + length + kSector - 1) / kSector;
  const u64 start = file.location.first_sector + first;
  const u64 sectors = last - first;
  if (start + sectors > 0x100000000ull) return kReadFailed;
  Disc& disc = GuestDisc();
  std::vector<u8> buffer;
  try {
    buffer.assign(static_cast<size_t>(std::min<u64>(sectors, kChunkSectors) * kSector), 0);
  } catch (const std::bad_alloc&) {
    throw Unimplemented{"file I/O: a read buffer does not fit in host memory"};
  }
  // A long read first makes sure that its last sector is there, so that a read past the disc's
  // end fails before any of it reaches guest memory.
  if (sectors > kChunkSectors && !disc.Read(static_cast<u32>(start + sectors - 1), 1, buffer.data())) {
    return kReadFailed;
  }
  Memory& memory = GuestMemory();
  u64 skip = file.position - first * kSector;  // bytes of the first sector before the position
  u64 copied = 0;
  for (u64 done = 0; done < sectors;) {
    const u32 n = static_cast<u32>(std::min<u64>(sectors - done, kChunkSectors));
    std::memset(buffer.data(), 0, u64{n} * kSector);
    if (!disc.Read(static_cast<u32>(start + done), n, buffer.data())) return kReadFailed;
    const u64 take = std::min<u64>(u64{n} * kSector - skip, length - copied);
    memory.WriteBytes(destination + static_cast<u32>(copied), buffer.data() + skip, take);
    copied += take;
    skip = 0;
    done += n;
  }
  file.position += length;
  return static_cast<i32>(length);
}

i32 Seek(const std::vector<u8>& request) {
  const auto it = Files().find(static_cast<i32>(PacketWord(request, 12)));
  if (it == Files().end()) return kBadHandle;
  OpenFile& file = it->second;
  const i64 offset = static_cast<i32>(PacketWord(request, 16));
  const u32 origin = PacketWord(request, 20);
  const i64 base = origin == 0 ? 0 : origin == 1 ? i64{file.position} : i64{file.location.size};
  const i64 position = offset + base > 0 ? offset + base : 0;
  file.position = static_cast<u32>(position);
  return static_cast<i32>(file.position);
}

i32 Serve(u32 procedure, const std::vector<u8>& request) {
  switch (procedure) {
    case 0:
      return Open(request);
    case 1:
      return Close(request);
    case 2:
      return Read(request);
    case 4:
      return Seek(request);
    default:
      Note("fileio " + std::to_string(procedure),
           "file I/O: procedure " + std::to_string(procedure) + " (not implemented: fails)");
      return kNotImplemented;
  }
}

std::vector<u8> Answer(i32 value) { return PacketWords({static_cast<u32>(value)}); }

std::vector<u8> FileIo(u32 procedure, const std::vector<u8>& request) {
  if (procedure == 255) {
    std::vector<u8> reply(8, 0);
    std::memcpy(reply.data(), IopRelease(), 4);
    return reply;
  }
  if (old < 0 && procedure == 0 && request.size() >= 9) {
    old = 0;
    for (size_t i = 4; i < request.size() && i < 20; ++i) {
      if (request[i] == ':') old = 1;
    }
  }
  if (old == 1) {
    // The old layout's words move to 12, 16 and 20; an open's path to 20.
    std::vector<u8> converted(12, 0);
    if (procedure == 0) {
      converted.insert(converted.end(), request.begin(), request.begin() + std::min<size_t>(4, request.size()));
      converted.resize(20, 0);
      if (request.size() > 4) converted.insert(converted.end(), request.begin() + 4, request.end());
    } else {
      converted.insert(converted.end(), request.begin(), request.end());
    }
    return Answer(Serve(procedure, converted));
  }
  const i32 result = Serve(procedure, request);
  if (request.size() >= 8 && PacketWord(request, 4) != 0) {
    GuestMemory().Write(PacketWord(request, 4), static_cast<u32>(result), 4);
  }
  if (request.size() >= 4 && static_cast<i32>(PacketWord(request, 0)) > 0) SignalSemaphore(PacketWord(request, 0));
  return Answer(1);
}

}  // namespace

void InstallFileIo() { RegisterRpcServer(kServer, FileIo); }

}  // namespace zo2zori
