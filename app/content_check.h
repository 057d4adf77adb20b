#pragma once
// The content check: reads and builds the files of a content folder and lists every problem,
// one a line, by file and field.
//   the start check   settings files, tables and the sound manifest; any problem stops the start
//   the whole check   (--check-content) the above, every template and scene built, every
//                     picture (sprite sheets, plain pictures, masks) and sound decoded
#include <filesystem>
#include <string>
#include <vector>

namespace halvion {
class Resources;

struct ContentReport {
  std::vector<std::string> problems;  // "file: field: what is wrong"
  // What was looked at, so a check that found nothing to read does not pass as sound.
  int settings = 0, tables = 0, templates = 0, scenes = 0, pictures = 0, sounds = 0;
  bool ok() const { return problems.empty(); }
};

ContentReport CheckStartContent(Resources& resources);
// Component types must be registered first (content names them).
ContentReport CheckAllContent(const std::filesystem::path& root);

}  // namespace halvion
