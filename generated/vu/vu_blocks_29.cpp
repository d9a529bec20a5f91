// VU1 program 29 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_29.h"

#include <algorithm>

#include "generated/vu/vu_blocks_2.h"

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x0000: the block's plain copy; cost 71.
// The same code as Vu1Program2Block0000.
void Vu1Program29Block0000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0000(vu, rs, limit); }

// 0x0000: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 71.
// The same code as Vu1Program2Block0000Fast.
void Vu1Program29Block0000Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0000Fast(vu, rs, limit); }

// 0x0238: the block's plain copy; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF18 VF19 VF24 VF31.
// The same code as Vu1Program2Block0238.
void Vu1Program29Block0238(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238(vu, rs, limit); }

// 0x0238: its entry copy, for the tail calls of translated predecessors, with the loop inside; carries 0x04A0; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program2Block0238E0.
void Vu1Program29Block0238E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238E0(vu, rs, limit); }

// 0x0238: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 77.
// Reads unclamped, as FMAC results of every path into it: VF18 VF19 VF24 VF31.
// The same code as Vu1Program2Block0238Fast.
void Vu1Program29Block0238Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238Fast(vu, rs, limit); }

// 0x0238: the Fast form of its entry copy, for the tail calls of translated predecessors, with the loop inside, without the MAC and status work (the program reads neither); carries 0x04A0; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program2Block0238FastE0.
void Vu1Program29Block0238FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238FastE0(vu, rs, limit); }

// 0x0238: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 77.
// The same code as Vu1Program2Block0238FastSafe.
void Vu1Program29Block0238FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238FastSafe(vu, rs, limit); }

// 0x0238: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 77.
// The same code as Vu1Program2Block0238Safe.
void Vu1Program29Block0238Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238Safe(vu, rs, limit); }

// 0x04A0: the block's plain copy; cost 2.
// The same code as Vu1Program2Block04A0.
void Vu1Program29Block04A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0(vu, rs, limit); }

// 0x04A0: its entry copy, for the tail calls of translated predecessors; cost 2.
// The same code as Vu1Program2Block04A0E0.
void Vu1Program29Block04A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0E0(vu, rs, limit); }

// 0x04A0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program2Block04A0Fast.
void Vu1Program29Block04A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0Fast(vu, rs, limit); }

// 0x04A0: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program2Block04A0FastE0.
void Vu1Program29Block04A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0FastE0(vu, rs, limit); }

