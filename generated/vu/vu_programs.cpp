// The registry of translated VU programs: one row per way into a translated microprogram, handed
// to zo2zori::RegisterVuProgram in row order before main. The rows join with the translated
// programs' block files.
#include <array>

#include "zo2zori/vu.h"

namespace vu_generated {

extern const std::array<zo2zori::VuCompiled, 0> kPrograms;
const std::array<zo2zori::VuCompiled, 0> kPrograms = {};

namespace {

struct Registration {
  Registration() {
    for (const zo2zori::VuCompiled& row : kPrograms) zo2zori::RegisterVuProgram(&row);
  }
};

const Registration kRegistration;

}  // namespace

}  // namespace vu_generated
