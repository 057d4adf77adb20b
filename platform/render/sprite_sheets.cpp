/*
 * Turns sprite paths into shared sprites by reading JSON sheets and pictures, and keeps the
 * results in one process-wide cache. A path lookup goes through LoadIn to Resolve, which tries a
 * named sprite in a sheet, then a sheet named by the whole path, then a plain picture. ReadSheet
 * does the parsing for both the cached lookups and the content checks; the checks pass their own
 * report function and keep their results out of the cache. Misses are cached like hits, so files
 * added later are seen only after ClearCache.
 */
#include "platform/render/sprite_sheets.h"

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/content/content_numbers.h"
#include "platform/content/json_types.h"
#include "platform/content/resources.h"
#include "platform/file_limits.h"
#include "platform/log.h"
#include "platform/quote.h"
#include "platform/scene/world.h"

namespace halvion::Sprites {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Three states matter to callers: no file (`exists` false), a file that could not be used
// (`exists` true, `texture` null), and a readable sheet, which may still have lost single broken
// sprites.
struct Sheet {
  bool exists = false;  // a sheet file was found (even when broken)
  std::shared_ptr<Texture> texture;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
};

struct Cache {
  std::map<std::string, Sheet, std::less<>> sheets;  // key: root + '|' + sheet
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> pictures;
  std::set<std::string, std::less<>> reported;  // missing things already logged
  // What Load(path) found, per content folder and path.
  std::map<std::string, std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>, std::less<>>
      byPath;
};

Cache& cache() {
  static Cache c;
  return c;
}

// The insert succeeds only the first time a key is seen, so repeats stay silent until ClearCache.
// Callers start the key with "picture ", "sheet " or "sprite " so that different kinds of miss on
// one path are each logged.
void ReportOnce(const std::string& key, const std::string& line) {
  if (cache().reported.insert(key).second) Log::Warning(line);
}

// Where a sheet's problems go: the log in play, a list in a content check.
using Report = std::function<void(const std::string&)>;

std::string Key(const fs::path& root, std::string_view name) {
  return root.string() + "|" + std::string(name);
}

// Reads one sprite entry; a broken field is logged and the entry skipped.
void ReadSprite(Sheet& sheet, const std::string& sheetName, const std::string& file, const std::string& name,
                const json& entry, float sheetPpu, const Report& report) {
  auto s = std::make_shared<Sprite>();
  s->name = sheetName + "/" + name;
  s->texture = sheet.texture;
  // The JSON accessors throw on a wrong type and the checks below throw too, so any failure ends
  // in the single report under `catch`. The sprite enters the sheet only after the last check: a
  // text value for pixelsPerUnit drops this sprite and leaves its neighbours alone.
  try {
    if (entry.contains("rect")) {
      const json& r = entry.at("rect");
      if (!r.is_array() || r.size() != 4) throw std::runtime_error("expected [x, y, w, h]");
      s->rect = SDL_Rect{r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
    } else {
      s->rect = SDL_Rect{0, 0, sheet.texture->width(), sheet.texture->height()};
    }
    const SDL_Rect& r = s->rect;
    if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > sheet.texture->width() ||
        r.y + r.h > sheet.texture->height())
      throw std::runtime_error("rect lies outside the " + std::to_string(sheet.texture->width()) + " x " +
                               std::to_string(sheet.texture->height()) + " texture");
    if (entry.contains("pivot")) s->pivot = entry.at("pivot").get<Vector2>();
    s->pixelsPerUnit = entry.value("pixelsPerUnit", sheetPpu);
    if (s->pixelsPerUnit <= 0) throw std::runtime_error("pixelsPerUnit must be above 0");
  } catch (const std::exception& e) {
    report(file + ": sprites." + name + ": " + e.what() + "; sprite skipped");
    return;
  }
  sheet.sprites[name] = std::move(s);
}

// `decodeNow`: the picture is decoded at once (a content check), else when first drawn.
Sheet ReadSheet(const fs::path& root, std::string_view sheetName, const Report& report, bool decodeNow) {
  Sheet sheet;
  const std::string relative = "sprites/" + std::string(sheetName) + ".json";
  fs::path file = root / relative;
  std::error_code ec;
  // The link itself is looked at, not its target, so a link that leads nowhere still counts as a
  // sheet file and goes on to the next check instead of passing for a missing sheet.
  if (!fs::exists(fs::symlink_status(file, ec))) return sheet;
  // Set before anything can fail: each early return below leaves `texture` null, and that pair is
  // how Load and NotHeld recognise a broken sheet.
  sheet.exists = true;
  const std::string& where = relative;
  if (std::string why; !CheckPlainFile(file, kMaxSheetBytes, why)) {
    report(where + ": cannot be read (" + why + ")");
    return sheet;
  }
  json j;
  try {
    std::ifstream in(file);
    j = json::parse(in);
  } catch (const std::exception& e) {
    report(where + ": not valid JSON: " + e.what());
    return sheet;
  }
  if (std::string error = CheckContentNumbers(j, where); !error.empty()) {
    report(error);
    return sheet;
  }
  if (!j.is_object() || !j.contains("texture") || !j["texture"].is_string()) {
    report(where + ": \"texture\" (a picture file next to the sheet) is missing");
    return sheet;
  }
  const std::string textureName = j["texture"].get<std::string>();
  std::string error;
  // The picture is found from the sheet's own folder: sheet "ui/buttons" with texture "b.png"
  // reads sprites/ui/b.png.
  fs::path picture = file.parent_path() / textureName;
  sheet.texture = decodeNow ? Texture::Decode(picture, error) : Texture::DecodeWhenDrawn(picture, error);
  if (!sheet.texture) {
    report(where + ": texture " + QuoteInput(textureName) + ": " + error);
    return sheet;
  }
  float ppu = 100;
  if (j.contains("pixelsPerUnit")) {
    if (j["pixelsPerUnit"].is_number() && j["pixelsPerUnit"].get<float>() > 0)
      ppu = j["pixelsPerUnit"].get<float>();
    else
      report(where + ": pixelsPerUnit must be a number above 0; using 100");
  }
  // Only the last part of the sheet's name is used, so "ui/logo" holds a sprite "logo". Resolve
  // works out the same stem to find it; the two must stay in step.
  std::string stem = fs::path(std::string(sheetName)).filename().string();
  if (!j.contains("sprites")) {
    // An empty entry makes ReadSprite take its defaults: the whole texture as rect, the sprite's
    // own default pivot and the sheet's pixelsPerUnit.
    ReadSprite(sheet, std::string(sheetName), where, stem, json::object(), ppu, report);
  } else if (!j["sprites"].is_object()) {
    report(where + ": \"sprites\" must be an object of named sprites");
  } else {
    for (auto& [name, entry] : j["sprites"].items()) {
      if (!entry.is_object()) {
        report(where + ": sprites." + name + ": expected an object; sprite skipped");
        continue;
      }
      ReadSprite(sheet, std::string(sheetName), where, name, entry, ppu, report);
    }
  }
  return sheet;
}

// The returned reference stays good while other sheets are added, because map nodes do not move;
// ClearCache ends it. A sheet without a file is stored too, with `exists` false, so the disk is
// asked once per key.
const Sheet& SheetAt(const fs::path& root, std::string_view sheetName) {
  std::string key = Key(root, sheetName);
  auto& sheets = cache().sheets;
  auto it = sheets.find(key);
  if (it == sheets.end())
    it = sheets
             .emplace(key, ReadSheet(
                               root, sheetName, [](const std::string& line) { Log::Warning(line); }, false))
             .first;
  return it->second;
}
}  // namespace

