// The registry of translated VU programs: one row per way into a translated microprogram, handed
// to zo2zori::RegisterVuProgram in row order before main. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_programs.h"
#include "generated/vu/vu_blocks_2.h"
#include "generated/vu/vu_blocks_3.h"
#include "generated/vu/vu_blocks_8.h"
#include "generated/vu/vu_blocks_15.h"
#include "generated/vu/vu_blocks_18.h"
#include "generated/vu/vu_blocks_20.h"
#include "generated/vu/vu_blocks_21.h"
#include "generated/vu/vu_blocks_29.h"

namespace vu_generated {

const std::array<zo2zori::VuCompiled, 38> kPrograms = {{
    {},  // row 0: not translated
    {},  // row 1: not translated
    // row 2: program 2 (words exact: the game's microcode word for word)
    {1, 0x3CC0, kVu1Program2Code, kVu1Program2Starts, kVu1Program2Blocks, kVu1Program2BlockCount,
     kVu1Program2FastBlocks, kVu1Program2Knows, kVu1Program2SafeBlocks, kVu1Program2FastSafeBlocks},
    // row 3: program 3 (words exact: the game's microcode word for word)
    {1, 0x04B0, kVu1Program3Code, kVu1Program3Starts, kVu1Program3Blocks, kVu1Program3BlockCount,
     kVu1Program3FastBlocks, kVu1Program3Knows, kVu1Program3SafeBlocks, kVu1Program3FastSafeBlocks},
    {},  // row 4: not translated
    {},  // row 5: not translated
    {},  // row 6: not translated
    {},  // row 7: not translated
    // row 8: program 8 (words exact: the game's microcode word for word)
    {1, 0x0020, kVu1Program8Code, kVu1Program8Starts, kVu1Program8Blocks, kVu1Program8BlockCount,
     kVu1Program8FastBlocks, kVu1Program8Knows, kVu1Program8SafeBlocks, kVu1Program8FastSafeBlocks},
    {},  // row 9: not translated
    {},  // row 10: not translated
    {},  // row 11: not translated
    {},  // row 12: not translated
    {},  // row 13: not translated
    {},  // row 14: not translated
    {},  // row 15: not translated
    // row 16: program 15 (words exact: the game's microcode word for word)
    {1, 0x00A0, kVu1Program15Code, kVu1Program15Starts, kVu1Program15Blocks, kVu1Program15BlockCount,
     kVu1Program15FastBlocks, kVu1Program15Knows, kVu1Program15SafeBlocks, kVu1Program15FastSafeBlocks},
    {},  // row 17: not translated
    {},  // row 18: not translated
    // row 19: program 18 (words exact: the game's microcode word for word)
    {1, 0x3900, kVu1Program18Code, kVu1Program18Starts, kVu1Program18Blocks, kVu1Program18BlockCount,
     kVu1Program18FastBlocks, kVu1Program18Knows, kVu1Program18SafeBlocks, kVu1Program18FastSafeBlocks},
    {},  // row 20: not translated
    // row 21: program 20 (words exact: the game's microcode word for word)
    {1, 0x0118, kVu1Program20Code, kVu1Program20Starts, kVu1Program20Blocks, kVu1Program20BlockCount,
     kVu1Program20FastBlocks, kVu1Program20Knows, kVu1Program20SafeBlocks, kVu1Program20FastSafeBlocks},
    // row 22: program 21 (words exact: the game's microcode word for word)
    {1, 0x0120, kVu1Program21Code, kVu1Program21Starts, kVu1Program21Blocks, kVu1Program21BlockCount,
     kVu1Program21FastBlocks, kVu1Program21Knows, kVu1Program21SafeBlocks, kVu1Program21FastSafeBlocks},
    {},  // row 23: not translated
    {},  // row 24: not translated
    {},  // row 25: not translated
    {},  // row 26: not translated
    {},  // row 27: not translated
    {},  // row 28: not translated
    {},  // row 29: not translated
    // row 30: program 29 (words exact: the game's microcode word for word)
    {1, 0x0000, kVu1Program29Code, kVu1Program29Starts, kVu1Program29Blocks, kVu1Program29BlockCount,
     kVu1Program29FastBlocks, kVu1Program29Knows, kVu1Program29SafeBlocks, kVu1Program29FastSafeBlocks},
    {},  // row 31: not translated
    {},  // row 32: not translated
    {},  // row 33: not translated
    {},  // row 34: not translated
    {},  // row 35: not translated
    {},  // row 36: not translated
    {},  // row 37: not translated
}};

namespace {

struct Registration {
  Registration() {
    for (const zo2zori::VuCompiled& row : kPrograms) {
      if (row.code != nullptr) zo2zori::RegisterVuProgram(&row);
    }
  }
};

const Registration kRegistration;

}  // namespace

}  // namespace vu_generated
