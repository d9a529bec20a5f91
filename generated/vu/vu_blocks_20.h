// VU1 program 20: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program20Block0118(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program20Block0118Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program20Block0238(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program20Block0238E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program20Block0238Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program20Block0238FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program20Block0238FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program20Block0238Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program20Block04A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program20Block04A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program20Block04A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program20Block04A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program20Code[];
extern const u32 kVu1Program20Starts[];
extern const zo2zori::VuBlock kVu1Program20Blocks[];
extern const u8 kVu1Program20Knows[];
extern const zo2zori::VuBlock kVu1Program20SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program20FastBlocks[];
extern const zo2zori::VuBlock kVu1Program20FastSafeBlocks[];
inline constexpr u64 kVu1Program20BlockCount = 3;

}  // namespace vu_generated
