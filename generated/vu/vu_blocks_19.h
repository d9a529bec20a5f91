// VU1 program 19: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program19Block2138(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program19Block2138Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program19Code[];
extern const u32 kVu1Program19Starts[];
extern const zo2zori::VuBlock kVu1Program19Blocks[];
extern const zo2zori::VuBlock kVu1Program19FastBlocks[];
inline constexpr u64 kVu1Program19BlockCount = 1;

}  // namespace vu_generated