// A world that has no resources is treated like no world at all.
fs::path ContentRoot() {
  World* world = World::Current();
  if (world && world->resources()) return world->resources()->root();
  return Resources::DefaultRoot();
}

std::shared_ptr<Texture> LoadTexture(const fs::path& root, std::string_view path) {
  std::string key = Key(root, path);
  auto& pictures = cache().pictures;
  if (auto it = pictures.find(key); it != pictures.end()) return it->second;
  std::shared_ptr<Texture> texture;
  std::error_code ec;
  bool found = false;
  for (const char* ext : {".png", ".svg"}) {
    fs::path file = root / "sprites" / (std::string(path) + ext);
    // With the error code passed in, a failed file query counts as "not there" instead of
    // throwing. The .png wins when both files exist.
    if (fs::is_regular_file(file, ec)) {
      texture = Texture::LoadWhenDrawn(file);  // a broken picture says so itself
      found = true;
      break;
    }
  }
  // Only a missing file is logged here, which is why `found` is kept apart from `texture`: a file
  // that was found may still have given null.
  if (!found)
    ReportOnce("picture " + key,
               "render: no picture " + QuoteInput("sprites/" + std::string(path)) + " (.png or .svg)");
  // Null is stored as well, so a missing picture is not searched for again.
  pictures[key] = texture;
  return texture;
}

std::shared_ptr<const Sprite> Load(const fs::path& root, std::string_view sheetName, std::string_view name) {
  const Sheet& sheet = SheetAt(root, sheetName);
  if (!sheet.exists) {
    ReportOnce("sheet " + Key(root, sheetName),
               "render: no sprite sheet " + QuoteInput("sprites/" + std::string(sheetName) + ".json"));
    return nullptr;
  }
  auto it = sheet.sprites.find(name);
  if (it != sheet.sprites.end()) return it->second;
  if (!sheet.texture) return nullptr;  // a broken sheet was reported when it was read
  ReportOnce("sprite " + Key(root, sheetName) + "/" + std::string(name),
             "render: sprite sheet " + QuoteInput(sheetName) + " has no sprite " + QuoteInput(name));
  return nullptr;
}

