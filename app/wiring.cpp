#include "app/wiring.h"

#include <cstdio>

#include "app/dump.h"
#include "platform/content/registry.h"
#include "platform/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/world.h"
#include "state/global_param.h"
#include "screens/register_screens.h"
#include "state/register_state.h"

namespace halvion {

void RegisterAllComponents() {
  ComponentRegistry& registry = ComponentRegistry::Global();
  RegisterStateComponents(registry);
  RegisterScreenComponents(registry);
}

void InstallSystems(World& world, const GameServices& services) {
  PreferenceStore::SetDataDirectory(services.dataDir);
  Dump::AddSection("record", [](World&) { return GlobalParam::GetInstance()->ToJson(); });
}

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
