#include "app/wiring.h"

#include <cstdio>

#include "platform/log.h"
#include "platform/scene/world.h"

namespace halvion {

void RegisterAllComponents() {}

void InstallSystems(World& world, const GameServices& services) {}

bool LoadScript(World& world, const std::string& path,
                std::function<void(const std::string&, const std::string&)> onCommand) {
  std::fprintf(stderr, "halvion: input scripts are not available in this build\n");
  return false;
}

bool SaveScreenshot(World& world, const std::string& path) {
  Log::Error("no renderer to take a screenshot with");
  return false;
}

void SaveOnExit(World& world) {}

}  // namespace halvion
