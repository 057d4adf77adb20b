// halvion in a browser. The page hands over the arguments (from its address), the browser owns
// the frame loop, and the data folder is the browser's lasting storage, mounted by the page.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/options.h"
#include "app/web/page_args.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/world.h"
#include "platform/system/system.h"
#include "platform/web/web_storage.h"

// Keeps the parts of emscripten's library that SDL2 calls (app/web/library.js).
extern "C" void halvion_web_library_needs();

namespace halvion {
namespace {
Game* g_game = nullptr;  // lives as long as the page
PageArgs g_page;
double g_lastFrameMs = 0;  // when the last game frame ran; 0 before the first
bool g_firstFrameShown = false;
uint64_t g_frames = 0;    // game frames run
double g_workMs = 0;      // time spent running them
std::string g_sceneName;  // kept for the page to read
std::string g_inputText;  // likewise

// `byPlayer`: the game itself ended (not a script or --frames), so the page says so.
void Report(int status, bool byPlayer = false) {
  std::printf("halvion: exit %d\n", status);
  EM_ASM(
      {
        if (Module["halvionExited"]) Module["halvionExited"]($0, $1);
      },
      status, byPlayer);
}

// Runs one game frame of dt seconds; false once the run has ended (and been seen out).
bool RunFrame(float dt) {
  double start = emscripten_get_now();
  bool more = g_game->Step(dt);
  ++g_frames;
  g_workMs += emscripten_get_now() - start;
  if (!g_firstFrameShown) {
    g_firstFrameShown = true;
    EM_ASM({ Module["halvionFirstFrame"] = performance.now(); });
  }
  if (more) return true;
  emscripten_cancel_main_loop();
  g_game->Finish();
  WebStorage::Persist();
  const Options& o = g_game->options();
  Report(g_game->status(), o.script.empty() && !o.frames);
  return false;
}

// A headless page runs as the native headless game does: frames of exactly 1/30 s, as many as
// fit in this much of each display refresh (the rest is left to the browser).
constexpr double kHeadlessSliceMs = 12.0;

void Frame() {
  double now = emscripten_get_now();
  if (g_game->options().headless) {
    while (RunFrame(1.0f / 30.0f) && emscripten_get_now() - now < kHeadlessSliceMs) {
    }
    return;
  }
  float dt = 1.0f / 30.0f;
  if (!g_page.fixedStep && g_lastFrameMs > 0) {
    // Animation frames come at the display's rate; a game frame runs once its time is due
    // (4 ms early is on time: the display's ticks wobble).
    double frameMs = 1000.0 / System::targetFrameRate();
    if (now - g_lastFrameMs < frameMs - 4.0) return;
    dt = static_cast<float>((now - g_lastFrameMs) / 1000.0);
  }
  g_lastFrameMs = now;
  RunFrame(dt);
}
}  // namespace
}  // namespace halvion

// The page tells the game when it is hidden (a phone's home button, another tab) and shown.
extern "C" EMSCRIPTEN_KEEPALIVE void halvion_web_page_hidden() {
  if (halvion::World* world = halvion::World::Current()) world->SendApplicationPause(true);
  halvion::PlayerPrefs().Save();
  halvion::WebStorage::Persist();
}

extern "C" EMSCRIPTEN_KEEPALIVE void halvion_web_page_shown() {
  if (halvion::World* world = halvion::World::Current()) world->SendApplicationPause(false);
}

// What the page (and its tests) can ask while the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* halvion_web_scene() {
  halvion::World* world = halvion::World::Current();
  halvion::g_sceneName = world ? world->sceneName() : "";
  return halvion::g_sceneName.c_str();
}
// What the game reads of the devices, as JSON: the pointer (frame pixels from the top-left),
// its button, the touches (likewise), and a few keys.
extern "C" EMSCRIPTEN_KEEPALIVE const char* halvion_web_input() {
  using halvion::Input;
  nlohmann::json j;
  halvion::Vector2 mouse = Input::mousePositionTopLeft();
  j["mouse"] = {mouse.x, mouse.y};
  j["mouseButton0"] = Input::GetMouseButton(0);
  nlohmann::json touches = nlohmann::json::array();
  for (int i = 0; i < Input::touchCount(); ++i) {
    halvion::Vector2 at = Input::FlipY(Input::GetTouch(i).position);
    touches.push_back({at.x, at.y});
  }
  j["touches"] = touches;
  for (const char* key : {"space", "escape", "left"}) j["keys"][key] = Input::GetKey(key);
  halvion::g_inputText = j.dump();
  return halvion::g_inputText.c_str();
}
extern "C" EMSCRIPTEN_KEEPALIVE double halvion_web_frames() { return static_cast<double>(halvion::g_frames); }
extern "C" EMSCRIPTEN_KEEPALIVE double halvion_web_work_ms() { return halvion::g_workMs; }

int main(int argc, char** argv) {
  using namespace halvion;
  halvion_web_library_needs();
  g_page = ReadPageArgs(std::vector<std::string>(argv + 1, argv + argc));
  ParseResult parsed = ParseOptions(g_page.gameArgs);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "halvion: %s\n\n%s", parsed.error.c_str(), UsageText().c_str());
    Report(kExitBadOptions);
    return kExitBadOptions;
  }
  if (parsed.options.help) {
    std::printf("%s", UsageText().c_str());
    Report(kExitOk);
    return kExitOk;
  }
  g_game = new Game(parsed.options);
  if (!g_game->SetUp()) {
    Report(g_game->status());
    return g_game->status();
  }
  EM_ASM({ Module["halvionRunning"] = true; });
  // The loop outlives main (which returns at once): the game object stays on the heap.
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
