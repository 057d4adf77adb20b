// Every way the game ends writes the player record when it changed: the frames running out,
// a script's quit, escape on the title, SIGTERM and SIGINT. Run through the game binary.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/game.h"
#include "app/options.h"
#include "tests/app/game_process.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

struct ExitPath {
  const char* label;
  std::string script;  // empty: none
  std::vector<std::string> args;
  int signal = 0;         // sent once the title has opened the record
  int expectedFrame = 0;  // the last frame, when the run dumps its state
};

void PrintTo(const ExitPath& p, std::ostream* os) { *os << p.label; }

class ExitSave : public ::testing::TestWithParam<ExitPath> {};

TEST_P(ExitSave, TheRecordIsWrittenAndTheNextRunReadsIt) {
  const ExitPath& path = GetParam();
  TempDir dir;
  std::vector<std::string> args{"--headless", "--seed", "5", "--data-dir", dir.path().string()};
  args.insert(args.end(), path.args.begin(), path.args.end());
  if (!path.script.empty()) {
    std::ofstream(dir / "run.txt") << path.script;
    args.insert(args.end(), {"--script", (dir / "run.txt").string()});
  }
  if (path.expectedFrame) args.insert(args.end(), {"--dump", (dir / "end.json").string()});
  {
    GameProcess game(args, dir / "output.txt");
    ASSERT_TRUE(game.started());
    if (path.signal) {
      ASSERT_TRUE(WaitForText(dir / "halvion.log", "title: record open")) << ReadText(dir / "output.txt");
      game.Signal(path.signal);
    }
    ASSERT_EQ(game.Wait(), 0) << ReadText(dir / "output.txt");
  }
  if (path.expectedFrame)
    EXPECT_EQ(nlohmann::json::parse(ReadText(dir / "end.json"))["frame"], path.expectedFrame);
  if (path.signal)
    EXPECT_TRUE(WaitForText(dir / "halvion.log", "ending on SIG", 1s)) << ReadText(dir / "halvion.log");

  // A fresh record drew its id and started its accrual: both are kept.
  ASSERT_TRUE(fs::exists(dir / "prefs.json")) << ReadText(dir / "output.txt");
  nlohmann::json saved = nlohmann::json::parse(ReadText(dir / "prefs.json"));
  EXPECT_EQ(saved["unlock0"], 1);
  EXPECT_EQ(saved["date"], "01/01/2026 12:00:00") << "the headless calendar's start";
  int id = saved["id"].get<int>();
  EXPECT_GE(id, 2);
  EXPECT_LE(id, 254);

  // The next run, with another seed that would draw another id, reads the same record and,
  // changing nothing, leaves the file as it is.
  auto writtenAt = fs::last_write_time(dir / "prefs.json");
  GameProcess next({"--headless", "--seed", "99", "--frames", "3", "--data-dir", dir.path().string(),
                    "--dump", (dir / "next.json").string()},
                   dir / "next.txt");
  ASSERT_EQ(next.Wait(), 0) << ReadText(dir / "next.txt");
  EXPECT_EQ(nlohmann::json::parse(ReadText(dir / "next.json"))["record"]["id"], id);
  EXPECT_EQ(fs::last_write_time(dir / "prefs.json"), writtenAt);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExitSave,
    ::testing::Values(ExitPath{"FramesRunOut", "", {"--frames", "5"}, 0, 5},
                      ExitPath{"ScriptQuit", "frame 4 quit\n", {"--frames", "500"}, 0, 4},
                      ExitPath{"EscapeOnTheTitle", "frame 4 key down escape\n", {"--frames", "500"}, 0, 4},
                      ExitPath{"Sigterm", "", {}, SIGTERM, 0}, ExitPath{"Sigint", "", {}, SIGINT, 0}),
    [](const ::testing::TestParamInfo<ExitPath>& info) { return std::string(info.param.label); });

