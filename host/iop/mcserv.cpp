// The memory card service. Card paths map component by component onto the card folder: folders
// are host folders, files are host files of the same content; nothing else is stored. No card
// path can name anything outside the folder: every request reaches its entry folder by folder
// from the card's root without following a symbolic link (host/iop/mc_folder.h), so a link in
// the card is an entry of its own, which a save replaces and nothing reads or writes through.
// What the guest writes into a file goes into a scratch copy beside it (host/iop/mc_scratch.h),
// which every handle on the file reads, and replaces the file when the last of those handles
// closes: a save that fails keeps the old file.
#include "host/iop/mcserv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "host/base/notes.h"
#include "host/base/shown_path.h"
#include "host/base/reset.h"
#include "host/iop/iop.h"
#include "host/iop/mc2.h"
#include "host/iop/mc_folder.h"
#include "host/iop/mc_lock.h"
#include "host/iop/mc_scratch.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

constexpr u32 kServer = 0x80000400;
constexpr u32 kCapacityKb = 8000;
constexpr i32 kHandles = 32;

constexpr i32 kDone = 0;
constexpr i32 kFirstInfo = -1;
constexpr i32 kNotFound = -4;
constexpr i32 kFailed = -5;
constexpr i32 kNoHandle = -7;
constexpr i32 kNoCard = -10;

// A card path resolved: its components below the card's root (plain names) and the host path
// they name.
struct Entry {
  std::vector<std::string> components;
  std::string host;
};

struct Open {
  Entry entry;  // never the root
  u32 position = 0;
};

struct Listed {
  std::string name;
  std::vector<std::string> components;  // for "." and "..": the listed folder's
};

struct Card {
  std::map<i32, Open> open;
  // The new content of files written since they were last closed, by host path.
  std::map<std::string, std::unique_ptr<mc2::Scratch>> saving;
  std::string current = "/";
  bool first_info = false;
  std::vector<Listed> listing;
  size_t next = 0;
};

Card& C() {
  static Card card;
  return card;
}

void ResetCard() { C() = Card{}; }  // unsaved new content is dropped with its scratch files

mc2::Scratch* Saving(const std::string& host_path) {
  const auto it = C().saving.find(host_path);
  return it == C().saving.end() ? nullptr : it->second.get();
}

const testing::ResetHook kReset("mcserv", 10, ResetCard);

// The answer of a save that failed; a card on a read-only file system is noted once as such.
i32 SaveFailed() {
  mc2::Reach why;
  const mc2::OwnedFd root = mc2::OpenCardFolder({}, 0, false, &why);
  if (root) mc2::NoteReadOnlyCard(root.get(), mc2::CardDirectory());
  return kFailed;
}

std::vector<u8> Answer(i32 value) { return PacketWords({static_cast<u32>(value)}); }

// The card path of a request: the NUL-terminated text from byte 20.
std::string CardPath(const std::vector<u8>& request) {
  std::string path;
  for (size_t i = 20; i < request.size() && request[i] != 0; ++i) path.push_back(static_cast<char>(request[i]));
  return path;
}

bool NoCard(u32 port, u32 slot) { return port != 0 || slot != 0 || mc2::CardDirectory().empty(); }

// The entry of a card path; false when it would climb above the card's root, or when it names
// a lock file (host/iop/mc_lock.h), at any depth, as an entry or as a folder on the way: no card
// entry has the name.
bool Resolve(const std::string& card_path, Entry* entry) {
  const Card& card = C();
  const std::string full = !card_path.empty() && card_path[0] == '/' ? card_path : card.current + "/" + card_path;
  std::vector<std::string> taken;
  size_t at = 0;
  while (at <= full.size()) {
    size_t end = full.find('/', at);
    if (end == std::string::npos) end = full.size();
    const std::string component = full.substr(at, end - at);
    at = end + 1;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (taken.empty()) return false;
      taken.pop_back();
      continue;
    }
    taken.push_back(component);
  }
  if (std::any_of(taken.begin(), taken.end(), mc2::IsLockName)) return false;
  std::string path = mc2::CardDirectory();
  for (const std::string& component : taken) path += "/" + component;
  entry->components = std::move(taken);
  entry->host = std::move(path);
  return true;
}

