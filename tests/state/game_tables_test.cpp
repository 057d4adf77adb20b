/*
 * Loads the aircraft, option and stage tables from the shipped content and from small temporary
 * trees, then checks the two components that hand such data to a running world. Parsing comes
 * first: defaults, errors that name file and field, absent files, and the copy kept for each
 * Resources object. The later tests put commonData and resourcesData into a world, where they
 * register as the current instance on their first frame, so a frame has to run before GetInstance
 * is asked. Those tests share a fixture that registers the component types used by scenes and
 * templates.
 */
#include "state/game_tables.h"

#include <gtest/gtest.h>

#include "platform/content/content_error.h"
#include "platform/content/resources.h"
#include "platform/log.h"
#include "platform/render/register_render.h"
#include "platform/scene/world.h"
#include "platform/tween/register_tween.h"
#include "state/common_data.h"
#include "state/damege_info.h"
#include "state/register_state.h"
#include "state/resources_data.h"
#include "tests/state/temp_content.h"
#include "tests/support/test_world.h"

namespace halvion {
namespace {
using testing::TempContent;
using testing::TestWorld;

// The sizes are checked as lower bounds so that content can grow without touching the test, while
// entry 0 of the options has to stay the empty move. Nothing may be logged, since an absent table
// file would only show up as a log line and an empty table.
TEST(GameTables, ShippedTablesLoad) {
  Resources resources(testing::GameContent());
  Log::Capture log;
  GameTables t = LoadGameTables(resources, "tables");
  EXPECT_TRUE(log.lines().empty());
  ASSERT_GE(t.plBalls.size(), 3u);  // the player's aircraft and at least two more
  EXPECT_FALSE(t.plBalls[0].empty());
  ASSERT_GE(t.optionData.size(), 10u);  // every move a stage can unlock
  EXPECT_EQ(t.optionData[0].nameEn, "None");
  EXPECT_EQ(t.optionData[0].Action, OptionAction::None);
  EXPECT_FALSE(t.optionData[0].button);
  for (size_t i = 1; i < t.optionData.size(); ++i) {
    EXPECT_NE(t.optionData[i].Action, OptionAction::None) << i;
    EXPECT_FALSE(t.optionData[i].name.empty()) << i;
  }
  ASSERT_GE(t.stageData.size(), 3u);
  // Entry 0 is unused; the lines may run ahead of the stage records (a stage still to come).
  EXPECT_GE(t.stageInfo.size(), t.stageData.size() + 1) << "entry 0 is unused";
  // Both languages need the same number of lines so that one stage index fits either.
  EXPECT_EQ(t.stageInfoEn.size(), t.stageInfo.size());
}

// Parses records with most keys absent and compares the rest with the struct's defaults. Meteo is
// given as 0 where the default is 2, which shows that a stored 0 is kept and not mistaken for a
// missing value.
TEST(GameTables, RecordDefaultsFillWhatATableLeavesOut) {
  StageData stage =
      ParseStageData(nlohmann::json::parse(R"({"name": "S", "Meteo": 0, "ballList1": ["a", "b"]})"),
                     "stages.json: stageData[0]");
  EXPECT_EQ(stage.name, "S");
  EXPECT_EQ(stage.Meteo, 0);
  ASSERT_EQ(stage.ballList1.size(), 2u);
  EXPECT_EQ(stage.ballList1[1].name, "b");
  StageData defaults;
  EXPECT_EQ(stage.life, 1000);
  EXPECT_FLOAT_EQ(stage.GoldWaitLimit, 0.3f);
  EXPECT_EQ(stage.MaxButton, 6);
  EXPECT_EQ(stage.CoinGet, 1);
  EXPECT_EQ(stage.Repair, 4);
  EXPECT_EQ(stage.StartGold, 0);
  EXPECT_TRUE(stage.ballList0.empty());
  EXPECT_EQ(defaults.Meteo, 2);

  // 10 is still accepted as an action, while the broken cases below expect 11 and -1 to be
  // refused.
  OptionData move =
      ParseOptionData(nlohmann::json::parse(R"({"nameEn": "Ram", "Action": 10, "button": true})"), "x");
  EXPECT_EQ(move.Action, OptionAction::Taiatari);
  EXPECT_TRUE(move.button);
  EXPECT_EQ(move.useAp, 0);

  DamegeInfo hit(120, {0.5f, -1}, DefAction::Guard);
  EXPECT_EQ(hit.damege, 120);
  EXPECT_EQ(hit.acc, Vector2(0.5f, -1));
  EXPECT_EQ(hit.attacker, 0);
  EXPECT_EQ(hit.defAction, DefAction::Guard);
}

// Each case writes one table file; the other two are absent, which only logs, so the ContentError
// can come from the written one alone. The cases cover wrong types, fractions, numbers past the
// int range, unknown keys such as usAp, and text that is not JSON.
TEST(GameTables, BrokenTableNamesTheFileAndField) {
  struct Case {
    const char* file;
    const char* text;
    // Array entries are counted from 0, as in optionData[1].useAp for the second record. When the
    // whole text is unusable there is no field, and the case repeats the file name.
    const char* field;  // must appear in the message
  } cases[] = {
      {"options.json", R"({"optionData": [{"name": "a"}, {"useAp": "ten"}]})", "optionData[1].useAp"},
      {"options.json", R"({"optionData": [{"useAp": 1.5}]})", "optionData[0].useAp"},
      {"options.json", R"({"optionData": [{"Action": 11}]})", "optionData[0].Action"},
      {"options.json", R"({"optionData": [{"Action": -1}]})", "optionData[0].Action"},
      {"options.json", R"({"optionData": [{"button": 1}]})", "optionData[0].button"},
      {"options.json", R"({"optionData": [{"usAp": 3}]})", "usAp"},
      {"options.json", R"({"optionData": {"name": "a"}})", "optionData"},
      {"options.json", R"({"optionData": ["None"]})", "optionData[0]"},
      {"options.json", R"({"optionData": [)", "options.json"},
      {"options.json", R"([])", "options.json"},
      {"stages.json", R"({"stageData": [{}, {}, {"GoldWaitLimit": "slow"}]})", "stageData[2].GoldWaitLimit"},
      {"stages.json", R"({"stageData": [{"ballList0": ["a", 3]}]})", "stageData[0].ballList0[1]"},
      {"stages.json", R"({"stageData": [{"life": 9999999999}]})", "stageData[0].life"},
      {"stages.json", R"({"stageInfo": ["", 5]})", "stageInfo[1]"},
      {"stages.json", R"({"stageInfoEn": "one"})", "stageInfoEn"},
      {"stages.json", R"({"stageData": [], "stageName": []})", "stageName"},
      {"aircraft.json", R"({"plBalls": "plBall00"})", "plBalls"},
      {"aircraft.json", R"({"plBalls": [null]})", "plBalls[0]"},
  };
  for (const Case& c : cases) {
    // New for every case, so no broken file from the case before is read.
    TempContent content;
    content.Write(std::string("tables/") + c.file, c.text);
    Resources resources(content.root());
    try {
      LoadGameTables(resources, "tables");
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const ContentError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(std::string("tables/") + c.file), std::string::npos) << message;
      EXPECT_NE(message.find(c.field), std::string::npos) << message;
    }
  }
}

TEST(GameTables, MissingTableFilesLeaveTheirTablesEmpty) {
  TempContent content;
  content.Write("tables/aircraft.json", R"({"plBalls": ["one"]})");
  Resources resources(content.root());
  Log::Capture log;
  GameTables t = LoadGameTables(resources, "tables");
  EXPECT_EQ(t.plBalls.size(), 1u);
  EXPECT_TRUE(t.optionData.empty());
  EXPECT_TRUE(t.stageData.empty());
  // One line for each of the two absent files; the aircraft table that exists adds none.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.Contains("tables/options.json"));
  EXPECT_TRUE(log.Contains("tables/stages.json"));
}

TEST(GameTables, KeptTablesAreReadOnceAndBrokenOnesNotKept) {
  TempContent content;
  content.Write("tables/aircraft.json", R"({"plBalls": ["one"]})");
  content.Write("tables/options.json", R"({"optionData": []})");
  // Not valid JSON, so the whole load fails even though the other two tables are good.
  content.Write("tables/stages.json", R"({"stageData": [}")");
  Resources resources(content.root());
  // Broken: every call says so, none keeps anything.
  for (int attempt = 0; attempt < 2; ++attempt)
    EXPECT_THROW(KeptGameTables(resources, "tables"), ContentError) << "attempt " << attempt;
  // The same Resources object reads the repaired file, which shows that the failed attempts left
  // nothing behind.
  content.Write("tables/stages.json", R"({"stageData": [{"name": "S"}]})");
  const GameTables& first = KeptGameTables(resources, "tables");
  ASSERT_EQ(first.stageData.size(), 1u);
  // Read once: a later change on disk is not read again for this content.
  content.Write("tables/aircraft.json", R"({"plBalls": ["one", "two"]})");
  const GameTables& again = KeptGameTables(resources, "tables");
  // Comparing addresses shows that the kept object itself comes back, not an equal copy, so a
  // reference taken earlier stays usable.
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.plBalls.size(), 1u);
  // Other content reads its own.
  Resources fresh(content.root());
  // The kept tables belong to the Resources object and not to the folder: a second object over the
  // same root sees both aircraft.
  EXPECT_EQ(KeptGameTables(fresh, "tables").plBalls.size(), 2u);
}

