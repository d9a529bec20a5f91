// VU1 program 33: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program33Block1000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program33Block1000Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program33Block13B0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program33Block13B0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program33Block13B0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program33Block13B0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program33Block13B0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program33Block13B0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program33Block15F8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program33Block15F8E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program33Block15F8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program33Block15F8FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program33Code[];
extern const u32 kVu1Program33Starts[];
extern const zo2zori::VuBlock kVu1Program33Blocks[];
extern const u8 kVu1Program33Knows[];
extern const zo2zori::VuBlock kVu1Program33SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program33FastBlocks[];
extern const zo2zori::VuBlock kVu1Program33FastSafeBlocks[];
inline constexpr u64 kVu1Program33BlockCount = 3;

}  // namespace vu_generated
