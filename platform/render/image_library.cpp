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

void BindAll(LoadedLibrary& library, ImageLibrary& calls) {
  library.Bind("IMG_Init", calls.Init);
  library.Bind("IMG_Load", calls.Load);
  library.Bind("IMG_SavePNG", calls.SavePNG);
}
#endif
}  // namespace

const ImageLibrary* ImageLibrary::Get(std::string& error) {
#ifdef HALVION_IMAGE_LINKED
  (void)error;
  return &kLinked;
#else
  static const OpenedOnce<ImageLibrary> library(kLibraryName, BindAll);
  return library.Get(error);
#endif
}

}  // namespace halvion
