#include "state/global_param.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/random.h"
#include "platform/scene/world.h"
#include "tests/state/temp_content.h"
#include "tests/support/test_world.h"

namespace halvion {
namespace {
using testing::TempDir;
using testing::TestWorld;

constexpr LocalDateTime kNow{2025, 4, 1, 9, 30, 0};
constexpr const char* kNowText = "04/01/2025 09:30:00";

// Every stored field, by the name of its key, for comparing records field by field.
const std::vector<std::pair<const char*, int GlobalParam::*>> kIntFields = {
    {"cha", &GlobalParam::cha},
    {"score", &GlobalParam::score},
    {"clearStage", &GlobalParam::clearStage},
    {"clearCha", &GlobalParam::clearCha},
    {"id", &GlobalParam::id},
    {"wingman", &GlobalParam::wingman},
    {"stage", &GlobalParam::stage},
    {"kasan", &GlobalParam::kasan},
    {"loginCount", &GlobalParam::loginCount},
    {"overCount", &GlobalParam::overCount},
    {"infoCount", &GlobalParam::infoCount},
    {"maxScore", &GlobalParam::maxScore},
    {"first", &GlobalParam::first},
    {"oneFlag", &GlobalParam::oneFlag},
};
const std::vector<std::pair<const char*, GlobalParam::Slots GlobalParam::*>> kArrayFields = {
    {"unlock", &GlobalParam::unlock},         {"option", &GlobalParam::option},
    {"wingUnlock", &GlobalParam::wingUnlock}, {"wingOption", &GlobalParam::wingOption},
    {"capture", &GlobalParam::capture},       {"optionUnlock", &GlobalParam::optionUnlock},
    {"clear", &GlobalParam::clear},           {"giveId", &GlobalParam::giveId},
    {"scoreLock", &GlobalParam::scoreLock},
};

class GlobalParamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::SetNowOverride(kNow);
    PreferenceStore::SetDataDirectory(dir_.path());
  }
  void TearDown() override {
    Clock::SetNowOverride(std::nullopt);
    PreferenceStore::SetDataDirectory({});
  }
  // A saved record: the first stock entry plus the given keys.
  PreferenceStore& Saved(std::initializer_list<std::pair<const char*, int>> ints) {
    PlayerPrefs().SetInt("unlock0", 1);
    for (auto [key, value] : ints) PlayerPrefs().SetInt(key, value);
    return PlayerPrefs();
  }

  TempDir dir_;
  std::unique_ptr<TestWorld> world_ = std::make_unique<TestWorld>();
};

TEST_F(GlobalParamTest, GetInstanceMakesOneLastingRecord) {
  GlobalParam* record = GlobalParam::GetInstance();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->gameObject().name, "GlobalParam");
  EXPECT_TRUE(record->gameObject().persistent());
  EXPECT_EQ(GlobalParam::GetInstance(), record);
  EXPECT_EQ((*world_)->Find("GlobalParam"), &record->gameObject());

  // Gone with its object: the next call makes a new one.
  (*world_)->DestroyImmediate(&record->gameObject());
  GlobalParam* again = GlobalParam::GetInstance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject().name, "GlobalParam");
  EXPECT_EQ(GlobalParam::GetInstance(), again);
}

TEST_F(GlobalParamTest, RecordSurvivesSceneLoads) {
  testing::TempContent content;
  content.Write("scenes/Next.json", R"({"name": "Next", "objects": [{"name": "thing"}]})");
  TestWorld world(content.root());
  GlobalParam* record = GlobalParam::GetInstance();
  record->score = 321;
  world->CreateGameObject("scratch");
  world->LoadSceneNow("Next");
  world.Frames(1);
  ASSERT_EQ(world->Find("scratch"), nullptr) << "the old scene is gone";
  ASSERT_NE(world->Find("thing"), nullptr);
  EXPECT_EQ(GlobalParam::GetInstance(), record);
  EXPECT_EQ(record->score, 321);
}

