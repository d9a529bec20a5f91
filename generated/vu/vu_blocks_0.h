// VU1 program 0: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program0Block0000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block0000Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block0110(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block0110E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block0110Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block0110FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block0250(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block0250Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block0250FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block0250Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block03C0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block03C0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block03C0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block03C0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block03C0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block03C0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block0408(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block0408E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block0408Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program0Block0408FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program0Code[];
extern const u32 kVu1Program0Starts[];
extern const zo2zori::VuBlock kVu1Program0Blocks[];
extern const u8 kVu1Program0Knows[];
extern const zo2zori::VuBlock kVu1Program0SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program0FastBlocks[];
extern const zo2zori::VuBlock kVu1Program0FastSafeBlocks[];
inline constexpr u64 kVu1Program0BlockCount = 5;

}  // namespace vu_generated
