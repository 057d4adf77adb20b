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

void BindAll(LoadedLibrary& library, MixerLibrary& calls) {
  library.Bind("Mix_OpenAudio", calls.OpenAudio);
  library.Bind("Mix_QuerySpec", calls.QuerySpec);
  library.Bind("Mix_AllocateChannels", calls.AllocateChannels);
  library.Bind("Mix_HaltChannel", calls.HaltChannel);
  library.Bind("Mix_CloseAudio", calls.CloseAudio);
  library.Bind("Mix_PlayChannelTimed", calls.PlayChannelTimed);
  library.Bind("Mix_Playing", calls.Playing);
  library.Bind("Mix_Volume", calls.Volume);
}
#endif
}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
#ifdef HALVION_MIXER_LINKED
  (void)error;
  return &kLinked;
#else
  // Kept open for the rest of the run: the mixer's thread may still be reading from it at exit.
  static const OpenedOnce<MixerLibrary> library(kLibraryName, BindAll);
  return library.Get(error);
#endif
}

}  // namespace halvion