TEST_F(GlobalParamTest, ConstructionDefaults) {
  GlobalParam record;
  EXPECT_EQ(record.maxScore, 2000);
  for (auto [key, field] : kIntFields) {
    if (field != &GlobalParam::maxScore) {
      EXPECT_EQ(record.*field, 0) << key;
    }
  }
  for (auto [key, field] : kArrayFields) EXPECT_EQ(record.*field, GlobalParam::Slots{}) << key;
  EXPECT_EQ(record.date, "");
  EXPECT_FALSE(record.optionObj.has_value());
  EXPECT_FALSE(record.wingFlag);
  EXPECT_FALSE(record.padMode);
}

TEST_F(GlobalParamTest, FreshInstallationGetsDefaultsAndRepairs) {
  GlobalParam* record = GlobalParam::GetInstance();
  record->Load();
  EXPECT_EQ(record->score, 10);
  EXPECT_EQ(record->maxScore, 2000);
  EXPECT_EQ(record->stage, 1);
  EXPECT_EQ(record->kasan, 1);
  EXPECT_EQ(record->first, 0);
  EXPECT_EQ(record->cha, 0);
  EXPECT_EQ(record->date, kNowText);
  EXPECT_GE(record->id, 2);
  EXPECT_LE(record->id, 254);
  EXPECT_EQ(record->unlock[0], 1);
  EXPECT_EQ(record->wingUnlock[0], 1);
  EXPECT_EQ(record->optionUnlock[0], 1);
  for (int i = 1; i < GlobalParam::kSlots; ++i) {
    EXPECT_EQ(record->unlock[i], 0) << i;
    EXPECT_EQ(record->wingUnlock[i], 0) << i;
    EXPECT_EQ(record->optionUnlock[i], 0) << i;
  }
  EXPECT_EQ(PlayerPrefs().size(), 0u) << "loading writes nothing";
}

TEST_F(GlobalParamTest, NewIdsCoverTwoTo254) {
  std::set<int> seen;
  GlobalParam record;
  for (uint64_t seed = 1; seed <= 3000; ++seed) {
    Random::InitState(seed);
    record.id = 0;
    record.Load();
    seen.insert(record.id);
  }
  EXPECT_EQ(*seen.begin(), 2);
  EXPECT_EQ(*seen.rbegin(), 254);
}

TEST_F(GlobalParamTest, SaveAndLoadKeepEveryStoredField) {
  GlobalParam saved;  // kept apart from the worlds, so it outlives the first run
  int base = 1;
  for (auto [key, field] : kIntFields) saved.*field = 1000 + base++ * 7;
  for (auto [key, field] : kArrayFields) {
    for (int i = 0; i < GlobalParam::kSlots; ++i) (saved.*field)[i] = base * 100 + i + 1;
    ++base;
  }
  saved.wingUnlock[0] = 1;    // forced to 1 on every load
  saved.optionUnlock[0] = 1;  // likewise
  saved.date = "12/24/2024 18:00:05";
  ASSERT_TRUE(saved.Save());

  // Another run: a new world and a new store over the same file.
  world_ = std::make_unique<TestWorld>();
  PreferenceStore::SetDataDirectory(dir_.path());
  GlobalParam* loaded = GlobalParam::GetInstance();
  loaded->Load();
  for (auto [key, field] : kIntFields) EXPECT_EQ(loaded->*field, saved.*field) << key;
  for (auto [key, field] : kArrayFields)
    for (int i = 0; i < GlobalParam::kSlots; ++i)
      EXPECT_EQ((loaded->*field)[i], (saved.*field)[i]) << key << i;
  EXPECT_EQ(loaded->date, "12/24/2024 18:00:05");

  // Every key is in the store under its own name.
  PreferenceStore& store = PlayerPrefs();
  for (auto [key, field] : kIntFields) EXPECT_EQ(store.GetInt(key), saved.*field) << key;
  for (auto [key, field] : kArrayFields)
    EXPECT_EQ(store.GetInt(std::string(key) + "49"), (saved.*field)[49]) << key;
  EXPECT_TRUE(store.HoldsString("date"));
}

