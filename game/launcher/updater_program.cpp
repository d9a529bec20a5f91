// The downloaded program's checks, on its ELF header, program header table and section header
// table as the file holds them (glibc's <elf.h> for the layout). The kernel refuses to start a
// file whose identity, type, machine or program header size differs, or that has no program
// header; a table or a segment past the end of the file starts and then fails or crashes.
#include "game/launcher/updater_program.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "zo2zori/types.h"

namespace kv2::updater {
namespace {

// The AppImage's type-2 mark in the identity's padding.
constexpr unsigned char kAppImageMark[] = {'A', 'I', 2};
constexpr size_t kAppImageMarkAt = 8;

bool ReadAt(int fd, u64 offset, void* out, size_t size) {
  auto* to = static_cast<char*>(out);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, to + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Whether [offset, offset + length) lies within a file of size bytes.
bool Within(u64 offset, u64 length, u64 size) { return offset <= size && length <= size - offset; }

ProgramVerdict CheckOpen(int fd, bool appimage) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return ProgramVerdict::kNotAProgram;
  const u64 size = static_cast<u64>(info.st_size);
  Elf64_Ehdr header{};
  if (size < sizeof header) {
    // The start of an ELF file without the rest of its header is one cut short.
    unsigned char start[SELFMAG] = {};
    const bool elf = size >= SELFMAG && ReadAt(fd, 0, start, SELFMAG) && std::memcmp(start, ELFMAG, SELFMAG) == 0;
    return elf ? ProgramVerdict::kCutShort : ProgramVerdict::kNotAProgram;
  }
  if (!ReadAt(fd, 0, &header, sizeof header)) return ProgramVerdict::kNotAProgram;
  const unsigned char* ident = header.e_ident;
  if (std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_CLASS] != ELFCLASS64 || ident[EI_DATA] != ELFDATA2LSB ||
      ident[EI_VERSION] != EV_CURRENT || header.e_version != EV_CURRENT || header.e_machine != EM_X86_64 ||
      (header.e_type != ET_EXEC && header.e_type != ET_DYN) || header.e_phentsize != sizeof(Elf64_Phdr) ||
      header.e_phnum == 0) {
    return ProgramVerdict::kNotAProgram;
  }
  if (appimage && std::memcmp(ident + kAppImageMarkAt, kAppImageMark, sizeof kAppImageMark) != 0) {
    return ProgramVerdict::kNotAProgram;
  }
  const u64 program_table = u64{header.e_phnum} * header.e_phentsize;
  if (!Within(header.e_phoff, program_table, size)) return ProgramVerdict::kCutShort;
  if (header.e_shnum != 0 && !Within(header.e_shoff, u64{header.e_shnum} * header.e_shentsize, size)) {
    return ProgramVerdict::kCutShort;
  }
  std::vector<Elf64_Phdr> segments(header.e_phnum);
  if (!ReadAt(fd, header.e_phoff, segments.data(), program_table)) return ProgramVerdict::kCutShort;
  for (const Elf64_Phdr& segment : segments) {
    if (!Within(segment.p_offset, segment.p_filesz, size)) return ProgramVerdict::kCutShort;
  }
  return ProgramVerdict::kStarts;
}

}  // namespace

ProgramVerdict CheckProgram(const std::string& path, bool appimage) {
  // Opened without following a link or waiting on a FIFO.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ProgramVerdict::kNotAProgram;
  const ProgramVerdict verdict = CheckOpen(fd, appimage);
  ::close(fd);
  return verdict;
}

}  // namespace kv2::updater
