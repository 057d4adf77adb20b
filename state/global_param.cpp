#include "state/global_param.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/random.h"
#include "platform/scene/world.h"
#include "state/common_data.h"

namespace halvion {
namespace {

std::string Key(std::string_view name, int index) { return std::string(name) + std::to_string(index); }

// Reads the record's keys. A missing key reads as 0 (a text as empty); a key holding another
// kind of value gives the field its default and a note of what was there.
class RecordReader {
 public:
  RecordReader(const PreferenceStore& store, std::vector<std::string>& problems)
      : store_(store), problems_(problems) {}

  void Int(const std::string& key, int& out, int fallback = 0) {
    if (store_.HoldsInt(key)) {
      out = store_.GetInt(key);
    } else if (store_.HasKey(key)) {
      out = fallback;
      problems_.push_back("\"" + key + "\" holds " + store_.KindOf(key) + ", not an integer; it reads as " +
                          std::to_string(fallback));
    } else {
      out = 0;
    }
  }
  void Text(const std::string& key, std::string& out) {
    out = store_.GetString(key, "");
    if (store_.HasKey(key) && !store_.HoldsString(key))
      problems_.push_back("\"" + key + "\" holds " + store_.KindOf(key) + ", not a text; it reads as empty");
  }
  void IntIfStored(const std::string& key, int& out) {
    if (store_.HasKey(key)) Int(key, out);
  }

 private:
  const PreferenceStore& store_;
  std::vector<std::string>& problems_;
};

// Writes the record's keys.
class RecordWriter {
 public:
  explicit RecordWriter(PreferenceStore& store) : store_(store) {}
  void Int(const std::string& key, int value, int /*fallback*/ = 0) { store_.SetInt(key, value); }
  void Text(const std::string& key, const std::string& value) { store_.SetString(key, value); }
  void IntIfStored(const std::string& key, int value) { Int(key, value); }

