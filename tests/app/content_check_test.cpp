// The content check over the game's own content, and over a copy of it with faults planted:
// every problem is listed, by file and field.
#include "app/content_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "app/content_check_parts.h"
#include "app/wiring.h"
#include "platform/content/content_error.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {
namespace fs = std::filesystem;

class ContentCheck : public ::testing::Test {
 protected:
  // Component types in content are found by their registered names. This runs before each test, so
  // RegisterAllComponents has to bear repeated calls in one process.
  void SetUp() override { RegisterAllComponents(); }
};

// One problem per line, used both to search the whole report at once and to print it when a test
// fails.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST_F(ContentCheck, TheGameContentIsSound) {
  ContentReport report = CheckAllContent(GameContent());
  EXPECT_TRUE(report.ok()) << Joined(report.problems);
  // It looked at every kind of file.
  EXPECT_EQ(report.settings, 5);
  // An exact count, to be changed here when a table is added; templates, pictures and sounds have
  // only a lower bound and may grow freely.
  EXPECT_EQ(report.tables, 3);
  EXPECT_GT(report.templates, 30);
  // Counted from the folder, so a new scene needs no change here. The iterator does not go into
  // subfolders.
  size_t sceneFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GameContent() / "scenes"))
    if (entry.path().extension() == ".json") ++sceneFiles;
  EXPECT_EQ(report.scenes, static_cast<int>(sceneFiles));
  EXPECT_GE(report.pictures, 8);
  EXPECT_GE(report.sounds, 25);
}

