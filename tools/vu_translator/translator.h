// The translator proper: from a program's microcode, block starts and copies to C++ block
// functions, their tables and the registry of programs.
//
// Each block copy is straight-line C++ with the timing model resolved while translating: the issue
// cycle of every pair is a constant offset from a few run-time bases (the entry cycle, and a new
// base wherever a stall depends on state from before the block: the ready cycles read by the
// first three pairs, a Q still in flight), so stalls, Q landings and flag visibility are decided
// here and the code only adds constants. Registers live in locals and are written back at the
// block's exits with the ready cycles of what it wrote, the flags and the run state.
#pragma once

#include <string>
#include <vector>

#include "tools/vu_translator/program_file.h"

namespace vu_translator {

struct GeneratedFile {
  std::string name;  // file name under generated/vu/
  std::string text;
};

// Translates every program; false with one line in *error ("program N, pair 0xADDR ...") when a
// pair has no translation or a block cannot be translated. A copy that an earlier program of the
// list has as the same code (its successors being such copies too) calls that one.
bool Translate(const ProgramList& list, std::vector<GeneratedFile>* files, std::string* error);

}  // namespace vu_translator
