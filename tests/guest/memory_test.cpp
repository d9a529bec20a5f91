// Guest memory: the address map, register handlers and counts, code-write generations, write
// watching and the block copies.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <span>
#include <vector>

#include "host/kernel/threads.h"
#include "tests/support/capture.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

// Eight digits with a 0x prefix take 10 characters and the terminator, which fits the 16-byte
// buffer. The logger in the Registration test builds its expected strings with this format, so
// changing it breaks those comparisons as well as the trace text.
std::string Hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

// The fault thrown by f, or nothing when f returns normally.
template <typename F>
std::optional<MemoryFault> FaultOf(F&& f) {
  // Only MemoryFault is caught. Another exception type leaves through FaultOf and ends the test,
  // so a throw from elsewhere is not mistaken for a fault.
  try {
    f();
  } catch (const MemoryFault& fault) {
    return fault;
  }
  return std::nullopt;
}

// The do/while makes the macro a single statement that needs its own semicolon. ASSERT_TRUE
// returns from the enclosing function when nothing was thrown, which keeps the lines after it from
// reading an empty optional and means the macro can be used only in functions returning void.
#define EXPECT_FAULT(expr, addr, is_write)                          \
  do {                                                              \
    const std::optional<MemoryFault> fault_ = FaultOf([&] { expr; }); \
    ASSERT_TRUE(fault_.has_value()) << #expr << " did not fault";   \
    EXPECT_EQ(fault_->address, (addr)) << #expr;                    \
    EXPECT_EQ(fault_->write, (is_write)) << #expr;                  \
  } while (0)

// Names the backing array of Memory that an address is expected to reach. kNone stands for an
// address or range that must fault.
enum class Region { kNone, kRam, kScratchpad, kDevices, kVu, kGs, kIop, kBios };

// Returns a view of the live storage, not a copy. Tests use it to set up or inspect bytes without
// going through Read and Write, so handlers, counts and write watching play no part in the check
// itself.
std::span<u8> Bytes(Memory& m, Region r) {
  switch (r) {
    case Region::kRam: return m.ram;
    case Region::kScratchpad: return m.scratchpad;
    case Region::kDevices: return m.registers;
    case Region::kVu: return m.vu;
    case Region::kGs: return m.gs_registers;
    case Region::kIop: return m.iop_ram;
    case Region::kBios: return m.bios;
    case Region::kNone: break;
  }
  // Reached for kNone, which has no bytes behind it. Throwing turns a wrong table entry into a
  // failed test instead of a null span that is then indexed.
  throw std::logic_error("no region");
}

// ---------------------------------------------------------------------------------------------
// Address map

struct MapCase {
  // The address as the guest uses it, before folding. The fault checks fold it themselves.
  u32 address;
  u32 length;
  Region region;  // kNone: the access faults
  u32 offset;
};

// Checks Translate, Read and Write of one case against the expected region bytes.
void CheckMapCase(const MapCase& c) {
  Memory& m = GuestMemory();
  SCOPED_TRACE(Hex(c.address) + " length " + std::to_string(c.length));
  // A fault reports the folded address and not the one passed in, so both fault checks below
  // compare with this value.
  const u32 folded = FoldAddress(c.address);
  // The eight bytes are all different, so a wrong width or byte order shows up. A store of length
  // 2 must leave 0x11 at the lower address and 0x22 above it.
  const u64 pattern = 0x8877665544332211ull;
  // Shifting a 64-bit value by 64 is undefined, so length 8 needs its own branch. Length 2 gives
  // (1 << 16) - 1 = 0xFFFF.
  const u64 mask = c.length == 8 ? ~0ull : (1ull << (8 * c.length)) - 1;

  if (c.region == Region::kNone) {
    // A range with only some bytes mapped must give null too, since a caller would otherwise run
    // past the region's end through the pointer.
    EXPECT_EQ(m.Translate(c.address, c.length), nullptr);
    EXPECT_FAULT(m.Read(c.address, c.length), folded, false);
    // Bytes of the range that do map (a range crossing a region end) stay as they were.
    std::vector<std::pair<u8*, u8>> mapped;
    // Probes the range one byte at a time. For 0x01FFFFFF with length 2, byte 0 is the last byte
    // of RAM and gets the mark 0xC0, while byte 1 maps to nothing. The marks 0xC0 to 0xC7 do not
    // occur in the pattern, so a byte stored by mistake cannot look unchanged.
    for (u32 i = 0; i < c.length; ++i) {
      // The sum wraps in 32 bits. For 0xFFFFFFFF with length 4, the bytes from i = 1 on are those
      // at address 0, so a store that wrongly wraps into RAM is noticed as well.
      if (u8* p = m.Translate(c.address + i, 1)) {
        *p = static_cast<u8>(0xC0 + i);
        mapped.emplace_back(p, *p);
      }
    }
    // The whole range has to be checked before the first byte is copied. A store that copies as it
    // goes would throw the same fault but fail the loop below.
    EXPECT_FAULT(m.Write(c.address, pattern, c.length), folded, true);
    for (const auto& [p, before] : mapped) EXPECT_EQ(*p, before) << "a faulting store changed a byte";
    return;
  }

  std::span<u8> bytes = Bytes(m, c.region);
  u8* const at = bytes.data() + c.offset;
  // The pointer must lead into the region's own array at the expected offset. This is what ties
  // mirrored and folded addresses to the same storage.
  EXPECT_EQ(m.Translate(c.address, c.length), at);

  // Store: the low length bytes land at the offset, the byte after stays; the BIOS drops it.
  std::memset(at, 0, c.length);
  // False when the access ends exactly at the region's end, as for the last byte of RAM: 0x1FFFFFF
  // + 1 is not below the size 0x2000000. Writing the marker there would go past the span.
  const bool has_next = c.offset + c.length < bytes.size();
  // 0xEE is not among the pattern's bytes, so a store that is one byte too wide changes it.
  if (has_next) at[c.length] = 0xEE;
  ASSERT_FALSE(FaultOf([&] { m.Write(c.address, pattern, c.length); }).has_value());
  // Starts at zero because the copy fills only the low length bytes. The rest must be zero to
  // compare equal with the masked pattern.
  u64 stored = 0;
  std::memcpy(&stored, at, c.length);
  // The BIOS store must return without a fault and still leave the zeros written by the memset
  // above.
  EXPECT_EQ(stored, c.region == Region::kBios ? 0 : (pattern & mask));
  if (has_next) {
    EXPECT_EQ(at[c.length], 0xEE);
  }
  if (c.region == Region::kBios) {
    EXPECT_EQ(m.Read(c.address, c.length), 0u);
  }

  // Load: exactly length bytes, little-endian, zero-extended.
  const u64 loaded = 0xF1E2D3C4B5A69788ull;
  // The value goes straight into the backing bytes, since a store through Write would not reach
  // the BIOS. With length 4 the load must give 0xB5A69788 and nothing from the bytes that follow.
  std::memcpy(at, &loaded, c.length);
  EXPECT_EQ(m.Read(c.address, c.length), loaded & mask);
}

