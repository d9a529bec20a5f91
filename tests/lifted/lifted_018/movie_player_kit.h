// What the movie player's playback chain tests share: the player's entry and the routines they
// stand in for (the C library's prints, the file I/O client, the IOP heap, the sound remote and the
// pad).
#pragma once

#include "zo2zori/types.h"

namespace zo2zori::testing::player {

}  // namespace zo2zori::testing::player
