// VU1 program 16: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program16Block18E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program16Block18E0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program16Code[];
extern const u32 kVu1Program16Starts[];
extern const zo2zori::VuBlock kVu1Program16Blocks[];
extern const zo2zori::VuBlock kVu1Program16FastBlocks[];
inline constexpr u64 kVu1Program16BlockCount = 1;

}  // namespace vu_generated
