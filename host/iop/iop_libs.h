// The IOP library export table: which host library handler answers an export of the IOP's
// resident libraries (library name, export index), and the names under which IRX import stubs
// know the exports.
//
// The handlers are implemented beside the parts of the IOP model they belong to (the kernel
// objects in host/iop/iop_kernel.cpp, files and the disc in host/iop/iop_files.cpp, module loading in
// host/iop/iop_modules.cpp, SIF DMA, commands and RPC in host/iop/iop_sif.cpp, memory and the C library
// in host/iop/iop_clib.cpp, formatted output in host/iop/iop_printf.cpp, the sound library libsd
// in host/iop/iop_sd.cpp (declared in host/iop/iop_sound.h); the network libraries and their own
// table in host/iop/iop_inet.cpp).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "host/iop/iop_vm.h"
#include "zo2zori/types.h"

namespace zo2zori::iop {

// (library name as an import table spells it, export index). Library names compare byte by
// byte, case-sensitive.
using ExportKey = std::pair<std::string, u32>;
using ExportTable = std::map<ExportKey, LibraryHandler>;

// The built-in row for the key, else the network libraries' row, else an empty handler.
LibraryHandler FindLibrary(const std::string& library, u32 index);
// The export's name, or "?" when the name list has none.
std::string ExportName(const std::string& library, u32 index);
// The network libraries' own table (consulted after the built-in one).
const ExportTable& NetworkLibraries();

// The embedded name list: comment lines ("#"), the header "library,index,name", then one line
// library,index,name per export, grouped by library.
extern const std::string_view kExports;

// The generic handler: v0 = 0, Done.
Outcome Succeed(Vm& vm, Context& ctx);
// A handler that only reports its calls: the first call from each call site (ra - 8) prints
// "[iop] library#index name(a0, a1, a2, a3) from site -> result" on standard error (the seen
// sites are shared by every logged handler); v0 = result.
LibraryHandler Logged(std::string library, u32 index, std::string name, u32 result);

// Module loading (loadcore).
Outcome RegisterLibraryEntries(Vm& vm, Context& ctx);

// SIF DMA, commands and RPC (sifman, sifcmd).
Outcome SetDma(Vm& vm, Context& ctx);
Outcome DmaStat(Vm& vm, Context& ctx);
Outcome CheckInit(Vm& vm, Context& ctx);
Outcome SetDmaIntr(Vm& vm, Context& ctx);
Outcome GetSreg(Vm& vm, Context& ctx);
Outcome SetCmdBuffer(Vm& vm, Context& ctx);
Outcome AddCmdHandler(Vm& vm, Context& ctx);
Outcome RemoveCmdHandler(Vm& vm, Context& ctx);
Outcome SendCmd(Vm& vm, Context& ctx);
Outcome RegisterRpc(Vm& vm, Context& ctx);
Outcome SetRpcQueue(Vm& vm, Context& ctx);
Outcome RpcLoop(Vm& vm, Context& ctx);
Outcome SifGetOtherData(Vm& vm, Context& ctx);

// IOP memory and the C library (sysmem, sysclib).
Outcome AllocSysMemory(Vm& vm, Context& ctx);
Outcome FreeSysMemory(Vm& vm, Context& ctx);
Outcome QueryMemSize(Vm& vm, Context& ctx);
Outcome QueryMaxFreeMemSize(Vm& vm, Context& ctx);
Outcome Toupper(Vm& vm, Context& ctx);
Outcome Tolower(Vm& vm, Context& ctx);
Outcome LookCtypeTable(Vm& vm, Context& ctx);
Outcome Memcmp(Vm& vm, Context& ctx);
Outcome Memcpy(Vm& vm, Context& ctx);
Outcome Memset(Vm& vm, Context& ctx);
Outcome Bcopy(Vm& vm, Context& ctx);
Outcome Bzero(Vm& vm, Context& ctx);
Outcome Strcat(Vm& vm, Context& ctx);
Outcome Strchr(Vm& vm, Context& ctx);
Outcome Strcmp(Vm& vm, Context& ctx);
Outcome Strcpy(Vm& vm, Context& ctx);
Outcome Strlen(Vm& vm, Context& ctx);
Outcome Strncmp(Vm& vm, Context& ctx);
Outcome Strncpy(Vm& vm, Context& ctx);
Outcome Strrchr(Vm& vm, Context& ctx);
Outcome Strstr(Vm& vm, Context& ctx);
Outcome Strtol(Vm& vm, Context& ctx);
Outcome Strtoul(Vm& vm, Context& ctx);

// Formatted output (sysmem Kprintf, stdio, sysclib sprintf/vsprintf).
// An argument getter returns the next 32-bit argument each time it is called.
using ArgumentGetter = std::function<u32()>;
// The arguments of the current library call from number first on (a0-a3, then the words at
// sp + 16, sp + 20, ...); the copies of one getter share its position. Used only during the call.
ArgumentGetter Varargs(Vm& vm, const Context& ctx, int first);
// The words of an IOP va_list at address, one after the other.
ArgumentGetter VaList(Vm& vm, u32 address);
// The text of the printf-style format at an IOP address (at most 4,096 characters), taking one
// 32-bit argument from next for every conversion that needs one, in the order of the format.
std::string Format(Vm& vm, u32 format, const ArgumentGetter& next);
Outcome Printf(Vm& vm, Context& ctx);
Outcome Puts(Vm& vm, Context& ctx);
Outcome Sprintf(Vm& vm, Context& ctx);
Outcome Vsprintf(Vm& vm, Context& ctx);

// Registers a function that is told the id of every thread that ends through ExitThread or
// TerminateThread (the network libraries drop the deadline of a call the thread waited in).
// Registering the same function again changes nothing.
void OnThreadEnd(void (*hook)(Vm& vm, u32 thread));

// Threads, alarms and the system clock (thbase).
Outcome CreateThread(Vm& vm, Context& ctx);
Outcome DeleteThread(Vm& vm, Context& ctx);
Outcome StartThread(Vm& vm, Context& ctx);
Outcome StartThreadArgs(Vm& vm, Context& ctx);
Outcome ExitThread(Vm& vm, Context& ctx);
Outcome TerminateThread(Vm& vm, Context& ctx);
Outcome ChangeThreadPriority(Vm& vm, Context& ctx);
Outcome RotateThreadReadyQueue(Vm& vm, Context& ctx);
Outcome ReleaseWaitThread(Vm& vm, Context& ctx);
Outcome GetThreadId(Vm& vm, Context& ctx);
Outcome SleepThread(Vm& vm, Context& ctx);
Outcome WakeupThread(Vm& vm, Context& ctx);
Outcome CancelWakeupThread(Vm& vm, Context& ctx);
Outcome DelayThread(Vm& vm, Context& ctx);
Outcome GetSystemTime(Vm& vm, Context& ctx);
Outcome SetAlarm(Vm& vm, Context& ctx);
Outcome CancelAlarm(Vm& vm, Context& ctx);
Outcome USec2SysClock(Vm& vm, Context& ctx);
Outcome SysClock2USec(Vm& vm, Context& ctx);
Outcome GetThreadCurrentPriority(Vm& vm, Context& ctx);
Outcome GetSystemTimeLow(Vm& vm, Context& ctx);

// Semaphores, event flags and message boxes (thsemap, thevent, thmsgbx).
Outcome CreateSema(Vm& vm, Context& ctx);
Outcome DeleteSema(Vm& vm, Context& ctx);
Outcome SignalSema(Vm& vm, Context& ctx);
Outcome WaitSema(Vm& vm, Context& ctx);
Outcome PollSema(Vm& vm, Context& ctx);
Outcome ReferSemaStatus(Vm& vm, Context& ctx);
Outcome CreateEventFlag(Vm& vm, Context& ctx);
Outcome DeleteEventFlag(Vm& vm, Context& ctx);
Outcome SetEventFlag(Vm& vm, Context& ctx);
Outcome ClearEventFlag(Vm& vm, Context& ctx);
Outcome WaitEventFlag(Vm& vm, Context& ctx);
Outcome PollEventFlag(Vm& vm, Context& ctx);
Outcome ReferEventFlagStatus(Vm& vm, Context& ctx);
Outcome CreateMbx(Vm& vm, Context& ctx);
Outcome DeleteMbx(Vm& vm, Context& ctx);
Outcome SendMbx(Vm& vm, Context& ctx);
Outcome ReceiveMbx(Vm& vm, Context& ctx);
Outcome PollMbx(Vm& vm, Context& ctx);

// Interrupts, hard timers, the vertical blank and the data cache (intrman, timrman, vblank,
// loadcore).
Outcome RegisterIntrHandler(Vm& vm, Context& ctx);
Outcome ReleaseIntrHandler(Vm& vm, Context& ctx);
Outcome EnableIntr(Vm& vm, Context& ctx);
Outcome DisableIntr(Vm& vm, Context& ctx);
Outcome CpuDisableIntr(Vm& vm, Context& ctx);
Outcome CpuEnableIntr(Vm& vm, Context& ctx);
Outcome CpuSuspendIntr(Vm& vm, Context& ctx);
Outcome CpuResumeIntr(Vm& vm, Context& ctx);
Outcome QueryIntrContext(Vm& vm, Context& ctx);
Outcome AllocHardTimer(Vm& vm, Context& ctx);
Outcome FreeHardTimer(Vm& vm, Context& ctx);
Outcome SetTimerMode(Vm& vm, Context& ctx);
Outcome GetTimerStatus(Vm& vm, Context& ctx);
Outcome SetTimerCompare(Vm& vm, Context& ctx);
Outcome GetHardTimerIntrCode(Vm& vm, Context& ctx);
Outcome SetTimerHandler(Vm& vm, Context& ctx);
Outcome SetupHardTimer(Vm& vm, Context& ctx);
Outcome StartHardTimer(Vm& vm, Context& ctx);
Outcome StopHardTimer(Vm& vm, Context& ctx);
Outcome WaitVblank(Vm& vm, Context& ctx);
Outcome FlushDcache(Vm& vm, Context& ctx);

// Files and the disc (ioman, cdvdman).
Outcome IoOpen(Vm& vm, Context& ctx);
Outcome IoClose(Vm& vm, Context& ctx);
Outcome IoRead(Vm& vm, Context& ctx);
Outcome IoLseek(Vm& vm, Context& ctx);
Outcome IoIoctl(Vm& vm, Context& ctx);
Outcome CdRead(Vm& vm, Context& ctx);
Outcome CdGetError(Vm& vm, Context& ctx);
Outcome CdSync(Vm& vm, Context& ctx);
Outcome CdGetDiskType(Vm& vm, Context& ctx);
Outcome CdDiskReady(Vm& vm, Context& ctx);

}  // namespace zo2zori::iop
