// The shipped texts that are not set by code show the player's language.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/render/text_mesh.h"
#include "platform/system/system.h"
#include "tests/screens/screen_flow.h"
#include "ui/ui_dump.h"

namespace halvion::testing {
namespace {

class LanguageLines : public ::testing::Test, public ScreenFlow {
 public:
  LanguageLines() : ScreenFlow("ja") {}
};

TEST_F(LanguageLines, BannersAndScreenTitlesAreJapaneseInJapanese) {
  struct Case {
    const char* scene;   // opened first; empty for a template
    const char* object;  // the scene object, or the template made
    const char* english;
  };
  const Case cases[] = {
      {"", "bar_player", "YOUR TURN"},
      {"", "bar_enemy", "ENEMY TURN"},
      {"titol", "Subtitle", "TURN-BASED AIR COMBAT"},
      {"Laboratory", "Title", "LABORATORY"},
      {"Clear", "message", "STAGE CLEAR"},
  };
  NewPlayer();
  for (const Case& c : cases) {
    GameObject* o = nullptr;
    if (*c.scene) {
      Open(c.scene);
      o = w->Find(c.object);
    } else {
      o = w->Instantiate(c.object, {0, 0, 0});
      Frames(1);
    }
    ASSERT_NE(o, nullptr) << c.object;
    TextMesh* text = o->GetComponent<TextMesh>();
    ASSERT_NE(text, nullptr) << c.object;
    System::SetLanguageOverride("ja");  // the title applies the saved language setting
    Frames(1);
    EXPECT_FALSE(text->text.empty()) << c.object;
    EXPECT_NE(text->text, c.english) << c.object << " stays English";
    const nlohmann::json shown = UiDump(*w)["texts"];
    EXPECT_NE(
        std::find(shown.begin(), shown.end(), nlohmann::json{{"object", o->name}, {"text", text->text}}),
        shown.end())
        << c.object << " is in the dump as shown: " << shown.dump();
    System::SetLanguageOverride("en");
    Frames(1);
    EXPECT_EQ(text->text, c.english) << c.object << " follows a language change at once";
  }
}

}  // namespace
}  // namespace halvion::testing
