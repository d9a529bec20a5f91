/*
 * Builds the surroundings a test needs to run translated code: function tables, code words in
 * guest memory, ELF images and recorded replacements for callees. A replaced call arrives through
 * a trampoline that knows its slot number and enters StandIns::Hit, which records the machine
 * state into the live StandIns and then runs the scripted behaviour. The helpers after that
 * compare the recorded order and return addresses with what a test expects. One file-wide pointer
 * names the live StandIns, so only one can record at a time. Strict needs a registered table, and
 * row names are looked up in that table too.
 */
#include "tests/support/guest_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include "host/base/reset.h"
#include "host/guest/dispatch_internal.h"
#include "host/kernel/threads.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {

// ---- GuestTable ----

GuestTable::~GuestTable() {
  // Unregisters only while the registered pointer is still this object's rows, so a table
  // registered later by someone else survives this destructor.
  if (!rows_.empty() && dispatch::Table() == rows_.data()) RegisterFunctions(nullptr, 0);
}

GuestTable& GuestTable::Add(u32 address, HostFunction function, const char* name, u32 size) {
  rows_.push_back({address, function, name, size});
  return *this;
}

// Finish every Add first: growing rows_ afterwards can move the rows away from the pointer handed
// over here.
void GuestTable::Register() {
  std::stable_sort(rows_.begin(), rows_.end(),
                   [](const FunctionEntry& a, const FunctionEntry& b) { return a.address < b.address; });
  // Sorting has made equal addresses neighbours, so comparing each row with the one before finds
  // every duplicate. The failure does not stop the registration.
  for (std::size_t i = 1; i < rows_.size(); ++i) {
    if (rows_[i].address == rows_[i - 1].address) {
      ADD_FAILURE() << "GuestTable: two rows at " << Hex(rows_[i].address);
    }
  }
  RegisterFunctions(rows_.data(), rows_.size());
}

// ---- PutWords ----

void PutWords(u32 address, const std::vector<u32>& words) {
  std::vector<u8> bytes(words.size() * 4);
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Shifting byte by byte gives little-endian output whatever the host's order: 0x12345678
    // becomes 78 56 34 12.
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<u8>(words[i] >> (8 * b));
  }
  GuestMemory().WriteBytes(address, bytes.data(), bytes.size());
}

void PutWords(u32 address, std::initializer_list<u32> words) { PutWords(address, std::vector<u32>(words)); }

// ---- MakeElf ----

namespace {

// Keeps the low 16 bits of value. The buffer must already reach past at + 1, as nothing here grows
// it.
void Put16(std::vector<u8>& out, std::size_t at, u32 value) {
  out[at] = static_cast<u8>(value);
  out[at + 1] = static_cast<u8>(value >> 8);
}

void Put32(std::vector<u8>& out, std::size_t at, u32 value) {
  for (int b = 0; b < 4; ++b) out[at + b] = static_cast<u8>(value >> (8 * b));
}

constexpr std::size_t kElfHeaderSize = 52;
constexpr std::size_t kProgramHeaderSize = 32;

}  // namespace

