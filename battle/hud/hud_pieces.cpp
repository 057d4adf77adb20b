/*
 * Picks the craft whose figures the bars show and builds child texts for the HUD. Both functions
 * can return null, so callers must check.
 */
#include "battle/hud/hud_pieces.h"

#include "battle/units/ball.h"
#include "battle/units/battle_host.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/world.h"

namespace halvion::hud {

ball* BarCraft(const BattleHost& host) {
  const std::vector<Ref<baseUnit>>& roster = host.Roster();
  if (roster.empty()) return nullptr;
  // With three slots, slot 1 is the wingman's turn; with any other count entry 0 is used. The size
  // test keeps index 1 in range.
  bool wingmanActs = host.ActingSlot() == 1 && host.SlotCount() == 3 && roster.size() > 1;
  baseUnit* u = roster[wingmanActs ? 1 : 0].get();
  auto* craft = dynamic_cast<ball*>(u);
  // A unit that is no ball, or whose Type is not 0, gives null.
  return craft && craft->Type == 0 ? craft : nullptr;
}

TextMesh* AddText(GameObject& parent, const std::string& name, Vector3 local, int fontSize, Color color) {
  GameObject* o = parent.world().CreateGameObject(name, &parent.transform());
  if (!o) return nullptr;
  o->SetLayer(parent.layer());
  o->transform().localPosition = local;
  auto* t = o->AddComponent<TextMesh>();
  t->fontSize = fontSize;
  t->characterSize = 0.1f;
  t->anchor = TextAnchor::MiddleCenter;
  t->alignment = TextAlignment::Center;
  t->color = color;
  t->sortingLayerName = "GUI";
  t->sortingOrder = 13;
  return t;
}

}  // namespace halvion::hud
