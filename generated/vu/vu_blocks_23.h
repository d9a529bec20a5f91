// VU1 program 23: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program23Block2210(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program23Block2210Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program23Code[];
extern const u32 kVu1Program23Starts[];
extern const zo2zori::VuBlock kVu1Program23Blocks[];
extern const zo2zori::VuBlock kVu1Program23FastBlocks[];
inline constexpr u64 kVu1Program23BlockCount = 1;

}  // namespace vu_generated
