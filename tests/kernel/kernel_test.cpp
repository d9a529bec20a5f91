// The EE kernel call entry: the services the kernel performs itself, services patched in with
// SetSyscall, the hand-over to the scheduler, the notes and counts of every call, the SifSetDma
// trace, and guest pointers that lie outside guest memory.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/kernel/kernel.h"
#include "host/kernel/threads.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace {

using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kA3;
using lifted::kSp;
using lifted::kV0;
using lifted::kV1;
using zo2zori::GuestMemory;
using zo2zori::RunStats;
using zo2zori::testing::GuestTable;
using zo2zori::testing::OutputCapture;
using zo2zori::testing::PutWords;

// Unscoped with an i64 base, so a name goes straight into the i64 service parameter of Kernel and
// can be negated there: -kISignalSema is simply -67, the negative form of call 0x43.
enum Service : i64 {
  kExit = 0x04,
  kLoadExecPS2 = 0x06,
  kExecPS2 = 0x07,
  kCreateThread = 0x20,
  kSetupThread = 0x3C,
  kSetupHeap = 0x3D,
  kEndOfHeap = 0x3E,
  kCreateSema = 0x40,
  kISignalSema = 0x43,
  kPollSema = 0x45,
  kSetOsdConfigParam = 0x4A,
  kGetOsdConfigParam = 0x4B,
  kKCopy = 0x5A,
  kFlushCache = 0x64,
  kGsGetIMR = 0x70,
  kGsPutIMR = 0x71,
  kSetSyscall = 0x74,
  kSifDmaStat = 0x76,
  kSifSetDma = 0x77,
  kSifSetDChain = 0x78,
  kSifSetReg = 0x79,
  kSifGetReg = 0x7A,
  kDeci2Call = 0x7C,
};

// A service that forgets to set v0 shows up as this pattern; with a zeroed register it could pass
// for an answer of 0.
constexpr u64 kJunk = 0xDEADBEEFDEADBEEFull;  // v0 before every call
constexpr u64 kMinus1 = ~0ull;                // -1 as the kernel leaves it in v0
// RAM ends at 0x02000000 in the cases below, so this address lies well past it and an access
// through it raises a MemoryFault.
constexpr u32 kOutside = 0x04000000;          // no guest memory there
constexpr u32 kData = 0x00200000;             // scratch RAM for the tests' records

