// The translator's input: the list of VU programs to translate (programs.txt, in the registry's
// row order) and the microcode images their code signatures take their words from.
//
// programs.txt, one directive a line ('#' starts a comment):
//   registry <rows>                                  the registry's row count (before the first
//                                                    program; rows no program takes stay empty)
//   program <number> unit <0|1> entry <address> [row <row>]
//                                                    a program: its registry key and row (by
//                                                    default the row after the previous program's)
//   entry <address> row <row>                        a further way into the program: another
//                                                    registry row, entered at <address> (a block
//                                                    start), with the same code and tables
//   code <address> <image file> <words>              a signature segment: words of the image from
//                                                    <address> on (the image file beside programs.txt)
//   code <address> zeros <words>                     a segment of zero words
//                                                    (a segment that begins where another ends
//                                                    continues it: one segment of the signature)
//   words <exact|rebuilt>                            where the program's words come from: exact, the
//                                                    game's microcode word for word; rebuilt,
//                                                    assembled (tools/vu_assembler) from a listing of
//                                                    ours made to compute what the game's program
//                                                    is known to compute
//   block <start> [entry-copy] [fast-entry-copy] [carries <start>] [entry-copy-carries <start>]
//         [loop-copy] [loop-copy-carries <start>] [fast-carries <start>] [fast-calls] [safe-copy]
//       a block start; entry-copy: it has an entry copy (E0) that translated predecessors call;
//       carries: its plain and Safe copies run the block at <start> inside themselves;
//       entry-copy-carries: its entry copy does;
//       loop-copy: the block's branch back to its own start goes to a copy of its own (E1), which
//       runs the further passes inside itself from the state a pass leaves, while the entry copy
//       (where the block has one) runs the first pass from what its callers leave and does not
//       loop; a block without an entry copy may have a loop copy where another block carries its
//       first pass;
//       loop-copy-carries: the loop copy runs the block at <start> inside itself;
//       fast-carries: its Fast and FastSafe copies run the block at <start> inside themselves
//       (instead of what carries says), as that block's entry copy would; a block so carried has
//       no Fast entry copy where nothing else calls it;
//       fast-calls: its Fast and FastSafe copies carry nothing (whatever carries says) and pass
//       control to the next block by a tail call;
//       fast-entry-copy: it has an entry copy in the Fast set only (FastE0), where the plain copies
//       of its predecessor carry it and their Fast copies call it;
//       safe-copy: the block has a Safe copy (and Knows 1) even where its plain copy relies on no
//       value fact, the two then being the same code.
// An image file: one instruction pair a line, "<address> <lower word> <upper word>" in hex.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/vu_translator/microcode.h"

namespace vu_translator {

struct Segment {
  u32 address = 0;
  std::vector<u32> words;  // lower word of each pair first
};

struct BlockSpec {
  u32 start = 0;
  bool entry_copy = false;
  std::optional<u32> carries;
  std::optional<u32> entry_copy_carries;
  bool loop_copy = false;
  std::optional<u32> loop_copy_carries;
  std::optional<u32> fast_carries;
  bool fast_calls = false;
  bool fast_entry_copy = false;
  bool safe_copy = false;
};

struct ProgramSpec {
  int number = 0;
  u32 unit = 1;
  u32 entry = 0;
  u32 row = 0;  // its index in the registry
  std::vector<std::pair<u32, u32>> more_entries;  // further (entry, row), each its own registry row
  std::string words;  // "exact", "rebuilt" or empty (not said)
  std::vector<Segment> segments;
  std::vector<BlockSpec> blocks;  // ascending starts
};

struct ProgramList {
  u32 rows = 0;  // the registry's rows: at least one past the last program's row
  std::vector<ProgramSpec> programs;  // in the order of the file, which is also the order in which
                                      // a later program's copies are matched against earlier ones
};

// Reads programs.txt and the images it names; on a fault returns false with one line in *error
// ("<file>:<line>: <what>").
bool ReadPrograms(const std::string& path, ProgramList* list, std::string* error);

}  // namespace vu_translator
