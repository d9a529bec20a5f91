// Disc images (ISO, raw 2352-byte BIN, CUE sheet, "fd:N", CHD, in memory), sector reads in the
// CD/DVD library's sizes, the ISO 9660 lookup with SYSTEM.CNF and the boot executable check, and
// the overlay files and patched sectors that reads serve before the image.
//
// The image is untrusted: every size from it is taken in 64 bits, an extent is checked against
// what can be read before anything is allocated for it, and a directory walk stops at a record
// shorter than a record header or running past its sector. A lookup reads each directory a
// sector at a time up to the match, and refuses a directory larger than any real one and a path
// longer or deeper than any on a disc, with a reason that names them. The small text files (a
// CUE sheet beside the image, SYSTEM.CNF on it) are read only up to kMaxTextFile bytes, and the
// boot executable's digest is taken a piece at a time, so no size an image claims is allocated
// whole for them. Only regular files (or block devices) are opened as images, without blocking:
// a FIFO or a character device under an image's name is refused at once.
#include "host/disc/disc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/base/sha256.h"
#include "host/base/shown_path.h"
#include "host/disc/chd.h"

namespace zo2zori {
namespace {

constexpr u32 kSector = 2048;
constexpr u32 kRawSector = 2352;
constexpr u32 kChdFrame = 2448;  // 2352 sector bytes and 96 subchannel bytes
constexpr u32 kNoHunk = 0xFFFFFFFF;
constexpr u32 kCdSectorLimit = 360000;
// No CHD writer makes hunks near this size; a header claiming more is refused before its hunk
// buffer is allocated.
constexpr u32 kMaxHunkBytes = 16u << 20;
constexpr u32 kRecordHeader = 33;  // a directory record's bytes before its name
// No real disc has a directory of more than a few MiB, and no path longer than the guest's
// 256-byte names or deeper than ISO 9660's eight levels: a lookup past these bounds (each well
// above what a disc needs) is refused before it reads anything more, so that a directory
// claiming 4 GiB, or one that lists itself under a path of thousands of names, costs nothing.
constexpr u32 kMaxDirectoryBytes = 4u << 20;
constexpr size_t kMaxPathBytes = 1024;
constexpr size_t kMaxPathDepth = 32;
// A CUE sheet is a few lines for each track, SYSTEM.CNF a few lines: larger ones are refused.
constexpr u64 kMaxTextFile = 64 << 10;
// The boot executable's digest is taken this many sectors at a time.
constexpr u32 kDigestSectors = 512;

u32 Le32(const u8* p) { return u32{p[0]} | (u32{p[1]} << 8) | (u32{p[2]} << 16) | (u32{p[3]} << 24); }

void PutBoth32(u8* p, u32 v) {
  for (int i = 0; i < 4; ++i) {
    p[i] = static_cast<u8>(v >> (8 * i));
    p[7 - i] = static_cast<u8>(v >> (8 * i));
  }
}

void PutBoth16(u8* p, u16 v) {
  p[0] = static_cast<u8>(v);
  p[1] = static_cast<u8>(v >> 8);
  p[2] = static_cast<u8>(v >> 8);
  p[3] = static_cast<u8>(v);
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string s) {
  for (char& c : s) c = Upper(c);
  return s;
}

// The form names are compared in: no version suffix, no trailing dot, upper case.
std::string Bare(std::string name) {
  const size_t semicolon = name.find(';');
  if (semicolon != std::string::npos) name.resize(semicolon);
  if (!name.empty() && name.back() == '.') name.pop_back();
  return UpperCase(std::move(name));
}

bool IsPrimaryVolumeDescriptor(const u8* sector) {
  return sector[0] == 1 && std::memcmp(sector + 1, "CD001", 5) == 0;
}

u64 SectorsOf(u64 bytes) { return (bytes + kSector - 1) / kSector; }

// Splits text at CR or LF (empty lines included).
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

// Opens path for reading without blocking (a FIFO would wait for a writer) and keeps it only when
// it is a regular file, or also a block device when devices is set; -1 otherwise. *info gets
// the file's status.
int OpenFileOnly(const std::string& path, bool devices, struct stat* info) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, info) != 0 || !(S_ISREG(info->st_mode) || (devices && S_ISBLK(info->st_mode)))) {
    ::close(fd);
    return -1;
  }
  // Reads of the file itself block as usual.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// A CUE sheet whole: false (and a line naming the file when it is too large) when it is not a
