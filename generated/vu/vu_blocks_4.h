// VU1 program 4: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program4Block1810(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program4Block1810Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program4Code[];
extern const u32 kVu1Program4Starts[];
extern const zo2zori::VuBlock kVu1Program4Blocks[];
extern const zo2zori::VuBlock kVu1Program4FastBlocks[];
inline constexpr u64 kVu1Program4BlockCount = 1;

}  // namespace vu_generated
