#include "platform/render/image_library.h"

#include <SDL_image.h>
#include <SDL_loadso.h>

namespace halvion {
namespace {
#ifdef HALVION_IMAGE_LINKED
const ImageLibrary kLinked{IMG_Init, IMG_Load, IMG_SavePNG};
#else
// The library's run-time name (its soname), as the dynamic linker would have looked it up.
constexpr const char* kLibraryName = "libSDL2_image-2.0.so.0";

template <typename Function>
bool Bind(void* library, const char* name, Function& out, std::string& error) {
  out = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  if (!out && error.empty()) error = std::string(kLibraryName) + " has no " + name;
  return out != nullptr;
}

struct Loaded {
  ImageLibrary calls{};
  std::string error;  // empty when every call is bound
};

Loaded Open() {
  Loaded loaded;
  // Kept open for the rest of the run, as a linked library would be.
  void* library = SDL_LoadObject(kLibraryName);
  if (!library) {
    loaded.error = std::string("cannot open ") + kLibraryName + " (" + SDL_GetError() + ")";
    return loaded;
  }
  ImageLibrary& m = loaded.calls;
  std::string& e = loaded.error;
  bool all = Bind(library, "IMG_Init", m.Init, e) & Bind(library, "IMG_Load", m.Load, e) &
             Bind(library, "IMG_SavePNG", m.SavePNG, e);
  if (!all) SDL_UnloadObject(library);
  return loaded;
}
#endif
}  // namespace

const ImageLibrary* ImageLibrary::Get(std::string& error) {
#ifdef HALVION_IMAGE_LINKED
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
