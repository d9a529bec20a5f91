// VU1 program 14: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program14Block2830(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program14Block2830Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program14Block31D8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program14Block31D8E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program14Block31D8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program14Block31D8FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program14Block31D8FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program14Block31D8Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program14Block3428(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program14Block3428E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program14Block3428Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program14Block3428FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program14Code[];
extern const u32 kVu1Program14Starts[];
extern const zo2zori::VuBlock kVu1Program14Blocks[];
extern const u8 kVu1Program14Knows[];
extern const zo2zori::VuBlock kVu1Program14SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program14FastBlocks[];
extern const zo2zori::VuBlock kVu1Program14FastSafeBlocks[];
inline constexpr u64 kVu1Program14BlockCount = 3;

}  // namespace vu_generated
