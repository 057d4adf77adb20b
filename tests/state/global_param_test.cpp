/*
 * Checks how the player record is made, loaded, repaired and saved through the preference store.
 * Load fills a GlobalParam from PlayerPrefs and replaces values it cannot use, without changing
 * the store; Save puts the fields back. The first tests set keys directly through the store, the
 * later ones write a whole prefs.json, load it and compare the fields, the logged lines and the
 * copy kept aside. Two tables of member pointers tie the stored keys to the fields, so that loops
 * can cover the record. The clock and the data directory are shared settings, so the fixture sets
 * them before each test.
 */
#include "state/global_param.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/random.h"
#include "platform/scene/world.h"
#include "state/common_data.h"
#include "tests/state/temp_content.h"
#include "tests/support/test_world.h"

namespace halvion {
namespace {
namespace fs = std::filesystem;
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
// The store has one key per slot, made from the name and the index, such as unlock0 to unlock49.
const std::vector<std::pair<const char*, GlobalParam::Slots GlobalParam::*>> kArrayFields = {
    {"unlock", &GlobalParam::unlock},         {"option", &GlobalParam::option},
    {"wingUnlock", &GlobalParam::wingUnlock}, {"wingOption", &GlobalParam::wingOption},
    {"capture", &GlobalParam::capture},       {"optionUnlock", &GlobalParam::optionUnlock},
    {"clear", &GlobalParam::clear},           {"giveId", &GlobalParam::giveId},
    {"scoreLock", &GlobalParam::scoreLock},
};

class GlobalParamTest : public ::testing::Test {
 protected:
  // A directory of its own gives each test an empty store, and the fixed clock makes the date that
  // Load fills in predictable.
  void SetUp() override {
    Clock::SetNowOverride(kNow);
    PreferenceStore::SetDataDirectory(dir_.path());
  }
  // Both settings are static and outlast the test, so they are reset for whatever runs next in the
  // process.
  void TearDown() override {
    Clock::SetNowOverride(std::nullopt);
    PreferenceStore::SetDataDirectory({});
  }
  // A saved record: the first stock entry plus the given keys.
  PreferenceStore& Saved(std::initializer_list<std::pair<const char*, int>> ints) {
    // Load reads a stored record only when unlock0 is present, so without this line the given keys
    // would be ignored. A pair may still overwrite the 1, as the case with unlock0 set to 0 does.
    PlayerPrefs().SetInt("unlock0", 1);
    for (auto [key, value] : ints) PlayerPrefs().SetInt(key, value);
    return PlayerPrefs();
  }

