#include "host/vif1_worker.h"

#include "host/vif.h"

namespace zo2zori {

bool Vif1Busy() { return false; }

bool OnVif1Worker() { return false; }

void JoinVif1(const char* /*reason*/, u32 /*address*/) { Vif1().FlushDeferred(); }

bool Vif1Guess(u32 /*address*/, u32* /*value*/) { return false; }

void Vif1Settled(u32 /*address*/, u32 /*value*/) {}

}  // namespace zo2zori