// regular file, cannot be read or holds more than kMaxTextFile bytes.
bool ReadSheet(const std::string& path, std::string* out) {
  struct stat info {};
  const int fd = OpenFileOnly(path, false, &info);
  if (fd < 0) return false;
  out->clear();
  char buffer[4096];
  bool ok = true;
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    out->append(buffer, static_cast<size_t>(n));
    if (out->size() > kMaxTextFile) {
      std::fprintf(stderr, "[disc] %s: not read as a CUE sheet, it is larger than %llu KiB\n", ShownPath(path).c_str(),
                   static_cast<unsigned long long>(kMaxTextFile >> 10));
      ok = false;
      break;
    }
  }
  ::close(fd);
  return ok;
}

// The BIN a CUE sheet names in its first FILE line, inside the sheet's folder; empty when the
// sheet has none.
std::string CueBinPath(const std::string& cue_path, const std::string& sheet) {
  for (const std::string& raw : Lines(sheet)) {
    size_t at = raw.find_first_not_of(" \t");
    if (at == std::string::npos) continue;
    const std::string line = raw.substr(at);
    if (line.size() < 5 || UpperCase(line.substr(0, 5)) != "FILE ") continue;
    std::string rest = line.substr(5);
    at = rest.find_first_not_of(" \t");
    rest = at == std::string::npos ? std::string() : rest.substr(at);
    std::string name;
    if (!rest.empty() && rest[0] == '"') {
      const size_t close = rest.find('"', 1);
      name = rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else {
      name = rest.substr(0, rest.find_first_of(" \t"));
    }
    const size_t slash = cue_path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : cue_path.substr(0, slash + 1);
    return folder + name;
  }
  return {};
}

// Within the folder (or the folder itself) at root?
bool Under(const std::string& path, const char* root) {
  const size_t n = std::strlen(root);
  return path.compare(0, n, root) == 0 && (path.size() == n || path[n] == '/');
}

// The file a sheet's FILE names, with every symbolic link followed: false unless it is a regular
// file outside /proc and /dev. A sheet is outside input: it must not reach a descriptor the
// program holds (/proc/self/fd/N, however the path climbs there), a device or a pipe.
bool ResolveSheetFile(std::string* path) {
  char* resolved = ::realpath(path->c_str(), nullptr);
  if (resolved == nullptr) return false;
  const std::string real = resolved;
  std::free(resolved);
  struct stat info {};
  if (Under(real, "/proc") || Under(real, "/dev") || ::stat(real.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return false;
  }
  *path = real;
  return true;
}

// "fd:" and a decimal number: the descriptor, else -1.
int DescriptorOf(const std::string& path) {
  if (path.size() <= 3 || path.compare(0, 3, "fd:") != 0) return -1;
  long value = 0;
  for (size_t i = 3; i < path.size(); ++i) {
    if (path[i] < '0' || path[i] > '9') return -1;
    value = value * 10 + (path[i] - '0');
    if (value > 0x7FFFFFFF) return -1;
  }
  return static_cast<int>(value);
}

}  // namespace

struct Disc::State {
  std::vector<Overlaid> overlays;
  std::map<u32, std::vector<u8>> patched;  // sector -> its 2048 bytes (node addresses are stable)
  u32 next_free_sector = 0;
  std::FILE* file = nullptr;
  std::vector<u8> memory;
  std::mutex read_lock;
  chd_file* chd = nullptr;
  std::vector<u8> hunk;
  u32 cached_hunk = kNoHunk;
  u32 chd_frame = 0;
  u32 chd_sector = 0;
  u32 chd_pregap = 0;
  u64 image_size = 0;
  u32 data_offset = 0;
  u32 sector_count = 0;

  std::vector<Overlaid> registered;  // test-only overlay files, placed by every Open
  std::atomic<u64> file_reads{0};
  std::atomic<u64> hunk_reads{0};

  void Close() {
    if (chd != nullptr) chd_close(chd);
    chd = nullptr;
    if (file != nullptr) std::fclose(file);
    file = nullptr;
    std::vector<u8>().swap(memory);
    std::vector<u8>().swap(hunk);
    cached_hunk = kNoHunk;
    chd_frame = chd_sector = chd_pregap = 0;
    image_size = 0;
    data_offset = 0;
    sector_count = 0;
    overlays.clear();
    patched.clear();
    next_free_sector = 0;
    file_reads = 0;
    hunk_reads = 0;
  }

  // The first sector past everything a read can give: the image, overlay files, patched sectors.
  u64 ReadableEnd() const {
    u64 end = sector_count;
    for (const Overlaid& o : overlays) end = std::max<u64>(end, u64{o.first_sector} + o.sector_count);
    if (!patched.empty()) end = std::max<u64>(end, u64{patched.rbegin()->first} + 1);
    return end;
  }
};

Disc::Disc() : state_(std::make_unique<State>()) {}

Disc::~Disc() { state_->Close(); }

namespace {

// The raw sector sync test at the start of raw sector 16: the data offset it finds, or 0.
u32 SyncOffset(Disc& disc, u64 image_size) {
  if (image_size < 0x9C30) return 0;
  u8 head[16];
  if (!disc.ReadBytes(0x9300, sizeof head, head)) return 0;
  static const u8 kSync[12] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
  if (std::memcmp(head, kSync, sizeof kSync) != 0) return 0;
  if (head[15] == 1) return 16;
  if (head[15] == 2) return 24;
  return 0;
}

u32 SectorCountOf(u64 image_size, u32 data_offset) {
  const u64 count = image_size / (data_offset != 0 ? kRawSector : kSector);
  return count > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<u32>(count);
}

}  // namespace

bool Disc::Open(const std::string& requested) {
  State& s = *state_;
  s.Close();
  std::string path = requested;

  // A sheet's FILE names a file beside it, never a descriptor ("fd:N" there is a file name).
  bool from_sheet = false;
  if (path.size() > 4 && UpperCase(path.substr(path.size() - 4)) == ".CUE") {
    std::string sheet;
    if (!ReadSheet(path, &sheet)) return false;
    path = CueBinPath(path, sheet);
    if (path.empty() || !ResolveSheetFile(&path)) return false;
    from_sheet = true;
  }

  const int fd = from_sheet ? -1 : DescriptorOf(path);
  if (fd >= 0) {
    const int copy = ::dup(fd);
    if (copy < 0) return false;
    s.file = ::fdopen(copy, "rb");
    if (s.file == nullptr) {
      ::close(copy);
      return false;
    }
  } else {
    struct stat kind {};
    const int own = OpenFileOnly(path, !from_sheet, &kind);
    if (own < 0) return false;
    s.file = ::fdopen(own, "rb");
    if (s.file == nullptr) {
      ::close(own);
      return false;
    }
  }

  // A folder opens with fopen on Linux but is no image; a sheet's file is a regular file still.
  struct stat info {};
  if (::fstat(::fileno(s.file), &info) != 0 || S_ISDIR(info.st_mode) || (from_sheet && !S_ISREG(info.st_mode))) {
    s.Close();
    return false;
  }

  char magic[8] = {};
  const bool seek_ok = ::fseeko(s.file, 0, SEEK_END) == 0;
  const off_t length = seek_ok ? ::ftello(s.file) : -1;
  if (length < 0 || ::fseeko(s.file, 0, SEEK_SET) != 0) {
    s.Close();
    return false;
  }
  s.image_size = static_cast<u64>(length);
  const bool is_chd = std::fread(magic, 1, sizeof magic, s.file) == sizeof magic &&
                      std::memcmp(magic, "MComprHD", 8) == 0;

  if (is_chd) {
    s.image_size = 0;
    if (chd_open_file(s.file, CHD_OPEN_READ, nullptr, &s.chd) != CHDERR_NONE) {
      s.chd = nullptr;
      s.Close();
      return false;
    }
    const chd_header* header = chd_get_header(s.chd);
    if (header == nullptr || header->hunkbytes == 0 || header->hunkbytes > kMaxHunkBytes) {
      s.Close();
      return false;
    }
    s.hunk.assign(header->hunkbytes, 0);

    char meta[256] = {};
    u32 meta_length = 0, meta_tag = 0;
    u8 meta_flags = 0;
    bool track = chd_get_metadata(s.chd, CDROM_TRACK_METADATA2_TAG, 0, meta, 255, &meta_length, &meta_tag,
                                  &meta_flags) == CHDERR_NONE;
    if (!track) {
      std::memset(meta, 0, sizeof meta);
      track = chd_get_metadata(s.chd, CDROM_TRACK_METADATA_TAG, 0, meta, 255, &meta_length, &meta_tag,
                               &meta_flags) == CHDERR_NONE;
    }
    meta[255] = 0;

    if (!track) {
      char old[16];
      if (chd_get_metadata(s.chd, CDROM_OLD_METADATA_TAG, 0, old, sizeof old, &meta_length, &meta_tag,
                           &meta_flags) == CHDERR_NONE) {
        s.Close();
        return false;
      }
      // A DVD: the sector data lies linearly in the hunks (and never past the last one).
      s.image_size = std::min<u64>(header->logicalbytes, u64{header->totalhunks} * header->hunkbytes);
    } else {
      int number = 0, frames = 0, pregap = 0;
      char type[32] = {}, subtype[32] = {}, pgtype[32] = {};
      const int fields = std::sscanf(meta, "TRACK:%d TYPE:%31s SUBTYPE:%31s FRAMES:%d PREGAP:%d PGTYPE:%31s",
                                     &number, type, subtype, &frames, &pregap, pgtype);
      if (fields < 4 || frames < 1) {
        s.Close();
        return false;
      }
      const std::string t = type;
      if (t == "MODE1" || t == "MODE2_FORM1") {
        s.chd_sector = kSector;
      } else if (t == "MODE1_RAW" || t == "MODE2_RAW") {
        s.chd_sector = kRawSector;
      } else {
        s.Close();
        return false;
      }
      s.chd_pregap = fields >= 6 && pregap > 0 && pgtype[0] == 'V' ? static_cast<u32>(pregap) : 0;
      if (s.chd_pregap >= static_cast<u32>(frames)) {
        s.Close();
        return false;
      }
      s.chd_frame = kChdFrame;
      s.image_size = u64{s.chd_sector} * (static_cast<u32>(frames) - s.chd_pregap);
    }
  }

  s.data_offset = SyncOffset(*this, s.image_size);
  s.sector_count = SectorCountOf(s.image_size, s.data_offset);

  // The placement pass over the overlay files.
  s.patched.clear();
  s.overlays = s.registered;
  for (Overlaid& o : s.overlays) o.sector_count = 0;
  if (!s.overlays.empty() && HasImage()) {
    const u64 next = (u64{s.sector_count} + 4095) / 4096 * 4096;
    s.next_free_sector = next > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<u32>(next);
    for (Overlaid& o : s.overlays) PlaceFile(o);
  }
  for (const Overlaid& o : s.overlays) {
    if (o.sector_count == 0) std::fprintf(stderr, "[disc] %s: not laid over the disc\n", ShownPath(o.path).c_str());
  }
  return true;
}

void Disc::Use(std::vector<u8> image) {
  State& s = *state_;
  s.memory = std::move(image);
  s.image_size = s.memory.size();
  s.data_offset = 0;
  s.data_offset = SyncOffset(*this, s.image_size);
  s.sector_count = SectorCountOf(s.image_size, s.data_offset);
  s.overlays.clear();
  s.patched.clear();
}

bool Disc::HasImage() const { return state_->file != nullptr || !state_->memory.empty(); }

bool Disc::ReadBytes(u64 offset, u64 length, u8* out) {
  State& s = *state_;
  if (length > s.image_size || offset > s.image_size - length) return false;
  if (length == 0) return true;
  if (!s.memory.empty()) {
    std::memcpy(out, s.memory.data() + offset, length);
    return true;
  }

  if (s.chd == nullptr) {
    if (s.file == nullptr) return false;
    // pread keeps no file position, so concurrent readers need no lock here.
    const int fd = ::fileno(s.file);
    ++s.file_reads;
    while (length != 0) {
      const ssize_t n = ::pread(fd, out, length > (1u << 30) ? (1u << 30) : length, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      out += n;
      offset += static_cast<u64>(n);
      length -= static_cast<u64>(n);
    }
    return true;
  }

  std::lock_guard<std::mutex> lock(s.read_lock);
  const u64 hunk_bytes = s.hunk.size();
  while (length != 0) {
    u64 position, chunk;
    if (s.chd_frame != 0) {
      const u64 frame = s.chd_pregap + offset / s.chd_sector;
      const u64 within = offset % s.chd_sector;
      position = frame * s.chd_frame + within;
      chunk = std::min<u64>(length, s.chd_sector - within);
    } else {
      position = offset;
      chunk = length;
    }
    const u64 hunk = position / hunk_bytes;
    const u64 in_hunk = position % hunk_bytes;
    chunk = std::min<u64>(chunk, hunk_bytes - in_hunk);
    if (hunk > 0xFFFFFFFEu) return false;
    if (hunk != s.cached_hunk) {
      s.cached_hunk = kNoHunk;
      ++s.hunk_reads;
      if (chd_read(s.chd, static_cast<u32>(hunk), s.hunk.data()) != CHDERR_NONE) return false;
      s.cached_hunk = static_cast<u32>(hunk);
    }
    std::memcpy(out, s.hunk.data() + in_hunk, chunk);
    out += chunk;
    offset += chunk;
    length -= chunk;
  }
  return true;
}

bool Disc::BaseRead(u32 sector, u32 count, u8* out) {
  State& s = *state_;
  if (u64{sector} + count > s.sector_count) return false;
  if (s.data_offset == 0) return ReadBytes(u64{sector} * kSector, u64{count} * kSector, out);
  std::vector<u8> raw(u64{count} * kRawSector);
  if (!ReadBytes(u64{sector} * kRawSector, raw.size(), raw.data())) return false;
  for (u32 i = 0; i < count; ++i)
    std::memcpy(out + u64{i} * kSector, raw.data() + u64{i} * kRawSector + s.data_offset, kSector);
  return true;
}

bool Disc::Read(u32 sector, u32 count, u8* out) {
  State& s = *state_;
  if (s.patched.empty() && s.overlays.empty()) return BaseRead(sector, count, out);
  for (u64 i = 0; i < count;) {
    const u64 n = u64{sector} + i;
    u8* dest = out + i * kSector;
    if (n > 0xFFFFFFFFu) return false;
    const auto patch = s.patched.find(static_cast<u32>(n));
    if (patch != s.patched.end()) {
      std::memcpy(dest, patch->second.data(), kSector);
      ++i;
      continue;
    }
    const Overlaid* overlay = nullptr;
    for (const Overlaid& o : s.overlays) {
      if (o.sector_count != 0 && n >= o.first_sector && n < u64{o.first_sector} + o.sector_count) {
        overlay = &o;
        break;
      }
    }
    if (overlay != nullptr) {
      const u64 at = (n - overlay->first_sector) * kSector;
      const u64 have = at < overlay->content.size() ? std::min<u64>(kSector, overlay->content.size() - at) : 0;
      if (have != 0) std::memcpy(dest, overlay->content.data() + at, have);
      std::memset(dest + have, 0, kSector - have);
      ++i;
      continue;
    }
    u64 run = 1;
    while (i + run < count && n + run < s.sector_count && s.patched.count(static_cast<u32>(n + run)) == 0) ++run;
    if (!BaseRead(static_cast<u32>(n), static_cast<u32>(run), dest)) return false;
    i += run;
  }
  return true;
}

bool Disc::ReadPattern(u32 sector, u32 count, u32 mode, u8* out) {
  State& s = *state_;
  if (mode != 1 && mode != 2) return Read(sector, count, out);
  if (u64{sector} + count > s.sector_count) return false;
  const u32 from = mode == 1 ? 24 : 12;
  const u32 size = kRawSector - from;
  if (count == 0) return true;
  std::vector<u8> raw(u64{count} * kRawSector, 0);
  if (s.data_offset != 0) {
    if (!ReadBytes(u64{sector} * kRawSector, raw.size(), raw.data())) return false;
  } else {
    std::vector<u8> data(u64{count} * kSector);
    if (!Read(sector, count, data.data())) return false;
    for (u32 i = 0; i < count; ++i) {
      u8* r = raw.data() + u64{i} * kRawSector;
      const u64 lba = u64{sector} + i + 150;
      const u32 minute = static_cast<u32>(lba / (75 * 60)), second = (lba / 75) % 60, frame = lba % 75;
      r[12] = static_cast<u8>((minute / 10 % 10) << 4 | (minute % 10));
      r[13] = static_cast<u8>((second / 10) << 4 | (second % 10));
      r[14] = static_cast<u8>((frame / 10) << 4 | (frame % 10));
      r[15] = 2;
      r[18] = 8;
      r[22] = 8;
      std::memcpy(r + 24, data.data() + u64{i} * kSector, kSector);
    }
  }
  for (u32 i = 0; i < count; ++i) std::memcpy(out + u64{i} * size, raw.data() + u64{i} * kRawSector + from, size);
  return true;
}

bool Disc::IsCd() const { return state_->data_offset != 0 || state_->sector_count <= kCdSectorLimit; }

bool Disc::Find(const std::string& path, File* file, std::string* why) {
  // The reason to the caller, or else in a note (once for each reason).
  const auto refuse = [why](const std::string& reason, const char* outcome) {
    if (why != nullptr) {
      *why = reason;
    } else {
      Note(reason, "disc: " + reason + ": " + outcome);
    }
    return false;
  };
  std::string rest = path;
  std::replace(rest.begin(), rest.end(), '/', '\\');
  if (rest.size() > kMaxPathBytes) {
    return refuse("a path of " + std::to_string(rest.size()) + " bytes, longer than any on a disc (" +
                  std::to_string(kMaxPathBytes) + " at most)",
                  "not looked up");
  }
  size_t components = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '\\' && (i == 0 || rest[i - 1] == '\\')) ++components;
  }
  if (components > kMaxPathDepth) {
    return refuse("a path of " + std::to_string(components) + " names, deeper than any on a disc (" +
                  std::to_string(kMaxPathDepth) + " at most)",
                  "not looked up");
  }

  u8 sector[kSector];
  if (!Read(16, 1, sector) || !IsPrimaryVolumeDescriptor(sector)) return false;
  u32 extent = Le32(sector + 158);
  u32 size = Le32(sector + 166);

  std::string directory;  // the path walked so far, "" for the root
  size_t at = 0;
  while (true) {
    if (at >= rest.size()) {
      if (file != nullptr) *file = {extent, size};
      return true;
    }
    if (rest[at] == '\\') {
      ++at;
      continue;
    }
    const size_t end = std::min(rest.find('\\', at), rest.size());
    const std::string wanted = Bare(rest.substr(at, end - at));
    at = end;

    const u64 sectors = SectorsOf(size);
    if (u64{extent} + sectors > state_->ReadableEnd()) return false;
    if (size > kMaxDirectoryBytes) {
      const std::string named = directory.empty() ? std::string("root directory") : "directory " + ShownPath(directory);
      return refuse(named + " is " + std::to_string(size) + " bytes, larger than any real one (" +
                        std::to_string(kMaxDirectoryBytes >> 20) + " MiB at most)",
                    "not read");
    }
    // Sector by sector, up to the match.
    bool found = false;
    for (u64 i = 0; i < sectors && !found; ++i) {
      if (!Read(static_cast<u32>(extent + i), 1, sector)) return false;
      const u64 sector_start = i * kSector;
      for (u32 pos = 0; pos < kSector && sector_start + pos < size;) {
        const u8* record = sector + pos;
        const u32 length = record[0];
        if (length <= kRecordHeader || pos + length > kSector) break;
        const u32 name_length = record[32];
        const char* name = reinterpret_cast<const char*>(record + kRecordHeader);
        pos += length;
        if (kRecordHeader + name_length > length || name_length == 0) continue;
        if (name_length == 1 && (name[0] == 0 || name[0] == 1)) continue;
        if (Bare(std::string(name, name_length)) != wanted) continue;
        extent = Le32(record + 2);
        size = Le32(record + 10);
        found = true;
        break;
      }
    }
    if (!found) return false;
    directory += "\\" + wanted;
  }
}

