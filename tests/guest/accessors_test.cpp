// The memory accessors of translated code: which path serves an access, value extension, the
// device-port calls, agreement with guest memory over the whole address space, and the unaligned
// loads and stores.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "generated/accessors.h"
#include "tests/support/capture.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"
#include "zo2zori/vu.h"

namespace {

using zo2zori::FoldAddress;
using zo2zori::GuestMemory;
using zo2zori::Memory;
using zo2zori::MemoryFault;

// Zero-pads to eight digits, so 0x1234 becomes 0x00001234. With its terminator the text takes 11
// bytes, which fits the buffer.
std::string Hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

// The outcome of an access: a value or a fault.
struct Outcome {
  std::optional<MemoryFault> fault;
  u64 value = 0;
};

// Runs an access and turns a MemoryFault into data, so that a faulting access can be compared like
// one that returned. Other exceptions pass through and fail the test. f must return something that
// converts to u64, which is why the store lambdas end with u64{0}. After a fault, value stays 0.
template <typename F>
Outcome Try(F&& f) {
  Outcome o;
  try {
    o.value = f();
  } catch (const MemoryFault& fault) {
    o.fault = fault;
  }
  return o;
}

std::string Describe(const Outcome& o) {
  char text[64];
  if (o.fault) {
    std::snprintf(text, sizeof text, "fault{0x%08X, %s}", o.fault->address, o.fault->write ? "write" : "read");
  } else {
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(o.value));
  }
  return text;
}

// Two faults match when address and direction agree, and their values are ignored. A fault never
// matches a value, not even 0.
bool Same(const Outcome& a, const Outcome& b) {
  if (a.fault.has_value() != b.fault.has_value()) return false;
  if (a.fault) return a.fault->address == b.fault->address && a.fault->write == b.fault->write;
  return a.value == b.value;
}

// Expects a value whose bits above width are already clear, because the unsigned case returns it
// unmasked. The signed case moves the value's top bit to bit 63 and shifts back arithmetically:
// 0x80 at width 1 shifts by 56 to 0x8000000000000000 and returns as 0xFFFFFFFFFFFFFF80.
u64 Extend(u64 value, u32 width, bool sign) {
  if (!sign || width == 8) return value;
  const u32 shift = 64 - 8 * width;
  return static_cast<u64>(static_cast<i64>(value << shift) >> shift);
}

// Any width other than 1, 2 or 4 takes the 64-bit branch. There is nothing left to extend there,
// so sign only chooses between lifted::Read64 and generated::ReadU64, and callers that try both
// signs exercise both functions.
u64 AccessorLoad(u32 a, u32 width, bool sign) {
  switch (width) {
    case 1: return sign ? generated::ReadS8(a) : generated::ReadU8(a);
    case 2: return sign ? generated::ReadS16(a) : generated::ReadU16(a);
    case 4: return sign ? generated::ReadS32(a) : generated::ReadU32(a);
    default: return sign ? lifted::Read64(a) : generated::ReadU64(a);
  }
}

// The narrow stores may receive set bits above their width: storing 0x8899AABBCCDDEEFF at width 1
// passes 0xCCDDEEFF to Write8, and only 0xFF may reach memory.
void AccessorStore(u32 a, u64 value, u32 width) {
  switch (width) {
    case 1: generated::Write8(a, static_cast<u32>(value)); break;
    case 2: generated::Write16(a, static_cast<u32>(value)); break;
    case 4: generated::Write32(a, static_cast<u32>(value)); break;
    default: generated::Write64(a, value); break;
  }
}

// Where an access lands: a region of guest memory, or a fault.
enum Source { kRam, kSpr, kIop, kDevices, kVu, kBios, kFault };

// Fills every region with distinct bytes, so that a test sees which bytes an access reached.
class AccessorPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    Memory& m = GuestMemory();
    // 13 is odd, so any 256 consecutive bytes of a region differ, and a load that is off by a few
    // bytes shows. The added constant, 1 to 5, separates the regions at equal offsets: byte 1 is
    // 14 in RAM but 15 in the scratchpad. The BIOS is not filled here.
    for (size_t i = 0; i < m.ram.size(); ++i) m.ram[i] = static_cast<u8>(i * 13 + 1);
    for (size_t i = 0; i < m.scratchpad.size(); ++i) m.scratchpad[i] = static_cast<u8>(i * 13 + 2);
    for (size_t i = 0; i < m.iop_ram.size(); ++i) m.iop_ram[i] = static_cast<u8>(i * 13 + 3);
    for (size_t i = 0; i < m.registers.size(); ++i) m.registers[i] = static_cast<u8>(i * 13 + 4);
    for (size_t i = 0; i < m.vu.size(); ++i) m.vu[i] = static_cast<u8>(i * 13 + 5);
  }

  // Gives the host address of a region's byte straight from its buffer, without the address
  // translation that the tests check. The offset is not range-checked, and kFault gives null, so
  // callers must handle that case before they use the pointer.
  u8* Where(Source s, u32 offset) {
    Memory& m = GuestMemory();
    switch (s) {
      case kRam: return m.ram.data() + offset;
      case kSpr: return m.scratchpad.data() + offset;
      case kIop: return m.iop_ram.data() + offset;
      case kDevices: return m.registers.data() + offset;
      case kVu: return m.vu.data() + offset;
      case kBios: return m.bios.data() + offset;
      case kFault: break;
    }
    return nullptr;
  }
};

