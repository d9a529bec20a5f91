// The registry of translated VU programs: one row per way into a translated microprogram, handed
// to zo2zori::RegisterVuProgram in row order before main. Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_programs.h"
#include "generated/vu/vu_blocks_0.h"
#include "generated/vu/vu_blocks_1.h"
#include "generated/vu/vu_blocks_2.h"
#include "generated/vu/vu_blocks_3.h"
#include "generated/vu/vu_blocks_4.h"
#include "generated/vu/vu_blocks_5.h"
#include "generated/vu/vu_blocks_6.h"
#include "generated/vu/vu_blocks_7.h"
#include "generated/vu/vu_blocks_8.h"
#include "generated/vu/vu_blocks_9.h"
#include "generated/vu/vu_blocks_10.h"
#include "generated/vu/vu_blocks_11.h"
#include "generated/vu/vu_blocks_12.h"
#include "generated/vu/vu_blocks_13.h"
#include "generated/vu/vu_blocks_14.h"
#include "generated/vu/vu_blocks_15.h"
#include "generated/vu/vu_blocks_16.h"
#include "generated/vu/vu_blocks_17.h"
#include "generated/vu/vu_blocks_18.h"
#include "generated/vu/vu_blocks_19.h"
#include "generated/vu/vu_blocks_20.h"
#include "generated/vu/vu_blocks_21.h"
#include "generated/vu/vu_blocks_22.h"
#include "generated/vu/vu_blocks_23.h"
#include "generated/vu/vu_blocks_24.h"
#include "generated/vu/vu_blocks_25.h"
#include "generated/vu/vu_blocks_26.h"
#include "generated/vu/vu_blocks_27.h"
#include "generated/vu/vu_blocks_28.h"
#include "generated/vu/vu_blocks_29.h"
#include "generated/vu/vu_blocks_30.h"
#include "generated/vu/vu_blocks_31.h"
#include "generated/vu/vu_blocks_32.h"
#include "generated/vu/vu_blocks_33.h"
#include "generated/vu/vu_blocks_34.h"
#include "generated/vu/vu_blocks_35.h"
#include "generated/vu/vu_blocks_36.h"

