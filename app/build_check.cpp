// The content check of templates and scenes: each one built, as the game builds it.
#include <exception>
#include <string_view>

#include "app/content_check_parts.h"
#include "platform/content/content_error.h"
#include "platform/content/content_loader.h"
#include "platform/content/resources.h"
#include "platform/log.h"
#include "platform/quote.h"
#include "platform/scene/world.h"

namespace halvion {
namespace {
// Runs `build`; what it throws, and what it logs as a warning or an error (a missing sprite,
// a template that names no template), are problems of `file`. Broken pictures and sheets are
// left to the picture check, which names them once.
template <class Fn>
void Build(const std::string& file, ContentReport& report, Fn&& build) {
  Log::Capture log;
  try {
    build();
  } catch (const ContentError& e) {
    AddProblems(report, e.what());
  } catch (const std::exception& e) {
    report.problems.push_back(file + ": building fails: " + e.what());
  }
  for (const std::string& line : log.lines()) {
    std::string_view text(line);
    if (text.rfind("warning: ", 0) == 0)
      text.remove_prefix(9);
    else if (text.rfind("error: ", 0) == 0)
      text.remove_prefix(7);
    else
      continue;
    if (text.rfind("render: picture ", 0) == 0 || text.rfind("sprites/", 0) == 0) continue;
    report.problems.push_back(file + ": " + std::string(text));
  }
}
}  // namespace

void CheckTemplatesAndScenes(const std::filesystem::path& root, ContentReport& report) {
  auto resources = std::make_shared<Resources>(root);
  {
    std::unique_ptr<World> world;
    Build("settings/layers.json", report,
          [&] { world = std::make_unique<World>(std::make_unique<ContentLoader>(resources)); });
    if (!world) return;
    world->MakeCurrent();
    for (const std::string& name : resources->TemplateNames()) {
      Build("template " + QuoteInput(name), report, [&] {
        if (auto desc = resources->Template(name)) world->Instantiate(desc, nullptr, nullptr, nullptr);
      });
      ++report.templates;
    }
  }
  for (const std::string& name : resources->SceneNames()) {
    // A world of its own, so one scene's objects cannot stand in for another's.
    World world(std::make_unique<ContentLoader>(resources));
    world.MakeCurrent();
    Build("scenes/" + name + ".json", report, [&] { world.LoadSceneNow(name); });
    ++report.scenes;
  }
}

}  // namespace halvion
