/*
 * Moves text to and from the system clipboard and saves the screen as a PNG. The picture goes from
 * the renderer's pixels through a conversion to 24-bit RGB into a file in the cache folder, and a
 * failure at any of these stages gives an empty path.
 */
#include "sharing/class_tool_share.h"

#include <SDL.h>

#include <filesystem>

#include "platform/log.h"
#include "platform/render/image_library.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/system/share.h"
#include "platform/system/system.h"

namespace halvion::ClassTool {

void ExportString(const std::string& exportData) { System::SetClipboardText(exportData); }

std::string ImportString() { return System::GetClipboardText(); }

std::string CaptureScreenshot(World& world, const std::string& fn) {
  namespace fs = std::filesystem;
  Renderer* renderer = world.GetSystem<Renderer>();
  if (!renderer) {
    Log::Warning("screenshot: no screen to read");
    return {};
  }
  SurfacePtr rgba = renderer->ReadPixels();
  if (!rgba) return {};
  // The conversion makes a second surface, which drops the alpha channel; both surfaces are
  // released when their SurfacePtr goes out of scope.
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb) {
    Log::Warning(std::string("screenshot: ") + SDL_GetError());
    return {};
  }
  const fs::path folder = System::CacheFolder();
  std::error_code ec;
  // The error code is not examined: if the folder could not be made, the write below fails and
  // reports it.
  fs::create_directories(folder, ec);
  // Only the last part of `fn` is used, so "a/b.png" is written as "b.png" directly in the cache
  // folder.
  const fs::path path = folder / fs::path(fn).filename();
  std::string error;
  const ImageLibrary* image = ImageLibrary::Get(error);
  if (!image || image->SavePNG(rgb.get(), path.string().c_str()) != 0) {
    Log::Warning("screenshot: cannot write " + path.string() + ": " + (image ? SDL_GetError() : error));
    return {};
  }
  return path.string();
}

}  // namespace halvion::ClassTool
