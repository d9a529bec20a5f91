// The sound remote's RPC front end (namespace kv2::sound::sdr), server 0x80000701: raw SPU2
// parameters and the cores' block-transfer streams through the mixer interface
// (game/sound/mixer.h). Every reply is 16 bytes: the result of the last stream start or status
// request, then zeros. Runs on the thread that runs the IOP model, without locks.
#pragma once

#include <vector>

#include "zo2zori/types.h"

namespace kv2::sound::sdr {

std::vector<u8> Rpc(u32 type, const std::vector<u8>& request);

}  // namespace kv2::sound::sdr