bool Disc::ReadFile(const std::string& path, std::vector<u8>* out) {
  File file{};
  return Find(path, &file) && ReadFile(file, out);
}

bool Disc::ReadFile(const File& file, std::vector<u8>* out) {
  const u64 sectors = SectorsOf(file.size);
  if (sectors != 0 && u64{file.first_sector} + sectors > state_->ReadableEnd()) return false;
  out->assign(sectors * kSector, 0);
  if (!Read(file.first_sector, static_cast<u32>(sectors), out->data())) return false;
  out->resize(file.size);
  return true;
}

std::string Disc::BootPath(std::string* why) {
  File file{};
  if (!Find("SYSTEM.CNF", &file, why)) return {};
  if (file.size > kMaxTextFile) {
    if (why != nullptr) {
      *why = "SYSTEM.CNF is " + std::to_string(file.size) + " bytes, larger than any real one (" +
             std::to_string(kMaxTextFile >> 10) + " KiB at most)";
    }
    return {};
  }
  std::vector<u8> cnf;
  if (!ReadFile(file, &cnf)) return {};
  for (const std::string& line : Lines(std::string(cnf.begin(), cnf.end()))) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    if (UpperCase(key) != "BOOT2") continue;
    std::string value = line.substr(equals + 1);
    const size_t first = value.find_first_not_of(" \t");
    if (first == std::string::npos) {
      value.clear();
    } else {
      value = value.substr(first, value.find_last_not_of(" \t") - first + 1);
    }
    const size_t colon = value.find(':');
    return colon == std::string::npos ? value : value.substr(colon + 1);
  }
  return {};
}