// One contiguous guest range and the region behind it. Several views can share a region, and each
// must start at offset 0 of it. The two flags say whether the neighbouring byte may be tested as a
// fault, because some views touch another mapped range.
struct View {
  u32 base;
  u32 size;
  Region region;
  bool before_unmapped;  // the byte before the view maps to nothing
  bool after_unmapped;   // the byte after the view maps to nothing
};

// For each view and width this checks the first and the last access that fit, the one that crosses
// the end, and the ones just outside where nothing maps.
TEST(AddressMap, EveryViewAtItsEdgesForEveryWidth) {
  const View views[] = {
      {0x00000000, 0x2000000, Region::kRam, true, true},
      {0x20000000, 0x2000000, Region::kRam, false, true},  // 0x1FFFFFFF is the BIOS area
      {0x30000000, 0x2000000, Region::kRam, true, true},
      {0x80000000, 0x2000000, Region::kRam, true, true},
      {0xA0000000, 0x2000000, Region::kRam, false, true},  // 0x9FFFFFFF folds into the BIOS area
      {0x10000000, 0x10000, Region::kDevices, true, true},
      {0xB0000000, 0x10000, Region::kDevices, true, true},
      {0x11000000, 0x10000, Region::kVu, true, true},
      {0x91000000, 0x10000, Region::kVu, true, true},
      {0x12000000, 0x2000, Region::kGs, true, true},
      {0xB2000000, 0x2000, Region::kGs, true, true},
      {0x1C000000, 0x200000, Region::kIop, true, true},
      {0x9C000000, 0x200000, Region::kIop, true, true},
      {0xBC000000, 0x200000, Region::kIop, true, true},
      {0x1FC00000, 0x400000, Region::kBios, true, false},  // 0x20000000 is a RAM mirror
      {0xBFC00000, 0x400000, Region::kBios, true, true},
      {0x70000000, 0x4000, Region::kScratchpad, true, true},
  };
  for (const View& v : views) {
    for (const u32 w : {1u, 2u, 4u, 8u}) {
      CheckMapCase({v.base, w, v.region, 0});
      // The last access that fits. For the RAM view at 0 and width 4 this is address 0x01FFFFFC at
      // offset 0x1FFFFFC.
      CheckMapCase({v.base + v.size - w, w, v.region, v.size - w});
      // One byte further, so the last byte falls outside the view. This must fault even where that
      // byte maps to something else: a 4-byte access at 0x1FFFFFFD runs from the BIOS into the RAM
      // mirror at 0x20000000. Width 1 cannot cross and is left out.
      if (w > 1) CheckMapCase({v.base + v.size - w + 1, w, Region::kNone, 0});
      // For the view at 0 the subtraction wraps to 0xFFFFFFFF, which is meant. Widths above 1
      // start outside and reach into the view, and must fault as well.
      if (v.before_unmapped) CheckMapCase({v.base - 1, w, Region::kNone, 0});
      if (v.after_unmapped) CheckMapCase({v.base + v.size, w, Region::kNone, 0});
    }
  }
}

