#pragma once
// The toolkit's part of the --dump: the shared button state, the live screen buttons, the
// open message boxes and the fade. Keys are listed in the README ("The dump").
#include <nlohmann/json_fwd.hpp>

namespace halvion {
class World;
nlohmann::json UiDump(World& world);
}  // namespace halvion