bool Disc::FileSha256(const std::string& path, std::string* hex) {
  File file{};
  if (!Find(path, &file)) return false;
  const u64 sectors = SectorsOf(file.size);
  if (sectors != 0 && u64{file.first_sector} + sectors > state_->ReadableEnd()) return false;
  Sha256 hash;
  std::vector<u8> piece(u64{std::min<u64>(sectors, kDigestSectors)} * kSector);
  u64 left = file.size;
  for (u64 done = 0; done < sectors;) {
    const u32 count = static_cast<u32>(std::min<u64>(sectors - done, kDigestSectors));
    if (!Read(static_cast<u32>(file.first_sector + done), count, piece.data())) return false;
    const u64 bytes = std::min<u64>(left, u64{count} * kSector);
    hash.Update(piece.data(), bytes);
    left -= bytes;
    done += count;
  }
  *hex = hash.FinalHex();
  return true;
}

bool Disc::VerifyBootExecutable(const std::string& expected_name, const std::string& expected_digest,
                                std::string* why) {
  const auto refuse = [why](const std::string& reason) {
    if (why != nullptr) *why = reason;
    return false;
  };
  std::string cnf_refused;
  const std::string boot = BootPath(&cnf_refused);
  if (!cnf_refused.empty()) return refuse(cnf_refused);
  if (boot.empty()) return refuse("not a PlayStation 2 disc (no SYSTEM.CNF BOOT2 entry)");
  std::string name = boot.substr(0, boot.find(';'));
  name.erase(0, std::min(name.find_first_not_of("\\/"), name.size()));
  if (UpperCase(name) != UpperCase(expected_name)) {
    return refuse("boots " + ShownPath(name) + " instead of " + expected_name);
  }
  if (expected_digest.empty()) return true;
  std::string digest;
  if (!FileSha256(boot, &digest)) return refuse("missing boot executable " + ShownPath(name) + " on disc");
  std::string expected = expected_digest;
  for (char& c : expected) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (digest != expected) {
    return refuse(ShownPath(name) + " checksum mismatch (bad dump or unsupported revision; got " +
                  digest.substr(0, 12) + "...)");
  }
  return true;
}