// ---------------------------------------------------------------- the registries

class Registries : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scenes and templates name components by type, so the types have to be known before a world
    // loads any.
    RegisterStateComponents(ComponentRegistry::Global());
    // The effect templates are drawn and animated.
    RegisterRenderComponents(ComponentRegistry::Global());
    RegisterTweenComponents(ComponentRegistry::Global());
  }
};

TEST_F(Registries, LoadEveryEffectTemplateFromTheGameContent) {
  TestWorld world(testing::GameContent());
  auto* common = world->CreateGameObject("common")->AddComponent<commonData>();
  auto* resources = world->CreateGameObject("resources")->AddComponent<resourcesData>();
  // Opened before the frame, because the templates are looked up during it.
  Log::Capture log;
  world.Frames(1);
  // front() is evaluated only when the check fails, so it is not called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(commonData::GetInstance(), common);
  EXPECT_EQ(resourcesData::GetInstance(), resources);
  EXPECT_EQ(common->basePrefab.name, "base");
  EXPECT_EQ(common->DestructionPrefab.name, "Destruction01");
  EXPECT_EQ(resources->damegeViewPrefab.name, "damegeView");
  EXPECT_EQ(resources->eyePrefab.name, "SimpleFlame(Red)");
  EXPECT_EQ(resources->bigBangPrefab.name, "Big Bang");
  EXPECT_EQ(resources->explodePrefab.name, "fx_fire_ball_b");
  EXPECT_EQ(resources->dengekiPrefab.name, "Lightning Spark");
  // The templates can be made.
  EXPECT_NE(world->Instantiate(resources->dengekiPrefab.name), nullptr);
  EXPECT_NE(world->Instantiate(common->lockonPrefab.name), nullptr);
}

