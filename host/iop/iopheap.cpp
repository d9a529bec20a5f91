// The IOP heap service. The EE's blocks and those of the modules the IOP model runs come from
// one allocator, the model's own first-fit heap.
#include "host/iop/iopheap.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "host/base/notes.h"
#include "host/base/shown_path.h"
#include "host/disc/disc.h"
#include "host/iop/iop.h"
#include "host/iop/iop_vm.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

constexpr u32 kServer = 0x80000003;
constexpr u32 kIopRam = 0x1C000000;

std::vector<u8> Answer(u32 value) { return PacketWords({value}); }

// Why a file of size bytes is not loaded at the IOP address: it passes the end of IOP RAM.
std::string NoRoom(u32 address, u32 size) {
  char text[128];
  if (address >= Memory::kIopRamSize) {
    std::snprintf(text, sizeof text, " not loaded at 0x%08X: the address lies past IOP RAM (%u MiB)", address,
                  Memory::kIopRamSize >> 20);
  } else if (size > Memory::kIopRamSize) {
    std::snprintf(text, sizeof text, " not loaded at 0x%08X: it is %u bytes, more than IOP RAM holds (%u MiB)", address,
                  size, Memory::kIopRamSize >> 20);
  } else {
    std::snprintf(text, sizeof text,
                  " not loaded at 0x%08X: it is %u bytes, more than the %u bytes of IOP RAM from there", address, size,
                  Memory::kIopRamSize - address);
  }
  return text;
}

u32 Load(const std::vector<u8>& request) {
  const u32 address = PacketWord(request, 0);
  std::string path;
  for (size_t i = 4; i < request.size() && request[i] != 0; ++i) path.push_back(static_cast<char>(request[i]));
  const size_t colon = path.find(':');
  const std::string name = colon == std::string::npos ? path : path.substr(colon + 1);
  Disc& disc = GuestDisc();
  // A file that does not fit in IOP RAM from its address is answered as a file that cannot be
  // loaded, before anything of it is read (its record may claim up to 4 GiB) or written.
  Disc::File file{};
  const bool found = disc.HasImage() && disc.Find(name, &file);
  if (found && (address >= Memory::kIopRamSize || file.size > Memory::kIopRamSize - address)) {
    Note("iopheap load " + path, "IOP heap: " + ShownPath(path) + NoRoom(address, file.size));
    return static_cast<u32>(-1);
  }
  std::vector<u8> bytes;
  bool loaded = false;
  try {
    loaded = found && disc.ReadFile(file, &bytes);
  } catch (const std::bad_alloc&) {
    throw Unimplemented{"IOP heap: the file " + ShownPath(path) + " does not fit in host memory"};
  }
  if (!loaded) bytes.clear();
  char text[64];
  std::snprintf(text, sizeof text, " loaded at 0x%08X (%u bytes)", address, static_cast<u32>(bytes.size()));
  Note("iopheap load " + path, "IOP heap: " + ShownPath(path) + text + (loaded ? "" : " - not on the disc"));
  if (!loaded) return static_cast<u32>(-1);
  Memory& memory = GuestMemory();
  for (size_t i = 0; i < bytes.size(); ++i) memory.Write(kIopRam + address + static_cast<u32>(i), bytes[i], 1);
  return 0;
}

std::vector<u8> IopHeap(u32 procedure, const std::vector<u8>& request) {
  switch (procedure) {
    case 1:
    case 4: {
      const u32 size = PacketWord(request, 0);
      const u32 address = iop::Allocate(size);
      if (Noting("iopheap alloc " + std::to_string(address))) {
        char text[80];
        std::snprintf(text, sizeof text, "IOP heap: %u bytes at 0x%08X for the EE", size, address);
        Note("iopheap alloc " + std::to_string(address), text);
      }
      return Answer(address);
    }
    case 2:
      iop::Free(PacketWord(request, 0));
      return Answer(0);
    case 3:
      return Answer(Load(request));
    default:
      Note("iopheap " + std::to_string(procedure),
           "IOP: iopheap procedure " + std::to_string(procedure) + " is not implemented (failed)");
      return Answer(static_cast<u32>(-1));
  }
}

}  // namespace

void InstallIopHeap() { RegisterRpcServer(kServer, IopHeap); }

}  // namespace zo2zori
