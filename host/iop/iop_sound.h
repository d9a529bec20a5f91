// The IOP sound model as the IOP run loop and the export table reach it: the sound step of each
// scheduler pass, the native sound path, and the handlers of the IOP sound library libsd.
//
// The sound code implements these. Until it is built, host/iop/iop_sound_stub.cpp stands in: no
// sound state exists (the native path is off and nothing is ever behind), and every libsd call,
// like any use of the native path, stops the run.
#pragma once

#include "host/iop/iop_vm.h"
#include "zo2zori/types.h"

namespace zo2zori::iop {

// Brings the sound model up to vm.NowUs(): fully when catch_up is set, otherwise by the time the
// IOP instructions executed since its last call stand for. True when the sound output is still
// more than 21 microseconds behind the clock.
bool SoundInterrupts(Vm& vm, bool catch_up);
// Advances the native sound path to the given NowUs time.
void AdvanceNative(u64 now_us);
// The sound state's native-path flag.
bool NativeSound();

// libsd exports (library handlers, rows of the export table).
Outcome SdQuit(Vm& vm, Context& ctx);                         // libsd 2
Outcome SdInitStub(Vm& vm, Context& ctx);                     // libsd 4
Outcome SdSetParamStub(Vm& vm, Context& ctx);                 // libsd 5
Outcome SdGetParamStub(Vm& vm, Context& ctx);                 // libsd 6
Outcome SdSetSwitchStub(Vm& vm, Context& ctx);                // libsd 7
Outcome SdGetSwitchStub(Vm& vm, Context& ctx);                // libsd 8
Outcome SdSetAddrStub(Vm& vm, Context& ctx);                  // libsd 9
Outcome SdGetAddr(Vm& vm, Context& ctx);                      // libsd 10
Outcome SdSetCoreAttrStub(Vm& vm, Context& ctx);              // libsd 11
Outcome SdGetCoreAttr(Vm& vm, Context& ctx);                  // libsd 12
Outcome SdNote2Pitch(Vm& vm, Context& ctx);                   // libsd 13
Outcome SdPitch2Note(Vm& vm, Context& ctx);                   // libsd 14
Outcome SdProcBatch(Vm& vm, Context& ctx);                    // libsd 15
Outcome SdProcBatchEx(Vm& vm, Context& ctx);                  // libsd 16
Outcome SdVoiceTransStub(Vm& vm, Context& ctx);               // libsd 17
Outcome SdBlockTransStub(Vm& vm, Context& ctx);               // libsd 18
Outcome SdVoiceTransStatus(Vm& vm, Context& ctx);             // libsd 19
Outcome SdBlockTransStatusStub(Vm& vm, Context& ctx);         // libsd 20
Outcome SdSetTransCallback(Vm& vm, Context& ctx);             // libsd 21
Outcome SdSetIrqCallback(Vm& vm, Context& ctx);               // libsd 22
Outcome SdSetEffectAttrStub(Vm& vm, Context& ctx);            // libsd 23
Outcome SdGetEffectAttrStub(Vm& vm, Context& ctx);            // libsd 24
Outcome SdSetTransIntrHandler(Vm& vm, Context& ctx);          // libsd 26
Outcome SdSetSpu2IntrHandler(Vm& vm, Context& ctx);           // libsd 27
Outcome SdGetTransIntrHandlerArgument(Vm& vm, Context& ctx);  // libsd 28
Outcome SdGetSpu2IntrHandlerArgument(Vm& vm, Context& ctx);   // libsd 29
Outcome SdStopTrans(Vm& vm, Context& ctx);                    // libsd 30

}  // namespace zo2zori::iop
