// The module loading service. Modules outside the IOP model's run set are served by the host's
// own services, so loading one only hands out an id and records its name; a module in the run
// set is read from the disc (or from IOP memory) and started in the IOP model.
#include "host/iop/loadfile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "host/base/notes.h"
#include "host/base/shown_path.h"
#include "host/base/reset.h"
#include "host/disc/disc.h"
#include "host/guest/dispatch.h"
#include "host/iop/iop.h"
#include "host/iop/iop_vm.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

// Requests arrive at LoadFile, which checks that the packet is long enough for its procedure and
// passes it to a path load, a load from IOP memory or a search by name. Both loads take an id from
// next_id and append a lower-case name to Loaded, the list the search goes through. Replies are
// two words, an id or negative code and then a result, except that procedure 255 returns the four
// digits in g_version. UseIopImage sets those digits from a reboot image, and ResetLoadFile puts
// counter, list and digits back to their starting values.
constexpr u32 kServer = 0x80000006;
constexpr u32 kIopRam = 0x1C000000;
// The mask 0x1FFFFF in LoadBuffer is this size less one, so the two must change together.
constexpr u32 kIopRamSize = 0x200000;
constexpr u32 kElfMagic = 0x464C457F;
constexpr u32 kNoBits = 8;
constexpr u32 kIrxInfo = 0x70000080;
constexpr char kTag[] = "loadfile";

i32 next_id = 1;
// Four characters with no terminator: every use has to give the length 4.
char g_version[4] = {'2', '8', '0', '0'};

struct Module {
  std::string name;
  i32 id;
};

std::vector<Module>& Loaded() {
  static std::vector<Module> loaded;
  return loaded;
}

void ResetLoadFile() {
  next_id = 1;
  std::memcpy(g_version, "2800", 4);
  Loaded().clear();
}

const testing::ResetHook kReset("loadfile", 10, ResetLoadFile);

// Negative codes travel as two's complement, so -200 is sent as 0xFFFFFF38.
std::vector<u8> Answer(i32 first, i32 second) {
  return PacketWords({static_cast<u32>(first), static_cast<u32>(second)});
}

// Changes ASCII letters only, whatever the locale. Recorded and searched names both pass through
// it, which makes the search ignore case.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// NUL-terminated text of at most limit bytes from offset, never past the end of bytes.
std::string Text(const std::vector<u8>& bytes, size_t offset, size_t limit) {
  std::string text;
  for (size_t i = offset; i < bytes.size() && i - offset < limit && bytes[i] != 0; ++i) {
    text.push_back(static_cast<char>(bytes[i]));
  }
  return text;
}

// abc for cdrom0:\IRX\ABC.IRX;1.
std::string ModuleName(const std::string& path) {
  const size_t cut = path.find_last_of("\\/:");
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  return Lower(name.substr(0, name.find_first_of(".;")));
}

// The argument bytes from 260 when the request holds all of them.
std::vector<u8> Arguments(const std::vector<u8>& request, i32 length) {
  // A negative length must be refused before the cast: -1 would become 2^64-1, and adding 260
  // would wrap to 259 and pass the size test. A length beyond the packet gives no arguments, not a
  // shortened list.
  if (length <= 0 || 260 + static_cast<u64>(length) > request.size()) return {};
  return std::vector<u8>(request.begin() + 260, request.begin() + 260 + length);
}

[[noreturn]] void NoHostMemory(const std::string& what) {
  throw Unimplemented{"IOP: " + what + " does not fit in host memory"};
}

std::vector<u8> Unhandled(u32 procedure) {
  Note("loadfile " + std::to_string(procedure),
       "IOP: loadfile procedure " + std::to_string(procedure) + " is not implemented (failed)");
  return Answer(-1, 0);
}

