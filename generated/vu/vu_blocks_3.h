// VU1 program 3: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program3Block0128(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program3Block0128Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program3Block0238(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program3Block0238E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program3Block0238Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program3Block0238FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program3Block0238FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program3Block0238Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program3Block04A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program3Block04A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program3Block04A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program3Block04A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program3Block04B0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program3Block04B0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program3Code[];
extern const u32 kVu1Program3Starts[];
extern const zo2zori::VuBlock kVu1Program3Blocks[];
extern const u8 kVu1Program3Knows[];
extern const zo2zori::VuBlock kVu1Program3SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program3FastBlocks[];
extern const zo2zori::VuBlock kVu1Program3FastSafeBlocks[];
inline constexpr u64 kVu1Program3BlockCount = 4;

}  // namespace vu_generated