TEST_F(Registries, MissingTemplatesAreSkippedWithALineEach) {
  TempContent content;
  content.Write("templates/lockon.json", R"({"name": "lockon"})");
  TestWorld world(content.root());
  auto* common = world->CreateGameObject("common")->AddComponent<commonData>();
  Log::Capture log;
  world.Frames(1);
  EXPECT_EQ(common->lockonPrefab.name, "lockon");
  EXPECT_TRUE(common->basePrefab.empty());
  EXPECT_TRUE(common->fire4Prefab.empty());
  // resourcesData is not in this world, so its templates add no lines to the count.
  EXPECT_EQ(log.lines().size(), 6u);
  EXPECT_TRUE(log.Contains("\"Explosion01c\""));
}

TEST_F(Registries, NoneBeforeTheFirstFrame) {
  TestWorld world;
  world->CreateGameObject("common")->AddComponent<commonData>();
  world->CreateGameObject("resources")->AddComponent<resourcesData>();
  EXPECT_EQ(commonData::GetInstance(), nullptr);
  EXPECT_EQ(resourcesData::GetInstance(), nullptr);
  world.Frames(1);
  EXPECT_NE(commonData::GetInstance(), nullptr);
  // A new world starts without registries.
  TestWorld next;
  // The first world still exists here; starting another one is enough to clear both instances.
  EXPECT_EQ(commonData::GetInstance(), nullptr);
  EXPECT_EQ(resourcesData::GetInstance(), nullptr);
}

