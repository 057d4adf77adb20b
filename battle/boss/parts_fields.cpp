// A boss part's content fields, as the boss template gives them.
#include "battle/boss/parts.h"
#include "platform/content/registry.h"

namespace halvion {

void parts::Bind(ComponentRegistry& registry) {
  registry.Register<parts>("parts")
      .Field<float>("maxLife", &parts::maxLife)
      .Field("prBullet", &parts::prBullet)
      .Field("prWaza", &parts::prWaza)
      .Field("subBullet", &parts::subBullet)
      .Field("subWaza", &parts::subWaza)
      .Field<int>("speedLevel", &parts::speedLevel)
      .Field<int>("damegeLevel", &parts::damegeLevel)
      .Field<int>("rapidLevel", &parts::rapidLevel);
}

}  // namespace halvion
