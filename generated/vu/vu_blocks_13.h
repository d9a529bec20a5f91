// VU1 program 13: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program13Block20D8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program13Block20D8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program13Code[];
extern const u32 kVu1Program13Starts[];
extern const zo2zori::VuBlock kVu1Program13Blocks[];
extern const zo2zori::VuBlock kVu1Program13FastBlocks[];
inline constexpr u64 kVu1Program13BlockCount = 1;

}  // namespace vu_generated
