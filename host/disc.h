// The disc image the player supplies, seen as 2048-byte data sectors: ISO, raw 2352-byte BIN,
// CUE sheet with its BIN, or CHD; its ISO 9660 files, SYSTEM.CNF and the boot executable check.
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

  // ISO 9660.
  bool Find(const std::string& path, File* file);
  bool ReadFile(const std::string& path, std::vector<u8>* out);
  // The boot executable's path from SYSTEM.CNF, or empty.
  std::string BootPath();
  bool VerifyBootExecutable(const std::string& expected_name, const std::string& expected_digest, std::string* why);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The disc the guest sees.
Disc& GuestDisc();

// SHA-256 (FIPS 180-4) as 64 lower-case hexadecimal digits.
std::string Sha256Hex(const u8* data, u64 length);

}  // namespace zo2zori
