// VU1 program 26: its translated blocks and tables. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include "zo2zori/vu.h"

namespace vu_generated {

void Vu1Program26Block2910(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program26Block2910Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program26Block31D8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program26Block31D8E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program26Block31D8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program26Block31D8FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program26Block31D8FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program26Block31D8Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program26Block3428(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program26Block3428E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program26Block3428Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);
void Vu1Program26Block3428FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit);

extern const u32 kVu1Program26Code[];
extern const u32 kVu1Program26Starts[];
extern const zo2zori::VuBlock kVu1Program26Blocks[];
extern const u8 kVu1Program26Knows[];
extern const zo2zori::VuBlock kVu1Program26SafeBlocks[];
extern const zo2zori::VuBlock kVu1Program26FastBlocks[];
extern const zo2zori::VuBlock kVu1Program26FastSafeBlocks[];
inline constexpr u64 kVu1Program26BlockCount = 3;

}  // namespace vu_generated