// Single addresses beside the systematic edges: holes between regions, mirrors at an inner offset,
// and accesses that end exactly at or one byte past a boundary. The 8 bytes at 0x21FFFFF8 still
// fit, while those at 0x21FFFFF9 do not.
TEST(AddressMap, NamedAddresses) {
  const MapCase cases[] = {
      {0x01FFFFFF, 2, Region::kNone, 0},  // crosses the end of RAM
      {0x01FFFFFF, 1, Region::kRam, 0x1FFFFFF},
      {0x20001000, 4, Region::kRam, 0x1000},
      {0x30001000, 4, Region::kRam, 0x1000},
      {0x80001000, 4, Region::kRam, 0x1000},
      {0xA0001000, 4, Region::kRam, 0x1000},
      {0xC0001000, 4, Region::kNone, 0},
      {0x02000000, 4, Region::kNone, 0},
      {0x9C000000, 4, Region::kIop, 0},
      {0x1C200000, 4, Region::kNone, 0},
      {0x1D000000, 4, Region::kNone, 0},
      {0x1FC00000, 4, Region::kBios, 0},
      {0xFFFFFFFF, 4, Region::kNone, 0},  // no 32-bit wrap to address 0
      {0xFFFFFFF8, 8, Region::kNone, 0},
      {0x70003FFF, 1, Region::kScratchpad, 0x3FFF},
      {0x70003FFF, 2, Region::kNone, 0},
      {0xF0000000, 4, Region::kNone, 0},  // the scratchpad has no KSEG view
      {0xF0001000, 1, Region::kNone, 0},
      {0x10010000, 4, Region::kNone, 0},
      {0x1000FFFC, 4, Region::kDevices, 0xFFFC},
      {0x11004000, 4, Region::kVu, 0x4000},
      {0x1100C010, 4, Region::kVu, 0xC010},
      {0x1100FFF8, 8, Region::kVu, 0xFFF8},
      {0x11010000, 1, Region::kNone, 0},
      {0x12001FFC, 4, Region::kGs, 0x1FFC},
      {0x12002000, 4, Region::kNone, 0},
      {0x13000000, 4, Region::kNone, 0},
      {0x21FFFFF8, 8, Region::kRam, 0x1FFFFF8},
      {0x21FFFFF9, 8, Region::kNone, 0},
      {0x31FFFFFC, 4, Region::kRam, 0x1FFFFFC},
      {0x40000000, 4, Region::kNone, 0},
      {0x0FFFFFFC, 4, Region::kNone, 0},
      {0x7FFFFFFC, 4, Region::kNone, 0},
      {0xE0000000, 4, Region::kNone, 0},
  };
  for (const MapCase& c : cases) CheckMapCase(c);
}

// ---------------------------------------------------------------------------------------------
// Register handlers and counts

struct Call {
  // For write handlers this is the start of the handler's word, for read handlers the folded
  // address of the access itself, which may lie inside the word.
  u32 address;
  u64 value;
  // Lets EXPECT_EQ compare whole vectors of calls, so that number, order and contents are checked
  // together.
  bool operator==(const Call&) const = default;
};

// GoogleTest uses this to print calls in failure messages. It sits in the namespace of Call so
// that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const Call& c) {
  char text[48];
  std::snprintf(text, sizeof text, "(0x%08X, 0x%llX)", c.address, static_cast<unsigned long long>(c.value));
  return os << text;
}

TEST(RegisterHandlers, WriteHandlersGetTheirWordAndTheShiftedValue) {
  struct Case {
    u32 address;
    u64 value;
    u32 length;
    std::vector<Call> calls;
  };
  // A second handler is called only by the 8-byte stores here, and its value is the stored one
  // shifted right by 32, even if the first word took fewer than four bytes. So 0x0102030405060708
  // at 0x10000002 gives 0x10000004 the value 0x01020304, and the 2-byte store at 0x10000003 calls
  // only the first word's handler although it touches the next.
  const Case cases[] = {
      {0x10000000, 0x1122334455667788, 8, {{0x10000000, 0x1122334455667788}, {0x10000004, 0x11223344}}},
      {0x10000002, 0xAB, 1, {{0x10000000, 0xAB}}},
      // Only the stored bytes reach the handler: an SB of a register holding 0x1234 stores 0x34.
      {0x10000002, 0x1234, 1, {{0x10000000, 0x34}}},
      {0x10000006, 0xBEEF, 2, {{0x10000004, 0xBEEF}}},
      {0x10000006, 0x1234BEEF, 2, {{0x10000004, 0xBEEF}}},
      {0x10000008, 0xCAFEF00D, 4, {{0x10000008, 0xCAFEF00D}}},
      {0xB0000008, 0x12345678, 4, {{0x10000008, 0x12345678}}},  // folded
      // Unaligned: the first byte's word and the next one; a word touched beyond them is not called.
      {0x10000002, 0x0102030405060708, 8, {{0x10000000, 0x0102030405060708}, {0x10000004, 0x01020304}}},
      {0x10000003, 0xA1B2, 2, {{0x10000000, 0xA1B2}}},
      {0x12001FF8, 0xAAAABBBBCCCCDDDD, 8, {{0x12001FF8, 0xAAAABBBBCCCCDDDD}, {0x12001FFC, 0xAAAABBBB}}},
  };
  Memory& m = GuestMemory();
  std::vector<Call> calls;
  std::vector<u32> word_at_call;  // the handler's word in register memory when it was called
  // The words at 0x10000008 and 0x1000000C have handlers too, so that a call for a word too many
  // is recorded and fails the comparison.
  for (const u32 w : {0x10000000u, 0x10000004u, 0x10000008u, 0x1000000Cu, 0x12001FF8u, 0x12001FFCu}) {
    m.OnWrite(w, [&](u32 address, u64 value) {
      calls.push_back({address, value});
      u32 word;
      // Looks at the word through Translate, because Read would count as a guest access and could
      // run a read handler.
      std::memcpy(&word, m.Translate(address, 4), 4);
      word_at_call.push_back(word);
    });
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.address));
    calls.clear();
    word_at_call.clear();
    m.Write(c.address, c.value, c.length);
    EXPECT_EQ(calls, c.calls);
    // The loop below indexes both vectors by the size of calls, so unequal sizes have to stop the
    // test here.
    ASSERT_EQ(word_at_call.size(), calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
      u32 now;
      std::memcpy(&now, m.Translate(calls[i].address, 4), 4);
      EXPECT_EQ(word_at_call[i], now) << "register memory did not yet hold the stored bytes";
    }
  }
}

