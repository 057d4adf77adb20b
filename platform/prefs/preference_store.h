#pragma once
// The device's key/value store of progress: integer and text values under string keys,
// kept in memory and written to one JSON file on Save().
//
// The file is a JSON object of key → value, keys sorted, indented for reading. Saving never
// leaves a half-written file: the new content goes to a temporary file in the same folder, is
// flushed to disk, and then replaces the old file in one step.
//
// Reading is bounded: only a regular file of at most kMaxFileBytes, nested at most kMaxDepth
// deep, is read. A file that cannot be read as a JSON object (or is something else: a folder,
// a FIFO, a device) is moved aside, never deleted and never written over, and the store
// starts empty. Inside a readable file a value of another kind (a fraction, true/false, null,
// a list, an integer beyond 32 bits) is kept as it was and written back unchanged; reading
// it as an integer or a text gives the default, and the reader decides what that costs.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/prefs/save_files.h"

namespace halvion {

class PreferenceStore {
 public:
  // Name of the store's file inside the data folder.
  static constexpr std::string_view kFileName = "prefs.json";
  // Larger files are not read: the game's own save is a few kilobytes.
  static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
  // Deeper nesting is not read: the game's own save is one level deep.
  static constexpr int kMaxDepth = 64;

  // A store with no file: values live in memory only and Save() reports failure.
  PreferenceStore() = default;
  // A store over `file`, read at once (a missing file is a fresh installation), saved
  // through `files`.
  explicit PreferenceStore(std::filesystem::path file, SaveFiles& files = BuiltSaveFiles());

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, const std::string& defaultValue = "") const;
  void SetString(std::string_view key, std::string value);

  bool HasKey(std::string_view key) const;
  // The key holds an integer / a text (false when it is missing or holds another kind).
  bool HoldsInt(std::string_view key) const;
  bool HoldsString(std::string_view key) const;
  // What the key holds, for messages: "an integer", "a text", "a fractional number",
  // "true/false", "null", "a list", "an object", "an integer beyond 32 bits", or "nothing".
  std::string KindOf(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  size_t size() const { return values_.size(); }

  // Writes every value to the file. False (with one log line) when it could not be written;
  // the values in memory stay as they are.
  bool Save();
  // Saves when a value changed since the file was read or last written. True when the file
  // is up to date afterwards.
  bool SaveIfChanged();
  bool HasUnsavedChanges() const { return changed_; }

  // Keeps a copy of the file as it was read, as "<file>.damaged-N", for a reader that had to
  // set some of its values right. One copy per reading however often it is asked; the path
  // of the copy, or empty when there is none (no file was read, or it could not be written).
  std::string KeepCopyOfReadFile();

  const std::filesystem::path& file() const { return file_; }
  // Files this store moved or copied aside since it read its file, oldest first.
  const std::vector<std::filesystem::path>& setAside() const { return setAside_; }

  // Removes the temporary files earlier saves left (a game killed between writing one and
  // putting it in place): plain files named "<file>.tmp-..." only, never a link or a folder.
  // Only for the one game that holds the data folder. The number removed.
  int RemoveLeftoverTemps();

  // Saving is off for the rest of the run, for `reason` ("another game is using the data
  // folder"): Save() writes nothing, returns false and logs the reason once.
  void TurnSavingOff(std::string reason) { savingOff_ = std::move(reason); }
  const std::string& savingOff() const { return savingOff_; }

  // Makes the next Save() stop after the temporary file is written and flushed, just before
  // it replaces the old file, as a crash at that moment would. That Save() returns false.
  void InterruptNextSaveBeforeRename() { interruptBeforeRename_ = true; }

  // ---- the game's global store
  // Sets the folder of the global store's file and reloads the global store from it.
  // An empty path gives a store that lives in memory only.
  // A non-empty `savingOff` reads the file but never writes it (see TurnSavingOff).
  static void SetDataDirectory(const std::filesystem::path& dir, const std::string& savingOff = "");
  static const std::filesystem::path& DataDirectory();
  static PreferenceStore& Global();

 private:
  // A value of a kind the store does not hand out, kept as read (JSON text).
  struct Other {
    std::string json;
    std::string kind;
    bool operator==(const Other&) const = default;
  };
  using Value = std::variant<int, std::string, Other>;
  void Load();
  void Set(std::string_view key, Value value);
  // Moves a damaged file aside; false when it could not be moved.
  bool MoveDamagedAside(std::string& movedTo);

  std::filesystem::path file_;
  SaveFiles* files_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::string readText_;  // the file as read, until a copy of it is kept
  std::string keptCopy_;  // where that copy went
  std::vector<std::filesystem::path> setAside_;
  bool copyTried_ = false;
  // A damaged file that could not be moved aside yet; Save() must not write over it.
  bool damagedInPlace_ = false;
  bool changed_ = false;
  bool interruptBeforeRename_ = false;
  bool warnedNoFile_ = false;
  std::string savingOff_;  // why saving is off; empty while it is on
  bool warnedSavingOff_ = false;
};

// The game's store, as game code reaches it.
inline PreferenceStore& PlayerPrefs() { return PreferenceStore::Global(); }

}  // namespace halvion
