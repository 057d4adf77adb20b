// An army's content fields.
#include "battle/units/amy.h"
#include "battle/units/ball.h"
#include "platform/content/registry.h"

namespace halvion {

// The strings are the keys army content uses, so they have to stay as spelled even if a member is
// renamed.
void Amy::Bind(ComponentRegistry& registry) {
  registry.Register<Amy>("Amy")
      .Field("catapult", &Amy::catapult)
      .Field("No", &Amy::No)
      .Field("cha", &Amy::cha)
      .Field("CoinGet", &Amy::CoinGet);
}

}  // namespace halvion
