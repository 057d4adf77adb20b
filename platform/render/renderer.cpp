/*
 * Draws a world into an offscreen frame and presents that frame when there is a window. Render
 * either draws or remembers the world it skipped; ReadPixels and SaveScreenshot go through
 * CatchUp, which draws that world before the frame is read. Draw sorts the cameras and renderables
 * once, then DrawCamera walks the same sorted list for each camera. SDL may queue its drawing, so
 * the frame is flushed before its surface is read or written directly.
 */
#include "platform/render/renderer.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/content/resources.h"
#include "platform/file_limits.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/camera_effect.h"
#include "platform/render/camera_view.h"
#include "platform/render/draw_context.h"
#include "platform/render/game_window.h"
#include "platform/render/png_encode.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderable.h"
#include "platform/render/solid_fill.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/text_cache.h"
#include "platform/scene/world.h"

namespace halvion {

Renderer::Renderer(RendererOptions options)
    : options_(std::move(options)),
      frame_(std::make_unique<Frame>(options_.width, options_.height)),
      text_(std::make_unique<TextCache>()) {
  if (options_.window) {
    window_ = GameWindow::Open(options_.title, options_.width, options_.height, options_.fullScreen);
    // When no window comes back, the renderer carries on as a headless one at the size asked for.
    if (window_) {
      int w = 0, h = 0;
      window_->OutputSize(w, h);
      frame_->Resize(w, h);
    }
  }
}

Renderer::~Renderer() = default;

bool Renderer::fullScreen() const { return window_ ? window_->fullScreen() : options_.fullScreen; }

void Renderer::SetResolution(int width, int height, bool fullScreen) {
  options_.fullScreen = fullScreen;
  if (window_) {
    window_->SetFullScreen(fullScreen);
    if (!fullScreen) window_->Resize(width, height);
    // The frame takes the window's new size when the next frame is drawn.
  } else {
    frame_->Resize(width, height);
  }
}

void Renderer::ApplySettings(World& world) {
  // Set before anything can fail, so the settings are tried once, at the first drawn frame, and a
  // broken file is not read and logged again every frame.
  settingsApplied_ = true;
  Resources* resources = world.resources();
  if (!resources) return;
  try {
    ApplyRenderSettings(resources->Settings("render"), resources->PathOf("settings/render.json").string());
  } catch (const std::exception& e) {
    Log::Warning(std::string("render: settings/render.json: ") + e.what() + "; keeping the defaults");
  }
}

void Renderer::Render(World& world) {
  // With no callback set, no picture counts as wanted; testing it first matters because calling an
  // empty std::function throws.
  if (!options_.drawEveryFrame && !(pictureWanted_ && pictureWanted_(world))) {
    // Not owned: the world must still be alive if CatchUp comes to draw it.
    skippedWorld_ = &world;
    ++framesSkipped_;
    return;
  }
  Draw(world);
}

void Renderer::CatchUp() {
  if (skippedWorld_) Draw(*skippedWorld_);
}

void Renderer::Draw(World& world) {
  // Cleared so that a second read back does not draw the same world again.
  skippedWorld_ = nullptr;
  if (!settingsApplied_) ApplySettings(world);
  if (window_) {
    int w = 0, h = 0;
    window_->OutputSize(w, h);
    // An output size of zero leaves the frame at its last size.
    if (w > 0 && h > 0) frame_->Resize(w, h);
  }
  SDL_Renderer* sdl = frame_->sdl();
  SDL_RenderSetClipRect(sdl, nullptr);
  std::vector<Camera*> cameras = world.FindObjectsOfType<Camera>();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // The black clear is skipped when the first camera fills the whole frame with its opaque colour.
  bool covered = false;
  if (!cameras.empty() && cameras.front()->clearFlags == CameraClearFlags::SolidColor) {
    SDL_Rect r = cameras.front()->frameRect();
    // In a 960 × 544 frame a camera rect of 960 × 544 at (0, 0) covers it; one 480 wide does not,
    // and the rest must be cleared to black.
    covered = r.x <= 0 && r.y <= 0 && r.x + r.w >= frame_->width() && r.y + r.h >= frame_->height();
  }
  if (!covered) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    ++clearsDrawn_;
  }

  // Every camera draws from one list in sorting order; creation order breaks ties.
  std::vector<Renderable*> renderables = world.FindObjectsOfType<Renderable>();
  std::vector<std::pair<int, Renderable*>> keyed;
  keyed.reserve(renderables.size());
  // The layer's position is looked up once per renderable, not in every comparison, as it is a
  // search by name. With the default layers "GUI" is 2 and "Default" 1, so order -5 in "GUI" still
  // draws after order 100 in "Default".
  for (Renderable* r : renderables) keyed.emplace_back(SortingLayers::IndexOf(r->sortingLayerName), r);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second->sortingOrder < b.second->sortingOrder;
  });
  for (size_t i = 0; i < keyed.size(); ++i) renderables[i] = keyed[i].second;

  for (Camera* camera : cameras) DrawCamera(world, *camera, renderables);

  SDL_RenderSetClipRect(sdl, nullptr);
  frame_->Flush();
  frame_->EndFrame();
  text_->EndFrame();
  ++framesDrawn_;
  if (window_) window_->Present(frame_->surface());
}

void Renderer::DrawCamera(World& world, Camera& camera, std::vector<Renderable*>& renderables) {
  SDL_Rect rect = camera.frameRect();
  // A camera with an empty rect does nothing at all: no clear, no renderers, no effect passes.
  if (rect.w <= 0 || rect.h <= 0) return;
  SDL_Renderer* sdl = frame_->sdl();
  SDL_RenderSetClipRect(sdl, &rect);
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    SDL_Color c = ToSdlColor(camera.backgroundColor);
    // The screen has no transparency: the clear is opaque. Written into the frame directly
    // (what SDL has queued lies under it), which is far quicker than SDL's fill in the page.
    frame_->Flush();
    SDL_Surface* surface = frame_->surface();
    FillSolid(surface, rect, SDL_MapRGBA(surface->format, c.r, c.g, c.b, 255));
  }
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);

  DrawContext ctx(*frame_, *text_, CameraView::Of(camera), options_.drawing);
  for (Renderable* r : renderables) {
    int layer = r->gameObject().layer();
    // The range is tested first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined. Layer 5 tests bit value 32 of the mask.
    if (layer < 0 || layer > 31 || (camera.cullingMask & (1u << layer)) == 0) continue;
    r->Draw(ctx);
  }

  std::vector<CameraEffect*> passes = camera.effects();
  if (passes.empty()) return;
  frame_->Flush();
  // Each pass gets the whole frame surface, with what earlier cameras and earlier passes left in
  // it.
  for (CameraEffect* pass : passes) pass->Apply(frame_->surface(), camera);
}

SurfacePtr Renderer::ReadPixels() {
  CatchUp();
  frame_->Flush();
  // SDL_DuplicateSurface gives null on failure, so the returned pointer can be empty.
  return SurfacePtr(SDL_DuplicateSurface(frame_->surface()));
}

bool Renderer::SaveScreenshot(const std::filesystem::path& path) {
  CatchUp();
  frame_->Flush();
  // Made in memory, then written with every step checked.
  std::string png, error;
  if (!EncodePng(frame_->surface(), png, error)) {
    Log::Warning("render: cannot write screenshot " + path.string() + ": " + error);
    return false;
  }
  if (!WriteWholeFile(path, png, error)) {
    Log::Warning("render: cannot write screenshot " + path.string() + ": " + error);
    return false;
  }
  return true;
}

}  // namespace halvion
