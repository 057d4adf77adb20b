// The content check of the settings files, the tables and the sound manifest: what must be
// sound before the game starts.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/content_check_parts.h"
#include "platform/content/content_error.h"
#include "platform/content/resources.h"
#include "platform/input/input_settings.h"
#include "platform/physics/layer_matrix.h"
#include "platform/quote.h"
#include "platform/render/render_settings.h"
#include "platform/scene/layers.h"
#include "platform/system/links.h"
#include "sharing/register_sharing.h"
#include "state/game_tables.h"

namespace halvion {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// The layer names, or nothing (with the problems reported) when the file is broken.
void CheckLayers(const json& settings, ContentReport& report) {
  const std::string where = "settings/layers.json";
  if (!settings.is_object()) {
    report.problems.push_back(where + ": expected an object with a \"layers\" list");
    return;
  }
  for (auto it = settings.begin(); it != settings.end(); ++it)
    if (it.key() != "layers") report.problems.push_back(where + ": unknown field " + QuoteInput(it.key()));
  // A file without the list is no problem; the layer names then stay as they are.
  if (!settings.contains("layers")) return;
  const json& list = settings["layers"];
  if (!list.is_array() || list.size() > 32) {
    report.problems.push_back(where + ": layers: expected a list of at most 32 names");
    return;
  }
  // Collected in full before Configure is called, so a list with one bad entry changes no layer
  // name.
  std::vector<std::string> names;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_string()) {
      report.problems.push_back(where + ": layers[" + std::to_string(i) + "]: expected a text");
      return;
    }
    names.push_back(list[i].get<std::string>());
  }
  // The physics settings name these layers.
  Layers::Configure(names);
}

// Runs one settings reader; a file that is not JSON at all is one problem.
template <class Fn>
void WithSettings(Resources& resources, const char* name, ContentReport& report, Fn&& check) {
  // The count goes up once the file has been read, before its content is checked: a file with
  // wrong fields still counts, one that cannot be read does not. A ContentError thrown by `check`
  // is reported in the same way.
  try {
    const json& settings = resources.Settings(name);
    ++report.settings;
    check(settings);
  } catch (const ContentError& e) {
    AddProblems(report, e.what());
  }
}
}  // namespace

// Each reader has its own catch, so one broken file does not hide the problems of the next. The
// order matters in one place: layers come before physics, whose settings refer to layers by the
// names CheckLayers has just configured.
void CheckSettings(Resources& resources, ContentReport& report) {
  try {
    Links::Load(resources);
    ++report.settings;
  } catch (const ContentError& e) {
    AddProblems(report, e.what());
  }
  try {
    LoadCodeSettings(resources);
  } catch (const ContentError& e) {
    AddProblems(report, e.what());
  }
  WithSettings(resources, "layers", report, [&](const json& s) { CheckLayers(s, report); });
  WithSettings(resources, "physics", report, [&](const json& s) {
    // The matrix is thrown away afterwards; loading it serves only to collect the problems.
    physics::LayerMatrix matrix;
    matrix.Load(s, "settings/physics.json", &report.problems);
  });
  WithSettings(resources, "render", report, [&](const json& s) {
    for (std::string& p : CheckRenderSettings(s, "settings/render.json"))
      report.problems.push_back(std::move(p));
  });
  WithSettings(resources, "input", report,
               [&](const json& s) { InputSettings::FromJson(s, "settings/input.json", report.problems); });
  // Any other settings file is at least readable JSON.
  std::error_code ec;
  // If the folder cannot be opened, the error code leaves an empty range and the loop does
  // nothing. The six names skipped below were handled above and would otherwise be read and
  // reported twice; a new reader above needs its name added there.
  for (const auto& entry : fs::directory_iterator(resources.PathOf("settings"), ec)) {
    std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".json" || stem == "links" || stem == "codes" || stem == "layers" ||
        stem == "physics" || stem == "render" || stem == "input")
      continue;
    // The empty check is enough, since reading the file is what throws on bad JSON.
    WithSettings(resources, stem.c_str(), report, [](const json&) {});
  }
}

// A content folder without tables passes here with no problem and a count of zero.
void CheckTables(Resources& resources, ContentReport& report) {
  std::error_code ec;
  if (!fs::is_directory(resources.PathOf("tables"), ec)) return;
  try {
    // Called for its exception, not its result. CheckPlayable makes the same call and returns
    // silently on failure, relying on the problems being listed here.
    KeptGameTables(resources, "tables");
  } catch (const ContentError& e) {
    AddProblems(report, e.what());
  }
  for (const auto& entry : fs::directory_iterator(resources.PathOf("tables"), ec))
    if (entry.path().extension() == ".json") ++report.tables;
}

// Empty both when the manifest is absent and when it is broken, but only a broken one adds
// problems. CheckSounds accepts an empty manifest and then decodes just the `.wav` files it finds
// under `sounds`.
std::optional<SoundManifest> CheckSoundManifest(Resources& resources, ContentReport& report) {
  std::error_code ec;
  if (!fs::exists(resources.PathOf(kSoundManifest), ec)) return std::nullopt;
  try {
    return ReadSoundManifest(resources, kSoundManifest);
  } catch (const ContentError& e) {
    AddProblems(report, e.what());
    return std::nullopt;
  }
}

}  // namespace halvion
