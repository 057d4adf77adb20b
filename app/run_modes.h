#pragma once
// The run modes of the command line beyond plain play: recording the input and self-play.
#include <cstdint>
#include <functional>
#include <string>

#include "app/options.h"

namespace halvion {
class World;

// Plays the script (when given) and writes the run's input to `recordPath` as an input
// script; false (with the reason on stderr) when either file cannot be used.
bool RecordInput(World& world, const std::string& recordPath, const std::string& scriptPath, uint64_t seed,
                 std::function<void(const std::string& command, const std::string& argument)> onCommand);
// --autoplay: the player's side under the AI and a driver that starts the battle; a headless
// run ends on the result screen, unless it started outside the battle scene without a stage:
// then it plays the campaign on. Its outcome is the dump's "autoplay" section.
void StartAutoplay(World& world, const Options& options);

}  // namespace halvion
