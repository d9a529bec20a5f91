// The program's entry. The processor check (cpu_check.cpp) runs before it, before any static
// constructor; everything else is zo2zori::ProgramMain with the game linked into this program.
#include "host/run/game_table.h"
#include "host/run/platform.h"

int main(int argc, char** argv) {
  zo2zori::KeepProcessorCheck();
  return zo2zori::ProgramMain(zo2zori::kGameTable, argc, argv);
}