// Works in two passes: the first fixes each segment's file offset and the total size, the second
// writes headers and bytes into a buffer that no longer grows. The faults change header fields or
// cut the end, never the layout.
std::vector<u8> MakeElf(const std::vector<ElfSegment>& segments, u32 entry, const ElfFaults& faults) {
  const std::size_t headers_end = kElfHeaderSize + kProgramHeaderSize * segments.size();
  std::vector<std::size_t> offsets;
  std::size_t size = headers_end;
  for (const ElfSegment& s : segments) {
    // Rounds up to a multiple of 16. With two segments the headers end at 116, so the first starts
    // at 128; if it holds 5 bytes the end is 133 and the second starts at 144.
    size = (size + 15) & ~std::size_t{15};
    offsets.push_back(size);
    size += s.bytes.size();
  }
  std::vector<u8> out(size, 0);

  // e_ident: magic, ELFCLASS32, ELFDATA2LSB, EV_CURRENT, System V ABI.
  const u8 ident[8] = {0x7F, 'E', 'L', faults.wrong_magic ? u8{'G'} : u8{'F'}, 1, 1, 1, 0};
  // Only 8 of the 16 identification bytes are copied; the rest stay zero from the buffer's fill,
  // as do the alignment gaps.
  std::memcpy(out.data(), ident, sizeof ident);
  Put16(out, 16, 2);                      // e_type: ET_EXEC
  Put16(out, 18, 8);                      // e_machine: EM_MIPS
  Put32(out, 20, 1);                      // e_version
  Put32(out, 24, entry);                  // e_entry
  Put32(out, 28, faults.phoff.value_or(segments.empty() ? 0 : kElfHeaderSize));  // e_phoff
  Put32(out, 32, 0);                      // e_shoff: no section headers
  Put32(out, 36, 0);                      // e_flags
  Put16(out, 40, kElfHeaderSize);         // e_ehsize
  Put16(out, 42, kProgramHeaderSize);     // e_phentsize
  Put16(out, 44, faults.phnum.value_or(static_cast<u16>(segments.size())));  // e_phnum
  Put16(out, 46, 40);                     // e_shentsize
  Put16(out, 48, 0);                      // e_shnum
  Put16(out, 50, 0);                      // e_shstrndx

  for (std::size_t i = 0; i < segments.size(); ++i) {
    const ElfSegment& s = segments[i];
    const std::size_t h = kElfHeaderSize + kProgramHeaderSize * i;
    const u32 filesz = static_cast<u32>(s.bytes.size());
    Put32(out, h + 0, s.type);                      // p_type
    Put32(out, h + 4, static_cast<u32>(offsets[i]));// p_offset
    Put32(out, h + 8, s.vaddr);                     // p_vaddr
    Put32(out, h + 12, s.vaddr);                    // p_paddr
    Put32(out, h + 16, filesz);                     // p_filesz
    // A memsz above filesz describes a zero-filled tail in memory that has no bytes in the file.
    Put32(out, h + 20, s.memsz.value_or(filesz));   // p_memsz
    Put32(out, h + 24, 7);                          // p_flags: RWX
    Put32(out, h + 28, 16);                         // p_align
    std::copy(s.bytes.begin(), s.bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(offsets[i]));
  }
  // Can only shorten: a truncate_to at or above the full size leaves the file whole.
  if (faults.truncate_to && *faults.truncate_to < out.size()) out.resize(*faults.truncate_to);
  return out;
}

// ---- StandIns ----

namespace {

// The StandIns that Hit records into, or null when none is alive or a runtime reset has dropped
// it.
StandIns* g_live = nullptr;

void ForgetStandIns() { g_live = nullptr; }

const ResetHook kReset("guest_kit", 10, ForgetStandIns);

// Installed on every guarded row in strict mode. The dispatcher has put the called address on
// the call stack before calling it, which names the row.
void StrictGuard(lifted::Context&) {
  const std::vector<u32>& calls = *CurrentCalls();
  const u32 address = calls.empty() ? 0 : calls.back();
  ADD_FAILURE() << "unexpected call to " << Describe(address) << " (strict stand-ins: not stood in for)";
}

// Left on the addresses of a StandIns that has ended, so that a late call cannot be recorded
// into a slot that a newer StandIns reuses.
void EndedStandIn(lifted::Context&) {
  const std::vector<u32>& calls = *CurrentCalls();
  const u32 address = calls.empty() ? 0 : calls.back();
  ADD_FAILURE() << "a call to the stand-in at " << Describe(address) << " after its StandIns ended";
}

// The name of the registered table's row at address, or null.
const char* RowName(u32 address) {
  // The binary search relies on the table being sorted by address. The result is also null when
  // the row exists but carries no name.
  const FunctionEntry* table = dispatch::Table();
  const FunctionEntry* end = table + dispatch::TableCount();
  const FunctionEntry* row =
      std::lower_bound(table, end, address, [](const FunctionEntry& e, u32 a) { return e.address < a; });
  return table != nullptr && row != end && row->address == address ? row->name : nullptr;
}

}  // namespace

// The host functions of the slots: one per slot number, each forwarding to its slot.
struct StandInPool {
  // A host function receives only the context, so the slot number is fixed as a template argument:
  // slot 5 is served by Trampoline<5>, which calls Hit(5, ctx).
  template <int I>
  static void Trampoline(lifted::Context& ctx) {
    StandIns::Hit(I, ctx);
  }

  template <int... I>
  static constexpr std::array<HostFunction, sizeof...(I)> Make(std::integer_sequence<int, I...>) {
    return {&Trampoline<I>...};
  }
};

namespace {

constexpr std::array<HostFunction, StandIns::kCapacity> kSlotFunctions =
    StandInPool::Make(std::make_integer_sequence<int, StandIns::kCapacity>{});

}  // namespace

StandIns::StandIns() {
  if (g_live != nullptr) {
    ADD_FAILURE() << "a second StandIns while another is alive; the first one stops recording";
  }
  // The newest object takes over even after the failure above; the older one's destructor then
  // finds another pointer here and leaves the overrides alone.
  g_live = this;
}

