/*
 * Reads the render settings in one routine, for both applying and checking them. ReadSettings
 * passes each problem to a callback: ApplyRenderSettings logs it as a warning, CheckRenderSettings
 * collects it in a list, so the two find the same problems. Only a list that read whole goes on to
 * SortingLayers or Fonts.
 */
#include "platform/render/render_settings.h"

#include <functional>
#include <vector>

#include "platform/log.h"
#include "platform/quote.h"
#include "platform/render/fonts.h"
#include "platform/render/sorting_layers.h"

namespace halvion {
namespace {
using Report = std::function<void(const std::string&)>;

// A list of strings, or nothing (and a report) when the field is something else.
bool ReadNames(const nlohmann::json& settings, const char* field, const std::string& where,
               std::vector<std::string>& out, const Report& report) {
  if (!settings.contains(field)) return false;
  const auto& value = settings[field];
  bool ok = value.is_array() && !value.empty();
  // Every item is tested before the conversion below, which throws on an item that is not a
  // string; one bad item rejects the whole list.
  if (ok)
    for (const auto& item : value) ok = ok && item.is_string();
  if (!ok) {
    report(where + ": \"" + field + "\" must be a non-empty list of strings; keeping the defaults");
    return false;
  }
  out = value.get<std::vector<std::string>>();
  return true;
}

// The flags tell a list that was read from a missing or broken field, whose empty list must not
// replace the current one.
struct Read {
  bool hasLayers = false, hasFonts = false;
  std::vector<std::string> layers, fonts;
};

Read ReadSettings(const nlohmann::json& settings, const std::string& where, const Report& report) {
  Read r;
  if (!settings.is_object()) {
    report(where + ": expected an object");
    return r;
  }
  // An unknown field is only reported; the known ones are still read.
  for (auto it = settings.begin(); it != settings.end(); ++it)
    if (it.key() != "sortingLayers" && it.key() != "fonts")
      report(where + ": unknown field " + QuoteInput(it.key()));
  r.hasLayers = ReadNames(settings, "sortingLayers", where, r.layers, report);
  r.hasFonts = ReadNames(settings, "fonts", where, r.fonts, report);
  return r;
}
}  // namespace

void ApplyRenderSettings(const nlohmann::json& settings, const std::string& where) {
  Read r = ReadSettings(settings, where, [](const std::string& line) { Log::Warning(line); });
  if (r.hasLayers) SortingLayers::Configure(std::move(r.layers));
  if (r.hasFonts) Fonts::SetCandidates(std::move(r.fonts));
}

std::vector<std::string> CheckRenderSettings(const nlohmann::json& settings, const std::string& where) {
  std::vector<std::string> problems;
  ReadSettings(settings, where, [&](const std::string& line) { problems.push_back(line); });
  return problems;
}

}  // namespace halvion
