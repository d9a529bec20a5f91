// The guest test kit: what tests of translated code need around a hand-written or generated
// F_XXXXXXXX function.
//
//  - GuestTable: a table of translated functions built in any order and registered sorted.
//  - PutWords: MIPS words laid into guest memory (little-endian).
//  - MakeElf: an in-memory ELF32 little-endian MIPS executable, optionally malformed.
//  - StandIns: recording stand-ins for callees, with a strict mode that fails the test on a call
//    to any other registered function.
//
// Everything here is undone by zo2zori::testing::ResetRuntime(), which every test program's main
// runs before each test.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

#include "host/guest/dispatch.h"
#include "lifted/context.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

// Rows of a function table for hand-written translated functions. Add rows in any order;
// Register() sorts them and hands them to zo2zori::RegisterFunctions. The object owns the rows:
// keep it alive while the table is in use (its destructor unregisters the table if it is still
// the registered one).
//
// A row's size is the number of guest code bytes its translation stands for. The copy search
// compares that many bytes with the code at an untranslated address, so rows of size 8 or more
// whose code is still zero memory match any zeroed address: give a size only to rows whose code
// was laid with PutWords. The default, 0, keeps a row out of the copy search.
class GuestTable {
 public:
  GuestTable() = default;
  GuestTable(const GuestTable&) = delete;
  GuestTable& operator=(const GuestTable&) = delete;
  ~GuestTable();

  GuestTable& Add(u32 address, HostFunction function, const char* name = nullptr, u32 size = 0);
  // Sorts by address and registers (a duplicate address fails the test).
  void Register();

  const std::vector<FunctionEntry>& Rows() const { return rows_; }

 private:
  std::vector<FunctionEntry> rows_;
};

// Writes the words at address, each little-endian, through guest memory.
void PutWords(u32 address, std::initializer_list<u32> words);
void PutWords(u32 address, const std::vector<u32>& words);

// One program header of MakeElf.
struct ElfSegment {
  u32 type = 1;                 // PT_LOAD
  u32 vaddr = 0;
  std::vector<u8> bytes;        // the file bytes (p_filesz = bytes.size())
  std::optional<u32> memsz;     // p_memsz; unset: bytes.size()
};

// Ways to break the header, for the loader's malformed-input cases.
struct ElfFaults {
  std::optional<std::size_t> truncate_to;  // cut the file to this many bytes
  bool wrong_magic = false;                // "\x7F" "ELF" becomes "\x7F" "ELG"
  std::optional<u32> phoff;                // e_phoff (the headers stay where they were)
  std::optional<u16> phnum;                // e_phnum (the headers written stay as many as segments)
};

// An ELF32 little-endian MIPS executable (ET_EXEC, EM_MIPS) with the segments' program headers
// right after the 52-byte file header and each segment's bytes after them, 16-byte aligned.
std::vector<u8> MakeElf(const std::vector<ElfSegment>& segments, u32 entry, const ElfFaults& faults = {});

// What a stand-in saw at one call.
struct RecordedCall {
  std::array<u64, 32> gpr{};     // r0-r31, low halves
  std::array<u32, 8> fpr{};      // f12-f19
  std::array<u32, 16> stack{};   // the 16 words at sp
  bool stack_mapped = false;     // false: sp + 64 bytes was not guest memory (stack left zero)

  u64 Arg(int n) const { return gpr[lifted::kA0 + n]; }  // a0-a3
  u32 Word(int n) const { return stack[n]; }
};

// Recording stand-ins for callees of the function under test. Each Add installs an override
// at the address that records the registers and, when given, runs a behaviour. At most one
// StandIns is alive at a time. Its overrides stay until the runtime is reset; once the StandIns
// has gone, a call to one of them fails the test.
class StandIns {
 public:
  using Behaviour = std::function<void(lifted::Context&)>;
  static constexpr int kCapacity = 128;

  StandIns();
  StandIns(const StandIns&) = delete;
  StandIns& operator=(const StandIns&) = delete;
  ~StandIns();

  // Stands in for the function at address. The description defaults to the registered table
  // row's name, so messages read as with the real callee. Adding an address twice replaces its
  // behaviour and keeps what was recorded.
  void Add(u32 address, Behaviour behaviour = {}, const char* description = nullptr);

  // From now on a call to any row of the registered table that has a host function and is
  // neither stood in for nor listed in run_for_real fails the test (ADD_FAILURE naming the
  // address) and returns without running. Later Adds still take over their addresses.
  // It installs one override per guarded row, and every override empties the call cache: with
  // the game's whole table that is some 4800 flushes of the 16384-entry cache.
  void Strict(std::initializer_list<u32> run_for_real = {});

  // The calls recorded for address, oldest first (empty for an address never added).
  const std::vector<RecordedCall>& Calls(u32 address) const;

  // A behaviour that sets v0 to value.
  static Behaviour Returns(u64 value);

 private:
  struct Slot {
    Behaviour behaviour;
    std::vector<RecordedCall> calls;
  };
  friend struct StandInPool;

  // The host function of every slot records into the slot of the live StandIns.
  static void Hit(int slot, lifted::Context& ctx);

  std::array<Slot, kCapacity> slots_;
  std::map<u32, int> slot_of_;  // address -> slot number
  int used_ = 0;
};

}  // namespace zo2zori::testing
