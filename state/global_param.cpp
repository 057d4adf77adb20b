#include "state/global_param.h"

#include <string_view>
#include <utility>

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
  void IntIfStored(const std::string& key, int& out) {
    if (store_.HasKey(key)) Int(key, out);
  }
  bool stopped() const { return !stoppedAt_.empty(); }
  const std::string& stoppedAt() const { return stoppedAt_; }

 private:
  const PreferenceStore& store_;
  std::string stoppedAt_;
};

// Writes the record's keys.
class RecordWriter {
 public:
  explicit RecordWriter(PreferenceStore& store) : store_(store) {}
  void Int(const std::string& key, int value) { store_.SetInt(key, value); }
  void Text(const std::string& key, const std::string& value) { store_.SetString(key, value); }
  void IntIfStored(const std::string& key, int value) { Int(key, value); }

 private:
  PreferenceStore& store_;
};

// Every stored field in the store's key order: the one list both reading and writing follow.
template <class Record, class Visitor>
void VisitStored(Record& r, Visitor& v) {
  v.Int("cha", r.cha);
  v.Int("score", r.score);
  v.Int("clearStage", r.clearStage);
  v.Int("clearCha", r.clearCha);
  for (int i = 0; i < GlobalParam::kSlots; ++i) {
    v.Int(Key("unlock", i), r.unlock[i]);
    v.Int(Key("option", i), r.option[i]);
    v.Int(Key("wingUnlock", i), r.wingUnlock[i]);
    v.Int(Key("wingOption", i), r.wingOption[i]);
    v.Int(Key("capture", i), r.capture[i]);
    v.Int(Key("optionUnlock", i), r.optionUnlock[i]);
  }
  for (int i = 0; i < GlobalParam::kSlots; ++i) {
    v.Int(Key("clear", i), r.clear[i]);
    v.Int(Key("giveId", i), r.giveId[i]);
    v.Int(Key("scoreLock", i), r.scoreLock[i]);
  }
  v.Int("id", r.id);
  v.Int("wingman", r.wingman);
  v.Int("stage", r.stage);
  v.Int("kasan", r.kasan);
  v.Text("date", r.date);
  v.Int("loginCount", r.loginCount);
  v.Int("overCount", r.overCount);
  v.Int("infoCount", r.infoCount);
  v.Int("maxScore", r.maxScore);
  v.IntIfStored("first", r.first);  // read only when the key exists
  v.Int("oneFlag", r.oneFlag);
}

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
    VisitStored(*this, read);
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
  RecordWriter write(store);
  VisitStored(std::as_const(*this), write);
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
