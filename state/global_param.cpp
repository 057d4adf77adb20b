#include "state/global_param.h"

#include <string_view>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/random.h"
#include "platform/scene/world.h"

namespace halvion {
namespace {

std::string Key(std::string_view name, int index) { return std::string(name) + std::to_string(index); }

// Reads the record's keys in order. A key holding the other kind of value (text where a number
// belongs, or the reverse) stops the reading: what was read stays and the rest is not touched.
class RecordReader {
 public:
  explicit RecordReader(const PreferenceStore& store) : store_(store) {}

  void Int(const std::string& key, int& out) {
    if (stopped()) return;
    if (store_.HoldsString(key)) {
      stoppedAt_ = key;
      return;
    }
    out = store_.GetInt(key, 0);
  }
  void Text(const std::string& key, std::string& out) {
    if (stopped()) return;
    if (store_.HoldsInt(key)) {
      stoppedAt_ = key;
      return;
    }
    out = store_.GetString(key, "");
  }
  bool stopped() const { return !stoppedAt_.empty(); }
  const std::string& stoppedAt() const { return stoppedAt_; }

 private:
  const PreferenceStore& store_;
  std::string stoppedAt_;
};

}  // namespace

Ref<GlobalParam> GlobalParam::instance_;

GlobalParam* GlobalParam::GetInstance() {
  // A Ref reads null once the object is gone or another world is current.
  if (GlobalParam* p = instance_.get(); p && p->alive()) return p;
  World* world = World::Current();
  if (!world) return nullptr;
  GameObject* object = world->CreateGameObject("GlobalParam");
  auto* record = object->AddComponent<GlobalParam>();
  world->DontDestroyOnLoad(object);
  instance_ = record;
  return record;
}

GlobalParam::GlobalParam() : maxScore(2000) {}

void GlobalParam::Load() { Load(PlayerPrefs()); }

void GlobalParam::Load(const PreferenceStore& store) {
  unlock = {};
  option = {};
  wingUnlock = {};
  wingOption = {};
  clear = {};
  capture = {};
  optionUnlock = {};
  giveId = {};
  scoreLock = {};
  score = 10;
  cha = 0;
  first = 0;
  loginCount = 0;
  infoCount = 0;
  stage = 0;
  maxScore = 2000;
  date = Clock::NowText();

  // A record was saved before exactly when the first stock entry is there.
  if (store.HasKey("unlock0")) {
    RecordReader read(store);
    read.Int("cha", cha);
    read.Int("score", score);
    read.Int("clearStage", clearStage);
    read.Int("clearCha", clearCha);
    for (int i = 0; i < kSlots; ++i) {
      read.Int(Key("unlock", i), unlock[i]);
      read.Int(Key("option", i), option[i]);
      read.Int(Key("wingUnlock", i), wingUnlock[i]);
      read.Int(Key("wingOption", i), wingOption[i]);
      read.Int(Key("capture", i), capture[i]);
      read.Int(Key("optionUnlock", i), optionUnlock[i]);
    }
    for (int i = 0; i < kSlots; ++i) {
      read.Int(Key("clear", i), clear[i]);
      read.Int(Key("giveId", i), giveId[i]);
      read.Int(Key("scoreLock", i), scoreLock[i]);
    }
    read.Int("id", id);
    read.Int("wingman", wingman);
    read.Int("stage", stage);
    read.Int("kasan", kasan);
    read.Text("date", date);
    read.Int("loginCount", loginCount);
    read.Int("overCount", overCount);
    read.Int("infoCount", infoCount);
    read.Int("maxScore", maxScore);
    if (store.HasKey("first")) read.Int("first", first);
    read.Int("oneFlag", oneFlag);
    if (read.stopped())
      Log::Warning("player record: key \"" + read.stoppedAt() +
                   "\" holds the wrong kind of value; the keys after it were not read");
  }

  if (score < 0) score = 0;
  if (stage == 0) stage = 1;
  if (kasan == 0) kasan = 1;
  if (id == 0) id = Random::Range(2, 255);
  if (date.empty()) date = Clock::NowText();
  if (unlock[0] == 0) unlock[0] = 1;
  wingUnlock[0] = 1;
  optionUnlock[0] = 1;
}

bool GlobalParam::Save() { return Save(PlayerPrefs()); }

bool GlobalParam::Save(PreferenceStore& store) {
  store.SetInt("cha", cha);
  store.SetInt("score", score);
  store.SetInt("clearStage", clearStage);
  store.SetInt("clearCha", clearCha);
  for (int i = 0; i < kSlots; ++i) {
    store.SetInt(Key("unlock", i), unlock[i]);
    store.SetInt(Key("option", i), option[i]);
    store.SetInt(Key("wingUnlock", i), wingUnlock[i]);
    store.SetInt(Key("wingOption", i), wingOption[i]);
    store.SetInt(Key("capture", i), capture[i]);
    store.SetInt(Key("optionUnlock", i), optionUnlock[i]);
  }
  for (int i = 0; i < kSlots; ++i) {
    store.SetInt(Key("clear", i), clear[i]);
    store.SetInt(Key("giveId", i), giveId[i]);
    store.SetInt(Key("scoreLock", i), scoreLock[i]);
  }
  store.SetInt("id", id);
  store.SetInt("wingman", wingman);
  store.SetInt("stage", stage);
  store.SetInt("kasan", kasan);
  store.SetString("date", date);
  store.SetInt("loginCount", loginCount);
  store.SetInt("overCount", overCount);
  store.SetInt("infoCount", infoCount);
  store.SetInt("maxScore", maxScore);
  store.SetInt("first", first);
  store.SetInt("oneFlag", oneFlag);
  return store.Save();
}

nlohmann::json GlobalParam::ToJson() const {
  nlohmann::json j;
  j["cha"] = cha;
  j["score"] = score;
  j["clearStage"] = clearStage;
  j["clearCha"] = clearCha;
  j["unlock"] = unlock;
  j["option"] = option;
  j["wingUnlock"] = wingUnlock;
  j["wingOption"] = wingOption;
  j["capture"] = capture;
  j["optionUnlock"] = optionUnlock;
  j["clear"] = clear;
  j["giveId"] = giveId;
  j["scoreLock"] = scoreLock;
  j["id"] = id;
  j["wingman"] = wingman;
  j["stage"] = stage;
  j["kasan"] = kasan;
  j["date"] = date;
  j["loginCount"] = loginCount;
  j["overCount"] = overCount;
  j["infoCount"] = infoCount;
  j["maxScore"] = maxScore;
  j["first"] = first;
  j["oneFlag"] = oneFlag;
  j["getGold"] = getGold;
  j["getCap"] = getCap;
  j["level"] = level;
  j["optionObj"] = optionObj ? nlohmann::json(optionObj->name) : nlohmann::json(nullptr);
  j["scoreUnlock"] = scoreUnlock;
  j["wingFlag"] = wingFlag;
  j["width"] = width;
  j["padMode"] = padMode;
  return j;
}

}  // namespace halvion