// The path field is 252 bytes from offset 8, so it ends at 260, where the arguments start.
std::vector<u8> LoadPath(const std::vector<u8>& request) {
  const std::string path = Text(request, 8, 252);
  // Numbered and recorded before the run-set test, so modules of both kinds share one sequence of
  // ids.
  const i32 id = next_id++;
  Loaded().push_back({ModuleName(path), id});
  if (!iop::RunsModule(path)) {
    Note("module " + path,
         "IOP: module " + ShownPath(path) + " loaded as " + std::to_string(id) + " (its services are the host's)");
    return Answer(id, 0);
  }
  // The disc is searched without the device prefix: cdrom0:\IRX\ABC.IRX;1 becomes \IRX\ABC.IRX;1.
  // Notes and the interpreter still get the full path.
  const size_t colon = path.find(':');
  const std::string name = colon == std::string::npos ? path : path.substr(colon + 1);
  Disc& disc = GuestDisc();
  Disc::File file{};
  const std::string missing = "IOP: module " + ShownPath(path) + " is to run, but is not on the disc";
  if (!disc.HasImage() || !disc.Find(name, &file)) throw Unimplemented{missing};
  const std::string unloadable = "IOP: " + path + " is not a module the interpreter can load";
  // A module runs from IOP RAM: one larger than it cannot be loaded, and is not read.
  if (file.size > kIopRamSize) {
    Note("module " + path, "IOP: module " + ShownPath(path) + " is " + std::to_string(file.size) +
                               " bytes, more than IOP RAM holds (" + std::to_string(kIopRamSize >> 20) +
                               " MiB): not read");
    throw Unimplemented{unloadable};
  }
  std::vector<u8> image;
  try {
    // The disc is read in whole 2048-byte sectors, so the buffer is rounded up: 5000 bytes need 3
    // sectors, 6144 bytes. The resize after the read drops the padding.
    image.assign((u64{file.size} + 2047) / 2048 * 2048, 0);
  } catch (const std::bad_alloc&) {
    NoHostMemory("the module " + path + " (" + std::to_string(file.size) + " bytes)");
  }
  if (!disc.Read(file.first_sector, static_cast<u32>(image.size() / 2048), image.data())) throw Unimplemented{missing};
  image.resize(file.size);
  int result = 0;
  if (!iop::LoadModule(path, image, Arguments(request, static_cast<i32>(PacketWord(request, 0))), &result)) {
    throw Unimplemented{unloadable};
  }
  return Answer(id, result);
}

// The bytes an ELF image in IOP memory spans by its headers; 0 when it is no image or does not
// fit before the end of IOP RAM.
u64 ImageExtent(u32 address) {
  Memory& memory = GuestMemory();
  // Needs an address below kIopRamSize, or the subtraction would wrap; LoadBuffer's mask ensures
  // that. From 0x1FF000 the room is 0x1000 bytes.
  const u64 room = kIopRamSize - address;
  // Header fields past the end of IOP RAM mean the image does not fit.
  bool outside = false;
  // Gives 0 past the end and sets a flag that stays set, so several fields can be read before one
  // test. Offsets are 64-bit because a table offset near 4 GiB plus an entry would wrap in 32
  // bits.
  const auto read = [&](u64 offset, u32 length) -> u32 {
    if (offset + length > room) {
      outside = true;
      return 0;
    }
    return static_cast<u32>(memory.Read(kIopRam + address + static_cast<u32>(offset), length));
  };
  if (read(0, 4) != kElfMagic) return 0;
  const u32 phoff = read(28, 4), shoff = read(32, 4);
  const u32 phentsize = read(42, 2), phnum = read(44, 2), shentsize = read(46, 2), shnum = read(48, 2);
  if (outside) return 0;
  // Starts from the end of the section table: offset 0x3000 with 10 entries of 40 bytes gives
  // 0x3190. The loops below raise this to the furthest end of a segment or section.
  u64 extent = u64{shoff} + u64{shnum} * shentsize;
  for (u32 i = 0; i < phnum && !outside; ++i) {
    const u64 at = u64{phoff} + u64{i} * phentsize;
    // Offset plus size in the file, not in memory, since the image still has its file layout here.
    extent = std::max(extent, u64{read(at + 4, 4)} + read(at + 16, 4));
  }
  for (u32 i = 0; i < shnum && !outside; ++i) {
    const u64 at = u64{shoff} + u64{i} * shentsize;
    const u32 type = read(at + 4, 4);
    // A section of this type, such as .bss, states a size but has no bytes in the file; counting
    // it could make a fitting image seem too large.
    const u32 size = type == kNoBits ? 0 : read(at + 20, 4);
    extent = std::max(extent, u64{read(at + 16, 4)} + size);
  }
  if (outside || extent > room) return 0;
  return extent;
}

// Takes the text 26 bytes into the first kIrxInfo section that yields a non-empty name. Without
// one the name comes from the image size, so two unnamed images of equal size share a name.
std::string ImageName(const std::vector<u8>& image) {
  const auto field = [&](u64 at) -> u32 {
    if (at + 4 > image.size()) return 0;
    u32 v;
    std::memcpy(&v, image.data() + at, 4);
    return v;
  };
  const u32 shoff = field(32);
  // Four bytes are read for each two-byte field, and the mask keeps the low half, which is the
  // field on a little-endian host.
  const u32 shentsize = field(46) & 0xFFFF, shnum = field(48) & 0xFFFF;
  for (u32 i = 0; i < shnum; ++i) {
    const u64 at = u64{shoff} + u64{i} * shentsize;
    if (field(at + 4) != kIrxInfo) continue;
    const u64 text = u64{field(at + 16)} + 26;
    if (text >= image.size()) continue;
    const std::string name = Text(image, static_cast<size_t>(text), image.size());
    if (!name.empty()) return name;
  }
  return "unnamed-" + std::to_string(image.size());
}

