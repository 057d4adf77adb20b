/*
 * Looks up a slot of the aircraft table in two ways: whether its unit has a template, and what the
 * `name` field of that template's "ball" component says. Both functions check the tables, the
 * resources, the index range and an empty unit name before they ask for a template.
 */
#include "sharing/aircraft_name.h"

#include "platform/content/content_error.h"
#include "platform/content/object_desc.h"
#include "platform/content/resources.h"
#include "platform/scene/world.h"
#include "state/common_data.h"

namespace halvion {
bool AircraftExists(World& world, int i) {
  const commonData* tables = commonData::GetInstance();
  Resources* resources = world.resources();
  if (!tables || !resources || i < 0 || i >= static_cast<int>(tables->plBalls.size())) return false;
  const std::string& unit = tables->plBalls[i].name;
  return !unit.empty() && resources->HasTemplate(unit);
}

std::string AircraftName(World& world, int i) {
  const commonData* tables = commonData::GetInstance();
  Resources* resources = world.resources();
  if (!tables || !resources || i < 0 || i >= static_cast<int>(tables->plBalls.size())) return {};
  const std::string& unit = tables->plBalls[i].name;
  if (unit.empty() || !resources->HasTemplate(unit)) return {};
  // A ContentError raised while the template is read ends in the same "" as a missing field, so
  // callers need no handler for it.
  try {
    auto desc = resources->Template(unit);
    if (!desc) return {};
    for (const ComponentDesc& c : desc->components) {
      if (c.type != "ball") continue;
      auto it = c.fields.find("name");
      // A "ball" whose `name` is absent or not a string is passed over, and the search goes on to
      // the next component.
      if (it != c.fields.end() && it->is_string()) return it->get<std::string>();
    }
  } catch (const ContentError&) {
  }
  return {};
}
}  // namespace halvion
