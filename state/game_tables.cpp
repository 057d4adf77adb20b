/*
 * Turns three JSON table files into typed records and gathers the content errors it meets into one
 * ContentError. LoadGameTables opens each file through ReadTableFile and hands the lists to
 * TextList, TemplateList or RecordList, which runs a RowFields reader on each entry. A reader
 * throws at its first bad value, and the nearest Try on the one shared Problems object catches it,
 * so the extent of a Try decides how much is skipped after an error. KeptGameTables puts a cache
 * in front of the whole load.
 */
#include "state/game_tables.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "platform/content/content_error.h"
#include "platform/content/resources.h"
#include "platform/log.h"
#include "platform/quote.h"

namespace halvion {
namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw ContentError(where + ": " + what);
}

void RequireObject(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "expected an object");
}

// Rejects fields the record does not have, so a misspelt field is not silently ignored.
void RejectUnknown(const nlohmann::json& j, const std::string& where,
                   std::initializer_list<std::string_view> known) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool found = false;
    for (std::string_view k : known) found = found || it.key() == k;
    if (!found) Fail(where, "unknown field " + QuoteInput(it.key()));
  }
}

std::string FieldAt(const std::string& where, std::string_view key) { return where + "." + std::string(key); }

// A missing key leaves `out` untouched, which is how a record keeps its construction default. The
// other Read functions below do the same.
void ReadInt(const nlohmann::json& j, std::string_view key, int& out, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // The range is tested on the JSON value, before it is narrowed: 3000000000 is a whole number but
  // does not fit an int. 2.0 is refused as well, because the parser holds it as a floating-point
  // number.
  if (!it->is_number_integer() || *it < std::numeric_limits<int>::min() ||
      *it > std::numeric_limits<int>::max())
    Fail(FieldAt(where, key), "expected a whole number");
  out = it->get<int>();
}

void ReadFloat(const nlohmann::json& j, std::string_view key, float& out, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // Whole numbers pass too, so 3 and 3.0 read the same.
  if (!it->is_number()) Fail(FieldAt(where, key), "expected a number");
  out = it->get<float>();
}

void ReadBool(const nlohmann::json& j, std::string_view key, bool& out, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_boolean()) Fail(FieldAt(where, key), "expected true or false");
  out = it->get<bool>();
}

void ReadText(const nlohmann::json& j, std::string_view key, std::string& out, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_string()) Fail(FieldAt(where, key), "expected a text");
  out = it->get<std::string>();
}

std::vector<std::string> TextList(const nlohmann::json& j, const std::string& where) {
  if (!j.is_array()) Fail(where, "expected a list of texts");
  std::vector<std::string> out;
  for (size_t i = 0; i < j.size(); ++i) {
    // The index goes into the message: a number as the third aircraft in folder "tables" gives
    // "tables/aircraft.json: plBalls[2]: expected a text".
    if (!j[i].is_string()) Fail(where + "[" + std::to_string(i) + "]", "expected a text");
    out.push_back(j[i].get<std::string>());
  }
  return out;
}

std::vector<TemplateRef> TemplateList(const nlohmann::json& j, const std::string& where) {
  std::vector<TemplateRef> out;
  // The temporary list lives until the loop ends, so its strings can be moved out.
  for (std::string& name : TextList(j, where)) out.push_back(TemplateRef{std::move(name)});
  return out;
}

// Reads `file` under the content root; null when it does not exist.
nlohmann::json ReadTableFile(Resources& resources, const std::string& file) {
  std::error_code ec;
  // With an error code passed, exists returns false instead of throwing, so a path that cannot be
  // examined counts as a missing file.
  if (!std::filesystem::exists(resources.PathOf(file), ec)) {
    Log::Warning("table file " + file + " not found; its tables stay empty");
    // To the callers null can only mean a missing file, since a file holding the JSON value null
    // fails RequireObject below.
    return nullptr;
  }
  nlohmann::json j = resources.ReadJson(file);
  RequireObject(j, file);
  return j;
}

