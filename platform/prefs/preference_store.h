#pragma once
// The device's key/value store of progress: integer and text values under string keys,
// kept in memory and written to one JSON file on Save().
//
// The file is a JSON object of key → integer or text, keys sorted, indented for reading.
// Saving never leaves a half-written file: the new content goes to a temporary file in the
// same folder, is flushed to disk, and then renamed over the old file. A file that cannot be
// read is moved aside (never deleted) and the store starts empty.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace halvion {

class PreferenceStore {
 public:
  // Name of the store's file inside the data folder.
  static constexpr std::string_view kFileName = "prefs.json";

  // A store with no file: values live in memory only and Save() reports failure.
  PreferenceStore() = default;
  // A store over `file`, read at once (a missing file is a fresh installation).
  explicit PreferenceStore(std::filesystem::path file);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, const std::string& defaultValue = "") const;
  void SetString(std::string_view key, std::string value);

  bool HasKey(std::string_view key) const;
  // The key holds an integer / a text (false when it is missing or holds the other kind).
  bool HoldsInt(std::string_view key) const;
  bool HoldsString(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  size_t size() const { return values_.size(); }

  // Writes every value to the file. False (with one log line) when it could not be written;
  // the values in memory stay as they are.
  bool Save();

  const std::filesystem::path& file() const { return file_; }

  // Makes the next Save() stop after the temporary file is written and flushed, just before
  // it replaces the old file, as a crash at that moment would. That Save() returns false.
  void InterruptNextSaveBeforeRename() { interruptBeforeRename_ = true; }

  // ---- the game's global store
  // Sets the folder of the global store's file and reloads the global store from it.
  // An empty path gives a store that lives in memory only.
  static void SetDataDirectory(const std::filesystem::path& dir);
  static const std::filesystem::path& DataDirectory();
  static PreferenceStore& Global();

 private:
  using Value = std::variant<int, std::string>;
  void Load();
  // Moves a damaged file aside; false when it could not be moved.
  bool MoveDamagedAside(std::string& movedTo);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  // A damaged file that could not be moved aside yet; Save() must not write over it.
  bool damagedInPlace_ = false;
  bool interruptBeforeRename_ = false;
  bool warnedNoFile_ = false;
};

// The game's store, as game code reaches it.
inline PreferenceStore& PlayerPrefs() { return PreferenceStore::Global(); }

}  // namespace halvion
