// The EE kernel call entry: guest handlers patched in with SetSyscall, the scheduler's services,
// and the few services the kernel performs itself.
#include "host/kernel/kernel.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "generated/accessors.h"
#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/iop/iop.h"
#include "host/kernel/threads.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

// Carries out a guest system call. KernelSyscall takes the number from v1, counts and notes it,
// then offers the call to three takers in turn: a guest handler installed through SetSyscall, the
// scheduler's ThreadSyscall, and last OwnService, which answers 0 for what it does not know. The
// small state the last of these needs, such as the heap end and the stack base, sits in one Kernel
// record that the reset hook restores. SetupThread has to run before a SetupHeap that asks for all
// memory, because the latter reads the stack base the former left.
struct Service {
  i32 number;
  const char* name;
};

constexpr Service kServices[] = {
    {4, "Exit"}, {5, "RFU005"}, {6, "LoadExecPS2"}, {7, "ExecPS2"}, {13, "SetVTLBRefillHandler"},
    {14, "SetVCommonHandler"}, {16, "AddIntcHandler"}, {17, "RemoveIntcHandler"}, {18, "AddDmacHandler"},
    {19, "RemoveDmacHandler"}, {20, "_EnableIntc"}, {21, "_DisableIntc"}, {22, "_EnableDmac"},
    {23, "_DisableDmac"}, {32, "CreateThread"}, {33, "DeleteThread"}, {34, "StartThread"}, {35, "ExitThread"},
    {36, "ExitDeleteThread"}, {37, "TerminateThread"}, {41, "ChangeThreadPriority"},
    {43, "RotateThreadReadyQueue"}, {47, "GetThreadId"}, {48, "ReferThreadStatus"}, {50, "SleepThread"},
    {51, "WakeupThread"}, {52, "iWakeupThread"}, {55, "SuspendThread"}, {57, "ResumeThread"},
    {60, "SetupThread"}, {61, "SetupHeap"}, {62, "EndOfHeap"}, {64, "CreateSema"}, {65, "DeleteSema"},
    {66, "SignalSema"}, {67, "iSignalSema"}, {68, "WaitSema"}, {69, "PollSema"}, {71, "ReferSemaStatus"},
    {74, "SetOsdConfigParam"}, {75, "GetOsdConfigParam"}, {90, "kCopy"}, {100, "FlushCache"},
    {112, "GsGetIMR"}, {113, "GsPutIMR"}, {115, "SetVSyncFlag"}, {116, "SetSyscall"}, {118, "SifDmaStat"},
    {119, "SifSetDma"}, {120, "SifSetDChain"}, {121, "SifSetReg"}, {122, "SifGetReg"}, {124, "Deci2Call"},
    {252, "SetAlarm"}, {253, "ReleaseAlarm"}, {254, "iSetAlarm"}, {255, "iReleaseAlarm"},
};
static_assert(sizeof kServices / sizeof kServices[0] == 57);

struct Kernel {
  i32 heap_end = 0;
  i32 stack_base = 0;
  u64 imr = 0;
  u32 osd_config = 0x12010;
};

Kernel& K() {
  static Kernel kernel;
  return kernel;
}

// Indexed by n + 256, so a service and its negative form are each noted on their own first use.
bool g_first_use[512];

void ResetKernel() {
  K() = Kernel{};
  for (bool& mark : g_first_use) mark = false;
}

const testing::ResetHook kReset("kernel", 10, ResetKernel);

// The slot of service n is at kSlots + 4n: SetupThread, number 60, has its word at 0x800010F0. A
// zero word means that no guest handler is installed.
constexpr u32 kSlots = 0x80001000;  // one word per service 0-251: a guest handler from SetSyscall

u32 ReadWord(u32 address) { return static_cast<u32>(GuestMemory().Read(address, 4)); }
void WriteWord(u32 address, u32 value) { GuestMemory().Write(address, value, 4); }

u64 SignExtend(u32 value) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(value))); }

