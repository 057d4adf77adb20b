#include "platform/audio/mixer_library.h"

#include "platform/loaded_library.h"

namespace halvion {
namespace {
#ifdef HALVION_MIXER_LINKED
const MixerLibrary kLinked{Mix_OpenAudio,  Mix_QuerySpec,        Mix_AllocateChannels, Mix_HaltChannel,
                           Mix_CloseAudio, Mix_PlayChannelTimed, Mix_Playing,          Mix_Volume};
#else
// The library's run-time name (its soname), as the dynamic linker would have looked it up.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

struct Loaded {
  MixerLibrary calls{};
  std::string error;  // empty when every call is bound
};

Loaded Open() {
  Loaded loaded;
  // Kept open for the rest of the run: the mixer's thread may still be reading from it at exit.
  LoadedLibrary library(kLibraryName);
  library.Bind("Mix_OpenAudio", loaded.calls.OpenAudio);
  library.Bind("Mix_QuerySpec", loaded.calls.QuerySpec);
  library.Bind("Mix_AllocateChannels", loaded.calls.AllocateChannels);
  library.Bind("Mix_HaltChannel", loaded.calls.HaltChannel);
  library.Bind("Mix_CloseAudio", loaded.calls.CloseAudio);
  library.Bind("Mix_PlayChannelTimed", loaded.calls.PlayChannelTimed);
  library.Bind("Mix_Playing", loaded.calls.Playing);
  library.Bind("Mix_Volume", loaded.calls.Volume);
  library.CloseIfIncomplete();
  loaded.error = library.error();
  return loaded;
}
#endif
}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
#ifdef HALVION_MIXER_LINKED
  (void)error;
  return &kLinked;
#else
  static const Loaded loaded = Open();
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.calls;
#endif
}

}  // namespace halvion
