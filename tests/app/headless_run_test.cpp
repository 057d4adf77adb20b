// The game binary run headless, as scenario tests and bug reports run it.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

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

// A PNG's pixels as RGBA bytes (empty when it cannot be read).
std::vector<uint8_t> ReadPicture(const std::filesystem::path& path) {
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::vector<uint8_t> bytes;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    bytes.insert(bytes.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return bytes;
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

// The showcase draws particles and noise from the seeded source; a script presses keys and
// drags the pointer. The same seed gives the same dump and the same pictures, whether every
// frame is drawn or only those whose picture is saved; another seed gives other pictures.
TEST(HeadlessRun, SameSeedSameDumpAndPicturesDrawnOrNot) {
  TempDir dir;
  {
    std::ofstream script(dir / "run.txt");
    script << "frame 3 key down space\n"
              "frame 4 key up space\n"
              "frame 10 pointer down 300 200\n"
              "frame 20 pointer move 600 300\n"
              "frame 25 pointer up 600 300\n"
              "frame 40 key down z\n"
              "frame 41 key up z\n"
              "frame 77 screenshot "
           << (dir / "mid$.png").string() << "\n";
  }
  struct Run {
    const char* name;
    int seed;
    bool everyFrame;
  };
  const Run runs[] = {{"a", 7, false}, {"b", 7, true}, {"c", 7, false}, {"d", 8, false}};
  for (const Run& run : runs) {
    // The script names its picture "mid$.png"; each run gets its own copy of the script.
    std::ifstream in(dir / "run.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.replace(text.find('$'), 1, run.name);
    const std::filesystem::path script = dir / (std::string(run.name) + ".txt");
    std::ofstream(script) << text;
    RunResult r =
        RunGame(std::string("--headless --scene showcase --frames 120 --seed ") + std::to_string(run.seed) +
                (run.everyFrame ? " --draw-every-frame" : "") + " --now \"03/04/2026 05:06:07\"" +
                " --script " + script.string() + " --data-dir " + (dir / run.name).string() + " --dump " +
                (dir / (std::string(run.name) + ".json")).string() + " --screenshot " +
                (dir / (std::string(run.name) + "-end.png")).string());
    ASSERT_EQ(r.status, 0) << run.name << "\n" << r.output;
  }
  auto picture = [&](const std::string& file) { return ReadPicture(dir / file); };
  for (const char* name : {"b", "c"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadJson(dir / "a.json"), ReadJson(dir / (std::string(name) + ".json")));
    EXPECT_EQ(picture("mida.png"), picture("mid" + std::string(name) + ".png"));
    EXPECT_EQ(picture("a-end.png"), picture(std::string(name) + "-end.png"));
  }
  EXPECT_EQ(ReadJson(dir / "a.json")["frame"], 120);
  EXPECT_NE(picture("mida.png"), picture("midd.png")) << "the picture does not follow the seed";
  EXPECT_NE(picture("mida.png"), picture("a-end.png")) << "the two pictures are of different frames";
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

TEST(HeadlessRun, ScriptsDriveDumpsScreenshotsAndTheEnd) {
  TempDir dir;
  {
    std::ofstream script(dir / "run.txt");
    script << "frame 5 key down space\n"
              "frame 6 key up space\n"
              "at 0.5 pointer down 480 272\n"
              "frame 17 pointer up 480 272\n"
              "frame 18 dump "
           << (dir / "mid.json").string()
           << "\n"
              "frame 19 screenshot "
           << (dir / "shot.png").string()
           << "\n"
              "frame 20 quit\n";
  }
  for (int run = 0; run < 2; ++run) {
    std::string dump = (dir / ("end" + std::to_string(run) + ".json")).string();
    RunResult r = RunGame("--headless --frames 500 --script " + (dir / "run.txt").string() + " --data-dir " +
                          dir.path().string() + " --dump " + dump);
    ASSERT_EQ(r.status, 0) << r.output;
  }
  EXPECT_EQ(ReadJson(dir / "mid.json")["frame"], 18);
  EXPECT_EQ(ReadJson(dir / "end0.json")["frame"], 20) << "the script's quit ends the run";
  EXPECT_EQ(ReadJson(dir / "end0.json"), ReadJson(dir / "end1.json"));
  EXPECT_GT(std::filesystem::file_size(dir / "shot.png"), 1000u);
}

TEST(HeadlessRun, ABrokenScriptNamesItsLine) {
  TempDir dir;
  {
    std::ofstream script(dir / "bad.txt");
    script << "frame 1 key down space\nframe two key up space\n";
  }
  RunResult r = RunGame("--headless --frames 5 --script " + (dir / "bad.txt").string() + " --data-dir " +
                        dir.path().string());
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
}

TEST(HeadlessRun, ADamagedSaveStartsFreshAndIsKept) {
  TempDir dir;
  const std::string damaged = "{\"score\": 5000, \"unlock0\": 1, \"cha";  // cut off mid-write
  {
    std::ofstream save(dir / "prefs.json", std::ios::binary);
    save << damaged;
  }
  RunResult r = RunGame("--headless --frames 5 --data-dir " + dir.path().string() + " --dump " +
                        (dir / "dump.json").string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(ReadJson(dir / "dump.json")["record"]["score"], 10) << "a fresh installation's gold";
  std::ifstream kept(dir / "prefs.json.damaged-1", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, damaged) << "the damaged save is moved aside, never lost";
  std::ifstream log(dir / "halvion.log");
  std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(logText.find("damaged-1"), std::string::npos) << logText;
}

TEST(HeadlessRun, HelpListsEveryOption) {
  RunResult r = RunGame("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--headless", "--data-dir", "--lang", "--seed", "--frames", "--scene", "--dump",
                             "--screenshot", "--script", "--draw-every-frame"})
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace halvion::testing
