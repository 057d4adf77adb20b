// halvion: the game's executable.
#include <cstdio>
#include <string>
#include <vector>

#include "app/exit_signals.h"
#include "app/game.h"
#include "app/options.h"

int main(int argc, char** argv) {
  // First, so a signal during start-up still ends the run through its last steps.
  halvion::InstallExitSignalHandlers();
  std::vector<std::string> args(argv + 1, argv + argc);
  halvion::ParseResult parsed = halvion::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "halvion: %s\n\n%s", parsed.error.c_str(), halvion::UsageText().c_str());
    return halvion::kExitBadOptions;
  }
  if (parsed.options.help) {
    std::printf("%s", halvion::UsageText().c_str());
    return halvion::kExitOk;
  }
  halvion::Game game(parsed.options);
  return game.Run();
}
