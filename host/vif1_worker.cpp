#include "host/vif1_worker.h"

#include "host/vif.h"

namespace zo2zori {

std::atomic<u32> g_vif1_outstanding{0};
__thread bool t_on_vif1_worker = false;

void JoinVif1(const char* /*reason*/, u32 /*address*/) { Vif1().FlushDeferred(); }

bool Vif1Guess(u32 /*address*/, u32* /*value*/) { return false; }

void Vif1Settled(u32 /*address*/, u32 /*value*/) {}

}  // namespace zo2zori