const u32 kVu1Program29Code[] = {
    1,
    0x0000, 300,
    0x01E10000, 0x01E004EC, 0x01E50004, 0x01E004AC, 0x01E20001, 0x01E0046C, 0x01E30002, 0x01E0062C,
    0x01E40003, 0x000002FF, 0x01E60005, 0x01E509BC, 0x01E70006, 0x01E510BD, 0x01E80007, 0x01E518BE,
    0x10030008, 0x01E5224B, 0x10010008, 0x01E609BC, 0x1002000C, 0x01E610BD, 0x100E0015, 0x01E618BE,
    0x81E34B7D, 0x01E6228B, 0x800076FC, 0x01E709BC, 0x8000033C, 0x01E710BD, 0x8000033C, 0x01E718BE,
    0x81E3537D, 0x01E722CB, 0x44FFE000, 0x81E809BC, 0x8000033C, 0x01E810BD, 0x8000033C, 0x01E818BE,
    0x81E35B7D, 0x01E8230B, 0x8000033C, 0x002094A2, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x81E3637D, 0x000002FF, 0x10030010, 0x000002FF, 0x437F0000, 0x800002FF, 0x81E10B7C, 0x000002FF,
    0x81E20B7C, 0x000002FF, 0x81E30B7C, 0x000002FF, 0x81E40B7C, 0x000002FF, 0x81E81B7C, 0x000002FF,
    0x81E91B7C, 0x01E09CE2, 0x81EA1B7C, 0x000002FF, 0x4B800000, 0x800002FF, 0x45000000, 0x80208C62,
    0x81EB1B7C, 0x018094A2, 0x800506BC, 0x000002FF, 0x01F92801, 0x000002FF, 0x10072801, 0x000002FF,
    0x09022800, 0x000002FF, 0x10083801, 0x000002FF, 0x01FA3801, 0x01F909BC, 0x11E307FF, 0x01F910BD,
    0x800312F4, 0x01F918BE, 0x10031801, 0x01F927CB, 0x082A2800, 0x000002FF, 0x100C2904, 0x01FA29BC,
    0x800001B0, 0x01FA30BD, 0x81FF03BC, 0x01FA3D8A, 0x10073804, 0x000002FF, 0x22000000, 0x000002FF,
    0x01FB3FFE, 0x000002FF, 0x01FC3FFF, 0x01F8B5AB, 0x01F93800, 0x000002FF, 0x01FA3801, 0x000002FF,
    0x120B5802, 0x01C0FF9C, 0x80000230, 0x000002FF, 0x80000270, 0x000002FF, 0x80000070, 0x000002FF,
    0x80005B70, 0x01D2F7AC, 0x01EC0814, 0x000002FF, 0x100D6802, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x01F2F1FF, 0x8000033C, 0x01F8F1FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x3F800000, 0x800002FF, 0x240003E0, 0x000002FF, 0x800A0AB4, 0x000002FF, 0x03ECA001, 0x000002FF,
    0x81FF03BC, 0x000002FF, 0x8062ABFC, 0x000002FF, 0x240003E0, 0x01F909BC, 0x03ECE800, 0x01F910BD,
    0x10073804, 0x01F918BE, 0x80014A75, 0x000002FF, 0x800131B0, 0x01F4E17C, 0x11E94FFF, 0x01C0FFDC,
    0x80034A74, 0x0033C7E8, 0x800910B5, 0x01C0DF5C, 0x03ECA802, 0x000002FF, 0x01FB3FFE, 0x01D2FFAC,
    0x01FC3FFF, 0x01F5F97D, 0x80014275, 0x01F927CB, 0x800A4A75, 0x000002FF, 0x80010235, 0x01F2F1FF,
    0x120B5801, 0x01F8F1FF, 0x0A226002, 0x000002FF, 0x100C6003, 0x000002FF, 0x520B07EB, 0x000002FF,
    0x01F93800, 0x000002FF, 0x81FF03BC, 0x000002FF, 0x03ECA001, 0x000002FF, 0x10073804, 0x000002FF,
    0x03ECA802, 0x01F909BC, 0x03ECE800, 0x01F910BD, 0x240003E0, 0x01F918BE, 0x8062ABFC, 0x000002FF,
    0x80014A75, 0x01C0FFDC, 0x11E94FFF, 0x01C0DF5C, 0x800131B0, 0x000002FF, 0x80034A74, 0x0033C7E8,
    0x800910B5, 0x01D2FFAC, 0x80080A75, 0x000002FF, 0x800A4A75, 0x01F4E17C, 0x80010235, 0x01F5F97D,
    0x0A226002, 0x01F927CB, 0x100C6003, 0x01F2F1FF, 0x01FB3FFE, 0x01F8F1FF, 0x81FF03BC, 0x000002FF,
    0x01FC3FFF, 0x000002FF, 0x03ECE800, 0x000002FF, 0x240003E0, 0x000002FF, 0x800131B0, 0x000002FF,
    0x80014A75, 0x000002FF, 0x11E94FFF, 0x000002FF, 0x03ECA802, 0x01C0FFDC, 0x8062ABFC, 0x01C0DF5C,
    0x01F92800, 0x000002FF, 0x80034A74, 0x000002FF, 0x03ECA001, 0x01D2FFAC, 0x10042900, 0x000002FF,
    0x800910B5, 0x000002FF, 0x80080A75, 0x0033C7E8, 0x800A4A75, 0x01F2F1FF, 0x80010235, 0x01F8F1FF,
    0x0A226002, 0x000002FF, 0x03E4C806, 0x000002FF, 0x100C6003, 0x000002FF, 0x800D31B1, 0x01F4E17C,
    0x800026FC, 0x000002FF, 0x03ECE800, 0x000002FF, 0x10042006, 0x000002FF, 0x240003E0, 0x000002FF,
    0x800131B0, 0x01F5F97D, 0x80014A75, 0x000002FF, 0x5E003009, 0x000002FF, 0x11E94FFF, 0x000002FF,
    0x80034A74, 0x000002FF, 0x03ECA802, 0x000002FF, 0x03ECA001, 0x000002FF, 0x8062ABFC, 0x000002FF,
    0x800910B5, 0x000002FF, 0x0A226002, 0x000002FF, 0x800026FC, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x400002FF, 0x8000033C, 0x000002FF,
};

const u32 kVu1Program29Starts[] = {0x0000, 0x0238, 0x04A0};
const zo2zori::VuBlock kVu1Program29Blocks[] = {
    Vu1Program29Block0000,
    Vu1Program29Block0238,
    Vu1Program29Block04A0,
};
const u8 kVu1Program29Knows[] = {0, 1, 0};
const zo2zori::VuBlock kVu1Program29SafeBlocks[] = {
    Vu1Program29Block0000,
    Vu1Program29Block0238Safe,
    Vu1Program29Block04A0,
};
const zo2zori::VuBlock kVu1Program29FastBlocks[] = {
    Vu1Program29Block0000Fast,
    Vu1Program29Block0238Fast,
    Vu1Program29Block04A0Fast,
};
const zo2zori::VuBlock kVu1Program29FastSafeBlocks[] = {
    Vu1Program29Block0000Fast,
    Vu1Program29Block0238FastSafe,
    Vu1Program29Block04A0Fast,
};

}  // namespace vu_generated
