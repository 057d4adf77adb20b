/*
 * Opens a window with its own SDL renderer and shows finished frames in it by copying their pixels
 * into one texture. Open either hands back an object whose window and renderer both exist or gives
 * null, so the other methods use both without checking. The texture is made by the first Present
 * and made again when the frame's size changes.
 */
#include "platform/render/game_window.h"

#include "platform/log.h"

namespace halvion {

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, int width, int height,
                                             bool fullScreen) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Warning(std::string("render: no video: ") + SDL_GetError() + "; drawing offscreen only");
    return nullptr;
  }
  std::unique_ptr<GameWindow> w(new GameWindow());
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
#ifndef __EMSCRIPTEN__
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#else
  // A page's frame stays at CSS pixels and the browser scales it: at a phone's 3 device
  // pixels per CSS pixel every frame drawn in software would have 9 times the pixels.
#endif
  w->window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w->window_) {
    Log::Warning(std::string("render: cannot open a window: ") + SDL_GetError() + "; drawing offscreen only");
    // The destructor quits video only when there is a window, so this path has to balance the
    // SDL_InitSubSystem above itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_PRESENTVSYNC);
  // Second try without vsync, for systems where no renderer offers it; presenting then no longer
  // waits for the display.
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
  if (!w->renderer_) {
    Log::Warning(std::string("render: cannot draw into the window: ") + SDL_GetError() +
                 "; drawing offscreen only");
    return nullptr;  // the destructor closes the window
  }
  return w;
}

GameWindow::~GameWindow() {
  // Children go before their owners: the texture belongs to the renderer, and the renderer draws
  // into the window.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void GameWindow::OutputSize(int& width, int& height) const {
  // The fallback is in window units, which can be fewer than the pixels on a high-DPI display.
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) SDL_GetWindowSize(window_, &width, &height);
}

void GameWindow::Present(SDL_Surface* frame) {
  if (!texture_ || textureWidth_ != frame->w || textureHeight_ != frame->h) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame->w, frame->h);
    textureWidth_ = frame->w;
    textureHeight_ = frame->h;
    // The size is already stored, but the null texture alone makes the next Present try again.
    if (!texture_) return;
  }
  SDL_UpdateTexture(texture_, nullptr, frame->pixels, frame->pitch);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Null rectangles stretch the whole frame over the whole output, so a frame of another size is
  // scaled, not cropped.
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void GameWindow::Resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void GameWindow::SetFullScreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GameWindow::fullScreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

}  // namespace halvion
