// Scenes: replacing the current one, now or at the end of the frame.
#include "platform/log.h"
#include "platform/scene/build_error.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/world.h"

namespace halvion {

// Only records the name; Tick does the replacing after EndFrame, so the last request in a frame
// wins.
void World::LoadScene(std::string_view name) { pendingScene_ = std::string(name); }

bool World::SceneExists(std::string_view name) const { return loader_ && loader_->HasScene(name); }

void World::ClearScene() {
  // Roots are gathered first because destroying nulls entries of order_, and handlers may create
  // objects that make it grow.
  std::vector<GameObject*> roots;
  for (GameObject* o : order_)
    if (o && !o->transform().parent() && !o->persistent_) roots.push_back(o);
  for (GameObject* o : roots) DestroyObjectNow(o);
  CompactComponents();
}

void World::LoadSceneNow(std::string_view name) {
  if (!loader_) throw BuildError("no scene loader to load scene \"" + std::string(name) + "\" with");
  // The old scene is cleared inside the callback, at the moment the loader picks. If BuildScene
  // throws, the systems get no SceneLoaded.
  loader_->BuildScene(*this, name, [this](const std::string& sceneName) {
    ClearScene();
    sceneName_ = sceneName;
  });
  ForEachSystem([&](WorldSystem& s) { s.SceneLoaded(*this); });
}

// Tick calls this, so a BuildError is logged here instead of escaping the frame loop.
void World::ReplaceScene(std::string_view name) {
  try {
    LoadSceneNow(name);
  } catch (const BuildError& e) {
    Log::Error(std::string("scene \"") + std::string(name) + "\" could not be loaded: " + e.what());
  }
}

}  // namespace halvion
