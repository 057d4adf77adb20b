// The SDL_mixer backend on SDL's dummy audio driver: open, play, change pitch, stop, close.
// Skipped when no device can be opened on this machine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/audio/device_backend.h"
#include "platform/log.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

std::shared_ptr<const AudioClip> Tone(double seconds) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * 22050));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / 22050));
  return AudioClip::FromPcm16("tone", 22050, 1, samples);
}

TEST(DeviceBackend, PlaysAndStopsOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  auto device = DeviceBackend::Open(error);
  // SDL2_mixer is opened with the device; a build whose mixer cannot be found is a fault here.
  ASSERT_TRUE(device || error.find("SDL2_mixer") == std::string::npos) << error;
  if (!device) GTEST_SKIP() << "no sound device: " << error;

  std::string again;
  EXPECT_EQ(DeviceBackend::Open(again), nullptr) << "only one device backend at a time";
  {
    Log::Capture log;
    auto fallback = AudioSystem::OpenBackend(true);
    EXPECT_STREQ(fallback->kind(), "silent");
    EXPECT_EQ(log.lines().size(), 1u);
  }

  int music = device->AcquireChannel();
  int effect = device->AcquireChannel();
  auto tone = Tone(2.0);
  device->Play(music, tone, 1, true);
  device->Play(effect, tone, 1, false);
  EXPECT_TRUE(device->IsPlaying(music));
  EXPECT_TRUE(device->IsPlaying(effect));
  device->SetVolume(effect, 0.5f);
  device->Advance(0.1f);
  device->SetPitch(effect, 1.5f);  // switches to a resampled copy part way through
  device->SetPitch(music, 0.75f);
  EXPECT_TRUE(device->IsPlaying(effect));
  EXPECT_GE(device->convertedCount(), 3u);
  device->Advance(0.1f);
  EXPECT_TRUE(device->IsPlaying(music));
  device->Stop(effect);
  device->Stop(music);
  EXPECT_FALSE(device->IsPlaying(effect));
  EXPECT_FALSE(device->IsPlaying(music));
  // A clip read from its file's header has its samples read when it is first played.
  auto fromFile = AudioClip::Load(GameContent() / "sounds/se/se26.wav", "se26");
  ASSERT_TRUE(fromFile);
  EXPECT_FALSE(fromFile->samplesRead());
  device->Play(effect, fromFile, 1, false);
  EXPECT_TRUE(fromFile->samplesRead());
  EXPECT_FALSE(fromFile->data().empty());
  EXPECT_TRUE(device->IsPlaying(effect));
  device->Stop(effect);
  // More channels than the mixer started with.
  for (int i = 0; i < 80; ++i) device->AcquireChannel();
  device->Play(device->channelCount() - 1, tone, 1, false);
  EXPECT_TRUE(device->IsPlaying(device->channelCount() - 1));
  device.reset();

  auto reopened = DeviceBackend::Open(error);
  EXPECT_NE(reopened, nullptr) << "closing frees the device: " << error;
}

}  // namespace
}  // namespace halvion::testing