void Count(i32 n) {
  Stats& stats = RunStats();
  // Numbers -256 to 255 map to indices 0 to 511 of the array; anything outside goes to the keyed
  // counter instead of past its end.
  if (n >= -256 && n <= 255) {
    ++stats.services[n + 256];
  } else {
    ++stats.other_services[n];
  }
}

void NoteCall(i32 n, u32 m, const u32* a) {
  bool first = false;
  if (n >= -255 && n <= 255 && !g_first_use[n + 256]) {
    g_first_use[n + 256] = true;
    first = true;
  }
  // An ordinary service is noted on first use only, unless tracing or full notes are on. Numbers
  // whose magnitude exceeds 255 have no first-use mark and pass every time.
  if (!(m > 255 || first || g_trace || g_all_notes)) return;
  char text[160];
  std::snprintf(text, sizeof text, "kernel %s (0x%02X) a0=0x%08X a1=0x%08X a2=0x%08X a3=0x%08X", SyscallName(n), m,
                a[0], a[1], a[2], a[3]);
  if (Tracing()) {
    std::fprintf(stderr, "[%s]\n", text);
  } else {
    Note("syscall " + std::to_string(n), text);
  }
}

void TraceSifDma(u32 descriptors, u32 count) {
  Memory& memory = GuestMemory();
  for (u32 i = 0; i < count; ++i) {
    // Each descriptor is four words, 16 bytes apart: source, destination, size and attributes.
    const u32 d = descriptors + 16 * i;
    const u32 src = ReadWord(d), dest = ReadWord(d + 4), size = ReadWord(d + 8), attr = ReadWord(d + 12);
    std::string line;
    char part[96];
    std::snprintf(part, sizeof part, "  [sif dma] src=0x%08X dest=0x%08X size=%u attr=0x%X:", src, dest, size, attr);
    line = part;
    const u32 shown = size < 64 ? size : 64;
    // Only whole words inside the size are shown, at most 16 of them: a 10-byte transfer prints
    // the words at offsets 0 and 4.
    for (u32 k = 0; k + 4 <= shown; k += 4) {
      std::snprintf(part, sizeof part, " %08X", static_cast<u32>(memory.Read(src + k, 4)));
      line += part;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void KernelPrint(u32 a1) {
  // The argument points to a word that holds the text's address, not to the text itself. Reading
  // stops at a zero byte or after 1024 characters.
  const u32 text_address = ReadWord(a1);
  std::string text;
  for (u32 i = 0; i < 1024; ++i) {
    const char c = static_cast<char>(GuestMemory().Read(text_address + i, 1));
    if (c == 0) break;
    text += c;
  }
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  std::fprintf(stderr, "[guest] %s\n", text.c_str());
}

// The services the kernel performs itself; v0 of a number not in the table is 0.
u64 OwnService(lifted::Context& ctx, u32 m, const u32* a) {
  Kernel& k = K();
  switch (m) {
    case 4:
      throw GuestExit{static_cast<i32>(a[0])};
    case 6: case 7:
      throw Unimplemented{std::string("the kernel service ") + SyscallName(static_cast<int>(m)) +
                          ", which starts another program"};
    case 60: {  // SetupThread
      // A stack address of -1 asks for the top of the 32 MB RAM. With a size of 0x10000 the base
      // becomes 0x1FF0000, and the returned stack pointer is 0x2000000 - 672 = 0x1FFFD60.
      const u32 stack = a[1] == 0xFFFFFFFFu ? 0x2000000u - a[2] : a[1];
      k.stack_base = static_cast<i32>(stack);
      return SignExtend(stack + a[2] - 672);
    }
    case 61:  // SetupHeap
      // A size of -1 lets the heap grow up to the stack base kept by SetupThread. Otherwise the
      // end is start plus size: 0x300000 and 0x100000 give 0x400000.
      k.heap_end = a[1] == 0xFFFFFFFFu ? k.stack_base : static_cast<i32>(a[0] + a[1]);
      return SignExtend(static_cast<u32>(k.heap_end));
    case 62:
      return SignExtend(static_cast<u32>(k.heap_end));
    case 74:
      k.osd_config = ReadWord(a[0]);
      return 0;
    case 75:
      WriteWord(a[0], k.osd_config);
      return 0;
    case 90:  // kCopy: whole words only
      // The division drops a remainder: a length of 10 copies two words, 8 bytes.
      for (u32 i = 0; i < a[2] / 4; ++i) WriteWord(a[0] + 4 * i, ReadWord(a[1] + 4 * i));
      return 0;
    case 100:
      // Mode 2 is the instruction-cache flush, which a guest issues after writing code, so only
      // this mode reports changed code.
      if (a[0] == 2) CodeChanged();
      return 0;
    case 112:
      return SignExtend(static_cast<u32>(k.imr));
    case 113:
      k.imr = a[0];
      return 0;
    case 116:  // SetSyscall
      if (a[0] < 252) {
        WriteWord(kSlots + 4 * a[0], a[1]);
      } else if (a[0] <= 255) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "kernel: the program's patch of syscall 0x%02X is not installed: the host's alarms stand", a[0]);
        Note("syscall patch " + std::to_string(a[0]), text);
      }
      return 0;
    case 118:
      // A negative status tells the guest that the transfer is over, so a loop polling for
      // completion ends at its first look.
      return SignExtend(0xFFFFFFFFu);
    case 119:
      if (Tracing()) TraceSifDma(a[0], a[1]);
      SifDma(a[0], a[1]);
      return 1;
    case 120: case 121:
      return 1;
    case 122:
      return SignExtend(0xFFFFFFFFu);
    case 124:
      if (a[0] != 16) return SignExtend(0xFFFFFFFFu);
      KernelPrint(a[1]);
      return 0;
    default:
      (void)ctx;
      return 0;
  }
}

}  // namespace

