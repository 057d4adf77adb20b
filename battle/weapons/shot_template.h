#pragma once
// The values a shot template sets, read without making a copy of it (the bullet storms take
// their timing from the template itself). Each template is read once per content folder.
#include "platform/content/registry.h"

namespace halvion {

class World;
class commonShot;

// The template's shot record with its fields applied, or null when the template is missing or
// carries no shot. Reference fields are left empty.
const commonShot* ShotTemplate(World& world, const TemplateRef& bullet);

}  // namespace halvion
