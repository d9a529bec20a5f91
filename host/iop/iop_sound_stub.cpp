// Stand-in for the IOP sound model until the sound code is built. There is no sound state: the
// native path is off and no sound output can fall behind, so the run loop's sound step has
// nothing to do. A libsd call, or a use of the native path, stops the run.
#include <string>

#include "host/iop/iop_sound.h"
#include "zo2zori/errors.h"

namespace zo2zori::iop {

bool SoundInterrupts(Vm&, bool) { return false; }

namespace {

[[noreturn]] void NotBuilt(const std::string& what) { throw Unimplemented{"IOP: " + what + " is not built yet"}; }

}  // namespace

#define NOT_BUILT(name) \
  Outcome name(Vm&, Context&) { NotBuilt("the library handler " #name); }

NOT_BUILT(SdQuit)
NOT_BUILT(SdInitStub)
NOT_BUILT(SdSetParamStub)
NOT_BUILT(SdGetParamStub)
NOT_BUILT(SdSetSwitchStub)
NOT_BUILT(SdGetSwitchStub)
NOT_BUILT(SdSetAddrStub)
NOT_BUILT(SdGetAddr)
NOT_BUILT(SdSetCoreAttrStub)
NOT_BUILT(SdGetCoreAttr)
NOT_BUILT(SdNote2Pitch)
NOT_BUILT(SdPitch2Note)
NOT_BUILT(SdProcBatch)
NOT_BUILT(SdProcBatchEx)
NOT_BUILT(SdVoiceTransStub)
NOT_BUILT(SdBlockTransStub)
NOT_BUILT(SdVoiceTransStatus)
NOT_BUILT(SdBlockTransStatusStub)
NOT_BUILT(SdSetTransCallback)
NOT_BUILT(SdSetIrqCallback)
NOT_BUILT(SdSetEffectAttrStub)
NOT_BUILT(SdGetEffectAttrStub)
NOT_BUILT(SdSetTransIntrHandler)
NOT_BUILT(SdSetSpu2IntrHandler)
NOT_BUILT(SdGetTransIntrHandlerArgument)
NOT_BUILT(SdGetSpu2IntrHandlerArgument)
NOT_BUILT(SdStopTrans)

#undef NOT_BUILT

void AdvanceNative(u64) { NotBuilt("the native sound path"); }

bool NativeSound() { return false; }

}  // namespace zo2zori::iop
