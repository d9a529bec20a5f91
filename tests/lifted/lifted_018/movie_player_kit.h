// What the movie player's playback chain tests share: the player's entry and the routines they
// stand in for (the C library's prints, the file I/O client, the IOP heap, the sound remote and the
// pad).
#pragma once

#include "zo2zori/types.h"

namespace zo2zori::testing::player {

inline constexpr u32 kEntry = 0x00269500;
inline constexpr u32 kSprintf = 0x0029E2B0, kPrintf = 0x0029E158, kDebugPrint = 0x00284D80, kOpen = 0x00285DE0,
                     kSeek = 0x00285FF0, kClose = 0x00285F38, kRead = 0x00286160, kIopAlloc = 0x00286538,
                     kIopFree = 0x002865A8, kSoundRemote = 0x00295B00, kPadPoll = 0x00277438, kPadEdge = 0x00101F10;

}  // namespace zo2zori::testing::player
