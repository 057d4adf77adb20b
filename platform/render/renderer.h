#pragma once
// The drawing system. Every frame it draws each enabled camera in depth order into the
// offscreen frame (clear, the camera's renderers in sorting order, then its effect passes).
// Headless runs stop there; windowed runs then show the frame in the window, so a
// headless screenshot is the same picture as the window's.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/draw_context.h"
#include "platform/render/frame.h"
#include "platform/render/screen.h"
#include "platform/scene/world_system.h"

namespace halvion {

class Camera;
class GameWindow;
class Renderable;
class TextCache;
class World;

struct RendererOptions {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  bool window = false;  // false: headless, the frame stays offscreen
  bool fullScreen = false;
  std::string title = "HALVION";
  // How pictures reach the frame: the own blit, or one of SDL's ways kept as references.
  QuadDrawing drawing = QuadDrawing::Blit;
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Renderer : public WorldSystem {
 public:
  explicit Renderer(RendererOptions options = {});
  ~Renderer() override;

  void Render(World& world) override;

  int width() const { return frame_->width(); }
  int height() const { return frame_->height(); }
  bool windowed() const { return window_ != nullptr; }
  bool fullScreen() const;
  // Windowed: resizes the window (the frame follows it). Headless: resizes the frame.
  void SetResolution(int width, int height, bool fullScreen);

  // The frame as last drawn (RGBA32). Effect passes get it through their camera.
  SDL_Surface* frameSurface() const { return frame_->surface(); }
  Frame& frame() { return *frame_; }
  // A copy of the last frame (RGBA32).
  SurfacePtr ReadPixels() const;
  // Writes the last frame as PNG; false and a log line when it cannot.
  bool SaveScreenshot(const std::filesystem::path& path) const;
  // Frames drawn so far.
  uint64_t framesDrawn() const { return framesDrawn_; }
  TextCache& textCache() { return *text_; }

 private:
  void ApplySettings(World& world);
  void DrawCamera(World& world, Camera& camera, std::vector<Renderable*>& renderables);

  RendererOptions options_;
  std::unique_ptr<Frame> frame_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<GameWindow> window_;
  uint64_t framesDrawn_ = 0;
  bool settingsApplied_ = false;
};

}  // namespace halvion