TEST(RegisterHandlers, ReadHandlerGetsTheAccessedAddressAndDecidesTheValue) {
  Memory& m = GuestMemory();
  const u8 bytes[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  std::memcpy(m.registers.data() + 0x100, bytes, 8);
  std::vector<Call> calls;
  m.OnRead(0x10000100, [&](u32 address, u64 value) {
    calls.push_back({address, value});
    // The XOR makes the handler's result differ from the stored bytes, which proves that Read
    // returns what the handler returns. The result is not cut to the access length: the 1-byte
    // read of 0x22 is expected to give 0xF0D2.
    return value ^ 0xF0F0;
  });
  bool second_called = false;
  m.OnRead(0x10000104, [&](u32, u64 value) {
    second_called = true;
    return value;
  });

  struct Case {
    u32 address;
    u32 length;
    Call call;
  };
  const Case cases[] = {
      {0x10000100, 4, {0x10000100, 0x44332211}},
      {0x10000101, 2, {0x10000101, 0x3322}},
      {0x10000103, 1, {0x10000103, 0x44}},
      {0x10000102, 4, {0x10000102, 0x66554433}},  // reaches into the next word: only the first's handler
      {0xB0000101, 1, {0x10000101, 0x22}},  // the folded address
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.address));
    calls.clear();
    EXPECT_EQ(m.Read(c.address, c.length), c.call.value ^ 0xF0F0);
    EXPECT_EQ(calls, std::vector<Call>{c.call});
  }
  EXPECT_FALSE(second_called);
  // This handler returns its value unchanged, so the raw bytes 0x55 to 0x88 come back as one
  // little-endian word.
  EXPECT_EQ(m.Read(0x10000104, 4), 0x88776655u);
  EXPECT_TRUE(second_called);

  // A doubleword read over two words that both have handlers goes through each, the lower
  // first, each with its own word (the VIF1 FIFO is read so).
  calls.clear();
  second_called = false;
  // Only the low word's handler applies the XOR, turning 0x44332211 into 0x4433D2E1. The high word
  // passes through the second handler unchanged, so the two results are joined to
  // 0x887766554433D2E1.
  EXPECT_EQ(m.Read(0x10000100, 8), 0x8877665544332211ull ^ 0xF0F0);
  EXPECT_EQ(calls, (std::vector<Call>{{0x10000100, 0x44332211}}));
  EXPECT_TRUE(second_called);
}

