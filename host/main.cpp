// The program's entry: registers the game's translated functions and overrides, then hands the
// command line to zo2zori::Main.
#include <csignal>

#include "host/dispatch.h"
#include "host/game_table.h"
#include "host/host.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  const zo2zori::GameTable& game = zo2zori::kGameTable;
  zo2zori::RegisterFunctions(game.functions, game.function_count);
  if (game.register_overrides != nullptr) game.register_overrides();
  return zo2zori::Main(argc, argv);
}
