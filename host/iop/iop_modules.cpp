// IRX module loading: the image is placed in the IOP heap, relocated, its import stubs are bound
// to the host's library handlers or to libraries that modules loaded earlier registered, and its
// start routine runs as an IOP thread until it ends.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/base/notes.h"
#include "host/iop/iop_libs.h"
#include "host/iop/iop_vm.h"
#include "zo2zori/errors.h"

namespace zo2zori::iop {
namespace {

constexpr u32 kElfMagic = 0x464C457F;
constexpr u32 kLoadable = 1;             // p_type of the loaded segment
constexpr u32 kModuleHeader = 0x70000080;  // p_type of the IOP module header
constexpr u32 kRelocations = 9;          // sh_type of relocation entries without addend
constexpr u32 kImportTable = 0x41E00000;
constexpr u32 kJrRa = 0x03E00008;
constexpr u32 kAddiuZero = 0x24000000;   // addiu zero, zero, index
constexpr i32 kStartPriority = 8;
constexpr u32 kStartStack = 4096;
constexpr u64 kStartWaitUs = 5000000;
// The IOP clock stands still under the virtual clock, so the wait is bounded by host time too.
constexpr auto kStartWaitHost = std::chrono::seconds(5);
constexpr auto kStartPoll = std::chrono::microseconds(200);
// testing::LimitStartRoutine: 0, or the one pass of instructions a start routine gets.
u64 g_start_limit = 0;

[[noreturn]] void Stop(const std::string& text) { throw Unimplemented{"IOP: " + text}; }

struct Relocation {
  u32 offset;  // from the load address
  u32 type;
};

// What the loader takes from an image, every range already checked against it.
struct Layout {
  u32 entry = 0;
  u32 offset = 0;  // the loaded segment in the file
  u32 file_size = 0;
  u32 memory_size = 0;
  u32 gp = 0;      // from the last module header of at least 12 bytes, relative to the load address
  std::vector<std::vector<Relocation>> sections;
};

class Image {
 public:
  explicit Image(const std::vector<u8>& bytes) : bytes_(bytes) {}
  u64 Size() const { return bytes_.size(); }
  // [offset, offset + length) lies inside the image (64-bit arithmetic: nothing wraps).
  bool Holds(u64 offset, u64 length) const { return offset <= Size() && length <= Size() - offset; }
  u32 Word(u64 at) const {
    u32 v;
    std::memcpy(&v, bytes_.data() + at, 4);
    return v;
  }
  u32 Half(u64 at) const { return static_cast<u32>(bytes_[at]) | (static_cast<u32>(bytes_[at + 1]) << 8); }
  const u8* At(u64 at) const { return bytes_.data() + at; }