// Widens a 32-bit result the way a 64-bit guest register holds it, by copying bit 31 upwards:
// 0x80100000 becomes 0xFFFFFFFF80100000, while 0x01FFFD60 stays as it is.
u64 S32(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

// One kernel call on c; returns v0.
u64 Kernel(lifted::Context& c, i64 v1, u64 a0 = 0, u64 a1 = 0, u64 a2 = 0, u64 a3 = 0) {
  // The service number travels in v1 and the arguments in a0 to a3. The other registers of c are
  // left alone, so a test can pass a context of its own and check afterwards that a handler ran on
  // that very object.
  c.gpr[kV1] = static_cast<u64>(v1);
  c.gpr[kA0] = a0;
  c.gpr[kA1] = a1;
  c.gpr[kA2] = a2;
  c.gpr[kA3] = a3;
  c.gpr[kV0] = kJunk;
  zo2zori::KernelSyscall(c);
  return c.gpr[kV0];
}

// Each call gets a fresh zeroed context, so whatever one call leaves for the next (stack base,
// semaphores, interrupt mask) has to live in the runtime and not in the registers.
u64 Kernel(i64 v1, u64 a0 = 0, u64 a1 = 0, u64 a2 = 0, u64 a3 = 0) {
  lifted::Context c{};
  return Kernel(c, v1, a0, a1, a2, a3);
}

// Reads through guest memory, so KSEG0 addresses such as 0x80001000 work here too, and an address
// outside RAM throws instead of returning a value.
u32 Word(u32 address) { return static_cast<u32>(GuestMemory().Read(address, 4)); }

// Writes exactly text.size() bytes and adds no terminator. Callers that need a NUL put it in the
// string, as in std::string("hi", 3).
void PutText(u32 address, const std::string& text) {
  GuestMemory().WriteBytes(address, reinterpret_cast<const u8*>(text.data()), text.size());
}

// The lines of stderr that are not the kernel's first-use notes.
std::vector<std::string> OtherLines(OutputCapture& err) {
  std::vector<std::string> out;
  for (const std::string& line : err.Lines()) {
    // Searching backwards from position 0 can match at the start only, which makes this a prefix
    // test. The space after "kernel" matters: lines starting "[host] kernel: " do not match and
    // are kept.
    if (line.rfind("[host] kernel ", 0) != 0) out.push_back(line);
  }
  return out;
}

// ---- the stack and the heap ----

TEST(SetupThreadAndHeap, StackBaseAndHeapEnd) {
  // One call and the v0 it must return. The steps of a case share one runtime, so a later step
  // sees what the earlier ones set up.
  struct Step {
    i64 service;
    u32 a0, a1, a2;
    u64 v0;
  };
  // SetupThread takes the stack in a1 and its size in a2, and answers 0x2A0 below the stack's end.
  // With a1 = -1 the base is 0x02000000 - 0x10000 = 0x01FF0000 and v0 is 0x02000000 - 0x2A0 =
  // 0x01FFFD60. With a1 = 0x80100000 the end is 0x80110000 and v0 is 0x8010FD60.
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } const cases[] = {
      // clang-format off
      {"a1 = -1: the stack ends at the top of RAM; the heap ends at the stack",
       {{kSetupThread, 0, 0xFFFFFFFF, 0x10000, 0x1FFFD60},
        {kSetupHeap, 0x00123456, 0xFFFFFFFF, 0, 0x1FF0000},
        {kEndOfHeap, 0, 0, 0, 0x1FF0000}}},
      {"a1 names the stack; KSEG0 addresses come back sign-extended",
       {{kSetupThread, 0, 0x80100000, 0x10000, S32(0x8010FD60)},
        {kSetupHeap, 0, 0xFFFFFFFF, 0, S32(0x80100000)},
        {kEndOfHeap, 0, 0, 0, S32(0x80100000)}}},
      {"SetupHeap otherwise ends the heap at a0 + a1",
       {{kSetupThread, 0, 0xFFFFFFFF, 0x10000, 0x1FFFD60},
        {kSetupHeap, 0x00200000, 0x00010000, 0, 0x210000},
        {kEndOfHeap, 0, 0, 0, 0x210000}}},
      {"nothing set up yet",
       {{kEndOfHeap, 0, 0, 0, 0}, {kSetupHeap, 0, 0xFFFFFFFF, 0, 0}}},
      // clang-format on
  };
  for (const Case& c : cases) {
    // Stack base and heap end outlast a call, so without the reset the last case would see the
    // values of the case before it instead of zeros.
    zo2zori::testing::ResetRuntime();
    for (const Step& s : c.steps) {
      EXPECT_EQ(Kernel(s.service, s.a0, s.a1, s.a2), s.v0) << c.what << ", service 0x" << std::hex << s.service;
    }
  }
}

// ---- kCopy ----

TEST(KCopy, CopiesWholeWordsOnly) {
  // The expected word count is bytes / 4 rounded down: 7 bytes copy one word, 3 bytes copy none.
  struct Case {
    u32 bytes;
    int words;
  } const cases[] = {{7, 1}, {3, 0}, {0, 0}, {8, 2}, {12, 3}};
  for (const Case& c : cases) {
    zo2zori::testing::ResetRuntime();
    PutWords(kData, {0x11111111, 0x22222222, 0x33333333, 0x44444444});
    EXPECT_EQ(Kernel(kKCopy, kData + 0x100, kData, c.bytes), 0u) << c.bytes;
    for (int i = 0; i < 4; ++i) {
      // All four destination words are compared, so a copy that rounds up is caught. The words
      // past the count must still be 0, which relies on the reset having cleared guest memory.
      EXPECT_EQ(Word(kData + 0x100 + 4 * i), i < c.words ? Word(kData + 4 * i) : 0u) << c.bytes << " bytes, word " << i;
    }
  }
}

TEST(KCopy, OneWordAtATimeInAscendingOrder) {
  // Copying up by one word over itself repeats the first word (a block move would shift them).
  PutWords(kData, {1, 2, 3, 4});
  // Each word written is the source of the next, so 1, 2, 3, 4 turns into 1, 1, 1, 1. A memmove of
  // the same 12 bytes would leave 1, 1, 2, 3.
  EXPECT_EQ(Kernel(kKCopy, kData + 4, kData, 12), 0u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Word(kData + 4 * i), 1u) << i;
}

// ---- SetSyscall ----

constexpr u32 kHandler = 0x00100800;

// What the handler below saw on its latest run; calls alone adds up over runs. The context pointer
// is kept for comparing addresses, not for reading registers after the run.
struct Seen {
  int calls = 0;
  lifted::Context* context = nullptr;
  u64 v1 = 0, a0 = 0, a1 = 0, a2 = 0;
  std::vector<u32> guest_calls;
};
// Global because a guest function receives nothing but its Context and has no other way to hand
// its findings to the test.
Seen g_seen;