TEST(RegisterHandlers, Registration) {
  Memory& m = GuestMemory();
  std::vector<std::string> log;
  // Makes a handler that logs its own name with the address it is given, so the log tells which
  // registration was called and for which word.
  const auto logger = [&log](const char* name) {
    return [&log, name](u32 address, u64) { log.push_back(name + (" " + Hex(address))); };
  };
  // Stores 1 to the first and last word of both register blocks and to one word inside the first.
  // A registration that landed in a wrong slot at an edge would then log. The ones stay in
  // register memory, and the read checks at the end of the test rely on them.
  const auto store_everywhere = [&m] {
    for (const u32 w : {0x10000000u, 0x1000FFFCu, 0x10003000u, 0x12000000u, 0x12001FFCu}) m.Write(w, 1, 4);
  };

  // Outside the register blocks: ignored, and no slot picks it up.
  m.OnWrite(0x10010000, logger("outside"));
  m.OnWrite(0x00001000, logger("ram"));
  m.OnWrite(0x11000000, logger("vu"));
  m.OnWrite(0x12002000, logger("beyond gs"));
  store_everywhere();
  m.Write(0x00001000, 1, 4);
  m.Write(0x11000000, 1, 4);
  // The streamed expression is evaluated only when the check fails, and then the log has an entry,
  // so front() is not called on an empty vector.
  EXPECT_TRUE(log.empty()) << log.front();

  // Any address inside a word installs for the word.
  m.OnWrite(0x10003001, logger("first"));
  store_everywhere();
  EXPECT_EQ(log, std::vector<std::string>{"first 0x10003000"});

  // A second registration replaces the first and destroys it.
  auto token = std::make_shared<int>(0);
  m.OnWrite(0x10003000, [&log, token](u32, u64) { log.push_back("held"); });
  // One reference is held here and one by the installed handler. A further copy kept inside Memory
  // would make this 3 and hide whether the replaced handler was destroyed.
  EXPECT_EQ(token.use_count(), 2);
  m.OnWrite(0x10003003, logger("second"));
  EXPECT_EQ(token.use_count(), 1) << "the replaced handler was not destroyed";
  log.clear();
  store_everywhere();
  EXPECT_EQ(log, std::vector<std::string>{"second 0x10003000"});

  // An empty function removes.
  m.OnWrite(0x10003000, nullptr);
  log.clear();
  store_everywhere();
  EXPECT_TRUE(log.empty());

  // Read handlers: the same rules.
  m.OnRead(0x10010000, [](u32, u64) -> u64 { return 7; });
  m.OnRead(0x12001FFE, [](u32, u64) -> u64 { return 9; });
  // The 1 comes from store_everywhere. A 7 here would mean that the registration just past the
  // block had reached its last word.
  EXPECT_EQ(m.Read(0x1000FFFC, 4), 1u);
  EXPECT_EQ(m.Read(0x12000000, 4), 1u);
  EXPECT_EQ(m.Read(0x12001FFC, 4), 9u);
  m.OnRead(0x12001FFC, [](u32, u64) -> u64 { return 10; });
  EXPECT_EQ(m.Read(0x12001FFC, 4), 10u);
  m.OnRead(0x12001FFC, nullptr);
  // With the handler gone, the read returns the stored word again and no longer a handler's
  // result.
  EXPECT_EQ(m.Read(0x12001FFC, 4), 1u);
}

TEST(RegisterHandlers, Counts) {
  Memory& m = GuestMemory();
  // The totals below are exact, so the test needs counts that start out empty.
  EXPECT_TRUE(m.RegisterCounts(false).empty());
  m.Read(0x12001000, 4);
  // The argument picks the table: false for reads, true for writes.
  EXPECT_EQ(m.RegisterCounts(false), (std::map<u32, u64>{{0x12001000, 1}}));
  EXPECT_TRUE(m.RegisterCounts(true).empty());

  // Reads count the first byte's word only, with or without a handler; other regions and
  // faulting accesses count nothing.
  m.OnRead(0x10000004, [](u32, u64 v) { return v; });
  m.Read(0x10000002, 4);
  m.Read(0xB0000004, 8);
  m.Read(0x10000007, 1);
  m.Read(0x00001000, 4);
  m.Read(0x11000000, 4);
  EXPECT_TRUE(FaultOf([&] { m.Read(0x1000FFFE, 4); }).has_value());
  // Asking for the counts does not reset them, so the first read of 0x12001000 is still included.
  // The 8-byte read through 0xB0000004 counts once, under its folded first word.
  EXPECT_EQ(m.RegisterCounts(false), (std::map<u32, u64>{{0x10000000, 1}, {0x10000004, 2}, {0x12001000, 1}}));

  // Unlike a read, an 8-byte store counts both of its words, which gives the entries for
  // 0x10000000 and 0x10000004 below.
  m.Write(0x10000000, 0, 8);
  m.Write(0x10003001, 0, 1);
  m.Write(0x10003002, 0, 2);
  m.Write(0x12001FFC, 0, 4);
  m.Write(0x1FC00000, 0, 4);
  EXPECT_TRUE(FaultOf([&] { m.Write(0x12001FFC, 0, 8); }).has_value());
  EXPECT_EQ(m.RegisterCounts(true),
            (std::map<u32, u64>{{0x10000000, 1}, {0x10000004, 1}, {0x10003000, 2}, {0x12001FFC, 1}}));
}

TEST(RegisterHandlers, HandlerExceptionsPassThrough) {
  // A type unrelated to MemoryFault, so the test shows that Read and Write hand on exceptions they
  // know nothing about with their contents intact.
  struct DeviceError {
    int code;
  };
  Memory& m = GuestMemory();
  m.OnRead(0x10002000, [](u32, u64) -> u64 { throw DeviceError{1}; });
  m.OnWrite(0x12000010, [](u32, u64) { throw DeviceError{2}; });
  try {
    m.Read(0x10002000, 4);
    ADD_FAILURE() << "no exception from the read handler";
  } catch (const DeviceError& e) {
    EXPECT_EQ(e.code, 1);
  }
  try {
    m.Write(0x12000010, 0x55, 4);
    ADD_FAILURE() << "no exception from the write handler";
  } catch (const DeviceError& e) {
    EXPECT_EQ(e.code, 2);
  }
  EXPECT_EQ(m.gs_registers[0x10], 0x55) << "the store happens before its handler";
}

