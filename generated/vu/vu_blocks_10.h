// VU1 program 10: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program10Block30F0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block30F0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block31D8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block31D8E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block31D8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block31D8FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block31D8FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block31D8Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block3428(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block3428E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block3428Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block3428FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block3430(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block3430Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block3438(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program10Block3438Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program10Code[];
extern const u32 kVu1Program10Starts[];
extern const zo2zori::VuBlock kVu1Program10Blocks[];
extern const u8 kVu1Program10Knows[];
extern const zo2zori::VuBlock kVu1Program10SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program10FastBlocks[];
extern const zo2zori::VuBlock kVu1Program10FastSafeBlocks[];
inline constexpr u64 kVu1Program10BlockCount = 5;

}  // namespace vu_generated
