#pragma once
// The system's share function. Phones open their share sheet; a desktop keeps the picture in
// the user's pictures folder and puts the text on the clipboard; the page uses the browser's
// share function with the picture where it offers one, else downloads the picture and copies
// the text. Headless runs share nothing and keep the picture in the cache folder.
#include <filesystem>
#include <string>

namespace halvion::System {

// Where the share picture is written first ("image.png" in it). Tests point it elsewhere.
std::filesystem::path CacheFolder();
void SetCacheFolder(const std::filesystem::path& folder);
// The player's data folder (the save's), the fallback for pictures.
void SetDataFolder(const std::filesystem::path& folder);
std::filesystem::path DataFolder();

// The XDG pictures folder named in `userDirs` (the text of user-dirs.dirs, "$HOME" expanded
// with `home`), or empty when it names none.
std::filesystem::path PicturesFolderIn(const std::string& userDirs, const std::filesystem::path& home);
// The user's pictures folder when it exists, else the data folder.
std::filesystem::path PicturesFolder();

struct ShareReport {
  std::string how;      // "sheet", "desktop", "page", "headless", "text" or "failed"
  std::string picture;  // where the picture went ("" when it went nowhere)
  std::string text;     // the text handed on
};

// Desktop sharing into `folder`: the picture copied there under a name of its own (a later
// share never replaces an earlier one), the text on the clipboard.
ShareReport ShareOnDesktop(const std::filesystem::path& picture, const std::string& text,
                           const std::filesystem::path& folder);
// The share sheet with a picture, a subject and a body.
ShareReport SharePicture(const std::filesystem::path& picture, const std::string& subject,
                         const std::string& body);
// A plain-text send: where there is no send intent the text goes on the clipboard ("text").
ShareReport ShareText(const std::string& text);
// The last share handed over (tests and the dump read it).
const ShareReport& lastShare();

}  // namespace halvion::System
