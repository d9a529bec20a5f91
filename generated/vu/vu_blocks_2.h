// VU1 program 2: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program2Block0000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program2Block0000Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program2Block0238(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program2Block0238E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program2Block0238Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program2Block0238FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program2Block0238FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program2Block0238Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program2Block04A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program2Block04A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program2Block04A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program2Block04A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program2Block3CC0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program2Block3CC0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program2Code[];
extern const u32 kVu1Program2Starts[];
extern const zo2zori::VuBlock kVu1Program2Blocks[];
extern const u8 kVu1Program2Knows[];
extern const zo2zori::VuBlock kVu1Program2SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program2FastBlocks[];
extern const zo2zori::VuBlock kVu1Program2FastSafeBlocks[];
inline constexpr u64 kVu1Program2BlockCount = 4;

}  // namespace vu_generated
