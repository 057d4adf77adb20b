/*
 * Turns SDL events into pause and resume calls on the world, from an event watch that SDL runs as
 * each event is queued rather than when the frame loop polls.
 */
#include "app/background.h"

#include "platform/scene/world.h"

namespace halvion {

std::optional<bool> BackgroundChange(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      return false;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          return false;
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

BackgroundWatch::BackgroundWatch(World& world) : world_(world) { SDL_AddEventWatch(&OnEvent, this); }

BackgroundWatch::~BackgroundWatch() { SDL_DelEventWatch(&OnEvent, this); }

int BackgroundWatch::OnEvent(void* self, SDL_Event* event) {
  // Tests whether the optional holds a value, not the bool inside it: a held false means coming
  // back and must still be sent.
  if (auto paused = BackgroundChange(*event))
    static_cast<BackgroundWatch*>(self)->world_.SendApplicationPause(*paused);
  return 0;
}

}  // namespace halvion
