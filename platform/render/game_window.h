#pragma once
// The resizable window of windowed runs. It shows the offscreen frame: the frame is copied
// into a streaming texture of the window's own renderer and presented.
#include <SDL.h>

#include <memory>
#include <string>

namespace halvion {

class GameWindow {
 public:
  // Null and a log line when no window can be opened (no display).
  static std::unique_ptr<GameWindow> Open(const std::string& title, int width, int height, bool fullScreen);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // The drawable size in pixels; the frame follows it.
  void OutputSize(int& width, int& height) const;
  void Present(SDL_Surface* frame);
  void Resize(int width, int height);
  void SetFullScreen(bool on);
  bool fullScreen() const;
  SDL_Window* sdl() const { return window_; }

 private:
  GameWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
};

}  // namespace halvion
