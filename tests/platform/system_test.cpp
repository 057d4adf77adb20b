// System services as headless runs and tests see them.
#include "platform/system/system.h"

#include <gtest/gtest.h>

#include "platform/content/resources.h"
#include "platform/system/links.h"
#include "tests/support/test_world.h"
#include "ui/class_tool_text.h"

namespace halvion::testing {
namespace {

// The switches set through System belong to no single test and would carry over to the next one,
// so they are set around each test.
class SystemServices : public ::testing::Test {
 protected:
  void SetUp() override { System::SetHeadless(true); }
  void TearDown() override { System::SetLanguageOverride(""); }
};

TEST_F(SystemServices, LanguageOverrideChoosesTheTexts) {
  System::SetLanguageOverride("ja");
  EXPECT_TRUE(System::IsJapanese());
  EXPECT_EQ(ClassTool::JpEn("決定", "OK"), "決定");
  System::SetLanguageOverride("en");
  EXPECT_EQ(ClassTool::JpEn("決定", "OK"), "OK");
}

TEST_F(SystemServices, HeadlessLinksAreRecordedNotOpened) {
  EXPECT_TRUE(System::OpenURL("https://example.com/x"));
  EXPECT_EQ(System::lastOpenedURL(), "https://example.com/x");
  EXPECT_FALSE(System::OpenURL(""));
}

TEST_F(SystemServices, HeadlessClipboardKeepsText) {
  // Mixes ASCII and Japanese, so a clipboard that lost multi-byte characters would fail the
  // comparison.
  EXPECT_TRUE(System::SetClipboardText("ABCD1234 設計コード"));
  EXPECT_EQ(System::GetClipboardText(), "ABCD1234 設計コード");
}

TEST_F(SystemServices, QuitAsksTheCurrentWorld) {
  // Quit takes no world as an argument, so one must exist before the call for the request to land
  // in.
  TestWorld w;
  EXPECT_FALSE(w->quitRequested());
  System::Quit();
  EXPECT_TRUE(w->quitRequested());
}

TEST_F(SystemServices, LinksComeFromTheSettings) {
  Resources resources(GameContent());
  // Loading comes first because Get takes only a key and answers from what was loaded.
  Links::Load(resources);
  for (auto key : {Links::kStorePage, Links::kPromotionPage, Links::kMakerHomePage, Links::kCommunityWebPage})
    EXPECT_EQ(Links::Get(key).rfind("https://", 0), 0u) << key;
  // An unknown key gives an empty text, not an error.
  EXPECT_EQ(Links::Get("noSuchLink"), "");
}

}  // namespace
}  // namespace halvion::testing
