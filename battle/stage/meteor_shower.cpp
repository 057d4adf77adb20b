/*
 * Counts game time down in Update and asks the battle host for a meteor whenever the wait runs
 * out; outside a running, uncleared fight the countdown stands still.
 */
#include "battle/stage/meteor_shower.h"

#include "battle/units/battle_host.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace halvion {

void MeteorShower::Bind(ComponentRegistry& registry) {
  registry.Register<MeteorShower>("MeteorShower").Field("interval", &MeteorShower::interval);
}

void MeteorShower::Update() {
  BattleHost* host = FindBattleHost(world());
  if (!host || !host->Fighting() || host->Cleared()) return;
  wait_ -= Time::deltaTime();
  if (wait_ > 0) return;
  host->Meteo();
  wait_ = interval;
}

}  // namespace halvion
