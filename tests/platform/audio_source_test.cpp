// Sources in a world: channels taken from the AudioSystem, the frame clock, and the settings
// handed to the channel every frame.
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/audio/register_audio.h"
#include "platform/audio/silent_backend.h"
#include "platform/content/content_error.h"
#include "platform/content/registry.h"
#include "platform/log.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

std::shared_ptr<const AudioClip> Clip(double seconds) {
  return AudioClip::FromPcm16("clip", 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
}

// The world owns the AudioSystem, which is given the backend. The fixture keeps a plain pointer to
// that backend so tests can read what reached a channel, and the pointer is good while w lives.
class AudioSources : public ::testing::Test {
 protected:
  AudioSources() {
    auto backend = std::make_unique<SilentBackend>();
    // The pointer has to be taken before the move below, which leaves the local one empty.
    silent = backend.get();
    w->AddSystem<AudioSystem>(std::move(backend));
  }
  // Gives back a source on its own new object with the clip set but not started. No channel is
  // taken until Play.
  AudioSource* Source(std::shared_ptr<const AudioClip> clip) {
    auto* s = w->CreateGameObject("speaker")->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    return s;
  }
  TestWorld w;
  SilentBackend* silent = nullptr;
};

TEST_F(AudioSources, PlayLastsTheClipOnTheUnscaledClock) {
  AudioSource* s = Source(Clip(1.0));
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // With the scale at 0 a scaled clock would stand still and the clip would never end. It still
  // ends on frame 30, as it would unpaused.
  w->time().timeScale = 0;  // paused: sound goes on
  w.Frames(29);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 29.0 / 30.0, 1e-4);
  w.Frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSources, VolumeMuteAndPitchReachTheChannelEachFrame) {
  AudioSource* s = Source(Clip(10.0));
  s->volume = 0.4f;
  s->Play();
  // Read before any frame has run, so Play itself must have handed the volume over.
  EXPECT_FLOAT_EQ(silent->volume(s->channel()), 0.4f) << "a new sound starts at the source's volume";
  s->mute = true;
  s->pitch = 1.5f;
  // Setting mute, pitch or volume only changes the source's fields. The channel sees them once a
  // frame has run.
  w.Frames(1);
  EXPECT_FLOAT_EQ(silent->volume(s->channel()), 0.0f);
  EXPECT_FLOAT_EQ(silent->pitch(s->channel()), 1.5f);
  s->mute = false;
  s->volume = 7;  // out of range is held to full volume
  w.Frames(1);
  EXPECT_FLOAT_EQ(silent->volume(s->channel()), 1.0f);
  EXPECT_TRUE(s->isPlaying()) << "muting does not stop the sound";
}

TEST_F(AudioSources, StoppedByDisableAndChannelReturnedOnDestroy) {
  AudioSource* a = Source(Clip(5.0));
  AudioSource* b = Source(Clip(5.0));
  a->Play();
  b->Play();
  EXPECT_EQ(silent->channelsInUse(), 2);
  a->gameObject().SetActive(false);
  EXPECT_FALSE(a->isPlaying());
  a->Play();
  EXPECT_FALSE(a->isPlaying()) << "a source on an inactive object plays nothing";
  // The number is read now because b must not be used once the destroy has taken effect in the
  // next frame.
  int channelOfB = b->channel();
  w->Destroy(&b->gameObject());
  w.Frames(1);
  // The channel still in use is a's: disabling stopped its sound but kept the channel, while
  // destroying b gave its channel back.
  EXPECT_EQ(silent->channelsInUse(), 1);
  EXPECT_FALSE(silent->IsPlaying(channelOfB));
  // The inactive source still counts. This has to come before the next check, which adds another
  // source.
  EXPECT_EQ(w->GetSystem<AudioSystem>()->sourceCount(), 1u);
  EXPECT_EQ(Source(Clip(1.0))->channel(), -1) << "a channel is taken on first use only";
}

TEST_F(AudioSources, PlayWithoutAClipPlaysNothing) {
  AudioSource* s = Source(nullptr);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSourceWithoutSystem, IsSilentAndSafe) {
  TestWorld w;
  auto* s = w->CreateGameObject("speaker")->AddComponent<AudioSource>();
  // A clip is set so that the silence below comes from the world having no AudioSystem, not from
  // an empty source.
  s->clip = Clip(1.0);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0);
  s->Stop();
  w.Frames(2);
}

TEST(AudioSourceContent, ClipFieldReadsTheFileThroughTheSystem) {
  // The templates name the component by the text "AudioSource", so the type must be registered
  // before they are instantiated.
  RegisterAudioComponents(ComponentRegistry::Global());
  TempDir dir;
  std::filesystem::create_directories(dir / "sounds");
  std::filesystem::create_directories(dir / "templates");
  std::filesystem::copy_file(GameContent() / "sounds/se/se26.wav", dir / "sounds/click.wav");
  // clipField is pasted in as raw JSON. A path therefore brings its own quotes, while 12 goes in
  // as a number and gives the field the wrong type.
  auto templateFile = [&](const std::string& name, const std::string& clipField) {
    std::ofstream(dir / ("templates/" + name + ".json"))
        << R"({"name": ")" << name << R"(", "components": [{"type": "AudioSource", "clip": )" << clipField
        << R"(, "loop": true, "pitch": 1.25, "volume": 0.5}]})";
  };
  templateFile("Click", R"("sounds/click.wav")");
  templateFile("Click2", R"("sounds/click.wav")");
  templateFile("Missing", R"("sounds/none.wav")");
  templateFile("NotAPath", "12");

  TestWorld w(dir.path());
  w->AddSystem<AudioSystem>();
  auto* a = w->Instantiate("Click")->GetComponent<AudioSource>();
  auto* b = w->Instantiate("Click2")->GetComponent<AudioSource>();
  ASSERT_TRUE(a->clip);
  // The pointers are compared, so two templates naming the same path must share one loaded clip.
  EXPECT_EQ(a->clip, b->clip) << "one file, one clip";
  EXPECT_TRUE(a->loop);
  EXPECT_FLOAT_EQ(a->pitch, 1.25f);
  EXPECT_FLOAT_EQ(a->volume, 0.5f);

  {
    Log::Capture log;
    GameObject* missing = w->Instantiate("Missing");
    ASSERT_TRUE(missing) << "a sound that cannot be read leaves the object without a clip";
    EXPECT_EQ(missing->GetComponent<AudioSource>()->clip, nullptr);
    EXPECT_TRUE(log.Contains("none.wav"));
  }
  {
    Log::Capture log;
    // A missing sound file still gives an object, but a value of the wrong type refuses the whole
    // template.
    EXPECT_EQ(w->Instantiate("NotAPath"), nullptr);
    EXPECT_TRUE(log.Contains("clip")) << "the broken field is named";
  }
}

}  // namespace
}  // namespace halvion::testing
