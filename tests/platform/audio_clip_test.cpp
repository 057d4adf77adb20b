// Reading clips from WAV files, and the cache that reads each file once.
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/clips.h"
#include "platform/log.h"
#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}

// A 16-bit PCM WAV of `frames` frames of silence.
std::string Wav(int rate, int channels, int frames) {
  std::string data(static_cast<size_t>(frames) * channels * 2, '\0');
  std::string s = "RIFF";
  Put32(s, static_cast<uint32_t>(36 + data.size()));
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, static_cast<uint16_t>(channels));
  Put32(s, static_cast<uint32_t>(rate));
  Put32(s, static_cast<uint32_t>(rate * channels * 2));
  Put16(s, static_cast<uint16_t>(channels * 2));
  Put16(s, 16);
  s += "data";
  Put32(s, static_cast<uint32_t>(data.size()));
  return s + data;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(AudioClipLoad, ReadsLengthAndFormatOfAWav) {
  TempDir dir;
  WriteFile(dir / "mono.wav", Wav(22050, 1, 11025));
  WriteFile(dir / "stereo.wav", Wav(44100, 2, 44100 * 2));
  auto mono = AudioClip::Load(dir / "mono.wav", "mono");
  auto stereo = AudioClip::Load(dir / "stereo.wav", "stereo");
  ASSERT_TRUE(mono && stereo);
  EXPECT_EQ(mono->name(), "mono");
  EXPECT_DOUBLE_EQ(mono->length(), 0.5);
  EXPECT_EQ(mono->frequency(), 22050);
  EXPECT_EQ(mono->channels(), 1);
  EXPECT_EQ(mono->data().size(), 11025u * 2);
  EXPECT_DOUBLE_EQ(stereo->length(), 2.0);
  EXPECT_EQ(stereo->channels(), 2);
  EXPECT_NE(mono->serial(), stereo->serial());
}

TEST(AudioClipLoad, BadFilesGiveNullAndALineNamingTheFile) {
  TempDir dir;
  std::string good = Wav(22050, 1, 100);
  struct Case {
    const char* file;
    std::string bytes;  // nothing is written for a missing file
  } cases[] = {
      {"missing.wav", ""},
      {"garbage.wav", "this is not a sound at all, just some text in a file"},
      {"empty.wav", std::string()},
      {"header_only.wav", good.substr(0, 20)},
      {"no_data_chunk.wav", good.substr(0, 36)},
      {"folder.wav", ""},
      {"huge.wav", good},  // made larger than the limit below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string file = c.file;
    if (file == "folder.wav") {
      std::filesystem::create_directory(dir / c.file);
    } else if (file != "missing.wav") {
      WriteFile(dir / c.file, c.bytes);
      if (file == "huge.wav") std::filesystem::resize_file(dir / c.file, AudioClip::kMaxSoundFileBytes + 1);
    }
    Log::Capture log;
    EXPECT_EQ(AudioClip::Load(dir / c.file, c.file), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.file), std::string::npos) << log.lines()[0];
  }
}

TEST(AudioClipLoad, FromSamplesInMemory) {
  auto clip = AudioClip::FromPcm16("beep", 1000, 2, std::vector<int16_t>(3000, 7));
  EXPECT_DOUBLE_EQ(clip->length(), 1.5);
  EXPECT_EQ(clip->data().size(), 6000u);
  EXPECT_DOUBLE_EQ(AudioClip::FromPcm16("empty", 1000, 1, {})->length(), 0);
}

TEST(ClipCache, ReadsEachPathOnceAndRemembersFailures) {
  TempDir dir;
  WriteFile(dir / "sounds/a.wav", Wav(22050, 1, 2205));
  Clips clips(dir.path());
  auto first = clips.Get("sounds/a.wav");
  ASSERT_TRUE(first);
  // Even with the file gone the cached clip is handed out again.
  std::filesystem::remove(dir / "sounds/a.wav");
  EXPECT_EQ(clips.Get("sounds/a.wav"), first);

  Log::Capture log;
  EXPECT_EQ(clips.Get("sounds/none.wav"), nullptr);
  EXPECT_EQ(clips.Get("sounds/none.wav"), nullptr);
  EXPECT_EQ(log.lines().size(), 1u) << "a broken file is reported once";
  EXPECT_EQ(clips.Get(""), nullptr);
  EXPECT_EQ(log.lines().size(), 1u) << "an empty path is a gap, not an error";
}

}  // namespace
}  // namespace halvion::testing
