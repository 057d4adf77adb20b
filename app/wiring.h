#pragma once
// The one place that knows every part of the game: which components content may name,
// which systems run in the frame loop, and how scripts, screenshots and saves reach them.
#include <functional>
#include <string>

#include "app/options.h"

namespace halvion {
class World;

struct GameServices {
  const Options& options;
  std::string dataDir;
  std::string savingOff;  // non-empty: the save is read but not written, for this reason
};

// Every component type content files may use.
void RegisterAllComponents();
// Input, physics, tweens, audio and drawing, in frame order.
void InstallSystems(World& world, const GameServices& services);
// Plays an input script; false (with the reason on stderr) when it cannot be read.
bool LoadScript(World& world, const std::string& path,
                std::function<void(const std::string& command, const std::string& argument)> onCommand);
bool SaveScreenshot(World& world, const std::string& path);
// Writes the player record as it stands to the preference store (a script's "save").
bool SaveRecord(World& world);
// Last words before the process ends: the player record, when it was loaded, goes into the
// preference store, and the store is written if anything in it changed. False (logged) when
// it could not be written.
bool SaveOnExit(World& world);

}  // namespace halvion
