// The disc image the player supplies, seen as 2048-byte data sectors: ISO, raw 2352-byte BIN,
// CUE sheet with its BIN, or CHD; its ISO 9660 files, SYSTEM.CNF and the boot executable check;
// overlay files laid over it and patched sectors, which reads serve before the image.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori {

class Disc {
 public:
  // A file on the disc.
  struct File {
    u32 first_sector;
    u32 size;
  };

  // An overlay file: a host file shown at a path of the disc (components separated by '/'). Its
  // content gets sector numbers past the end of the image and a directory record in the image's
  // ISO 9660 tree; the image file itself is never changed.
  struct Overlaid {
    std::string path;
    std::vector<u8> content;  // under 4 GiB
    u32 first_sector = 0;
    u32 sector_count = 0;  // 0: not placed
  };

  // Reads that reached the image since it was opened (for tests and benchmarks).
  struct ReadCounts {
    u64 file_reads;  // reads of a plain or raw image file
    u64 hunk_reads;  // CHD hunks decompressed
  };

  Disc();
  ~Disc();
  Disc(const Disc&) = delete;
  Disc& operator=(const Disc&) = delete;

  // Opens an image (a path, or "fd:" and a descriptor number), replacing what was open. False
  // when nothing usable could be opened; the object then has no image.
  bool Open(const std::string& path);
  // An image held in memory.
  void Use(std::vector<u8> image);
  // True while an image is open.
  bool HasImage() const;

  // Bytes of sector data at a byte offset of the image.
  bool ReadBytes(u64 offset, u64 length, u8* out);
  // count 2048-byte sectors of the image itself.
  bool BaseRead(u32 sector, u32 count, u8* out);
  // count 2048-byte sectors as the guest sees them (patched sectors and overlay files first).
  bool Read(u32 sector, u32 count, u8* out);
  // The CD/DVD library's read modes: 1 gives 2328 bytes a sector, 2 gives 2340, others 2048.
  bool ReadPattern(u32 sector, u32 count, u32 mode, u8* out);
  bool IsCd() const;

  // ISO 9660. A path longer than any on a disc (1024 bytes, 32 names) and a directory on it
  // larger than any real one (4 MiB) are refused unread: false, with the reason, which names the
  // directory, in *why when given, else in a note.
  bool Find(const std::string& path, File* file, std::string* why = nullptr);
  bool ReadFile(const std::string& path, std::vector<u8>* out);
  // The file of a record Find gave, whole (a caller that looked at the record first, to bound
  // what it reads, does not look the path up again).
  bool ReadFile(const File& file, std::vector<u8>* out);
  // The boot executable's path from SYSTEM.CNF, or empty. A SYSTEM.CNF larger than 64 KiB, or a
  // root directory Find refuses, is not read: the path is empty and *why (when given) says so.
  std::string BootPath(std::string* why = nullptr);
  // The SHA-256 of a file on the disc as 64 lower-case hexadecimal digits, read a piece at a time
  // (nothing of the file's size is allocated); false when it cannot be found or read.
  bool FileSha256(const std::string& path, std::string* hex);
  bool VerifyBootExecutable(const std::string& expected_name, const std::string& expected_digest, std::string* why);

  // The 2048 bytes of the sector's patched copy, made on first use (from an overlay file, the
  // image or zeros). Writing through the pointer changes what Read returns for the sector; the
  // pointer stays valid until the next Open or Use.
  u8* Patch(u32 sector);
  // The overlay files of the open image with where they were placed.
  const std::vector<Overlaid>& Overlays() const;
  ReadCounts Counts() const;

  // Test-only: an overlay file that every later Open of this object lays over the image it
  // opens (in registration order). Nothing else in the program registers overlay files.
  void RegisterOverlayForTesting(const std::string& path, std::vector<u8> content);

 private:
  struct State;
  bool PlaceFile(Overlaid& file);
  std::unique_ptr<State> state_;
};

// The disc the guest sees.
Disc& GuestDisc();

// SHA-256 (FIPS 180-4) as 64 lower-case hexadecimal digits.
std::string Sha256Hex(const u8* data, u64 length);

}  // namespace zo2zori
