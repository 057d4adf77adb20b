// The content check of what play needs: the stages, the aircraft, the shots units fire, the
// scenes the game moves to, a font, and every sprite content or code asks for by name.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "app/content_check_parts.h"
#include "platform/content/content_error.h"
#include "platform/content/resources.h"
#include "platform/file_limits.h"
#include "platform/quote.h"
#include "platform/render/fonts.h"
#include "platform/render/sprite_sheets.h"
#include "state/game_tables.h"

namespace halvion {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Fields of a unit that name the shot template it fires.
constexpr const char* kShotFields[] = {"prBullet", "subBullet", "matBullet", "sideBullet", "nearBullet"};
// Fields of a button that name its looks in the "ui" sheet.
constexpr const char* kButtonLooks[] = {"onButton", "offButton", "enButton"};
// A font file larger than this is not one the game would open.
constexpr std::uintmax_t kMaxFontBytes = 64u << 20;

std::string StageTemplate(size_t number) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "stage%02zu", number);
  return buf;
}

// Calls `visit(component, where)` for every component object of a template or scene file.
template <class Fn>
void EachComponent(const json& j, const std::string& where, Fn&& visit) {
  if (j.is_object()) {
    if (auto c = j.find("components"); c != j.end() && c->is_array())
      for (size_t i = 0; i < c->size(); ++i)
        if ((*c)[i].is_object()) visit((*c)[i], where + ": components[" + std::to_string(i) + "]");
    for (const char* list : {"objects", "children"})
      if (auto o = j.find(list); o != j.end() && o->is_array())
        for (size_t i = 0; i < o->size(); ++i)
          EachComponent((*o)[i], where + ": " + list + "[" + std::to_string(i) + "]", visit);
  }
}

std::string Field(const std::string& where, const char* field) {
  // "file: objects[0]: components[1]" reads better as one path.
  std::string out = where;
  for (size_t at; (at = out.find(": ", out.find(": ") + 2)) != std::string::npos;) out.replace(at, 2, ".");
  return out + "." + field;
}
}  // namespace

void CheckPlayable(Resources& resources, ContentReport& report) {
  const GameTables* kept = nullptr;
  try {
    kept = &KeptGameTables(resources, "tables");
  } catch (const ContentError&) {
    return;  // the tables' own check lists what is wrong with them
  }
  const GameTables& tables = *kept;
  if (tables.stageData.empty())
    report.problems.push_back(
        "tables/stages.json: stageData: no stage; the stage select has nothing to play");
  for (size_t i = 0; i < tables.stageData.size(); ++i)
    if (!resources.HasTemplate(StageTemplate(i + 1)))
      report.problems.push_back("tables/stages.json: stageData[" + std::to_string(i) + "]: stage " +
                                std::to_string(i + 1) + " needs template " +
                                QuoteInput(StageTemplate(i + 1)) + ", which no file holds");
  if (tables.plBalls.empty()) report.problems.push_back("tables/aircraft.json: plBalls: no aircraft to fly");
  for (size_t i = 0; i < tables.plBalls.size(); ++i)
    if (!resources.HasTemplate(tables.plBalls[i].name))
      report.problems.push_back("tables/aircraft.json: plBalls[" + std::to_string(i) + "]: no template " +
                                QuoteInput(tables.plBalls[i].name));
  // The scenes the game moves to by name.
  for (const char* scene :
       {"titol", "menu", "main", "Clear", "gameover", "Laboratory", "OptionSelect", "Gatya"})
    if (!resources.HasScene(scene))
      report.problems.push_back(std::string("scenes/") + scene + ".json: missing; the game moves to scene " +
                                QuoteInput(scene));
}

void CheckShotsAndSprites(Resources& resources, ContentReport& report) {
  const fs::path root = resources.root();
  std::vector<std::pair<std::string, std::string>> asked;  // (sprite path, who asks)
  auto each = [&](const json& component, const std::string& where) {
    for (const char* field : kShotFields)
      if (auto v = component.find(field); v != component.end() && v->is_string() &&
                                          !v->get<std::string>().empty() &&
                                          !resources.HasTemplate(v->get<std::string>()))
        report.problems.push_back(Field(where, field) + ": no shot template " +
                                  QuoteInput(v->get<std::string>()));
    for (const char* field : kButtonLooks)
      if (auto v = component.find(field);
          v != component.end() && v->is_string() && !v->get<std::string>().empty())
        asked.emplace_back("ui/" + v->get<std::string>(), Field(where, field));
    if (auto v = component.find("anmSp"); v != component.end() && v->is_array())
      for (size_t i = 0; i < v->size(); ++i)
        if ((*v)[i].is_string())
          asked.emplace_back((*v)[i].get<std::string>(),
                             Field(where, "anmSp") + "[" + std::to_string(i) + "]");
  };
  auto read = [&](const std::string& file) {
    try {
      EachComponent(resources.ReadJson(file), file, each);
    } catch (const ContentError&) {
      // the file's own build reports it
    }
  };
  for (const std::string& name : resources.TemplateNames()) read(resources.TemplateFile(name));
  for (const std::string& name : resources.SceneNames()) read("scenes/" + name + ".json");
  for (const auto& [path, who] : SpritesCodeAsksFor()) asked.emplace_back(path, who);

  std::vector<std::string> paths;
  for (const auto& [path, who] : asked) paths.push_back(path);
  std::vector<std::string> missing = Sprites::NotHeld(root, paths);
  std::set<std::string> missingSet(missing.begin(), missing.end());
  for (const auto& [path, who] : asked)
    if (missingSet.count(path))
      report.problems.push_back(who + ": sprite " + QuoteInput(path) + " is in no sheet");
}

void CheckFonts(Resources& resources, ContentReport& report) {
  std::vector<std::string> fonts = Fonts::DefaultCandidates();
  try {
    const json& render = resources.Settings("render");
    if (render.is_object() && render.contains("fonts") && render["fonts"].is_array()) {
      fonts.clear();
      for (const json& f : render["fonts"])
        if (f.is_string()) fonts.push_back(f.get<std::string>());
    }
  } catch (const ContentError&) {
    return;  // the settings' own check reports the file
  }
  for (const std::string& font : fonts)
    for (const fs::path& at : {fs::path(font), resources.root() / font})
      if (std::string why; CheckPlainFile(at, kMaxFontBytes, why)) return;
  report.problems.push_back("settings/render.json: fonts: none of the " + std::to_string(fonts.size()) +
                            " fonts listed can be read; no text could be drawn");
}

const std::vector<std::pair<std::string, std::string>>& SpritesCodeAsksFor() {
  // Each SetImage call in the game's code with the sprite it names (sheet "ui").
  static const std::vector<std::pair<std::string, std::string>> asked = {
      {"ui/ui_a_1", "code: the wingman's auto switch, on"},
      {"ui/ui_a_5", "code: the wingman's auto switch, off"},
  };
  return asked;
}

}  // namespace halvion
