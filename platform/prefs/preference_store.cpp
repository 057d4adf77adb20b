/*
 * Keeps preferences in memory by key and stores them as one JSON object in a file. Loading happens
 * on construction; setters and deletes change only the map and mark it changed, and Save writes
 * the whole map to a temporary file that then replaces the old one. Values that are neither text
 * nor a fitting integer are carried along as JSON text, so a save does not lose them. A file that
 * cannot be used is moved to a numbered name, and while that fails nothing is written over it. One
 * global store is refilled in place when the data folder is set.
 */
#include "platform/prefs/preference_store.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif
#ifdef __EMSCRIPTEN__
#include "platform/web/web_storage.h"
#endif

namespace halvion {
namespace fs = std::filesystem;
namespace {

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// Appends to the full name, extension included: "prefs.json" with 2 gives "prefs.json.damaged-2".
fs::path Numbered(const fs::path& file, int n) {
  fs::path p = file;
  p += ".damaged-" + std::to_string(n);
  return p;
}

// Means only that the name is in use, so callers go on to the next number. They treat other errors
// as final.
bool IsTaken(const std::error_code& ec) {
  return ec == std::errc::file_exists || ec == std::errc::directory_not_empty;
}

// Names tried for a save's temporary file before giving up.
constexpr int kMaxTempTries = 1000;

// "<file>.tmp-<process>-<n>": the process id keeps two games apart, n steps past leftovers.
fs::path TempName(const fs::path& file, int n) {
#if defined(_WIN32)
  long process = static_cast<long>(_getpid());
#else
  long process = static_cast<long>(::getpid());
#endif
  fs::path p = file;
  p += ".tmp-" + std::to_string(process) + "-" + std::to_string(n);
  return p;
}

// Fractions are tested first because is_number is true for them as well. A whole number gets here
// only after FitsInt has refused it, hence the wording.
std::string KindOfJson(const nlohmann::json& v) {
  if (v.is_number_float()) return "a fractional number";
  if (v.is_number()) return "an integer beyond 32 bits";
  if (v.is_boolean()) return "true/false";
  if (v.is_null()) return "null";
  if (v.is_array()) return "a list";
  if (v.is_object()) return "an object";
  return "an unknown value";
}

bool FitsInt(const nlohmann::json& v) {
  // Unsigned values go first because is_number_integer accepts them too, and reading a huge one as
  // int64_t would wrap: 18446744073709551615 would come out as -1 and seem to fit. 2147483647
  // fits, 2147483648 does not.
  if (v.is_number_unsigned())
    return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  if (!v.is_number_integer()) return false;
  int64_t i = v.get<int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

// Text that is not valid UTF-8 is written with replacement characters rather than failing.
std::string Dump(const nlohmann::json& j, int indent) {
  return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Keeps a pointer to files, so that object must outlive the store. A pointer, unlike a reference,
// also lets a store be assigned to.
PreferenceStore::PreferenceStore(fs::path file, SaveFiles& files) : file_(std::move(file)), files_(&files) {
  Load();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A value of another kind counts as absent: text "5" is not converted, and the default is
  // returned.
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void PreferenceStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
    changed_ = true;
  } else if (it->second != value) {
    // Reached only when the value differs, so setting the same value again causes no write in
    // SaveIfChanged. The kind counts too: integer 1 and text "1" are different.
    it->second = std::move(value);
    changed_ = true;
  }
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PreferenceStore::HoldsInt(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<int>(it->second);
}

bool PreferenceStore::HoldsString(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<std::string>(it->second);
}

std::string PreferenceStore::KindOf(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return "nothing";
  if (std::holds_alternative<int>(it->second)) return "an integer";
  if (std::holds_alternative<std::string>(it->second)) return "a text";
  return std::get<Other>(it->second).kind;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  changed_ = true;
}

void PreferenceStore::DeleteAll() {
  // Has to look before the map is cleared; emptying an empty store is no change.
  if (!values_.empty()) changed_ = true;
  values_.clear();
}

void PreferenceStore::Load() {
  values_.clear();
  readText_.clear();
  keptCopy_.clear();
  setAside_.clear();
  copyTried_ = false;
  damagedInPlace_ = false;
  changed_ = false;

  using Outcome = SaveFiles::ReadOutcome;
  SaveFiles::ReadResult read = files_->Read(file_, kMaxFileBytes);
  std::string problem;
  switch (read.outcome) {
    case Outcome::kMissing:
      // No file is not a fault: the store starts empty, with no warning and nothing to move aside.
      return;  // a fresh installation
    case Outcome::kNotRegular:
      problem = "is " + read.detail + ", not a regular file";
      break;
    case Outcome::kTooLarge:
      // Shifting by 20 divides by 1048576, turning bytes into whole megabytes.
      problem = "is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
      break;
    case Outcome::kFailed:
      problem = "cannot be read (" + read.detail + ")";
      break;
    case Outcome::kRead: {
      bool tooDeep = false;
      // Depth counts from 0 at the outer object, so a list opening at depth kMaxDepth is one
      // level too many.
      auto depthCheck = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        using Event = nlohmann::json::parse_event_t;
        if (depth < kMaxDepth || (event != Event::object_start && event != Event::array_start)) return true;
        tooDeep = true;
        return false;  // dropped, so nothing deeper is ever built
      };
      nlohmann::json j = nlohmann::json::parse(read.text, depthCheck, /*allow_exceptions=*/false);
      // Tested before the result itself: dropping the deep part can leave a valid document, which
      // would otherwise pass for the file's full contents.
      if (tooDeep) {
        problem = "is nested deeper than " + std::to_string(kMaxDepth) + " levels";
      } else if (j.is_discarded()) {
        problem = read.text.empty() ? "is empty" : "is not valid JSON (truncated or damaged)";
      } else if (!j.is_object()) {
        problem = "does not hold a JSON object of keys";
      } else {
        // Example: 7 is stored as an integer, "A" as text, and 1.5 as the JSON text 1.5 with the
        // kind "a fractional number".
        for (auto it = j.begin(); it != j.end(); ++it) {
          const nlohmann::json& v = it.value();
          if (v.is_string())
            values_.emplace(it.key(), v.get<std::string>());
          else if (FitsInt(v))
            values_.emplace(it.key(), v.get<int>());
          else
            values_.emplace(it.key(), Other{Dump(v, -1), KindOfJson(v)});
        }
        // Kept only for a file that loaded properly, as the source for KeepCopyOfReadFile.
        readText_ = std::move(read.text);
      }
      break;
    }
  }
  if (problem.empty()) return;

  values_.clear();
  std::string movedTo;
  if (MoveDamagedAside(movedTo)) {
    Log::Warning("preferences file " + Quoted(file_) + " " + problem + "; starting with empty preferences, " +
                 "the damaged file was moved to " + Quoted(movedTo));
  } else {
    // Makes Save try the move again before it writes.
    damagedInPlace_ = true;
    Log::Warning("preferences file " + Quoted(file_) + " " + problem +
                 "; starting with empty preferences, and the damaged file could not be moved aside (" +
                 movedTo + "), so it is left in place and not written over");
  }
}

// movedTo has two uses: the new path on success, the reason on failure.
bool PreferenceStore::MoveDamagedAside(std::string& movedTo) {
  for (int n = 1; n < 100000; ++n) {
    fs::path target = Numbered(file_, n);
    // The move itself reports a taken name, so no separate check is made that another process
    // could overtake.
    std::error_code ec = files_->MoveNoReplace(file_, target);
    if (!ec) {
      // Flushes the folder so that the rename outlasts a power cut.
      files_->SyncFolder(file_.parent_path());
      setAside_.push_back(target);
      movedTo = target.string();
      return true;
    }
    if (!IsTaken(ec)) {
      movedTo = ec.message();
      return false;
    }
  }
  movedTo = "no free name";
  return false;
}

// Writes the text as it was loaded, not the file's present contents, under the same numbered names
// as damaged files. Returns the copy's path, or an empty string when there was nothing to copy or
// the copy failed.
std::string PreferenceStore::KeepCopyOfReadFile() {
  if (copyTried_) return keptCopy_;
  // Set before trying, so a failure is not repeated or logged again until the next Load; later
  // calls get the same answer.
  copyTried_ = true;
  if (readText_.empty()) return {};
  for (int n = 1; n < 100000; ++n) {
    fs::path target = Numbered(file_, n);
    std::error_code ec = files_->WriteNew(target, readText_);
    if (!ec) {
      files_->SyncFolder(file_.parent_path());
      keptCopy_ = target.string();
      setAside_.push_back(target);
      readText_.clear();
      Log::Warning("a copy of preferences file " + Quoted(file_) + " as it was read is kept at " +
                   Quoted(keptCopy_));
      return keptCopy_;
    }
    if (!IsTaken(ec)) {
      files_->Remove(target);  // ours, and incomplete
      Log::Warning("a copy of preferences file " + Quoted(file_) + " could not be kept (" + ec.message() +
                   ")");
      return {};
    }
  }
  Log::Warning("a copy of preferences file " + Quoted(file_) + " could not be kept (no free name)");
  return {};
}

// Each way out with false leaves changed_ as it was, so SaveIfChanged tries again next time. A
// missing folder and switched-off saving are warned about once, other failures on every attempt.
bool PreferenceStore::Save() {
  if (file_.empty()) {
    if (!warnedNoFile_) Log::Warning("preferences have no data folder; they are kept in memory only");
    warnedNoFile_ = true;
    return false;
  }
  if (!savingOff_.empty()) {
    if (!warnedSavingOff_) Log::Warning("preferences are not saved to " + Quoted(file_) + ": " + savingOff_);
    warnedSavingOff_ = true;
    return false;
  }
  auto fail = [this](const std::string& why) {
    Log::Warning("preferences could not be saved to " + Quoted(file_) + ": " + why);
    return false;
  };
  // Must come before writing, since the final replace would otherwise destroy the damaged file.
  if (damagedInPlace_) {
    std::string movedTo;
    if (!MoveDamagedAside(movedTo))
      return fail("the damaged file there could not be moved aside (" + movedTo + ")");
    damagedInPlace_ = false;
    Log::Warning("the damaged preferences file was moved to " + Quoted(movedTo));
  }

  fs::path dir = file_.parent_path();
  // A bare file name has no parent path, so there is no folder to make.
  if (!dir.empty()) {
    if (std::error_code ec = files_->MakeFolders(dir))
      return fail("the folder cannot be made (" + ec.message() + ")");
  }

  nlohmann::json j = nlohmann::json::object();  // keys come out sorted
  // Kept JSON text is parsed back into a value, so 1.5 is written as a number again and not as a
  // quoted string.
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value))
      j[key] = *i;
    else if (const std::string* s = std::get_if<std::string>(&value))
      j[key] = *s;
    else
      j[key] = nlohmann::json::parse(std::get<Other>(value).json);
  }
  std::string text = Dump(j, 2) + "\n";