 private:
  PreferenceStore& store_;
};

// Every stored field in the store's key order: the one list both reading and writing follow.
template <class Record, class Visitor>
void VisitStored(Record& r, Visitor& v) {
  v.Int("cha", r.cha);
  v.Int("score", r.score, GlobalParam::kStartingGold);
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
  v.Int("maxScore", r.maxScore, GlobalParam::kStartingGoldCap);
  v.IntIfStored("first", r.first);  // read only when the key exists
  v.Int("oneFlag", r.oneFlag);
}

// The names of the stored arrays, each stored as the name followed by the index.
constexpr const char* kArrays[] = {"unlock",       "option", "wingUnlock", "wingOption", "capture",
                                   "optionUnlock", "clear",  "giveId",     "scoreLock"};

// The highest index each kind of table allows: the record's own arrays, and the game's tables
// once they are loaded.
struct Limits {
  int aircraft = GlobalParam::kSlots - 1;  // cha, wingman
  int stage = GlobalParam::kSlots - 1;     // a stage number, from 1
  int move = GlobalParam::kSlots - 1;      // option, wingOption entries
};

Limits CurrentLimits() {
  Limits limits;
  if (commonData* tables = commonData::GetInstance()) {
    auto last = [](size_t size) { return static_cast<int>(std::min<size_t>(size, GlobalParam::kSlots)) - 1; };
    if (!tables->plBalls.empty()) limits.aircraft = last(tables->plBalls.size());
    if (!tables->stageData.empty()) limits.stage = last(tables->stageData.size() + 1);
    if (!tables->optionData.empty()) limits.move = last(tables->optionData.size());
  }
  return limits;
}

// Sets `value` to `to` when it lies outside lo..hi, with a note of what it was.
void Bring(int& value, int lo, int hi, int to, const std::string& key, std::vector<std::string>& notes) {
  if (value >= lo && value <= hi) return;
  std::string range = hi == std::numeric_limits<int>::max()
                          ? "below " + std::to_string(lo)
                          : "outside " + std::to_string(lo) + ".." + std::to_string(hi);
  notes.push_back("\"" + key + "\" is " + std::to_string(value) + ", " + range + "; it is now " +
                  std::to_string(to));
  value = to;
}

// Values read that would index a table out of range or break the economy. The zero values a
// fresh record has (stage 0, kasan 0) are the ordinary repairs after this, and say nothing.
void BringIntoRange(GlobalParam& r, std::vector<std::string>& notes) {
  constexpr int kAny = std::numeric_limits<int>::max();
  Limits limits = CurrentLimits();
  Bring(r.score, 0, kAny, 0, "score", notes);
  Bring(r.maxScore, 0, kAny, GlobalParam::kStartingGoldCap, "maxScore", notes);
  // An id outside what a design code carries draws a new one, as a missing id does; the draw
  // happens only then, so an ordinary load uses no randomness.
  if (r.id != 0 && (r.id < GlobalParam::kFirstId || r.id > GlobalParam::kLastId))
    Bring(r.id, GlobalParam::kFirstId, GlobalParam::kLastId, GlobalParam::NewId(), "id", notes);
  Bring(r.cha, 0, limits.aircraft, 0, "cha", notes);
  Bring(r.wingman, 0, limits.aircraft, 0, "wingman", notes);
  if (r.stage != 0) Bring(r.stage, 1, limits.stage, 1, "stage", notes);
  if (r.kasan != 0) Bring(r.kasan, 1, kAny, 1, "kasan", notes);
  for (int i = 0; i < GlobalParam::kSlots; ++i) {
    Bring(r.unlock[i], 0, kAny, 0, Key("unlock", i), notes);
    Bring(r.option[i], 0, limits.move, 0, Key("option", i), notes);
    Bring(r.wingOption[i], 0, limits.move, 0, Key("wingOption", i), notes);
  }
  if (r.date.empty()) return;  // now, as for a fresh record
  if (DateParseResult parsed = Clock::Parse(r.date); !parsed) {
    notes.push_back("\"date\" is not a date (" + parsed.error + "); it is now the current time");
    r.date = Clock::NowText();
  }
}

}  // namespace

Ref<GlobalParam> GlobalParam::instance_;

GlobalParam* GlobalParam::GetInstance() {
  if (GlobalParam* p = Existing()) return p;
  World* world = World::Current();
  if (!world) return nullptr;
  GameObject* object = world->CreateGameObject("GlobalParam");
  auto* record = object->AddComponent<GlobalParam>();
  world->DontDestroyOnLoad(object);
  instance_ = record;
  return record;
}

GlobalParam* GlobalParam::Existing() {
  // A Ref reads null once the object is gone or another world is current.
  GlobalParam* p = instance_.get();
  return p && p->alive() ? p : nullptr;
}

GlobalParam::GlobalParam() : maxScore(kStartingGoldCap) {}

int GlobalParam::NewId() { return Random::Range(kFirstId, kLastId + 1); }

void GlobalParam::Load() { Load(PlayerPrefs()); }

void GlobalParam::Load(PreferenceStore& store) {
  unlock = {};
  option = {};
  wingUnlock = {};
  wingOption = {};
  clear = {};
  capture = {};
  optionUnlock = {};
  giveId = {};
  scoreLock = {};
  score = kStartingGold;
  cha = 0;
  first = 0;
  loginCount = 0;
  infoCount = 0;
  stage = 0;
  maxScore = kStartingGoldCap;
  date = Clock::NowText();

  // A record was saved before exactly when the first stock entry is there.
  std::vector<std::string> repaired;
  std::vector<std::string> notes;
  if (store.HasKey("unlock0")) {
    RecordReader read(store, repaired);
    VisitStored(*this, read);
    BringIntoRange(*this, repaired);
    for (const char* array : kArrays)
      if (store.HasKey(Key(array, kSlots)))
        notes.push_back("\"" + std::string(array) + "\" has entries from " + std::to_string(kSlots) +
                        " on; the record reads 0.." + std::to_string(kSlots - 1) +
                        " and leaves the rest stored");
  }

  if (stage == 0) stage = 1;
  if (kasan == 0) kasan = 1;
  if (id == 0) id = NewId();
  if (date.empty()) date = Clock::NowText();
  if (unlock[0] == 0) unlock[0] = 1;
  wingUnlock[0] = 1;
  optionUnlock[0] = 1;
  loaded_ = true;

  for (const std::string& line : repaired) Log::Warning("player record: " + line);
  for (const std::string& line : notes) Log::Warning("player record: " + line);
  if (!repaired.empty()) store.KeepCopyOfReadFile();
}

bool GlobalParam::Save() { return Save(PlayerPrefs()); }

bool GlobalParam::Save(PreferenceStore& store) {
  WriteTo(store);
  return store.Save();
}

void GlobalParam::WriteTo(PreferenceStore& store) const {
  RecordWriter write(store);
  VisitStored(*this, write);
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
