/*
 * Fills a registry's template fields from a list of field and name pairs, looking each name up by
 * itself so that one miss does not stop the rest.
 */
#include "state/named_templates.h"

#include <string>

#include "platform/content/resources.h"
#include "platform/log.h"
#include "platform/scene/world.h"

namespace halvion {

int LoadNamedTemplates(World& world, std::string_view owner, const std::vector<NamedTemplate>& list) {
  Resources* resources = world.resources();
  if (!resources) {
    // Cleared here as well, so no field keeps a template from an earlier load.
    for (const NamedTemplate& t : list) *t.field = {};
    Log::Warning(std::string(owner) + ": no content folder, its effect templates are not loaded");
    return 0;
  }
  int found = 0;
  for (const NamedTemplate& t : list) {
    if (resources->HasTemplate(t.resource)) {
      *t.field = TemplateRef{std::string(t.resource)};
      ++found;
    } else {
      *t.field = {};
      Log::Warning(std::string(owner) + ": template \"" + std::string(t.resource) + "\" not found; skipped");
    }
  }
  return found;
}

}  // namespace halvion
