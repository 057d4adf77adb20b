/*
 * Shares a picture or a text by the route that the build and run mode allow, and records the
 * outcome in g_last for lastShare(). SharePicture joins subject and body, then hands over to the
 * web page, to a log line when headless, or to ShareOnDesktop with the folder from
 * PicturesFolder(). That folder is read from the user's user-dirs.dirs, with the data folder as
 * fallback, so SetDataFolder has to run before a share that relies on it; until then the fallback
 * is the working directory.
 */
#include "platform/system/share.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/file_limits.h"
#include "platform/log.h"
#include "platform/system/system.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_share.h"
#endif

namespace halvion::System {
namespace fs = std::filesystem;
namespace {
fs::path g_cache;
fs::path g_data;
ShareReport g_last;
// user-dirs.dirs is a handful of lines; anything bigger is not one.
constexpr uintmax_t kMaxUserDirsBytes = 64 * 1024;

// A file that CheckPlainFile refuses reads as empty text, which PicturesFolderIn takes as naming
// no folder.
std::string ReadSmallFile(const fs::path& file, uintmax_t limit) {
  std::string why;
  if (!CheckPlainFile(file, limit, why)) return {};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Env(const char* name) {
  // getenv gives null for an unset variable, and a std::string must not be built from null; unset
  // and empty therefore look the same to callers.
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Resolves to one second, so two shares within a second get the same stamp; ShareOnDesktop numbers
// its files for that reason.
std::string Stamp() {
  LocalDateTime t = Clock::LocalNow();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}
}  // namespace

fs::path CacheFolder() {
  if (!g_cache.empty()) return g_cache;
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  return (ec ? fs::path(".") : tmp) / "halvion";
}
void SetCacheFolder(const fs::path& folder) { g_cache = folder; }
void SetDataFolder(const fs::path& folder) { g_data = folder; }
fs::path DataFolder() { return g_data.empty() ? fs::path(".") : g_data; }

// The first line that sets the key decides, even when its value is refused. With home "/home/u",
// the value "$HOME/Pictures" in quotes gives /home/u/Pictures. A line starting with "#" does not
// match the key and is skipped.
fs::path PicturesFolderIn(const std::string& userDirs, const fs::path& home) {
  std::istringstream lines(userDirs);
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(lines, line)) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
    std::string v = line.substr(at + key.size());
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.pop_back();
    // The file's own form: a quoted absolute path or one starting "$HOME/".
    if (v.size() < 2 || v.front() != '"' || v.back() != '"') return {};
    v = v.substr(1, v.size() - 2);
    if (v.rfind("$HOME", 0) == 0) {
      std::string rest = v.substr(5);
      // "$HOMEWORK/x" leaves "WORK/x" here and is refused, as it names another variable. The
      // leading slashes must then go, because joining a path with an absolute one drops the left
      // side, and home would be lost.
      if (!rest.empty() && rest.front() != '/') return {};
      while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
      return rest.empty() ? home : home / rest;
    }
    if (v.empty() || v.front() != '/') return {};
    return fs::path(v);
  }
  return {};
}

fs::path PicturesFolder() {
  const fs::path home = Env("HOME");
  fs::path config = Env("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home / ".config";
  fs::path pictures;
  if (!config.empty())
    pictures = PicturesFolderIn(ReadSmallFile(config / "user-dirs.dirs", kMaxUserDirsBytes), home);
  std::error_code ec;
  if (!pictures.empty() && fs::is_directory(pictures, ec)) return pictures;
  return DataFolder();
}

ShareReport ShareOnDesktop(const fs::path& picture, const std::string& text, const fs::path& folder) {
  ShareReport r{"desktop", "", text};
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string stem = "halvion-" + Stamp();
  fs::path target = folder / (stem + ".png");
  // Tries the plain name, then "-2" up to "-999". If all are taken, the check below sees that the
  // last one exists and reports a failure instead of overwriting it.
  for (int n = 2; fs::exists(target, ec) && n < 1000; ++n)
    target = folder / (stem + "-" + std::to_string(n) + ".png");
  if (fs::exists(target, ec) || !fs::copy_file(picture, target, ec)) {
    Log::Warning("share: picture not kept in " + folder.string() + (ec ? ": " + ec.message() : ""));
    r.how = "failed";
  } else {
    r.picture = target.string();
  }
  // The text is copied even when the picture could not be kept; an empty text leaves the clipboard
  // as it was.
  if (!text.empty()) SetClipboardText(text);
  return r;
}

ShareReport SharePicture(const fs::path& picture, const std::string& subject, const std::string& body) {
  std::string text = subject;
  // One space goes between subject and body, unless the subject is empty or the body already
  // begins with one.
  if (!body.empty()) text += (text.empty() || body.front() == ' ' ? "" : " ") + body;
#ifdef __EMSCRIPTEN__
  g_last = {"page", picture.string(), text};
  WebShare::Picture(picture, subject, body);
#else
  if (headless()) {
    g_last = {"headless", picture.string(), text};
    Log::Info("share (headless, nothing opened): " + text);
  } else {
    g_last = ShareOnDesktop(picture, text, PicturesFolder());
    if (!g_last.picture.empty())
      Log::Info("share: picture kept as " + g_last.picture + ", text on the clipboard");
  }
#endif
  return g_last;
}

ShareReport ShareText(const std::string& text) {
  g_last = {"text", "", text};
#ifdef __EMSCRIPTEN__
  g_last.how = "page";
  WebShare::Text(text);
#else
  SetClipboardText(text);
#endif
  return g_last;
}

// The reference follows g_last, so a later share changes what it shows; copy it to keep a report.
const ShareReport& lastShare() { return g_last; }

}  // namespace halvion::System
