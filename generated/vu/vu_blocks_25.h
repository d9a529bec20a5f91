// VU1 program 25: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program25Block2A90(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program25Block2A90Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program25Block31D8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program25Block31D8E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program25Block31D8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program25Block31D8FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program25Block31D8FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program25Block31D8Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program25Block3428(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program25Block3428E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program25Block3428Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program25Block3428FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program25Code[];
extern const u32 kVu1Program25Starts[];
extern const zo2zori::VuBlock kVu1Program25Blocks[];
extern const u8 kVu1Program25Knows[];
extern const zo2zori::VuBlock kVu1Program25SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program25FastBlocks[];
extern const zo2zori::VuBlock kVu1Program25FastSafeBlocks[];
inline constexpr u64 kVu1Program25BlockCount = 3;

}  // namespace vu_generated
