// The game refuses content too deep for it with exit 3 and the file's name.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>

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
  std::string command = std::string(HALVION_GAME_BINARY) + " --headless --frames 1 --scene Deep --content " +
                        (dir / "content").string() + " --data-dir " + (dir / "data").string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int raw = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(raw)) << output;
  EXPECT_EQ(WEXITSTATUS(raw), 3) << output;
  EXPECT_NE(output.find("scenes/Deep.json"), std::string::npos) << output;
}

}  // namespace
}  // namespace halvion::testing