// 0x00100800 the program's own SetupThread: records what it saw, v0 = 0x1234.
//   00100800  24021234  li  v0, 0x1234
//   00100804  03E00008  jr  ra
//   00100808  00000000  nop
void F_00100800(lifted::Context& c) {
  ++g_seen.calls;
  g_seen.context = &c;
  g_seen.v1 = c.gpr[kV1];
  g_seen.a0 = c.gpr[kA0];
  g_seen.a1 = c.gpr[kA1];
  g_seen.a2 = c.gpr[kA2];
  // A copy, not the pointer, so the test can later check the call list as it stood inside the
  // handler.
  g_seen.guest_calls = *zo2zori::CurrentCalls();
  // Differs from 0x01FFFD60, the answer of the host's own SetupThread for the same arguments, so
  // v0 tells which of the two ran.
  c.gpr[kV0] = 0x1234;
}

// Clears the record and registers the handler before each test, so that kHandler names a function
// that can be run by the time a service is patched to it. The table is a member and therefore
// lives as long as the test does.
class SetSyscall : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen = {};
    table_.Add(kHandler, F_00100800, "OwnSetupThread").Register();
  }
  GuestTable table_;
};

TEST_F(SetSyscall, APatchedServiceRunsTheGuestFunctionInstead) {
  // a0 is the number to patch and a1 the guest address to run for it. The slot is a word at
  // 0x80001000 + 4 * number, here 0x800010F0.
  EXPECT_EQ(Kernel(kSetSyscall, kSetupThread, kHandler), 0u);
  EXPECT_EQ(Word(0x80001000 + 4 * kSetupThread), kHandler) << "the slot is guest memory";

  // Kept in a variable so that its address can be compared with the one the handler records.
  lifted::Context c{};
  EXPECT_EQ(Kernel(c, kSetupThread, 0, 0xFFFFFFFF, 0x10000), 0x1234u);
  EXPECT_EQ(g_seen.calls, 1);
  EXPECT_EQ(g_seen.context, &c) << "the handler runs on the caller's registers";
  EXPECT_EQ(g_seen.v1, static_cast<u64>(kSetupThread));
  EXPECT_EQ(g_seen.a1, 0xFFFFFFFFu);
  EXPECT_EQ(g_seen.a2, 0x10000u);
  EXPECT_EQ(Kernel(-kSetupThread, 0, 0xFFFFFFFF, 0x10000), 0x1234u) << "the negative form is patched as well";
  EXPECT_EQ(g_seen.calls, 2);
  // With a1 = -1 SetupHeap answers the recorded stack base. It is 0 here, so neither of the
  // patched calls reached the host's SetupThread, which would have recorded 0x01FF0000.
  EXPECT_EQ(Kernel(kSetupHeap, 0, 0xFFFFFFFF), 0u) << "the host's SetupThread never ran";

  // Writing 0 as the handler clears the patch. The call count checked below stays at 2, which
  // shows that the guest function is out of the path again.
  EXPECT_EQ(Kernel(kSetSyscall, kSetupThread, 0), 0u);
  EXPECT_EQ(Kernel(kSetupThread, 0, 0xFFFFFFFF, 0x10000), 0x1FFFD60u) << "a zero slot gives the host's service back";
  EXPECT_EQ(g_seen.calls, 2);
}

TEST_F(SetSyscall, TheAlarmServicesAreNotPatched) {
  OutputCapture err;
  // The same patch is asked for twice, yet a single line about 0xFC is expected below: the refusal
  // is noted once per number. The call still answers 0, so the program cannot tell from v0 that
  // its patch was turned down.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Kernel(kSetSyscall, 0xFC, kHandler), 0u);
  EXPECT_EQ(Kernel(kSetSyscall, 0xFF, kHandler), 0u);
  EXPECT_EQ(Kernel(kSetSyscall, 0x100, kHandler), 0u) << "a number past the table: nothing, no note";
  // Reads the slots of all four alarm numbers and the word just past the table, where an unchecked
  // 0x100 would have been stored.
  for (u32 n = 0xFC; n <= 0x100; ++n) EXPECT_EQ(Word(0x80001000 + 4 * n), 0u) << n;
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{
                             // clang-format off
                             "[host] kernel SetSyscall (0x74) a0=0x000000FC a1=0x00100800 a2=0x00000000 a3=0x00000000",
                             "[host] kernel: the program's patch of syscall 0xFC is not installed: the host's alarms stand",
                             "[host] kernel: the program's patch of syscall 0xFF is not installed: the host's alarms stand",
                             // clang-format on
                         }));
  // Noting answers false for a key that has been used and true for a fresh one. The keys are
  // decimal: 252 is 0xFC, refused above, and 253 is 0xFD, which no call here tried to patch.
  EXPECT_FALSE(zo2zori::Noting("syscall patch 252"));
  EXPECT_TRUE(zo2zori::Noting("syscall patch 253"));
}

