// The game binary run headless, as scenario tests and bug reports run it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

struct RunResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};

RunResult RunGame(const std::string& arguments) {
  std::string command = std::string(HALVION_GAME_BINARY) + " " + arguments + " 2>&1";
  RunResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
  int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

TEST(HeadlessRun, StartsAtTheTitleAndDumpsItsState) {
  TempDir dir;
  RunResult r = RunGame("--headless --frames 45 --data-dir " + dir.path().string() + " --dump " +
                        (dir / "dump.json").string());
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json dump = ReadJson(dir / "dump.json");
  EXPECT_EQ(dump["scene"], "titol");
  EXPECT_EQ(dump["frame"], 45);
  EXPECT_NEAR(dump["time"].get<double>(), 1.5, 1e-4) << "45 frames of exactly 1/30 s";
}

TEST(HeadlessRun, SameSeedSameDump) {
  TempDir a, b;
  for (TempDir* d : {&a, &b}) {
    RunResult r = RunGame("--headless --frames 30 --seed 7 --now \"03/04/2026 05:06:07\" --data-dir " +
                          d->path().string() + " --dump " + (*d / "dump.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
  }
  EXPECT_EQ(ReadJson(a / "dump.json"), ReadJson(b / "dump.json"));
}

TEST(HeadlessRun, BadStartsEndWithAMessageAndAStatus) {
  TempDir dir;
  struct Case {
    std::string arguments;
    int status;
    std::string mentions;
  };
  const Case cases[] = {
      {"--frames x", 2, "whole number"},
      {"--scene Nowhere", 2, "no scene \"Nowhere\""},
      {"--content " + Fixture("broken").string() + " --scene broken", 3, "broken content"},
      {"--content /nonexistent/folder", 3, "content folder not found"},
  };
  for (const Case& c : cases) {
    RunResult r = RunGame("--headless --frames 1 --data-dir " + dir.path().string() + " " + c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.arguments << "\n" << r.output;
  }
}

TEST(HeadlessRun, HelpListsEveryOption) {
  RunResult r = RunGame("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--headless", "--data-dir", "--lang", "--seed", "--frames", "--scene", "--dump",
                             "--screenshot", "--script"})
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace halvion::testing
