// VU1 program 21: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program21Block0120(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program21Block0120Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program21Block0238(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program21Block0238E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program21Block0238Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program21Block0238FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program21Block0238FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program21Block0238Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program21Block04A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program21Block04A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program21Block04A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program21Block04A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program21Code[];
extern const u32 kVu1Program21Starts[];
extern const zo2zori::VuBlock kVu1Program21Blocks[];
extern const u8 kVu1Program21Knows[];
extern const zo2zori::VuBlock kVu1Program21SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program21FastBlocks[];
extern const zo2zori::VuBlock kVu1Program21FastSafeBlocks[];
inline constexpr u64 kVu1Program21BlockCount = 3;

}  // namespace vu_generated
