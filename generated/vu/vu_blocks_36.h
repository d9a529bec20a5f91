// VU1 program 36: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program36Block2800(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program36Block2800Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program36Code[];
extern const u32 kVu1Program36Starts[];
extern const zo2zori::VuBlock kVu1Program36Blocks[];
extern const zo2zori::VuBlock kVu1Program36FastBlocks[];
inline constexpr u64 kVu1Program36BlockCount = 1;

}  // namespace vu_generated
