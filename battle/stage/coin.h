#pragma once
// A pickup on the field: gold for the battle's reward or a repair of 200 life. Only a
// player-side unit ("plBall") picks it up; it is gone after the first touch.
#include <string>
#include <vector>

#include "platform/content/registry.h"
#include "platform/scene/component.h"
#include "state/game_enums.h"

namespace halvion {

class coin : public Component {
 public:
  // Its content fields, for the component registry.
  static void Bind(ComponentRegistry& registry);
  Item item = Item::Coin;
  int coinType = 0;                     // kind: picture and gold
  std::vector<std::string> coinSprite;  // pictures by kind, "sheet/name"

  int CoinType() const { return coinType; }
  // Sets the kind and its picture.
  void SetCoinType(int type);

  void Start() override;
  void OnTriggerEnter2D(const Collision2D& c) override;

 private:
  bool taken_ = false;
};

}  // namespace halvion
