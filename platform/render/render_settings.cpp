#include "platform/render/render_settings.h"

#include <vector>

#include "platform/log.h"
#include "platform/render/fonts.h"
#include "platform/render/sorting_layers.h"

namespace halvion {
namespace {
// A list of strings, or nothing (and a log line) when the field is something else.
bool ReadNames(const nlohmann::json& settings, const char* field, const std::string& where,
               std::vector<std::string>& out) {
  if (!settings.contains(field)) return false;
  const auto& value = settings[field];
  bool ok = value.is_array() && !value.empty();
  if (ok)
    for (const auto& item : value) ok = ok && item.is_string();
  if (!ok) {
    Log::Warning(where + ": \"" + field + "\" must be a non-empty list of strings; keeping the defaults");
    return false;
  }
  out = value.get<std::vector<std::string>>();
  return true;
}
}  // namespace

void ApplyRenderSettings(const nlohmann::json& settings, const std::string& where) {
  if (!settings.is_object()) return;
  std::vector<std::string> names;
  if (ReadNames(settings, "sortingLayers", where, names)) SortingLayers::Configure(std::move(names));
  std::vector<std::string> fonts;
  if (ReadNames(settings, "fonts", where, fonts)) Fonts::SetCandidates(std::move(fonts));
}

}  // namespace halvion
