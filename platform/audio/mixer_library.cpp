#include "platform/audio/mixer_library.h"

#include <SDL_loadso.h>

namespace halvion {
namespace {
#ifdef HALVION_MIXER_LINKED
const MixerLibrary kLinked{Mix_OpenAudio,  Mix_QuerySpec,        Mix_AllocateChannels, Mix_HaltChannel,
                           Mix_CloseAudio, Mix_PlayChannelTimed, Mix_Playing,          Mix_Volume};
#else
// The library's run-time name (its soname), as the dynamic linker would have looked it up.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool Bind(void* library, const char* name, Function& out, std::string& error) {
  out = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  if (!out && error.empty()) error = std::string(kLibraryName) + " has no " + name;
  return out != nullptr;
}

struct Loaded {
  MixerLibrary calls{};
  std::string error;  // empty when every call is bound
};

Loaded Open() {
  Loaded loaded;
  // Kept open for the rest of the run: the mixer's thread may still be reading from it at exit.
  void* library = SDL_LoadObject(kLibraryName);
  if (!library) {
    loaded.error = std::string("cannot open ") + kLibraryName + " (" + SDL_GetError() + ")";
    return loaded;
  }
  MixerLibrary& m = loaded.calls;
  std::string& e = loaded.error;
  bool all = Bind(library, "Mix_OpenAudio", m.OpenAudio, e) & Bind(library, "Mix_QuerySpec", m.QuerySpec, e) &
             Bind(library, "Mix_AllocateChannels", m.AllocateChannels, e) &
             Bind(library, "Mix_HaltChannel", m.HaltChannel, e) &
             Bind(library, "Mix_CloseAudio", m.CloseAudio, e) &
             Bind(library, "Mix_PlayChannelTimed", m.PlayChannelTimed, e) &
             Bind(library, "Mix_Playing", m.Playing, e) & Bind(library, "Mix_Volume", m.Volume, e);
  if (!all) SDL_UnloadObject(library);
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