TEST_F(SetSyscall, AGuestThreadRunsTheHandlerOnItsOwnRegistersAndCallStack) {
  // 0x00100A00 main: SetSyscall(0x3C, 0x00100800); SetupThread(0, -1, 0x10000); store v0; Exit(5).
  constexpr u32 kMain = 0x00100A00;
  // Static because the lambda below has no captures and could not reach an ordinary local
  // variable.
  static lifted::Context* main_context;
  table_.Add(kMain,
             [](lifted::Context& c) {
               main_context = &c;
               c.gpr[kA0] = kSetupThread, c.gpr[kA1] = kHandler, c.gpr[kV1] = kSetSyscall;
               lifted::Syscall(c);
               c.gpr[kA0] = 0, c.gpr[kA1] = kMinus1, c.gpr[kA2] = 0x10000, c.gpr[kV1] = kSetupThread;
               lifted::Syscall(c);
               // The result goes to guest memory, where the test can still read it once the run
               // has ended.
               GuestMemory().Write(kData, c.gpr[kV0], 4);
               // Exit does not return to the guest: it leaves RunThreads as a GuestExit exception
               // that carries the 5.
               c.gpr[kA0] = 5, c.gpr[kV1] = kExit;
               lifted::Syscall(c);
             },
             "main")
      .Register();
  lifted::Context boot{};
  // Starts the stack 16 bytes below the end of RAM at 0x02000000.
  boot.gpr[kSp] = 0x01FFFFF0;
  try {
    zo2zori::RunThreads(boot, kMain, 100000);
  } catch (const zo2zori::GuestExit& e) {
    EXPECT_EQ(e.code, 5);
  } catch (const zo2zori::Unimplemented& e) {
    // Caught so that a stop on something not implemented is reported with its text, rather than as
    // an unknown exception out of the test.
    ADD_FAILURE() << "stopped: " << e.text;
  }
  EXPECT_EQ(Word(kData), 0x1234u);
  EXPECT_EQ(g_seen.context, main_context);
  // The handler's entry sits on top of main's in the same list: the patched service runs as a
  // nested guest call on the calling thread.
  EXPECT_EQ(g_seen.guest_calls, (std::vector<u32>{kMain, kHandler}));
}

// ---- services the kernel answers itself ----

TEST(KernelServices, FixedAnswers) {
  struct Case {
    i64 service;
    u32 a0;
    u64 v0;
  } const cases[] = {
      // clang-format off
      {kSifGetReg, 0, kMinus1},         {kSifGetReg, 0x80000002, kMinus1}, {kSifSetReg, 1, 1},
      {kSifDmaStat, 3, kMinus1},        {-kSifDmaStat, 3, kMinus1},        {kSifSetDChain, 0, 1},
      {kDeci2Call, 1, kMinus1},         {kDeci2Call, 0x17, kMinus1},       {kFlushCache, 0, 0},
      // clang-format on
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Kernel(c.service, c.a0, 0), c.v0) << "service " << c.service << " a0 " << c.a0;
  }
}

TEST(KernelServices, ServicesThatDoNothingAnswerZero) {
  // a1 points outside guest memory: ReferSemaStatus (0x47) does not write its record.
  const i64 numbers[] = {0, 1, 2, 3, 5, 13, 14, 33, 37, 0x47, 115, 200, 254, 255, 300, -5, -200};
  for (i64 n : numbers) EXPECT_EQ(Kernel(n, 1, kOutside, 2, 3), 0u) << n;
}

TEST(KernelServices, OnlyTheLow32BitsOfTheRegistersCount) {
  // The low half of this number is 0x7A and the rest must be dropped before the lookup, for the
  // choice of service and for its counter alike.
  EXPECT_EQ(Kernel(0x123456780000007All), kMinus1) << "SifGetReg";
  // The counters cover numbers from -256 to 255, and the offset of 256 moves them to indexes from
  // 0 to 511.
  EXPECT_EQ(RunStats().services[0x7A + 256], 1u);
  PutWords(kData, {kData + 0x10});
  PutText(kData + 0x10, std::string("hi", 3));
  OutputCapture err;
  // Cut to 32 bits, a0 is 0x10, the print request, and a1 is kData, whose word points to the text.
  EXPECT_EQ(Kernel(kDeci2Call, 0xFFFFFFFF00000010ull, 0xABCD000000000000ull | kData), 0u);
  EXPECT_EQ(OtherLines(err), (std::vector<std::string>{"[guest] hi"}));
}