// A record's fields by name, each with its reader; unknown fields are rejected and the known
// ones read in the order given, so the first bad field is the one named.
template <class T>
class RowFields {
 public:
  using Reader = std::function<void(const nlohmann::json&, T&, const std::string&)>;
  RowFields& Custom(std::string_view key, Reader read) {
    fields_.push_back({std::string(key), std::move(read)});
    return *this;
  }
  // Chooses the reader from the member's type at compile time. A member type without a branch here
  // stops the build, so a new kind of field needs a new branch or a Custom reader.
  template <class M>
  RowFields& Field(std::string_view key, M T::*member) {
    return Custom(
        key, [key = std::string(key), member](const nlohmann::json& j, T& out, const std::string& where) {
          if constexpr (std::is_same_v<M, int>) {
            ReadInt(j, key, out.*member, where);
          } else if constexpr (std::is_same_v<M, float>) {
            ReadFloat(j, key, out.*member, where);
          } else if constexpr (std::is_same_v<M, bool>) {
            ReadBool(j, key, out.*member, where);
          } else if constexpr (std::is_same_v<M, std::string>) {
            ReadText(j, key, out.*member, where);
          } else {
            static_assert(std::is_same_v<M, std::vector<TemplateRef>>, "no reader for this field type");
            // operator[] on a const json must not be given an absent key, so contains is asked
            // first.
            if (j.contains(key)) out.*member = TemplateList(j[key], FieldAt(where, key));
          }
        });
  }
  // Names are checked before values, so an entry with both an unknown key and a bad value reports
  // the key. The record is local and returned only once every field has passed.
  T Read(const nlohmann::json& j, const std::string& where) const {
    RequireObject(j, where);
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool found = false;
      for (const auto& f : fields_) found = found || it.key() == f.key;
      if (!found) Fail(where, "unknown field " + QuoteInput(it.key()));
    }
    T out;
    for (const auto& f : fields_) f.read(j, out, where);
    return out;
  }

 private:
  struct Entry {
    std::string key;
    Reader read;
  };
  std::vector<Entry> fields_;
};

const RowFields<OptionData>& OptionFields() {
  static const RowFields<OptionData> fields = [] {
    RowFields<OptionData> f;
    f.Field("name", &OptionData::name)
        .Field("nameEn", &OptionData::nameEn)
        .Field("info", &OptionData::info)
        .Field("infoEn", &OptionData::infoEn)
        .Field("useAp", &OptionData::useAp)
        .Field("setAp", &OptionData::setAp)
        .Custom("Action",
                [](const nlohmann::json& j, OptionData& d, const std::string& where) {
                  // Starting from the record's own action lets a missing key keep the default and
                  // still pass the range check.
                  int action = static_cast<int>(d.Action);
                  ReadInt(j, "Action", action, where);
                  // The cast would accept any int, so the number is checked first: 10 is Taiatari
                  // and passes, 11 fails. This relies on the enum having no gaps between None and
                  // Taiatari.
                  if (action < static_cast<int>(OptionAction::None) ||
                      action > static_cast<int>(OptionAction::Taiatari))
                    Fail(FieldAt(where, "Action"),
                         "no special move action numbered " + std::to_string(action));
                  d.Action = static_cast<OptionAction>(action);
                })
        .Field("button", &OptionData::button);
    return f;
  }();
  return fields;
}

// The type of each StageData member picks its reader, so changing a type there changes what the
// JSON must hold.
const RowFields<StageData>& StageFields() {
  static const RowFields<StageData> fields = [] {
    RowFields<StageData> f;
    f.Field("life", &StageData::life)
        .Field("GoldWaitLimit", &StageData::GoldWaitLimit)
        .Field("ballList0", &StageData::ballList0)
        .Field("ballList1", &StageData::ballList1)
        .Field("ballList2", &StageData::ballList2)
        .Field("name", &StageData::name)
        .Field("info", &StageData::info)
        .Field("StartGold", &StageData::StartGold)
        .Field("MaxButton", &StageData::MaxButton)
        .Field("image", &StageData::image)
        .Field("Meteo", &StageData::Meteo)
        .Field("winMsg", &StageData::winMsg)
        .Field("CoinGet", &StageData::CoinGet)
        .Field("Repair", &StageData::Repair);
    return f;
  }();
  return fields;
}

}  // namespace

OptionData ParseOptionData(const nlohmann::json& j, const std::string& where) {
  return OptionFields().Read(j, where);
}

