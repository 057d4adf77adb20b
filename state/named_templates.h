#pragma once
// Looking up effect templates by resource name for the registries.
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/registry.h"

namespace halvion {

class World;

// A registry field and the resource name it is loaded from.
struct NamedTemplate {
  TemplateRef* field;
  std::string_view resource;
};

// Sets each field to its template when the world's content has it; a missing one stays empty
// and gets one log line naming `owner` and the resource. Without a content folder at all
// nothing is loaded and one line says so. Returns how many were found.
int LoadNamedTemplates(World& world, std::string_view owner, const std::vector<NamedTemplate>& list);

}  // namespace halvion
