/*
 * Each overridden hook appends the label, a dot and the hook's name to one vector, so calls on
 * several objects end up in a single ordered list. A Probe labelled "a" adds "a.Awake", for
 * example.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "platform/content/registry.h"
#include "platform/scene/world.h"

namespace halvion::testing {

// Nothing here empties the vector: entries stay until a caller clears it through the returned
// reference, even from one test to the next in the same process.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Probe : public Component {
 public:
  Probe() = default;
  explicit Probe(std::string l) : label(std::move(l)) {}
  std::string label = "probe";
  float speed = 0;
  Color tint;
  Ref<GameObject> wing;

  void Note(const std::string& hook) { Journal().push_back(label + "." + hook); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

inline void RegisterProbe() {
  ComponentRegistry::Global()
      .Register<Probe>("Probe")
      .Field("label", &Probe::label)
      .Field("speed", &Probe::speed)
      .Field("tint", &Probe::tint)
      .Field("wing", &Probe::wing);
}

}  // namespace halvion::testing