TEST(KernelServices, ExitEndsTheRunWithTheGuestsStatus) {
  struct Case {
    u32 a0;
    i32 code;
  } const cases[] = {{5, 5}, {0, 0}, {0xFFFFFFFF, -1}};
  for (const Case& c : cases) {
    try {
      // Exit leaves by exception, so the next line is reached only when the call wrongly returns.
      Kernel(kExit, c.a0);
      ADD_FAILURE() << "Exit(" << c.a0 << ") returned";
    } catch (const zo2zori::GuestExit& e) {
      EXPECT_EQ(e.code, c.code);
    }
  }
}

// The refusal is an Unimplemented exception whose text names the service. The negative form gives
// the same text as the positive one.
TEST(KernelServices, StartingAnotherProgramIsRefused) {
  struct Case {
    i64 service;
    const char* text;
  } const cases[] = {
      {kExecPS2, "the kernel service ExecPS2, which starts another program"},
      {-kExecPS2, "the kernel service ExecPS2, which starts another program"},
      {kLoadExecPS2, "the kernel service LoadExecPS2, which starts another program"},
  };
  for (const Case& c : cases) {
    try {
      Kernel(c.service, kData, 0, 0);
      ADD_FAILURE() << c.service << " returned";
    } catch (const zo2zori::Unimplemented& e) {
      EXPECT_EQ(e.text, c.text);
    }
  }
}

TEST(KernelServices, InterruptMask) {
  EXPECT_EQ(Kernel(kGsGetIMR), 0u);
  EXPECT_EQ(Kernel(kGsPutIMR, 0x7F00), 0u);
  EXPECT_EQ(Kernel(kGsGetIMR), 0x7F00u);
  // The upper half is dropped, leaving 0xFF000000. The next read returns that value sign-extended,
  // because bit 31 is set.
  EXPECT_EQ(Kernel(kGsPutIMR, 0xFFFF0000FF000000ull), 0u) << "a0 is taken as 32 bits";
  EXPECT_EQ(Kernel(kGsGetIMR), S32(0xFF000000));
}

TEST(KernelServices, OsdConfigParam) {
  // Filled with ones first, so the check below proves that the service wrote the word.
  PutWords(kData, {0xFFFFFFFF});
  EXPECT_EQ(Kernel(kGetOsdConfigParam, kData), 0u);
  EXPECT_EQ(Word(kData), 0x12010u) << "the word at start";
  PutWords(kData + 4, {0x00054321});
  EXPECT_EQ(Kernel(kSetOsdConfigParam, kData + 4), 0u);
  // Reads into a third word, so the value must come from the kernel's stored copy and not from the
  // word it was set from.
  EXPECT_EQ(Kernel(kGetOsdConfigParam, kData + 8), 0u);
  EXPECT_EQ(Word(kData + 8), 0x00054321u);
}

TEST(KernelServices, FlushCacheEmptiesTheCallCacheOnlyWithOverlays) {
  // Without call counting only the dispatcher's slow path counts a call: a call after the cache
  // was emptied counts again.
  constexpr u32 kTarget = 0x00100900;
  static const zo2zori::OverlayEntry kOverlay[] = {{"overlay", 0x00600000, 0x00600100, nullptr, 0, nullptr}};
  // counted is the total after three dispatches: 1 if the cache survived FlushCache, 2 if the last
  // call took the slow path again. That happens only for a0 = 2 with overlays registered.
  struct Case {
    bool overlays;
    u32 a0;
    u64 counted;
  } const cases[] = {{false, 2, 1}, {true, 2, 2}, {true, 0, 1}, {true, 1, 1}};
  for (const Case& c : cases) {
    zo2zori::testing::ResetRuntime();
    GuestTable table;
    table.Add(kTarget, [](lifted::Context&) {}, "Target").Register();
    if (c.overlays) zo2zori::RegisterOverlays(kOverlay, 1);
    OutputCapture err;  // the dispatcher's "[call]" line
    lifted::Context ctx{};
    zo2zori::Dispatch(ctx, kTarget);
    zo2zori::Dispatch(ctx, kTarget);
    // Checks the premise first: the second dispatch was served from the cache and not counted.
    // Without that, the final count would say nothing about the flush.
    ASSERT_EQ(RunStats().calls[kTarget], 1u);
    EXPECT_EQ(Kernel(kFlushCache, c.a0), 0u);
    zo2zori::Dispatch(ctx, kTarget);
    EXPECT_EQ(RunStats().calls[kTarget], c.counted) << "overlays " << c.overlays << ", FlushCache(" << c.a0 << ")";
  }
}

// ---- Deci2Call ----