// The two registries treat a second instance in opposite ways: resourcesData keeps the first and
// the newcomer loads nothing, while commonData hands over to the newest, whose tables come from
// another folder.
TEST_F(Registries, LaterScenesKeepTheFirstResourcesDataAndTheLatestCommonData) {
  TempContent content;
  content.Write("tables/aircraft.json", R"({"plBalls": ["plBall00", "plBall01"]})")
      .Write("other/aircraft.json", R"({"plBalls": ["other00"]})")
      .Write("templates/gauge.json", R"({"name": "gauge"})")
      .Write("scenes/First.json", R"({"name": "First", "objects": [
          {"name": "Base0"},
          {"name": "Tables", "components": [
              {"type": "commonData", "tables": "tables", "mon": ["crest0"], "catapult": [{"ref": "/Base0"}]},
              {"type": "resourcesData"}]}]})")
      .Write("scenes/Second.json", R"({"name": "Second", "objects": [
          {"name": "Tables2", "components": [
              {"type": "commonData", "tables": "other"},
              {"type": "resourcesData"}]}]})");
  TestWorld world(content.root());
  Log::Capture log;  // the missing templates are logged; not the point here
  world->LoadSceneNow("First");
  world.Frames(1);
  commonData* firstCommon = commonData::GetInstance();
  resourcesData* firstResources = resourcesData::GetInstance();
  ASSERT_NE(firstCommon, nullptr);
  ASSERT_NE(firstResources, nullptr);
  EXPECT_EQ(firstCommon->plBalls, (std::vector<TemplateRef>{{"plBall00"}, {"plBall01"}}));
  EXPECT_EQ(firstCommon->mon, std::vector<std::string>{"crest0"});
  ASSERT_EQ(firstCommon->catapult.size(), 1u);
  EXPECT_EQ(firstCommon->catapult[0].get(), world->Find("Base0"));
  EXPECT_EQ(firstResources->gaugePrefab.name, "gauge");

  world->LoadSceneNow("Second");
  world.Frames(1);
  auto* secondResources = world->Find("Tables2")->GetComponent<resourcesData>();
  EXPECT_EQ(resourcesData::GetInstance(), firstResources) << "the first stays registered";
  // gauge.json is still there, so an empty reference means the load was skipped and not that the
  // template was missing.
  EXPECT_TRUE(secondResources->gaugePrefab.empty()) << "the second loads nothing";
  ASSERT_NE(commonData::GetInstance(), firstCommon) << "the second replaces the first";
  EXPECT_EQ(commonData::GetInstance()->plBalls, std::vector<TemplateRef>{{"other00"}});
  // Both first registries survived the scene change.
  EXPECT_EQ(world->Find("Tables"), &firstCommon->gameObject());
}

// The tables are read while the scene loads, so the exception leaves LoadSceneNow and no frame is
// needed. The message gathers the scene, the table file and the field, so the cause can be traced
// from the outside in.
TEST_F(Registries, ABrokenTableStopsTheSceneWithTheFileAndField) {
  TempContent content;
  content.Write("tables/options.json", R"({"optionData": [{"setAp": "x"}]})")
      .Write("scenes/Broken.json", R"({"name": "Broken", "objects": [
          {"name": "Tables", "components": [{"type": "commonData", "tables": "tables"}]}]})");
  TestWorld world(content.root());
  Log::Capture log;
  try {
    world->LoadSceneNow("Broken");
    ADD_FAILURE() << "the broken table was accepted";
  } catch (const ContentError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("scenes/Broken.json"), std::string::npos) << message;
    EXPECT_NE(message.find("tables/options.json"), std::string::npos) << message;
    EXPECT_NE(message.find("optionData[0].setAp"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace halvion