  // A temporary file of this save's own, made new: never one another game is writing, never
  // a link or a folder someone left in the way.
  fs::path temp;
  // Example: with leftovers numbered 1 and 2 from the same process id, the third try succeeds.
  for (int n = 1;; ++n) {
    if (n > kMaxTempTries) return fail("no free name for the temporary file");
    temp = TempName(file_, n);
    std::error_code ec = files_->WriteNew(temp, text);
    if (!ec) break;
    if (IsTaken(ec)) continue;
    files_->Remove(temp);  // ours, and incomplete
    return fail("writing failed (" + ec.message() + ")");
  }
  if (interruptBeforeRename_) {
    // Applies to one save; the next one runs to the end.
    interruptBeforeRename_ = false;
    return false;  // as if the game died here: the temporary file stays, the old file is untouched
  }
  // The previous save is untouched up to this call, so a failed write above still leaves it
  // readable.
  if (std::error_code ec = files_->Replace(temp, file_)) {
    files_->Remove(temp);
    return fail("the new file could not replace the old one (" + ec.message() + ")");
  }
  // The new file is already in place by now, but it may not survive a power cut. The save
  // therefore counts as failed, and changed_ stays set for another try.
  if (std::error_code ec = files_->SyncFolder(dir))
    return fail("the folder could not be flushed to disk (" + ec.message() + ")");
  changed_ = false;
#ifdef __EMSCRIPTEN__
  WebStorage::Persist();  // in a page the folder is memory until copied to the browser's storage
#endif
  return true;
}