TEST(Deci2Call, KernelPrintShowsTheGuestsText) {
  // Carriage returns and line feeds are dropped from the end of the text only, so the \r between a
  // and b stays. Empty text still prints a line, and 1100 characters are cut to 1024.
  struct Case {
    std::string text;  // laid out with a NUL after it
    std::string line;
  } const cases[] = {
      {"hello\r\n", "[guest] hello"},
      {"a\rb\n\n\r\n", "[guest] a\rb"},
      {"", "[guest] "},
      {"\r\n", "[guest] "},
      {std::string(1100, 'x'), "[guest] " + std::string(1024, 'x')},
  };
  for (const Case& c : cases) {
    zo2zori::testing::ResetRuntime();
    // Request 16 takes two steps to its text: a1 points to a word, and that word holds the address
    // of the characters.
    PutWords(kData, {0x80000000 | (kData + 0x100)});  // the text's address, through KSEG0
    PutText(kData + 0x100, c.text + '\0');
    OutputCapture err;
    EXPECT_EQ(Kernel(kDeci2Call, 16, kData), 0u);
    EXPECT_EQ(OtherLines(err), std::vector<std::string>{c.line}) << c.text.size() << " bytes";
  }
}

// The word and the text are laid out just as for a print, so the request number 15 is the sole
// reason for the -1 and the silence.
TEST(Deci2Call, OtherRequestsPrintNothing) {
  PutWords(kData, {kData + 0x100});
  PutText(kData + 0x100, std::string("text", 5));
  OutputCapture err;
  EXPECT_EQ(Kernel(kDeci2Call, 15, kData), kMinus1);
  EXPECT_EQ(OtherLines(err), std::vector<std::string>{});
}

// ---- the scheduler's services ----

TEST(ThreadServices, NegativeNumbersReachTheScheduler) {
  PutWords(kData, {0, 5, 0});  // CreateSema: max 5, count 0
  // The first semaphore gets id 1, which the calls below pass as a0 and expect back as the answer.
  ASSERT_EQ(Kernel(kCreateSema, kData), 1u);
  OutputCapture err;
  EXPECT_EQ(Kernel(-kISignalSema, 1), 1u);
  EXPECT_EQ(err.Lines(), std::vector<std::string>{"[host] kernel iSignalSema (0x43) a0=0x00000001 a1=0x00000000 "
                                                  "a2=0x00000000 a3=0x00000000"});
  // Notes are keyed by the signed number, so using -67 leaves the key for 67 fresh, although the
  // printed line shows 0x43 for both.
  EXPECT_FALSE(zo2zori::Noting("syscall -67"));
  EXPECT_TRUE(zo2zori::Noting("syscall 67"));
  EXPECT_EQ(RunStats().services[-67 + 256], 1u);
  // The count started at 0 and the signal made it 1. This poll takes it and answers the id; the
  // next one finds 0 and answers -1.
  EXPECT_EQ(Kernel(kPollSema, 1), 1u) << "the signal counted";
  EXPECT_EQ(Kernel(kPollSema, 1), kMinus1);
}

// ---- notes, tracing and counts ----

TEST(KernelNotes, FirstUseOfEachNumberIsNotedOnce) {
  OutputCapture err;
  // Four calls give two notes, one for the first use of 121 and one for the first use of -121. The
  // repeats use other arguments, so a note keyed by arguments would show up as extra lines.
  Kernel(kSifSetReg, 1, 2, 3, 4);
  Kernel(kSifSetReg, 5, 6, 7, 8);
  Kernel(-kSifSetReg, 0x80000009, 0, 0, 0xFFFFFFFF);
  Kernel(-kSifSetReg, 10);
  const std::vector<std::string> texts = {
      "kernel SifSetReg (0x79) a0=0x00000001 a1=0x00000002 a2=0x00000003 a3=0x00000004",
      "kernel SifSetReg (0x79) a0=0x80000009 a1=0x00000000 a2=0x00000000 a3=0xFFFFFFFF",
  };
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{"[host] " + texts[0], "[host] " + texts[1]}));
  // The runtime keeps the notes without the "[host] " prefix that stderr shows.
  EXPECT_EQ(RunStats().notes, texts);
  EXPECT_FALSE(zo2zori::Noting("syscall 121"));
  EXPECT_FALSE(zo2zori::Noting("syscall -121"));
  EXPECT_EQ(RunStats().services[121 + 256], 2u);
  EXPECT_EQ(RunStats().services[-121 + 256], 2u);
}

