// Stand-ins for the IOP kernel objects (threads, alarms, the system clock, semaphores, event flags,
// message boxes, interrupts, hard timers, the vertical blank) and IOP file and disc access, until
// they are built: a handler stops the run when a module calls it.
#include <string>

#include "host/iop_libs.h"
#include "host/iop_vm.h"
#include "zo2zori/errors.h"

namespace zo2zori::iop {

namespace {

[[noreturn]] void NotBuilt(const std::string& what) { throw Unimplemented{"IOP: " + what + " is not built yet"}; }

}  // namespace

#define NOT_BUILT(name) \
  Outcome name(Vm&, Context&) { NotBuilt("the library handler " #name); }

NOT_BUILT(CreateThread)
NOT_BUILT(DeleteThread)
NOT_BUILT(StartThread)
NOT_BUILT(StartThreadArgs)
NOT_BUILT(ExitThread)
NOT_BUILT(TerminateThread)
NOT_BUILT(ChangeThreadPriority)
NOT_BUILT(RotateThreadReadyQueue)
NOT_BUILT(ReleaseWaitThread)
NOT_BUILT(GetThreadId)
NOT_BUILT(SleepThread)
NOT_BUILT(WakeupThread)
NOT_BUILT(CancelWakeupThread)
NOT_BUILT(DelayThread)
NOT_BUILT(GetSystemTime)
NOT_BUILT(SetAlarm)
NOT_BUILT(CancelAlarm)
NOT_BUILT(USec2SysClock)
NOT_BUILT(SysClock2USec)
NOT_BUILT(GetThreadCurrentPriority)
NOT_BUILT(GetSystemTimeLow)
NOT_BUILT(CreateSema)
NOT_BUILT(DeleteSema)
NOT_BUILT(SignalSema)
NOT_BUILT(WaitSema)
NOT_BUILT(PollSema)
NOT_BUILT(ReferSemaStatus)
NOT_BUILT(CreateEventFlag)
NOT_BUILT(DeleteEventFlag)
NOT_BUILT(SetEventFlag)
NOT_BUILT(ClearEventFlag)
NOT_BUILT(WaitEventFlag)
NOT_BUILT(PollEventFlag)
NOT_BUILT(ReferEventFlagStatus)
NOT_BUILT(CreateMbx)
NOT_BUILT(DeleteMbx)
NOT_BUILT(SendMbx)
NOT_BUILT(ReceiveMbx)
NOT_BUILT(PollMbx)
NOT_BUILT(RegisterIntrHandler)
NOT_BUILT(ReleaseIntrHandler)
NOT_BUILT(EnableIntr)
NOT_BUILT(DisableIntr)
NOT_BUILT(CpuDisableIntr)
NOT_BUILT(CpuEnableIntr)
NOT_BUILT(CpuSuspendIntr)
NOT_BUILT(CpuResumeIntr)
NOT_BUILT(QueryIntrContext)
NOT_BUILT(AllocHardTimer)
NOT_BUILT(FreeHardTimer)
NOT_BUILT(SetTimerMode)
NOT_BUILT(GetTimerStatus)
NOT_BUILT(SetTimerCompare)
NOT_BUILT(GetHardTimerIntrCode)
NOT_BUILT(SetTimerHandler)
NOT_BUILT(SetupHardTimer)
NOT_BUILT(StartHardTimer)
NOT_BUILT(StopHardTimer)
NOT_BUILT(WaitVblank)
NOT_BUILT(FlushDcache)
NOT_BUILT(IoOpen)
NOT_BUILT(IoClose)
NOT_BUILT(IoRead)
NOT_BUILT(IoLseek)
NOT_BUILT(IoIoctl)
NOT_BUILT(CdRead)
NOT_BUILT(CdGetError)
NOT_BUILT(CdSync)
NOT_BUILT(CdGetDiskType)
NOT_BUILT(CdDiskReady)

#undef NOT_BUILT

}  // namespace zo2zori::iop