StandIns::~StandIns() {
  if (g_live != this) return;  // the runtime was reset meanwhile: nothing of ours is installed
  g_live = nullptr;
  for (const auto& [address, slot] : slot_of_) Override(address, EndedStandIn, RowName(address));
}

// A new address takes the next unused slot, and slots are not given back during the object's life.
// A known address keeps its slot, so its recorded calls survive a change of behaviour.
void StandIns::Add(u32 address, Behaviour behaviour, const char* name) {
  auto known = slot_of_.find(address);
  int slot;
  if (known != slot_of_.end()) {
    slot = known->second;
  } else {
    // Returns before any override is installed, so the address keeps whatever function it had.
    if (used_ == kCapacity) {
      ADD_FAILURE() << "StandIns: more than " << kCapacity << " stand-ins; " << Hex(address) << " not stood in for";
      return;
    }
    slot = used_++;
    slot_of_.emplace(address, slot);
  }
  slots_[slot].behaviour = std::move(behaviour);
  Override(address, kSlotFunctions[slot], name != nullptr ? name : RowName(address));
}

void StandIns::Strict(std::initializer_list<u32> run_for_real) {
  const FunctionEntry* table = dispatch::Table();
  const u64 count = dispatch::TableCount();
  if (table == nullptr || count == 0) {
    ADD_FAILURE() << "StandIns::Strict with no table registered guards nothing";
    return;
  }
  const std::set<u32> real(run_for_real);
  for (u64 i = 0; i < count; ++i) {
    const FunctionEntry& row = table[i];
    // Skips rows with nothing to run, rows already stood in for, whose recording override a guard
    // would replace, and rows the test wants to run for real.
    if (row.function == nullptr || slot_of_.count(row.address) != 0 || real.count(row.address) != 0) continue;
    Override(row.address, StrictGuard, row.name);
  }
}

const RecordList<RecordedCall>& StandIns::Calls(u32 address) const {
  // Static so that the returned reference stays valid for addresses that have no slot.
  static const RecordList<RecordedCall> kNone;
  const auto it = slot_of_.find(address);
  return it == slot_of_.end() ? kNone : slots_[it->second].calls;
}

StandIns::Behaviour StandIns::Returns(u64 value) {
  // Stores all 64 bits as given, without sign extension: a u32 0xFFFFFFFF arrives in v0 as
  // 0x00000000FFFFFFFF, so a negative 32-bit result must be widened by the test.
  return [value](lifted::Context& ctx) { ctx.gpr[lifted::kV0] = value; };
}

StandIns::Behaviour StandIns::ReturnsPair(u64 v0, u64 v1) {
  return [v0, v1](lifted::Context& ctx) {
    ctx.gpr[lifted::kV0] = v0;
    ctx.gpr[lifted::kV1] = v1;
  };
}

StandIns::Behaviour StandIns::ReturnsFloat(float f0) {
  // Copies the bit pattern rather than converting the number: 1.0f leaves 0x3F800000 in f0.
  return [f0](lifted::Context& ctx) { std::memcpy(&ctx.fpr[0], &f0, 4); };
}

StandIns::Behaviour StandIns::Writes(u32 address, std::vector<u8> bytes, Behaviour then) {
  return [address, bytes = std::move(bytes), then = std::move(then)](lifted::Context& ctx) {
    GuestMemory().WriteBytes(address, bytes.data(), bytes.size());
    if (then) then(ctx);
  };
}

StandIns::Behaviour StandIns::Script(std::vector<Behaviour> per_call) {
  // The counter is shared because std::function copies its target; every copy of the behaviour
  // then advances the same script.
  auto calls = std::make_shared<size_t>(0);
  return [per_call = std::move(per_call), calls](lifted::Context& ctx) {
    if (per_call.empty()) return;
    // With two behaviours, calls 0, 1, 2 and 3 use entries 0, 1, 1 and 1. The empty check above
    // keeps size() - 1 from wrapping.
    const size_t k = std::min(*calls, per_call.size() - 1);
    // Counted before the behaviour runs, so one that throws still moves the script on.
    ++*calls;
    if (per_call[k]) per_call[k](ctx);
  };
}

// Replaces any windows set earlier for the address. Hit looks them up at call time, so Capture may
// come before or after Add.
void StandIns::Capture(u32 address, std::vector<Window> windows) { windows_[address] = std::move(windows); }