// The address is the one guest code would use, before any folding. The offset counts from the
// start of the source region and has no meaning for kFault.
struct PathCase {
  u32 address;
  u32 width;
  Source source;
  u32 offset;
};

// The accesses whose path the tests below check, with the path a load takes.
std::vector<PathCase> PathCases() {
  // Every byte of an access must lie inside its region. RAM ends at 0x02000000, so eight bytes fit
  // at 0x01FFFFF8 but run one byte over at 0x01FFFFF9. The scratchpad ends at 0x70004000 and has
  // the same pairs around its edge.
  return {
      {0x00000000, 4, kRam, 0},
      {0x01FFFFFC, 4, kRam, 0x1FFFFFC},  // direct: the last word of RAM
      {0x01FFFFFD, 4, kFault, 0},            // crosses the end of RAM
      {0x01FFFFFF, 1, kRam, 0x1FFFFFF},
      {0x01FFFFFF, 2, kFault, 0},
      {0x01FFFFF8, 8, kRam, 0x1FFFFF8},
      {0x01FFFFF9, 8, kFault, 0},
      {0x00012345, 4, kRam, 0x12345},    // unaligned is served as is
      {0x80100000, 4, kRam, 0x100000},   // KSEG0
      {0x20100000, 4, kRam, 0x100000},   // mirror
      {0x30100002, 2, kRam, 0x100002},
      {0xA1FFFFF8, 8, kRam, 0x1FFFFF8},  // KSEG1
      {0xA1FFFFF9, 8, kFault, 0},
      {0x21FFFFFF, 1, kRam, 0x1FFFFFF},
      {0x70000000, 8, kSpr, 0},
      {0x70003FFC, 4, kSpr, 0x3FFC},
      {0x70003FFE, 2, kSpr, 0x3FFE},
      {0x70003FFF, 2, kFault, 0},  // crosses the end of the scratchpad
      {0x70003FF9, 8, kFault, 0},
      {0xF0000000, 4, kFault, 0},
      {0x1C000010, 4, kIop, 0x10},  // IOP RAM: guest memory
      {0x9C000011, 2, kIop, 0x11},
      {0x10000010, 4, kDevices, 0x10},
      {0xB0000018, 8, kDevices, 0x18},
      {0x1100C010, 4, kVu, 0xC010},
      {0x1FC00000, 4, kBios, 0},
      {0x02000000, 1, kFault, 0},
      {0xC0000000, 4, kFault, 0},
  };
}

TEST_F(AccessorPaths, LoadsReachTheirRegionOrFault) {
  for (const PathCase& c : PathCases()) {
    SCOPED_TRACE(Hex(c.address) + " width " + std::to_string(c.width));
    for (const bool sign : {false, true}) {
      const Outcome got = Try([&] { return AccessorLoad(c.address, c.width, sign); });
      Outcome want;
      if (c.source == kFault) {
        // The fault has to carry the folded address, not the one the access was made with, and has
        // to be marked as a read.
        want.fault = MemoryFault{FoldAddress(c.address), false};
      } else {
        // want.value starts at 0, so a narrow copy leaves a zero-extended little-endian value for
        // Extend. For the first case the bytes 1, 14, 27 and 40 give 0x281B0E01.
        std::memcpy(&want.value, Where(c.source, c.offset), c.width);
        want.value = Extend(want.value, c.width, sign);
      }
      EXPECT_TRUE(Same(got, want)) << (sign ? "signed" : "unsigned") << ": got " << Describe(got) << ", want "
                                   << Describe(want);
    }
  }
}

