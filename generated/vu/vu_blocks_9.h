// VU1 program 9: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program9Block0C70(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block0C70Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1230(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1230E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1230Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1230FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1230FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1230Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block13A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block13A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block13A0E1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block13A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block13A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block13A0FastE1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block13A0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block13A0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1660(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1660E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1660Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1660FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1660FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1660Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block16D0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block16D0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block16D0E1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block16D0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block16D0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block16D0FastE1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block16D0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block16D0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1810(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1810Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1828(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1828E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1828Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program9Block1828FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program9Code[];
extern const u32 kVu1Program9Starts[];
extern const zo2zori::VuBlock kVu1Program9Blocks[];
extern const u8 kVu1Program9Knows[];
extern const zo2zori::VuBlock kVu1Program9SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program9FastBlocks[];
extern const zo2zori::VuBlock kVu1Program9FastSafeBlocks[];
inline constexpr u64 kVu1Program9BlockCount = 7;

}  // namespace vu_generated