namespace {

template <typename List>
std::string AddressList(const List& addresses) {
  std::string out;
  for (const u32 a : addresses) out += (out.empty() ? "" : " ") + Hex(a);
  return out.empty() ? "(none)" : out;
}

}  // namespace

::testing::AssertionResult CallsAre(const StandIns& stand_ins, std::initializer_list<u32> addresses) {
  const std::vector<u32> want(addresses);
  if (stand_ins.Order() == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the calls were " << AddressList(stand_ins.Order()) << ", not "
                                       << AddressList(want);
}

::testing::AssertionResult CallsInclude(const StandIns& stand_ins, std::initializer_list<u32> addresses) {
  const std::vector<u32> want(addresses);
  size_t k = 0;
  for (const u32 a : stand_ins.Order()) {
    // Greedy matching in order, with other calls allowed between: for calls A B A C and want A C,
    // k becomes 1 at the first A and 2 at C.
    if (k < want.size() && a == want[k]) ++k;
  }
  if (k == want.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the calls " << AddressList(stand_ins.Order()) << " do not include "
                                       << AddressList(want) << " in this order (missing from " << Hex(want[k]) << ")";
}

std::vector<u32> ReturnAddresses(const RecordList<RecordedCall>& calls) {
  std::vector<u32> out;
  for (const RecordedCall& call : calls) out.push_back(call.Ra());
  return out;
}

std::vector<u32> ReturnAddresses(const StandIns& stand_ins) {
  std::map<u32, size_t> seen;
  std::vector<u32> out;
  // seen counts how many calls of each address were already taken, pairing the n-th appearance in
  // Order with the n-th record: A B A reads A's record 0, B's 0, then A's 1.
  for (const u32 a : stand_ins.Order()) out.push_back(stand_ins.Calls(a)[seen[a]++].Ra());
  return out;
}

::testing::AssertionResult OwnSites(const std::vector<u32>& return_addresses, u32 entry, u32 size) {
  for (size_t i = 0; i < return_addresses.size(); ++i) {
    const u32 ra = return_addresses[i];
    // A return address equal to entry is rejected too, since a return lands after the call and so
    // past the first instruction.
    if (ra <= entry || ra >= entry + size) {
      return ::testing::AssertionFailure() << "call " << i << " returns to " << Hex(ra) << ", outside the routine at "
                                           << Hex(entry) << " (" << size << " bytes)";
    }
    // Strictly increasing, so the same call site reached twice, as in a loop, fails.
    if (i > 0 && ra <= return_addresses[i - 1]) {
      return ::testing::AssertionFailure()
             << "call " << i << " returns to " << Hex(ra) << ", not after call " << i - 1 << "'s "
             << Hex(return_addresses[i - 1]) << " (the return addresses " << AddressList(return_addresses) << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

void StandIns::Hit(int slot, lifted::Context& ctx) {
  if (g_live == nullptr || slot >= g_live->used_) {
    ADD_FAILURE() << "a stand-in slot was called with no StandIns owning it";
    return;
  }
  Slot& s = g_live->slots_[slot];
  const std::vector<u32>& calls = *CurrentCalls();
  RecordedCall call;
  call.address = calls.empty() ? 0 : calls.back();
  std::copy(std::begin(ctx.gpr), std::end(ctx.gpr), call.gpr.begin());
  std::copy(ctx.fpr + 12, ctx.fpr + 20, call.fpr.begin());
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  // Needs all 64 bytes to translate; otherwise the stack copy stays zero and stack_mapped stays
  // false.
  if (const u8* stack = GuestMemory().Translate(sp, 64)) {
    std::memcpy(call.stack.data(), stack, 64);
    call.stack_mapped = true;
  }
  if (const auto w = g_live->windows_.find(call.address); w != g_live->windows_.end()) {
    for (const Window& window : w->second) {
      const u32 base = window.gpr >= 0 ? static_cast<u32>(ctx.gpr[window.gpr & 31]) : window.address;
      // The addition wraps at 32 bits, which makes negative offsets work: base 0x1000 with offset
      // -16 gives 0xFF0.
      const u32 at = base + static_cast<u32>(window.offset);
      const u8* p = GuestMemory().Translate(at, window.length);
      // An unmapped window still adds an empty entry, so window i of the record matches window i
      // given to Capture.
      call.windows.push_back(p != nullptr ? std::vector<u8>(p, p + window.length) : std::vector<u8>{});
    }
  }
  g_live->order_.push_back(call.address);
  s.calls.push_back(std::move(call));
  if (s.behaviour) s.behaviour(ctx);
}

}  // namespace zo2zori::testing