TEST(ExitSave, ARepairedSaveIsWrittenOnSigtermAndTheOriginalKept) {
  TempDir dir;
  const std::string original = R"({"unlock0": 1, "cha": 999, "capture1": "x", "kasan": 5, "score": 700,
                                   "id": 40, "date": "03/04/2026 05:06:07", "extra": [1.5, true]})";
  std::ofstream(dir / "prefs.json", std::ios::binary) << original;
  {
    GameProcess game({"--headless", "--data-dir", dir.path().string()}, dir / "output.txt");
    ASSERT_TRUE(WaitForText(dir / "halvion.log", "title: record open")) << ReadText(dir / "output.txt");
    game.Signal(SIGTERM);
    ASSERT_EQ(game.Wait(), 0) << ReadText(dir / "output.txt");
  }
  nlohmann::json saved = nlohmann::json::parse(ReadText(dir / "prefs.json"));
  EXPECT_EQ(saved["cha"], 0) << "brought into range";
  EXPECT_EQ(saved["capture1"], 0) << "the wrong kind costs its key alone";
  EXPECT_EQ(saved["kasan"], 5);
  EXPECT_EQ(saved["score"], 700);
  EXPECT_EQ(saved["id"], 40);
  EXPECT_EQ(saved["date"], "03/04/2026 05:06:07");
  EXPECT_EQ(saved["extra"], nlohmann::json::parse("[1.5, true]")) << "a key the game does not use stays";
  EXPECT_EQ(ReadText(dir / "prefs.json.damaged-1"), original);
  std::string log = ReadText(dir / "halvion.log");
  EXPECT_NE(log.find("\"cha\" is 999"), std::string::npos) << log;
  EXPECT_NE(log.find("\"capture1\" holds a text"), std::string::npos) << log;
}

TEST(ExitSave, ARunThatNeverOpensTheRecordWritesNothing) {
  TempDir dir;
  // The dump asks for the record, so one exists, but it was never loaded.
  GameProcess game({"--headless", "--frames", "3", "--scene", "showcase", "--data-dir", dir.path().string(),
                    "--dump", (dir / "end.json").string()},
                   dir / "output.txt");
  ASSERT_EQ(game.Wait(), 0) << ReadText(dir / "output.txt");
  EXPECT_FALSE(fs::exists(dir / "prefs.json")) << "construction defaults are no progress to write";
}

// Closing the window reaches the game as SDL's quit event, as does the system's quit.
TEST(ExitSave, AQuitEventEndsTheRunAndSaves) {
  TempDir dir;
  Options options;
  options.headless = true;
  options.frames = 300;
  options.dataDir = dir.path().string();
  options.dump = (dir / "end.json").string();
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();  // the game's own start keeps the queue
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
  {
    Game game(options);
    EXPECT_EQ(game.Run(), kExitOk);
  }
  EXPECT_EQ(nlohmann::json::parse(ReadText(dir / "end.json"))["frame"], 1) << "the event's frame is the last";
  ASSERT_TRUE(fs::exists(dir / "prefs.json"));
  EXPECT_EQ(nlohmann::json::parse(ReadText(dir / "prefs.json"))["unlock0"], 1);
}

// The signal handlers come before any start-up work: by the time the game has put anything into
// its data folder, SIGTERM and SIGINT are already caught, so a signal then still ends the run
// through its last steps instead of killing it outright.
TEST(ExitSave, SignalsAreCaughtBeforeTheStartUpWork) {
  TempDir dir;
  const fs::path data = dir / "data";
  fs::create_directories(data);
  GameProcess game({"--headless", "--frames", "100000", "--data-dir", data.string()}, dir / "out.txt");
  ASSERT_TRUE(game.started());
  const std::string status = "/proc/" + std::to_string(game.pid()) + "/status";
  std::string caught;  // the SigCgt line read the moment the first file shows in the data folder
  auto end = std::chrono::steady_clock::now() + 30s;
  while (caught.empty() && std::chrono::steady_clock::now() < end) {
    std::error_code ec;
    if (fs::directory_iterator(data, ec) == fs::directory_iterator()) continue;
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("SigCgt:", 0) == 0) caught = line.substr(7);
  }
  ASSERT_FALSE(caught.empty()) << ReadText(dir / "out.txt");
  unsigned long long mask = std::stoull(caught, nullptr, 16);
  EXPECT_TRUE(mask & (1ull << (SIGTERM - 1))) << caught;
  EXPECT_TRUE(mask & (1ull << (SIGINT - 1))) << caught;
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << ReadText(dir / "out.txt");
}

}  // namespace
}  // namespace halvion::testing