 private:
  const std::vector<u8>& bytes_;
};

// False when the image is no ELF file the loader can take: too short, no magic, no loadable
// segment, an empty segment, or any header table, segment or relocation section outside the
// image, a segment whose file part is larger than its memory, or a relocation that would patch
// a word outside the module.
bool Parse(const Image& image, Layout* layout) {
  if (image.Size() < 52 || image.Word(0) != kElfMagic) return false;
  layout->entry = image.Word(24);
  const u64 phoff = image.Word(28);
  const u64 shoff = image.Word(32);
  const u64 phentsize = image.Half(42);
  const u64 phnum = image.Half(44);
  const u64 shentsize = image.Half(46);
  const u64 shnum = image.Half(48);
  if (phnum == 0 || phentsize < 32 || !image.Holds(phoff, phnum * phentsize)) return false;

  bool loadable = false;
  for (u64 i = 0; i < phnum; ++i) {
    const u64 ph = phoff + i * phentsize;
    const u32 type = image.Word(ph);
    const u32 offset = image.Word(ph + 4);
    const u32 file_size = image.Word(ph + 16);
    if (type == kLoadable && !loadable) {
      loadable = true;
      layout->offset = offset;
      layout->file_size = file_size;
      layout->memory_size = image.Word(ph + 20);
    } else if (type == kModuleHeader && file_size >= 12) {
      if (!image.Holds(offset, file_size)) return false;
      layout->gp = image.Word(u64{offset} + 8);
    }
  }
  if (!loadable || layout->memory_size == 0 || !image.Holds(layout->offset, layout->file_size) ||
      layout->file_size > layout->memory_size) {
    return false;
  }

  if (shnum != 0 && (shentsize < 40 || !image.Holds(shoff, shnum * shentsize))) return false;
  for (u64 i = 0; i < shnum; ++i) {
    const u64 sh = shoff + i * shentsize;
    const u64 size = image.Word(sh + 20);
    if (image.Word(sh + 4) != kRelocations || size < 8) continue;
    const u64 offset = image.Word(sh + 16);
    if (!image.Holds(offset, size)) return false;
    std::vector<Relocation> entries;
    for (u64 k = 0; (k + 1) * 8 <= size; ++k) {
      const u32 target = image.Word(offset + 8 * k);
      if (u64{target} + 4 > layout->memory_size) return false;
      entries.push_back({target, image.Word(offset + 8 * k + 4) & 0xFF});
    }
    layout->sections.push_back(std::move(entries));
  }
  return true;
}

u32 SignExtend16(u32 v) { return static_cast<u32>(static_cast<i32>(static_cast<i16>(v & 0xFFFF))); }

void Relocate(Vm& vm, u32 base, const std::vector<Relocation>& entries) {
  // For each entry, the next low-half entry after it (for the high-half rule), or -1.
  std::vector<long> next_low(entries.size(), -1);
  long after = -1;
  for (size_t k = entries.size(); k-- > 0;) {
    next_low[k] = after;
    if (entries[k].type == 6) after = static_cast<long>(k);
  }
  for (size_t k = 0; k < entries.size(); ++k) {
    const u32 at = base + entries[k].offset;
    const u32 w = vm.Read32(at);
    u32 v = w;
    switch (entries[k].type) {
      case 0:
        continue;
      case 2:
        v = w + base;
        break;
      case 4:
        v = (w & 0xFC000000u) | ((w + (base >> 2)) & 0x03FFFFFFu);
        break;
      case 5: {
        // The pair's low half is read before its own entry is applied.
        const u32 lo = next_low[k] < 0 ? 0 : SignExtend16(vm.Read32(base + entries[next_low[k]].offset));
        v = (w & 0xFFFF0000u) | ((((w << 16) + base + 0x8000u + lo) >> 16) & 0xFFFFu);
        break;
      }
      case 6:
        v = (w & 0xFFFF0000u) | ((w + base) & 0xFFFFu);
        break;
    }
    vm.Write(at, v);
  }
}

// An import that neither the host nor a registered module serves: the run stops when the module
// calls it.
LibraryHandler MissingImport(const std::string& library, u32 index, const std::string& name) {
  return [library, index, name](Vm&, Context&) -> Outcome {
    Stop("library function " + library + "#" + std::to_string(index) + " (" + name + ") is not implemented");
  };
}

// Binds the import stubs of the tables in the module's file part; the texts of the imports no
// one serves, in the order found.
std::vector<std::string> BindImports(Vm& vm, u32 base, const Layout& layout) {
  std::vector<std::string> missing;
  const u64 file_end = u64{base} + layout.file_size;
  const u64 module_end = u64{base} + layout.memory_size;
  const auto bind_slot = [&](u32 stub, LibraryHandler handler) {
    const u64 slot = vm.handlers.size();
    if (slot >= (1u << 20) - kSyscallBase) Stop("too many library bindings (" + std::to_string(slot) + ")");
    vm.handlers.push_back(std::move(handler));
    vm.Write(stub, ((kSyscallBase + static_cast<u32>(slot)) << 6) | 12u);
  };
  for (u32 x = base; u64{x} + 20 <= file_end; x += 4) {
    if (vm.Read32(x) != kImportTable) continue;
    const std::string library = vm.String(x + 12, 8);
    // A stub past the module's end is none of its own.
    for (u32 stub = x + 20; u64{stub} + 8 <= module_end && vm.Read32(stub) == kJrRa &&
                            vm.Read32(stub + 4) - kAddiuZero <= 0xFFFFu;
         stub += 8) {
      const u32 index = vm.Read32(stub + 4) & 0xFFFF;
      vm.stubs[stub] = {library, index};
      if (LibraryHandler handler = FindLibrary(library, index)) {
        bind_slot(stub, std::move(handler));
        continue;
      }
      if (auto exported = vm.libraries.find(library); exported != vm.libraries.end()) {
        u32 function = 0;
        for (u32 k = 0; k <= index; ++k) {
          function = vm.Read32(exported->second + 20 + 4 * k);
          if (function == 0) break;
        }
        if (function != 0) {
          vm.Write(stub, 0x08000000u | ((function >> 2) & 0x03FFFFFFu));
          vm.Write(stub + 4, 0);
          continue;
        }
      }
      const std::string name = ExportName(library, index);
      missing.push_back(library + "#" + std::to_string(index) + " " + name);
      bind_slot(stub, MissingImport(library, index, name));
    }
  }
  return missing;
}

// argc address words, a zero word, then the strings with their NULs: argv[0] is the module's
// name, then every non-empty NUL-separated piece of the argument bytes.
u32 ArgumentBlock(Vm& vm, const std::string& name, const std::vector<u8>& arguments, u32* argc) {
  std::vector<std::string> strings{name};
  std::string piece;
  for (const u8 b : arguments) {
    if (b != 0) {
      piece.push_back(static_cast<char>(b));
    } else if (!piece.empty()) {
      strings.push_back(std::move(piece));
      piece.clear();
    }
  }
  if (!piece.empty()) strings.push_back(std::move(piece));
  u64 size = 4 * u64{strings.size()} + 4;
  for (const std::string& s : strings) size += s.size() + 1;
  const u32 block = vm.Allocate(size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<u32>(size));
  u32 text = block + 4 * static_cast<u32>(strings.size()) + 4;
  for (size_t i = 0; i < strings.size(); ++i) {
    vm.Write(block + 4 * static_cast<u32>(i), text);
    for (const char c : strings[i]) vm.Write8(text++, static_cast<u8>(c));
    vm.Write8(text++, 0);
  }
  vm.Write(block + 4 * static_cast<u32>(strings.size()), 0);
  *argc = static_cast<u32>(strings.size());
  return block;
}

}  // namespace

bool LoadModule(const std::string& name, const std::vector<u8>& image_bytes, const std::vector<u8>& arguments,
                int* result) {
  Vm& vm = TheVm();
  // A module's start thread runs in steps of the model, which cannot run inside one.
  if (Stepping()) Stop(name + " cannot start while an IOP routine or step is running");
  const Image image(image_bytes);
  Layout layout;
  if (!Parse(image, &layout)) return false;
  for (const auto& entries : layout.sections) {
    for (const Relocation& r : entries) {
      if (r.type == 1 || r.type == 3 || r.type >= 7) Stop(name + ": relocation type " + std::to_string(r.type));
    }
  }

  const u32 base = vm.Allocate(layout.memory_size);
  if (base == 0) Stop("no IOP memory for " + name);
  std::memcpy(vm.At(base), image.At(layout.offset), layout.file_size);
  for (const auto& entries : layout.sections) Relocate(vm, base, entries);

  for (const std::string& m : BindImports(vm, base, layout)) {
    Note("iop missing " + m, "IOP: " + name + " imports " + m + ", which the host lacks");
  }

  u32 argc = 0;
  const u32 argv = ArgumentBlock(vm, name, arguments, &argc);
  const u32 entry = base + layout.entry;
  char text[160];
  std::snprintf(text, sizeof text, "IOP: running %s at 0x%08X (%u bytes), entry 0x%08X", name.c_str(), base,
                layout.memory_size, entry);
  Note("iop run " + name, text);

  const u32 id = vm.next_id++;
  Thread& thread = vm.threads[id];
  thread.id = id;
  thread.priority = kStartPriority;
  thread.entry = entry;
  thread.stack = vm.Allocate(kStartStack);
  thread.stack_size = kStartStack;
  thread.ctx.gpr[4] = argc;
  thread.ctx.gpr[5] = argv;
  thread.ctx.gpr[28] = layout.gp + base;
  thread.ctx.gpr[29] = thread.stack + kStartStack - 16;
  thread.ctx.gpr[31] = kThreadReturn;
  thread.ctx.pc = entry;
  thread.ctx.npc = entry + 4;
  vm.MakeReady(thread);

  const u64 deadline = vm.NowUs() + kStartWaitUs;
  const auto host_deadline = std::chrono::steady_clock::now() + kStartWaitHost;
  const auto ended = [&] {
    auto it = vm.threads.find(id);
    if (it == vm.threads.end()) Stop(name + "'s start thread was deleted before it ended");
    return it->second.wait == Wait::Dormant;
  };
  if (g_start_limit != 0) {
    Run(g_start_limit);
  } else {
    while (!ended() && vm.NowUs() < deadline && std::chrono::steady_clock::now() < host_deadline) {
      Run(kWorkBudget);
      if (!ended()) std::this_thread::sleep_for(kStartPoll);
    }
  }
  if (!ended()) Stop(name + "'s start routine did not finish");
  Thread& done = vm.threads.at(id);
  if (result != nullptr) *result = static_cast<int>(done.ctx.gpr[2]);
  vm.Free(done.stack);
  vm.threads.erase(id);
  Run(kWorkBudget);
  return true;
}

Outcome RegisterLibraryEntries(Vm& vm, Context& ctx) {
  const u32 table = ctx.gpr[4];
  const std::string library = vm.String(table + 12, 8);
  vm.libraries[library] = table;
  Note("iop exports " + library, "IOP: a module exports the library " + library);
  ctx.gpr[2] = 0;
  return Outcome::Done;
}

namespace testing {

void LimitStartRoutine(u64 instructions) { g_start_limit = instructions; }

}  // namespace testing

}  // namespace zo2zori::iop
