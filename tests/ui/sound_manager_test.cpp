// The sound manager's channel rules, over the silent backend and the run's frame clock.
#include "ui/sound_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_backend.h"
#include "platform/log.h"
#include "tests/support/test_world.h"
#include "ui/class_tool_sound.h"

namespace halvion::testing {
namespace {

// Exercises the manager's one music channel and its pools of sixteen effect and sixteen voice
// channels, without real sound. The fixture fills the manager's lists with silent clips of known
// length; tests call the manager, advance frames of 1/30 s, and read either the AudioSources or
// what reached the SilentBackend. Source fields show what the manager decided, backend values what
// the audio system passed on in a frame. A clip here has 1000 zero samples per second, so four
// seconds take 4000 samples.
std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds) {
  return AudioClip::FromPcm16(name, 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
}

class SoundManagerRules : public ::testing::Test {
 protected:
  SoundManagerRules() {
    auto backend = std::make_unique<SilentBackend>();
    // The raw pointer is taken before the move, which leaves backend empty. The audio system owns
    // the object from then on and the tests only look into it.
    silent = backend.get();
    w->AddSystem<AudioSystem>(std::move(backend));
    manager = MakeManager();
    // Music 0 and 1, a gap at 2; effects of one second each with a gap at 3; two voices.
    manager->BGM = {Clip("bgm0", 4), Clip("bgm1", 4), nullptr};
    // Twenty entries, 0 to 19, so 20 is the first number past the end, and 3 is inside the list
    // but has no clip.
    for (int i = 0; i < 20; ++i)
      manager->SE.push_back(i == 3 ? nullptr : Clip("se" + std::to_string(i), 1.0));
    manager->Voice = {Clip("voice0", 1.0), Clip("voice1", 1.0)};
  }
  // The tag is set before AddComponent, so it is already in place while the manager sets itself
  // up. Calling this a second time gives the later copy that the singleton rule removes.
  SoundManager* MakeManager() {
    GameObject* o = w->CreateGameObject("SoundManager");
    o->tag = SoundManager::kTag;
    return o->AddComponent<SoundManager>();
  }
  int PlayingEffects() const {
    int n = 0;
    for (AudioSource* s : manager->SEsources) n += s->isPlaying();
    return n;
  }
  int PlayingVoices() const {
    int n = 0;
    for (AudioSource* s : manager->VoiceSources) n += s->isPlaying();
    return n;
  }
  // The world owns the backend and the manager; the two pointers below merely borrow them and are
  // valid as long as it lives.
  TestWorld w;
  SilentBackend* silent = nullptr;
  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerRules, MakesItsChannelsOnceAndSurvivesSceneChanges) {
  // One music source, sixteen for effects and sixteen for voices: 33 in all, present before any
  // frame has run.
  EXPECT_EQ(manager->gameObject().GetComponents<AudioSource>().size(), 1u + 16u + 16u);
  EXPECT_TRUE(manager->BGMsource->loop);
  for (AudioSource* s : manager->SEsources) EXPECT_FALSE(s->loop);
  EXPECT_TRUE(manager->gameObject().persistent());
  EXPECT_EQ(SoundManager::Instance(), manager);
  // Sixteen of the forty requests find a channel and the other 24 are dropped. The music and voice
  // sources have not played yet and add nothing to the backend's count.
  for (int i = 0; i < 40; ++i) manager->PlaySE(0);
  EXPECT_EQ(silent->channelCount(), 16) << "a busy pool never grows";
}

TEST_F(SoundManagerRules, ALaterManagerRemovesItselfAndTheFirstStays) {
  SoundManager* second = MakeManager();
  Ref<GameObject> secondObject(&second->gameObject());
  EXPECT_FALSE(second->gameObject().persistent());
  w.Frames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(SoundManager::Instance(), manager);
}

TEST_F(SoundManagerRules, SameMusicKeepsPlayingAndStopBgmStartsOver) {
  manager->PlayBGM(1);
  w.Frames(10);
  manager->PlayBGM(1);
  // Ten frames of 1/30 s have passed. A restart would put the time back to 0 and raise the
  // backend's start count to 2.
  EXPECT_NEAR(manager->BGMsource->time(), 10.0 / 30.0, 1e-4) << "asking again does not restart it";
  EXPECT_EQ(silent->starts(manager->BGMsource->channel()), 1);

  manager->StopBGM();
  EXPECT_FALSE(manager->BGMsource->isPlaying());
  EXPECT_EQ(manager->BGMsource->clip, nullptr);
  manager->PlayBGM(1);
  EXPECT_EQ(manager->BGMsource->time(), 0);
  EXPECT_EQ(silent->starts(manager->BGMsource->channel()), 2);

  manager->PlayBGM(0);
  EXPECT_EQ(manager->BGMsource->clip, manager->BGM[0]);
  // 900 frames are 30 seconds, seven and a half rounds of the clip, so only looping can keep it
  // playing.
  w.Frames(30 * 30);  // far past the four-second clip
  EXPECT_TRUE(manager->BGMsource->isPlaying()) << "music loops";

  manager->PlayBGM(2);  // a gap: the music stops
  EXPECT_FALSE(manager->BGMsource->isPlaying());
}

TEST_F(SoundManagerRules, SeventeenthEffectIsDroppedUntilAChannelFreesItself) {
  // Effect 19 stands in for the gap at 3, so that all sixteen requests really sound and fill the
  // pool.
  for (int i = 0; i < 16; ++i) manager->PlaySE(i == 3 ? 19 : i);
  EXPECT_EQ(PlayingEffects(), 16);
  manager->PlaySE(16);
  EXPECT_EQ(PlayingEffects(), 16);
  for (AudioSource* s : manager->SEsources)
    EXPECT_NE(s->clip, manager->SE[16]) << "the seventeenth is not heard";

  // A one-second clip lasts 30 frames: after 29 all channels are still busy, and the next frame
  // frees them together.
  w.Frames(29);
  EXPECT_EQ(PlayingEffects(), 16);
  w.Frames(1);  // one second on the run's clock
  EXPECT_EQ(PlayingEffects(), 0);
  manager->PlaySE(16);
  EXPECT_EQ(manager->SEsources[0]->clip, manager->SE[16]) << "the first free channel is taken";
}

TEST_F(SoundManagerRules, PitchSeShortensTheEffectAndPlaySeResetsThePitch) {
  manager->PlaySE(5);
  manager->PlaySE(6);
  manager->PitchSE(6, 2);
  AudioSource* five = manager->SEsources[0];
  AudioSource* six = manager->SEsources[1];
  EXPECT_EQ(six->pitch, 2);
  EXPECT_EQ(five->pitch, 1);
  // At pitch 2 one second of sound takes half a second, or 15 frames, so the effect still plays
  // after 14 and ends on the next.
  w.Frames(14);
  EXPECT_TRUE(six->isPlaying());
  w.Frames(1);
  EXPECT_FALSE(six->isPlaying()) << "pitch 2 halves the clip's time";
  EXPECT_TRUE(five->isPlaying());

  // Channel 0 is still busy, as effect 5 has played 15 of its 30 frames, so the search for a free
  // channel arrives at the second one. The pitch of 2 left there must not carry over to the new
  // effect.
  manager->PlaySE(7);  // takes the freed channel of effect 6
  EXPECT_EQ(six->clip, manager->SE[7]);
  EXPECT_EQ(six->pitch, 1);
  // The source's pitch is reset at once by PlaySE; the backend's value is read after a frame has
  // passed it on.
  w.Frames(1);
  EXPECT_FLOAT_EQ(silent->pitch(six->channel()), 1);
}

TEST_F(SoundManagerRules, PitchSeFindsTheFirstChannelWithThatClip) {
  manager->PlaySE(8);
  manager->PlaySE(9);
  // Effect 9 now sounds on channels 1 and 2, so a pitch change by effect number has two matches
  // and must stop at the lower one.
  manager->PlaySE(9);
  manager->PitchSE(9, 0.5f);
  EXPECT_EQ(manager->SEsources[0]->pitch, 1);
  EXPECT_EQ(manager->SEsources[1]->pitch, 0.5f);
  EXPECT_EQ(manager->SEsources[2]->pitch, 1);
}

TEST_F(SoundManagerRules, VoicesUseTheirOwnPoolAndKeepTheirPitch) {
  // Unlike PlaySE, PlayVoice leaves a channel's pitch alone, so a value set beforehand must
  // survive the call.
  manager->VoiceSources[0]->pitch = 1.5f;
  manager->PlayVoice(1);
  EXPECT_EQ(manager->VoiceSources[0]->clip, manager->Voice[1]);
  EXPECT_EQ(manager->VoiceSources[0]->pitch, 1.5f);
  // Channel 0 is already taken by voice 1, so fifteen of these twenty requests fill the rest and
  // five are dropped.
  for (int i = 0; i < 20; ++i) manager->PlayVoice(0);
  EXPECT_EQ(PlayingVoices(), 16);
  EXPECT_EQ(PlayingEffects(), 0);
  manager->StopVoice();
  EXPECT_EQ(PlayingVoices(), 0);
  for (AudioSource* s : manager->VoiceSources) EXPECT_EQ(s->clip, nullptr);
}

TEST_F(SoundManagerRules, StopSeStopsAndClearsEveryEffect) {
  // Number 3 is the gap, so four effects sound. The clips are checked on all sixteen sources, not
  // just the ones used.
  for (int i = 0; i < 5; ++i) manager->PlaySE(i);
  manager->PlayBGM(0);
  manager->StopSE();
  EXPECT_EQ(PlayingEffects(), 0);
  for (AudioSource* s : manager->SEsources) EXPECT_EQ(s->clip, nullptr);
  EXPECT_TRUE(manager->BGMsource->isPlaying());
}

TEST_F(SoundManagerRules, NumbersOutsideTheListsOrWithoutAClipDoNothing) {
  manager->SEsources[0]->pitch = 3;  // would be reset by any effect that plays
  // The lists hold 3 music, 20 effect and 2 voice entries, so 3, 20 and 2 are the first numbers
  // past each end. The lambdas capture nothing, which is what lets them convert to plain function
  // pointers.
  struct Case {
    const char* call;
    void (*run)(SoundManager&);
  } cases[] = {
      {"PlayBGM(-1)", [](SoundManager& m) { m.PlayBGM(-1); }},
      {"PlayBGM(3)", [](SoundManager& m) { m.PlayBGM(3); }},
      {"PlayBGM(2) gap", [](SoundManager& m) { m.PlayBGM(2); }},
      {"PlaySE(-1)", [](SoundManager& m) { m.PlaySE(-1); }},
      {"PlaySE(20)", [](SoundManager& m) { m.PlaySE(20); }},
      {"PitchSE(20)", [](SoundManager& m) { m.PitchSE(20, 2); }},
      {"PitchSE(-5)", [](SoundManager& m) { m.PitchSE(-5, 2); }},
      {"PlayVoice(2)", [](SoundManager& m) { m.PlayVoice(2); }},
      {"PlayVoice(-1)", [](SoundManager& m) { m.PlayVoice(-1); }},
  };
  Log::Capture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    c.run(*manager);
    EXPECT_FALSE(manager->BGMsource->isPlaying());
    EXPECT_EQ(PlayingEffects(), 0);
    EXPECT_EQ(PlayingVoices(), 0);
    // An effect that reached the first channel would have set its pitch back to 1, so 3 shows that
    // the call ended before choosing a channel.
    EXPECT_EQ(manager->SEsources[0]->pitch, 3);
  }
  EXPECT_TRUE(log.lines().empty()) << "ignored silently";
  manager->PlaySE(3);  // a gap in the list: the channel is used but nothing sounds
  EXPECT_EQ(PlayingEffects(), 0);
}

TEST_F(SoundManagerRules, VolumesAndMuteAreAppliedEveryFrame) {
  manager->PlayBGM(0);
  manager->PlaySE(0);
  manager->PlayVoice(0);
  manager->volume.BGM = 0.25f;
  manager->volume.SE = 0.5f;
  manager->volume.Voice = 0.75f;
  w.Frames(1);
  EXPECT_FLOAT_EQ(silent->volume(manager->BGMsource->channel()), 0.25f);
  EXPECT_FLOAT_EQ(silent->volume(manager->SEsources[0]->channel()), 0.5f);
  EXPECT_FLOAT_EQ(silent->volume(manager->VoiceSources[0]->channel()), 0.75f);
  // The setting is written to idle sources too, so an effect that starts later already has the
  // right volume.
  for (AudioSource* s : manager->SEsources) EXPECT_FLOAT_EQ(s->volume, 0.5f);

  manager->SEsources[0]->volume = 1;  // the manager's settings win again next frame
  manager->volume.Mute = true;
  w.Frames(1);
  // Muting does not touch the source's own volume, which stays at the setting of 0.5; the silence
  // shows in the backend's values.
  EXPECT_FLOAT_EQ(manager->SEsources[0]->volume, 0.5f);
  EXPECT_FLOAT_EQ(silent->volume(manager->BGMsource->channel()), 0);
  EXPECT_FLOAT_EQ(silent->volume(manager->VoiceSources[0]->channel()), 0);
  EXPECT_TRUE(manager->BGMsource->isPlaying()) << "muted music goes on";

  manager->volume.Init();
  w.Frames(1);
  EXPECT_FLOAT_EQ(silent->volume(manager->BGMsource->channel()), 1);
  EXPECT_FALSE(manager->volume.Mute);
}

TEST_F(SoundManagerRules, ClassToolWrappersPlayThroughTheInstance) {
  // The wrapper takes no manager: it finds the one made by the fixture through
  // SoundManager::Instance.
  ClassTool::Se(4);
  EXPECT_EQ(manager->SEsources[0]->clip, manager->SE[4]);
  EXPECT_TRUE(manager->SEsources[0]->isPlaying());
  ClassTool::StopSe();
  EXPECT_EQ(PlayingEffects(), 0);
}

TEST(SoundManagerInstance, NoneLogsTheWarningEachTimeAndGivesNull) {
  TestWorld w;
  Log::Capture log;
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  ClassTool::Se(26);
  ClassTool::StopSe();
  // One line from the direct request and one from each wrapper, since a failed lookup is not
  // remembered and warns again.
  ASSERT_EQ(log.lines().size(), 3u);
  for (const auto& line : log.lines()) EXPECT_NE(line.find("SoundManager Instance Error"), std::string::npos);

  GameObject* o = w->CreateGameObject("SoundManager");
  auto* manager = o->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance(), manager) << "found in the scene once there is one";
  w->Destroy(o);
  // Destroy takes effect at the end of the frame, so the lookup is repeated after one.
  w.Frames(1);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
}

}  // namespace
}  // namespace halvion::testing
