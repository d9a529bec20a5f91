// The registry of translated VU programs: one row per way into a translated microprogram, handed
// to zo2zori::RegisterVuProgram in row order before main. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_programs.h"
#include "generated/vu/vu_blocks_2.h"
#include "generated/vu/vu_blocks_15.h"

namespace vu_generated {

const std::array<zo2zori::VuCompiled, 2> kPrograms = {{
    // program 2
    {1, 0x3CC0, kVu1Program2Code, kVu1Program2Starts, kVu1Program2Blocks, kVu1Program2BlockCount,
     kVu1Program2FastBlocks, kVu1Program2Knows, kVu1Program2SafeBlocks, kVu1Program2FastSafeBlocks},
    // program 15
    {1, 0x00A0, kVu1Program15Code, kVu1Program15Starts, kVu1Program15Blocks, kVu1Program15BlockCount,
     kVu1Program15FastBlocks, kVu1Program15Knows, kVu1Program15SafeBlocks, kVu1Program15FastSafeBlocks},
}};

namespace {

struct Registration {
  Registration() {
    for (const zo2zori::VuCompiled& row : kPrograms) zo2zori::RegisterVuProgram(&row);
  }
};

const Registration kRegistration;

}  // namespace

}  // namespace vu_generated
