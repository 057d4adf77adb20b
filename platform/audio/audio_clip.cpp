#include "platform/audio/audio_clip.h"

#include <cstring>

#include "platform/file_limits.h"
#include "platform/log.h"

namespace halvion {
namespace {
uint64_t g_nextSerial = 1;
}

AudioClip::AudioClip(std::string name, int frequency, int channels, SDL_AudioFormat format,
                     std::vector<uint8_t> data)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels),
      format_(format),
      data_(std::move(data)),
      serial_(g_nextSerial++) {
  int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
  if (frameBytes > 0 && frequency_ > 0)
    length_ = static_cast<double>(data_.size() / frameBytes) / static_cast<double>(frequency_);
}

std::shared_ptr<const AudioClip> AudioClip::Decode(const std::filesystem::path& file, std::string name,
                                                   std::string& error) {
  if (!CheckPlainFile(file, kMaxSoundFileBytes, error)) return nullptr;
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) {
    error = std::string("cannot be read (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &format, &buffer, &length)) {
    error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
    return nullptr;
  }
  std::vector<uint8_t> data(buffer, buffer + length);
  SDL_FreeWAV(buffer);
  if (format.channels == 0 || format.freq <= 0) {
    error = "the WAV header gives no channels or no sample rate";
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), format.freq, format.channels, format.format,
                                           std::move(data));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string name) {
  std::string error;
  auto clip = Decode(file, std::move(name), error);
  if (!clip) Log::Error("sound " + file.string() + ": " + error + "; skipped");
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, int frequency, int channels,
                                                      const std::vector<int16_t>& samples) {
  std::vector<uint8_t> data(samples.size() * sizeof(int16_t));
  if (!samples.empty()) std::memcpy(data.data(), samples.data(), data.size());
  return std::make_shared<const AudioClip>(std::move(name), frequency, channels, AUDIO_S16SYS,
                                           std::move(data));
}

}  // namespace halvion
