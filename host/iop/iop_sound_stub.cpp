// Stand-ins for the handlers of the IOP sound library libsd until the host sound library is
// built: a libsd call stops the run with a plain text.
#include <string>

#include "host/iop/iop_sound.h"
#include "zo2zori/errors.h"

namespace zo2zori::iop {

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

}  // namespace zo2zori::iop
