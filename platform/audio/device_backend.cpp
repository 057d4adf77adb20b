/*
 * Hands each channel's sound to SDL_mixer and runs a ChannelClock beside it. Play gets a converted
 * copy from Convert and starts it, SetPitch swaps in another copy part-way through, and Advance
 * restarts loops whose tail has ended and clears channels the mixer has finished. The mixer reads
 * the sample buffers while it plays, so a tail is freed after its channel is halted or done, and
 * converted copies stay in the map until the destructor.
 */
#include "platform/audio/device_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/mixer_library.h"
#include "platform/log.h"

namespace halvion {
namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;  // samples per mix, about 23 ms
// The sound manager alone holds 33 channels; pooled players add a few more.
constexpr int kInitialMixChannels = 64;
// The resampler's working range; pitches outside it are played at its ends.
constexpr int kMinPitchStep = 5;    // 0.05
constexpr int kMaxPitchStep = 400;  // 4

bool g_deviceOpen = false;

// Rounds to hundredths, then clamps: 1.234 gives 123, 0.01 gives 5 and 9 gives 400. The step is
// both the cache key and the resampling ratio.
int PitchStep(float pitch) {
  return std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), kMinPitchStep, kMaxPitchStep);
}
// Maps 0..1 onto the mixer's 0..128, so 0.5 gives 64; values outside the range are clamped first.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<DeviceBackend> DeviceBackend::Open(std::string& error) {
  if (g_deviceOpen) {
    error = "the sound device is already open";
    return nullptr;
  }
  const MixerLibrary* mix = MixerLibrary::Get(error);
  if (!mix) return nullptr;
  // Remembers whether this call started SDL's audio, so that a failure below and the destructor
  // shut it down only in that case.
  bool ownsAudio = false;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    ownsAudio = true;
  }
  if (mix->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
    error = Mix_GetError();
    if (ownsAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may settle on another rate, format or channel count than was asked for; clips are
  // converted to what it reports here.
  mix->QuerySpec(&frequency, &format, &channels);
  g_deviceOpen = true;
  return std::unique_ptr<DeviceBackend>(new DeviceBackend(*mix, frequency, format, channels, ownsAudio));
}

DeviceBackend::DeviceBackend(const MixerLibrary& mix, int frequency, Uint16 format, int channels,
                             bool ownsAudio)
    : mix_(mix), frequency_(frequency), format_(format), deviceChannels_(channels), ownsAudio_(ownsAudio) {
  mixChannels_ = mix_.AllocateChannels(kInitialMixChannels);
}

DeviceBackend::~DeviceBackend() {
  // Playback ends and the mixer closes before the buffers below are freed, because the mixer's
  // thread reads straight from them.
  mix_.HaltChannel(-1);
  mix_.CloseAudio();
  for (Channel& c : channels_) c.tail.reset();
  converted_.clear();
  if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_deviceOpen = false;
}

void DeviceBackend::GrowChannels(int count) {
  channels_.resize(count);
  // Grows at least twofold to keep reallocations rare: asking for 65 channels when the mixer has
  // 64 allocates 128.
  if (count > mixChannels_) mixChannels_ = mix_.AllocateChannels(std::max(count, mixChannels_ * 2));
}

DeviceBackend::Converted* DeviceBackend::Convert(const AudioClip& clip, float pitch) {
  int step = PitchStep(pitch);
  // Pitches that round to the same step share one copy: 1.001 and 1.004 both give step 100.
  auto key = std::make_pair(clip.serial(), step);
  if (auto it = converted_.find(key); it != converted_.end()) return it->second.get();

  auto out = std::make_unique<Converted>();
  const auto& source = clip.data();
  if (!source.empty()) {
    // Claiming a scaled source rate makes the converter change the speed. A 22050 Hz clip at pitch
    // 1.5 is declared as 33075 Hz, so one second of it comes out about 0.67 s long.
    int sourceRate = std::max(1, static_cast<int>(std::lround(clip.frequency() * step / 100.0)));
    SDL_AudioCVT cvt;
    int needed = SDL_BuildAudioCVT(&cvt, clip.format(), static_cast<Uint8>(clip.channels()), sourceRate,
                                   format_, static_cast<Uint8>(deviceChannels_), frequency_);
    if (needed < 0) {
      Log::Error("sound \"" + clip.name() + "\" cannot be converted for the device: " + SDL_GetError());
      // The null stays in the map, so later plays at this step find it and neither convert nor log
      // again.
      converted_[key] = nullptr;
      return nullptr;
    }
    if (needed == 0) {
      out->pcm = source;
    } else {
      cvt.len = static_cast<int>(source.size());
      // SDL converts in place and may need len_mult times the source size while it works; the
      // buffer is cut to the real result, len_cvt, afterwards.
      out->pcm.resize(source.size() * static_cast<size_t>(cvt.len_mult));
      std::memcpy(out->pcm.data(), source.data(), source.size());
      cvt.buf = out->pcm.data();
      if (SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("sound \"" + clip.name() + "\" cannot be converted for the device: " + SDL_GetError());
        converted_[key] = nullptr;
        return nullptr;
      }
      out->pcm.resize(static_cast<size_t>(cvt.len_cvt));
    }
  }
  out->chunk.allocated = 0;  // the buffer is ours, not the mixer's
  // The chunk points into this object's own vector, so pcm must not be resized from here on. The
  // map holds the object by pointer, which keeps the address good as other copies are added.
  out->chunk.abuf = out->pcm.data();
  out->chunk.alen = static_cast<Uint32>(out->pcm.size());
  out->chunk.volume = MIX_MAX_VOLUME;
  Converted* result = out.get();
  converted_[key] = std::move(out);
  return result;
}

void DeviceBackend::Halt(int channel) {
  Channel& c = channels_[channel];
  if (c.audible) mix_.HaltChannel(channel);
  c.tail.reset();  // only after the halt: the mixer may be reading it until then
  c.loopAfterTail = nullptr;
  c.audible = false;
}

void DeviceBackend::Play(int channel, std::shared_ptr<const AudioClip> clip, float pitch, bool loop) {
  if (!Valid(channel)) return;
  // Whatever the channel was playing ends first, even when the new clip is null.
  Halt(channel);
  Channel& c = channels_[channel];
  c.clip = std::move(clip);
  if (!c.clip) {
    c.clock.Stop();
    return;
  }
  c.clock.Start(c.clip->length(), pitch, loop);
  Converted* converted = Convert(*c.clip, pitch);
  // Without a chunk to play the channel still keeps time, so the pools behave the same.
  if (!converted || converted->chunk.alen == 0) return;
  mix_.Volume(channel, MixVolume(c.volume));
  // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit.
  if (mix_.PlayChannelTimed(channel, &converted->chunk, loop ? -1 : 0, -1) < 0) {
    Log::Warning("sound \"" + c.clip->name() + "\" could not start: " + Mix_GetError());
    return;
  }
  c.audible = true;
}

void DeviceBackend::Stop(int channel) {
  if (!Valid(channel)) return;
  Halt(channel);
  channels_[channel].clock.Stop();
  channels_[channel].clip.reset();
}

bool DeviceBackend::IsPlaying(int channel) const {
  if (!Valid(channel)) return false;
  const Channel& c = channels_[channel];
  // A channel with nothing in the mixer answers from its clock. An audible one asks the mixer, and
  // a pending loop counts as playing in the gap between the tail's end and the next Advance.
  if (!c.audible) return c.clock.playing();
  return mix_.Playing(channel) != 0 || c.loopAfterTail != nullptr;
}

double DeviceBackend::Position(int channel) const {
  return Valid(channel) ? channels_[channel].clock.position() : 0;
}

void DeviceBackend::SetVolume(int channel, float volume) {
  if (!Valid(channel)) return;
  channels_[channel].volume = volume;
  mix_.Volume(channel, MixVolume(volume));
}

void DeviceBackend::SetPitch(int channel, float pitch) {
  if (!Valid(channel)) return;
  Channel& c = channels_[channel];
  // Taken before the clock gets the new pitch. If both round to the same step the mixer already
  // plays the right copy and goes on undisturbed.
  int before = PitchStep(c.clock.pitch());
  c.clock.SetPitch(pitch);
  if (!c.clip || !c.audible || before == PitchStep(pitch) || !IsPlaying(channel)) return;
  Converted* converted = Convert(*c.clip, pitch);
  if (!converted || converted->chunk.alen == 0) return;
  // Carry on from the same point of the clip in the copy for the new pitch.
  double fraction = c.clock.length() > 0 ? c.clock.position() / c.clock.length() : 0;
  size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * deviceChannels_);
  if (frameBytes == 0 || converted->chunk.alen < frameBytes) return;
  // Rounds down to a whole frame so that samples and channels stay aligned: a third of the way
  // into 1000 bytes of 16-bit stereo is byte 333, which becomes 332.
  size_t offset = static_cast<size_t>(fraction * converted->chunk.alen) / frameBytes * frameBytes;
  // Leaves at least one frame to play when the position is at the very end.
  offset = std::min(offset, static_cast<size_t>(converted->chunk.alen) - frameBytes);
  bool loop = c.clock.loop();
  Halt(channel);
  c.tail = std::make_unique<Mix_Chunk>();
  c.tail->allocated = 0;
  c.tail->abuf = converted->chunk.abuf + offset;
  c.tail->alen = converted->chunk.alen - static_cast<Uint32>(offset);
  c.tail->volume = MIX_MAX_VOLUME;
  // The tail plays once even for a looping clip, since repeating it would loop just the end;
  // Advance then starts the whole copy.
  if (mix_.PlayChannelTimed(channel, c.tail.get(), 0, -1) < 0) {
    c.tail.reset();
    return;
  }
  c.audible = true;
  if (loop) c.loopAfterTail = converted;
}

void DeviceBackend::Advance(float seconds) {
  for (int i = 0; i < channelCount(); ++i) {
    Channel& c = channels_[i];
    if (c.loopAfterTail && !mix_.Playing(i)) {
      Converted* whole = c.loopAfterTail;
      c.loopAfterTail = nullptr;
      c.tail.reset();
      mix_.PlayChannelTimed(i, &whole->chunk, -1, -1);
    }
    c.clock.Advance(seconds);
    // The mixer decides when an audible sound is over; the clock is stopped to match, wherever it
    // had got to.
    if (c.audible && !mix_.Playing(i) && !c.loopAfterTail) {
      c.audible = false;
      c.tail.reset();
      c.clock.Stop();
      c.clip.reset();
    }
  }
}

}  // namespace halvion
