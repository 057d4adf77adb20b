#pragma once
// A sound: its name, its length and its samples as the file held them.
// Clips are read with SDL (no audio device needed); a device backend converts them to the
// mixer's format the first time it plays them. A plain PCM file's samples are read only when
// first asked for: a run without a sound device needs the header alone.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace halvion {

class AudioClip {
 public:
  // Reads a WAV file. A missing or unreadable file logs one line naming it and gives null.
  // A plain PCM file (8-, 16- or 32-bit integers or 32-bit floats, its samples all there, in
  // whole frames) gives its length and format from the header and its samples when data() is
  // first called; any other is decoded now. Either way the clip says what Decode says.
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
  // A clip read from its header decodes here the first time; samples that then cannot be read
  // (the file changed or went) are logged once and play as silence.
  const std::vector<uint8_t>& data() const {
    if (!file_.empty()) ReadSamples();
    return data_;
  }
  // Whether the samples are in memory yet.
  bool samplesRead() const { return file_.empty(); }
  // Unique for the run, so caches can key on a clip without keeping it alive.
  uint64_t serial() const { return serial_; }

  AudioClip(std::string name, int frequency, int channels, SDL_AudioFormat format, std::vector<uint8_t> data);

 private:
  void ReadSamples() const;

  std::string name_;
  int frequency_;
  int channels_;
  SDL_AudioFormat format_;
  mutable std::vector<uint8_t> data_;
  mutable std::filesystem::path file_;  // the file whose samples are still to read
  size_t dataBytes_ = 0;                // their size, as the header gives it
  double length_ = 0;
  uint64_t serial_;
};

}  // namespace halvion
