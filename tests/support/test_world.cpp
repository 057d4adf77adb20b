/*
 * Builds the worlds and scratch folders that tests run on. Constructing a world restarts the
 * random sequence from the same seed and makes that world the current one, so a second world built
 * mid-test does both again. Time moves only through Frames.
 */
#include "tests/support/test_world.h"

#include <unistd.h>

#include <atomic>

#include "platform/content/content_loader.h"
#include "platform/random.h"

namespace halvion::testing {

std::filesystem::path GameContent() { return HALVION_CONTENT_DIR; }
std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(HALVION_TEST_FIXTURES) / name;
}

TestWorld::TestWorld() : world_(std::make_unique<World>(std::make_unique<ContentLoader>(nullptr))) {
  Random::InitState(1);
  world_->MakeCurrent();
}

TestWorld::TestWorld(const std::filesystem::path& contentRoot)
    : world_(std::make_unique<World>(
          std::make_unique<ContentLoader>(std::make_shared<Resources>(contentRoot)))) {
  Random::InitState(1);
  world_->MakeCurrent();
}

void TestWorld::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) world_->Tick(dt);
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("halvion-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A process id can be reused, so a folder left by a killed run may already hold this name.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload reports failure without throwing, since an exception leaving a
  // destructor would end the test run.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace halvion::testing
