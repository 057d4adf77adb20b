#pragma once
// A current world for a test, over the game's content folder or a fixture folder.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/content/resources.h"
#include "platform/scene/world.h"

namespace halvion::testing {

// The game's own content folder in the source tree.
std::filesystem::path GameContent();
// tests/fixtures/<name>.
std::filesystem::path Fixture(const std::string& name);

class TestWorld {
 public:
  // No content: objects are built by hand.
  TestWorld();
  explicit TestWorld(const std::filesystem::path& contentRoot);
  World& operator*() { return *world_; }
  World* operator->() { return world_.get(); }
  World& world() { return *world_; }
  // Runs n frames of dt seconds each.
  void Frames(int n, float dt = 1.0f / 30.0f);

 private:
  std::unique_ptr<World> world_;
};

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace halvion::testing
