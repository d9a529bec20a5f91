// Stand-ins for the IOP module loader, the RPC servers and SIF commands of interpreted modules,
// the IOP memory and C library handlers and formatted output, until they are built. A handler
// stops the run when a module calls it; LoadModule loads nothing, so the module service reports
// the module as one the interpreter cannot load.
#include <string>
#include <vector>

#include "host/host.h"
#include "host/iop_libs.h"
#include "host/iop_vm.h"
#include "zo2zori/errors.h"

namespace zo2zori::iop {
namespace {

[[noreturn]] void NotBuilt(const std::string& what) { throw Unimplemented{"IOP: " + what + " is not built yet"}; }

}  // namespace

#define NOT_BUILT(name) \
  Outcome name(Vm&, Context&) { NotBuilt("the library handler " #name); }

NOT_BUILT(RegisterLibraryEntries)
NOT_BUILT(SetDma)
NOT_BUILT(DmaStat)
NOT_BUILT(CheckInit)
NOT_BUILT(SetDmaIntr)
NOT_BUILT(GetSreg)
NOT_BUILT(SetCmdBuffer)
NOT_BUILT(AddCmdHandler)
NOT_BUILT(RemoveCmdHandler)
NOT_BUILT(SendCmd)
NOT_BUILT(RegisterRpc)
NOT_BUILT(SetRpcQueue)
NOT_BUILT(RpcLoop)
NOT_BUILT(SifGetOtherData)
NOT_BUILT(AllocSysMemory)
NOT_BUILT(FreeSysMemory)
NOT_BUILT(QueryMemSize)
NOT_BUILT(QueryMaxFreeMemSize)
NOT_BUILT(Toupper)
NOT_BUILT(Tolower)
NOT_BUILT(LookCtypeTable)
NOT_BUILT(Memcmp)
NOT_BUILT(Memcpy)
NOT_BUILT(Memset)
NOT_BUILT(Bcopy)
NOT_BUILT(Bzero)
NOT_BUILT(Strcat)
NOT_BUILT(Strchr)
NOT_BUILT(Strcmp)
NOT_BUILT(Strcpy)
NOT_BUILT(Strlen)
NOT_BUILT(Strncmp)
NOT_BUILT(Strncpy)
NOT_BUILT(Strrchr)
NOT_BUILT(Strstr)
NOT_BUILT(Strtol)
NOT_BUILT(Strtoul)
NOT_BUILT(Printf)
NOT_BUILT(Puts)
NOT_BUILT(Sprintf)
NOT_BUILT(Vsprintf)

#undef NOT_BUILT

bool LoadModule(const std::string& name, const std::vector<u8>&, const std::vector<u8>&, int*) {
  Note("iop loader " + name, "IOP: the module loader is not built yet; " + name + " cannot be loaded");
  return false;
}

void CompleteRpc(Vm&, Thread&) { NotBuilt("the RPC reply of an interpreted module"); }

void RpcCall(u32, u32, u32, u32, u32, const std::vector<u8>&) { NotBuilt("an RPC call to an interpreted module"); }

void Command(u32, const std::vector<u8>&) { NotBuilt("a SIF command to an interpreted module"); }

}  // namespace zo2zori::iop
