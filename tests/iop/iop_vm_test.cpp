// The IOP machine state: the heap against a first-fit reference, the memory view and its fault
// texts, strings and arguments, the clock, the run set and the SIF layer's questions.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

#include "host/iop/iop_vm.h"
#include "host/kernel/timers.h"
#include "tests/iop/iop_kit.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {
namespace {

using namespace iop_kit;

// The expected addresses hold only on an untouched heap, which starts at 0x10000 with 0x170000
// bytes in one free block. Sizes round up to multiples of 16, so 1 takes 16 bytes and 17 takes 32.
// The last request fits the freed hole exactly.
TEST(IopHeap, FirstFitCases) {
  Vm& vm = TheVm();
  EXPECT_EQ(vm.LargestFree(), 0x170000u);
  EXPECT_EQ(vm.Allocate(1), 0x10000u);
  EXPECT_EQ(vm.Allocate(17), 0x10010u);
  EXPECT_EQ(vm.used_blocks.at(0x10000), 16u);
  EXPECT_EQ(vm.used_blocks.at(0x10010), 32u);
  vm.Free(0x10000);
  EXPECT_EQ(vm.Allocate(16), 0x10000u);

  // Free takes only the address that Allocate returned; any other is ignored, so the counts below
  // must not change.
  vm.Free(0x10004);  // inside a block, not its start
  EXPECT_EQ(vm.used_blocks.size(), 2u);
  // The exact fit used up the hole and left no empty entry behind: only the tail of the heap is
  // free.
  EXPECT_EQ(vm.free_blocks.size(), 1u);
}

// Address 0 is the answer for failure, which works because the heap starts above it. With no free
// block left, LargestFree must cope with an empty map.
TEST(IopHeap, WholeHeapThenNothing) {
  Vm& vm = TheVm();
  EXPECT_EQ(vm.Allocate(0x170000), 0x10000u);
  EXPECT_TRUE(vm.free_blocks.empty());
  EXPECT_EQ(vm.LargestFree(), 0u);
  EXPECT_EQ(vm.Allocate(1), 0u);
  EXPECT_EQ(iop::Allocate(16), 0u);  // the entry point for the IOP heap service is the same heap
}

TEST(IopHeap, FreeingJoinsNeighbours) {
  Vm& vm = TheVm();
  const u32 a = vm.Allocate(32), b = vm.Allocate(48), c = vm.Allocate(64);
  vm.Allocate(16);  // keeps c from joining the rest of the heap
  vm.Free(a);
  vm.Free(c);
  // These are a, c and the tail beyond the 16-byte guard; b still separates the first two.
  EXPECT_EQ(vm.free_blocks.size(), 3u);
  // Freeing the middle block must join on both sides at once, giving one block of 144 bytes at a,
  // plus the tail.
  vm.Free(b);
  ASSERT_EQ(vm.free_blocks.size(), 2u);
  EXPECT_EQ(vm.free_blocks.begin()->first, a);
  EXPECT_EQ(vm.free_blocks.begin()->second, 32u + 48u + 64u);
}

// Size 0 still takes a 16-byte unit, since an empty block would leave the next request at the same
// address.
TEST(IopHeap, SizeZeroAndOverflowingSizesNeverShareAnAddress) {
  Vm& vm = TheVm();
  const u32 first = vm.Allocate(0);
  const u32 second = vm.Allocate(0);
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(vm.used_blocks.at(first), 16u);
  const u32 third = vm.Allocate(1);
  EXPECT_NE(third, second);
  // Rounding up by adding 15 wraps in 32 bits for the first two sizes: 0xFFFFFFF1 + 15 is 0, which
  // would pass for a tiny request. 0xFFFFFFF0 does not wrap and is merely too big, and 0x170001
  // exceeds even an empty heap.
  for (u32 size : {0xFFFFFFF1u, 0xFFFFFFFFu, 0xFFFFFFF0u, 0x170001u}) {
    EXPECT_EQ(vm.Allocate(size), 0u) << std::hex << size;
  }
  // The refused requests left no trace: three blocks of 16 bytes account for the 48 missing from
  // the free space.
  EXPECT_EQ(vm.used_blocks.size(), 3u);
  EXPECT_EQ(vm.LargestFree(), 0x170000u - 48u);
}

TEST(IopHeap, AllocatedBlocksAreZeroed) {
  Vm& vm = TheVm();
  const u32 a = vm.Allocate(64);
  for (u32 i = 0; i < 64; i += 4) vm.Write(a + i, 0xDEADBEEF);
  vm.Free(a);
  const u32 b = vm.Allocate(40);
  ASSERT_EQ(b, a);
  // The 40 bytes asked for round up to 48, and the padding must be cleared too. The old pattern
  // surviving at offset 48 shows that clearing happens on allocation, not on Free.
  for (u32 i = 0; i < 48; i += 4) EXPECT_EQ(vm.Read32(b + i), 0u) << i;
  EXPECT_EQ(vm.Read32(b + 48), 0xDEADBEEFu);  // beyond the block: untouched
}

// Random allocations and frees against a plain first-fit model over 16-byte units; the blocks
// must also keep the heap's invariants (multiples of 16, no overlap, free blocks never touch).
TEST(IopHeap, MatchesAFirstFitReference) {
  Vm& vm = TheVm();
  constexpr u32 kUnits = 0x170000 / 16;
  std::vector<bool> taken(kUnits, false);
  std::map<u32, u32> live;  // address -> units
  // A fixed seed gives the same sequence on every run, so a failing step number can be reproduced.
  std::mt19937 random(7);
  for (int step = 0; step < 4000; ++step) {
    // About two steps in three allocate, so the heap tends to fill; with nothing live there is
    // nothing to free, so the step must allocate.
    if (live.empty() || random() % 3 != 0) {
      const u32 size = random() % 4 == 0 ? random() % 40000 : random() % 300;
      const u32 units = size == 0 ? 1 : (size + 15) / 16;
      u32 expected = 0;
      // Looks for the lowest run of free units. A taken unit moves start just past it: for 3 units
      // with unit 2 taken, the search restarts at 3. If the end is reached, expected stays 0, so
      // refusals are compared as well.
      for (u32 start = 0, run = 0; start + run < kUnits;) {
        if (taken[start + run]) {
          start += run + 1;
          run = 0;
        } else if (++run == units) {
          expected = 0x10000 + start * 16;
          break;
        }
      }
      ASSERT_EQ(vm.Allocate(size), expected) << "step " << step << " size " << size;
      if (expected != 0) {
        const u32 first = (expected - 0x10000) / 16;
        for (u32 u = 0; u < units; ++u) taken[first + u] = true;
        live[expected] = units;
      }
    } else {
      auto it = live.begin();
      std::advance(it, random() % live.size());
      vm.Free(it->first);
      const u32 first = (it->first - 0x10000) / 16;
      // The units are released through the iterator before erase invalidates it.
      for (u32 u = 0; u < it->second; ++u) taken[first + u] = false;
      live.erase(it);
    }
  }
  std::map<u32, std::pair<u32, bool>> blocks;  // address -> (size, free)
  for (auto [a, s] : vm.free_blocks) blocks[a] = {s, true};
  // A failed emplace means the same address is listed as both free and used.
  for (auto [a, s] : vm.used_blocks) ASSERT_TRUE(blocks.emplace(a, std::pair{s, false}).second);
  u32 end = 0x10000;
  bool last_free = false;
  // Walking in address order, each block must begin where the previous one ended, so the two maps
  // together cover the heap from 0x10000 to 0x180000 exactly.
  for (auto [a, block] : blocks) {
    EXPECT_EQ(a, end) << "gap or overlap at " << std::hex << a;
    EXPECT_EQ(block.first % 16, 0u);
    EXPECT_FALSE(last_free && block.second) << "two free blocks touch at " << std::hex << a;
    last_free = block.second;
    end = a + block.first;
  }
  EXPECT_EQ(end, 0x180000u);
}

TEST(IopMemory, TheViewIsGuestIopRamWithItsMirrors) {
  Vm& vm = TheVm();
  ASSERT_EQ(vm.ram, GuestMemory().Translate(0x1C000000, 0x200000));
  vm.Write(0x00001234, 0x11223344);
  EXPECT_EQ(GuestMemory().Read(0x1C001234, 4), 0x11223344u);
  // Each alias reduces to offset 0x1234 once the top three bits are dropped and the 2 MiB mirrors
  // folded: 0xE0601234 becomes 0x00601234, then 0x1234.
  for (u32 alias : {0x00201234u, 0x00601234u, 0x80001234u, 0xA0001234u, 0xE0601234u}) {
    EXPECT_EQ(vm.Read32(alias), 0x11223344u) << std::hex << alias;
  }
  // No alignment check: a misaligned word is its four bytes, little-endian.
  vm.Write(0x2001, 0xAABBCCDD);
  EXPECT_EQ(vm.Read8(0x2001), 0xDDu);
  // Bytes 0x2003 and 0x2004 hold 0xBB and 0xAA, the upper half of the word.
  EXPECT_EQ(vm.Read16(0x2003), 0xAABBu);
}

TEST(IopMemory, AccessesOutsideRamStopWithTheirTexts) {
  Vm& vm = TheVm();
  // The fault text reports this pc. No thread is current yet, so the cases expect the handler
  // wording.
  vm.pc = 0x00012340;
  struct Case {
    std::function<void()> access;
    std::string text;
  } cases[] = {
      {[&] { vm.Read32(0x1F801070); },
       "IOP: a read of 0x1F801070 (IOP hardware or unmapped), by the instruction at 0x00012340 (in a handler)"},
      {[&] { vm.Read32(0x001FFFFD); }, "IOP: a read of 0x001FFFFD (IOP hardware or unmapped), by the instruction at "
                                       "0x00012340 (in a handler)"},
      {[&] { vm.Read16(0x001FFFFF); }, "IOP: a read of 0x001FFFFF (IOP hardware or unmapped), by the instruction at "
                                       "0x00012340 (in a handler)"},
      {[&] { vm.Read8(0x00800000); }, "IOP: a read of 0x00800000 (IOP hardware or unmapped), by the instruction at "
                                      "0x00012340 (in a handler)"},
      {[&] { vm.Write(0x1FC00000, 7); }, "IOP: a write of 0x00000007 to 0x1FC00000 (IOP hardware or unmapped), by the "
                                         "instruction at 0x00012340 (in a handler)"},
  };
  for (const Case& c : cases) EXPECT_EQ(StopText(c.access), c.text);
  // The widest accesses that still end on the last byte succeed. One byte further, as with the
  // word at 0x001FFFFD above, is refused rather than wrapped into the mirror.
  EXPECT_EQ(vm.Read8(0x001FFFFF), 0u);  // the last byte itself is RAM
  EXPECT_EQ(vm.Read16(0x001FFFFE), 0u);
  EXPECT_EQ(vm.Read32(0x001FFFFC), 0u);

  // Inside a thread the text names it and its return address.
  Thread& t = NewThread(0x1000, 5);
  t.ctx.gpr[31] = 0x00045678;
  vm.current = t.id;
  EXPECT_EQ(StopText([&] { vm.Read32(0x1F800000); }),
            "IOP: a read of 0x1F800000 (IOP hardware or unmapped), by the instruction at 0x00012340 (IOP thread 1, $ra "
            "0x00045678)");
  // The thread is still current, but the handler flag takes precedence in the text.
  vm.in_handler = true;
  EXPECT_EQ(vm.Where(), " (in a handler)");
}

TEST(IopMemory, StringsEndAtNulLimitAndTheWindow) {
  Vm& vm = TheVm();
  const char text[] = "cdrom0:\\X";
  std::memcpy(vm.At(0x3000), text, sizeof text);
  EXPECT_EQ(vm.String(0x3000, 100), "cdrom0:\\X");
  EXPECT_EQ(vm.String(0x3000, 5), "cdrom");
  EXPECT_EQ(vm.String(0x3000, 0), "");
  *vm.At(0x1FFFFE) = 'A';
  *vm.At(0x1FFFFF) = 'B';
  *vm.At(0x000000) = 'C';
  // Only three characters are compared, because the test sets nothing after the C.
  EXPECT_EQ(vm.String(0x1FFFFE, 10).substr(0, 3), "ABC");  // 0x200000 is RAM offset 0 again
  // 0x7FFFFE is the last mirror of 0x1FFFFE, so A and B are read before the window ends. Unlike a
  // plain read, String ends quietly there instead of stopping the run.
  EXPECT_EQ(vm.String(0x7FFFFE, 10), "AB");                // 0x800000 is outside
  EXPECT_EQ(vm.String(0x1F800000, 10), "");
}

// Arguments 0 to 3 come from registers 4 to 7; later ones lie at sp + 4 * n, so argument 4 is at
// 0x4000 + 16.
TEST(IopMemory, ArgumentsFromRegistersThenTheStack) {
  Vm& vm = TheVm();
  Context ctx{};
  for (u32 i = 0; i < 4; ++i) ctx.gpr[4 + i] = 0xA0 + i;
  ctx.gpr[29] = 0x4000;
  vm.Write(0x4010, 0xB4);
  vm.Write(0x4014, 0xB5);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(Arg(vm, ctx, n), 0xA0u + n);
  EXPECT_EQ(Arg(vm, ctx, 4), 0xB4u);
  EXPECT_EQ(Arg(vm, ctx, 5), 0xB5u);
  ctx.gpr[29] = 0x1FFFF0;  // sp + 16 = 0x200000: RAM offset 0, not a fault
  vm.Write(0, 0xC0);
  EXPECT_EQ(Arg(vm, ctx, 4), 0xC0u);
  ctx.gpr[29] = 0x7FFFF0;
  // The first 27 characters end just after the address, leaving out the cause and the place.
  EXPECT_EQ(StopText([&] { Arg(vm, ctx, 4); }).substr(0, 27), "IOP: a read of 0x00800000 (");
}

TEST(IopClock, MicrosecondsFromTheFirstUse) {
  SetVirtualClock(true);
  AdvanceClock(123456789);
  Vm& vm = TheVm();
  EXPECT_EQ(vm.NowUs(), 0u);
  // The clock advances in nanoseconds and the result is rounded down: 5999 gives 5, and one more
  // reaches 6.
  AdvanceClock(5999);
  EXPECT_EQ(vm.NowUs(), 5u);
  AdvanceClock(1);
  EXPECT_EQ(vm.NowUs(), 6u);
}

TEST(IopRunSet, ModuleNamesFromPaths) {
  EXPECT_FALSE(iop::RunsModule("cdrom0:\\SOUND\\MODHSYN.IRX;1"));
  iop::RunModule("modhsyn.irx");
  // Only the part after the last slash, backslash or colon counts, without the version suffix and
  // ignoring case.
  for (const char* path : {"cdrom0:\\SOUND\\MODHSYN.IRX;1", "host:modhsyn.irx", "MODHSYN.IRX", "a/b\\c:ModHsyn.Irx"}) {
    EXPECT_TRUE(iop::RunsModule(path)) << path;
  }
  // The whole file name must match, extension included, and a matching directory name does not
  // count.
  for (const char* path : {"MODHSYN.IRX.BAK", "cdrom0:\\MODHSYN.IRX\\X", "MODHSYN", ""}) {
    EXPECT_FALSE(iop::RunsModule(path)) << path;
  }
}

TEST(IopSifQuestions, ServersAndCommandHandlers) {
  u32 key = 1, buffer = 2, callback = 3;
  EXPECT_FALSE(iop::RpcServer(0x80000001, &key, &buffer, &callback));
  // A failed lookup leaves the caller's key as it was.
  EXPECT_EQ(key, 1u);
  EXPECT_FALSE(iop::OwnsServer(0x12340));
  EXPECT_FALSE(iop::HasCommandHandler(0x12));

  Vm& vm = TheVm();
  // Both entries carry the same server id, and the higher key is inserted first, so the lookup
  // below cannot pass by insertion order.
  vm.rpc_servers[0x30000] = {0x80000001, 0x30000, 0x31000, 0x32000, 0, 0x33000, 0x34000};
  vm.rpc_servers[0x20000] = {0x80000001, 0x20000, 0x21000, 0x22000, 0, 0x23000, 0x24000};
  vm.command_handlers[0x12] = {0x5000, 0x6000};
  ASSERT_TRUE(iop::RpcServer(0x80000001, &key, &buffer, &callback));  // the first in key order
  EXPECT_EQ(key, 0x20000u);
  EXPECT_EQ(buffer, 0x22000u);
  EXPECT_EQ(callback, 0x23000u);
  EXPECT_TRUE(iop::OwnsServer(0x30000));
  // Ownership is an exact match on the key, not a range around it.
  EXPECT_FALSE(iop::OwnsServer(0x30004));
  EXPECT_TRUE(iop::HasCommandHandler(0x12));
}

}  // namespace
}  // namespace zo2zori::testing