  TempDir dir_;
  std::unique_ptr<TestWorld> world_ = std::make_unique<TestWorld>();
};

// The first call creates the object and later calls return the same record. The object is
// persistent and can be found by name; once it is destroyed, GetInstance does not return the old
// pointer but builds another.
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

// With an empty store Load supplies its own defaults, which differ from those of construction:
// score becomes 10, and stage and kasan become 1. Slot 0 of the three unlock arrays is opened, the
// other 49 stay closed.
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
  // The range 2 to 254 holds 253 ids, so 3000 draws give each about twelve chances and both ends
  // turn up. Seeds counted from 1 make the result repeatable.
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
  // Gives each field its own number, so two keys swapped in Save or Load would show. The first is
  // 1007 and the last 1098; the arrays then run from 1501 to 1550, 1601 to 1650 and so on.
  for (auto [key, field] : kIntFields) saved.*field = 1000 + base++ * 7;
  for (auto [key, field] : kArrayFields) {
    for (int i = 0; i < GlobalParam::kSlots; ++i) (saved.*field)[i] = base * 100 + i + 1;
    ++base;
  }
  saved.wingUnlock[0] = 1;    // forced to 1 on every load
  saved.optionUnlock[0] = 1;  // likewise
  // Fields that index tables hold distinct values inside their ranges.
  saved.cha = 3;
  saved.wingman = 5;
  saved.stage = 7;
  saved.id = 201;
  // The two index arrays run in opposite directions, 0 to 49 and 49 to 0, so one cannot pass for
  // the other.
  for (int i = 0; i < GlobalParam::kSlots; ++i) {
    saved.option[i] = i;
    saved.wingOption[i] = GlobalParam::kSlots - 1 - i;
  }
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
  // Reads the store directly, since a key misspelt the same way in Save and Load would still
  // survive a round trip.
  for (auto [key, field] : kIntFields) EXPECT_EQ(store.GetInt(key), saved.*field) << key;
  for (auto [key, field] : kArrayFields)
    EXPECT_EQ(store.GetInt(std::string(key) + "49"), (saved.*field)[49]) << key;
  EXPECT_TRUE(store.HoldsString("date"));
}

// Each case stores one key beside unlock0 and checks one field after Load. A stored score of 0 is
// kept, although a fresh record starts at 10, and unlock1 may be 0 while unlock0 is raised to 1.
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

// Values of the running session are not part of what Load reads, so it has to leave them as they
// are. The stored score of 500 shows that a record really was read.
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

// Three more runs, each with a new world, store and seed, load the saved id and save it again, so
// the id passes through the file every time.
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

// unlock0 marks a saved record. Without it the other keys are ignored, so the score is the default
// 10 and not the stored 5000.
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

// A saved record with a distinct, in-range value in every stored key.
nlohmann::json FullRecord() {
  // Values are chosen inside the ranges Load accepts, so loading the record unchanged logs
  // nothing, and a test can blame a logged line on the one key it altered.
  nlohmann::json j = {{"cha", 3},       {"score", 500},   {"clearStage", 4},
                      {"clearCha", 5},  {"id", 77},       {"wingman", 2},
                      {"stage", 6},     {"kasan", 7},     {"loginCount", 8},
                      {"overCount", 9}, {"infoCount", 1}, {"maxScore", 4000},
                      {"first", 1},     {"oneFlag", 1},   {"date", "12/24/2024 18:00:05"}};
  int a = 0;
  for (auto [name, field] : kArrayFields) {
    // Gives values from 1 to 45, below the 50 slots, so they are valid as option indexes too;
    // unlock0 gets 1, option0 gets 8 and wingOption0 gets 22. None is 0, so a slot that fell back
    // to 0 would be noticed.
    for (int i = 0; i < GlobalParam::kSlots; ++i)
      j[std::string(name) + std::to_string(i)] = 1 + (a * 7 + i) % 45;
    ++a;
  }
  j["wingUnlock0"] = 1;  // forced to 1 on every load
  j["optionUnlock0"] = 1;
  return j;
}

// What the record's field under `key` ("cha", "capture7", "date") holds; nullopt when the key
// is not one of the record's.
std::optional<nlohmann::json> FieldOf(const GlobalParam& r, const std::string& key) {
  if (key == "date") return r.date;
  for (auto [name, field] : kIntFields)
    if (key == name) return r.*field;
  for (auto [name, field] : kArrayFields) {
    std::string prefix(name);
    // Skips other names and the bare array name. Without the length test an empty index would pass
    // the digit check and std::stoi would throw.
    if (key.rfind(prefix, 0) != 0 || key.size() == prefix.size()) continue;
    std::string index = key.substr(prefix.size());
    // The name option is also the start of optionUnlock3; the rest, Unlock3, is not a number, so
    // the search goes on to the longer name.
    if (!std::all_of(index.begin(), index.end(), [](char c) { return std::isdigit(c); })) continue;
    int i = std::stoi(index);
    if (i < GlobalParam::kSlots) return (r.*field)[i];
  }
  return std::nullopt;
}

// Every stored field but `except` reads as the file had it.
void ExpectReadAsStored(const GlobalParam& r, const nlohmann::json& stored, const std::string& except,
                        const std::string& label) {
  for (auto it = stored.begin(); it != stored.end(); ++it) {
    if (it.key() == except) continue;
    // Keys that are not the record's, such as extra or capture50, are passed over.
    if (std::optional<nlohmann::json> field = FieldOf(r, it.key()))
      EXPECT_EQ(*field, *it) << label << ": " << it.key();
  }
}

// Runs Load on a prefs.json written as given, so tests can store a value of whatever JSON kind
// they need. It keeps the exact bytes, the record and the log lines for the checks afterwards.
class RecordFileTest : public GlobalParamTest {
 protected:
  // Writes `stored` as the save, reads it into a new record, and keeps what was logged.
  void LoadFile(const nlohmann::json& stored) {
    // Removes copies from an earlier call too; the first copy is therefore numbered 1 again.
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    original_ = stored.dump(2);
    // Binary mode keeps the bytes equal to original_, and the temporary stream closes the file at
    // the end of the statement, before the store reads it.
    std::ofstream(dir_ / "prefs.json", std::ios::binary) << original_;
    // Opened before the store is set up, so lines logged while the file is read count as well.
    log_ = std::make_unique<Log::Capture>();
    PreferenceStore::SetDataDirectory(dir_.path());
    record_ = std::make_unique<GlobalParam>();
    record_->Load();
    lines_ = log_->lines();
    log_.reset();
  }
  fs::path Copy() const { return dir_ / "prefs.json.damaged-1"; }
  // The copy aside holds the file as it was written.
  bool CopyKept() const {
    std::ifstream in(Copy(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes == original_;
  }
  size_t LinesWith(const std::string& text) const {
    return std::count_if(lines_.begin(), lines_.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  std::string original_;
  std::unique_ptr<Log::Capture> log_;
  std::unique_ptr<GlobalParam> record_;
  std::vector<std::string> lines_;
};

// One value of the wrong kind costs its own field alone: every other key is still read, the
// field takes its default, one line says so and the file as it was is kept aside once.
TEST_F(RecordFileTest, AValueOfTheWrongKindCostsItsKeyAlone) {
  // A wrong kind yields the default of a fresh record, so maxScore gives 2000 and date the current
  // time. 3000000000 is above and -2147483649 just below what a 32-bit int holds. unlock0 with
  // text still counts as present, so the rest of the record is read.
  struct Case {
    const char* key;
    nlohmann::json value;
    nlohmann::json expected;  // the field after loading
  } cases[] = {
      {"capture1", "x", 0},
      {"score", 10.5, 10},
      {"score", true, 10},
      {"maxScore", nullptr, 2000},
      {"cha", nlohmann::json::array({1}), 0},
      {"kasan", 3000000000LL, 1},  // its 0 is then repaired to 1, as for a fresh record
      {"first", nlohmann::json::object({{"a", 1}}), 0},
      {"unlock0", "one", 1},
      {"stage", "2", 1},
      {"oneFlag", -2147483649LL, 0},
      {"date", 20250401, kNowText},
  };
  for (const Case& c : cases) {
    nlohmann::json stored = FullRecord();
    stored[c.key] = c.value;
    LoadFile(stored);
    std::string label = std::string(c.key) + " = " + c.value.dump();
    EXPECT_EQ(FieldOf(*record_, c.key), std::optional<nlohmann::json>(c.expected)) << label;
    ExpectReadAsStored(*record_, stored, c.key, label);
    EXPECT_EQ(LinesWith("player record"), 1u) << label;
    EXPECT_EQ(LinesWith("\"" + std::string(c.key) + "\""), 1u) << label;
    EXPECT_EQ(LinesWith("is kept at"), 1u) << label;
    EXPECT_EQ(lines_.size(), 2u) << label;
    EXPECT_TRUE(CopyKept()) << label;

    // Loading again in the same run says it again but keeps no second copy.
    record_->Load();
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.damaged-2")) << label;
  }
}

// Values of other kinds under keys the game does not use cost nothing at all, and stay.
TEST_F(RecordFileTest, OddValuesUnderOtherKeysCostNothing) {
  for (nlohmann::json odd :
       {nlohmann::json(10.5), nlohmann::json(true), nlohmann::json(nullptr), nlohmann::json::array({1, 2}),
        nlohmann::json(3000000000LL), nlohmann::json::object({{"x", 1.5}})}) {
    nlohmann::json stored = FullRecord();
    stored["extra"] = odd;
    stored["unlock"] = odd;  // the array's name alone is not one of its keys
    LoadFile(stored);
    ExpectReadAsStored(*record_, stored, "", odd.dump());
    EXPECT_TRUE(lines_.empty()) << odd.dump() << ": " << lines_.front();
    EXPECT_FALSE(fs::exists(Copy())) << odd.dump();

    ASSERT_TRUE(record_->Save());
    std::ifstream in(dir_ / "prefs.json");
    nlohmann::json written = nlohmann::json::parse(in);
    EXPECT_EQ(written["extra"], odd) << "written back as it was";
    EXPECT_EQ(written["unlock"], odd);
    EXPECT_EQ(written["cha"], 3);
  }
}

TEST_F(RecordFileTest, ValuesOutOfRangeAreBroughtIn) {
  // The replacement depends on the field: a negative score becomes 0, but a negative maxScore goes
  // back to 2000, and stage falls to 1. Index 50 is the first past the last slot, 49. A date must
  // be a real day, so February 30 is refused.
  struct Case {
    const char* key;
    nlohmann::json value;
    nlohmann::json expected;
  } cases[] = {
      {"cha", 50, 0},
      {"cha", -1, 0},
      {"wingman", 99, 0},
      {"stage", 50, 1},
      {"stage", -3, 1},
      {"kasan", -5, 1},
      {"score", -50, 0},
      {"maxScore", -1, 2000},
      {"maxScore", -2147483648LL, 2000},
      {"option3", 50, 0},
      {"wingOption2", -1, 0},
      {"unlock4", -2, 0},
      {"date", "yesterday", kNowText},
      {"date", "02/30/2024 07:05:03", kNowText},
  };
  for (const Case& c : cases) {
    nlohmann::json stored = FullRecord();
    stored[c.key] = c.value;
    LoadFile(stored);
    std::string label = std::string(c.key) + " = " + c.value.dump();
    EXPECT_EQ(FieldOf(*record_, c.key), std::optional<nlohmann::json>(c.expected)) << label;
    ExpectReadAsStored(*record_, stored, c.key, label);
    EXPECT_EQ(LinesWith("player record: \"" + std::string(c.key) + "\""), 1u) << label;
    EXPECT_EQ(lines_.size(), 2u) << label << ": the repair and the kept copy";
    EXPECT_TRUE(CopyKept()) << label;
  }

  // The edges of the ranges are kept, and say nothing.
  nlohmann::json edges = FullRecord();
  edges["cha"] = 49;
  edges["wingman"] = 0;
  edges["stage"] = 49;
  edges["kasan"] = 1;
  edges["score"] = 0;
  edges["option5"] = 49;
  edges["unlock6"] = 0;
  edges["maxScore"] = 0;
  for (int id : {2, 254}) {
    edges["id"] = id;
    LoadFile(edges);
    ExpectReadAsStored(*record_, edges, "", "edges, id " + std::to_string(id));
    EXPECT_TRUE(lines_.empty()) << lines_.front();
    EXPECT_FALSE(fs::exists(Copy()));
  }
}

// An id a design code cannot carry is drawn again, in range, with a line saying so.
TEST_F(RecordFileTest, AnIdOutOfRangeIsDrawnAgain) {
  // 1 and 255 lie just outside the range of 2 to 254. The new id is random, so only its range is
  // checked, while the log has to name the old one.
  for (int id : {1, 255, -7, 100000}) {
    nlohmann::json stored = FullRecord();
    stored["id"] = id;
    LoadFile(stored);
    std::string label = "id " + std::to_string(id);
    EXPECT_GE(record_->id, 2) << label;
    EXPECT_LE(record_->id, 254) << label;
    ExpectReadAsStored(*record_, stored, "id", label);
    EXPECT_EQ(LinesWith("player record: \"id\" is " + std::to_string(id)), 1u) << label;
    EXPECT_TRUE(CopyKept()) << label;
  }
}

// Without tables an index may go up to 49; with them the sizes set the limit. Two aircraft allow
// cha and wingman 0 and 1, three stages allow stage 1 to 3, and three moves allow options 0 to 2,
// so stage 4 becomes 1 and stage 3 stays.
TEST_F(RecordFileTest, LoadedTablesNarrowTheRanges) {
  GameObject* holder = (*world_)->CreateGameObject("commonData");
  auto* tables = holder->AddComponent<commonData>();
  tables->plBalls.resize(2);
  tables->stageData.resize(3);
  tables->optionData.resize(3);
  world_->Frames(1);  // it registers on its first frame
  ASSERT_EQ(commonData::GetInstance(), tables);

  struct Case {
    const char* key;
    int value;
    int expected;
  } cases[] = {
      {"cha", 2, 0},   {"cha", 1, 1},     {"wingman", 2, 0},     {"stage", 4, 1},
      {"stage", 3, 3}, {"option0", 3, 0}, {"wingOption9", 2, 2},
  };
  for (const Case& c : cases) {
    nlohmann::json stored = FullRecord();
    // FullRecord uses option values up to 45, too large for three moves. They are set to 1, so
    // that the case's own key is the only one that can be refused.
    for (auto& [k, v] : stored.items())
      if (k.rfind("option", 0) == 0 || k.rfind("wingOption", 0) == 0) v = 1;
    stored["cha"] = 1;
    stored["wingman"] = 1;
    stored["stage"] = 2;
    stored[c.key] = c.value;
    LoadFile(stored);
    std::string label = std::string(c.key) + " = " + std::to_string(c.value);
    EXPECT_EQ(FieldOf(*record_, c.key), std::optional<nlohmann::json>(c.expected)) << label;
    EXPECT_EQ(LinesWith("player record"), c.value == c.expected ? 0u : 1u) << label;
  }
}

// The record has no room for slots 50 and 51, so Load reports them once per array and does not
// count them as damage. Save leaves them in the store, and capture51 still reads 4 afterwards.
TEST_F(RecordFileTest, EntriesPastTheLastSlotAreLeftStored) {
  nlohmann::json stored = FullRecord();
  stored["capture50"] = 3;
  stored["capture51"] = 4;
  LoadFile(stored);
  ExpectReadAsStored(*record_, stored, "", "past the end");
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(LinesWith("\"capture\" has entries from 50 on"), 1u) << lines_[0];
  EXPECT_FALSE(fs::exists(Copy())) << "nothing was changed";
  ASSERT_TRUE(record_->Save());
  EXPECT_EQ(PlayerPrefs().GetInt("capture51"), 4);
}

// ToJson lists each array whole under its plain name, unlike the store with its key per slot, and
// adds session fields such as getGold. optionObj appears as null or as the move's name alone.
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
