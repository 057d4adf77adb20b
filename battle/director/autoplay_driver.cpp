#include "battle/director/autoplay_driver.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "battle/control/autoplay.h"
#include "battle/director/main.h"
#include "platform/scene/world.h"

namespace halvion {

namespace {
// Frames a scene gets to set itself up before the driver acts in it.
constexpr int kSettleFrames = 10;
constexpr const char* kDriverName = "autoplay";

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
}  // namespace

void AutoplayDriver::Update() {
  World& w = world();
  std::string scene = Lower(w.sceneName());
  if (scene != scene_) {
    scene_ = scene;
    sceneFrames_ = 0;
  }
  ++sceneFrames_;
  const TimeState& t = w.time();
  if (scene == "main") {
    main* d = w.FindObjectOfType<main>();
    if (!d || sceneFrames_ < kSettleFrames) return;
    if (d->ismenu && !d->loadFlag) {
      if (stage) d->stagenumber = *stage;
      d->StartLoad();
    }
    // A new player's first battle starts without the stage select.
    if (!started_ && (d->loadFlag || !d->ismenu)) {
      started_ = true;
      startTime_ = t.time;
      startFrame_ = t.frameCount;
      outcomeStage = d->stagenumber;
      outcome.clear();
    }
    return;
  }
  if (scene == "clear" || scene == "gameover") {
    if (sceneFrames_ == 1 && started_) {
      outcome = scene == "clear" ? "clear" : "defeat";
      battleSeconds = t.time - startTime_;
      battleFrames = t.frameCount - startFrame_;
      resultTime_ = t.unscaledTime;
      started_ = false;
    }
    if (quitAtResult && !outcome.empty() && t.unscaledTime - resultTime_ >= resultSeconds) w.Quit();
  }
}

nlohmann::json AutoplayDriver::ToJson() const {
  return {{"outcome", outcome},
          {"stage", outcomeStage},
          {"battleSeconds", battleSeconds},
          {"battleFrames", battleFrames}};
}

AutoplayDriver& AutoplayDriver::Install(World& world) {
  control::SetAutoplay(true);
  if (AutoplayDriver* d = Find(world)) return *d;
  GameObject* o = world.CreateGameObject(kDriverName);
  world.DontDestroyOnLoad(o);
  return *o->AddComponent<AutoplayDriver>();
}

AutoplayDriver* AutoplayDriver::Find(World& world) {
  GameObject* o = world.Find(kDriverName);
  return o ? o->GetComponent<AutoplayDriver>() : nullptr;
}

}  // namespace halvion