TEST_F(GlobalParamTest, LoadRepairsStoredValues) {
  struct Case {
    const char* label;
    const char* key;
    int stored;
    std::function<int(const GlobalParam&)> field;
    int expected;
  } cases[] = {
      {"negative score", "score", -50, [](const GlobalParam& g) { return g.score; }, 0},
      {"zero score stays", "score", 0, [](const GlobalParam& g) { return g.score; }, 0},
      {"stage 0", "stage", 0, [](const GlobalParam& g) { return g.stage; }, 1},
      {"kasan 0", "kasan", 0, [](const GlobalParam& g) { return g.kasan; }, 1},
      {"kasan kept", "kasan", 5, [](const GlobalParam& g) { return g.kasan; }, 5},
      {"first stock entry 0", "unlock0", 0, [](const GlobalParam& g) { return g.unlock[0]; }, 1},
      {"other stock entry 0", "unlock1", 0, [](const GlobalParam& g) { return g.unlock[1]; }, 0},
      {"wingman 0 always usable", "wingUnlock0", 0, [](const GlobalParam& g) { return g.wingUnlock[0]; }, 1},
      {"move 0 always unlocked", "optionUnlock0", 0, [](const GlobalParam& g) { return g.optionUnlock[0]; },
       1},
      {"id kept", "id", 77, [](const GlobalParam& g) { return g.id; }, 77},
  };
  for (const Case& c : cases) {
    PlayerPrefs().DeleteAll();
    Saved({{c.key, c.stored}});
    GlobalParam record;
    record.Load();
    EXPECT_EQ(c.field(record), c.expected) << c.label;
  }

  // A zero id draws a new one; an empty date becomes now.
  PlayerPrefs().DeleteAll();
  Saved({{"id", 0}});
  PlayerPrefs().SetString("date", "");
  GlobalParam record;
  record.Load();
  EXPECT_GE(record.id, 2);
  EXPECT_EQ(record.date, kNowText);
}

TEST_F(GlobalParamTest, LoadLeavesInMemoryFieldsAlone) {
  Saved({{"score", 500}});
  GlobalParam* record = GlobalParam::GetInstance();
  record->getGold = 120;
  record->getCap = 3;
  record->level = 2;
  record->optionObj = OptionData{};
  record->optionObj->nameEn = "Radar";
  record->scoreUnlock = 1000;
  record->wingFlag = true;
  record->width = 1280;
  record->padMode = true;
  record->Load();
  EXPECT_EQ(record->score, 500);
  EXPECT_EQ(record->getGold, 120);
  EXPECT_EQ(record->getCap, 3);
  EXPECT_EQ(record->level, 2);
  ASSERT_TRUE(record->optionObj.has_value());
  EXPECT_EQ(record->optionObj->nameEn, "Radar");
  EXPECT_EQ(record->scoreUnlock, 1000);
  EXPECT_TRUE(record->wingFlag);
  EXPECT_EQ(record->width, 1280);
  EXPECT_TRUE(record->padMode);
}

TEST_F(GlobalParamTest, IdStaysTheSameAcrossRuns) {
  Random::InitState(11);
  GlobalParam* first = GlobalParam::GetInstance();
  first->Load();
  int id = first->id;
  ASSERT_TRUE(first->Save());

  for (uint64_t run = 0; run < 3; ++run) {
    world_ = std::make_unique<TestWorld>();
    Random::InitState(100 + run);  // a different draw would give a different id
    PreferenceStore::SetDataDirectory(dir_.path());
    GlobalParam* record = GlobalParam::GetInstance();
    record->Load();
    EXPECT_EQ(record->id, id) << "run " << run;
    ASSERT_TRUE(record->Save());
  }
}

