// The content check of pictures and sounds: every one decoded, as the game would decode it.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "app/content_check_parts.h"
#include "platform/audio/audio_clip.h"
#include "platform/file_limits.h"
#include "platform/quote.h"
#include "platform/render/sprite_sheets.h"
#include "platform/render/texture.h"

namespace halvion {
namespace {
namespace fs = std::filesystem;

// Works on the text of the two paths alone and joins with forward slashes on each platform:
// `data/sprites/ui/a.png` under root `data` gives `sprites/ui/a.png`.
std::string Relative(const fs::path& file, const fs::path& root) {
  return file.lexically_relative(root).generic_string();
}

// Files under `folder` whose extension is one of `extensions`, in a stable order.
std::vector<fs::path> FilesUnder(const fs::path& folder, std::initializer_list<const char*> extensions) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return out;
  // With the error code passed in, a folder that cannot be read ends the walk instead of throwing;
  // the files found until then are still returned.
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::string ext = it->path().extension().string();
    // Lowered so that `A.PNG` matches `.png`; `extensions` must therefore be in lower case, with
    // the dot. The inner cast is needed because tolower is undefined for a negative char.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* e : extensions)
      if (ext == e) out.push_back(it->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The picture a sheet names, when its file says (the sheet's own check reports the rest).
std::optional<fs::path> SheetPicture(const fs::path& sheetFile) {
  if (std::string why; !CheckPlainFile(sheetFile, Sprites::kMaxSheetBytes, why)) return std::nullopt;
  std::ifstream in(sheetFile);
  // Parsing without exceptions turns broken JSON into a discarded value, which is not an object
  // and so gives nullopt below.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("texture") || !j["texture"].is_string()) return std::nullopt;
  // The name is relative to the sheet's own folder. It is normalised because CheckPictures
  // compares paths as text: `sprites/ui/a.json` naming `../fx/b.png` gives `sprites/fx/b.png`, the
  // form the folder walk produces.
  return (sheetFile.parent_path() / j["texture"].get<std::string>()).lexically_normal();
}
}  // namespace

void CheckPictures(const fs::path& root, ContentReport& report) {
  const fs::path sprites = root / "sprites";
  std::set<fs::path> sheetPictures;
  for (const fs::path& sheet : FilesUnder(sprites, {".json"})) {
    std::string name = Relative(sheet, sprites);
    // FilesUnder matched the extension in either letter case, so cutting five characters always
    // fits: `ui/a.JSON` becomes `ui/a`.
    name.resize(name.size() - 5);  // without ".json"
    for (std::string& p : Sprites::CheckSheet(root, name)) report.problems.push_back(std::move(p));
    if (auto picture = SheetPicture(sheet)) sheetPictures.insert(*picture);
    ++report.pictures;
  }
  // Plain pictures and masks; a sheet's own picture was decoded with its sheet.
  for (const fs::path& file : FilesUnder(sprites, {".png", ".svg"})) {
    if (sheetPictures.count(file.lexically_normal())) continue;
    std::string error;
    if (!Texture::Decode(file, error)) report.problems.push_back(Relative(file, root) + ": " + error);
    ++report.pictures;
  }
}

void CheckSounds(const fs::path& root, const std::optional<SoundManifest>& manifest, ContentReport& report) {
  std::set<fs::path> decoded;
  auto decode = [&](const fs::path& file, const std::string& where) {
    // Noted before decoding, so a broken file listed in the manifest is not reported again by the
    // folder walk below.
    decoded.insert(file.lexically_normal());
    std::string error;
    if (!AudioClip::Decode(file, where, error)) report.problems.push_back(where + ": " + error);
    ++report.sounds;
  };
  if (manifest) {
    for (auto [kind, list] :
         {std::pair{"bgm", &manifest->bgm}, {"se", &manifest->se}, {"voice", &manifest->voice}})
      for (size_t i = 0; i < list->size(); ++i)
        if (const std::string& path = (*list)[i]; !path.empty())
          decode(root / path, std::string(kSoundManifest) + ": " + kind + "[" + std::to_string(i) + "] " +
                                  QuoteInput(path));
  }
  for (const fs::path& file : FilesUnder(root / "sounds", {".wav"}))
    if (!decoded.count(file.lexically_normal())) decode(file, Relative(file, root));
}

}  // namespace halvion
