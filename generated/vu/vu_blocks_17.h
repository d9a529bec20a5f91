// VU1 program 17: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program17Block08D0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block08D0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1230(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1230E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1230Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1230FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1230FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1230Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block13A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block13A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block13A0E1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block13A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block13A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block13A0FastE1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block13A0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block13A0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1660(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1660E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1660Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1660FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1660FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1660Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block16D0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block16D0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block16D0E1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block16D0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block16D0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block16D0FastE1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block16D0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block16D0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1810(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1810Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1828(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1828E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1828Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program17Block1828FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program17Code[];
extern const u32 kVu1Program17Starts[];
extern const zo2zori::VuBlock kVu1Program17Blocks[];
extern const u8 kVu1Program17Knows[];
extern const zo2zori::VuBlock kVu1Program17SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program17FastBlocks[];
extern const zo2zori::VuBlock kVu1Program17FastSafeBlocks[];
inline constexpr u64 kVu1Program17BlockCount = 7;

}  // namespace vu_generated
