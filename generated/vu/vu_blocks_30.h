// VU1 program 30: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program30Block3000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program30Block3000Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program30Block31D8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program30Block31D8E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program30Block31D8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program30Block31D8FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program30Block31D8FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program30Block31D8Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program30Block3428(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program30Block3428E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program30Block3428Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program30Block3428FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program30Code[];
extern const u32 kVu1Program30Starts[];
extern const zo2zori::VuBlock kVu1Program30Blocks[];
extern const u8 kVu1Program30Knows[];
extern const zo2zori::VuBlock kVu1Program30SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program30FastBlocks[];
extern const zo2zori::VuBlock kVu1Program30FastSafeBlocks[];
inline constexpr u64 kVu1Program30BlockCount = 3;

}  // namespace vu_generated
