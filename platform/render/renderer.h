#pragma once
// The drawing system. Every frame it draws each enabled camera in depth order into the
// offscreen frame (clear, the camera's renderers in sorting order, then its effect passes).
// Headless runs stop there; windowed runs then show the frame in the window, so a
// headless screenshot is the same picture as the window's. Without drawEveryFrame only the
// frames whose picture is wanted are drawn (drawing changes nothing else in the world).
#include <SDL.h>

#include <filesystem>
#include <functional>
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
  // False: a frame is drawn only when its picture is wanted (see SetPictureWanted).
  bool drawEveryFrame = true;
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
  // A copy of the last frame (RGBA32). When the frames since the last picture were not
  // drawn, the world is drawn as it stands now first.
  SurfacePtr ReadPixels();
  // Writes the last frame as PNG (drawn first as ReadPixels does); false and a log line when
  // it cannot.
  bool SaveScreenshot(const std::filesystem::path& path);
  // Without drawEveryFrame: asked at each frame's drawing point whether the frame's picture
  // will be looked at (a screenshot or a read back due in this frame); only then is it drawn.
  void SetPictureWanted(std::function<bool(World&)> wanted) { pictureWanted_ = std::move(wanted); }
  bool drawEveryFrame() const { return options_.drawEveryFrame; }
  // Frames drawn so far, and frames left undrawn because nobody looked at them.
  uint64_t framesDrawn() const { return framesDrawn_; }
  // Black clears of the whole frame so far (skipped when the first camera covers it).
  uint64_t clearsDrawn() const { return clearsDrawn_; }
  uint64_t framesSkipped() const { return framesSkipped_; }
  TextCache& textCache() { return *text_; }

 private:
  void ApplySettings(World& world);
  void Draw(World& world);
  void DrawCamera(World& world, Camera& camera, std::vector<Renderable*>& renderables);
  // Draws the world now when the frames since the last picture were skipped.
  void CatchUp();

  RendererOptions options_;
  std::unique_ptr<Frame> frame_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<GameWindow> window_;
  uint64_t framesDrawn_ = 0;
  uint64_t clearsDrawn_ = 0;
  uint64_t framesSkipped_ = 0;
  bool settingsApplied_ = false;
  std::function<bool(World&)> pictureWanted_;
  World* skippedWorld_ = nullptr;  // set while the last frame was not drawn
};

}  // namespace halvion