// The folder that holds the entry (which is not the root).
mc2::OwnedFd ParentOf(const std::vector<std::string>& components, bool make, mc2::Reach* why) {
  return mc2::OpenCardFolder(components, components.size() - 1, make, why);
}

// The entry's own status (a link's, not what it leads to); false when it cannot be reached.
bool StatOf(const std::vector<std::string>& components, struct stat* info) {
  mc2::Reach why;
  if (components.empty()) {
    const mc2::OwnedFd root = mc2::OpenCardFolder(components, 0, false, &why);
    return root && ::fstat(root.get(), info) == 0;
  }
  const mc2::OwnedFd parent = ParentOf(components, false, &why);
  return parent && ::fstatat(parent.get(), components.back().c_str(), info, AT_SYMLINK_NOFOLLOW) == 0;
}

// The entry's regular file opened for reading (not through a link, not waiting on a FIFO); -1
// when it is no such file.
int OpenForReading(const std::vector<std::string>& components) {
  mc2::Reach why;
  const mc2::OwnedFd parent = ParentOf(components, false, &why);
  if (!parent) return -1;
  mc2::OwnedFd file(::openat(parent.get(), components.back().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!file || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return file.Release();
}

// '*' any run of characters, '?' one character, anything else itself; the whole name. On a
// mismatch the last star takes one more character and the rest of the pattern is tried again
// from there: no recursion, and at most name x pattern steps whatever the pattern holds.
bool Matches(const std::string& pattern, const std::string& name) {
  constexpr size_t kNone = std::string::npos;
  size_t p = 0, n = 0;
  size_t star = kNone, star_name = 0;  // the last star seen and where its run ends so far
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_name = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (star != kNone) {
      p = star + 1;
      n = ++star_name;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Every regular file the card folder holds, in it and in its folders: what a symbolic link in it
// leads to is not the card's and counts nothing, as no card request reaches it either.
u32 UsedKb() {
  u64 kb = 0;
  mc2::Reach why;
  const mc2::OwnedFd root = mc2::OpenCardFolder({}, 0, false, &why);
  if (!root) return 0;
  mc2::CardWalk walk;
  walk.file = [&kb](int, const std::string& name, const struct stat& info) {
    if (mc2::IsScratchName(name)) return;
    kb += (static_cast<u64>(info.st_size) + 1023) / 1024;
  };
  mc2::WalkCardFolder(root.get(), walk);
  return kb > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<u32>(kb);
}

// A file opened for reading, closed when it goes (also when a guest address faults midway).
struct HostFile {
  explicit HostFile(int descriptor) : fd(descriptor) {}
  ~HostFile() {
    if (fd >= 0) ::close(fd);
  }
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;
  size_t ReadAt(u64 offset, u8* out, size_t size) const {
    size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    return done;
  }
  int fd;
};

void WriteWord(u32 address, u32 value) { GuestMemory().Write(address, value, 4); }

void WriteZeros(u32 address, u32 count) {
  for (u32 i = 0; i < count; ++i) GuestMemory().Write(address + i, 0, 1);
}

// The 8-byte date record of the entry's last modification, in local time (now when unknown).
void PutDate(u8* out, const struct stat* info) {
  std::time_t when = info != nullptr ? info->st_mtime : std::time(nullptr);
  std::tm t{};
  localtime_r(&when, &t);
  out[0] = 0;
  out[1] = static_cast<u8>(t.tm_sec);
  out[2] = static_cast<u8>(t.tm_min);
  out[3] = static_cast<u8>(t.tm_hour);
  out[4] = static_cast<u8>(t.tm_mday);
  out[5] = static_cast<u8>(t.tm_mon + 1);
  const u16 year = static_cast<u16>(t.tm_year + 1900);
  std::memcpy(out + 6, &year, 2);
}

i32 Info(const std::vector<u8>& request) {
  const u32 address = PacketWord(request, 28);
  const bool present = !NoCard(PacketWord(request, 4), PacketWord(request, 8));
  u32 free_kb = 0;
  if (present) {
    mc2::Reach why;
    (void)mc2::OpenCardFolder({}, 0, true, &why);  // made when missing
    const u32 used = UsedKb();
    free_kb = used > kCapacityKb ? 0 : kCapacityKb - used;
  }
  if (address != 0) {
    WriteWord(address, present ? 2 : 0);
    WriteWord(address + 4, free_kb);
    WriteWord(address + 144, present ? 1 : 0);
  }
  if (!present) return kNoCard;
  Card& card = C();
  if (!card.first_info) {
    card.first_info = true;
    return kFirstInfo;
  }
  return kDone;
}

// Makes the folder of an open with the folder flag.
i32 MakeFolder(const Entry& entry, const std::string& card_path) {
  bool made = false;
  if (entry.components.empty()) {
    mc2::Reach why;
    if (mc2::OpenCardFolder({}, 0, false, &why) || why != mc2::Reach::kMissing) return kNotFound;
    made = static_cast<bool>(mc2::OpenCardFolder({}, 0, true, &why));
  } else {
    mc2::Reach why;
    const mc2::OwnedFd parent = ParentOf(entry.components, false, &why);
    struct stat info {};
    if (parent && ::fstatat(parent.get(), entry.components.back().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
      return kNotFound;
    }
    if (!parent && why == mc2::Reach::kLink) return kFailed;
    const mc2::OwnedFd folder = ParentOf(entry.components, true, &why);
    made = folder && ::mkdirat(folder.get(), entry.components.back().c_str(), 0777) == 0;
  }
  Note("mc mkdir " + card_path, "MC: made the directory " + ShownPath(card_path));
  return made ? kDone : SaveFailed();
}

i32 OpenFile(const std::vector<u8>& request) {
  if (NoCard(PacketWord(request, 0), PacketWord(request, 4))) return kNoCard;
  const u32 flags = PacketWord(request, 8);
  const std::string card_path = CardPath(request);
  Entry entry;
  if (!Resolve(card_path, &entry)) return kFailed;
  if (flags & 0x40) return MakeFolder(entry, card_path);
  const bool create = (flags & 0x200) != 0;
  if (entry.components.empty()) return create ? kFailed : kNotFound;  // the root is a folder
  mc2::Reach why;
  mc2::OwnedFd parent = ParentOf(entry.components, false, &why);
  if (!parent && (why == mc2::Reach::kLink || why == mc2::Reach::kFailed)) return kFailed;
  if (!parent && !create) return kNotFound;
  if (!parent && why == mc2::Reach::kNotFolder) return kFailed;
  const std::string& name = entry.components.back();
  struct stat info {};
  const bool exists = parent && ::fstatat(parent.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  // A file being saved is its new content, whatever stands under its name meanwhile.
  const bool saving = Saving(entry.host) != nullptr;
  const bool file = saving || (exists && S_ISREG(info.st_mode));
  const bool link = !saving && exists && S_ISLNK(info.st_mode);
  if (!create && !file) return link ? kFailed : kNotFound;
  if (exists && !file && !link) return kFailed;  // a folder, a FIFO or a device does not become a file
  Card& card = C();
  i32 handle = 0;
  while (handle < kHandles && card.open.count(handle) != 0) ++handle;
  if (handle == kHandles) return kNoHandle;  // before anything is made or emptied
  if (!parent) {
    parent = ParentOf(entry.components, true, &why);
    if (!parent) return SaveFailed();
  }
  if (!exists && !saving) {
    constexpr int kNewFile = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int made = ::openat(parent.get(), name.c_str(), kNewFile, 0666);
    if (made < 0) return SaveFailed();
    ::close(made);
  } else if ((flags & 0x400) || link) {
    // An existing file is emptied in its new content only: the old one stays until the close. A
    // link is replaced by a new file then, the link itself and not what it leads to.
    if (mc2::Scratch* content = Saving(entry.host)) {
      if ((flags & 0x400) && !content->Truncate()) return SaveFailed();
    } else {
      std::unique_ptr<mc2::Scratch> made = mc2::Scratch::Begin(parent.get(), name, true);
      if (made == nullptr) return SaveFailed();
      card.saving[entry.host] = std::move(made);
    }
  }
  card.open[handle] = Open{entry, 0};
  Note("mc open " + card_path, "MC: opened " + ShownPath(card_path));
  return handle;
}

i32 Seek(const std::vector<u8>& request) {
  const auto it = C().open.find(static_cast<i32>(PacketWord(request, 0)));
  if (it == C().open.end()) return kNotFound;
  Open& open = it->second;
  const i64 offset = static_cast<i32>(PacketWord(request, 16));
  const u32 origin = PacketWord(request, 20);
  i64 base = 0;
  if (origin == 1) {
    base = open.position;
  } else if (origin != 0) {
    struct stat info {};
    if (const mc2::Scratch* saving = Saving(open.entry.host)) {
      base = static_cast<i64>(saving->Size());
    } else if (StatOf(open.entry.components, &info) && S_ISREG(info.st_mode)) {
      base = static_cast<i64>(info.st_size);
    }
  }
  open.position = offset + base > 0 ? static_cast<u32>(offset + base) : 0;
  return static_cast<i32>(open.position);
}

i32 Read(const std::vector<u8>& request) {
  const auto it = C().open.find(static_cast<i32>(PacketWord(request, 0)));
  if (it == C().open.end()) return kNotFound;
  Open& open = it->second;
  const u32 size = PacketWord(request, 12);
  const u32 destination = PacketWord(request, 24);
  const u32 clear = PacketWord(request, 28);
  // The new content while the file is being written, else the file itself.
  const mc2::Scratch* saving = Saving(open.entry.host);
  HostFile file(saving != nullptr ? -1 : OpenForReading(open.entry.components));
  u32 n = 0;
  if (saving != nullptr || file.fd >= 0) {
    Memory& memory = GuestMemory();
    u8 chunk[16384];
    while (n < size) {
      const size_t want = size - n < sizeof chunk ? size - n : sizeof chunk;
      const u64 at = u64{open.position} + n;
      const size_t got = saving != nullptr ? saving->ReadAt(at, chunk, want) : file.ReadAt(at, chunk, want);
      for (size_t i = 0; i < got; ++i) memory.Write(destination + n + static_cast<u32>(i), chunk[i], 1);
      n += static_cast<u32>(got);
      if (got < want) break;
    }
  }
  if (clear != 0) WriteZeros(clear, 16);
  open.position += n;
  return static_cast<i32>(n);
}

i32 Write(const std::vector<u8>& request) {
  const auto it = C().open.find(static_cast<i32>(PacketWord(request, 0)));
  if (it == C().open.end()) return kNotFound;
  Open& open = it->second;
  const u32 count = PacketWord(request, 12);
  const u32 head = PacketWord(request, 20);
  const u32 source = PacketWord(request, 24);
  std::vector<u8> data;
  try {
    const size_t head_end = request.size() > 32 ? 32 + std::min<size_t>(head, request.size() - 32) : 32;
    if (request.size() > 32) data.assign(request.begin() + 32, request.begin() + static_cast<long>(head_end));
    Memory& memory = GuestMemory();
    for (u32 i = 0; i < count; ++i) data.push_back(static_cast<u8>(memory.Read(source + i, 1)));
  } catch (const std::bad_alloc&) {
    throw Unimplemented{"MC: a write of " + std::to_string(count) + " bytes does not fit in host memory"};
  }
  // The first write since the file was opened starts its new content as a copy of the file.
  Card& card = C();
  mc2::Scratch* saving = Saving(open.entry.host);
  if (saving == nullptr) {
    mc2::Reach why;
    const mc2::OwnedFd parent = ParentOf(open.entry.components, false, &why);
    std::unique_ptr<mc2::Scratch> made =
        parent ? mc2::Scratch::Begin(parent.get(), open.entry.components.back(), false) : nullptr;
    if (made == nullptr) return SaveFailed();
    saving = made.get();
    card.saving[open.entry.host] = std::move(made);
  }
  const size_t written = saving->WriteAt(open.position, data.data(), data.size());
  open.position += static_cast<u32>(written);
  const std::string& name = open.entry.components.back();
  Note("mc write " + name, "MC: wrote " + ShownPath(name));
  return written == data.size() ? static_cast<i32>(written) : SaveFailed();
}

// The last handle on a file to close puts the file's new content in its place; -5 when that
// content is incomplete or the host could not replace the file (the old file is then kept).
i32 Close(const std::vector<u8>& request) {
  Card& card = C();
  const auto it = card.open.find(static_cast<i32>(PacketWord(request, 0)));
  if (it == card.open.end()) return kDone;
  const std::string host_path = it->second.entry.host;
  card.open.erase(it);
  for (const auto& [handle, open] : card.open) {
    if (open.entry.host == host_path) return kDone;
  }
  const auto saving = card.saving.find(host_path);
  if (saving == card.saving.end()) return kDone;
  std::unique_ptr<mc2::Scratch> content = std::move(saving->second);
  card.saving.erase(saving);
  return content->Commit() ? kDone : SaveFailed();
}

i32 ChangeDirectory(const std::vector<u8>& request) {
  if (NoCard(PacketWord(request, 0), PacketWord(request, 4))) return kNoCard;
  Card& card = C();
  if (request.size() >= 20 && PacketWord(request, 16) != 0) {
    const u32 address = PacketWord(request, 16);
    Memory& memory = GuestMemory();
    for (size_t i = 0; i < card.current.size(); ++i)
      memory.Write(address + static_cast<u32>(i), static_cast<u8>(card.current[i]), 1);
    memory.Write(address + static_cast<u32>(card.current.size()), 0, 1);
  }
  const std::string card_path = CardPath(request);
  Entry entry;
  mc2::Reach why;
  if (!Resolve(card_path, &entry) || !mc2::OpenCardFolder(entry.components, entry.components.size(), false, &why)) {
    return kNotFound;
  }
  std::string next = !card_path.empty() && card_path[0] == '/' ? card_path : card.current + "/" + card_path;
  card.current = next.empty() ? "/" : next;
  return kDone;
}

// The entry's own dates, size and kind: a link is an entry of its own (a file of 0 bytes), never
// what it leads to.
void PutEntry(u32 address, const Listed& entry) {
  u8 bytes[64] = {};
  struct stat info {};
  const bool known = StatOf(entry.components, &info);
  PutDate(bytes, known ? &info : nullptr);
  std::memcpy(bytes + 8, bytes, 8);
  const bool folder = known && S_ISDIR(info.st_mode);
  const u32 size = known && S_ISREG(info.st_mode) ? static_cast<u32>(info.st_size) : 0;
  std::memcpy(bytes + 16, &size, 4);
  const u16 attributes = folder ? 0x8427 : 0x8417;
  std::memcpy(bytes + 20, &attributes, 2);
  std::memcpy(bytes + 32, entry.name.data(), std::min<size_t>(entry.name.size(), 31));
  Memory& memory = GuestMemory();
  for (u32 i = 0; i < 64; ++i) memory.Write(address + i, bytes[i], 1);
}

i32 List(const std::vector<u8>& request) {
  if (NoCard(PacketWord(request, 0), PacketWord(request, 4))) return kNoCard;
  const u32 continuing = PacketWord(request, 8);
  const u32 maximum = PacketWord(request, 12);
  const u32 table = PacketWord(request, 16);
  Card& card = C();
  if (continuing == 0) {
    card.listing.clear();
    card.next = 0;
    const std::string card_path = CardPath(request);
    const size_t slash = card_path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : card_path.substr(0, slash + 1);
    const std::string pattern = slash == std::string::npos ? card_path : card_path.substr(slash + 1);
    Entry listed;
    mc2::Reach why;
    if (!Resolve(folder.empty() ? std::string(".") : folder, &listed)) return kNotFound;
    const mc2::OwnedFd host = mc2::OpenCardFolder(listed.components, listed.components.size(), false, &why);
    if (!host) return kNotFound;
    if (!folder.empty() && folder != "/") {
      for (const char* dots : {".", ".."}) {
        if (Matches(pattern, dots)) card.listing.push_back({dots, listed.components});
      }
    }
    std::vector<std::string> names;
    mc2::FolderNames(host.get(), &names);
    for (const std::string& name : names) {
      if (mc2::IsScratchName(name) || mc2::IsLockName(name) || !Matches(pattern, name)) continue;
      std::vector<std::string> components = listed.components;
      components.push_back(name);
      card.listing.push_back({name, std::move(components)});
    }
  }
  u32 written = 0;
  while (card.next < card.listing.size() && written < maximum) {
    const Listed entry = card.listing[card.next++];
    PutEntry(table + 64 * written, entry);
    ++written;
  }
  return static_cast<i32>(written);
}

i32 Delete(const std::vector<u8>& request) {
  if (NoCard(PacketWord(request, 0), PacketWord(request, 4))) return kNoCard;
  Entry entry;
  if (!Resolve(CardPath(request), &entry)) return kNotFound;
  if (entry.components.empty()) return kFailed;  // the card's root is never removed
  mc2::Reach why;
  const mc2::OwnedFd parent = ParentOf(entry.components, false, &why);
  const std::string& name = entry.components.back();
  struct stat info {};
  if (!parent || ::fstatat(parent.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return kNotFound;
  Card& card = C();
  int removed = 0;
  if (S_ISDIR(info.st_mode)) {
    // Scratch files a save that never closed left behind (the program ended during it), and a
    // lock file (which a save archive can bring) that no program holds: entries the card does
    // not show, which would keep the folder from going.
    const mc2::OwnedFd folder(::openat(parent.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    std::vector<std::string> names;
    if (folder) mc2::FolderNames(folder.get(), &names);
    std::vector<mc2::OwnedFd> kept;
    if (folder && std::any_of(names.begin(), names.end(), mc2::IsLockName) &&
        !mc2::CardFolderInUse(folder.get(), &kept)) {
      mc2::RemoveLockFile(folder.get());
    }
    for (const std::string& inside : names) {
      struct stat scratch {};
      if (!mc2::IsScratchName(inside) || ::fstatat(folder.get(), inside.c_str(), &scratch, AT_SYMLINK_NOFOLLOW) != 0 ||
          !S_ISREG(scratch.st_mode)) {
        continue;
      }
      bool in_use = false;
      for (const auto& [path, content] : card.saving) in_use = in_use || content->IsScratchFile(scratch);
      if (!in_use) ::unlinkat(folder.get(), inside.c_str(), 0);
    }
    removed = ::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR);
  } else {
    removed = ::unlinkat(parent.get(), name.c_str(), 0);  // a link goes, not what it leads to
  }
  if (removed != 0) return kFailed;
  card.saving.erase(entry.host);  // a file deleted while open: its new content goes with it
  return kDone;
}

std::vector<u8> Server(u32 procedure, const std::vector<u8>& request) {
  switch (procedure) {
    case 1:
      return Answer(Info(request));
    case 2:
      return Answer(OpenFile(request));
    case 3:
      return Answer(Close(request));
    case 4:
      return Answer(Seek(request));
    case 5:
      return Answer(Read(request));
    case 6:
      return Answer(Write(request));
    case 10:
    case 14:
    case 16:
    case 20:
      return Answer(kDone);
    case 12:
      return Answer(ChangeDirectory(request));
    case 13:
      return Answer(List(request));
    case 15:
      return Answer(Delete(request));
    case 21:
      return Answer(1);
    case 254: {
      std::vector<u8> reply(12, 0);
      const u32 words[3] = {0, 522, 526};
      std::memcpy(reply.data(), words, sizeof words);
      return reply;
    }
    default: {
      char text[80];
      std::snprintf(text, sizeof text, "MC: mcserv procedure 0x%X is not implemented (failed)", procedure);
      Note("mcserv " + std::to_string(procedure), text);
      return Answer(kFailed);
    }
  }
}

}  // namespace

std::vector<u8> Logged(u32 procedure, const std::vector<u8>& request) {
  std::vector<u8> reply = Server(procedure, request);
  static const bool log = std::getenv("ZO2ZORI_MC_LOG") != nullptr;
  if (log) {
    const std::string text = request.size() > 20 ? CardPath(request) : std::string();
    std::fprintf(stderr, "[mc] procedure 0x%X: %08X %08X %08X %08X \"%s\" -> %d\n", procedure, PacketWord(request, 0),
                 PacketWord(request, 4), PacketWord(request, 8), PacketWord(request, 12), text.c_str(),
                 static_cast<i32>(PacketWord(reply, 0)));
  }
  return reply;
}

void InstallMcserv() { RegisterRpcServer(kServer, Logged); }

}  // namespace zo2zori