TEST_F(AccessorPaths, StoresReachTheirRegionOrFaultWhetherOrNotWritesAreWatched) {
  for (const bool watching : {false, true}) {
    // A watched address that no case touches: every store must still go to guest memory.
    GuestMemory().WatchWrites(watching ? std::vector<u32>{0x01234560} : std::vector<u32>{});
    // Opened anew for each pass and after the watch is set, so the check for empty text at the end
    // covers just this pass's stores.
    zo2zori::testing::OutputCapture capture;
    for (const PathCase& c : PathCases()) {
      SCOPED_TRACE(Hex(c.address) + " width " + std::to_string(c.width) + (watching ? " watching" : ""));
      const Source source = c.source;
      // All eight bytes differ, so a wrong width or byte order shows in the comparison: a store of
      // width 2 must leave FF EE in memory.
      const u64 value = 0x8899AABBCCDDEEFFull;
      if (source == kFault) {
        const Outcome got = Try([&] { AccessorStore(c.address, value, c.width); return u64{0}; });
        // Must be an ASSERT, since the next lines dereference the fault.
        ASSERT_TRUE(got.fault.has_value());
        EXPECT_EQ(got.fault->address, FoldAddress(c.address));
        EXPECT_TRUE(got.fault->write);
        continue;
      }
      // The old bytes are kept for the BIOS case, whose contents the fixture does not set and
      // which can therefore only be compared with what was there before.
      u8* const target = Where(source, c.offset);
      u8 target_before[8];
      std::memcpy(target_before, target, c.width);
      AccessorStore(c.address, value, c.width);
      // A store to the BIOS is dropped quietly: it must not fault, and the bytes must stay as they
      // were.
      if (source == kBios) {
        EXPECT_EQ(0, std::memcmp(target, target_before, c.width));
      } else {
        EXPECT_EQ(0, std::memcmp(target, &value, c.width));
      }
    }
    EXPECT_EQ(capture.Text(), "");
  }
}

// The two port calls order their arguments differently: PortRead takes address, width and sign,
// while PortWrite takes address, value and width. An address in plain RAM shows that they work on
// the same bytes as Memory itself, and an unmapped one that they raise its fault.
TEST_F(AccessorPaths, PortsAlwaysUseGuestMemory) {
  Memory& m = GuestMemory();
  u32 real;
  std::memcpy(&real, m.ram.data() + 0x2000, 4);
  EXPECT_EQ(generated::PortRead(0x00002000, 4, false), real);
  generated::PortWrite(0x00002000, 0x12345678, 4);
  EXPECT_EQ(m.Read(0x2000, 4), 0x12345678u);
  try {
    generated::PortRead(0xC0000000, 4, true);
    ADD_FAILURE() << "no fault";
  } catch (const MemoryFault& f) {
    EXPECT_EQ(f.address, 0xC0000000u);
    EXPECT_FALSE(f.write);
  }
}

TEST(Accessors, ValuesAreExtendedByTheirRow) {
  struct Case {
    u32 width;
    u64 stored;
    u64 zero_extended;
    u64 sign_extended;
  };
  // Widths 1, 2 and 4 each have a value with its top bit set, where the two extensions differ, and
  // one with it clear, where they agree. At width 8 both results equal the stored value.
  const Case cases[] = {
      {1, 0x80, 0x80, 0xFFFFFFFFFFFFFF80},
      {1, 0x7F, 0x7F, 0x7F},
      {2, 0x8001, 0x8001, 0xFFFFFFFFFFFF8001},
      {2, 0x7FFF, 0x7FFF, 0x7FFF},
      {4, 0x80000000, 0x80000000, 0xFFFFFFFF80000000},
      {4, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
      {8, 0x8000000000000001, 0x8000000000000001, 0x8000000000000001},
  };
  Memory& m = GuestMemory();
  // Direct RAM, a folded view, the scratchpad, IOP RAM and a device register with a handler.
  m.OnRead(0x10004000, [](u32, u64 v) { return v; });
  for (const u32 base : {0x00100000u, 0x80100008u, 0x70000010u, 0x1C000020u, 0x10004000u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Hex(base) + " width " + std::to_string(c.width));
      // The bytes above the loaded ones are set, so that a load of too many bytes shows.
      m.Write(base, c.width < 8 ? c.stored | (0xAAAAAAAAAAAAAAAAull << (8 * c.width)) : c.stored, 8);
      // For the first case memory holds 0xAAAAAAAAAAAAAA80. A one-byte load must give 0x80 or
      // 0xFFFFFFFFFFFFFF80, with no trace of the 0xAA bytes. The port reads must give the same
      // results as the accessors.
      EXPECT_EQ(AccessorLoad(base, c.width, false), c.zero_extended);
      EXPECT_EQ(AccessorLoad(base, c.width, true), c.sign_extended);
      EXPECT_EQ(generated::PortRead(base, c.width, false), c.zero_extended);
      EXPECT_EQ(generated::PortRead(base, c.width, true), c.sign_extended);
    }
  }
  // Seven cases with four loads each make 28 reads of the register, so no load may skip the
  // counting or read twice. The seven writes that prepare the values are not part of this number.
  EXPECT_EQ(m.RegisterCounts(false).at(0x10004000), 4 * std::size(cases));
}

