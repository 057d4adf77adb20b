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

// A WAV of `frames` frames of a rising ramp, with the header's parts open to change.
struct WavParts {
  uint16_t tag = 1;  // 1 PCM, 3 floats, 2 MS ADPCM
  int channels = 1;
  int rate = 8000;
  int bits = 16;
  int frames = 300;
  uint32_t fmtSize = 16;
  std::string before;      // chunks between fmt and data
  int64_t dataSize = -1;   // the size the data chunk gives; -1: the bytes written
  int64_t samplesCut = 0;  // bytes of samples left out at the end
  int64_t riffShort = 0;   // the RIFF chunk given this many bytes shorter than the file
};
std::string Wav(const WavParts& w) {
  std::string data;
  size_t bytes = static_cast<size_t>(w.frames) * w.channels * (w.bits / 8);
  for (size_t i = 0; i < bytes; ++i) data.push_back(static_cast<char>(i * 7 + 3));
  std::string fmt;
  Put16(fmt, w.tag);
  Put16(fmt, static_cast<uint16_t>(w.channels));
  Put32(fmt, static_cast<uint32_t>(w.rate));
  Put32(fmt, static_cast<uint32_t>(w.rate * w.channels * w.bits / 8));
  Put16(fmt, static_cast<uint16_t>(w.channels * w.bits / 8));
  Put16(fmt, static_cast<uint16_t>(w.bits));
  fmt.resize(w.fmtSize, '\0');
  std::string body = "WAVEfmt ";
  Put32(body, w.fmtSize);
  body += fmt + w.before + "data";
  Put32(body, static_cast<uint32_t>(w.dataSize < 0 ? data.size() : w.dataSize));
  body += data.substr(0, data.size() - static_cast<size_t>(w.samplesCut));
  std::string s = "RIFF";
  Put32(s, static_cast<uint32_t>(body.size() - w.riffShort));
  return s + body;
}
std::string Chunk(const std::string& id, const std::string& body) {
  std::string s = id;
  Put32(s, static_cast<uint32_t>(body.size()));
  return s + body;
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

// A clip read from its header alone says what SDL's decoder says of the whole file (format,
// length, samples); a file the header reader does not take is decoded at once.
TEST(AudioClipLoad, HeaderOnlyClipsSayWhatAFullDecodeSays) {
  TempDir dir;
  struct Case {
    const char* name;
    WavParts wav;
    bool headerOnly;
  };
// Fields left out of a case keep WavParts' defaults, which is the point of the table.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
  const Case cases[] = {
      {"mono16", {}, true},
      {"stereo8", {.channels = 2, .bits = 8}, true},
      {"int32", {.rate = 44100, .bits = 32}, true},
      {"floats", {.tag = 3, .channels = 2, .bits = 32}, true},
      {"six", {.channels = 6}, true},
      {"fmt18", {.fmtSize = 18}, true},
      {"list", {.before = Chunk("LIST", std::string(26, 'x'))}, true},
      {"odd_chunk", {.before = Chunk("junk", std::string(5, 'x')) + std::string(1, '\0')}, false},
      {"fact", {.before = Chunk("fact", std::string(4, '\x10'))}, false},
      {"bits24", {.bits = 24}, false},
      {"part_frame", {.channels = 2, .dataSize = 300 * 4 - 2}, false},
      {"cut", {.samplesCut = 100}, false},
      {"riff_short", {.riffShort = 40}, false},
      {"adpcm", {.tag = 2, .bits = 4}, false},
      {"no_frames", {.frames = 0}, false},
  };
#pragma GCC diagnostic pop
  std::vector<std::pair<std::string, bool>> files;
  for (const Case& c : cases) {
    WriteFile(dir / (std::string(c.name) + ".wav"), Wav(c.wav));
    files.emplace_back((dir / (std::string(c.name) + ".wav")).string(), c.headerOnly);
  }
  // The game's own sounds are all plain PCM.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GameContent() / "sounds"))
    if (entry.path().extension() == ".wav") files.emplace_back(entry.path().string(), true);
  for (const auto& [file, headerOnly] : files) {
    SCOPED_TRACE(file);
    std::string error;
    auto decoded = AudioClip::Decode(file, "x", error);
    Log::Capture log;
    auto clip = AudioClip::Load(file, "x");
    ASSERT_EQ(clip == nullptr, decoded == nullptr) << error;
    if (!clip) continue;
    EXPECT_EQ(!clip->samplesRead(), headerOnly);
    EXPECT_EQ(clip->frequency(), decoded->frequency());
    EXPECT_EQ(clip->channels(), decoded->channels());
    EXPECT_EQ(clip->format(), decoded->format());
    EXPECT_EQ(clip->length(), decoded->length());
    EXPECT_TRUE(clip->data() == decoded->data());
    EXPECT_TRUE(clip->samplesRead());
    EXPECT_TRUE(log.lines().empty());
  }
}

// Samples that cannot be read when first asked for (the file went or changed) are said once and
// play as silence; the clip keeps the length it was read with.
TEST(AudioClipLoad, SamplesLostAfterTheHeaderPlayAsSilence) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string later;  // what the file holds when its samples are read; empty: it is gone
  } cases[] = {{"gone", ""}, {"changed", Wav(WavParts{.channels = 2})}, {"garbage", "not a sound any more"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto file = dir / (std::string(c.name) + ".wav");
    WriteFile(file, Wav(WavParts{}));
    auto clip = AudioClip::Load(file, c.name);
    ASSERT_TRUE(clip);
    if (c.later.empty())
      std::filesystem::remove(file);
    else
      WriteFile(file, c.later);
    Log::Capture log;
    EXPECT_TRUE(clip->data().empty());
    EXPECT_TRUE(clip->data().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("silence"), std::string::npos) << log.lines()[0];
    EXPECT_DOUBLE_EQ(clip->length(), 300.0 / 8000);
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
