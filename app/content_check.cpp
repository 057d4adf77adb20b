#include "app/content_check.h"

#include <set>
#include <sstream>

#include "app/content_check_parts.h"
#include "platform/content/content_error.h"
#include "platform/content/resources.h"

namespace halvion {

void AddProblems(ContentReport& report, const std::string& lines) {
  std::istringstream in(lines);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) report.problems.push_back(line);
}

ContentReport CheckStartContent(Resources& resources) {
  ContentReport report;
  CheckSettings(resources, report);
  CheckTables(resources, report);
  CheckSoundManifest(resources, report);
  // Without these a battle never ends or a won one is stuck: the game does not start. Content
  // with no stages table at all plays no battle (a test's scene alone) and is left as it is.
  std::error_code ec;
  if (report.ok() && std::filesystem::exists(resources.PathOf("tables/stages.json"), ec))
    CheckPlayable(resources, report);
  return report;
}

ContentReport CheckAllContent(const std::filesystem::path& root) {
  ContentReport report;
  std::shared_ptr<Resources> resources;
  try {
    resources = std::make_shared<Resources>(root);
  } catch (const ContentError& e) {
    AddProblems(report, e.what());
    return report;
  }
  CheckSettings(*resources, report);
  CheckTables(*resources, report);
  std::optional<SoundManifest> manifest = CheckSoundManifest(*resources, report);
  CheckPlayable(*resources, report);
  CheckShotsAndSprites(*resources, report);
  CheckFonts(*resources, report);
  CheckTemplatesAndScenes(root, report);
  CheckPictures(root, report);
  CheckSounds(root, manifest, report);
  // A table that every scene reads is named once for each; the same line is listed once.
  std::set<std::string> seen;
  std::erase_if(report.problems, [&](const std::string& p) { return !seen.insert(p).second; });
  return report;
}

}  // namespace halvion
