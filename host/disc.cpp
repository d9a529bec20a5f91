// Stand-in until the disc image reader is built: no image can be opened.
#include "host/disc.h"

#include "host/host.h"

namespace zo2zori {

struct Disc::State {};

// The constructor leaves state_ null, and no method here allocates a State.
Disc::Disc() = default;
// Defaulted here rather than in the header because unique_ptr can only delete a State once its
// definition is visible.
Disc::~Disc() = default;

bool Disc::Open(const std::string&) {
  Note("disc stand-in", "disc images are not built yet: no image can be opened");
  return false;
}
void Disc::Use(std::vector<u8>) {}
bool Disc::HasImage() const { return false; }
// This and the reads and lookups below return false without writing to the output, so callers must
// test the result first.
bool Disc::ReadBytes(u64, u64, u8*) { return false; }
bool Disc::BaseRead(u32, u32, u8*) { return false; }
bool Disc::Read(u32, u32, u8*) { return false; }
bool Disc::ReadPattern(u32, u32, u32, u8*) { return false; }
bool Disc::IsCd() const { return false; }
bool Disc::Find(const std::string&, File*) { return false; }
bool Disc::ReadFile(const std::string&, std::vector<u8>*) { return false; }
std::string Disc::BootPath() { return {}; }
bool Disc::VerifyBootExecutable(const std::string&, const std::string&, std::string* why) {
  // The reason is optional: a null why still gets the false result.
  if (why != nullptr) *why = "disc images are not built yet";
  return false;
}

// Built on the first call; every caller then shares this one object.
Disc& GuestDisc() {
  static Disc disc;
  return disc;
}

std::string Sha256Hex(const u8*, u64) { return {}; }

}  // namespace zo2zori
