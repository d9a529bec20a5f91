// The menu display list's two buffers as the menu frame's set-up leaves them, for the chain tests of
// the nested submenu loops and screens that run the real menu passes and flip: the chain and packet
// areas of buffer 0 at the addresses given and of buffer 1 0x8000 above them, the two draw
// packets' sizes, and buffer 0 the current one.
#pragma once

#include "generated/guest/names.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

inline void LayMenuDisplayLists(u32 chain_area, u32 packet_area) {
  PutWords(game::kMainPacketBase, {packet_area, chain_area, packet_area + 0x8000, chain_area + 0x8000});
  Put32(game::kBufferHalf, 0);
  Put32(game::kChainPointer, chain_area);
  Put32(game::kPacketPointer, packet_area);
  Put32(game::kSecondChain3F8940, chain_area + 0x8000);
  Put32(game::kSecondPacket, packet_area + 0x8000);
  Put64(game::kDoubleBuffer + 80, 0x8000);
  Put64(game::kDoubleBuffer + 320, 0x8000);
  Put32(game::kFlipIndex, 0);  // the buffer index
}

}  // namespace zo2zori::testing