// ---------------------------------------------------------------------------------------------
// VU memory

TEST(VuMemory, CodeWriteGenerations) {
  struct Case {
    u32 address;
    u32 length;
    // The expected increase of each unit's code_generation, not its absolute value.
    u64 vu0;
    u64 vu1;
  };
  const Case cases[] = {
      {0x11000010, 4, 1, 0}, {0x11000000, 8, 1, 0}, {0x11003FFF, 1, 1, 0},  // up to VU0 data memory
      {0x91000FF0, 4, 1, 0},                                                 // folded
      {0x11004000, 4, 0, 0}, {0x11004FF0, 8, 0, 0}, {0x11007FFC, 4, 0, 0},  // VU0 data memory and above
      {0x11008000, 4, 0, 1}, {0x1100BFF8, 8, 0, 1},                          // VU1 micro memory
      {0x1100C000, 4, 0, 0}, {0x1100FFFC, 4, 0, 0},                          // VU1 data memory
      {0x10000000, 4, 0, 0}, {0x00001000, 4, 0, 0},
  };
  Memory& m = GuestMemory();
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.address));
    // The counters carry over from earlier stores, so each case compares with a value taken just
    // before its own store.
    const u64 vu0 = Vu0().code_generation;
    const u64 vu1 = Vu1().code_generation;
    m.Write(c.address, 0x1234, c.length);
    EXPECT_EQ(Vu0().code_generation - vu0, c.vu0);
    EXPECT_EQ(Vu1().code_generation - vu1, c.vu1);
    m.Read(c.address, c.length);
    EXPECT_EQ(Vu0().code_generation - vu0, c.vu0) << "a read changed the generation";
    EXPECT_EQ(Vu1().code_generation - vu1, c.vu1) << "a read changed the generation";
  }
}

// Stores through the guest map are looked up through the units' own pointers, with no step in
// between. This works only if both use the same bytes. The end of the test goes the other way,
// from a unit's data to a guest load.
TEST(VuMemory, UnitsSeeGuestStoresAtOnce) {
  Memory& m = GuestMemory();
  m.Write(0x1100C010, 0x3F800000, 4);
  u32 word;
  std::memcpy(&word, Vu1().data.bytes + 0x10, 4);
  EXPECT_EQ(word, 0x3F800000u);
  m.Write(0x11008008, 0x8000033C, 4);
  std::memcpy(&word, Vu1().micro.bytes + 8, 4);
  EXPECT_EQ(word, 0x8000033Cu);
  m.Write(0x11004020, 0xDEADBEEF, 4);
  std::memcpy(&word, Vu0().data.bytes + 0x20, 4);
  EXPECT_EQ(word, 0xDEADBEEFu);
  m.Write(0x11000FFC, 0x11111111, 4);
  std::memcpy(&word, Vu0().micro.bytes + 0xFFC, 4);
  EXPECT_EQ(word, 0x11111111u);
  EXPECT_EQ(Vu1().data.size, 0x4000u);
  EXPECT_EQ(Vu0().micro.size, 0x1000u);

  const u32 from_vu = 0x40400000;
  std::memcpy(Vu1().data.bytes + 0x3FF0, &from_vu, 4);
  EXPECT_EQ(m.Read(0x1100FFF0, 4), from_vu);
}

// ---------------------------------------------------------------------------------------------
// Write watching