namespace vu_generated {

const std::array<zo2zori::VuCompiled, 38> kPrograms = {{
    // row 0: program 0 (words rebuilt: assembled from the program's listing)
    {1, 0x0000, kVu1Program0Code, kVu1Program0Starts, kVu1Program0Blocks, kVu1Program0BlockCount,
     kVu1Program0FastBlocks, kVu1Program0Knows, kVu1Program0SafeBlocks, kVu1Program0FastSafeBlocks},
    // row 1: program 1 (words rebuilt: assembled from the program's listing)
    {1, 0x0458, kVu1Program1Code, kVu1Program1Starts, kVu1Program1Blocks, kVu1Program1BlockCount,
     kVu1Program1FastBlocks, kVu1Program1Knows, kVu1Program1SafeBlocks, kVu1Program1FastSafeBlocks},
    // row 2: program 2 (words exact: the game's microcode word for word)
    {1, 0x3CC0, kVu1Program2Code, kVu1Program2Starts, kVu1Program2Blocks, kVu1Program2BlockCount,
     kVu1Program2FastBlocks, kVu1Program2Knows, kVu1Program2SafeBlocks, kVu1Program2FastSafeBlocks},
    // row 3: program 3 (words exact: the game's microcode word for word)
    {1, 0x04B0, kVu1Program3Code, kVu1Program3Starts, kVu1Program3Blocks, kVu1Program3BlockCount,
     kVu1Program3FastBlocks, kVu1Program3Knows, kVu1Program3SafeBlocks, kVu1Program3FastSafeBlocks},
    // row 4: program 4 (words exact: the game's microcode word for word)
    {1, 0x1810, kVu1Program4Code, kVu1Program4Starts, kVu1Program4Blocks, kVu1Program4BlockCount,
     kVu1Program4FastBlocks, nullptr, nullptr, nullptr},
    // row 5: program 5 (words rebuilt: assembled from the program's listing)
    {1, 0x28C8, kVu1Program5Code, kVu1Program5Starts, kVu1Program5Blocks, kVu1Program5BlockCount,
     kVu1Program5FastBlocks, kVu1Program5Knows, kVu1Program5SafeBlocks, kVu1Program5FastSafeBlocks},
    // row 6: program 6 (words rebuilt: assembled from the program's listing)
    {1, 0x1110, kVu1Program6Code, kVu1Program6Starts, kVu1Program6Blocks, kVu1Program6BlockCount,
     kVu1Program6FastBlocks, kVu1Program6Knows, kVu1Program6SafeBlocks, kVu1Program6FastSafeBlocks},
    // row 7: program 7 (words rebuilt: assembled from the program's listing)
    {1, 0x10C0, kVu1Program7Code, kVu1Program7Starts, kVu1Program7Blocks, kVu1Program7BlockCount,
     kVu1Program7FastBlocks, kVu1Program7Knows, kVu1Program7SafeBlocks, kVu1Program7FastSafeBlocks},
    // row 8: program 8 (words exact: the game's microcode word for word)
    {1, 0x0020, kVu1Program8Code, kVu1Program8Starts, kVu1Program8Blocks, kVu1Program8BlockCount,
     kVu1Program8FastBlocks, kVu1Program8Knows, kVu1Program8SafeBlocks, kVu1Program8FastSafeBlocks},
    // row 9: program 9 (words rebuilt: assembled from the program's listing)
    {1, 0x0C70, kVu1Program9Code, kVu1Program9Starts, kVu1Program9Blocks, kVu1Program9BlockCount,
     kVu1Program9FastBlocks, kVu1Program9Knows, kVu1Program9SafeBlocks, kVu1Program9FastSafeBlocks},
    // row 10: program 10 (words rebuilt: assembled from the program's listing)
    {1, 0x3430, kVu1Program10Code, kVu1Program10Starts, kVu1Program10Blocks, kVu1Program10BlockCount,
     kVu1Program10FastBlocks, kVu1Program10Knows, kVu1Program10SafeBlocks, kVu1Program10FastSafeBlocks},
    // row 11: program 10 entered at 0x3438 (words rebuilt: assembled from the program's listing)
    {1, 0x3438, kVu1Program10Code, kVu1Program10Starts, kVu1Program10Blocks, kVu1Program10BlockCount,
     kVu1Program10FastBlocks, kVu1Program10Knows, kVu1Program10SafeBlocks, kVu1Program10FastSafeBlocks},
    // row 12: program 11 (words rebuilt: assembled from the program's listing)
    {1, 0x10F0, kVu1Program11Code, kVu1Program11Starts, kVu1Program11Blocks, kVu1Program11BlockCount,
     kVu1Program11FastBlocks, kVu1Program11Knows, kVu1Program11SafeBlocks, kVu1Program11FastSafeBlocks},
    // row 13: program 12 (words rebuilt: assembled from the program's listing)
    {1, 0x1838, kVu1Program12Code, kVu1Program12Starts, kVu1Program12Blocks, kVu1Program12BlockCount,
     kVu1Program12FastBlocks, kVu1Program12Knows, kVu1Program12SafeBlocks, kVu1Program12FastSafeBlocks},
    // row 14: program 13 (words exact: the game's microcode word for word)
    {1, 0x20D8, kVu1Program13Code, kVu1Program13Starts, kVu1Program13Blocks, kVu1Program13BlockCount,
     kVu1Program13FastBlocks, nullptr, nullptr, nullptr},
    // row 15: program 14 (words rebuilt: assembled from the program's listing)
    {1, 0x2830, kVu1Program14Code, kVu1Program14Starts, kVu1Program14Blocks, kVu1Program14BlockCount,
     kVu1Program14FastBlocks, kVu1Program14Knows, kVu1Program14SafeBlocks, kVu1Program14FastSafeBlocks},
    // row 16: program 15 (words exact: the game's microcode word for word)
    {1, 0x00A0, kVu1Program15Code, kVu1Program15Starts, kVu1Program15Blocks, kVu1Program15BlockCount,
     kVu1Program15FastBlocks, kVu1Program15Knows, kVu1Program15SafeBlocks, kVu1Program15FastSafeBlocks},
    // row 17: program 16 (words exact: the game's microcode word for word)
    {1, 0x18E0, kVu1Program16Code, kVu1Program16Starts, kVu1Program16Blocks, kVu1Program16BlockCount,
     kVu1Program16FastBlocks, nullptr, nullptr, nullptr},
    // row 18: program 17 (words rebuilt: assembled from the program's listing)
    {1, 0x08D0, kVu1Program17Code, kVu1Program17Starts, kVu1Program17Blocks, kVu1Program17BlockCount,
     kVu1Program17FastBlocks, kVu1Program17Knows, kVu1Program17SafeBlocks, kVu1Program17FastSafeBlocks},
    // row 19: program 18 (words exact: the game's microcode word for word)
    {1, 0x3900, kVu1Program18Code, kVu1Program18Starts, kVu1Program18Blocks, kVu1Program18BlockCount,
     kVu1Program18FastBlocks, kVu1Program18Knows, kVu1Program18SafeBlocks, kVu1Program18FastSafeBlocks},
    // row 20: program 19 (words exact: the game's microcode word for word)
    {1, 0x2138, kVu1Program19Code, kVu1Program19Starts, kVu1Program19Blocks, kVu1Program19BlockCount,
     kVu1Program19FastBlocks, nullptr, nullptr, nullptr},
    // row 21: program 20 (words exact: the game's microcode word for word)
    {1, 0x0118, kVu1Program20Code, kVu1Program20Starts, kVu1Program20Blocks, kVu1Program20BlockCount,
     kVu1Program20FastBlocks, kVu1Program20Knows, kVu1Program20SafeBlocks, kVu1Program20FastSafeBlocks},
    // row 22: program 21 (words exact: the game's microcode word for word)
    {1, 0x0120, kVu1Program21Code, kVu1Program21Starts, kVu1Program21Blocks, kVu1Program21BlockCount,
     kVu1Program21FastBlocks, kVu1Program21Knows, kVu1Program21SafeBlocks, kVu1Program21FastSafeBlocks},
    // row 23: program 22 (words rebuilt: assembled from the program's listing)
    {1, 0x2AA8, kVu1Program22Code, kVu1Program22Starts, kVu1Program22Blocks, kVu1Program22BlockCount,
     kVu1Program22FastBlocks, kVu1Program22Knows, kVu1Program22SafeBlocks, kVu1Program22FastSafeBlocks},
    // row 24: program 23 (words exact: the game's microcode word for word)
    {1, 0x2210, kVu1Program23Code, kVu1Program23Starts, kVu1Program23Blocks, kVu1Program23BlockCount,
     kVu1Program23FastBlocks, nullptr, nullptr, nullptr},
    // row 25: program 24 (words rebuilt: assembled from the program's listing)
    {1, 0x2A10, kVu1Program24Code, kVu1Program24Starts, kVu1Program24Blocks, kVu1Program24BlockCount,
     kVu1Program24FastBlocks, kVu1Program24Knows, kVu1Program24SafeBlocks, kVu1Program24FastSafeBlocks},
    // row 26: program 25 (words rebuilt: assembled from the program's listing)
    {1, 0x2A90, kVu1Program25Code, kVu1Program25Starts, kVu1Program25Blocks, kVu1Program25BlockCount,
     kVu1Program25FastBlocks, kVu1Program25Knows, kVu1Program25SafeBlocks, kVu1Program25FastSafeBlocks},
    // row 27: program 26 (words rebuilt: assembled from the program's listing)
    {1, 0x2910, kVu1Program26Code, kVu1Program26Starts, kVu1Program26Blocks, kVu1Program26BlockCount,
     kVu1Program26FastBlocks, kVu1Program26Knows, kVu1Program26SafeBlocks, kVu1Program26FastSafeBlocks},
    // row 28: program 27 (words rebuilt: assembled from the program's listing)
    {1, 0x1210, kVu1Program27Code, kVu1Program27Starts, kVu1Program27Blocks, kVu1Program27BlockCount,
     kVu1Program27FastBlocks, kVu1Program27Knows, kVu1Program27SafeBlocks, kVu1Program27FastSafeBlocks},
    // row 29: program 28 (words rebuilt: assembled from the program's listing)
    {1, 0x1000, kVu1Program28Code, kVu1Program28Starts, kVu1Program28Blocks, kVu1Program28BlockCount,
     kVu1Program28FastBlocks, kVu1Program28Knows, kVu1Program28SafeBlocks, kVu1Program28FastSafeBlocks},
    // row 30: program 29 (words exact: the game's microcode word for word)
    {1, 0x0000, kVu1Program29Code, kVu1Program29Starts, kVu1Program29Blocks, kVu1Program29BlockCount,
     kVu1Program29FastBlocks, kVu1Program29Knows, kVu1Program29SafeBlocks, kVu1Program29FastSafeBlocks},
    // row 31: program 30 (words rebuilt: assembled from the program's listing)
    {1, 0x3000, kVu1Program30Code, kVu1Program30Starts, kVu1Program30Blocks, kVu1Program30BlockCount,
     kVu1Program30FastBlocks, kVu1Program30Knows, kVu1Program30SafeBlocks, kVu1Program30FastSafeBlocks},
    // row 32: program 31 (words exact: the game's microcode word for word)
    {0, 0x0000, kVu0Program31Code, kVu0Program31Starts, kVu0Program31Blocks, kVu0Program31BlockCount,
     nullptr, nullptr, nullptr, nullptr},
    // row 33: program 32 (words exact: the game's microcode word for word)
    {1, 0x0000, kVu1Program32Code, kVu1Program32Starts, kVu1Program32Blocks, kVu1Program32BlockCount,
     kVu1Program32FastBlocks, nullptr, nullptr, nullptr},
    // row 34: program 33 (words rebuilt: assembled from the program's listing)
    {1, 0x1000, kVu1Program33Code, kVu1Program33Starts, kVu1Program33Blocks, kVu1Program33BlockCount,
     kVu1Program33FastBlocks, kVu1Program33Knows, kVu1Program33SafeBlocks, kVu1Program33FastSafeBlocks},
    // row 35: program 34 (words rebuilt: assembled from the program's listing)
    {1, 0x1000, kVu1Program34Code, kVu1Program34Starts, kVu1Program34Blocks, kVu1Program34BlockCount,
     kVu1Program34FastBlocks, kVu1Program34Knows, kVu1Program34SafeBlocks, kVu1Program34FastSafeBlocks},
    // row 36: program 35 (words rebuilt: assembled from the program's listing)
    {1, 0x1608, kVu1Program35Code, kVu1Program35Starts, kVu1Program35Blocks, kVu1Program35BlockCount,
     kVu1Program35FastBlocks, kVu1Program35Knows, kVu1Program35SafeBlocks, kVu1Program35FastSafeBlocks},
    // row 37: program 36 (words exact: the game's microcode word for word)
    {1, 0x2800, kVu1Program36Code, kVu1Program36Starts, kVu1Program36Blocks, kVu1Program36BlockCount,
     kVu1Program36FastBlocks, nullptr, nullptr, nullptr},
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