TEST(KernelNotes, TracingPrintsEveryCall) {
  zo2zori::SetTracing(true);
  OutputCapture err;
  Kernel(kSifSetReg, 1);
  Kernel(kSifSetReg, 2);
  zo2zori::SetTracing(false);
  // Prints nothing although no note has appeared yet: a traced call uses up the first-use key too.
  // The call is still counted, hence the 3 below.
  Kernel(kSifSetReg, 3);  // the first use was marked while tracing
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{
                             "[kernel SifSetReg (0x79) a0=0x00000001 a1=0x00000000 a2=0x00000000 a3=0x00000000]",
                             "[kernel SifSetReg (0x79) a0=0x00000002 a1=0x00000000 a2=0x00000000 a3=0x00000000]",
                         }));
  EXPECT_TRUE(RunStats().notes.empty());
  EXPECT_EQ(RunStats().services[121 + 256], 3u);
}

TEST(KernelNotes, AllNotesRepeatEveryCall) {
  // Here a used key no longer silences a note; the repeat is printed with "(again)" at its end.
  zo2zori::SetNotingAll(true);
  OutputCapture err;
  Kernel(kSifSetReg, 1);
  Kernel(kSifSetReg, 2);
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{
                             // clang-format off
                             "[host] kernel SifSetReg (0x79) a0=0x00000001 a1=0x00000000 a2=0x00000000 a3=0x00000000",
                             "[host] kernel SifSetReg (0x79) a0=0x00000002 a1=0x00000000 a2=0x00000000 a3=0x00000000 (again)",
                             // clang-format on
                         }));
}

TEST(KernelNotes, NumbersPastTheTableAreNotedAndCountedApart) {
  OutputCapture err;
  // Eight calls give seven lines, since only 300 is repeated. The line shows the number without
  // its sign, so 300 and -300 both read 0x12C but are noted apart. INT_MIN has no positive i32
  // counterpart and must come out as 0x80000000.
  for (const i64 n : {300, 300, 301, -300, 256, -256, INT_MIN, 0x7FFFFFFF}) EXPECT_EQ(Kernel(n, 7), 0u) << n;
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{
                             "[host] kernel ? (0x12C) a0=0x00000007 a1=0x00000000 a2=0x00000000 a3=0x00000000",
                             "[host] kernel ? (0x12D) a0=0x00000007 a1=0x00000000 a2=0x00000000 a3=0x00000000",
                             "[host] kernel ? (0x12C) a0=0x00000007 a1=0x00000000 a2=0x00000000 a3=0x00000000",
                             "[host] kernel ? (0x100) a0=0x00000007 a1=0x00000000 a2=0x00000000 a3=0x00000000",
                             "[host] kernel ? (0x100) a0=0x00000007 a1=0x00000000 a2=0x00000000 a3=0x00000000",
                             "[host] kernel ? (0x80000000) a0=0x00000007 a1=0x00000000 a2=0x00000000 a3=0x00000000",
                             "[host] kernel ? (0x7FFFFFFF) a0=0x00000007 a1=0x00000000 a2=0x00000000 a3=0x00000000",
                         }));
  EXPECT_FALSE(zo2zori::Noting("syscall -2147483648"));
  // Numbers outside -256 to 255 are counted in a map by signed number. The range is lopsided: 256
  // lands in the map, while -256 takes index 0 of the array.
  EXPECT_EQ(RunStats().other_services,
            (std::map<i32, u64>{{INT_MIN, 1}, {-300, 1}, {256, 1}, {300, 2}, {301, 1}, {0x7FFFFFFF, 1}}));
  EXPECT_EQ(RunStats().services[0], 1u) << "-256 still has a counter of its own";
}

// ---- SifSetDma ----

TEST(SifSetDma, TracingShowsTheDescriptorsBeforeTheTransfer) {
  // Each descriptor is four words: source, destination, size in bytes and attributes. The three
  // sizes cover a short block, one too long to show in full, and an empty one.
  PutWords(kData, {kData + 0x1000, 0x00001000, 8, 0,            //
                   kData + 0x2000, 0x00002000, 100, 5,          //
                   kData + 0x3000, 0x0000ABCD, 0, 0x80000000});
  // One word more than the 8 bytes of the first descriptor, so a trace that reads past the size
  // would show 33333333.
  PutWords(kData + 0x1000, {0x11111111, 0x22222222, 0x33333333});
  std::vector<u32> words;
  // 25 words fill the 100 bytes of the second descriptor. The trace stops after 16 of them, at
  // 0A00000F.
  for (u32 i = 0; i < 25; ++i) words.push_back(0x0A000000 + i);
  PutWords(kData + 0x2000, words);
  PutWords(kData + 0x3000, {0x44444444});

  zo2zori::SetTracing(true);
  OutputCapture err;
  EXPECT_EQ(Kernel(kSifSetDma, kData, 3), 1u);
  EXPECT_EQ(err.Lines(),
            (std::vector<std::string>{
                "[kernel SifSetDma (0x77) a0=0x00200000 a1=0x00000003 a2=0x00000000 a3=0x00000000]",
                "  [sif dma] src=0x00201000 dest=0x00001000 size=8 attr=0x0: 11111111 22222222",
                "  [sif dma] src=0x00202000 dest=0x00002000 size=100 attr=0x5: 0A000000 0A000001 0A000002 0A000003 "
                "0A000004 0A000005 0A000006 0A000007 0A000008 0A000009 0A00000A 0A00000B 0A00000C 0A00000D 0A00000E "
                "0A00000F",
                "  [sif dma] src=0x00203000 dest=0x0000ABCD size=0 attr=0x80000000:",
            }));
}