// Building is not enough: each scene runs its first frames.
TEST_F(ContentCheck, EverySceneLoadsAndRuns) {
  auto names = Resources(GameContent()).SceneNames();
  EXPECT_FALSE(names.empty());
  for (const auto& name : names) {
    // A new world for each scene, so that objects kept across scene loads cannot carry over from
    // the scene before.
    TestWorld w{GameContent()};
    try {
      w->LoadSceneNow(name);
      w.Frames(3);
      // A scene may ask for another one in its first frames; an empty name means it did not, and
      // any other name must exist.
      EXPECT_TRUE(w->pendingScene().empty() || w->SceneExists(w->pendingScene())) << name;
    } catch (const ContentError& e) {
      // Recorded rather than thrown on, so one broken scene does not hide the scenes after it.
      ADD_FAILURE() << e.what();
    }
  }
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  // Planted files may go into folders the copied content does not have; folders already there are
  // left alone.
  fs::create_directories(file.parent_path());
  // Binary mode keeps the bytes as given. Text mode on Windows would write each \n of the PNG
  // signature as \r\n and spoil the header.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Throws on text that is not JSON, so it suits only files that still parse. The stream closes on
// return, before the caller writes the same path.
nlohmann::json ReadJsonFile(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// A PNG header that claims the given size, and nothing after it.
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  // The length 4 is needed because the literal starts with zero bytes, where a plain conversion
  // would stop. 0x0d is 13, the size of the IHDR data: two 4-byte sizes and the 5 bytes at the
  // end.
  s += std::string("\0\0\0\x0d", 4) + "IHDR";
  // PNG stores sizes with the highest byte first: 100000 is 0x000186A0 and goes out as 00 01 86
  // A0.
  for (uint32_t v : {w, h})
    for (int shift : {24, 16, 8, 0}) s += static_cast<char>((v >> shift) & 0xFF);
  return s + std::string("\x08\x06\0\0\0", 5);
}

// The component is pasted in as it stands, so it must be the text of a whole JSON object. The name
// must need no escaping.
std::string Template(const std::string& name, const std::string& component) {
  return R"({"name": ")" + name + R"(", "components": [)" + component + "]}";
}

// Content every file of which reads, but that cannot be played: each gap is one problem with
// its file and field. One fault planted per case in a copy of the game's content.
TEST_F(ContentCheck, ContentThatCannotBePlayedIsAProblem) {
  auto edit = [](const fs::path& p, const std::function<void(nlohmann::json&)>& change) {
    // The reading stream is a temporary that closes at the end of this statement, before the same
    // file is opened for writing and emptied.
    nlohmann::json j = nlohmann::json::parse(std::ifstream(p));
    change(j);
    std::ofstream(p) << j.dump(1);
  };
  struct Case {
    const char* label;
    // Receives the content folder of the case's own copy, never the game's.
    std::function<void(const fs::path&)> plant;
    std::string says;
  };
  const Case cases[] = {
      {"no stage01", [](const fs::path& c) { fs::remove(c / "templates/stages/stage01.json"); },
       "tables/stages.json: stageData[0]: stage 1 needs template \"stage01\", which no file holds"},
      {"an empty stage table",
       [&](const fs::path& c) {
         // An explicit empty array, since the case is a well-formed list with nothing in it and
         // not a value of the wrong type.
         edit(c / "tables/stages.json", [](nlohmann::json& j) { j["stageData"] = nlohmann::json::array(); });
       },
       "tables/stages.json: stageData: no stage"},
      {"no aircraft",
       [&](const fs::path& c) {
         edit(c / "tables/aircraft.json", [](nlohmann::json& j) { j["plBalls"] = nlohmann::json::array(); });
       },
       "tables/aircraft.json: plBalls: no aircraft to fly"},
      {"an aircraft with no template",
       [&](const fs::path& c) {
         // Index 1 is the second aircraft, the same index that the expected text names.
         edit(c / "tables/aircraft.json", [](nlohmann::json& j) { j["plBalls"][1] = "pl_nowhere"; });
       },
       "tables/aircraft.json: plBalls[1]: no template \"pl_nowhere\""},
      {"a shot that is not there",
       [&](const fs::path& c) {
         // Found by its prBullet field and not by position, so the expected text stops at
         // "components[" and holds when components are reordered.
         edit(c / "templates/units/ene_drone.json", [](nlohmann::json& j) {
           for (auto& comp : j["components"])
             if (comp.contains("prBullet")) comp["prBullet"] = "shot_nowhere";
         });
       },
       "templates/units/ene_drone.json: components["},
      {"no usable font",
       [&](const fs::path& c) {
         // The braces make a list of one path, which is the 1 in "none of the 1 fonts".
         edit(c / "settings/render.json", [](nlohmann::json& j) { j["fonts"] = {"/nonexistent/a.ttf"}; });
       },
       "settings/render.json: fonts: none of the 1 fonts listed can be read"},
      {"no Clear scene", [](const fs::path& c) { fs::remove(c / "scenes/Clear.json"); },
       "scenes/Clear.json: missing; the game moves to scene \"Clear\""},
      {"a frame of an animation in no sheet",
       [&](const fs::path& c) {
         // The bad frame stands second, so the [1] in the expected text shows that the check goes
         // past the first entry of the list.
         edit(c / "templates/units/ene_drone.json", [](nlohmann::json& j) {
           for (auto& comp : j["components"])
             if (comp.contains("prBullet")) comp["anmSp"] = {"ui/button", "ui/no_such_frame"};
         });
       },
       ".anmSp[1]: sprite \"ui/no_such_frame\" is in no sheet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh copy for every case, removed before the next, so an expected line can only come from
    // this case's own fault.
    TempDir dir;
    fs::copy(GameContent(), dir / "content", fs::copy_options::recursive);
    c.plant(dir / "content");
    ContentReport report = CheckAllContent(dir / "content");
    // Looks for part of the report, so further problems that follow from the same fault do not
    // fail the case.
    EXPECT_NE(Joined(report.problems).find(c.says), std::string::npos) << Joined(report.problems);
  }
}

// Every sprite the code sets by name is on the list the check asks the sheets about, and a
// sheet that holds them passes.
TEST_F(ContentCheck, SpritesTheCodeAsksForAreChecked) {
  std::set<std::string> listed;
  for (const auto& [path, who] : SpritesCodeAsksFor()) listed.insert(path);
  std::set<std::string> inCode;
#ifndef __EMSCRIPTEN__  // the page's tests see the content, not the source
  for (const char* folder : {"battle", "screens", "ui", "state"})
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(HALVION_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      std::ifstream in(entry.path());
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // Finds only names written as a literal directly after the bracket; a name passed in a
      // variable is not seen here.
      for (size_t at = text.find("SetImage(\""); at != std::string::npos;
           at = text.find("SetImage(\"", at + 1)) {
        // 10 is the length of SetImage(" with its quote, so the name runs from there to the next
        // quote: SetImage("button") gives "ui/button".
        size_t from = at + 10;
        inCode.insert("ui/" + text.substr(from, text.find('"', from) - from));
      }
    }
  // Without this, a search that matched nothing would let the loop below pass with nothing
  // compared.
  EXPECT_FALSE(inCode.empty());
#endif
  // Compared one way only: a listed sprite that no code sets is accepted. In the page build inCode
  // is empty and only the sheet test below counts.
  for (const std::string& path : inCode)
    EXPECT_TRUE(listed.count(path)) << path << " is set by code and not checked";

  // A ui sheet that holds them: nothing is said of them.
  TempDir dir;
  fs::copy(GameContent(), dir / "content", fs::copy_options::recursive);
  nlohmann::json sheet = nlohmann::json::parse(std::ifstream(dir / "content/sprites/ui.json"));
  // substr(3) drops the leading "ui/", so "ui/button" becomes the key "button". This holds only
  // while every listed path is in the ui sheet.
  for (const std::string& path : listed) sheet["sprites"][path.substr(3)] = {{"rect", {0, 0, 10, 10}}};
  std::ofstream(dir / "content/sprites/ui.json") << sheet.dump(1);
  ContentReport report = CheckAllContent(dir / "content");
  EXPECT_TRUE(report.ok()) << Joined(report.problems);
}

TEST_F(ContentCheck, EveryProblemIsListedByFileAndField) {
  TempDir dir;
  const fs::path root = dir / "content";
  fs::copy(GameContent(), root, fs::copy_options::recursive);

  struct Fault {
    std::string file;                // relative to the content folder
    std::function<void()> plant;     // changes or writes the file
    std::vector<std::string> named;  // each is in one problem line
  };
  auto write = [&](const std::string& file, const std::string& bytes) {
    // Copies file and bytes, because the plant runs after the table is built, when the temporary
    // strings passed in are gone. Capturing by reference would leave them dangling.
    return [=] { WriteFile(root / file, bytes); };
  };
  auto edit = [&](const std::string& file, std::function<void(nlohmann::json&)> change) {
    // Reads the file when planted, not when the table is built; the change is copied for the same
    // reason as in write.
    return [=] {
      nlohmann::json j = ReadJsonFile(root / file);
      change(j);
      WriteFile(root / file, j.dump());
    };
  };
  // The file planted is not always the file named: sky.svg is reported through its sheet sky.json
  // and se01.wav through the sound manifest, while inches.svg is reported under its own name. Its
  // sizes are given in inches, at 96 pixels each: 100in is 9600 and 1in is 96.
  const Fault faults[] = {
      {"settings/links.json",
       [&] { fs::remove(root / "settings/links.json"); },
       {"settings/links.json: missing"}},
      {"settings/input.json",
       edit("settings/input.json",
            [](nlohmann::json& j) {
              j["padButtons"]["0"] = 5;
              j["axes"]["Horizontal"]["invert"] = "yes";
            }),
       {"settings/input.json: padButtons.0: unknown pad control \"5\"",
        "settings/input.json: axes.Horizontal.invert: expected true or false"}},
      {"settings/render.json",
       write("settings/render.json", R"({"sortingLayers": "Back"})"),
       {"settings/render.json: \"sortingLayers\" must be a non-empty list"}},
      {"settings/physics.json",
       write("settings/physics.json", R"({"ignore": [["Shot"], ["Shot", "Nowhere"]]})"),
       {"settings/physics.json: \"ignore\"[0] must be a pair", "\"ignore\"[1]: unknown layer \"Nowhere\""}},
      {"settings/extra.json",
       write("settings/extra.json", "{\"a\": "),
       {"settings/extra.json: not valid JSON"}},
      {"tables/aircraft.json",
       write("tables/aircraft.json", R"({"plBalls": 5})"),
       {"tables/aircraft.json: plBalls: expected a list of texts"}},
      {"tables/stages.json",
       edit("tables/stages.json",
            [](nlohmann::json& j) {
              // Two faults in one file, both expected, so the reader has to go on after the first
              // bad field. 1.5 is a number, but not a whole one.
              j["stageData"][0]["life"] = "x";
              j["stageData"][2]["StartGold"] = 1.5;
            }),
       {"tables/stages.json: stageData[0].life: expected a whole number",
        "tables/stages.json: stageData[2].StartGold: expected a whole number"}},
      {"sounds/se/se01.wav",
       write("sounds/se/se01.wav", "RIFF...."),
       {"sounds/manifest.json: se[1] \"sounds/se/se01.wav\": not a readable WAV file"}},
      {"sprites/sky.svg",
       write("sprites/sky.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000"/>)"),
       {"sprites/sky.json: texture \"sky.svg\": the picture is 30000 x 30000 pixels"}},
      {"sprites/inches.svg",
       write("sprites/inches.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100in" height="1in"/>)"),
       {"sprites/inches.svg: the picture is 9600 x 96 pixels"}},
      {"sprites/unsized.svg",
       write("sprites/unsized.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"),
       {"sprites/unsized.svg: an SVG picture must give its size"}},
      {"sprites/masks/cover.png",
       write("sprites/masks/cover.png", "not a picture"),
       {"sprites/masks/cover.png: not a PNG picture"}},
      {"sprites/huge.png",
       write("sprites/huge.png", PngHeader(100000, 100000)),
       {"sprites/huge.png: the picture is 100000 x 100000 pixels"}},
      {"sprites/extra.json",
       write("sprites/extra.json",
             R"({"texture": "ui.svg", "sprites": {"off": {"rect": [0, 0, 5000, 10]}}})"),
       {"sprites/extra.json: sprites.off: rect lies outside"}},
      {"templates/BigText.json",
       write("templates/BigText.json", Template("BigText", R"({"type": "TextMesh", "fontSize": 1e9})")),
       {"templates/BigText.json: object \"BigText\", component TextMesh field \"fontSize\": expected a "
        "number "
        "from 0 to 512"}},
      {"templates/Storm.json",
       write("templates/Storm.json", Template("Storm", R"({"type": "ParticleSystem", "rateOverTime": 1e9})")),
       {"field \"rateOverTime\": expected a number from 0 to 10000"}},
      {"templates/Burst.json",
       write("templates/Burst.json",
             Template("Burst", R"({"type": "ParticleSystem", "bursts": [{"count": 1e7}]})")),
       {"field \"bursts\": a burst's count must be a whole number from 0 to 100000"}},
      {"templates/NoSprite.json",
       write("templates/NoSprite.json",
             Template("NoSprite", R"({"type": "SpriteRenderer", "sprite": "ui/nothing"})")),
       {"template \"NoSprite\": render: sprite sheet \"ui\" has no sprite \"nothing\""}},
      {"scenes/Broken.json",
       write("scenes/Broken.json", R"({"name": "Broken", "objects": 3})"),
       {"scenes/Broken.json: \"objects\" must be a list"}},
  };
  // All faults go into the same copy before the single check, so a check that stopped at its first
  // problem would fail here.
  for (const Fault& f : faults) f.plant();

  ContentReport report = CheckAllContent(root);
  const std::string all = Joined(report.problems);
  for (const Fault& f : faults)
    for (const std::string& text : f.named)
      EXPECT_NE(all.find(text), std::string::npos) << text << "\nin:\n" << all;
  // Nothing else is blamed: every line names one of the broken files (a scene file may not
  // name its picture; the sheet of a broken picture names itself).
  for (const std::string& line : report.problems) {
    bool explained = false;
    for (const Fault& f : faults) {
      // Some lines name a thing and not its path: templates/NoSprite.json has the stem NoSprite,
      // which matches template "NoSprite". The quotes keep a short stem from matching inside a
      // longer word.
      std::string stem = fs::path(f.file).stem().string();
      // The last test is for sky.svg alone: its line starts with sprites/sky.json and holds
      // "sky.svg", so neither the path nor the quoted stem would match. rfind from position 0
      // means "starts with".
      explained = explained || line.find(f.file) != std::string::npos ||
                  line.find("\"" + stem + "\"") != std::string::npos ||
                  (f.file == "sprites/sky.svg" && line.rfind("sprites/sky.json", 0) == 0);
    }
    EXPECT_TRUE(explained) << line;
  }
}

}  // namespace
}  // namespace halvion::testing
