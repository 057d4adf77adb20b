/*
 * Turns the live shots of a world into a JSON array, asking each shot for its own state and then
 * adding the common entries.
 */
#include "battle/shots/shot_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "battle/shots/common_shot.h"
#include "platform/scene/world.h"

namespace halvion {

std::string BehaviourName(const commonShot& shot) {
  const char* raw = typeid(shot).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                       &std::free);
  std::string name = status == 0 && readable ? readable.get() : raw;
  // Keeps what follows the last "::", so "halvion::ring" becomes "ring". If demangling failed, the
  // raw type name goes through the same cut.
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

nlohmann::json LiveShotsDump(const World& world) {
  nlohmann::json list = nlohmann::json::array();
  for (const commonShot* s : world.FindObjectsOfType<commonShot>()) {
    if (!s->alive()) continue;
    nlohmann::json e = nlohmann::json::object();
    // Runs before the common keys are written, so on a clash of names the common value replaces
    // the shot's own.
    s->DumpState(e);
    const Transform& t = s->transform();
    Vector3 p = t.position();
    e["behaviour"] = BehaviourName(*s);
    e["name"] = s->gameObject().name;
    e["type"] = s->type;
    e["position"] = {p.x, p.y};
    e["heading"] = t.eulerAngles().z;
    list.push_back(std::move(e));
  }
  return list;
}

}  // namespace halvion