StageData ParseStageData(const nlohmann::json& j, const std::string& where) {
  return StageFields().Read(j, where);
}

namespace {
// Collects the problems of many records, so one run of the check names them all.
class Problems {
 public:
  // Only ContentError is caught; any other exception ends the load. Whatever fn stored before the
  // throw stays, and control goes on after the Try.
  template <class Fn>
  void Try(Fn&& fn) {
    try {
      fn();
    } catch (const ContentError& e) {
      text_ += (text_.empty() ? "" : "\n") + std::string(e.what());
    }
  }
  void ThrowIfAny() const {
    if (!text_.empty()) throw ContentError(text_);
  }

 private:
  std::string text_;
};

// A value that is not a list throws to the caller's Try, while a bad entry costs only itself.
// Later records then move down: with entry 1 of 3 broken, `out` holds entries 0 and 2.
// LoadGameTables never returns such a list, because a noted problem makes it throw.
template <class Record, class Parse>
std::vector<Record> RecordList(const nlohmann::json& list, const std::string& where, Problems& problems,
                               Parse&& parse) {
  if (!list.is_array()) Fail(where, "expected a list");
  std::vector<Record> out;
  for (size_t i = 0; i < list.size(); ++i)
    problems.Try([&] { out.push_back(parse(list[i], where + "[" + std::to_string(i) + "]")); });
  return out;
}
}  // namespace

GameTables LoadGameTables(Resources& resources, std::string_view folder) {
  GameTables tables;
  Problems problems;
  std::string dir(folder);
  // "tables" and "tables/" both give "tables/". An empty folder stays empty, so the files are
  // looked for directly under the content root.
  if (!dir.empty() && dir.back() != '/') dir += '/';

  const std::string aircraftFile = dir + "aircraft.json";
  problems.Try([&] {
    nlohmann::json j = ReadTableFile(resources, aircraftFile);
    if (j.is_null()) return;
    // The inner Try notes an unknown field and lets the known list still be read, so both kinds of
    // problem show in one run.
    problems.Try([&] { RejectUnknown(j, aircraftFile, {"plBalls"}); });
    if (j.contains("plBalls")) tables.plBalls = TemplateList(j["plBalls"], aircraftFile + ": plBalls");
  });

  const std::string optionsFile = dir + "options.json";
  problems.Try([&] {
    nlohmann::json j = ReadTableFile(resources, optionsFile);
    if (j.is_null()) return;
    problems.Try([&] { RejectUnknown(j, optionsFile, {"optionData"}); });
    if (j.contains("optionData"))
      tables.optionData =
          RecordList<OptionData>(j["optionData"], optionsFile + ": optionData", problems, ParseOptionData);
  });

  const std::string stagesFile = dir + "stages.json";
  problems.Try([&] {
    nlohmann::json j = ReadTableFile(resources, stagesFile);
    if (j.is_null()) return;
    problems.Try([&] { RejectUnknown(j, stagesFile, {"stageInfo", "stageInfoEn", "stageData"}); });
    // The two text lists have a Try each, so a bad one does not keep the lists after it from being
    // checked. stageData comes last and has nothing after it to skip.
    if (j.contains("stageInfo"))
      problems.Try([&] { tables.stageInfo = TextList(j["stageInfo"], stagesFile + ": stageInfo"); });
    if (j.contains("stageInfoEn"))
      problems.Try([&] { tables.stageInfoEn = TextList(j["stageInfoEn"], stagesFile + ": stageInfoEn"); });
    if (j.contains("stageData"))
      tables.stageData =
          RecordList<StageData>(j["stageData"], stagesFile + ": stageData", problems, ParseStageData);
  });
  // Thrown only after all three files have been gone through, so a caller gets either complete
  // tables or the full list of problems.
  problems.ThrowIfAny();
  return tables;
}

const GameTables& KeptGameTables(Resources& resources, std::string_view folder) {
  // The folder is part of the key exactly as written, so "tables" and "tables/" are kept as two
  // sets although they name the same files.
  return resources.Kept<GameTables>("tables:" + std::string(folder),
                                    [&] { return LoadGameTables(resources, folder); });
}

}  // namespace halvion
