/*
 * Collects the state of the share buttons in the world, together with the system's report of the
 * last share, as JSON.
 */
#include "sharing/share_dump.h"

#include <nlohmann/json.hpp>

#include "platform/scene/world.h"
#include "platform/system/share.h"
#include "sharing/tweet.h"

namespace halvion {
nlohmann::json ShareDump(World& world) {
  using nlohmann::json;
  json buttons = json::array();
  for (const Tweet* t : world.FindObjectsOfType<Tweet>())
    buttons.push_back({{"step", t->step}, {"shares", t->shares}, {"picture", t->picture}, {"gift", t->gift}});
  if (buttons.empty()) return nullptr;
  // This report comes from System and not from a button, so there is one `last` however many
  // buttons are listed.
  const System::ShareReport& last = System::lastShare();
  return {{"buttons", buttons},
          {"last", {{"how", last.how}, {"picture", last.picture}, {"text", last.text}}}};
}
}  // namespace halvion
