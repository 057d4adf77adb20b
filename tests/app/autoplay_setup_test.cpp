// Self-play's own setting up (the stage to play, the aircraft to fly) goes into the record and
// reaches the disk with the game's next save: the sortie's, or the save at the end of a run
// that stops before it. Setting up writes no file of its own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/run_modes.h"
#include "battle/control/autoplay.h"
#include "platform/prefs/preference_store.h"
#include "state/global_param.h"
#include "tests/app/game_process.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

struct SetupRun {
  const char* name;
  std::string args;
  int frames;
  int stage;
  int cha;
  int unlockOfCha;  // the machines in stock of that aircraft in the file at the end
};

void PrintTo(const SetupRun& run, std::ostream* os) { *os << run.name; }

class AutoplaySetup : public ::testing::TestWithParam<SetupRun> {};

TEST_P(AutoplaySetup, TheChosenStageAndAircraftAreOnDiskAtTheEnd) {
  const SetupRun& run = GetParam();
  TempDir dir;
  RunResult r = RunGame("--headless --autoplay --seed 3 " + run.args + " --frames " +
                        std::to_string(run.frames) + " --data-dir " + dir.path().string());
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_TRUE(fs::exists(dir / "prefs.json")) << r.output;
  nlohmann::json saved = nlohmann::json::parse(ReadText(dir / "prefs.json"));
  EXPECT_EQ(saved["first"], 1) << "past the first-start rule";
  EXPECT_EQ(saved["stage"], run.stage);
  EXPECT_EQ(saved["cha"], run.cha);
  EXPECT_EQ(saved["unlock" + std::to_string(run.cha)], run.unlockOfCha);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, AutoplaySetup,
    ::testing::Values(
        // Ended in the stage select, before any sortie: the exit save writes the setting up.
        SetupRun{"StageBeforeTheSortie", "--stage 3", 2, 3, 0, 1},
        SetupRun{"AircraftBeforeTheSortie", "--stage 2 --aircraft 4", 2, 2, 4, 1},
        // In the battle: the sortie's save wrote it, with the machine used up.
        SetupRun{"AircraftInTheBattle", "--stage 2 --aircraft 4", 400, 2, 4, 0}),
    [](const ::testing::TestParamInfo<SetupRun>& info) { return std::string(info.param.name); });

TEST(AutoplaySetup, SettingUpWritesNoFileOfItsOwn) {
  TempDir dir;
  PreferenceStore::SetDataDirectory(dir.path());
  {
    TestWorld world(GameContent());
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.stage = 3;
    options.aircraft = 5;
    StartAutoplay(*world, options);
    EXPECT_FALSE(fs::exists(dir / "prefs.json")) << "the sortie's save, frames later, writes it";
    EXPECT_TRUE(PlayerPrefs().HasUnsavedChanges());
    // The battle scene reads the record back from the store when it opens.
    GlobalParam::GetInstance()->Load();
    EXPECT_EQ(GlobalParam::GetInstance()->first, 1);
    EXPECT_EQ(GlobalParam::GetInstance()->stage, 3);
    EXPECT_EQ(GlobalParam::GetInstance()->cha, 5);
    EXPECT_EQ(GlobalParam::GetInstance()->unlock[5], 1);
  }
  control::SetAutoplay(false);
  PreferenceStore::SetDataDirectory("");
}

}  // namespace
}  // namespace halvion::testing