TEST(WriteWatch, LinesAreByteExact) {
  struct Case {
    std::vector<u32> watched;
    // The call list from the outermost entry to the innermost. The printed line runs the other
    // way, starting with the last element, and an empty list prints 00000000.
    std::vector<u32> calls;
    u32 address;
    u64 value;
    u32 length;
    std::vector<std::string> lines;
  };
  // The part shared by the 8-byte cases, up to the 0x before the first call address, so each case
  // adds only the digits that follow.
  const std::string line8 = "[write] 0x00100000 <- 0x1122334455667788 (8 bytes) in 0x";
  const Case cases[] = {
      {{0x00100000}, {}, 0x00100000, 0x1122334455667788, 8, {line8 + "00000000"}},
      {{0x00100000}, {0x00200010}, 0x00100000, 0x1122334455667788, 8, {line8 + "00200010"}},
      {{0x00100000},
       {0x00200010, 0x00200020, 0x00200030},
       0x00100000,
       0x1122334455667788,
       8,
       {line8 + "00200030 < 00200020 < 00200010"}},
      // Twelve entries: the innermost and ten callers.
      {{0x00100000},
       {0x00A00001, 0x00A00002, 0x00A00003, 0x00A00004, 0x00A00005, 0x00A00006, 0x00A00007, 0x00A00008,
        0x00A00009, 0x00A0000A, 0x00A0000B, 0x00A0000C},
       0x00100000,
       0x1122334455667788,
       8,
       {line8 + "00A0000C < 00A0000B < 00A0000A < 00A00009 < 00A00008 < 00A00007 < 00A00006 < 00A00005 < "
                "00A00004 < 00A00003 < 00A00002"}},
      // Two watched addresses covered by one store: one line each.
      {{0x00100000, 0x00100004}, {}, 0x00100000, 0x1122334455667788, 8, {line8 + "00000000", line8 + "00000000"}},
      // Covered means e <= w < e + length; the folded address is compared and printed.
      {{0x00100007, 0x00100008, 0x000FFFFF}, {}, 0x80100000, 0x1122334455667788, 8, {line8 + "00000000"}},
      {{0x00100002}, {0x00123450}, 0xA0100001, 0xAB, 1, {}},
      {{0x00100001}, {0x00123450}, 0xA0100001, 0xAB, 1, {"[write] 0x00100001 <- 0xAB (1 bytes) in 0x00123450"}},
      {{0x00100001}, {}, 0x00100001, 0x12AB, 1, {"[write] 0x00100001 <- 0xAB (1 bytes) in 0x00000000"}},
      {{0x10003002}, {}, 0x10003000, 0xBEEF0001, 4, {"[write] 0x10003000 <- 0xBEEF0001 (4 bytes) in 0x00000000"}},
      {{0x1FC00000}, {}, 0x1FC00000, 0x0, 2, {"[write] 0x1FC00000 <- 0x0 (2 bytes) in 0x00000000"}},
  };
  Memory& m = GuestMemory();
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.address));
    // Each call replaces the list, so no address from the case before is still watched.
    m.WatchWrites(c.watched);
    *CurrentCalls() = c.calls;
    testing::OutputCapture capture;
    m.Write(c.address, c.value, c.length);
    EXPECT_EQ(capture.Lines(), c.lines);
  }
  // Leaves the shared call list empty. The other watch tests expect 0x00000000 as the caller and
  // would otherwise print the entries of the last case.
  CurrentCalls()->clear();
}

TEST(WriteWatch, FaultingStorePrintsThenThrows) {
  Memory& m = GuestMemory();
  // 0x02000000 is only the second byte of the first store and maps to nothing, yet the watch must
  // still report it. The line therefore has to be printed before the range is found to fault.
  m.WatchWrites({0x02000000, 0xC0000000});
  testing::OutputCapture capture;
  EXPECT_FAULT(m.Write(0x01FFFFFF, 0x1234, 2), 0x01FFFFFFu, true);
  EXPECT_FAULT(m.Write(0xC0000000, 0x5, 4), 0xC0000000u, true);
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"[write] 0x01FFFFFF <- 0x1234 (2 bytes) in 0x00000000",
                                                       "[write] 0xC0000000 <- 0x5 (4 bytes) in 0x00000000"}));
  EXPECT_EQ(m.ram[0x1FFFFFF], 0);
}

TEST(WriteWatch, ListIsReplacedAndClears) {
  Memory& m = GuestMemory();
  m.WatchWrites({0x00100000});
  m.WatchWrites({0x00200000});
  testing::OutputCapture capture;
  m.Write(0x00100000, 1, 4);
  m.Write(0x00200000, 2, 4);
  // An empty list turns watching off, so the store of 3 that follows must print nothing.
  m.WatchWrites({});
  m.Write(0x00200000, 3, 4);
  EXPECT_EQ(capture.Lines(), std::vector<std::string>{"[write] 0x00200000 <- 0x2 (4 bytes) in 0x00000000"});
}

// ---------------------------------------------------------------------------------------------
// Block copies

TEST(BlockCopies, BlockPathCopiesWholeRanges) {
  Memory& m = GuestMemory();
  std::vector<u8> in(0x300);
  // The step of 7 is odd, so the values repeat only after 256 bytes, and data shifted by a smaller
  // distance does not match.
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<u8>(i * 7 + 3);
  struct Case {
    u32 address;
    Region region;
    u32 offset;
  };
  // With 0x300 bytes, the cases at 0x81FFFD00, 0x1C1FFD00 and 0x70003D00 end exactly at the end of
  // their regions, where a bound that is off by one would fault.
  const Case cases[] = {
      {0x00001000, Region::kRam, 0x1000},          {0x81FFFD00, Region::kRam, 0x1FFFD00},
      {0x1C1FFD00, Region::kIop, 0x1FFD00},        {0xBC000010, Region::kIop, 0x10},
      {0x70003D00, Region::kScratchpad, 0x3D00},   {0x20000100, Region::kRam, 0x100},  // mirror: bytewise
      {0x11004000, Region::kVu, 0x4000},           {0x10000200, Region::kDevices, 0x200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.address));
    m.WriteBytes(c.address, in.data(), in.size());
    // Checks the storage itself before reading back. Otherwise the same wrong offset in WriteBytes
    // and ReadBytes would cancel out.
    EXPECT_EQ(0, std::memcmp(Bytes(m, c.region).data() + c.offset, in.data(), in.size()));
    std::vector<u8> out(in.size());
    m.ReadBytes(c.address, out.data(), out.size());
    EXPECT_EQ(out, in);
  }
  // Nothing at all for length 0, even where nothing maps.
  m.ReadBytes(0xC0000000, nullptr, 0);
  m.WriteBytes(0xC0000000, nullptr, 0);
}