std::vector<u8> LoadBuffer(const std::vector<u8>& request) {
  // Keeps the offset within 2 MiB and drops the higher address bits: 0x80123400 becomes 0x123400.
  const u32 address = PacketWord(request, 0) & 0x1FFFFF;
  const u64 extent = ImageExtent(address);
  if (extent == 0) {
    Note("module buffer " + std::to_string(address),
         "IOP: no module at IOP address " + Hex(address) + " to load (failed)");
    return Answer(-1, 0);
  }
  std::vector<u8> image(extent);
  GuestMemory().ReadBytes(kIopRam + address, image.data(), extent);
  const std::string name = ImageName(image);
  const i32 id = next_id++;
  Loaded().push_back({Lower(name), id});
  if (iop::RunsModule(name)) {
    int result = 0;
    if (!iop::LoadModule(name, image, Arguments(request, static_cast<i32>(PacketWord(request, 4))), &result)) {
      throw Unimplemented{"IOP: " + name + " is not a module the interpreter can load"};
    }
    return Answer(id, result);
  }
  Note("module " + name, "IOP: module " + ShownPath(name) + " from IOP memory at " + Hex(address) + " loaded as " +
                             std::to_string(id) + " (its services are the host's)");
  return Answer(id, 0);
}

// The first match in load order wins, so a module loaded twice answers with its earlier id. The
// searched text is not trimmed as a path is: abc finds ABC.IRX loaded by path, abc.irx does not.
std::vector<u8> Search(const std::vector<u8>& request) {
  const std::string name = Lower(Text(request, 8, 252));
  for (const Module& module : Loaded()) {
    if (module.name == name) return Answer(module.id, 0);
  }
  Note("search " + name, "IOP: no module named " + ShownPath(name) + " is loaded");
  return Answer(-200, 0);
}

// The least sizes cover the fixed offsets each handler uses: 260 for the whole path field, 8 for
// two words, 9 for one byte of name after 8. Shorter requests get the failure reply.
std::vector<u8> LoadFile(u32 procedure, const std::vector<u8>& request) {
  switch (procedure) {
    case 0:
      return request.size() < 260 ? Unhandled(procedure) : LoadPath(request);
    case 6:
      return request.size() < 8 ? Unhandled(procedure) : LoadBuffer(request);
    case 9:
      return request.size() < 9 ? Unhandled(procedure) : Search(request);
    case 255:
      return std::vector<u8>(g_version, g_version + 4);
    default:
      return Unhandled(procedure);
  }
}

}  // namespace

void InstallLoadFile() { RegisterRpcServer(kServer, LoadFile); }

// When the image is too large, absent or without a tag, the release digits stay as they were.
void UseIopImage(const std::string& path) {
  const size_t colon = path.find(':');
  const std::string name = colon == std::string::npos ? path : path.substr(colon + 1);
  const std::string key = "iop image " + path;
  Disc& disc = GuestDisc();
  // The IOP reads a reboot image whole into its own RAM before it starts the modules in it, so
  // no image is larger than IOP RAM: a record claiming more (up to 4 GiB) is refused unread.
  Disc::File file{};
  const bool found = disc.HasImage() && disc.Find(name, &file);
  if (found && file.size > kIopRamSize) {
    Note(key, "IOP: reboot image " + ShownPath(path) + " is " + std::to_string(file.size) +
                  " bytes, more than IOP RAM holds (" + std::to_string(kIopRamSize >> 20) + " MiB): not read");
    return;
  }
  std::vector<u8> bytes;
  bool read = false;
  try {
    read = found && disc.ReadFile(file, &bytes);
  } catch (const std::bad_alloc&) {
    NoHostMemory("the IOP image " + path);
  }
  if (!read) {
    Note(key, "IOP: reboot image " + ShownPath(path) + " is not on the disc");
    return;
  }
  const size_t tag = sizeof kTag - 1;
  // The bound keeps the tag and its four digits inside the file, and as a sum it cannot underflow
  // on a short one. The text loadfile2800 would set the release to 2800.
  for (size_t i = 0; i + tag + 4 <= bytes.size(); ++i) {
    if (std::memcmp(bytes.data() + i, kTag, tag) != 0) continue;
    const u8* digits = bytes.data() + i + tag;
    bool all = true;
    for (int k = 0; k < 4; ++k) all = all && digits[k] >= '0' && digits[k] <= '9';
    // The tag can also occur without a number, so the scan goes on to the next occurrence.
    if (!all) continue;
    std::memcpy(g_version, digits, 4);
    Note(key, "IOP: rebooted with " + ShownPath(path) + ": loadfile " + std::string(g_version, 4));
    return;
  }
  Note(key, "IOP: reboot image " + ShownPath(path) + " has no loadfile tag");
}

// Points at the live digits, so a later reboot image or reset changes what a kept pointer shows.
const char* IopRelease() { return g_version; }

}  // namespace zo2zori
