// The game refuses content too deep for it with exit 3 and the file's name.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/app/game_process.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

TEST(ContentLimits, TheGameExitsThreeNamingTheFile) {
  TempDir dir;
  std::filesystem::create_directories(dir / "content/scenes");
  // The start check wants the links file; with it the scene is the only thing wrong.
  std::filesystem::create_directories(dir / "content/settings");
  std::filesystem::copy_file(std::filesystem::path(HALVION_CONTENT_DIR) / "settings/links.json",
                             dir / "content/settings/links.json");
  std::string deep;
  for (int i = 0; i < 22000; ++i) deep += R"({"name": "n", "children": [)";
  for (int i = 0; i < 22000; ++i) deep += "]}";
  std::ofstream(dir / "content/scenes/Deep.json") << R"({"name": "Deep", "objects": [)" << deep << "]}";
  RunResult r = RunGame("--headless --frames 1 --scene Deep --content " + (dir / "content").string() +
                        " --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.status, 3) << r.output;
  EXPECT_NE(r.output.find("scenes/Deep.json"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace halvion::testing
