// The guest test kit: what tests of translated code need around a hand-written or generated
// F_XXXXXXXX function.
//
//  - GuestTable: a table of translated functions built in any order and registered sorted;
//    Rows: a strict table of the game's own rows at given addresses, registered at once.
//  - PutWords: MIPS words laid into guest memory (little-endian).
//  - MakeElf: an in-memory ELF32 little-endian MIPS executable, optionally malformed.
//  - StandIns: recording stand-ins for callees (registers, stack words, memory windows, the order
//    of the calls), with scripted replies and a strict mode that fails the test on a call to any
//    other registered function. What they record reads as RecordLists (record_list.h): an index
//    past a list's end fails the test. CallsAre and CallsInclude check the order of the calls,
//    OwnSites that their return addresses name a place of their own in the calling routine.
//
// The rest of the kit, for tests of translated functions at the interface the game's routines
// have: guest_call.h (the context, the arguments, CallGuest with its calling-convention checks,
// the loop-head recorder), guest_fixtures.h (game data laid in guest memory, a fixture heap,
// snapshots and diffs), device_fakes.h (scripted device registers), guest_program.h (scheduler
// runs from a test entry, RPC servers, virtual time), guest_manifest.h (the manifest of the
// translated game code and the table checks) and guest_standins.h (stand-ins of the game's
// routines that the game layer calls, as table rows, and the mission frame loop over them).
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

#include <gtest/gtest.h>

#include "host/guest/dispatch.h"
#include "lifted/context.h"
#include "tests/support/record_list.h"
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

// A strict table of the game's own rows (AddGameRow of game_functions.h for each address, so
// only these functions run), registered on construction and unregistered with the object:
//   Rows rows({kUpdate, kDraw});
// Defined with the game's table: a program that uses it links zo2zori_test_game.
struct Rows {
  explicit Rows(std::initializer_list<u32> addresses);
  Rows(const Rows&) = delete;
  Rows& operator=(const Rows&) = delete;

  GuestTable table;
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
  u32 address = 0;               // the stand-in that was called
  std::array<u64, 32> gpr{};     // r0-r31, low halves
  std::array<u32, 8> fpr{};      // f12-f19
  std::array<u32, 16> stack{};   // the 16 words at sp
  bool stack_mapped = false;     // false: sp + 64 bytes was not guest memory (stack left zero)
  RecordList<std::vector<u8>> windows;  // the memory windows asked for with Capture, in order

  u64 Arg(int n) const { return gpr[n < 4 ? lifted::kA0 + n : lifted::kT0 + n - 4]; }  // a0-a3, t0-t3
  u32 Word(int n) const { return stack[n]; }
  u32 Ra() const { return static_cast<u32>(gpr[lifted::kRa]); }
  u32 Sp() const { return static_cast<u32>(gpr[lifted::kSp]); }
  // The 8-byte stack argument slot n at sp + 8n.
  u64 StackSlot(int n) const { return stack[2 * n] | static_cast<u64>(stack[2 * n + 1]) << 32; }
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

  // Stands in for the function at address. The override's name defaults to the registered table
  // row's name, so messages read as with the real callee. Adding an address twice replaces its
  // behaviour and keeps what was recorded.
  void Add(u32 address, Behaviour behaviour = {}, const char* name = nullptr);

  // From now on a call to any row of the registered table that has a host function and is
  // neither stood in for nor listed in run_for_real fails the test (ADD_FAILURE naming the
  // address) and returns without running. Later Adds still take over their addresses.
  // It installs one override per guarded row, and every override empties the call cache: with
  // the game's whole table that is some 4800 flushes of the 16384-entry cache.
  void Strict(std::initializer_list<u32> run_for_real = {});

  // The calls recorded for address, oldest first (empty for an address never added).
  const RecordList<RecordedCall>& Calls(u32 address) const;
  // The addresses of every stand-in call, in the order they were made.
  const RecordList<u32>& Order() const { return order_; }

  // Guest memory a stand-in is shown: at each call to address, before its behaviour runs, the
  // bytes of each window are kept in RecordedCall::windows (empty when not guest memory).
  struct Window {
    int gpr = -1;      // the register whose value is the base (-1: address is the base)
    u32 address = 0;
    i32 offset = 0;    // added to the base
    u32 length = 0;
  };
  static Window At(u32 address, u32 length) { return {-1, address, 0, length}; }
  static Window AtRegister(unsigned gpr, u32 length, i32 offset = 0) {
    return {static_cast<int>(gpr), 0, offset, length};
  }
  void Capture(u32 address, std::vector<Window> windows);

  // Behaviours: set v0 (v1, f0), write guest memory, throw, or run a script of behaviours one
  // per call (the last repeats).
  static Behaviour Returns(u64 value);
  static Behaviour ReturnsPair(u64 v0, u64 v1);
  static Behaviour ReturnsFloat(float f0);
  static Behaviour Writes(u32 address, std::vector<u8> bytes, Behaviour then = {});
  template <typename E>
  static Behaviour Throws(E exception) {
    return [exception](lifted::Context&) { throw exception; };
  }
  static Behaviour Script(std::vector<Behaviour> per_call);

 private:
  struct Slot {
    Behaviour behaviour;
    RecordList<RecordedCall> calls;
  };
  friend struct StandInPool;

  // The host function of every slot records into the slot of the live StandIns.
  static void Hit(int slot, lifted::Context& ctx);

  std::array<Slot, kCapacity> slots_;
  std::map<u32, int> slot_of_;  // address -> slot number
  std::map<u32, std::vector<Window>> windows_;
  RecordList<u32> order_;
  int used_ = 0;
};

// The stand-in calls were exactly these, in this order / these appear in this order among them.
::testing::AssertionResult CallsAre(const StandIns& stand_ins, std::initializer_list<u32> addresses);
::testing::AssertionResult CallsInclude(const StandIns& stand_ins, std::initializer_list<u32> addresses);

// The return addresses of one stand-in's calls, oldest first, and of every stand-in call in the
// order the calls were made.
std::vector<u32> ReturnAddresses(const RecordList<RecordedCall>& calls);
std::vector<u32> ReturnAddresses(const StandIns& stand_ins);
// Calls made one after another, each from a place of its own in the routine at entry (size code
// bytes): every return address lies inside the routine, each further on than the one before.
::testing::AssertionResult OwnSites(const std::vector<u32>& return_addresses, u32 entry, u32 size);

}  // namespace zo2zori::testing
