// The silent backend: channels that keep time on the run's clock without a device.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/silent_backend.h"

namespace halvion::testing {
namespace {

// Thirty of these steps make one second, so the frame counts below are seconds of play times
// thirty.
constexpr float kFrame = 1.0f / 30.0f;

// At 1000 samples a second in one channel, a clip holds one sample per millisecond: Clip(0.2) is
// 200 zeros.
std::shared_ptr<const AudioClip> Clip(double seconds) {
  return AudioClip::FromPcm16("clip", 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0));
}

void Frames(AudioBackend& backend, int n) {
  for (int i = 0; i < n; ++i) backend.Advance(kFrame);
}

TEST(SilentBackend, AClipLastsItsLengthDividedByItsPitch) {
  struct Case {
    double length;
    float pitch;
    // This is length / pitch * 30, less one: 1.0 s at pitch 2 ends on frame 15, so 14 is the last
    // count still playing.
    int lastFramePlaying;  // still playing after this many frames, stopped after one more
  } cases[] = {
      {1.0, 1.0f, 29},
      {1.0, 2.0f, 14},
      {1.0, 0.5f, 59},
      {0.1, 1.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "length " << c.length << " pitch " << c.pitch);
    SilentBackend backend;
    int ch = backend.AcquireChannel();
    backend.Play(ch, Clip(c.length), c.pitch, false);
    Frames(backend, c.lastFramePlaying);
    EXPECT_TRUE(backend.IsPlaying(ch));
    Frames(backend, 1);
    EXPECT_FALSE(backend.IsPlaying(ch));
    EXPECT_EQ(backend.clip(ch), nullptr) << "a finished channel lets go of its clip";
  }
}

TEST(SilentBackend, LoopingClipKeepsPlayingAndWraps) {
  SilentBackend backend;
  int ch = backend.AcquireChannel();
  backend.Play(ch, Clip(1.0), 1, true);
  Frames(backend, 45);
  EXPECT_TRUE(backend.IsPlaying(ch));
  // 45 frames are 1.5 s, which is half a second into the second pass. The tolerance takes up the
  // rounding of summed float steps.
  EXPECT_NEAR(backend.Position(ch), 0.5, 1e-4);
  Frames(backend, 300);
  EXPECT_TRUE(backend.IsPlaying(ch));
  EXPECT_LT(backend.Position(ch), 1.0);
}

TEST(SilentBackend, PitchChangedWhilePlayingAppliesToTheRest) {
  SilentBackend backend;
  int ch = backend.AcquireChannel();
  backend.Play(ch, Clip(1.0), 1, false);
  Frames(backend, 15);  // half way
  backend.SetPitch(ch, 2);
  // Half the clip is left and a frame now uses 2/30 s of it: seven frames reach about 0.967 s, and
  // the eighth passes 1.0 and ends it.
  Frames(backend, 7);
  EXPECT_TRUE(backend.IsPlaying(ch));
  Frames(backend, 1);
  EXPECT_FALSE(backend.IsPlaying(ch));
}

TEST(SilentBackend, PitchZeroOrBelowHoldsTheChannel) {
  for (float pitch : {0.0f, -1.0f}) {
    SilentBackend backend;
    int ch = backend.AcquireChannel();
    backend.Play(ch, Clip(0.2), pitch, false);
    // At pitch 1 this clip would end after 6 frames, so 100 frames show that the channel is held.
    Frames(backend, 100);
    EXPECT_TRUE(backend.IsPlaying(ch)) << pitch;
    EXPECT_EQ(backend.Position(ch), 0) << pitch;
  }
}

TEST(SilentBackend, PlayStartsOverAndANullClipOnlyStops) {
  SilentBackend backend;
  int ch = backend.AcquireChannel();
  backend.Play(ch, Clip(1.0), 1, false);
  Frames(backend, 20);
  backend.Play(ch, Clip(1.0), 1, false);
  EXPECT_EQ(backend.Position(ch), 0);
  EXPECT_EQ(backend.starts(ch), 2);
  // Without the restart, the 20 frames before and these 29 would have run past the clip's 30.
  Frames(backend, 29);
  EXPECT_TRUE(backend.IsPlaying(ch));
  backend.Play(ch, nullptr, 1, false);
  EXPECT_FALSE(backend.IsPlaying(ch));
  // The null clip ended the sound but did not count as a start.
  EXPECT_EQ(backend.starts(ch), 2);
}

TEST(SilentBackend, ChannelsAreReusedAndComeBackClean) {
  SilentBackend backend;
  int a = backend.AcquireChannel();
  int b = backend.AcquireChannel();
  int c = backend.AcquireChannel();
  EXPECT_EQ(backend.channelCount(), 3);
  backend.Play(b, Clip(1.0), 2, true);
  backend.SetVolume(b, 0.25f);
  backend.ReleaseChannel(b);
  EXPECT_FALSE(backend.IsPlaying(b));
  EXPECT_EQ(backend.channelsInUse(), 2);
  // A released channel is handed out again before a new one is made, so the count stays at 3.
  EXPECT_EQ(backend.AcquireChannel(), b);
  EXPECT_EQ(backend.pitch(b), 1);
  EXPECT_EQ(backend.volume(b), 1);
  EXPECT_EQ(backend.channelCount(), 3);
  // Calls on channels that were never handed out are ignored.
  backend.Play(99, Clip(1.0), 1, false);
  backend.ReleaseChannel(-1);
  EXPECT_FALSE(backend.IsPlaying(99));
  // Releasing -1 must not lower the count: a, b and c are still held.
  EXPECT_EQ(backend.channelsInUse(), 3);
  (void)a;
  (void)c;
}

}  // namespace
}  // namespace halvion::testing