TEST_F(GlobalParamTest, FirstIsReadOnlyWhenStored) {
  Saved({{"infoCount", 1}, {"maxScore", 4000}, {"oneFlag", 1}});
  GlobalParam record;
  record.first = 1;
  record.Load();
  EXPECT_EQ(record.first, 0) << "a record without the key starts at 0";
  EXPECT_EQ(record.maxScore, 4000);
  EXPECT_EQ(record.oneFlag, 1) << "the keys after \"first\" are still read";

  PlayerPrefs().SetInt("first", 1);
  record.Load();
  EXPECT_EQ(record.first, 1);
}

TEST_F(GlobalParamTest, WithoutTheFirstStockEntryNothingIsRead) {
  PlayerPrefs().SetInt("score", 5000);
  PlayerPrefs().SetInt("cha", 3);
  PlayerPrefs().SetInt("unlock1", 4);
  GlobalParam record;
  record.Load();
  EXPECT_EQ(record.score, 10);
  EXPECT_EQ(record.cha, 0);
  EXPECT_EQ(record.unlock[1], 0);
}

TEST_F(GlobalParamTest, ReadingStopsAtAValueOfTheWrongKind) {
  PreferenceStore& store = Saved({{"cha", 2}, {"score", 300}, {"kasan", 9}, {"oneFlag", 1}});
  for (int i = 0; i < GlobalParam::kSlots; ++i) {
    store.SetInt("unlock" + std::to_string(i), 10 + i);
    store.SetInt("capture" + std::to_string(i), 20 + i);
    store.SetInt("optionUnlock" + std::to_string(i), 30 + i);
    store.SetInt("clear" + std::to_string(i), 1);
  }
  store.SetString("capture7", "seven");

  GlobalParam record;
  Log::Capture log;
  record.Load();
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("capture7"));
  // Read before the bad key...
  EXPECT_EQ(record.cha, 2);
  EXPECT_EQ(record.score, 300);
  EXPECT_EQ(record.unlock[7], 17);
  EXPECT_EQ(record.capture[6], 26);
  EXPECT_EQ(record.optionUnlock[6], 36);
  // ...and defaults from it on, with the repairs still made.
  EXPECT_EQ(record.capture[7], 0);
  EXPECT_EQ(record.optionUnlock[7], 0);
  EXPECT_EQ(record.unlock[8], 0);
  EXPECT_EQ(record.clear[0], 0);
  EXPECT_EQ(record.kasan, 1);
  EXPECT_EQ(record.oneFlag, 0);
  EXPECT_EQ(record.stage, 1);
  EXPECT_EQ(record.date, kNowText);
  EXPECT_GE(record.id, 2);

  // A number where the date text belongs stops there too.
  store.SetInt("capture7", 27);
  store.SetInt("date", 20250401);
  store.SetInt("loginCount", 4);
  GlobalParam second;
  second.Load();
  EXPECT_EQ(second.capture[7], 27);
  EXPECT_EQ(second.kasan, 9);
  EXPECT_EQ(second.date, kNowText);
  EXPECT_EQ(second.loginCount, 0);
}

TEST_F(GlobalParamTest, ToJsonNamesEveryField) {
  GlobalParam* record = GlobalParam::GetInstance();
  record->Load();
  record->capture[3] = 2;
  record->getGold = 40;
  nlohmann::json j = record->ToJson();
  for (auto [key, field] : kIntFields) EXPECT_EQ(j.at(key), record->*field) << key;
  for (auto [key, field] : kArrayFields) {
    ASSERT_TRUE(j.at(key).is_array()) << key;
    EXPECT_EQ(j.at(key).size(), 50u) << key;
  }
  EXPECT_EQ(j["capture"][3], 2);
  EXPECT_EQ(j["date"], kNowText);
  EXPECT_EQ(j["getGold"], 40);
  EXPECT_TRUE(j["optionObj"].is_null());
  for (const char* key : {"getCap", "level", "scoreUnlock", "wingFlag", "width", "padMode"})
    EXPECT_TRUE(j.contains(key)) << key;
  record->optionObj = OptionData{};
  record->optionObj->name = "加速装置";
  EXPECT_EQ(record->ToJson()["optionObj"], "加速装置");
}

}  // namespace
}  // namespace halvion
