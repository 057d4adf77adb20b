#include "platform/render/image_library.h"

#include <SDL_image.h>

#include "platform/loaded_library.h"

namespace halvion {
namespace {
#ifdef HALVION_IMAGE_LINKED
const ImageLibrary kLinked{IMG_Init, IMG_Load, IMG_SavePNG};
#else
// The library's run-time name (its soname), as the dynamic linker would have looked it up.
constexpr const char* kLibraryName = "libSDL2_image-2.0.so.0";

struct Loaded {
  ImageLibrary calls{};
  std::string error;  // empty when every call is bound
};

Loaded Open() {
  Loaded loaded;
  LoadedLibrary library(kLibraryName);
  library.Bind("IMG_Init", loaded.calls.Init);
  library.Bind("IMG_Load", loaded.calls.Load);
  library.Bind("IMG_SavePNG", loaded.calls.SavePNG);
  library.CloseIfIncomplete();
  loaded.error = library.error();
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
