// VU1 program 8: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program8Block0020(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program8Block0020Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program8Block0238(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program8Block0238E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program8Block0238Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program8Block0238FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program8Block0238FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program8Block0238Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program8Block04A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program8Block04A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program8Block04A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program8Block04A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program8Code[];
extern const u32 kVu1Program8Starts[];
extern const zo2zori::VuBlock kVu1Program8Blocks[];
extern const u8 kVu1Program8Knows[];
extern const zo2zori::VuBlock kVu1Program8SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program8FastBlocks[];
extern const zo2zori::VuBlock kVu1Program8FastSafeBlocks[];
inline constexpr u64 kVu1Program8BlockCount = 3;

}  // namespace vu_generated
