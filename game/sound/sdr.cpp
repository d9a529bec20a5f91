// The sound remote's RPC front end.
#include "game/sound/sdr.h"

#include <cstdio>
#include <cstring>

#include "game/sound/mixer.h"
#include "host/base/reset.h"
#include "host/iop/iop.h"
#include "host/iop/iop_sound.h"

namespace kv2::sound::sdr {

namespace {

i32 g_result = 0;  // of the last stream start or status request

const zo2zori::testing::ResetHook kReset("sound remote", 46, [] { g_result = 0; });

// Word n sits at byte offset 4 * n, so argument 3 is read from offset 12; the cases below start at
// word 1.
u32 Arg(const std::vector<u8>& request, int n) { return zo2zori::PacketWord(request, 4 * static_cast<size_t>(n)); }

}  // namespace

std::vector<u8> Rpc(u32 type, const std::vector<u8>& request) {
  namespace mixer = kv2::sound::mixer;
  // Placed before the dispatch, so it runs ahead of each mixer call and for unhandled procedures
  // too.
  zo2zori::iop::SoundCatchUp();
  // The mask drops the low four bits and everything above bit 15, so 0x80E0 and 0x80E3 both start
  // a stream.
  switch (type & 0xFFF0) {
    case 0x8010: mixer::SetRawParam(Arg(request, 1) & 0xFFFF, Arg(request, 2) & 0xFFFF); break;
    case 0x80E0:
      g_result = static_cast<i32>(
          mixer::StartStream(Arg(request, 1) & 0xFFFF, Arg(request, 2) & 0xFFFF, Arg(request, 3), Arg(request, 4)));
      break;
    case 0x8100: g_result = static_cast<i32>(mixer::StreamStatus(Arg(request, 1) & 0xFFFF)); break;
    default: std::fprintf(stderr, "[sound] sdr: procedure 0x%X not handled\n", type); break;
  }
  std::vector<u8> reply(16, 0);
  std::memcpy(reply.data(), &g_result, 4);
  return reply;
}

}  // namespace kv2::sound::sdr
