// The registry of translated VU programs (vu_programs.cpp). Written by tools/vu_translator from
// tools/vu_translator/programs.txt; regenerate, do not edit.
#pragma once

#include <array>

#include "zo2zori/vu.h"

namespace vu_generated {

// One row per way into a translated program, in the order RegisterVuProgram receives them; a row
// whose program is not translated yet is empty (code null) and is not registered.
extern const std::array<zo2zori::VuCompiled, 38> kPrograms;

}  // namespace vu_generated
