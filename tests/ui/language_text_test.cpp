#include "ui/language_text.h"

#include <gtest/gtest.h>

#include "platform/render/text_mesh.h"
#include "platform/system/system.h"
#include "tests/ui/ui_frame.h"

namespace halvion::testing {
namespace {

class LanguageTexts : public ::testing::Test, public UiFrame {};

TEST_F(LanguageTexts, FollowTheLanguageAtOnce) {
  GameObject* o = w->CreateGameObject("banner");
  auto* text = o->AddComponent<TextMesh>();
  text->text = "written";
  auto* lines = o->AddComponent<LanguageText>();
  lines->ja = "あなたのターン";
  lines->en = "YOUR TURN";
  Frames(1);
  EXPECT_EQ(text->text, "YOUR TURN");
  System::SetLanguageOverride("ja");
  Frames(1);
  EXPECT_EQ(text->text, "あなたのターン") << "a language change shows in the next frame";
  // A screen may write its own line over it; the line is kept until the language changes.
  text->text = "STAGE 2";
  Frames(2);
  EXPECT_EQ(text->text, "STAGE 2");
  System::SetLanguageOverride("en");
  Frames(1);
  EXPECT_EQ(text->text, "YOUR TURN");
}

}  // namespace
}  // namespace halvion::testing
