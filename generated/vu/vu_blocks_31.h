// VU0 program 31: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu0Program31Block0000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu0Program31Code[];
extern const u32 kVu0Program31Starts[];
extern const zo2zori::VuBlock kVu0Program31Blocks[];
inline constexpr u64 kVu0Program31BlockCount = 1;

}  // namespace vu_generated