TEST(SifSetDma, NoTraceWithoutTracing) {
  PutWords(kData, {kData + 0x1000, 0x00001000, 8, 0});
  OutputCapture err;
  EXPECT_EQ(Kernel(kSifSetDma, kData, 1), 1u);
  EXPECT_EQ(OtherLines(err), std::vector<std::string>{});
}

// ---- guest pointers outside guest memory ----

TEST(BadInput, PointersOutsideGuestMemoryEndWithAMemoryFault) {
  // address and write are what the fault must report: the first byte out of reach, not the start
  // of the record. kCopy to 0x01FFFFF8 fits two words and faults on the third at 0x02000000; the
  // CreateSema record at the same address runs out there too, but on a read.
  struct Case {
    const char* what;
    i64 service;
    u32 a0, a1, a2;
    u32 address;
    bool write;
    std::function<void()> setup;
    bool trace = false;
  };
  // clang-format off
  const Case cases[] = {
      {"SetOsdConfigParam's word", kSetOsdConfigParam, kOutside, 0, 0, kOutside, false, {}},
      {"GetOsdConfigParam's word", kGetOsdConfigParam, kOutside, 0, 0, kOutside, true, {}},
      {"kCopy past the end of RAM", kKCopy, 0x01FFFFF8, kData, 16, 0x02000000, true, {}},
      {"kCopy from nowhere", kKCopy, kData, kOutside, 4, kOutside, false, {}},
      {"Deci2Call's word", kDeci2Call, 16, kOutside, 0, kOutside, false, {}},
      {"Deci2Call's text", kDeci2Call, 16, kData, 0, kOutside, false, [] { PutWords(kData, {kOutside}); }},
      {"Deci2Call's text running off RAM", kDeci2Call, 16, kData, 0, 0x02000000, false,
       [] {
         PutWords(kData, {0x01FFFFFE});
         // These two characters fill the last two bytes of RAM and leave no room for a NUL, so the
         // search for the end of the text runs on to 0x02000000.
         PutText(0x01FFFFFE, "ab");
       }},
      {"SifSetDma's descriptors, traced", kSifSetDma, kOutside, 1, 0, kOutside, false, {}, true},
      {"SifSetDma's source, traced", kSifSetDma, kData, 1, 0, kOutside, false,
       [] { PutWords(kData, {kOutside, 0, 4, 0}); }, true},
      {"CreateThread's record", kCreateThread, 0x01FFFFEC, 0, 0, 0x02000000, false, {}},
      {"CreateSema's record", kCreateSema, 0x01FFFFF8, 0, 0, 0x02000000, false, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    zo2zori::testing::ResetRuntime();
    // Runs after the reset, which would wipe the words it lays out.
    if (c.setup) c.setup();
    // Assigned for every case, so tracing from one case does not carry over to the next. The two
    // SifSetDma cases need it on, as the trace is what reads the descriptors and the source.
    zo2zori::SetTracing(c.trace);
    OutputCapture err;
    try {
      Kernel(c.service, c.a0, c.a1, c.a2);
      ADD_FAILURE() << c.what << ": no fault";
    } catch (const zo2zori::MemoryFault& f) {
      EXPECT_EQ(f.address, c.address) << c.what;
      EXPECT_EQ(f.write, c.write) << c.what;
    }
  }
}

TEST(BadInput, KCopyStopsAtTheFirstWordThatFaults) {
  PutWords(kData, {1, 2, 3, 4});
  EXPECT_THROW(Kernel(kKCopy, 0x01FFFFF8, kData, 16), zo2zori::MemoryFault);
  // Words 1 and 2 were stored before the third write, at 0x02000000, threw. They stay in place: a
  // faulting copy is not undone.
  EXPECT_EQ(Word(0x01FFFFF8), 1u);
  EXPECT_EQ(Word(0x01FFFFFC), 2u);
}

}  // namespace
