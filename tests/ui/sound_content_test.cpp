// The game's sounds as content: every clip of the manifest decodes, the manager template
// fills its lists, keeps itself across scenes and removes a newcomer, and broken manifests
// are reported by file and entry.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clips.h"
#include "platform/audio/register_audio.h"
#include "platform/audio/sound_manifest.h"
#include "platform/content/content_error.h"
#include "platform/content/registry.h"
#include "platform/content/resources.h"
#include "platform/log.h"
#include "tests/support/test_world.h"
#include "ui/register_ui_audio.h"
#include "ui/sound_manager.h"

namespace halvion::testing {
namespace {
namespace fs = std::filesystem;

// Checks the game's sound files and manifest, and the manager template built from them. The first
// test reads the game's own content; the fixture copies sounds and template into a temporary
// folder, where tests may replace the manifest without touching the original. Components are
// registered before a template is instantiated, then a world opened on the folder loads scenes or
// makes the manager directly.
void Register() {
  RegisterAudioComponents(ComponentRegistry::Global());
  RegisterUiAudioComponents(ComponentRegistry::Global());
}

// Creates the parent folders first because ofstream does not. An existing file is truncated, which
// lets the manifest tests replace the copied one. The temporary stream closes at the end of the
// statement, so the text is written before the next reader opens the file.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(SoundContent, EveryClipOfTheManifestDecodes) {
  Resources resources(GameContent());
  SoundManifest manifest = ReadSoundManifest(resources, "sounds/manifest.json");
  Clips clips(GameContent());
  // Capturing starts before the first clip is requested, so anything logged while decoding makes
  // the check for an empty log fail.
  Log::Capture log;
  int loaded = 0;
  for (const auto* list : {&manifest.bgm, &manifest.se, &manifest.voice})
    for (const std::string& path : *list) {
      // A gap in the manifest arrives as an empty path; it has no clip to decode and does not
      // count as loaded.
      if (path.empty()) continue;
      SCOPED_TRACE(path);
      auto clip = clips.Get(path);
      ASSERT_TRUE(clip);
      EXPECT_GT(clip->length(), 0.02);
      EXPECT_LT(clip->length(), 10.0);
      ++loaded;
    }
  EXPECT_TRUE(log.lines().empty());
  // The numbers the game plays by name.
  for (int n : {1, 2, 3, 7}) EXPECT_FALSE(manifest.bgm.at(n).empty()) << "music " << n;
  // at() throws when a list is too short, so a missing number fails the test instead of reading
  // past the end.
  for (int n : {0, 1, 2, 4, 5, 6, 7, 9, 10, 11, 14, 15, 17, 21, 24, 25, 26, 27, 28, 29, 30, 38, 40, 45})
    EXPECT_FALSE(manifest.se.at(n).empty()) << "effect " << n;
  EXPECT_FALSE(manifest.voice.empty());
  EXPECT_GT(loaded, 20);
}

// A content folder with the game's manager template and sounds and two scenes that both
// carry the manager, as every screen of the game may.
class SoundManagerTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    Register();
    fs::copy(GameContent() / "sounds", dir / "sounds", fs::copy_options::recursive);
    fs::create_directories(dir / "templates");
    fs::copy_file(GameContent() / "templates/SoundManager.json", dir / "templates/SoundManager.json");
    Write(dir / "scenes/first.json", R"({"name": "first", "objects": [{"template": "SoundManager"}]})");
    Write(dir / "scenes/second.json",
          R"({"name": "second", "objects": [{"name": "Extra", "template": "SoundManager"}]})");
  }
  // The test framework builds a new fixture for each test, so a manifest overwritten in one test
  // does not reach the next.
  TempDir dir;
};

TEST_F(SoundManagerTemplate, OneManagerLivesThroughSceneChanges) {
  TestWorld w(dir.path());
  w->AddSystem<AudioSystem>();
  w->LoadSceneNow("first");
  SoundManager* manager = SoundManager::Instance();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->gameObject().tag, "SoundManager");
  // Asserted rather than expected, because the lines below index up to 26 and would read past a
  // shorter list.
  ASSERT_GT(manager->SE.size(), 26u);
  EXPECT_TRUE(manager->SE[26]);
  EXPECT_EQ(manager->SE[3], nullptr) << "a number without a clip stays a gap";
  ASSERT_GT(manager->BGM.size(), 7u);
  manager->PlayBGM(3);
  w.Frames(3);

  w->LoadSceneNow("second");
  // The second scene brings its own manager, which is removed when a frame ends, so the counts
  // below need this frame.
  w.Frames(1);
  EXPECT_EQ(SoundManager::Instance(), manager);
  EXPECT_EQ(w->FindGameObjectsWithTag("SoundManager").size(), 1u);
  EXPECT_EQ(w->Find("Extra"), nullptr);
  EXPECT_TRUE(manager->BGMsource->isPlaying()) << "the music goes on across the change";
  // Three frames before the change and one after it make 4/30 s. Music restarted by the change
  // would stand at about 1/30 s.
  EXPECT_NEAR(manager->BGMsource->time(), 4.0 / 30.0, 1e-4);
}

TEST_F(SoundManagerTemplate, BrokenManifestsNameTheFileAndTheEntry) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"[1, 2]", "must be an object"},
      {R"({"se": "sounds/se/se00.wav"})", "\"se\" must be a list"},
      {R"({"bgm": [null, 5]})", "\"bgm\"[1] must be a sound path or null"},
      {R"({"music": []})", "unknown field \"music\""},
      {"{not json", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Write(dir / "sounds/manifest.json", c.text);
    Resources resources(dir.path());
    try {
      ReadSoundManifest(resources, "sounds/manifest.json");
      // Reached only if the reader returned without throwing, which means the broken text was
      // accepted.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("sounds/manifest.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  // With the file gone the failure surfaces through the template instead: Instantiate gives null
  // and logs the field and the path, where the direct read above throws.
  fs::remove(dir / "sounds/manifest.json");
  TestWorld w(dir.path());
  Log::Capture log;
  EXPECT_EQ(w->Instantiate("SoundManager"), nullptr) << "a manager whose manifest is missing is not made";
  EXPECT_TRUE(log.Contains("field \"manifest\"")) << (log.lines().empty() ? "" : log.lines()[0]);
  EXPECT_TRUE(log.Contains("sounds/manifest.json"));
}

TEST_F(SoundManagerTemplate, AManifestEntryThatCannotBeReadIsAGap) {
  // The manifest itself is valid; only its second path has no file behind it. The list therefore
  // keeps both places, with null at index 1, and the numbers of other effects do not shift.
  Write(dir / "sounds/manifest.json", R"({"se": ["sounds/se/se00.wav", "sounds/se/gone.wav"]})");
  TestWorld w(dir.path());
  w->AddSystem<AudioSystem>();
  Log::Capture log;
  GameObject* o = w->Instantiate("SoundManager");
  ASSERT_TRUE(o);
  auto* manager = o->GetComponent<SoundManager>();
  ASSERT_EQ(manager->SE.size(), 2u);
  EXPECT_TRUE(manager->SE[0]);
  EXPECT_EQ(manager->SE[1], nullptr);
  EXPECT_TRUE(log.Contains("gone.wav"));
  manager->PlaySE(1);
  EXPECT_FALSE(manager->SEsources[0]->isPlaying());
}

}  // namespace
}  // namespace halvion::testing
