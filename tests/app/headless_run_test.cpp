// The game binary run headless, as scenario tests and bug reports run it.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "tests/app/game_process.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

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
    std::string text = ReadText(dir / "run.txt");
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
  std::filesystem::create_directory(dir / "scripts");
  std::ofstream(dir / "dumps-nowhere.txt")
      << "frame 1 dump " << (dir / "no/such/folder/d.json").string() << "\nframe 2 quit\n";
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
      {"--script " + (dir / "scripts").string(), 2, "cannot be read (a folder, not a regular file)"},
      {"--lang \"$(printf 'x\\033[2J')\"", 2, "not \"x\\x1b[2J\""},
      // A script's dump that cannot be written fails the run, as one at exit does.
      {"--frames 5 --script " + (dir / "dumps-nowhere.txt").string(), 1, "dump not written"},
      // Output to a full disk is a failure, never an empty file and a good status.
      {"--screenshot /dev/full", 1, "cannot write screenshot /dev/full: No space left on device"},
      {"--record /dev/full", 1, "--record \"/dev/full\": the recording could not be written"},
      // A stage the table does not hold, or a stage no self-play would choose.
      {"--autoplay --stage 99", 2, "--stage 99: the stages table holds stages 1 to "},
      {"--stage 2", 2, "--stage needs --autoplay"},
      {"--autoplay --aircraft 49", 2, "--aircraft 49: the aircraft table holds aircraft 0 to "},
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
  nlohmann::json dump = ReadJson(dir / "dump.json");
  EXPECT_EQ(dump["record"]["score"], 10) << "a fresh installation's gold";
  EXPECT_EQ(dump["save"]["setAside"], nlohmann::json::array({"prefs.json.damaged-1"}));
  EXPECT_EQ(ReadText(dir / "prefs.json.damaged-1"), damaged) << "the damaged save is moved aside, never lost";
  std::string logText = ReadText(dir / "halvion.log");
  EXPECT_NE(logText.find("damaged-1"), std::string::npos) << logText;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Settings files and tables that do not read stop the start; a broken picture is skipped in
// play with one line in the log.
TEST(HeadlessRun, BrokenSettingsStopTheStartBrokenPicturesAreSkipped) {
  namespace fs = std::filesystem;
  struct Case {
    std::string file, bytes;  // written over the copy of the game's content; empty: removed
    std::string scene;
    int status;
    std::string mentions;  // in the output, or in the log when the run goes on
  };
  const Case cases[] = {
      {"settings/input.json", R"({"padButtons": {"0": 5}, "axes": {"Horizontal": {"invert": "yes"}}})", "", 3,
       "settings/input.json: padButtons.0: unknown pad control \"5\""},
      {"tables/aircraft.json", R"({"plBalls": 5})", "", 3, "tables/aircraft.json: plBalls: expected a list"},
      {"settings/links.json", "", "", 3, "settings/links.json: missing"},
      {"sprites/sky.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000"/>)",
       "showcase", 0, "texture \"sky.svg\": the picture is 30000 x 30000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    fs::copy(GameContent(), dir / "content", fs::copy_options::recursive);
    if (c.bytes.empty())
      fs::remove(dir / "content" / c.file);
    else
      std::ofstream(dir / "content" / c.file, std::ios::binary) << c.bytes;
    RunResult r = RunGame("--headless --frames 20 --content " + (dir / "content").string() + " --data-dir " +
                          dir.path().string() + (c.scene.empty() ? "" : " --scene " + c.scene));
    EXPECT_EQ(r.status, c.status) << r.output;
    if (c.status != 0) {
      EXPECT_NE(r.output.find("broken content: " + c.mentions), std::string::npos) << r.output;
    } else {
      EXPECT_EQ(Count(ReadText(dir / "halvion.log"), c.mentions), 1u) << ReadText(dir / "halvion.log");
    }
  }
}

