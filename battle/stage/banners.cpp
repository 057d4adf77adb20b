/*
 * Slides the two turn banners by easing their local x from wherever the scene placed them, with
 * the progress capped at 1. The start banner also reports to the battle host when done and removes
 * itself, while the enemy banner stays at x = 0.
 */
#include "battle/stage/banners.h"

#include <algorithm>

#include "battle/units/battle_host.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween.h"

namespace halvion {

void bar::Start() { startX_ = transform().localPosition.x; }

void bar::Update() {
  elapsed_ += Time::deltaTime();
  float t = std::min(elapsed_ / kShowTime, 1.0f);
  transform().localPosition.x = Easing::Ease(EaseType::easeInBack, startX_, 10, t);
  if (elapsed_ >= kShowTime) {
    if (BattleHost* host = FindBattleHost(world())) host->StartBannerDone();
    world().Destroy(&gameObject());
    elapsed_ = -1e9f;  // once
  }
}

void enemyTrun::Start() {
  startX_ = transform().localPosition.x;
  // The thinking mark pulses while the enemies take their turn.
  if (GameObject* sikou = world().Find("sikou"))
    Tween::ScaleTo(*sikou, Axes{.y = 0.0f},
                   {.time = kSlideTime, .easetype = EaseType::easeInBack, .looptype = LoopType::loop});
}

void enemyTrun::Update() {
  // Tested before the time is added, so the frame that passes 1.1 s still runs and lands exactly
  // on 0.
  if (elapsed_ >= kSlideTime) return;
  elapsed_ += Time::deltaTime();
  float t = std::min(elapsed_ / kSlideTime, 1.0f);
  transform().localPosition.x = Easing::Ease(EaseType::easeInBack, startX_, 0, t);
}

}  // namespace halvion