std::shared_ptr<Texture> LoadTexture(std::string_view path) { return LoadTexture(ContentRoot(), path); }

std::shared_ptr<const Sprite> Load(std::string_view sheet, std::string_view name) {
  return Load(ContentRoot(), sheet, name);
}

namespace {
// For "ui/buttons/ok" the sheet "ui/buttons" is tried first. If it exists its answer is final,
// even when it is null: a picture at sprites/ui/buttons/ok.png is then not considered.
std::shared_ptr<const Sprite> Resolve(const fs::path& root, std::string_view path) {
  size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) {
    std::string_view sheetName = path.substr(0, slash), name = path.substr(slash + 1);
    if (SheetAt(root, sheetName).exists) return Load(root, sheetName, name);
  }
  // A sheet named by the whole path, or a plain picture.
  const Sheet& whole = SheetAt(root, path);
  if (whole.exists) {
    std::string stem = fs::path(std::string(path)).filename().string();
    return Load(root, path, stem);
  }
  std::string key = Key(root, path);
  auto& sheets = cache().sheets;
  // The prefix is needed because SheetAt has just stored an entry for this same path under the
  // plain key, with `exists` false. Without it the lookup would find that empty entry and the
  // picture would never be loaded.
  auto it = sheets.find("picture|" + key);
  if (it == sheets.end()) {
    Sheet picture;
    picture.texture = LoadTexture(root, path);
    if (picture.texture) picture.sprites[""] = Sprite::Whole(picture.texture);
    it = sheets.emplace("picture|" + key, std::move(picture)).first;
  }
  auto sprite = it->second.sprites.find("");
  return sprite == it->second.sprites.end() ? nullptr : sprite->second;
}

// The same, remembered per content folder and path: a shot asks for its sprite by path every
// time one is made.
std::shared_ptr<const Sprite> LoadIn(const fs::path& root, std::string_view path) {
  auto& byPath = cache().byPath;
  // Two nested maps instead of one joined key: a hit needs no new string, while Key() builds one
  // on each call.
  auto folder = byPath.find(root.native());
  if (folder == byPath.end()) folder = byPath.emplace(root.native(), decltype(folder->second){}).first;
  if (auto it = folder->second.find(path); it != folder->second.end()) return it->second;
  auto sprite = Resolve(root, path);
  // A null result is remembered too, so a path that failed once does not go through Resolve again
  // until ClearCache.
  folder->second.emplace(std::string(path), sprite);
  return sprite;
}
}  // namespace

std::shared_ptr<const Sprite> Load(std::string_view path) {
  World* world = World::Current();
  if (!world || !world->resources()) return LoadIn(Resources::DefaultRoot(), path);
  return LoadIn(world->resources()->root(), path);
}

std::vector<std::string> CheckSheet(const fs::path& root, std::string_view sheet) {
  std::vector<std::string> problems;
  // The returned sheet is dropped, as only the reports matter. A sheet without a file reports
  // nothing, so its list is empty as well.
  ReadSheet(
      root, sheet, [&](const std::string& line) { problems.push_back(line); }, true);
  return problems;
}

std::vector<std::string> NotHeld(const fs::path& root, const std::vector<std::string>& paths) {
  std::map<std::string, Sheet, std::less<>> sheets;  // each sheet read once for the whole list
  // Has the same role as SheetAt but fills the local map and discards reports, so a check neither
  // logs nor changes what the running program sees.
  auto sheetAt = [&](std::string_view name) -> const Sheet& {
    auto it = sheets.find(name);
    if (it == sheets.end())
      it = sheets
               .emplace(std::string(name), ReadSheet(
                                               root, name, [](const std::string&) {}, false))
               .first;
    return it->second;
  };
  // A sheet that exists but could not be read is reported by its own check, not once per name.
  auto holds = [&](std::string_view path) {
    size_t slash = path.rfind('/');
    if (slash != std::string_view::npos) {
      const Sheet& sheet = sheetAt(path.substr(0, slash));
      if (sheet.exists) return !sheet.texture || sheet.sprites.count(std::string(path.substr(slash + 1))) > 0;
    }
    if (sheetAt(path).exists) return true;
    std::error_code ec;
    for (const char* ext : {".png", ".svg"})
      if (fs::is_regular_file(root / "sprites" / (std::string(path) + ext), ec)) return true;
    return false;
  };
  std::vector<std::string> out;
  // The result keeps the order of `paths`, and a missing path listed twice comes out twice.
  for (const std::string& path : paths)
    if (!holds(path)) out.push_back(path);
  return out;
}

// The four parts go together: `byPath` holds sprites taken from the sheets, so leaving it filled
// would go on handing out the old ones. Clearing `reported` lets a thing that is still missing be
// logged once more.
void ClearCache() {
  cache().sheets.clear();
  cache().pictures.clear();
  cache().reported.clear();
  cache().byPath.clear();
}

}  // namespace halvion::Sprites
