// VU1 program 32: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program32Block0000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program32Block0000Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program32Code[];
extern const u32 kVu1Program32Starts[];
extern const zo2zori::VuBlock kVu1Program32Blocks[];
extern const zo2zori::VuBlock kVu1Program32FastBlocks[];
inline constexpr u64 kVu1Program32BlockCount = 1;

}  // namespace vu_generated