const char* SyscallName(int n) {
  const i64 m = n < 0 ? -static_cast<i64>(n) : n;  // -n of the lowest int does not fit an int
  for (const Service& s : kServices) {
    if (s.number == m) return s.name;
  }
  return "?";
}

void KernelSyscall(lifted::Context& ctx) {
  const i32 n = static_cast<i32>(static_cast<u32>(ctx.gpr[lifted::kV1]));
  // The magnitude picks the slot and the own service, so -67 and 67 share one guest handler.
  // Widening to 64 bits first keeps the lowest int from overflowing.
  const u32 m = n < 0 ? static_cast<u32>(-static_cast<i64>(n)) : static_cast<u32>(n);
  const u32 a[4] = {static_cast<u32>(ctx.gpr[lifted::kA0]), static_cast<u32>(ctx.gpr[lifted::kA1]),
                    static_cast<u32>(ctx.gpr[lifted::kA2]), static_cast<u32>(ctx.gpr[lifted::kA3])};
  // Counted and noted before the handler lookup, so calls taken over by a guest handler appear in
  // the statistics too.
  Count(n);
  NoteCall(n, m, a);
  if (m <= 255) {
    // The slots lie in RAM (0x1000 + 4n once the segment bits are masked).
    const u32 handler = static_cast<u32>(generated::ReadU32(kSlots + 4 * m));
    if (handler != 0) {
      // The guest handler works on the caller's registers and leaves its own result in v0, so
      // nothing is stored here afterwards.
      Dispatch(ctx, handler);
      return;
    }
  }
  u64 result = 0;
  if (ThreadSyscall(ctx, n, result)) {
    // The low 32 bits are sign-extended, as the EE keeps 32-bit results in its wide registers:
    // 0xFFFFFFFF reads as -1.
    ctx.gpr[lifted::kV0] = SignExtend(static_cast<u32>(result));
    return;
  }
  ctx.gpr[lifted::kV0] = OwnService(ctx, m, a);
}

}  // namespace zo2zori
