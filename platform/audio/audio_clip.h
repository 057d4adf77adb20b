#pragma once
// A decoded sound: its name, its length and its samples as the file held them.
// Clips are read with SDL (no audio device needed); a device backend converts them to the
// mixer's format the first time it plays them.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace halvion {

class AudioClip {
 public:
  // Decodes a WAV file. A missing or unreadable file logs one line naming it and gives null.
  static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file, std::string name);
  // The same without the log line: null with the reason in `error`. Only regular files of at
  // most kMaxSoundFileBytes are read.
  static std::shared_ptr<const AudioClip> Decode(const std::filesystem::path& file, std::string name,
                                                 std::string& error);
  // The largest sound file read: about six minutes of 16-bit stereo at 44.1 kHz.
  static constexpr uintmax_t kMaxSoundFileBytes = 64u << 20;
  // A clip from 16-bit samples in memory (interleaved when there is more than one channel).
  static std::shared_ptr<const AudioClip> FromPcm16(std::string name, int frequency, int channels,
                                                    const std::vector<int16_t>& samples);

  const std::string& name() const { return name_; }
  // Seconds at pitch 1.
  double length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  SDL_AudioFormat format() const { return format_; }
  const std::vector<uint8_t>& data() const { return data_; }
  // Unique for the run, so caches can key on a clip without keeping it alive.
  uint64_t serial() const { return serial_; }

  AudioClip(std::string name, int frequency, int channels, SDL_AudioFormat format, std::vector<uint8_t> data);

 private:
  std::string name_;
  int frequency_;
  int channels_;
  SDL_AudioFormat format_;
  std::vector<uint8_t> data_;
  double length_ = 0;
  uint64_t serial_;
};

}  // namespace halvion
