/*
 * Plays battles unattended by checking the current scene on each Update. In the battle scene it
 * picks a stage, starts the load and resets its counters, then watches the turn index for rounds
 * that change nothing. A result scene or a stalemate goes through Finish, which records the battle
 * and clears started_, the flag that separates a running battle from a finished one. The driver's
 * object persists across scene loads, so the battle list and counters carry over.
 */
#include "battle/director/autoplay_driver.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "battle/control/autoplay.h"
#include "battle/director/main.h"
#include "battle/units/ball.h"
#include "battle/units/base_unit.h"
#include "platform/scene/world.h"
#include "state/global_param.h"
#include "ui/message_box.h"

namespace halvion {

namespace {
// Frames a scene gets to set itself up before the driver acts in it.
constexpr int kSettleFrames = 10;
constexpr const char* kDriverName = "autoplay";

std::string Lower(std::string s) {
  // The parameter is unsigned char because tolower is undefined for negative char values.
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
  CloseMessageBoxes();
  // Finish sets outcome and clears started_, so this holds only between a result and the next
  // battle. Unscaled time keeps the wait running at time scale 0.
  if (!outcome.empty() && !started_ && quitAtResult && t.unscaledTime - resultTime_ >= resultSeconds) {
    w.Quit();
    return;
  }
  if (scene == "main") {
    main* d = w.FindObjectOfType<main>();
    if (!d || sceneFrames_ < kSettleFrames) return;
    if (givenUp_) {
      // After a stalemate the old battle may still be on screen with started_ false. Without this
      // wait the code below would count it as a new battle.
      if (!d->ismenu || d->loadFlag) return;
      givenUp_ = false;
    }
    if (d->ismenu && !d->loadFlag) {
      // An explicit stage wins over campaign order; with neither, the director's current selection
      // stays.
      if (stage)
        d->stagenumber = *stage;
      else if (campaign)
        d->stagenumber = NextStage(GlobalParam::GetInstance()->clear, d->maxstage);
      d->StartLoad();
    }
    // A new player's first battle starts without the stage select.
    if (!started_ && (d->loadFlag || !d->ismenu)) {
      started_ = true;
      startTime_ = t.time;
      if (const GlobalParam* r = GlobalParam::GetInstance()) startGold_ = r->score;
      startFrame_ = t.frameCount;
      outcomeStage = d->stagenumber;
      outcome.clear();
      // With -1, the first look at turn 0 counts as a player's turn begun but not as a finished
      // round.
      lastTrun_ = -1;
      roundLives_ = -1;
      quietRounds_ = 0;
      turns_ = 0;
      aircraft_ = GlobalParam::GetInstance()->cha;
      enemyLives_.clear();
      missRounds_ = 0;
    }
    if (started_) WatchStalemate(*d);
    return;
  }
  if ((scene == "clear" || scene == "gameover") && sceneFrames_ == 1 && started_)
    Finish(scene == "clear" ? "clear" : "defeat");
}

void AutoplayDriver::Finish(const std::string& how) {
  const TimeState& t = world().time();
  outcome = how;
  battleSeconds = t.time - startTime_;
  battleFrames = t.frameCount - startFrame_;
  resultTime_ = t.unscaledTime;
  // Cleared here so that later frames of the same result are not recorded as another battle.
  started_ = false;
  const GlobalParam* r = GlobalParam::GetInstance();
  battles.push_back({outcomeStage, aircraft_, how, battleSeconds, turns_, how == "clear" ? r->getGold : 0,
                     r->score, r->maxScore, startGold_});
}

void AutoplayDriver::WatchStalemate(const main& d) {
  if (!d.Fighting() || d.Frozen()) return;
  int trun = d.Trun;
  // A round ends when the index returns to 0 from a later slot, as in 0, 1, 2, 0. Further frames
  // spent at 0 do not count again.
  bool roundDone = trun == 0 && lastTrun_ > 0;
  if (trun == 0 && lastTrun_ != 0) {
    ++turns_;
    CloseIn(d);
  }
  lastTrun_ = trun;
  if (!roundDone) return;
  double lives = 0;
  for (const Ref<baseUnit>& u : d.allBalls)
    if (const baseUnit* unit = u.get(); unit && unit->alive()) lives += unit->life;
  // Compares the summed life of living units with the sum at the previous round's end. One
  // differing sum restarts the count of quiet rounds.
  quietRounds_ = lives == roundLives_ ? quietRounds_ + 1 : 0;
  roundLives_ = lives;
  if (quietRounds_ < kStalemateRounds) return;
  Finish("stalemate");
  givenUp_ = true;
  // Without a quit self-play goes back to the hangar, as after a defeat: the sortie used its
  // machine, so the hangar chooses the aircraft again before the stage is picked again.
  if (!quitAtResult) world().LoadScene("menu");
}

void AutoplayDriver::CloseIn(const main& d) {
  // Did the round since the player's last turn hurt an enemy (a life lower, or a unit gone)?
  bool hurt = enemyLives_.empty();
  for (const auto& [ref, life] : enemyLives_) {
    const baseUnit* u = ref.get();
    if (!u || !u->alive() || u->life < life) hurt = true;
  }
  enemyLives_.clear();
  for (const Ref<baseUnit>& ref : d.allBalls)
    if (const baseUnit* u = ref.get(); u && u->alive() && u->Type != 0)
      enemyLives_.emplace_back(ref, u->life);
  missRounds_ = hurt ? 0 : missRounds_ + 1;
  ball* craft = d.allBalls.empty() ? nullptr : dynamic_cast<ball*>(d.allBalls[0].get());
  if (!craft || missRounds_ < kMissRounds) return;
  // Restarting the count gives the new distance another kMissRounds rounds. A range of 6 thus goes
  // to 3, 1.5 and 0.75, and then to 0 if the target is weakened.
  missRounds_ = 0;
  const baseUnit* target = craft->tgtBall.get();
  bool weakened = target && target->life < target->maxLife * target->hokakuRitu;
  if (craft->attackRange > kNearestRange)
    craft->attackRange = std::max(kNearestRange, craft->attackRange / 2);
  else if (weakened)
    craft->attackRange = 0;
}

void AutoplayDriver::CloseMessageBoxes() {
  // A question box belongs to its screen, which answers it in self-play itself.
  for (messageBox* box : world().FindObjectsOfType<messageBox>())
    if (box->ViewFlag && !box->Mode && box->keyLock > 1) box->NextMessage();
}

nlohmann::json AutoplayDriver::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Battle& b : battles)
    list.push_back({{"stage", b.stage},
                    {"aircraft", b.aircraft},
                    {"outcome", b.outcome},
                    {"gameSeconds", b.gameSeconds},
                    {"turns", b.turns},
                    {"reward", b.reward},
                    {"gold", b.gold},
                    {"maxScore", b.maxScore},
                    {"startGold", b.startGold}});
  // The top-level fields describe the latest battle, while the list holds each finished one.
  return {{"outcome", outcome},           {"stage", outcomeStage}, {"battleSeconds", battleSeconds},
          {"battleFrames", battleFrames}, {"turns", turns_},       {"missRounds", missRounds_},
          {"battles", std::move(list)}};
}

AutoplayDriver& AutoplayDriver::Install(World& world) {
  control::SetAutoplay(true);
  // An existing driver is returned as it is, so a repeated call keeps its settings and battle
  // list.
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
