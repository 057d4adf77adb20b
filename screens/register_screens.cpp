#include "screens/register_screens.h"

#include "platform/content/registry.h"
#include "screens/titol.h"

namespace halvion {
void RegisterScreenComponents(ComponentRegistry& registry) { registry.Register<titol>("titol"); }
}  // namespace halvion
