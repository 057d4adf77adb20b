/*
 * Gathers the world's state into one JSON object and writes it to a file as indented text, running
 * the added sections only when a dump is built.
 */
#include "app/dump.h"

#include <fstream>
#include <map>

#include "platform/file_limits.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/world.h"

namespace halvion::Dump {
namespace {
// Built on first use, so a section can be added even while another file's statics are being set
// up.
std::map<std::string, std::function<nlohmann::json(World&)>>& Sections() {
  static std::map<std::string, std::function<nlohmann::json(World&)>> sections;
  return sections;
}
}  // namespace

void AddSection(const std::string& name, std::function<nlohmann::json(World&)> section) {
  // A second section under the same name replaces the first.
  Sections()[name] = std::move(section);
}

nlohmann::json Build(World& world) {
  nlohmann::json j;
  j["scene"] = world.sceneName();
  j["frame"] = world.time().frameCount;
  j["time"] = world.time().time;
  j["timeScale"] = world.time().timeScale;
  j["seed"] = Random::seed();
  nlohmann::json objects = nlohmann::json::array();
  for (GameObject* o : world.AllObjects())
    if (!o->transform().parent()) objects.push_back(o->name);
  j["rootObjects"] = objects;
  // Runs last, so a section named like a field above, such as "seed", replaces that field.
  for (const auto& [name, section] : Sections()) j[name] = section(world);
  return j;
}

bool WriteFile(World& world, const std::string& path) {
  std::string error;
  if (!WriteWholeFile(path, Build(world).dump(2) + "\n", error)) {
    Log::Error("dump not written to " + path + ": " + error);
    return false;
  }
  return true;
}

}  // namespace halvion::Dump
