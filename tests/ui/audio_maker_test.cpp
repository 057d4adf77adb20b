// The pooled player: a fixed number of copies of one sound object, the oldest stolen when
// all are busy, and stolen copies removing themselves once they have stopped.
#include "ui/audio_maker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register_audio.h"
#include "platform/audio/silent_backend.h"
#include "platform/content/registry.h"
#include "platform/log.h"
#include "tests/support/test_world.h"
#include "ui/audio_breaker.h"
#include "ui/register_ui_audio.h"

namespace halvion::testing {
namespace {

// Silence at 1000 mono samples a second, so one sample lasts a millisecond: Clip(0.2) holds 200
// samples. Only the length matters to these tests.
std::shared_ptr<const AudioClip> Clip(double seconds) {
  return AudioClip::FromPcm16("shot", 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
}

// Each test gets its own folder and world. Components are registered and templates written before
// the world over that folder is built. ShotSound carries an AudioSource and Mute does not, which
// gives the pool one usable sound object and one unusable.
class AudioMakerPool : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAudioComponents(ComponentRegistry::Global());
    RegisterUiAudioComponents(ComponentRegistry::Global());
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates/ShotSound.json")
        << R"({"name": "ShotSound", "components": [{"type": "AudioSource"}]})";
    std::ofstream(dir / "templates/Mute.json") << R"({"name": "Mute"})";
    world = std::make_unique<TestWorld>(dir.path());
    (*world)->AddSystem<AudioSystem>();
  }
  // Sets the count and template name before running a frame, because Start reads them then to fill
  // the pool. That frame also moves time on by 1/30 s, before any clip is playing.
  AudioMaker* Maker(int count, const std::string& templateName) {
    auto* maker = (*world)->CreateGameObject("maker")->AddComponent<AudioMaker>();
    maker->maxPlayingCount = count;
    maker->audioObject.name = templateName;
    world->Frames(1);  // Start makes the copies
    return maker;
  }
  // Declared before the world so that it is destroyed after it; the folder outlasts the world
  // reading from it.
  TempDir dir;
  std::unique_ptr<TestWorld> world;
};

TEST_F(AudioMakerPool, MakesItsCopiesAtTheOriginAndPlaysOnTheFirstFree) {
  AudioMaker* maker = Maker(3, "ShotSound");
  ASSERT_TRUE(maker->initialized);
  ASSERT_EQ(maker->AudioInstances.size(), 3u);
  for (const auto& instance : maker->AudioInstances) {
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->transform().position(), (Vector3{0, 0, 0}));
  }
  // No frame runs between the plays, so the first copy is still busy when the second play looks
  // for a free one.
  auto shot = Clip(1.0);
  maker->Play(shot);
  maker->Play(shot);
  EXPECT_TRUE(maker->AudioInstances[0]->isPlaying());
  EXPECT_TRUE(maker->AudioInstances[1]->isPlaying());
  EXPECT_FALSE(maker->AudioInstances[2]->isPlaying());
  EXPECT_EQ(maker->AudioInstances[1]->clip, shot);
  maker->Play(nullptr);
  EXPECT_FALSE(maker->AudioInstances[2]->isPlaying()) << "no clip, nothing played";
}

TEST_F(AudioMakerPool, StealsTheOldestWhichRemovesItselfOnceStopped) {
  AudioMaker* maker = Maker(2, "ShotSound");
  auto longShot = Clip(2.0);
  maker->Play(longShot);
  world->Frames(15);  // the oldest is half a second in
  maker->Play(longShot);
  // Taken before the steal, which shifts the entries of AudioInstances; afterwards the stolen copy
  // can be reached only through this reference.
  Ref<AudioSource> oldest = maker->AudioInstances[0];
  Ref<AudioSource> second = maker->AudioInstances[1];

  // The pool goes from [oldest, second] to [second, new copy], so its size stays at 2 while the
  // stolen copy lives on outside it, muted and marked for removal.
  maker->Play(Clip(0.2));  // all busy
  ASSERT_EQ(maker->AudioInstances.size(), 2u);
  EXPECT_EQ(maker->AudioInstances[0], second) << "the others move up";
  ASSERT_TRUE(maker->AudioInstances[1]);
  EXPECT_NE(maker->AudioInstances[1], oldest);
  EXPECT_TRUE(maker->AudioInstances[1]->isPlaying());
  ASSERT_TRUE(oldest);
  EXPECT_TRUE(oldest->mute);
  auto* breaker = oldest->GetComponent<AudioBreaker>();
  ASSERT_TRUE(breaker);
  EXPECT_TRUE(breaker->isDestroy);

  // 15 frames before the steal plus these 30 make 45, at 1/30 s each.
  world->Frames(30);  // 1.5 s into its 2 s clip: still sounding (muted)
  EXPECT_TRUE(oldest);
  EXPECT_TRUE(oldest->isPlaying());
  // That makes 61 frames, about 2.03 s, just past the end of the 2 s clip. The second copy started
  // 15 frames later and is only about 1.53 s in.
  world->Frames(16);
  EXPECT_FALSE(oldest) << "gone once its sound stopped";
  EXPECT_TRUE(second) << "copies that were not stolen stay";
}

TEST_F(AudioMakerPool, CopiesLostWithTheirSceneAreMadeAgain) {
  AudioMaker* maker = Maker(2, "ShotSound");
  (*world)->Destroy(&maker->AudioInstances[0]->gameObject());
  // The frame lets the destruction take effect. The slot stays in the list but its reference now
  // tests false, and the next Play has to refill it before using it.
  world->Frames(1);
  EXPECT_FALSE(maker->AudioInstances[0]);
  maker->Play(Clip(1.0));
  ASSERT_TRUE(maker->AudioInstances[0]);
  EXPECT_TRUE(maker->AudioInstances[0]->isPlaying());
}

TEST_F(AudioMakerPool, WithoutAUsableSoundObjectItStaysUninitialised) {
  struct Case {
    const char* templateName;
    const char* logged;  // "" when nothing is logged
  } cases[] = {{"", ""}, {"Nowhere", "no template \"Nowhere\""}, {"Mute", "has no AudioSource"}};
  // All rounds share one world, so makers from earlier rounds are still present in later ones.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateName);
    // Opened before Maker, since the message is logged during the frame that Maker runs.
    Log::Capture log;
    AudioMaker* maker = Maker(2, c.templateName);
    EXPECT_FALSE(maker->initialized);
    if (*c.logged) EXPECT_TRUE(log.Contains(c.logged));
    // Playing on an uninitialised maker must be harmless and must not create copies late; the
    // search covers the whole world, so it would also find a source left behind by a failed start.
    maker->Play(Clip(1.0));
    world->Frames(1);
    EXPECT_TRUE((*world)->FindObjectsOfType<AudioSource>().empty());
  }
}

TEST_F(AudioMakerPool, BuiltFromContent) {
  std::ofstream(dir / "templates/Gun.json")
      << R"({"name": "Gun", "components": [{"type": "AudioMaker", "maxPlayingCount": 4, "audioObject": "ShotSound"}]})";
  // A second world, built once Gun.json is in the folder, takes over as the current one. Here the
  // count and sound object come from the template's fields instead of being set by hand as in
  // Maker.
  TestWorld fresh(dir.path());
  fresh->AddSystem<AudioSystem>();
  auto* maker = fresh->Instantiate("Gun")->GetComponent<AudioMaker>();
  fresh.Frames(1);
  EXPECT_TRUE(maker->initialized);
  EXPECT_EQ(maker->AudioInstances.size(), 4u);
}

}  // namespace
}  // namespace halvion::testing