u8* Disc::Patch(u32 sector) {
  State& s = *state_;
  const auto found = s.patched.find(sector);
  if (found != s.patched.end()) return found->second.data();
  std::vector<u8> copy(kSector, 0);
  const Overlaid* overlay = nullptr;
  for (const Overlaid& o : s.overlays) {
    if (o.sector_count != 0 && sector >= o.first_sector && u64{sector} < u64{o.first_sector} + o.sector_count) {
      overlay = &o;
      break;
    }
  }
  if (overlay != nullptr) {
    const u64 at = u64{sector - overlay->first_sector} * kSector;
    if (at < overlay->content.size()) {
      std::memcpy(copy.data(), overlay->content.data() + at, std::min<u64>(kSector, overlay->content.size() - at));
    }
  } else if (sector < s.sector_count) {
    if (!BaseRead(sector, 1, copy.data())) std::fill(copy.begin(), copy.end(), 0);
  }
  return s.patched.emplace(sector, std::move(copy)).first->second.data();
}

const std::vector<Disc::Overlaid>& Disc::Overlays() const { return state_->overlays; }

Disc::ReadCounts Disc::Counts() const { return {state_->file_reads.load(), state_->hunk_reads.load()}; }

void Disc::RegisterOverlayForTesting(const std::string& path, std::vector<u8> content) {
  Overlaid file;
  file.path = path;
  file.content = std::move(content);
  state_->registered.push_back(std::move(file));
}

