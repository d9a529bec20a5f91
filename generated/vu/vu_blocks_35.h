// VU1 program 35: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program35Block12E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program35Block12E0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program35Block13B0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program35Block13B0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program35Block13B0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program35Block13B0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program35Block13B0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program35Block13B0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program35Block15F8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program35Block15F8E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program35Block15F8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program35Block15F8FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program35Block1608(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program35Block1608Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program35Code[];
extern const u32 kVu1Program35Starts[];
extern const zo2zori::VuBlock kVu1Program35Blocks[];
extern const u8 kVu1Program35Knows[];
extern const zo2zori::VuBlock kVu1Program35SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program35FastBlocks[];
extern const zo2zori::VuBlock kVu1Program35FastSafeBlocks[];
inline constexpr u64 kVu1Program35BlockCount = 4;

}  // namespace vu_generated
