// Going to the background and back reaches every woken component once per change.
#include "app/background.h"

#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace halvion::testing {
namespace {

SDL_Event AppEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
// SDL sends window changes under one type; which change it was is told by window.event alone.
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(Background, EventsThatPauseAndResume) {
  struct Case {
    const char* name;
    SDL_Event event;
    // True means going to the background, false coming back, and nullopt an event that must change
    // nothing.
    std::optional<bool> change;
  };
  const Case cases[] = {
      {"will enter background", AppEvent(SDL_APP_WILLENTERBACKGROUND), true},
      {"did enter foreground", AppEvent(SDL_APP_DIDENTERFOREGROUND), false},
      {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
      {"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), true},
      {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), false},
      {"shown", WindowEvent(SDL_WINDOWEVENT_SHOWN), false},
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), std::nullopt},
      {"moved", WindowEvent(SDL_WINDOWEVENT_MOVED), std::nullopt},
      {"did enter background", AppEvent(SDL_APP_DIDENTERBACKGROUND), std::nullopt},
      {"key", AppEvent(SDL_KEYDOWN), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(BackgroundChange(c.event), c.change) << c.name;
}

struct Listener : Component {
  std::vector<bool> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

TEST(Background, TheWatchTellsEveryWokenComponentOncePerChange) {
  // The events pushed below need SDL's event queue; an assert, since the rest means nothing
  // without it.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  TestWorld w;
  auto* active = w->CreateGameObject("active")->AddComponent<Listener>();
  auto* disabled = w->CreateGameObject("disabled")->AddComponent<Listener>();
  disabled->SetEnabled(false);
  GameObject* asleep = w->CreateGameObject("asleep");
  // Switched off before the component is added, so the Listener is never woken, unlike the
  // disabled one, which was added to an active object first.
  asleep->SetActive(false);
  auto* neverWoken = asleep->AddComponent<Listener>();
  {
    // The inner block sets the watch's lifetime, so its end can be tested too.
    BackgroundWatch watch(*w);
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    push(AppEvent(SDL_APP_WILLENTERBACKGROUND));
    push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // already in the background
    // No event is polled before this check, so the watch has to act while SDL_PushEvent runs.
    EXPECT_TRUE(w->applicationPaused());
    push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    push(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    push(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    push(AppEvent(SDL_APP_DIDENTERFOREGROUND));
  }
  SDL_Event e = AppEvent(SDL_APP_WILLENTERBACKGROUND);
  SDL_PushEvent(&e);  // the watch is gone
  // Six pushes give four calls: will-enter true, minimised dropped, restored false, shown dropped,
  // hidden true, did-enter-foreground false. A fifth entry would mean the push after the block was
  // still heard.
  const std::vector<bool> expected{true, false, true, false};
  EXPECT_EQ(active->heard, expected);
  EXPECT_EQ(disabled->heard, expected) << "a switched-off component still hears it";
  EXPECT_TRUE(neverWoken->heard.empty());
  // Nothing here polls, so the pushed events are cleared before they can reach another test.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace halvion::testing