namespace {

// A directory during placement: its extent and size, and where the record pointing to it is.
struct Dir {
  u32 extent;
  u32 size;
  u32 record_sector;
  u32 record_offset;
};

// A directory record of the kind placement writes.
std::vector<u8> MakeRecord(const std::string& name, u32 extent, u32 length, bool directory) {
  const u32 n = static_cast<u32>(name.size());
  std::vector<u8> record(34 + (n & ~1u), 0);
  record[0] = static_cast<u8>(record.size());
  PutBoth32(&record[2], extent);
  PutBoth32(&record[10], length);
  static const u8 kTime[7] = {0x68, 0x09, 0x07, 0x0C, 0, 0, 0};
  std::memcpy(&record[18], kTime, sizeof kTime);
  record[25] = directory ? 2 : 0;
  PutBoth16(&record[28], 1);
  record[32] = static_cast<u8>(n);
  std::memcpy(&record[33], name.data(), n);
  return record;
}

// The longest name whose record length still fits its length byte.
constexpr size_t kMaxRecordName = 221;

}  // namespace

bool Disc::PlaceFile(Overlaid& file) {
  State& s = *state_;
  std::vector<std::string> parts;
  for (size_t at = 0; at <= file.path.size();) {
    const size_t end = std::min(file.path.find('/', at), file.path.size());
    if (end > at) parts.push_back(file.path.substr(at, end - at));
    at = end + 1;
  }
  if (parts.empty() || file.content.size() >= (u64{1} << 32)) return false;
  for (const std::string& part : parts) {
    if (part.size() + 2 > kMaxRecordName) return false;
  }

  u8 sector[kSector];
  if (!Read(16, 1, sector) || !IsPrimaryVolumeDescriptor(sector)) return false;
  Dir dir{Le32(sector + 158), Le32(sector + 166), 16, 156};

  // Hands out count sectors past everything placed so far.
  const auto take = [&s](u64 count, u32* first) {
    if (u64{s.next_free_sector} + count > 0xFFFFFFFFu) return false;
    *first = s.next_free_sector;
    s.next_free_sector += static_cast<u32>(count);
    return true;
  };

  const auto lookup = [this](const Dir& d, const std::string& name, u32* at_sector, u32* at_offset) {
    if (d.size == 0) return false;
    const std::string wanted = Bare(name);
    u8 buffer[kSector];
    for (u64 i = 0; i < SectorsOf(d.size); ++i) {
      if (u64{d.extent} + i > 0xFFFFFFFFu || !Read(static_cast<u32>(d.extent + i), 1, buffer)) return false;
      for (u32 off = 0; off < kSector;) {
        const u32 length = buffer[off];
        if (length <= kRecordHeader || off + length > kSector) break;
        const u32 name_length = buffer[off + 32];
        const char* text = reinterpret_cast<const char*>(buffer + off + kRecordHeader);
        const bool own = name_length == 1 && (text[0] == 0 || text[0] == 1);
        if (kRecordHeader + name_length <= length && !own && Bare(std::string(text, name_length)) == wanted) {
          *at_sector = static_cast<u32>(d.extent + i);
          *at_offset = off;
          return true;
        }
        off += length;
      }
    }
    return false;
  };

  const auto insert = [this, &take](Dir& d, const std::vector<u8>& record) {
    const u64 count = SectorsOf(d.size);
    if (count == 0 || u64{d.extent} + count - 1 > 0xFFFFFFFFu) return false;
    u8* last = Patch(static_cast<u32>(d.extent + count - 1));
    u32 free = 0;
    while (free < kSector && last[free] != 0) free += last[free];
    if (free + record.size() <= kSector) {
      std::memcpy(last + free, record.data(), record.size());
      return true;
    }
    // No room: the directory moves past everything placed, one sector longer.
    u32 moved = 0;
    if (count + 1 > 0xFFFFFFFFu / kSector || !take(count + 1, &moved)) return false;
    for (u64 i = 0; i < count; ++i) {
      u8* copy = Patch(static_cast<u32>(moved + i));
      if (!Read(static_cast<u32>(d.extent + i), 1, copy)) return false;
    }
    u8* added = Patch(static_cast<u32>(moved + count));
    std::memset(added, 0, kSector);
    std::memcpy(added, record.data(), record.size());
    d.extent = moved;
    d.size = static_cast<u32>((count + 1) * kSector);
    u8* self = Patch(moved);
    PutBoth32(self + 2, d.extent);
    PutBoth32(self + 10, d.size);
    u8* pointer = Patch(d.record_sector) + d.record_offset;
    PutBoth32(pointer + 2, d.extent);
    PutBoth32(pointer + 10, d.size);
    return true;
  };

  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    u32 at_sector = 0, at_offset = 0;
    if (lookup(dir, parts[i], &at_sector, &at_offset)) {
      if (!Read(at_sector, 1, sector) || at_offset + 34 > kSector) return false;
      const u8* record = sector + at_offset;
      if ((record[25] & 2) == 0) return false;
      dir = {Le32(record + 2), Le32(record + 10), at_sector, at_offset};
      continue;
    }
    u32 created = 0;
    if (!take(1, &created)) return false;
    u8* fresh = Patch(created);
    std::memset(fresh, 0, kSector);
    const std::vector<u8> self = MakeRecord(std::string(1, '\0'), created, kSector, true);
    const std::vector<u8> parent = MakeRecord(std::string(1, '\1'), dir.extent, dir.size, true);
    std::memcpy(fresh, self.data(), self.size());
    std::memcpy(fresh + self.size(), parent.data(), parent.size());
    if (!insert(dir, MakeRecord(parts[i], created, kSector, true))) return false;
    if (!lookup(dir, parts[i], &at_sector, &at_offset)) return false;
    dir = {created, kSector, at_sector, at_offset};
  }

  const u64 count = std::max<u64>(1, SectorsOf(file.content.size()));
  u32 first = 0;
  if (!take(count, &first)) return false;
  file.first_sector = first;
  file.sector_count = static_cast<u32>(count);
  const u32 size = static_cast<u32>(file.content.size());

  u32 at_sector = 0, at_offset = 0;
  if (lookup(dir, parts.back(), &at_sector, &at_offset)) {
    u8* record = Patch(at_sector) + at_offset;
    PutBoth32(record + 2, first);
    PutBoth32(record + 10, size);
    return true;
  }
  std::string name = parts.back();
  if (name.find(';') == std::string::npos) name += ";1";
  if (!insert(dir, MakeRecord(name, first, size, false))) {
    file.first_sector = file.sector_count = 0;
    return false;
  }
  return true;
}

namespace {

std::unique_ptr<Disc>& GuestDiscSlot() {
  static std::unique_ptr<Disc> disc = std::make_unique<Disc>();
  return disc;
}

void ResetGuestDisc() { GuestDiscSlot() = std::make_unique<Disc>(); }

const testing::ResetHook kReset("disc", 10, ResetGuestDisc);

}  // namespace

Disc& GuestDisc() { return *GuestDiscSlot(); }

}  // namespace zo2zori
