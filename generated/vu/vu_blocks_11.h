// VU1 program 11: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program11Block10F0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block10F0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block13A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block13A0E1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block13A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block13A0FastE1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block13A0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block13A0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block1660(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block1660E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block1660Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block1660FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block1660FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block1660Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block16D0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block16D0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block16D0E1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block16D0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block16D0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block16D0FastE1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block16D0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block16D0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block1810(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block1810Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block1828(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block1828E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block1828Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program11Block1828FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program11Code[];
extern const u32 kVu1Program11Starts[];
extern const zo2zori::VuBlock kVu1Program11Blocks[];
extern const u8 kVu1Program11Knows[];
extern const zo2zori::VuBlock kVu1Program11SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program11FastBlocks[];
extern const zo2zori::VuBlock kVu1Program11FastSafeBlocks[];
inline constexpr u64 kVu1Program11BlockCount = 6;

}  // namespace vu_generated
