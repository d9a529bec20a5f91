// VU1 program 18: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program18Block0000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program18Block0000Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program18Block0238(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program18Block0238E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program18Block0238Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program18Block0238FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program18Block0238FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program18Block0238Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program18Block04A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program18Block04A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program18Block04A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program18Block04A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program18Block3900(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program18Block3900Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program18Code[];
extern const u32 kVu1Program18Starts[];
extern const zo2zori::VuBlock kVu1Program18Blocks[];
extern const u8 kVu1Program18Knows[];
extern const zo2zori::VuBlock kVu1Program18SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program18FastBlocks[];
extern const zo2zori::VuBlock kVu1Program18FastSafeBlocks[];
inline constexpr u64 kVu1Program18BlockCount = 4;

}  // namespace vu_generated