int PreferenceStore::RemoveLeftoverTemps() {
  if (file_.empty()) return 0;
  // Stops before the process id, so it matches the temporary files of any process, including a
  // game still running on this folder.
  const std::string prefix = file_.filename().string() + ".tmp-";
  // An empty parent path means the current folder, which the iterator needs spelled out.
  fs::path dir = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
  // Collected first and removed afterwards, so the folder does not change while it is being
  // walked.
  std::vector<fs::path> leftovers;
  std::error_code ec;
  // symlink_status does not follow links, so a link with a matching name is not taken for a
  // regular file. An error ends the walk, and what was found until then is still removed.
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().filename().string().rfind(prefix, 0) == 0 && fs::is_regular_file(it->symlink_status(ec)))
      leftovers.push_back(it->path());
  for (const fs::path& p : leftovers) files_->Remove(p);
  return static_cast<int>(leftovers.size());
}

// True also when there was nothing to save.
bool PreferenceStore::SaveIfChanged() { return !changed_ || Save(); }

// ---------------------------------------------------------------- the global store

namespace {
fs::path g_dataDirectory;
PreferenceStore& GlobalSlot() {
  // Made on first use, so it does not depend on the order in which other globals are set up.
  static PreferenceStore store;
  return store;
}
}  // namespace

void PreferenceStore::SetDataDirectory(const fs::path& dir, const std::string& savingOff) {
  g_dataDirectory = dir;
  // Assigned in place, so references to the global store stay valid.
  GlobalSlot() = dir.empty() ? PreferenceStore() : PreferenceStore(dir / kFileName);
  // With saving off, leftovers are not touched, since they may belong to the game that is using
  // the folder. The file has been loaded either way, so its values can still be read.
  if (!savingOff.empty())
    GlobalSlot().TurnSavingOff(savingOff);
  else
    GlobalSlot().RemoveLeftoverTemps();
}

const fs::path& PreferenceStore::DataDirectory() { return g_dataDirectory; }

PreferenceStore& PreferenceStore::Global() { return GlobalSlot(); }

}  // namespace halvion