// A null result does not mean that the address faults. IOP RAM at 0x1C000000, the device registers
// and the BIOS give null here although guest memory serves them; only the RAM views and the
// scratchpad at 0x70000000 give a pointer.
TEST(Accessors, RamPointerElsewhere) {
  u8* const ram = generated::ram_base;
  u8* const spr = generated::scratchpad_base;
  // The accessors keep raw pointers to these buffers, and the expected values below are computed
  // from them, so both must point at the buffers that GuestMemory holds now.
  ASSERT_EQ(ram, GuestMemory().ram.data());
  ASSERT_EQ(spr, GuestMemory().scratchpad.data());
  struct Case {
    u32 address;
    u32 length;
    u8* expected;
  };
  // The length counts as well as the address. Four bytes at 0x81FFFFFC end exactly at the end of
  // RAM and give a pointer; at 0x81FFFFFD the last byte lies outside and the result is null.
  const Case cases[] = {
      {0x80000000, 4, ram},
      {0x81FFFFFC, 4, ram + 0x1FFFFFC},
      {0x81FFFFFD, 4, nullptr},
      {0xA0100000, 8, ram + 0x100000},
      {0xA1FFFFF8, 8, ram + 0x1FFFFF8},
      {0x20000000, 1, ram},
      {0x21FFFFFF, 1, ram + 0x1FFFFFF},
      {0x21FFFFFF, 2, nullptr},
      {0x30100000, 4, ram + 0x100000},
      {0x31FFFFF9, 8, nullptr},
      {0x00001000, 4, ram + 0x1000},
      {0x02000000, 1, nullptr},
      {0x22000000, 1, nullptr},
      {0x32000000, 1, nullptr},
      {0x82000000, 1, nullptr},
      {0x70000000, 4, spr},
      {0x70003FFC, 4, spr + 0x3FFC},
      {0x70003FFD, 4, nullptr},
      {0x70003FFF, 1, spr + 0x3FFF},
      {0x70004000, 1, nullptr},
      {0x7FFFFFFF, 1, nullptr},
      {0xF0000000, 4, nullptr},
      {0x10000000, 4, nullptr},
      {0x90000000, 4, nullptr},
      {0x11000000, 4, nullptr},
      {0x12000000, 4, nullptr},
      {0x1C000000, 4, nullptr},
      {0x9C000000, 4, nullptr},
      {0x1FC00000, 4, nullptr},
      {0x40000000, 4, nullptr},
      {0xC0000000, 4, nullptr},
      {0xFFFFFFFC, 4, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(generated::RamPointerElsewhere(c.address, c.length), c.expected) << Hex(c.address) << " " << c.length;
  }
}

// ---------------------------------------------------------------------------------------------
// Agreement with guest memory

struct Anchor {
  // A test address is base plus a random offset below span, so span must not be 0. Only the first
  // byte is sure to lie within the span; a wide access may run past it, which is how the short
  // anchors reach across region edges.
  u32 base;
  u32 span;
};

// Regions, their mirrors and folds, their edges, and unmapped space.
constexpr Anchor kAnchors[] = {
    {0x00000000, 0x2000000}, {0x00000000, 16},       {0x01FFFFF0, 32},        {0x20000000, 0x2000000},
    {0x21FFFFF0, 32},        {0x30000000, 0x2000000}, {0x31FFFFF0, 32},        {0x80000000, 0x2000000},
    {0x81FFFFF0, 32},        {0xA0000000, 0x2000000}, {0xA1FFFFF0, 32},        {0x70000000, 0x4000},
    {0x6FFFFFF0, 32},        {0x70003FF0, 32},        {0xF0000000, 0x4000},    {0x10000000, 0x10000},
    {0x10000000, 0x40},      {0x1000FFF0, 32},        {0xB0000000, 0x10000},   {0x11000000, 0x10000},
    {0x11003FF0, 32},        {0x11007FF0, 32},        {0x1100BFF0, 32},        {0x1100FFF0, 32},
    {0x91000000, 0x10000},   {0x12000000, 0x2000},    {0x12000000, 0x20},      {0x12001FF0, 32},
    {0x92000000, 0x2000},    {0x1C000000, 0x200000},  {0x1C1FFFF0, 32},        {0x9C000000, 0x200000},
    {0xBC1FFFF0, 32},        {0x1FC00000, 0x400000},  {0x1FBFFFF0, 32},        {0x1FFFFFF0, 32},
    {0xBFFFFFF0, 32},        {0x9FC00000, 16},        {0x02000000, 0x1000000}, {0x0FFFFFF0, 32},
    {0x13000000, 0x1000},    {0x1D000000, 0x1000},    {0x32000000, 16},        {0x40000000, 0x10000},
    {0x7FFFFFF0, 32},        {0xC0000000, 0x100000},  {0xE0000000, 0x1000},    {0xFFFFFFF0, 16},
};

// Records what a write handler was given. The defaulted comparison lets whole vectors be compared,
// so number, order, address and value of the calls all count.
struct WriteCall {
  u32 address;
  u64 value;
  bool operator==(const WriteCall&) const = default;
};

// Makes random accesses through the accessors and again through Memory, which serves as the
// reference, and requires the same result. A load is compared by value or fault. A store is
// compared by everything it can change, collected in Effect.
TEST(AccessorModel, EveryAccessAgreesWithGuestMemory) {
  Memory& m = GuestMemory();
  // The fixed seed repeats the same sequence in every run, so a failure can be reproduced.
  std::mt19937_64 rng(0x5EED0109);
  for (u8& b : m.ram) b = static_cast<u8>(rng());
  for (u8& b : m.scratchpad) b = static_cast<u8>(rng());
  for (std::vector<u8>* region : {&m.registers, &m.vu, &m.gs_registers, &m.iop_ram, &m.bios}) {
    for (u8& b : *region) b = static_cast<u8>(rng());
  }
  // Mixing the address into the value shows when the handler is called with a different address.
  // Each load is made twice, so both read handlers must depend on their arguments alone.
  m.OnRead(0x10000010, [](u32 a, u64 v) { return v ^ a; });
  m.OnRead(0x12000004, [](u32, u64 v) { return v + 1; });
  std::vector<WriteCall> calls;
  m.OnWrite(0x10000020, [&](u32 a, u64 v) { calls.push_back({a, v}); });
  m.OnWrite(0x12000008, [&](u32 a, u64 v) { calls.push_back({a, v}); });

  constexpr u32 kWidths[] = {1, 2, 4, 8};
  for (const bool watching : {false, true}) {
    m.WatchWrites(watching ? std::vector<u32>{0x01234567, 0x70002345, 0x10000024} : std::vector<u32>{});
    // Swallows the lines printed for watched writes. Their text is not checked in this test.
    zo2zori::testing::OutputCapture discard;
    for (int n = 0; n < 100000; ++n) {
      // Anchors are picked with equal chance whatever their span, so a 32-byte edge is tried as
      // often as all of RAM.
      const Anchor& anchor = kAnchors[rng() % std::size(kAnchors)];
      const u32 a = anchor.base + static_cast<u32>(rng() % anchor.span);
      const u32 w = kWidths[rng() % 4];
      const bool store = rng() % 2 == 0;
      if (!store) {
        const bool sign = rng() % 2 == 0;
        const Outcome got = Try([&] { return AccessorLoad(a, w, sign); });
        // Memory::Read supplies the zero-extended value and Extend applies the sign. If the read
        // faults, Extend is not reached and the fault becomes the outcome.
        const Outcome want = Try([&] { return Extend(m.Read(a, w), w, sign); });
        ASSERT_TRUE(Same(got, want)) << "load " << Hex(a) << " width " << w << (sign ? " signed" : "") << ": got "
                                     << Describe(got) << ", memory " << Describe(want);
        continue;
      }
      // A store through the accessor and the same store through guest memory, from the same
      // starting bytes, must end the same: bytes, neighbours, handler calls, generations, faults.
      const u64 value = rng();
      // Null when the whole access has no host bytes; the byte copies below are then skipped,
      // while outcome, handler calls and generations are still compared.
      u8* const host = m.Translate(a, w);
      // Both neighbours use wrapping 32-bit arithmetic: for a = 0 the byte before is at
      // 0xFFFFFFFF, and for a four-byte store at 0xFFFFFFFC the byte after is at 0. Either may be
      // null and is then not checked.
      u8* const before = m.Translate(a - 1, 1);
      u8* const after = m.Translate(a + w, 1);
      u8 start[8] = {};
      if (host) std::memcpy(start, host, w);
      const u8 before_byte = before ? *before : 0;
      const u8 after_byte = after ? *after : 0;
      struct Effect {
        Outcome outcome;
        u8 bytes[8] = {};
        u64 vu0 = 0, vu1 = 0;
        std::vector<WriteCall> calls;
      };
      const auto run = [&](auto&& store_fn) {
        Effect e;
        // Puts the starting bytes back before each run. Otherwise the second store would begin
        // with the first one's result, and a store that wrote nothing would look the same as one
        // that worked.
        if (host) std::memcpy(host, start, w);
        calls.clear();
        // The generation counters keep running from store to store, so each run records how far it
        // moved them, not their absolute values.
        const u64 vu0 = zo2zori::Vu0().code_generation;
        const u64 vu1 = zo2zori::Vu1().code_generation;
        // A fault is caught here so that the rest of the effect is still collected; a faulting
        // store must therefore agree on the bytes it left behind as well.
        e.outcome = Try([&] { store_fn(); return u64{0}; });
        e.vu0 = zo2zori::Vu0().code_generation - vu0;
        e.vu1 = zo2zori::Vu1().code_generation - vu1;
        if (host) std::memcpy(e.bytes, host, w);
        // Copied because the handlers share one vector, which the next run clears.
        e.calls = calls;
        if (before) {
          EXPECT_EQ(*before, before_byte) << "store " << Hex(a) << " changed the byte before";
        }
        if (after) {
          EXPECT_EQ(*after, after_byte) << "store " << Hex(a) << " changed the byte after";
        }
        return e;
      };
      // Width 8 is kept apart because shifting a 64-bit value by 64 is undefined. For width 2 the
      // mask is 0xFFFF.
      const u64 stored = w == 8 ? value : value & ((1ull << (8 * w)) - 1);
      const Effect got = run([&] { AccessorStore(a, stored, w); });
      const Effect want = run([&] { m.Write(a, stored, w); });
      ASSERT_TRUE(Same(got.outcome, want.outcome))
          << "store " << Hex(a) << " width " << w << ": got " << Describe(got.outcome) << ", memory "
          << Describe(want.outcome);
      // All eight bytes can be compared at any width, since those past w stay zero in both
      // effects.
      ASSERT_EQ(0, std::memcmp(got.bytes, want.bytes, 8)) << "store " << Hex(a) << " width " << w;
      ASSERT_EQ(got.vu0, want.vu0) << Hex(a);
      ASSERT_EQ(got.vu1, want.vu1) << Hex(a);
      ASSERT_EQ(got.calls, want.calls) << Hex(a);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Unaligned loads and stores

// The byte-lane reference. Register byte i holds bits 8i..8i+7; the aligned unit (4 or 8 bytes)
// that holds a starts at a - k. The "left" forms move the unit's bytes 0..k (those up to a) into
// the top k + 1 bytes of the register's width; the "right" forms move the unit's bytes k..width-1
// (those from a on) into the register's bottom bytes. A 32-bit load is sign-extended when its
// bit 31 came from memory, which is every LWL and only the LWR that loads the whole word.
struct Lanes {
  // On a little-endian host the copy puts register bits 8i..8i+7 in b[i], which is the numbering
  // the reference uses. Value() is the inverse.
  u8 b[8];
  explicit Lanes(u64 v) { std::memcpy(b, &v, 8); }
  u64 Value() const {
    u64 v;
    std::memcpy(&v, b, 8);
    return v;
  }
};

// unit points at the aligned unit and k must be below width. Bytes that are not loaded keep rt's
// contents. With unit bytes 11 22 33 44, width 4, k = 1 and rt 0xAAAAAAAABBBBBBBB, left puts 11
// and 22 in bytes 2 and 3, giving 0x2211BBBB after extension; right puts 22 33 44 in bytes 0 to 2,
// giving 0xAAAAAAAABB443322.
u64 RefLoad(bool left, const u8* unit, u32 width, u32 k, u64 rt) {
  Lanes reg(rt);
  bool top_from_memory;
  if (left) {
    for (u32 j = 0; j <= k; ++j) reg.b[width - 1 - k + j] = unit[j];
    top_from_memory = true;
  } else {
    for (u32 i = 0; k + i < width; ++i) reg.b[i] = unit[k + i];
    top_from_memory = k == 0;
  }
  u64 r = reg.Value();
  // Cutting to 32 bits and widening as signed replaces the upper half of rt with copies of bit 31.
  // Without this step the upper half is left as it was in rt.
  if (width == 4 && top_from_memory) r = static_cast<u64>(static_cast<i64>(static_cast<i32>(static_cast<u32>(r))));
  return r;
}

// The same lanes as RefLoad in the other direction. For width 4 only the register's low word takes
// part: with 0x11223344AABBCCDD, left at k = 1 stores BB then AA in unit bytes 0 and 1, and right
// at k = 1 stores DD CC BB in bytes 1 to 3.
void RefStore(bool left, u8* unit, u32 width, u32 k, u64 rt) {
  const Lanes reg(rt);
  if (left) {
    for (u32 j = 0; j <= k; ++j) unit[j] = reg.b[width - 1 - k + j];
  } else {
    for (u32 i = 0; k + i < width; ++i) unit[k + i] = reg.b[i];
  }
}

u64 Unaligned(bool left, u32 width, u32 a, u64 rt) {
  if (width == 4) return left ? lifted::LoadWordLeft(a, rt) : lifted::LoadWordRight(a, rt);
  return left ? lifted::LoadDoubleLeft(a, rt) : lifted::LoadDoubleRight(a, rt);
}

// 0x00000000FFFFFFFF has bit 31 set under a zero upper half, so a right load that extends when it
// should keep the register shows up as a changed upper half.
constexpr u64 kRegisters[] = {0xAAAAAAAABBBBBBBB, 0x0123456789ABCDEF, 0xFEDCBA9876543210, 0, ~0ull,
                              0x00000000FFFFFFFF};
// Every byte position has its top bit set in one pattern and clear in the other.
constexpr u8 kUnits[][8] = {{0x81, 0x72, 0x93, 0x64, 0xA5, 0x56, 0xB7, 0x48},
                            {0x18, 0xF7, 0x29, 0xE6, 0x3A, 0xD5, 0x4B, 0xC4}};

TEST(Unaligned, LoadsMatchTheByteLaneReference) {
  Memory& m = GuestMemory();
  // Direct RAM, a folded view, the scratchpad, IOP RAM (guest memory) and a device register.
  for (const u32 unit_address : {0x00001000u, 0x80001008u, 0x70000100u, 0x1C000100u, 0x10000100u}) {
    for (const auto& unit : kUnits) {
      // One write serves all the loads below it, as they leave memory unchanged. The unit
      // addresses are multiples of 8, so they are aligned for both widths and k is simply the
      // offset added to them.
      m.WriteBytes(unit_address, unit, 8);
      for (const u32 width : {4u, 8u}) {
        for (u32 k = 0; k < width; ++k) {
          for (const u64 rt : kRegisters) {
            for (const bool left : {true, false}) {
              EXPECT_EQ(Unaligned(left, width, unit_address + k, rt), RefLoad(left, unit, width, k, rt))
                  << (left ? "left " : "right ") << width << " at " << Hex(unit_address + k) << " rt " << std::hex
                  << rt;
            }
          }
        }
      }
    }
  }
}

TEST(Unaligned, StoresMatchTheByteLaneReference) {
  Memory& m = GuestMemory();
  for (const u32 unit_address : {0x00002000u, 0xA0002008u, 0x70000200u, 0x1C000200u, 0x10000200u}) {
    for (const u32 width : {4u, 8u}) {
      for (u32 k = 0; k < width; ++k) {
        for (const u64 rt : kRegisters) {
          for (const bool left : {true, false}) {
            // Eight bytes of fill around the unit show bytes stored outside it.
            u8 expected[24];
            // The buffer has two uses, so order matters: it first fills guest memory, and only
            // then does RefStore change its middle eight bytes into the expected result. Filling
            // again for every case keeps the previous store out of the comparison.
            std::memset(expected, 0x5A, sizeof expected);
            m.WriteBytes(unit_address - 8, expected, sizeof expected);
            RefStore(left, expected + 8, width, k, rt);
            if (left) {
              lifted::StoreLeft(unit_address + k, rt, width);
            } else {
              lifted::StoreRight(unit_address + k, rt, width);
            }
            u8 got[24];
            m.ReadBytes(unit_address - 8, got, sizeof got);
            EXPECT_EQ(0, std::memcmp(got, expected, sizeof got))
                << (left ? "left " : "right ") << width << " at " << Hex(unit_address + k) << " rt " << std::hex << rt;
          }
        }
      }
    }
  }
}

TEST(Unaligned, NamedExamples) {
  Memory& m = GuestMemory();
  // In memory the bytes from 0x1000 on are 11 22 33 44. The first two loads use k = 1 and fill
  // part of the register; the next two, LWL at k = 3 and LWR at k = 0, load the whole word, so the
  // upper half becomes copies of its clear bit 31.
  m.Write(0x1000, 0x44332211, 4);
  EXPECT_EQ(lifted::LoadWordLeft(0x1001, 0xAAAAAAAABBBBBBBB), 0x000000002211BBBBu);
  EXPECT_EQ(lifted::LoadWordRight(0x1001, 0xAAAAAAAABBBBBBBB), 0xAAAAAAAABB443322u);
  EXPECT_EQ(lifted::LoadWordLeft(0x1003, 0xAAAAAAAABBBBBBBB), 0x0000000044332211u);
  EXPECT_EQ(lifted::LoadWordRight(0x1000, 0xAAAAAAAABBBBBBBB), 0x0000000044332211u);
  // Now bit 31 of the word is set, so the full LWR fills the upper half with ones. At k = 3 just
  // 0x84 is loaded, into byte 0, and the upper half stays zero although the register's own bit 31
  // is set.
  m.Write(0x1000, 0x84332211, 4);
  EXPECT_EQ(lifted::LoadWordRight(0x1000, 0x00000000BBBBBBBB), 0xFFFFFFFF84332211u);
  EXPECT_EQ(lifted::LoadWordRight(0x1003, 0x00000000BBBBBBBB), 0x00000000BBBBBB84u);

  // SWL at k = 0 and SWR at k = 3 store one byte each.
  m.Write(0x2000, 0x5A5A5A5A5A5A5A5A, 8);
  lifted::StoreLeft(0x2000, 0x11223344AABBCCDD, 4);
  // 0x2007 is byte 3 of the word at 0x2004, so DD lands there, while AA, the top byte of the low
  // word, went to 0x2000. The read shows them at the two ends of the doubleword.
  lifted::StoreRight(0x2007, 0x11223344AABBCCDD, 4);
  EXPECT_EQ(m.Read(0x2000, 8), 0xDD5A5A5A5A5A5AAAu);

  // The unaligned forms load from the aligned unit; a fault names its address.
  try {
    lifted::LoadWordLeft(0xC0000003, 0);
    ADD_FAILURE() << "no fault";
  } catch (const MemoryFault& f) {
    EXPECT_EQ(f.address, 0xC0000000u);
    EXPECT_FALSE(f.write);
  }
  try {
    // Unlike the load above, a store faults at the first byte it writes: the address is 0x02000001
    // itself, not that of the aligned unit.
    lifted::StoreRight(0x02000001, 0, 8);
    ADD_FAILURE() << "no fault";
  } catch (const MemoryFault& f) {
    EXPECT_EQ(f.address, 0x02000001u);
    EXPECT_TRUE(f.write);
  }
}

TEST(Unaligned, StoresReachDevicesAndWatchesOneByteAtATime) {
  Memory& m = GuestMemory();
  std::vector<WriteCall> calls;
  m.OnWrite(0x10000000, [&](u32 a, u64 v) { calls.push_back({a, v}); });
  m.OnWrite(0x10000004, [&](u32 a, u64 v) { calls.push_back({a, v}); });
  const u64 rt = 0x11223344AABBCCDD;
  // Bytes 1 to 3 are written in ascending order, one call each. The handler is given the address
  // of the register that holds the byte, so all three calls name 0x10000000, with the byte
  // unshifted as the value.
  lifted::StoreRight(0x10000001, rt, 4);
  EXPECT_EQ(calls, (std::vector<WriteCall>{{0x10000000, 0xDD}, {0x10000000, 0xCC}, {0x10000000, 0xBB}}));
  calls.clear();
  // At k = 5 the register's bytes 2 to 7 go to unit bytes 0 to 5. The first four fall in the
  // register at 0x10000000 and the last two in the one at 0x10000004, so both handlers take part.
  lifted::StoreLeft(0x10000005, rt, 8);
  EXPECT_EQ(calls, (std::vector<WriteCall>{{0x10000000, 0xBB},
                                           {0x10000000, 0xAA},
                                           {0x10000000, 0x44},
                                           {0x10000000, 0x33},
                                           {0x10000004, 0x22},
                                           {0x10000004, 0x11}}));

  m.WatchWrites({0x00100001, 0x00100002});
  zo2zori::testing::OutputCapture capture;
  // The store writes 11 22 33 44 to four bytes of which only the middle two are watched. Each
  // gives a line of its own, and the outer two give none.
  lifted::StoreRight(0x00100000, 0x44332211, 4);
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"[write] 0x00100001 <- 0x22 (1 bytes) in 0x00000000",
                                                       "[write] 0x00100002 <- 0x33 (1 bytes) in 0x00000000"}));
}

}  // namespace
