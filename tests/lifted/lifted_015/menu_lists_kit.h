// The menu display list's two buffers as the menu frame's set-up leaves them, for the chain tests of
// the nested submenu loops and screens that run the real menu passes and flip: the chain and packet
// areas of buffer 0 at the addresses given and of buffer 1 0x8000 above them, the two draw
// packets' sizes, and buffer 0 the current one.
#pragma once

#include "tests/support/guest_kit.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

inline void LayMenuDisplayLists(u32 chain_area, u32 packet_area) {
  PutWords(0x00440B64, {packet_area, chain_area, packet_area + 0x8000, chain_area + 0x8000});
  Put32(0x003F88FC, 0);
  Put32(0x003F8920, chain_area);
  Put32(0x003F8910, packet_area);
  Put32(0x003F8940, chain_area + 0x8000);
  Put32(0x003F8930, packet_area + 0x8000);
  Put64(0x003EFA60 + 80, 0x8000);
  Put64(0x003EFA60 + 320, 0x8000);
  Put32(0x003EFCF0, 0);  // the buffer index
}

}  // namespace zo2zori::testing
