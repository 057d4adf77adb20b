#pragma once
// The few SDL2_mixer calls the sound device needs. Natively the library is opened the first
// time a sound device is asked for, not at start: it brings in a dozen codec libraries whose
// loading and symbol binding a run without sound (headless, tests, --help) would pay for
// nothing. The page links it in, as before.
#include <SDL_mixer.h>

#include <string>

namespace halvion {

struct MixerLibrary {
  int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize);
  int (*QuerySpec)(int* frequency, Uint16* format, int* channels);
  int (*AllocateChannels)(int count);
  int (*HaltChannel)(int channel);
  void (*CloseAudio)();
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
  int (*Playing)(int channel);
  int (*Volume)(int channel, int volume);

  // The library with every call bound, opened once for the run; null with the reason in
  // `error` when it cannot be opened or lacks a call (the game then runs silent).
  static const MixerLibrary* Get(std::string& error);
};

}  // namespace halvion
