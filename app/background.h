#pragma once
// Going to the background and coming back: SDL's will-enter-background and
// did-enter-foreground events (phones), and a desktop window minimised or hidden, then
// restored or shown, tell every component through OnApplicationPause.
#include <SDL.h>

#include <optional>

namespace halvion {

class World;

// true when the event sends the game to the background, false when it brings it back.
std::optional<bool> BackgroundChange(const SDL_Event& event);

// Watches SDL's events for as long as it lives and tells the world at once (a phone may
// stop the process soon after will-enter-background, so this does not wait for the frame).
class BackgroundWatch {
 public:
  explicit BackgroundWatch(World& world);
  ~BackgroundWatch();
  BackgroundWatch(const BackgroundWatch&) = delete;
  BackgroundWatch& operator=(const BackgroundWatch&) = delete;

 private:
  static int OnEvent(void* self, SDL_Event* event);
  World& world_;
};

}  // namespace halvion