TEST(HeadlessRun, CheckContentListsEveryProblemAndSetsTheStatus) {
  RunResult good = RunGame("--check-content");
  EXPECT_EQ(good.status, 0) << good.output;
  EXPECT_NE(good.output.find("; 0 problems"), std::string::npos) << good.output;

  TempDir dir;
  std::filesystem::copy(GameContent(), dir / "content", std::filesystem::copy_options::recursive);
  std::ofstream(dir / "content/sounds/se/se02.wav") << "not a sound";
  std::ofstream(dir / "content/tables/options.json") << R"({"optionData": [{"useAp": "x"}, {"Action": 99}]})";
  RunResult bad = RunGame("--check-content --content " + (dir / "content").string());
  EXPECT_EQ(bad.status, 3) << bad.output;
  for (const char* problem : {"tables/options.json: optionData[0].useAp: expected a whole number",
                              "tables/options.json: optionData[1].Action: no special move action numbered 99",
                              "sounds/manifest.json: se[2] \"sounds/se/se02.wav\": not a readable WAV file"})
    EXPECT_NE(bad.output.find("broken content: " + std::string(problem)), std::string::npos)
        << problem << "\n"
        << bad.output;
  // Each problem is listed once, and the count says how many lines were listed.
  std::set<std::string> lines;
  size_t listed = 0;
  std::istringstream out(bad.output);
  for (std::string line; std::getline(out, line);)
    if (line.find("broken content: ") != std::string::npos) {
      ++listed;
      EXPECT_TRUE(lines.insert(line).second) << "listed twice: " << line;
    }
  EXPECT_GE(listed, 3u);
  EXPECT_NE(bad.output.find("; " + std::to_string(listed) + " problems"), std::string::npos) << bad.output;
}

TEST(HeadlessRun, AScriptedSaveKeepsTheRecordForTheNextRun) {
  // The player's id is drawn from the seed on a fresh record, so another seed shows whether
  // the second run read the first run's save or started afresh. (Natively the exit saves too;
  // the page, which never exits, relies on the script's save alone: its browser test checks that.)
  TempDir saved, fresh;
  {
    std::ofstream script(saved / "save.txt");
    script << "frame 3 save\n";
  }
  auto run = [](TempDir& data, int seed, const std::string& extra) {
    RunResult r = RunGame("--headless --frames 5 --seed " + std::to_string(seed) + " --data-dir " +
                          data.path().string() + " --dump " + (data / "dump.json").string() + extra);
    EXPECT_EQ(r.status, 0) << r.output;
    return ReadJson(data / "dump.json")["record"];
  };
  nlohmann::json first = run(saved, 1, " --script " + (saved / "save.txt").string());
  ASSERT_TRUE(std::filesystem::exists(saved / "prefs.json"));
  nlohmann::json again = run(saved, 2, "");
  nlohmann::json afresh = run(fresh, 2, "");
  ASSERT_NE(first["id"], afresh["id"]) << "seeds 1 and 2 must draw different ids for this test to tell";
  EXPECT_EQ(again["id"], first["id"]);
  EXPECT_EQ(again["date"], first["date"]);
}

TEST(HeadlessRun, HelpListsEveryOption) {
  RunResult r = RunGame("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* option :
       {"--headless", "--data-dir", "--lang", "--seed", "--frames", "--scene", "--dump", "--screenshot",
        "--script", "--check-content", "--draw-every-frame", "--autoplay", "--record"})
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace halvion::testing

namespace halvion::testing {
namespace {

// Content that cannot be played stops the start, as broken content does: a battle with no
// stage template would never end, a won one with no Clear scene would be stuck.
TEST(HeadlessRun, ContentThatCannotBePlayedStopsTheStart) {
  const std::pair<const char*, const char*> cases[] = {
      {"templates/stages/stage01.json", "stage 1 needs template \"stage01\""},
      {"scenes/Clear.json", "scenes/Clear.json: missing"},
  };
  for (const auto& [removed, says] : cases) {
    TempDir dir;
    std::filesystem::copy(GameContent(), dir / "content", std::filesystem::copy_options::recursive);
    std::filesystem::remove(dir / "content" / removed);
    RunResult r = RunGame("--headless --frames 5 --autoplay --content " + (dir / "content").string() +
                          " --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, 3) << removed << "\n" << r.output;
    EXPECT_NE(r.output.find(says), std::string::npos) << r.output;
  }
}

}  // namespace
}  // namespace halvion::testing

namespace halvion::testing {
namespace {

// With no data folder to be had and no --data-dir, the game says so and writes nothing where
// it was started from.
TEST(HeadlessRun, NoDataFolderIsSaidAndNothingIsWrittenInTheWorkingFolder) {
  TempDir dir;
  const char* oldHome = std::getenv("XDG_DATA_HOME");
  std::string keptHome = oldHome ? oldHome : "";
  fs::path oldCwd = fs::current_path();
  // Under a regular file no folder can be made, whoever runs the test.
  std::ofstream(dir / "a-file") << "x";
  ::setenv("XDG_DATA_HOME", (dir / "a-file" / "share").c_str(), 1);
  fs::create_directories(dir / "work");
  fs::current_path(dir / "work");
  RunResult r = RunGame("--headless --frames 3");
  fs::current_path(oldCwd);
  if (oldHome)
    ::setenv("XDG_DATA_HOME", keptHome.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("give one with --data-dir DIR"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::is_empty(dir / "work")) << "something was written where the game was started";
}

}  // namespace
}  // namespace halvion::testing
