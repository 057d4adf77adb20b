/*
 * Makes sound clips from WAV files or from samples in memory. Load first tries ReadPlainPcm, which
 * needs only the header; the clip it gives keeps the file's path, and the first data() call has
 * ReadSamples decode the file and compare it with that header. Other files go straight through
 * Decode, which copies the samples out of SDL's buffer.
 */
#include "platform/audio/audio_clip.h"

#include <array>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/file_limits.h"
#include "platform/log.h"

namespace halvion {
namespace {
// Counted up without a lock, so clips are to be made on one thread at a time; 0 is no clip's
// serial.
uint64_t g_nextSerial = 1;

// Joins the bytes by shifts, so the result does not depend on the machine's byte order: 24 04 00
// 00 gives 0x424 = 1060.
uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// What a plain PCM file's header says: the samples SDL would hand over unchanged.
struct PlainPcm {
  int frequency = 0;
  int channels = 0;
  SDL_AudioFormat format = 0;
  uint32_t dataBytes = 0;
};

// The header of `file` (`fileBytes` long) when it is a WAV that SDL reads without converting:
// PCM of 8, 16 or 32 bits or 32-bit floats, 1 to 8 channels, one fmt chunk of 16 or 18 bytes,
// no fact chunk, every chunk before the samples of even size, and the samples there in whole
// frames within the RIFF chunk. Anything else (compressed, 24-bit, cut short, odd) is nullopt
// and is left to SDL's own reader.
std::optional<PlainPcm> ReadPlainPcm(const std::filesystem::path& file, uintmax_t fileBytes) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 18> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), 12)) return std::nullopt;
  if (std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  // The RIFF size leaves out its own id and size field, 8 bytes; 64 bits keep the sum from
  // wrapping.
  const uint64_t riffEnd = uint64_t{Le32(head.data() + 4)} + 8;
  std::optional<PlainPcm> pcm;
  int bits = 0, blockAlign = 0;
  uint64_t at = 12;
  // A header has a handful of chunks; a file that goes on longer is read by SDL instead.
  for (int chunk = 0; chunk < 16; ++chunk) {
    unsigned char id[8];
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(id), 8)) return std::nullopt;
    const uint32_t size = Le32(id + 4);
    const uint64_t body = at + 8;
    if (std::memcmp(id, "data", 4) == 0) {
      // pcm is set only with blockAlign at least 1, so testing it first also keeps the remainder
      // from dividing by zero.
      if (!pcm || size == 0 || size % static_cast<uint32_t>(blockAlign) != 0) return std::nullopt;
      if (body + size > fileBytes || body + size > riffEnd) return std::nullopt;
      pcm->dataBytes = size;
      return pcm;
    }
    // RIFF pads odd chunks to an even size; turning them away lets the step to the next chunk be
    // plain body + size.
    if (std::memcmp(id, "fact", 4) == 0 || size % 2 != 0) return std::nullopt;
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (pcm || (size != 16 && size != 18)) return std::nullopt;
      if (!in.read(reinterpret_cast<char*>(head.data()), 16)) return std::nullopt;
      const uint16_t tag = Le16(head.data());
      PlainPcm p;
      p.channels = Le16(head.data() + 2);
      const uint32_t rate = Le32(head.data() + 4);
      blockAlign = Le16(head.data() + 12);
      bits = Le16(head.data() + 14);
      if (tag == 1 && bits == 8)
        p.format = AUDIO_U8;
      else if (tag == 1 && bits == 16)
        p.format = AUDIO_S16LSB;
      else if (tag == 1 && bits == 32)
        p.format = AUDIO_S32LSB;
      else if (tag == 3 && bits == 32)
        p.format = AUDIO_F32LSB;
      else
        return std::nullopt;
      // The rate limit also keeps the cast to int below in range.
      if (p.channels < 1 || p.channels > 8 || rate == 0 || rate > 384000) return std::nullopt;
      // 16-bit stereo must give 2 * 16 / 8 = 4 bytes a frame.
      if (blockAlign != p.channels * bits / 8) return std::nullopt;
      p.frequency = static_cast<int>(rate);
      pcm = p;
    }
    // A 16-byte fmt chunk at 12 has its body at 20, so the next chunk is at 36.
    at = body + size;
  }
  return std::nullopt;
}
}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, SDL_AudioFormat format,
                     std::vector<uint8_t> data)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels),
      format_(format),
      data_(std::move(data)),
      serial_(g_nextSerial++) {
  // Only whole frames count: 176,400 bytes of 16-bit stereo are 44,100 frames, 1 second at 44.1
  // kHz. With no frame size or no rate, length_ stays 0.
  int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
  if (frameBytes > 0 && frequency_ > 0)
    length_ = static_cast<double>(data_.size() / frameBytes) / static_cast<double>(frequency_);
}

std::shared_ptr<const AudioClip> AudioClip::Decode(const std::filesystem::path& file, std::string name,
                                                   std::string& error) {
  // Checked here as well as in Load, since ReadSamples comes back later, when the file may have
  // changed.
  if (!CheckPlainFile(file, kMaxSoundFileBytes, error)) return nullptr;
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) {
    error = std::string("cannot be read (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close rw, also when loading fails.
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
  std::shared_ptr<const AudioClip> clip;
  if (CheckPlainFile(file, kMaxSoundFileBytes, error)) {
    std::error_code ec;
    const uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (auto pcm = ec ? std::nullopt : ReadPlainPcm(file, bytes)) {
      auto header = std::make_shared<AudioClip>(std::move(name), pcm->frequency, pcm->channels, pcm->format,
                                                std::vector<uint8_t>());
      const int frameBytes = SDL_AUDIO_BITSIZE(pcm->format) / 8 * pcm->channels;
      // The constructor saw no samples and left length_ at 0, so the header's byte count gives it
      // here.
      header->length_ =
          static_cast<double>(pcm->dataBytes / frameBytes) / static_cast<double>(pcm->frequency);
      header->dataBytes_ = pcm->dataBytes;
      header->file_ = file;
      return header;
    }
    clip = Decode(file, std::move(name), error);
  }
  if (!clip) Log::Error("sound " + file.string() + ": " + error + "; skipped");
  return clip;
}

void AudioClip::ReadSamples() const {
  std::filesystem::path file = std::move(file_);
  // Cleared before decoding, so a failed read is neither tried nor logged again.
  file_.clear();
  std::string error;
  auto decoded = Decode(file, name_, error);
  // Callers may already have used the header's format and length, so samples that no longer match
  // are dropped; data_ then stays empty while length() keeps its value.
  if (decoded && (decoded->frequency_ != frequency_ || decoded->channels_ != channels_ ||
                  decoded->format_ != format_ || decoded->data_.size() != dataBytes_)) {
    error = "it changed since it was first read";
    decoded.reset();
  }
  if (!decoded) {
    Log::Error("sound " + file.string() + ": " + error + "; played as silence");
    return;
  }
  // data_ is mutable, so the samples can be moved out of the const clip instead of copied.
  data_ = std::move(decoded->data_);
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, int frequency, int channels,
                                                      const std::vector<int16_t>& samples) {
  std::vector<uint8_t> data(samples.size() * sizeof(int16_t));
  if (!samples.empty()) std::memcpy(data.data(), samples.data(), data.size());
  // Samples in memory are in the machine's own byte order, hence AUDIO_S16SYS rather than the LSB
  // format of files.
  return std::make_shared<const AudioClip>(std::move(name), frequency, channels, AUDIO_S16SYS,
                                           std::move(data));
}

}  // namespace halvion