TEST(BlockCopies, RegistersGoByteByByte) {
  Memory& m = GuestMemory();
  std::vector<Call> writes;
  std::vector<Call> reads;
  m.OnWrite(0x10000000, [&](u32 a, u64 v) { writes.push_back({a, v}); });
  m.OnRead(0x10000004, [&](u32 a, u64 v) {
    reads.push_back({a, v});
    return v + 1;
  });
  const u8 in[6] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
  // The six bytes from 0x10000002 put two in the first word and four in the second. Only the first
  // word has a write handler, so exactly two calls are expected, each with a single byte.
  m.WriteBytes(0x10000002, in, 6);
  EXPECT_EQ(writes, (std::vector<Call>{{0x10000000, 0x10}, {0x10000000, 0x20}}));
  u8 out[6] = {};
  m.ReadBytes(0x10000002, out, 6);
  EXPECT_EQ(reads, (std::vector<Call>{{0x10000004, 0x30}, {0x10000005, 0x40}, {0x10000006, 0x50}, {0x10000007, 0x60}}));
  // The first two bytes come from a word without a read handler and return as stored. The other
  // four went through the handler, which adds 1.
  const u8 expected[6] = {0x10, 0x20, 0x31, 0x41, 0x51, 0x61};
  EXPECT_EQ(0, std::memcmp(out, expected, 6));
  EXPECT_EQ(m.RegisterCounts(true), (std::map<u32, u64>{{0x10000000, 2}, {0x10000004, 4}}));
}

TEST(BlockCopies, FaultAtTheFirstUnmappedByteAfterCopyingTheOnesBefore) {
  struct Case {
    u32 address;
    u32 length;
    u32 mapped;  // bytes copied before the fault
    Region region;
    u32 offset;
  };
  // The last case copies nothing, so its region and offset are not compared with anything. It
  // names RAM because Bytes throws for kNone.
  const Case cases[] = {
      {0x01FFFFFC, 8, 4, Region::kRam, 0x1FFFFFC},
      {0x81FFFFFE, 4, 2, Region::kRam, 0x1FFFFFE},
      {0x70003FFD, 5, 3, Region::kScratchpad, 0x3FFD},
      {0x1C1FFFFF, 2, 1, Region::kIop, 0x1FFFFF},
      {0x1000FFFF, 3, 1, Region::kDevices, 0xFFFF},
      {0xC0000000, 4, 0, Region::kRam, 0},
  };
  Memory& m = GuestMemory();
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.address));
    // The fault must name the first byte that could not be copied, not the start of the block. For
    // 0x81FFFFFE with two mapped bytes that is 0x82000000, folded.
    const u32 fault_at = FoldAddress(c.address + c.mapped);
    std::span<u8> bytes = Bytes(m, c.region);
    std::vector<u8> in(c.length);
    for (u32 i = 0; i < c.length; ++i) in[i] = static_cast<u8>(0xA0 + i);
    EXPECT_FAULT(m.WriteBytes(c.address, in.data(), in.size()), fault_at, true);
    EXPECT_EQ(0, std::memcmp(bytes.data() + c.offset, in.data(), c.mapped));

    // Gives the mapped bytes new values, so the read below cannot pass on what WriteBytes left
    // there.
    for (u32 i = 0; i < c.mapped; ++i) bytes[c.offset + i] = static_cast<u8>(0x50 + i);
    // The filler 0xEE shows that ReadBytes leaves the output from the faulting byte on untouched.
    std::vector<u8> out(c.length, 0xEE);
    EXPECT_FAULT(m.ReadBytes(c.address, out.data(), out.size()), fault_at, false);
    for (u32 i = 0; i < c.length; ++i) EXPECT_EQ(out[i], i < c.mapped ? 0x50 + i : 0xEE) << i;
  }
}

TEST(BlockCopies, WatchedWritesTakeTheBytePath) {
  Memory& m = GuestMemory();
  m.WatchWrites({0x00100002, 0x1C000001});
  const u8 in[4] = {0xAA, 0xBB, 0xCC, 0xDD};
  testing::OutputCapture capture;
  // A copy done as one block could not name the single byte that hit the watch. The line expected
  // below gives address 0x00100002, value 0xCC and length 1, so the bytes must be stored one by
  // one.
  m.WriteBytes(0x80100000, in, 4);
  m.WriteBytes(0x1C000000, in, 4);
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"[write] 0x00100002 <- 0xCC (1 bytes) in 0x00000000",
                                                       "[write] 0x1C000001 <- 0xBB (1 bytes) in 0x00000000"}));
  EXPECT_EQ(0, std::memcmp(m.ram.data() + 0x100000, in, 4));
  EXPECT_EQ(0, std::memcmp(m.iop_ram.data(), in, 4));
}

}  // namespace
}  // namespace zo2zori
