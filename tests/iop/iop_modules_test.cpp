// IRX modules in the IOP model: loading and relocation against GNU ld's own link at the same
// base, import binding to host handlers and to libraries of modules loaded before, the start
// routine and its limits, images the loader refuses; RPC servers and SIF commands of a compiled
// module driven through the SIF layer; and the sifman/sifcmd handlers called directly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/disc/disc.h"
#include "host/iop/cdvd.h"
#include "host/iop/iop.h"
#include "host/iop/iop_libs.h"
#include "host/iop/iop_vm.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "tests/fixtures/fixture.h"
#include "tests/iop/iop_kit.h"
#include "tests/iop/sif_kit.h"
#include "tests/support/capture.h"
#include "tests/support/guest_program.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {
namespace {

using namespace iop_kit;
using iop::Outcome;  // not the guest kit's Outcome()

// J and Jal hold the target as a word index of 26 bits, so the two low bits and the top four are
// dropped. Jal(0x40) is 0x0C000000 | 0x10. An expected word for a loaded module therefore needs
// the absolute target, base included.
constexpr u32 J(u32 target) { return (2u << 26) | ((target >> 2) & 0x03FFFFFF); }
constexpr u32 Jal(u32 target) { return (3u << 26) | ((target >> 2) & 0x03FFFFFF); }
// The word that opens an import stub in a module file; StubOffsets recognises stubs by it, and the
// handmade images place it in theirs.
constexpr u32 kJrRa = 0x03E00008;

using HandlerFunction = Outcome (*)(Vm&, Context&);
// Yields the plain function a handler wraps, so that tests can compare which function a stub was
// bound to. target() gives null unless the stored type matches exactly, so a handler wrapping a
// lambda comes back as nullptr.
HandlerFunction Target(const LibraryHandler& h) {
  const HandlerFunction* f = h.target<HandlerFunction>();
  return f == nullptr ? nullptr : *f;
}

// Reads past the end give 0 instead of failing, which ends the stub scan below at the end of its
// string. The copy by memcpy permits odd offsets; ReadElf uses that to reach halfwords by masking
// or shifting a whole word.
u32 WordAt(const std::string& bytes, u64 at) {
  u32 v = 0;
  if (at + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// An ELF32 little-endian file as the tests read it (files the cross tools made).
struct Elf {
  // The fields follow the order in which ReadElf pushes them. The physical address at +12 of a
  // program header is skipped, so the file size comes from +16.
  struct Segment {
    u32 type, offset, address, file_size, memory_size;
  };
  struct Section {
    std::string name;
    u32 type, offset, size;
  };
  std::string bytes;
  u32 entry = 0;
  std::vector<Segment> segments;
  std::vector<Section> sections;
  std::map<std::string, u32> symbols;

  // The first segment of type 1. The modules read here also have headers of other types in front,
  // so the first entry of segments must not be assumed to be the image.
  const Segment& Load() const {
    for (const Segment& s : segments) {
      if (s.type == 1) return s;
    }
    throw std::runtime_error("no loadable segment");
  }
  // Throws for an unknown name, so a renamed fixture symbol fails its test instead of quietly
  // reading at the module's base.
  u32 Symbol(const std::string& name) const {
    auto it = symbols.find(name);
    if (it == symbols.end()) throw std::runtime_error("no symbol " + name);
    return it->second;
  }
};

// Takes the file on trust, with no checks of counts or offsets beyond WordAt's zero for reads past
// the end. It is for fixtures that must be well formed; damaged images go to LoadModule only.
Elf ReadElf(const std::string& bytes) {
  Elf e;
  e.bytes = bytes;
  e.entry = WordAt(bytes, 24);
  const u32 phoff = WordAt(bytes, 28), shoff = WordAt(bytes, 32);
  // The entry size is the halfword at 42, which is the upper half of the word at 40; the count at
  // 44 is the lower half of its word.
  const u32 phentsize = WordAt(bytes, 40) >> 16, phnum = WordAt(bytes, 44) & 0xFFFF;
  const u32 shentsize = WordAt(bytes, 46) & 0xFFFF, shnum = WordAt(bytes, 48) & 0xFFFF;
  const u32 shstrndx = WordAt(bytes, 50) & 0xFFFF;
  for (u32 i = 0; i < phnum; ++i) {
    const u64 ph = phoff + u64{i} * phentsize;
    e.segments.push_back({WordAt(bytes, ph), WordAt(bytes, ph + 4), WordAt(bytes, ph + 8), WordAt(bytes, ph + 16),
                          WordAt(bytes, ph + 20)});
  }
  // The file offset of the section name table: +16 of a section header is where its data starts,
  // and shstrndx picks the header.
  const u32 names = WordAt(bytes, shoff + u64{shstrndx} * shentsize + 16);
  for (u32 i = 0; i < shnum; ++i) {
    const u64 sh = shoff + u64{i} * shentsize;
    e.sections.push_back({std::string(bytes.c_str() + names + WordAt(bytes, sh)), WordAt(bytes, sh + 4),
                          WordAt(bytes, sh + 16), WordAt(bytes, sh + 20)});
    if (WordAt(bytes, sh + 4) != 2) continue;  // SHT_SYMTAB
    // A symbol table's header names its string table by section index at +24; that section's own
    // +16 then gives the file offset of the names.
    const u32 strings = WordAt(bytes, shoff + u64{WordAt(bytes, sh + 24)} * shentsize + 16);
    // Entries are 16 bytes, the name's offset first and the value at +4. A partial entry at the
    // end is left out. When a name occurs twice the later value replaces the earlier one.
    for (u32 at = WordAt(bytes, sh + 16), end = at + WordAt(bytes, sh + 20); at + 16 <= end; at += 16) {
      e.symbols[std::string(bytes.c_str() + strings + WordAt(bytes, at))] = WordAt(bytes, at + 4);
    }
  }
  return e;
}

std::vector<u8> AsBytes(const std::string& s) { return std::vector<u8>(s.begin(), s.end()); }
std::vector<u8> AsBytes(const char* s, size_t n) { return std::vector<u8>(s, s + n); }

// Where the heap puts a block of size bytes (first fit).
u32 NextBlock(u32 size) {
  // Sizes go up to a multiple of 16 as in the heap itself: 0x41 bytes need a block of 0x50.
  const u32 n = (size + 15) & ~15u;
  // The map is ordered by address, so the first block that is large enough is also the lowest. The
  // answer holds only until the next allocation or release; 0 means that nothing fits.
  for (const auto& [address, free] : TheVm().free_blocks) {
    if (free >= n) return address;
  }
  return 0;
}

// A compiled module of the iopm fixture, loaded with LoadModule.
struct Module {
  Elf elf;
  u32 base = 0;
  int result = 0;
  bool loaded = false;
  // The modules are linked at 0, so a symbol's value is its offset in the image and the load base
  // turns it into an address.
  u32 At(const std::string& symbol) const { return base + elf.Symbol(symbol); }
  // Reads IOP memory at the time of the call, not a copy from load time, so it also shows what the
  // module wrote after its start routine ended.
  u32 Out(u32 i, const char* array = "out") const { return TheVm().Read32(At(array) + 4 * i); }
};

Module LoadFixture(const std::string& file, const std::vector<u8>& arguments = {}) {
  Module m;
  // A missing fixture gives a Module with loaded false and base 0. Callers test loaded before they
  // use At or Out, since Symbol would throw on the empty symbol table.
  const std::string path = RequireFixture("iopm/" + file);
  if (path.empty()) return m;
  m.elf = ReadElf(ReadFixture(path));
  // The base has to be worked out before the load, because the load changes the free list. It is
  // right only while the image is the first block the loader takes.
  m.base = NextBlock(m.elf.Load().memory_size);
  m.loaded = iop::LoadModule(file, AsBytes(m.elf.bytes), arguments, &m.result);
  EXPECT_TRUE(m.loaded) << file;
  return m;
}

// The addresses of the import stubs in a module image: the loader's own scan, over the file part
// of the image as the linker made it.
std::vector<u32> StubOffsets(const std::string& segment) {
  std::vector<u32> stubs;
  // Looks at each aligned word for the marker of an import table. The 20 bytes are the table's
  // header: marker, a zero word, version and the 8-byte library name; stubs follow directly.
  for (u32 x = 0; x + 20 <= segment.size(); x += 4) {
    if (WordAt(segment, x) != 0x41E00000) continue;
    // A stub is jr ra and then addiu zero, zero, index. The unsigned subtraction checks both ends
    // of the range at once: a word below 0x24000000 wraps to a huge value and fails. The zero pair
    // after the last stub ends the loop, and so does the end of the string.
    for (u32 s = x + 20; WordAt(segment, s) == kJrRa && WordAt(segment, s + 4) - 0x24000000u <= 0xFFFF; s += 8) {
      stubs.push_back(s);
    }
  }
  return stubs;
}

// The tests run on the virtual clock, so IOP time moves only when a test advances it and delays
// inside a module cannot expire by themselves.
class IopModules : public ::testing::Test {
 protected:
  void SetUp() override {
    SetVirtualClock(true);
    TheVm().NowUs();
  }
  // Both maps are compared, addresses and sizes, so a refused load has to leave the same blocks in
  // the same places. An equal total of free bytes would not be enough.
  struct Heap {
    std::map<u32, u32> free_blocks, used_blocks;
    bool operator==(const Heap&) const = default;
  };
  static Heap HeapNow() { return {TheVm().free_blocks, TheVm().used_blocks}; }
};

// ---------------------------------------------------------------------------------------------
// A module built by the cross tools

TEST_F(IopModules, TheImageIsGnuLdsLinkAtTheSameBase) {
  const std::string reference_path = RequireFixture("iopm/reloc_at.elf");
  if (reference_path.empty()) return;
  const Elf reference = ReadElf(ReadFixture(reference_path));
  const Elf::Segment& at = reference.Load();
  ASSERT_EQ(at.address, 0x12340u);
  Vm& vm = TheVm();
  // The heap starts at 0x10000 and 0x2340 is already a multiple of 16, so the next free address is
  // 0x10000 + 0x2340 = 0x12340, the address the reference was linked at.
  ASSERT_EQ(vm.Allocate(0x2340), 0x10000u);  // the module goes next: at 0x12340
  OutputCapture err;
  const Module m = LoadFixture("reloc.irx");
  ASSERT_TRUE(m.loaded);
  ASSERT_EQ(m.base, 0x12340u);

  // The file has the relocations the loader must get right: jumps, words, and a low half whose
  // immediate has bit 15 set (the high half carries).
  std::set<u32> types;
  bool low_with_bit_15 = false;
  const Elf::Segment& own = m.elf.Load();
  for (const Elf::Section& s : m.elf.sections) {
    // Type 9 is a relocation section without addends; the addend sits in the patched word itself,
    // which is why the test can look there for bit 15.
    if (s.type != 9) continue;
    for (u32 k = 0; (k + 1) * 8 <= s.size; ++k) {
      // Each entry is two words: the offset in the image, then an info word whose low byte is the
      // type and whose upper bits are a symbol index.
      const u32 offset = WordAt(m.elf.bytes, s.offset + 8 * k);
      const u32 type = WordAt(m.elf.bytes, s.offset + 8 * k + 4) & 0xFF;
      types.insert(type);
      // The offset counts from the start of the segment because the module is linked at 0, so
      // adding the segment's file offset finds the unpatched instruction.
      if (type == 6 && (WordAt(m.elf.bytes, own.offset + offset) & 0x8000)) low_with_bit_15 = true;
    }
  }
  // Types 2, 4, 5 and 6 are the word, the jump target, the high half and the low half. If the
  // fixture lost one of them, the comparison below would still pass but prove less.
  EXPECT_EQ(types, (std::set<u32>{2, 4, 5, 6}));
  EXPECT_TRUE(low_with_bit_15);

  // Byte for byte GNU ld's image, except the stubs' first words: those call the host.
  ASSERT_EQ(own.file_size, at.file_size);
  ASSERT_EQ(own.memory_size, at.memory_size);
  const std::string expected = reference.bytes.substr(at.offset, at.file_size);
  const std::vector<u32> stubs = StubOffsets(expected);
  EXPECT_EQ(stubs.size(), 4u);
  // Only the first word of each stub is exempt. The second, which carries the import's index, must
  // still equal the linker's.
  std::set<u32> stub_words;
  for (u32 s : stubs) stub_words.insert(s);
  size_t differences = 0;
  for (u32 i = 0; i < at.file_size; i += 4) {
    if (stub_words.count(i)) continue;
    // The counter rises only on a mismatch, through the short circuit, and the first nine are
    // printed; the total is checked after the loop.
    if (vm.Read32(m.base + i) != WordAt(expected, i) && ++differences < 10) {
      ADD_FAILURE() << "word at +0x" << std::hex << i << ": 0x" << vm.Read32(m.base + i) << ", GNU ld 0x"
                    << WordAt(expected, i);
    }
  }
  EXPECT_EQ(differences, 0u);
  const std::map<u32, HandlerFunction> bound = {{4, iop::AllocSysMemory}, {6, iop::QueryMemSize}};
  for (u32 s : stubs) {
    const u32 w = vm.Read32(m.base + s);
    // The mask keeps the major opcode and the function field, which are 0 and 12 for a syscall;
    // the 20 bits between them are its code.
    ASSERT_EQ(w & 0xFC00003F, 12u) << "a syscall";
    // The code counts up from kSyscallBase. A code below the base wraps to a large unsigned
    // number, so the one comparison with the handler count catches it as well.
    const u32 slot = (w >> 6) - iop::kSyscallBase;
    ASSERT_LT(slot, vm.handlers.size());
    // The loader records each stub's address with its library and index. A stub it overlooked
    // makes at() throw.
    const auto& [library, index] = vm.stubs.at(m.base + s);
    // An index that is not in bound, such as the missing sysmem#9, is checked only for being a
    // syscall with a slot of its own.
    if (library == "sysmem" && bound.count(index)) {
      EXPECT_EQ(Target(vm.handlers[slot]), bound.at(index)) << index;
    } else if (library == "sysclib") {
      EXPECT_EQ(Target(vm.handlers[slot]), iop::Strlen);
    }
  }
}

TEST_F(IopModules, TheStartRoutineRunsWithItsArguments) {
  OutputCapture err;
  // The length is given because the text contains NULs: 3 + 1 + 1 + 3 + 1 + 5 = 14. The empty
  // piece yields no argument, so argc is 4 with the file name in front.
  const std::vector<u8> arguments = AsBytes("one\0\0two\0three", 14);  // an empty piece, a last one without NUL
  const Module m = LoadFixture("reloc.irx", arguments);
  if (!m.loaded) return;
  Vm& vm = TheVm();
  EXPECT_EQ(m.result, 0x5A000004);
  EXPECT_EQ(m.Out(0), 4u);
  // The argument block: argc address words, a zero word, then the strings one after the other.
  const u32 argv = m.Out(1);
  const std::vector<std::string> strings = {"reloc.irx", "one", "two", "three"};
  // The strings start 20 bytes after argv, behind four addresses and the zero word. They are
  // packed without padding: "reloc.irx" at +20, "one" at +30, "two" at +34, "three" at +38.
  u32 text = argv + 4 * 4 + 4;
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(vm.Read32(argv + 4 * i), text) << i;
    EXPECT_EQ(vm.String(text, 100), strings[i]);
    EXPECT_EQ(m.Out(2 + i), strings[i].size()) << "strlen through its stub";
    text += static_cast<u32>(strings[i].size()) + 1;
  }
  EXPECT_EQ(vm.Read32(argv + 16), 0u);
  EXPECT_EQ(m.Out(6), m.At("_gp")) << "gp: the module header's value plus the base";
  EXPECT_EQ(m.Out(7), 57u) << "2 * 21 + 3 * 5 through a table of function pointers";
  EXPECT_EQ(m.Out(8), 0x33333333u);
  EXPECT_EQ(m.Out(9), m.At("after_big"));
  EXPECT_EQ(vm.String(m.Out(10), 10), "beta");
  EXPECT_EQ(m.Out(11), 4u);
  EXPECT_EQ(m.Out(12), 0x200000u);
  // What the start routine allocated belongs to the module, so it outlives the start thread,
  // unlike the stack.
  EXPECT_EQ(vm.used_blocks.count(m.Out(13)), 1u) << "AllocSysMemory";
  // The start thread is gone, its stack is free again; the module stays loaded.
  EXPECT_TRUE(vm.threads.empty());
  // The heap records the rounded size, whereas the log line below prints the segment's exact
  // memory size.
  EXPECT_EQ(vm.used_blocks.at(m.base), (m.elf.Load().memory_size + 15) & ~15u);
  char running[128];
  std::snprintf(running, sizeof running, "[host] IOP: running reloc.irx at 0x%08X (%u bytes), entry 0x%08X\n",
                m.base, m.elf.Load().memory_size, m.base + m.elf.entry);
  const std::string text_err = err.Text();
  EXPECT_NE(text_err.find(running), std::string::npos) << text_err;
  // A missing import is reported while loading but does not prevent the load; the run stops only
  // when the stub is called, as the next test shows.
  EXPECT_NE(text_err.find("[host] IOP: reloc.irx imports sysmem#9 QueryBlockTopAddress, which the host lacks\n"),
            std::string::npos)
      << text_err;
}

TEST_F(IopModules, CallingAMissingImportStops) {
  // Checked here because LoadFixture returns quietly without its file, and then there would be no
  // stop text to compare.
  if (RequireFixture("iopm/reloc.irx").empty()) return;
  OutputCapture err;
  EXPECT_EQ(StopText([] { LoadFixture("reloc.irx", AsBytes("missing", 7)); }),
            "IOP: library function sysmem#9 (QueryBlockTopAddress) is not implemented");
}

TEST_F(IopModules, ModulesBindToLibrariesOfModulesLoadedBefore) {
  OutputCapture err;
  const Module exporter = LoadFixture("exporter.irx");
  if (!exporter.loaded) return;
  Vm& vm = TheVm();
  // The library table maps a name to the address of the module's export table, not to a copy, so
  // the exporter has to stay loaded for as long as others use it.
  EXPECT_EQ(vm.libraries.at("mylib"), exporter.At("mylib"));
  EXPECT_EQ(vm.libraries.at("sysmem"), exporter.At("mysysmem"));
  const Module importer = LoadFixture("importer.irx");
  ASSERT_TRUE(importer.loaded);
  EXPECT_EQ(importer.result, 1);
  EXPECT_EQ(importer.Out(0), 5u);
  EXPECT_EQ(importer.Out(1), 42u);
  // Binding is decided for each import, not for a whole library: the host's sysmem is asked first,
  // and an index it lacks falls through to a module's sysmem. So 9 and 4 of the same library end
  // in different places.
  EXPECT_EQ(importer.Out(2), 0x7080u) << "sysmem 9: the host has none, the exporter's serves";
  EXPECT_EQ(vm.used_blocks.count(importer.Out(3)), 1u) << "sysmem 4: the host's handler wins";

  // add and multiply are jumps into the exporter, with a nop after.
  for (const auto& [name, index] : {std::pair<const char*, u32>{"add", 0}, {"multiply", 1}}) {
    const u32 stub = importer.At(name);
    // An export table has a 20-byte header like an import table, then one address per function:
    // add is at +20 and multiply at +24.
    const u32 function = vm.Read32(exporter.At("mylib") + 20 + 4 * index);
    // The jump does not touch ra, so the exported function returns straight to the importer's
    // caller. The second word runs in the jump's delay slot, so the index instruction there gives
    // way to a nop.
    EXPECT_EQ(vm.Read32(stub), J(function)) << name;
    EXPECT_EQ(vm.Read32(stub + 4), 0u) << name;
  }
  const u32 alloc = vm.Read32(importer.At("AllocSysMemory"));
  EXPECT_EQ(Target(vm.handlers.at((alloc >> 6) - iop::kSyscallBase)), iop::AllocSysMemory);
  const std::string text = err.Text();
  for (const char* line : {"[host] IOP: a module exports the library mylib\n",
                           "[host] IOP: a module exports the library sysmem\n",
                           "[host] IOP: importer.irx imports mylib#5 ?, which the host lacks\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }
  // sysmem#9 counts as present once the exporter serves it, so the note seen with reloc.irx alone
  // must not appear.
  EXPECT_EQ(text.find("QueryBlockTopAddress, which"), std::string::npos) << text;
}

TEST_F(IopModules, AnImportPastTheEndOfAModulesListIsMissing) {
  OutputCapture err;
  if (!LoadFixture("exporter.irx").loaded) return;
  // Without an argument the same module finishes with result 1, although mylib#5 is unresolved;
  // with one it reaches the call. The question mark stands where the host knows no name for the
  // function.
  EXPECT_EQ(StopText([] { LoadFixture("importer.irx", AsBytes("x", 1)); }),
            "IOP: library function mylib#5 (?) is not implemented");
}

// ---------------------------------------------------------------------------------------------
// Images made by hand

// Two little-endian words holding an 8-byte library name.
std::pair<u32, u32> Name(const char* name) {
  char b[8] = {};
  // Shorter names are padded with zeros and a name of eight characters gets no terminator, which
  // fits the fixed field. "thbase" becomes 0x61626874 and 0x00006573.
  std::strncpy(b, name, 8);
  u32 w[2];
  std::memcpy(w, b, 8);
  return {w[0], w[1]};
}

// An ELF image: the header, the program headers (module headers first, then the loadable
// segment), the module headers' 16 bytes each, the segment from 0x100, its relocation entries and
// two section headers (none, and the relocation section).
struct Handmade {
  std::vector<u32> words;  // the segment's file part, linked at 0
  u32 memory_size = 0;     // 0: the file part's size
  u32 entry = 0;
  std::vector<std::pair<u32, u32>> relocations;  // (r_offset, type)
  std::vector<u32> gps;    // one module header per value
};

// File positions that Image chose, so that a test can damage one field of a finished image without
// working out the layout again.
struct Offsets {
  u64 load_header;   // the loadable segment's program header
  u64 first_header;  // the first program header (a module header when there is one)
  u64 relocations;   // the relocation entries
  u64 rel_section;   // the relocation section's header
};

// Both writers overwrite bytes in place and never grow the vector; the caller has to have sized it
// to hold the whole value.
void Put32(std::vector<u8>& b, u64 at, u32 v) { std::memcpy(b.data() + at, &v, 4); }
void Put16(std::vector<u8>& b, u64 at, u16 v) { std::memcpy(b.data() + at, &v, 2); }

// For Simple(), with three words, one module header and one relocation: the program headers end at
// 116, the segment is at 0x110, the relocations at 0x120, the section headers at 296, and the file
// is 376 bytes long.
std::vector<u8> Image(const Handmade& m, Offsets* where = nullptr) {
  const u32 file_size = static_cast<u32>(4 * m.words.size());
  const u32 phnum = static_cast<u32>(m.gps.size()) + 1;
  const u64 headers = 52 + 32 * phnum;
  // The segment moves up by 16 bytes for each module header. The headers in front fit while there
  // are at most six program headers: 52 + 32 * 6 = 244, still below 0x100; a seventh would run
  // into the segment.
  const u64 segment = 0x100 + 16 * m.gps.size();
  const u64 rel = (segment + file_size + 15) & ~u64{15};
  const u64 sh = rel + 8 * m.relocations.size();
  // Two section headers of 40 bytes end the file. Everything not written below stays zero,
  // including the first section header and the index of the name table.
  std::vector<u8> b(sh + 80, 0);
  Put32(b, 0, 0x464C457F);
  Put32(b, 24, m.entry);
  Put32(b, 28, 52);
  Put32(b, 32, static_cast<u32>(sh));
  Put16(b, 42, 32);
  Put16(b, 44, static_cast<u16>(phnum));
  Put16(b, 46, 40);
  Put16(b, 48, 2);
  for (size_t i = 0; i < m.gps.size(); ++i) {
    const u64 ph = 52 + 32 * i;
    const u64 at = headers + 16 * i;
    // This program header type marks a module header. Its 16 bytes lie outside the loadable
    // segment, and the gp value in them, at +8, is relative to the base.
    Put32(b, ph, 0x70000080);
    Put32(b, ph + 4, static_cast<u32>(at));
    Put32(b, ph + 16, 16);
    Put32(b, at + 8, m.gps[i]);
  }
  const u64 load = 52 + 32 * m.gps.size();
  Put32(b, load, 1);
  Put32(b, load + 4, static_cast<u32>(segment));
  Put32(b, load + 16, file_size);
  Put32(b, load + 20, m.memory_size != 0 ? m.memory_size : file_size);
  for (size_t i = 0; i < m.words.size(); ++i) Put32(b, segment + 4 * i, m.words[i]);
  for (size_t i = 0; i < m.relocations.size(); ++i) {
    Put32(b, rel + 8 * i, m.relocations[i].first);
    // The low byte is the type and 0x100 puts symbol index 1 above it, so type 2 is stored as
    // 0x102. The image has no symbol table, so the loader has to mask the type out and do without
    // the symbol.
    Put32(b, rel + 8 * i + 4, 0x100 | m.relocations[i].second);
  }
  Put32(b, sh + 40 + 4, 9);
  Put32(b, sh + 40 + 16, static_cast<u32>(rel));
  Put32(b, sh + 40 + 20, static_cast<u32>(8 * m.relocations.size()));
  if (where != nullptr) *where = {load, 52, rel, sh + 40};
  return b;
}

// A start routine that returns 1 and a word that the relocation patches.
Handmade Simple() {
  Handmade m;
  // The addiu sits in the delay slot of jr and still runs, which is how the routine returns 1. The
  // third word is data at offset 8, the target of the relocation.
  m.words = {Jr(ra), Addiu(v0, zero, 1), 0x40};
  m.memory_size = 0x40;
  m.relocations = {{8, 2}};
  m.gps = {0x7FF0};
  return m;
}

TEST_F(IopModules, RefusesImagesItCannotLoadWithoutTakingMemory) {
  Offsets o;
  // The known good image from which each case starts. It is 376 bytes long, and the offsets in o
  // stay valid for copies as long as a case only overwrites fields.
  const std::vector<u8> good = Image(Simple(), &o);
  const u64 size = good.size();
  struct Case {
    const char* what;
    std::function<void(std::vector<u8>&)> change;
  } const cases[] = {
      // clang-format off
      {"51 bytes", [](std::vector<u8>& b) { b.resize(51); }},
      {"no magic", [](std::vector<u8>& b) { b[0] = 0x7E; }},
      {"no program header", [](std::vector<u8>& b) { Put16(b, 44, 0); }},
      {"only the module header", [](std::vector<u8>& b) { Put16(b, 44, 1); }},
      {"an empty segment", [&](std::vector<u8>& b) {
         // Both sizes are cleared, because a segment without a file part could still ask for
         // memory.
         Put32(b, o.load_header + 16, 0);
         Put32(b, o.load_header + 20, 0);
       }},
      {"a segment past the end", [&](std::vector<u8>& b) { Put32(b, o.load_header + 16, static_cast<u32>(size)); }},
      {"a segment whose end wraps", [&](std::vector<u8>& b) {
         // In 32 bits 0xFFFFFF00 + 0x200 is 0x100, which lies inside the 376 bytes. The end of the
         // segment has to be computed in wider arithmetic.
         Put32(b, o.load_header + 4, 0xFFFFFF00);
         Put32(b, o.load_header + 16, 0x200);
       }},
      {"more file than memory", [&](std::vector<u8>& b) { Put32(b, o.load_header + 20, 8); }},
      {"program headers 31 bytes apart", [](std::vector<u8>& b) { Put16(b, 42, 31); }},
      {"program headers past the end", [&](std::vector<u8>& b) { Put32(b, 28, static_cast<u32>(size - 40)); }},
      {"program headers whose end wraps", [](std::vector<u8>& b) { Put32(b, 28, 0xFFFFFFF0); }},
      {"section headers 39 bytes apart", [](std::vector<u8>& b) { Put16(b, 46, 39); }},
      {"section headers past the end", [&](std::vector<u8>& b) { Put32(b, 32, static_cast<u32>(size - 60)); }},
      {"relocations past the end", [&](std::vector<u8>& b) { Put32(b, o.rel_section + 20, 0x1000); }},
      {"relocations whose end wraps", [&](std::vector<u8>& b) {
         // The same trap for the relocation section: 0xFFFFFFF8 + 0x10 comes out as 8 in 32 bits.
         Put32(b, o.rel_section + 16, 0xFFFFFFF8);
         Put32(b, o.rel_section + 20, 0x10);
       }},
      {"a relocation past the module", [&](std::vector<u8>& b) { Put32(b, o.relocations, 0x3D); }},
      {"a relocation whose word wraps", [&](std::vector<u8>& b) { Put32(b, o.relocations, 0xFFFFFFFE); }},
      {"a module header past the end",
       [&](std::vector<u8>& b) { Put32(b, o.first_header + 4, static_cast<u32>(size - 8)); }},
      // clang-format on
  };
  Vm& vm = TheVm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy each time, so the damage of one case cannot carry over into the next.
    std::vector<u8> image = good;
    c.change(image);
    const Heap before = HeapNow();
    const size_t handlers = vm.handlers.size();
    OutputCapture err;
    // An arbitrary value that no start routine here returns; it must survive, since a refused load
    // does not touch the result.
    int result = -5;
    EXPECT_FALSE(iop::LoadModule("bad.irx", image, {}, &result));
    EXPECT_TRUE(HeapNow() == before);
    EXPECT_EQ(vm.handlers.size(), handlers);
    EXPECT_TRUE(vm.threads.empty());
    EXPECT_EQ(result, -5);
    // A refusal is reported by the return value alone. The loader prints nothing, so a caller that
    // wants a message has to write it.
    EXPECT_EQ(err.Text(), "");
  }
  // The same image unchanged loads (and its relocation, at the module's last word, is inside).
  int result = 0;
  EXPECT_TRUE(iop::LoadModule("good.irx", good, {}, &result));
  EXPECT_EQ(result, 1);
}

TEST_F(IopModules, RelocationPairsAndTheirCarries) {
  Vm& vm = TheVm();
  // Moves the module to 0x10000 + 0x9A50. With bit 15 set in the base, adding it to the two halves
  // separately would give wrong high halves, so the carry has to be handled.
  ASSERT_EQ(vm.Allocate(0x9A50), 0x10000u);
  constexpr u32 kBase = 0x19A50;  // its low half has bit 15 set
  Handmade m;
  // clang-format off
  m.words = {
      Lui(t0, 1),         Addiu(t0, t0, 0x8000),  // 0x00: %hi/%lo of 0x8000: lo is -32768
      Lui(t1, 0),         Lw(t1, t1, 0x1234),     // 0x08: of 0x1234
      Lui(t2, 0),         Lui(t3, 0),             // 0x10: two high halves ...
      Addiu(t2, t2, 0x7FF0),                      // 0x18: ... paired with one low half
      Jal(0x40),          0x40,                   // 0x1C: a jump and a word
      0xCAFEBABE,                                 // 0x24: type 0
      Lw(t0, t0, 0x40),                           // 0x28: a low half alone
      Lui(t1, 2),                                 // 0x2C: a high half with no low half after it
      Nop(),              Nop(),                  // 0x30
      Nop(),              Nop(),                  // 0x38
      Jr(ra),             Addiu(v0, zero, 1),     // 0x40: the start routine
  };
  // clang-format on
  m.entry = 0x40;
  // The order matters: high halves wait for the next low half in the list, and 0x10 and 0x14 share
  // the one at 0x18. The low half at 0x28 has none waiting, and nothing follows the high half at
  // 0x2C, so neither forms a pair.
  m.relocations = {{0x00, 5}, {0x04, 6}, {0x08, 5}, {0x0C, 6}, {0x10, 5}, {0x14, 5}, {0x18, 6},
                   {0x1C, 4}, {0x20, 2}, {0x24, 0}, {0x28, 6}, {0x2C, 5}};
  int result = 0;
  ASSERT_TRUE(iop::LoadModule("pairs.irx", Image(m), {}, &result));
  const auto word = [&](u32 offset) { return vm.Read32(kBase + offset); };
  // Joins the halves as the CPU does, with the low one sign-extended. For 0x1234 the sum is
  // 0x1AC84: the low half 0xAC84 counts as negative, so the high half must be 2 and not 1.
  const auto pair = [&](u32 hi, u32 lo) {
    return (word(hi) << 16) + static_cast<u32>(static_cast<i32>(static_cast<i16>(word(lo) & 0xFFFF)));
  };
  // 0x19A50 + 0x8000 = 0x21A50, stored as 2 and 0x1A50. The addend itself is read from lui 1 and a
  // low half of -32768, so the sign matters on the way in as well.
  EXPECT_EQ(pair(0x00, 0x04), kBase + 0x8000);
  EXPECT_EQ(pair(0x08, 0x0C), kBase + 0x1234);
  EXPECT_EQ(pair(0x10, 0x18), kBase + 0x7FF0);
  EXPECT_EQ(pair(0x14, 0x18), kBase + 0x7FF0);
  EXPECT_EQ(word(0x1C), Jal(kBase + 0x40));
  EXPECT_EQ(word(0x20), kBase + 0x40);
  EXPECT_EQ(word(0x24), 0xCAFEBABEu);
  // Alone, a low half just gets the low 16 bits of the sum: 0x40 + 0x9A50 = 0x9A90.
  EXPECT_EQ(word(0x28), (Lw(t0, t0, 0) & 0xFFFF0000) | ((0x40 + kBase) & 0xFFFF));
  // The addend is 0x20000, so the result is (0x20000 + 0x19A50 + 0x8000) >> 16 = 4. The 0x8000 is
  // the rounding that makes up for a sign-extended low half.
  EXPECT_EQ(word(0x2C), (Lui(t1, 0) & 0xFFFF0000) | (((2u << 16) + kBase + 0x8000) >> 16)) << "lo = 0";
  EXPECT_EQ(word(0x04) >> 16, Addiu(t0, t0, 0) >> 16) << "the instructions' own bits stay";
}

TEST_F(IopModules, UnsupportedRelocationTypesStop) {
  for (const u32 type : {1u, 3u, 7u, 255u}) {
    Handmade m = Simple();
    // Appended behind a valid entry, so the loader has already gone through a good relocation when
    // it meets the odd one. Unlike a malformed file this is a stop, not a false return, but the
    // heap must be unchanged here too.
    m.relocations.push_back({0, type});
    const Heap before = HeapNow();
    EXPECT_EQ(StopText([&] { iop::LoadModule("odd.irx", Image(m), {}, nullptr); }),
              "IOP: odd.irx: relocation type " + std::to_string(type));
    EXPECT_TRUE(HeapNow() == before);
  }
}

TEST_F(IopModules, NoIopMemoryForTheImage) {
  Vm& vm = TheVm();
  // Takes the largest free block again and again until Allocate answers 0; after that even the
  // 0x40 bytes of Simple() do not fit.
  while (vm.Allocate(vm.LargestFree()) != 0) {
  }
  EXPECT_EQ(StopText([] { iop::LoadModule("big.irx", Image(Simple()), {}, nullptr); }),
            "IOP: no IOP memory for big.irx");
}

// A start routine that stores gp, sp, a0, a1, ra and its thread's priority at 0x80 and returns 7.
Handmade Recorder() {
  // The routine saves ra in s0 and the data address in s1, the latter in the delay slot of the
  // jal, because the call to the stub at 0x4C overwrites ra and may change t0. The priority comes
  // back in v0 and is stored last, at 0x80 + 20.
  const auto [name0, name1] = Name("thbase");
  Handmade m;
  // clang-format off
  m.words = {
      Lui(t0, 0), Addiu(t0, t0, 0x80),                                                // 0x00
      Sw(28, t0, 0), Sw(sp, t0, 4), Sw(a0, t0, 8), Sw(a1, t0, 12), Sw(ra, t0, 16),    // 0x08
      Addu(s0, ra, zero), Jal(0x4C), Addu(s1, t0, zero), Sw(v0, s1, 20),             // 0x1C
      Jr(s0), Addiu(v0, zero, 7), Nop(),                                              // 0x2C
      0x41E00000, 0, 0x101, name0, name1, kJrRa, Addiu(zero, zero, 42), 0, 0,         // 0x38
  };
  // clang-format on
  m.memory_size = 0xA0;
  // The first two build the address 0x80, beyond the 0x5C bytes of the file part but within the
  // 0xA0 of memory. The third moves the jal to the stub along with the module.
  m.relocations = {{0x00, 5}, {0x04, 6}, {0x20, 4}};
  return m;
}

TEST_F(IopModules, TheStartThread) {
  Vm& vm = TheVm();
  struct Case {
    std::vector<u32> gps;
    u32 gp;  // relative to the base: the last module header's value, 0 without one
  } const cases[] = {{{}, 0}, {{0x1230}, 0x1230}, {{0x1230, 0x4560}, 0x4560}};
  for (const Case& c : cases) {
    Handmade m = Recorder();
    m.gps = c.gps;
    // Asked anew in each round, because the module of the round before stays loaded and its block
    // is taken.
    const u32 base = NextBlock(m.memory_size);
    int result = 0;
    OutputCapture err;
    ASSERT_TRUE(iop::LoadModule("rec.irx", Image(m), AsBytes("-v\0x", 4), &result));
    EXPECT_EQ(result, 7);
    const u32 data = base + 0x80;
    EXPECT_EQ(vm.Read32(data), base + c.gp) << "gp";
    const u32 sp_value = vm.Read32(data + 4);
    // The thread starts 16 bytes below the top of a 4096-byte stack, so the start of the block is
    // sp + 16 - 4096. The checks below confirm that this is an aligned heap address.
    const u32 stack = sp_value + 16 - 4096;
    EXPECT_EQ(stack % 16, 0u);
    EXPECT_GE(stack, iop::kHeapStart);
    EXPECT_EQ(vm.used_blocks.count(stack), 0u) << "the stack is freed";
    EXPECT_EQ(vm.Read32(data + 8), 3u) << "argc";
    const u32 argv = vm.Read32(data + 12);
    EXPECT_EQ(vm.String(vm.Read32(argv), 20), "rec.irx");
    EXPECT_EQ(vm.String(vm.Read32(argv + 4), 20), "-v");
    EXPECT_EQ(vm.String(vm.Read32(argv + 8), 20), "x");
    // The routine returns to a fixed address of the model, which is how the end of a thread is
    // noticed. The routine's jr must see this value, so anything that calls out has to save ra
    // first.
    EXPECT_EQ(vm.Read32(data + 16), iop::kThreadReturn);
    EXPECT_EQ(vm.Read32(data + 20), 8u) << "priority";
    EXPECT_EQ(vm.used_blocks.count(base), 1u) << "the module stays";
    EXPECT_TRUE(vm.threads.empty());
  }
}

// A start routine that sleeps for ever.
Handmade Sleeper() {
  const auto [name0, name1] = Name("thbase");
  Handmade m;
  // A jal to the stub at 0x24, then a jump back to the start, so a thread that is woken goes to
  // sleep again. The import table begins at 0x10 and its 20-byte header ends right before the
  // stub.
  m.words = {Jal(0x24), Nop(), J(0), Nop(), 0x41E00000, 0, 0x101, name0, name1, kJrRa, Addiu(zero, zero, 24), 0, 0};
  m.relocations = {{0x00, 4}, {0x08, 4}};
  return m;
}

bool AdvanceOneSecond(Vm&, bool) {
  // The clock is advanced in nanoseconds, while NowUs answers in microseconds: this step shows up
  // there as 1000000.
  AdvanceClock(1000000000);
  return false;
}

TEST_F(IopModules, AStartRoutineThatNeverEndsStopsAfterFiveSecondsOfIopTime) {
  // The sound hook is used only because the model calls it on each pass, which lets time go by
  // while LoadModule waits inside the test's own call.
  iop::testing::ReplaceSound(AdvanceOneSecond, nullptr, nullptr);  // each pass of the model: 1 s
  const u64 began = TheVm().NowUs();
  EXPECT_EQ(StopText([] { iop::LoadModule("sleeper.irx", Image(Sleeper()), {}, nullptr); }),
            "IOP: sleeper.irx's start routine did not finish");
  EXPECT_GE(TheVm().NowUs() - began, 5000000u);
  // The clock moves in steps of one second, so the wait may overshoot its limit by one step at
  // most.
  EXPECT_LE(TheVm().NowUs() - began, 6000000u);
}

TEST_F(IopModules, AStartRoutineThatNeverEndsStopsAfterFiveSecondsOfHostTime) {
  // The virtual clock stands still: only the host's clock ends the wait.
  const u64 began = TheVm().NowUs();
  // This one takes about five real seconds. It shows that a frozen virtual clock cannot make the
  // load hang.
  EXPECT_EQ(StopText([] { iop::LoadModule("sleeper.irx", Image(Sleeper()), {}, nullptr); }),
            "IOP: sleeper.irx's start routine did not finish");
  EXPECT_EQ(TheVm().NowUs(), began);
}

// ---------------------------------------------------------------------------------------------
// The RPC module through the SIF layer

using namespace sif_test;

constexpr u32 kSid = 0x0B0B0001;

class IopRpcModule : public IopModules {
 protected:
  void SetUp() override {
    IopModules::SetUp();
    // A skip in SetUp keeps the test body from running, so the tests of this class use LoadFixture
    // without checking loaded.
    if (RequireFixture("iopm/rpc.irx").empty()) GTEST_SKIP();
  }
  // Binds the module's server; the end packet's server, buffer and callback buffer.
  void Bind() {
    // The module has to be loaded first, since its server must exist when the packet arrives. The
    // results stay in the members that Call uses, so Bind comes before the first Call.
    SifSetDma({{BindPacket(kSid, 0x00123450), 0}});
    // A failed ASSERT leaves only this helper, not the test; the members then keep their zeros.
    ASSERT_EQ(DeliverAll(), 1);
    ASSERT_EQ(sif_test::Word(kReceive + 32), kBind);
    server_ = sif_test::Word(kReceive + 36);
    buffer_ = sif_test::Word(kReceive + 40);
    callback_ = sif_test::Word(kReceive + 44);
  }
  // A call: the request to the server's buffer, then the call packet.
  void Call(u32 procedure, const std::vector<u8>& request, u32 receive, u32 receive_size) {
    // Fills the reply area and four bytes behind it with 0xEE, so a test sees both a reply that
    // never came and one that is too long.
    PutBytes(receive, std::vector<u8>(receive_size + 4, 0xEE));
    // Both transfers go in one list and in this order: the data must be in the server's buffer
    // before the packet that makes the server look at it.
    SifSetDma({{request, buffer_},
               {CallPacket(server_, procedure, static_cast<u32>(request.size()), receive, receive_size, 0x00123460),
                0}});
  }
  std::vector<u32> Log(const Module& m) {
    std::vector<u32> log;
    // The module's log ends at the first zero word, so entries must not be zero. A served call
    // adds three: 0x5E000000 plus the procedure, the request's size and its first word.
    for (u32 i = 0; i < 64 && m.Out(i) != 0; ++i) log.push_back(m.Out(i));
    return log;
  }
  u32 server_ = 0, buffer_ = 0, callback_ = 0;
};

TEST_F(IopRpcModule, TheServerRoutineAnswersThroughTheSifLayer) {
  OutputCapture err;
  Client link;
  const Module m = LoadFixture("rpc.irx");
  Vm& vm = TheVm();
  Bind();
  EXPECT_EQ(server_, m.At("server_data"));
  EXPECT_EQ(buffer_, m.At("buffer"));
  EXPECT_EQ(callback_, 0u);

  const std::vector<u8> request = {1, 2, 3, 4, 5, 6, 7, 8};
  Call(3, request, kReply, 8);
  // The server reverses the request and adds the procedure number to each byte: 8 + 3 = 11 comes
  // first and 1 + 3 = 4 last. The 0xEE behind them shows that exactly 8 bytes were written.
  EXPECT_EQ(Bytes(kReply, 12), (std::vector<u8>{11, 10, 9, 8, 7, 6, 5, 4, 0xEE, 0xEE, 0xEE, 0xEE}));
  // The reply data is already in EE memory, while the packet that reports the end still waits in
  // the queue until DeliverAll.
  EXPECT_EQ(IopRpcEndsQueued(), 1u);
  ASSERT_EQ(DeliverAll(), 1);
  // The end packet names the call it answers: word 7 is the client address that Call put in its
  // packet, and words 9 and 10 are the server and its buffer.
  const std::vector<u32> end = {64, 0, 0x80000008, 0, 0x44444444, 0x55555555, 0x66666666, 0x00123460,
                                0x8000000A, server_, buffer_, 0};
  for (u32 i = 0; i < end.size(); ++i) EXPECT_EQ(sif_test::Word(kReceive + 4 * i), end[i]) << "word " << i;
  for (u32 i = 12; i < 16; ++i) EXPECT_EQ(sif_test::Word(kReceive + 4 * i), 0u);

  // No reply data (v0 = 0) with a reply size: nothing is copied, the end still goes out.
  Call(99, request, kReply, 16);
  EXPECT_EQ(Bytes(kReply, 16), std::vector<u8>(16, 0xEE));
  ASSERT_EQ(DeliverAll(), 1);
  EXPECT_EQ(sif_test::Word(kReceive + 32), 0x8000000Au);
  EXPECT_EQ(Log(m), (std::vector<u32>{0x5E000003, 8, 0x04030201, 0x5E000063, 8, 0x04030201}));

  // The server thread waits in its loop for the next request.
  const u32 serving = vm.queue_threads.at(m.At("queue_data"));
  // The thread is parked, not finished: it is blocked on its queue and not ready, so it uses no
  // instructions until a request arrives.
  EXPECT_EQ(vm.threads.at(serving).wait, Wait::Rpc);
  EXPECT_FALSE(vm.threads.at(serving).ready);
  const std::string text = err.Text();
  char note[96];
  std::snprintf(note, sizeof note, "[host] IOP: a module serves RPC 0x0B0B0001 (function 0x%08X)\n", m.At("serve"));
  EXPECT_NE(text.find(note), std::string::npos) << text;
  EXPECT_NE(text.find("[host] IOP: RPC 0x0B0B0001 procedure 3 (8 bytes in, 8 out) served by a module\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[host] SIF: bound to IOP server 0x0B0B0001 (a module the host runs)\n"), std::string::npos);
}

TEST_F(IopRpcModule, CallsBeforeTheServerLoopWaitAndAreServedInOrder) {
  OutputCapture err;
  Client link;
  const Module m = LoadFixture("rpc.irx", AsBytes("wait", 4));  // the server delays 1 ms first
  Vm& vm = TheVm();
  Bind();
  const std::vector<u8> request = {10, 20, 30, 40};
  Call(1, request, kReply, 4);
  Call(2, request, kReply + 0x100, 4);
  // With no thread in the loop yet, requests collect under the queue's address instead of being
  // refused or answered with an error.
  EXPECT_EQ(vm.rpc_requests.at(m.At("queue_data")).size(), 2u);
  EXPECT_EQ(Bytes(kReply, 4), std::vector<u8>(4, 0xEE));
  EXPECT_EQ(IopRpcEndsQueued(), 0u);
  EXPECT_TRUE(Log(m).empty());

  // One millisecond, the delay the server asked for. The clock stood still until here, so both
  // calls are certain to arrive before the loop starts.
  AdvanceClock(1000000);
  iop::Run(iop::kWorkBudget);
  // The requests are served in the order of arrival, and both show the same first word: 10, 20,
  // 30, 40 read as little-endian is 0x281E140A.
  EXPECT_EQ(Log(m), (std::vector<u32>{0x5E000001, 4, 0x281E140A, 0x5E000002, 4, 0x281E140A}));
  EXPECT_EQ(Bytes(kReply, 4), (std::vector<u8>{41, 31, 21, 11}));
  EXPECT_EQ(Bytes(kReply + 0x100, 4), (std::vector<u8>{42, 32, 22, 12}));
  EXPECT_EQ(IopRpcEndsQueued(), 2u);
  EXPECT_TRUE(vm.rpc_requests.at(m.At("queue_data")).empty());
}

TEST_F(IopRpcModule, CommandHandlersOfAModule) {
  OutputCapture err;
  Client link;
  const Module m = LoadFixture("rpc.irx");
  Vm& vm = TheVm();
  EXPECT_TRUE(iop::HasCommandHandler(5));
  EXPECT_TRUE(iop::HasCommandHandler(7));

  // Command 5 answers at once with command 0x12 and its extra data, from inside its handler.
  constexpr u32 kExtra = kScratch;
  std::vector<u8> packet = Build(32, {W(8, 5), W(16, kExtra), W(20, 16), W(24, 0xAAAA0001), W(28, 0xBBBB0002)});
  // The first byte of a command packet is its own length, so it has to agree with the 32 bytes
  // built above.
  packet[0] = 32;
  SifSetDma({{packet, 0}});
  EXPECT_EQ(Log(m), (std::vector<u32>{0xC5000000, kExtra, 16, 0xDA7A0005}));
  EXPECT_EQ(IopRepliesQueued(), 0u) << "delivered at once";
  // Compared as bytes, which shows that the extra data keeps IOP order: the first word is
  // 0xE0E1E2E3, so 0xE3 comes first.
  EXPECT_EQ(Bytes(kExtra, 16), (std::vector<u8>{0xE3, 0xE2, 0xE1, 0xE0, 0xE7, 0xE6, 0xE5, 0xE4, 0xEB, 0xEA, 0xE9,
                                                0xE8, 0xEF, 0xEE, 0xED, 0xEC}));
  // The header's first word holds the packet's size in the low byte and the extra size above it:
  // 16 << 8 | 24 is 0x1018. Words 4 and 5 bring back the two payload words that were sent.
  const std::vector<u32> sent = {(16 << 8) | 24, kExtra, 0x12, 0, 0xAAAA0001, 0xBBBB0002};
  for (u32 i = 0; i < sent.size(); ++i) EXPECT_EQ(sif_test::Word(kReceive + 4 * i), sent[i]) << "word " << i;
  // The packet landed in the model's own command buffer.
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(vm.Read8(vm.ee_command_buffer + i), packet[i]) << i;
  EXPECT_NE(err.Text().find("[host] IOP: command 5 from the EE: 002A0000 00000010 AAAA0001 BBBB0002\n"),
            std::string::npos)
      << err.Text();

  // Command 7 sends the same 16 bytes by SIF DMA.
  packet = Build(20, {W(8, 7), W(16, kExtra + 0x40)});
  packet[0] = 20;
  SifSetDma({{packet, 0}});
  EXPECT_EQ(Bytes(kExtra + 0x40, 16), Bytes(kExtra, 16));
  EXPECT_EQ(m.Out(4), 0xC7000000u);

  // An id without a handler does nothing.
  const u64 instructions = vm.instructions;
  iop::Command(9, packet);
  // An unchanged instruction count proves that no IOP code ran at all, not merely that nothing
  // visible came of it.
  EXPECT_EQ(vm.instructions, instructions);
}

// Command 5's routine answers with a user command delivered at once; the EE's handler of that
// delivery calls the module's RPC server. The call is queued, and the step that would serve it
// waits until the routine has returned: no thread runs inside the routine.
TEST_F(IopRpcModule, AnRpcCallFromTheEeInsideAnImmediateDeliveryWaitsForTheRunningStep) {
  OutputCapture err;
  Client link;
  const Module m = LoadFixture("rpc.irx");
  Bind();
  testing::Guest g;
  std::vector<u8> reply_inside;
  bool handler_ran = false;
  // Stands for the EE side: it runs while the module's routine is still inside its send, makes the
  // call and keeps what the reply area held at that moment for the check below.
  const u32 handler = g.Handler("D", [&](lifted::Context&) {
    handler_ran = true;
    Call(1, {10, 20, 30, 40}, kReply, 4);
    reply_inside = Bytes(kReply, 4);
  });
  testing::Sys(18, 5, handler, 0, 0);  // AddDmacHandler
  testing::Sys(22, 5);                 // EnableDmac
  std::vector<u8> packet = Build(32, {W(8, 5), W(16, kScratch), W(20, 16)});
  packet[0] = 32;
  SifSetDma({{packet, 0}});
  ASSERT_TRUE(handler_ran);
  EXPECT_EQ(reply_inside, std::vector<u8>(4, 0xEE)) << "the server ran inside the command's routine";
  EXPECT_EQ(Bytes(kReply, 4), (std::vector<u8>{41, 31, 21, 11})) << "served by the command's own step";
  // The four words of command 5 come complete before the three of the RPC, so the routine had
  // ended when the server ran.
  EXPECT_EQ(Log(m), (std::vector<u32>{0xC5000000, kScratch, 16, 0xDA7A0005, 0x5E000001, 4, 0x281E140A}));
  EXPECT_FALSE(iop::Stepping());
  EXPECT_NE(err.Text().find(
                "[host] IOP: a step of the IOP model was asked for while an IOP routine or step was running"),
            std::string::npos)
      << err.Text();
}

// A SIF command that comes back the same way cannot be served inside the routine that runs:
// the run stops with the reason.
TEST_F(IopRpcModule, ACommandFromTheEeInsideAnImmediateDeliveryStopsTheRun) {
  OutputCapture err;
  Client link;
  const Module m = LoadFixture("rpc.irx");
  testing::Guest g;
  std::vector<u8> packet = Build(32, {W(8, 5), W(16, kScratch), W(20, 16)});
  packet[0] = 32;
  const u32 handler = g.Handler("D", [&](lifted::Context&) { SifSetDma({{packet, 0}}); });
  testing::Sys(18, 5, handler, 0, 0);  // AddDmacHandler
  testing::Sys(22, 5);                 // EnableDmac
  // The exception is caught here because the state after it matters: the flags checked below must
  // have been reset on the way out, or later steps would be refused.
  try {
    SifSetDma({{packet, 0}});
    ADD_FAILURE() << "no stop";
  } catch (const Unimplemented& e) {
    EXPECT_EQ(e.text,
              "IOP: SIF command 5 from the EE arrived while an IOP routine was running (a reply it delivered at once "
              "came back into the IOP)");
  }
  EXPECT_FALSE(TheVm().in_handler);
  EXPECT_FALSE(iop::Stepping());
  (void)m;
}

TEST_F(IopRpcModule, LoadedByTheModuleLoadingServiceFromTheDisc) {
  const std::string iso = RequireFixture("iopm/modules.iso");
  if (iso.empty()) return;
  ASSERT_TRUE(GuestDisc().Open(iso));
  InstallIopServers();
  // Names the file that may run as a real module. It has to be set before the service is asked to
  // load it below.
  iop::RunModule("RPC.IRX");
  OutputCapture err;
  Client link;
  const std::vector<u8> reply = link.Call(0x80000006, 0, Build(260, {T(8, "cdrom0:\\IRX\\RPC.IRX;1")}), 8);
  EXPECT_EQ(WordOf(reply, 0), 1u) << "module id";
  // The second reply word is what the start routine returned. For this module that is the id of
  // its server thread, so it can be looked up directly.
  const u32 thread = WordOf(reply, 4);
  EXPECT_EQ(TheVm().threads.at(thread).wait, Wait::Rpc) << "the start routine's result: its server thread";
  Bind();
  Call(1, {5, 6}, kReply, 2);
  EXPECT_EQ(Bytes(kReply, 2), (std::vector<u8>{7, 6}));
}

// ---------------------------------------------------------------------------------------------
// sifman and sifcmd handlers called directly

class IopSif : public IopModules {
 protected:
  // Calls export (library, index) as thread `caller` (0: a routine under Vm::Call) would.
  u32 Call(const char* library, u32 index, std::vector<u32> args, u32 caller = 0, Outcome* outcome = nullptr) {
    Vm& vm = TheVm();
    // Goes straight to the host's handler with no stub or syscall in between, so the tests need no
    // module code.
    const LibraryHandler handler = iop::FindLibrary(library, index);
    EXPECT_TRUE(handler);
    // A routine has no thread context to borrow, so it gets an empty one. A thread's call uses the
    // thread's own registers, where a blocking handler expects them.
    Context routine{};
    Context& ctx = caller != 0 ? vm.threads.at(caller).ctx : routine;
    ctx.gpr[sp] = 0x1000;
    for (size_t n = 0; n < args.size(); ++n) {
      if (n < 4) {
        ctx.gpr[4 + n] = args[n];
      } else {
        // From the fifth on, arguments lie on the stack behind 16 bytes reserved for the first
        // four, so argument 4 is at 0x1000 + 16.
        vm.Write(0x1000 + 4 * static_cast<u32>(n), args[n]);
      }
    }
    // Handlers find out who calls from these two fields: a current thread, or none with in_handler
    // set. RpcLoop and the immediate delivery of SendCmd depend on it.
    vm.current = caller;
    vm.in_handler = caller == 0;
    const Outcome result = handler(vm, ctx);
    vm.current = 0;
    vm.in_handler = false;
    if (outcome != nullptr) *outcome = result;
    return ctx.gpr[v0];
  }
};

TEST_F(IopSif, SmallAnswers) {
  Vm& vm = TheVm();
  EXPECT_EQ(Call("sifman", 8, {3}), 0xFFFFFFFFu) << "DmaStat: every transfer has finished";
  EXPECT_EQ(Call("sifman", 29, {}), 1u);
  EXPECT_EQ(Call("sifcmd", 6, {5}), 0u);
  EXPECT_EQ(Call("sifcmd", 8, {0x3000}), 0u) << "SetCmdBuffer: the previous one";
  EXPECT_EQ(Call("sifcmd", 8, {0x4000}), 0x3000u);
  EXPECT_EQ(vm.command_buffer, 0x4000u);
  EXPECT_EQ(Call("sifcmd", 10, {9, 0x5000, 0x77}), 0u);
  EXPECT_EQ(vm.command_handlers.at(9), std::make_pair(0x5000u, 0x77u));
  Call("sifcmd", 10, {9, 0x5100, 0x78});
  EXPECT_EQ(vm.command_handlers.at(9), std::make_pair(0x5100u, 0x78u)) << "replaced";
  EXPECT_EQ(Call("sifcmd", 11, {9}), 0u);
  EXPECT_EQ(Call("sifcmd", 11, {9}), 0u);
  EXPECT_FALSE(iop::HasCommandHandler(9));
  EXPECT_EQ(Call("sifcmd", 19, {0x6000, 12}), 0u);
  EXPECT_EQ(vm.queue_threads.at(0x6000), 12u);
  // RpcLoop outside a thread: -417, nothing changes.
  Outcome outcome;
  EXPECT_EQ(Call("sifcmd", 22, {0x6100}, 0, &outcome), static_cast<u32>(-417));
  // Done and not Blocked: there is no thread to suspend, so the error goes back to the routine at
  // once.
  EXPECT_EQ(outcome, Outcome::Done);
  EXPECT_EQ(vm.queue_threads.count(0x6100), 0u);
  // RegisterRpc with its last three arguments on the stack.
  EXPECT_EQ(Call("sifcmd", 17, {0x7000, 0x80000123, 0x7100, 0x7200, 0x7300, 0x7400, 0x7500}), 0u);
  // The entry is filed under the server's address, the first argument, which is also kept as
  // server_data; the id comes second.
  const iop::RpcServerEntry& e = vm.rpc_servers.at(0x7000);
  EXPECT_EQ(std::vector<u32>({e.sid, e.server_data, e.routine, e.buffer, e.callback_routine, e.callback_buffer,
                              e.queue}),
            std::vector<u32>({0x80000123, 0x7000, 0x7100, 0x7200, 0x7300, 0x7400, 0x7500}));
}

TEST_F(IopSif, RpcLoopBlocksTheThreadOnItsQueue) {
  Vm& vm = TheVm();
  const u32 id = NewThread(0x2000, 10).id;
  Outcome outcome;
  Call("sifcmd", 22, {0x6200}, id, &outcome);
  EXPECT_EQ(outcome, Outcome::Blocked);
  const Thread& t = vm.threads.at(id);
  EXPECT_EQ(t.wait, Wait::Rpc);
  EXPECT_EQ(t.wait_id, 0x6200u);
  EXPECT_EQ(t.rpc_queue, 0x6200u);
  EXPECT_FALSE(t.ready);
  // Entering the loop also makes the thread the server of the queue, with no separate call to
  // register it.
  EXPECT_EQ(vm.queue_threads.at(0x6200), id);
}

TEST_F(IopSif, SetDmaCopiesToTheEeAndSetDmaIntrRunsItsRoutineAtTheNextPass) {
  Vm& vm = TheVm();
  Put(0x3000, {0x03020100, 0x07060504, 0x0B0A0908, 0x0F0E0D0C, 0x13121110});
  // Two descriptors of four words: source, destination, size and a word left at 0 here. Their
  // sizes, 5 and 12, are not multiples of 16.
  Put(0x3100, {0x3000, 0x00300000, 5, 0, 0x3008, 0x00300100, 12, 0});
  EXPECT_EQ(Call("sifman", 7, {0x3100, 2}), 1u);
  // Exactly five bytes arrive and the sixth stays 0, so sizes are not rounded up to words.
  EXPECT_EQ(sif_test::Bytes(0x00300000, 6), (std::vector<u8>{0, 1, 2, 3, 4, 0}));
  EXPECT_EQ(sif_test::Bytes(0x00300100, 12), (std::vector<u8>{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));

  ::setenv("ZO2ZORI_SIF_LOG", "1", 1);
  OutputCapture err;
  Put(0x3200, {0x3000, 0x00300200, 4, 0});
  EXPECT_EQ(Call("sifman", 32, {0x3200, 1, 0, 0x55}), 1u);
  ::unsetenv("ZO2ZORI_SIF_LOG");
  // The log shows the first 16 bytes at the source even though only 4 were transferred.
  EXPECT_EQ(err.Text(), "[sif] IOP 0x00003000 -> EE 0x00300200, 4 bytes: 03020100 07060504 0B0A0908 0F0E0D0C\n");
  EXPECT_TRUE(vm.dma_callbacks.empty()) << "no routine: nothing queued";

  // The routine stores its argument; it runs at the start of the next pass.
  Put(0x4000, {Lui(t0, 0), Sw(a0, t0, 0x4100), Jr(ra), Nop()});
  Call("sifman", 32, {0x3200, 1, 0x4000, 0x5566}, NewThread(0x2000, 10).id);
  EXPECT_EQ(vm.dma_callbacks.size(), 1u);
  EXPECT_EQ(vm.Read32(0x4100), 0u);
  // Gives the thread created above something to execute at its entry, so the pass has a runnable
  // thread beside the callback.
  Put(0x2000, {Spin(), Nop()});
  iop::Run(100);
  EXPECT_EQ(vm.Read32(0x4100), 0x5566u);
  EXPECT_TRUE(vm.dma_callbacks.empty());

  // A source word outside IOP RAM stops the run; the bytes before it were copied.
  // (The byte rule: IOP RAM repeats up to 0x7FFFFF.)
  Put(0x3300, {0x7FFFFE, 0x00300300, 4, 0});
  vm.Write8(0x7FFFFE, 0x61);
  vm.Write8(0x7FFFFF, 0x62);
  // The prefix of 30 characters covers the faulting address but not the rest of the message.
  // 0x800000 is the third byte, the first one beyond the mirrors.
  EXPECT_EQ(StopText([&] { Call("sifman", 7, {0x3300, 1}); }).substr(0, 30), "IOP: a read of 0x00800000 (IOP");
  EXPECT_EQ(sif_test::Bytes(0x00300300, 3), (std::vector<u8>{0x61, 0x62, 0}));
}

TEST_F(IopSif, SendCmdWritesTheHeaderAndQueuesThePacket) {
  Vm& vm = TheVm();
  Client link;
  Put(0x3000, {0, 0, 0, 0, 0x11111111, 0x22222222, 0x33333333, 0x44444444});
  Put(0x3100, {0xA1A2A3A4, 0xB1B2B3B4});
  // An id with bit 31 set is never delivered at once.
  EXPECT_EQ(Call("sifcmd", 12, {0x80000012, 0x3000, 32, 0x3100, kScratch, 8}), 1u);
  // The handler writes the header into the module's own packet: size 32 in the low byte and 8
  // extra bytes above it make 0x820.
  EXPECT_EQ(vm.Read32(0x3000), (8u << 8) | 32);
  EXPECT_EQ(vm.Read32(0x3004), kScratch);
  EXPECT_EQ(vm.Read32(0x3008), 0x80000012u);
  EXPECT_EQ(sif_test::Word(kScratch), 0xA1A2A3A4u);
  EXPECT_EQ(sif_test::Word(kScratch + 4), 0xB1B2B3B4u);
  EXPECT_EQ(IopRepliesQueued(), 1u);
  ASSERT_EQ(DeliverAll(), 1);
  // The EE sees IOP RAM from 0x1C000000, so the packet at 0x3000 can be compared there. Equality
  // includes the header just written.
  EXPECT_EQ(sif_test::Bytes(kReceive, 32), sif_test::Bytes(0x1C003000, 32));
}

TEST_F(IopSif, SendCmdDeliversAtOnceOnlyFromARoutineWithNothingElseQueued) {
  Client link;
  struct Case {
    const char* what;
    bool from_thread;
    bool in_guest_handler;
    bool another_queued;
    bool at_once;
  } const cases[] = {
      {"a routine", false, false, false, true},
      {"a thread", true, false, false, false},
      {"a routine while the EE runs a guest handler", false, true, false, false},
      {"a routine behind another packet", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(0x3000, {0, 0, 0, 0, 0x12345678});
    // Clears the word where the marker would land, so a delivery left over from the case before
    // cannot be taken for a new one.
    sif_test::PutWord(kReceive + 16, 0);
    if (c.another_queued) QueueIopPacket(std::vector<u8>(16, 0));
    const u32 caller = c.from_thread ? NewThread(0x2000, 10).id : 0;
    S().in_handler = c.in_guest_handler;
    Call("sifcmd", 13, {0x12, 0x3000, 20, 0, 0, 0}, caller);
    S().in_handler = false;
    // The marker in the receive buffer right after the call means that the packet did not wait.
    // Each of the three other cases breaks one condition, and one is enough to queue it.
    EXPECT_EQ(sif_test::Word(kReceive + 16) == 0x12345678, c.at_once);
    EXPECT_EQ(IopRepliesQueued(), c.at_once ? 0u : (c.another_queued ? 2u : 1u));
    // Empties the queue, since a packet left behind would turn the next case into "behind another
    // packet".
    DeliverAll();
  }
}

TEST_F(IopSif, SendCmdChecksBothBlocksBeforeItCopies) {
  Vm& vm = TheVm();
  struct Case {
    const char* what;
    // A block must lie within one copy of the RAM: running over 0x200000 stops, though single
    // reads up to 0x7FFFFF work. With size 0xFFFFFFFF, 0x3000 + size wraps to 0x2FFF, so the end
    // cannot be checked in 32 bits.
    u32 packet, size, extra, extra_size;
    const char* fault;
  } const cases[] = {
      {"a packet past the end of IOP RAM", 0x1FFFF0, 0x20, 0x3100, 8, "0x00200000"},
      {"a packet of 4 GiB", 0x3000, 0xFFFFFFFF, 0x3100, 8, "0x00200000"},
      {"a packet outside IOP RAM", 0x00800000, 0x20, 0x3100, 8, "0x00800000"},
      {"extra data past the end", 0x3000, 0x20, 0x1FFFF8, 16, "0x00200000"},
      {"extra data of 4 GiB at the mirror's end", 0x3000, 0x20, 0x007FFFF0, 0xFFFFFFFF, "0x00800000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sif_test::PutWord(kScratch, 0x5A5A5A5A);
    vm.Write(0x3000, 0x5A5A5A5A);
    const std::string stop =
        StopText([&] { Call("sifcmd", 12, {0x12, c.packet, c.size, c.extra, kScratch, c.extra_size}); });
    EXPECT_EQ(stop.substr(0, 25), std::string("IOP: a read of ") + c.fault) << stop;
    // The marker set before the call is still there: both blocks are checked first, so a bad
    // packet leaves no half-done send even when its extra data is good.
    EXPECT_EQ(sif_test::Word(kScratch), 0x5A5A5A5Au) << "no extra data copied";
    EXPECT_EQ(vm.Read32(0x3000), 0x5A5A5A5Au) << "no header written";
    EXPECT_EQ(IopRepliesQueued(), 0u);
  }
}

TEST_F(IopSif, SifGetOtherDataReadsEeMemory) {
  Vm& vm = TheVm();
  sif_test::PutBytes(0x00300000, {9, 8, 7, 6, 5});
  EXPECT_EQ(Call("sifcmd", 23, {0x5000, 0x00300000, 0x3001, 5}), 0u);
  // The destination 0x3001 is odd on purpose. Byte 0x3000 stays 0 and 9, 8, 7 follow, which reads
  // as 0x07080900; the shift drops the 6, which is at 0x3004.
  EXPECT_EQ(vm.Read32(0x3000), 0x06070809u << 8);
  EXPECT_EQ(vm.Read8(0x3005), 5u);
  EXPECT_EQ(StopText([&] { Call("sifcmd", 23, {0x5000, 0x00300000, 0x7FFFFF, 2}); }).substr(0, 36),
            "IOP: a write of 0x00000008 to 0x0080");
  // The copy goes byte by byte, so the first byte was stored before the second ran past the
  // mirrors and stopped the run.
  EXPECT_EQ(vm.Read8(0x7FFFFF), 9u);
}

TEST_F(IopSif, TraceLines) {
  Vm& vm = TheVm();
  Client link;
  vm.trace = true;
  OutputCapture err;
  Put(0x3000, {0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA});
  // Three sizes show how the payload after the 16-byte header is printed: none for 16; two whole
  // words for 27, with three bytes left out; and eight of the ten words for 56.
  Call("sifcmd", 12, {0x12, 0x3000, 16, 0, 0, 0});
  Call("sifcmd", 12, {0x13, 0x3000, 27, 0, 0, 0});
  Call("sifcmd", 12, {0x14, 0x3000, 56, 0, 0, 0});
  vm.rpc_servers[0x6000] = {0x80001234, 0x6000, 0x6100, 0x6200, 0, 0, 0x6300};
  const char text[] = "Hi\x01there, 0123456789";
  // The length without the terminator. The byte 0x01 has no printable form and appears as a dot in
  // the traced text.
  for (u32 i = 0; i < sizeof text - 1; ++i) vm.Write8(0x6200 + i, static_cast<u8>(text[i]));
  // Six bytes in: the words are rounded up to two and so show eight bytes, while the quoted text
  // stops at six, "Hi.the".
  iop::RpcCall(0x6000, 4, 6, 0x00300000, 16, std::vector<u8>(56, 0));
  std::string lines;
  for (const std::string& line : err.Lines()) {
    if (line.starts_with("[iop] ") || line.starts_with("[host] IOP: ")) lines += line + "\n";
  }
  EXPECT_EQ(lines,
            "[iop] to the EE: command 18,\n"
            "[iop] to the EE: command 19, 00000011 00000022\n"
            "[iop] to the EE: command 20, 00000011 00000022 00000033 00000044 00000055 00000066 00000077 00000088\n"
            "[host] IOP: RPC 0x80001234 procedure 4 (6 bytes in, 16 out) served by a module\n"
            "[iop] RPC 0x80001234 procedure 4: 74016948 65726568  \"Hi.the\"\n");
  // The server was registered by hand and no thread serves queue 0x6300, so the request is traced
  // and kept but not carried out.
  EXPECT_EQ(vm.rpc_requests.at(0x6300).size(), 1u) << "waits for a thread in its loop";
}

}  // namespace
}  // namespace zo2zori::testing
