// VU1 program 29: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program29Block0000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program29Block0000Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program29Block0238(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program29Block0238E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program29Block0238Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program29Block0238FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program29Block0238FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program29Block0238Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program29Block04A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program29Block04A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program29Block04A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program29Block04A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program29Code[];
extern const u32 kVu1Program29Starts[];
extern const zo2zori::VuBlock kVu1Program29Blocks[];
extern const u8 kVu1Program29Knows[];
extern const zo2zori::VuBlock kVu1Program29SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program29FastBlocks[];
extern const zo2zori::VuBlock kVu1Program29FastSafeBlocks[];
inline constexpr u64 kVu1Program29BlockCount = 3;

}  // namespace vu_generated
