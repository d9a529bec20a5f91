// VU1 program 12: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program12Block12E8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block12E8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block13A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block13A0E1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block13A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block13A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block13A0FastE1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block13A0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block13A0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block1660(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block1660E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block1660Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block1660FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block1660FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block1660Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block16D0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block16D0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block16D0E1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block16D0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block16D0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block16D0FastE1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block16D0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block16D0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block1810(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block1810Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block1828(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block1828E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block1828Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block1828FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block1838(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program12Block1838Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program12Code[];
extern const u32 kVu1Program12Starts[];
extern const zo2zori::VuBlock kVu1Program12Blocks[];
extern const u8 kVu1Program12Knows[];
extern const zo2zori::VuBlock kVu1Program12SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program12FastBlocks[];
extern const zo2zori::VuBlock kVu1Program12FastSafeBlocks[];
inline constexpr u64 kVu1Program12BlockCount = 7;

}  // namespace vu_generated
