// VU1 program 1: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program1Block0168(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block0168Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block0250(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block0250Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block0250FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block0250Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block03C0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block03C0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block03C0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block03C0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block03C0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block03C0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block0408(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block0408E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block0408Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block0408FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block0458(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program1Block0458Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program1Code[];
extern const u32 kVu1Program1Starts[];
extern const zo2zori::VuBlock kVu1Program1Blocks[];
extern const u8 kVu1Program1Knows[];
extern const zo2zori::VuBlock kVu1Program1SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program1FastBlocks[];
extern const zo2zori::VuBlock kVu1Program1FastSafeBlocks[];
inline constexpr u64 kVu1Program1BlockCount = 5;

}  // namespace vu_generated
