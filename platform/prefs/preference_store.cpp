#include "platform/prefs/preference_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_storage.h"
#endif

namespace halvion {
namespace fs = std::filesystem;
namespace {

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }
std::string LastError() { return std::strerror(errno); }

// Flushes a folder's entry list, so a rename inside it is on disk.
bool SyncFolder(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Renames without ever replacing an existing entry. False with errno EEXIST when `to` exists.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // The file system has no no-replace rename: check first (nothing else writes this folder).
  std::error_code ec;
  if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Reads the whole file; false with errno set when it cannot be read.
bool ReadAll(const fs::path& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int saved = errno;
      ::close(fd);
      errno = saved;
      return false;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

const char* KindOf(const nlohmann::json& v) {
  if (v.is_number_float()) return "a fractional number";
  if (v.is_number()) return "an integer out of range";
  if (v.is_boolean()) return "true/false";
  if (v.is_null()) return "null";
  if (v.is_array()) return "a list";
  if (v.is_object()) return "an object";
  return "an unknown value";
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) { Load(); }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), value);
  else
    it->second = value;
}

std::string PreferenceStore::GetString(std::string_view key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PreferenceStore::HoldsInt(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<int>(it->second);
}

bool PreferenceStore::HoldsString(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<std::string>(it->second);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void PreferenceStore::DeleteAll() { values_.clear(); }

void PreferenceStore::Load() {
  values_.clear();
  damagedInPlace_ = false;
  std::error_code ec;
  fs::file_status status = fs::status(file_, ec);
  if (status.type() == fs::file_type::not_found) return;  // a fresh installation

  std::string problem;
  if (ec) {
    problem = "cannot be reached (" + ec.message() + ")";
  } else if (status.type() == fs::file_type::directory) {
    problem = "is a folder, not a file";
  } else {
    std::string text;
    if (!ReadAll(file_, text)) {
      problem = "cannot be read (" + LastError() + ")";
    } else {
      nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
      if (j.is_discarded()) {
        problem = text.empty() ? "is empty" : "is not valid JSON (truncated or damaged)";
      } else if (!j.is_object()) {
        problem = "does not hold a JSON object of keys";
      } else {
        for (auto it = j.begin(); it != j.end() && problem.empty(); ++it) {
          const nlohmann::json& v = it.value();
          if (v.is_string()) {
            values_.emplace(it.key(), v.get<std::string>());
          } else if (v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
                     v <= std::numeric_limits<int>::max()) {
            values_.emplace(it.key(), v.get<int>());
          } else {
            problem = "has " + std::string(KindOf(v)) + " under key \"" + it.key() +
                      "\" (expected an integer or text)";
          }
        }
      }
    }
  }
  if (problem.empty()) return;

  values_.clear();
  std::string movedTo;
  if (MoveDamagedAside(movedTo)) {
    Log::Warning("preferences file " + Quoted(file_) + " " + problem + "; starting with empty preferences, " +
                 "the damaged file was moved to " + Quoted(movedTo));
  } else {
    damagedInPlace_ = true;
    Log::Warning("preferences file " + Quoted(file_) + " " + problem +
                 "; starting with empty preferences, and the damaged file could not be moved aside (" +
                 movedTo + "), so it is left in place and not written over");
  }
}

bool PreferenceStore::MoveDamagedAside(std::string& movedTo) {
  for (int n = 1; n < 100000; ++n) {
    fs::path target = file_;
    target += ".damaged-" + std::to_string(n);
    if (RenameNoReplace(file_, target)) {
      SyncFolder(file_.parent_path());
      movedTo = target.string();
      return true;
    }
    if (errno != EEXIST && errno != ENOTEMPTY) {
      movedTo = LastError();
      return false;
    }
  }
  movedTo = "no free name";
  return false;
}

bool PreferenceStore::Save() {
  if (file_.empty()) {
    if (!warnedNoFile_) Log::Warning("preferences have no data folder; they are kept in memory only");
    warnedNoFile_ = true;
    return false;
  }
  auto fail = [this](const std::string& why) {
    Log::Warning("preferences could not be saved to " + Quoted(file_) + ": " + why);
    return false;
  };
  if (damagedInPlace_) {
    std::string movedTo;
    if (!MoveDamagedAside(movedTo))
      return fail("the damaged file there could not be moved aside (" + movedTo + ")");
    damagedInPlace_ = false;
    Log::Warning("the damaged preferences file was moved to " + Quoted(movedTo));
  }

  std::error_code ec;
  fs::path dir = file_.parent_path();
  if (!dir.empty() && !fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec) return fail("the folder cannot be made (" + ec.message() + ")");
  }

  nlohmann::json j = nlohmann::json::object();  // keys come out sorted
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value))
      j[key] = *i;
    else
      j[key] = std::get<std::string>(value);
  }
  // Text that is not valid UTF-8 is written with replacement characters rather than failing.
  std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  fs::path temp = file_;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("the temporary file cannot be made (" + LastError() + ")");
  bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  std::string writeError = written ? "" : LastError();
  if (::close(fd) != 0 && written) {
    written = false;
    writeError = LastError();
  }
  if (!written) {
    ::unlink(temp.c_str());
    return fail("writing failed (" + writeError + ")");
  }
  if (interruptBeforeRename_) {
    interruptBeforeRename_ = false;
    return false;  // as if the game died here: the temporary file stays, the old file is untouched
  }
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    std::string why = LastError();
    ::unlink(temp.c_str());
    return fail("the new file could not replace the old one (" + why + ")");
  }
  if (!SyncFolder(dir)) return fail("the folder could not be flushed to disk (" + LastError() + ")");
#ifdef __EMSCRIPTEN__
  WebStorage::Persist();  // in a page the folder is memory until copied to the browser's storage
#endif
  return true;
}

// ---------------------------------------------------------------- the global store

namespace {
fs::path g_dataDirectory;
PreferenceStore& GlobalSlot() {
  static PreferenceStore store;
  return store;
}
}  // namespace

void PreferenceStore::SetDataDirectory(const fs::path& dir) {
  g_dataDirectory = dir;
  // Assigned in place, so references to the global store stay valid.
  GlobalSlot() = dir.empty() ? PreferenceStore() : PreferenceStore(dir / kFileName);
}

const fs::path& PreferenceStore::DataDirectory() { return g_dataDirectory; }

PreferenceStore& PreferenceStore::Global() { return GlobalSlot(); }

}  // namespace halvion
