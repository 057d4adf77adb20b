#pragma once
// Named content under one folder:
//   templates/**/<name>.json   object trees for Instantiate (name = file name without .json)
//   scenes/<name>.json         {"name": "...", "objects": [...]}; names match without regard to case
//   settings/<name>.json       plain settings (links, layers, key maps ...)
// Everything is read once and kept. Broken files throw ContentError naming the file.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/object_desc.h"

namespace halvion {

// Bounds on content files, checked before and while they are read.
inline constexpr uintmax_t kMaxContentFileBytes = 16u << 20;  // the largest content file read
inline constexpr int kMaxJsonDepth = 256;                     // nesting of lists and objects in one file
inline constexpr size_t kMaxTemplateChain = 32;               // templates built on templates, at most

struct SceneDesc {
  std::string name;  // as the file spells it
  std::vector<std::shared_ptr<ObjectDesc>> objects;
};

class Resources {
 public:
  explicit Resources(std::filesystem::path root);
  // The content folder next to the executable, else the source tree's.
  static std::filesystem::path DefaultRoot();

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path PathOf(std::string_view relative) const { return root_ / relative; }

  // Null when no template has that name.
  std::shared_ptr<const ObjectDesc> Template(std::string_view name);
  bool HasTemplate(std::string_view name) const;
  std::vector<std::string> TemplateNames() const;
  // The template's file relative to the root ("templates/units/ene_drone.json"), empty when none.
  std::string TemplateFile(std::string_view name) const;

  std::shared_ptr<const SceneDesc> Scene(std::string_view name);
  bool HasScene(std::string_view name) const;
  std::vector<std::string> SceneNames() const;

  // The parsed settings file, or an empty object when there is none.
  const nlohmann::json& Settings(std::string_view name);

  // Reads and parses a JSON file under the root (ContentError when broken, not a regular
  // file, larger than kMaxContentFileBytes or nested deeper than kMaxJsonDepth).
  nlohmann::json ReadJson(std::string_view relative) const;

  // Something made from this content once and kept as long as it (the game's tables, which the
  // start-up checks and the game all read): `make` runs on the first call for `key` only; when
  // it throws, nothing is kept and the next call tries again. One key, one type.
  template <class T, class Make>
  const T& Kept(std::string_view key, Make&& make) {
    auto it = kept_.find(key);
    if (it == kept_.end()) it = kept_.emplace(std::string(key), std::make_shared<const T>(make())).first;
    return *static_cast<const T*>(it->second.get());
  }

 private:
  std::filesystem::path root_;
  std::map<std::string, std::filesystem::path, std::less<>> templateFiles_;
  std::map<std::string, std::filesystem::path, std::less<>> sceneFiles_;  // key: lower case
  std::map<std::string, std::shared_ptr<const ObjectDesc>, std::less<>> templates_;
  std::map<std::string, std::shared_ptr<const SceneDesc>, std::less<>> scenes_;
  std::map<std::string, nlohmann::json, std::less<>> settings_;
  std::map<std::string, std::shared_ptr<const void>, std::less<>> kept_;
  std::vector<std::string> loading_;  // templates being parsed, to catch cycles
};

}  // namespace halvion
