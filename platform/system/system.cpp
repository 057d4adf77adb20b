/*
 * Wraps SDL's language, link, clipboard and text typing calls, and keeps their state in file-level
 * variables. Clipboard and typing calls go through VideoReady(), so when headless, or before SDL
 * video is up, they work on the stored state alone. OpenURL checks only the headless flag, so
 * SetHeadless has to come before anything that might open a link.
 */
#include "platform/system/system.h"

#include <SDL.h>

#include "platform/log.h"
#include "platform/scene/world.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_clipboard.h"
#endif

namespace halvion::System {
namespace {
std::string g_languageOverride;
bool g_headless = false;
std::string g_lastURL;
std::string g_clipboard;
int g_targetFrameRate = 30;
bool g_textInput = false;

// Only the first locale counts. Its language field holds no country, so a Japanese system matches
// whatever its region. The list is one allocation, freed with a single SDL_free.
bool SystemPrefersJapanese() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return false;
  bool japanese = locales[0].language && std::string_view(locales[0].language) == "ja";
  SDL_free(locales);
  return japanese;
}

bool VideoReady() { return !g_headless && SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

Language language() {
  // Any override other than "ja" means English.
  if (!g_languageOverride.empty()) return g_languageOverride == "ja" ? Language::Japanese : Language::English;
  // The system is asked once, on the first call without an override; a later change of its
  // language shows only after a restart.
  static const bool japanese = SystemPrefersJapanese();
  return japanese ? Language::Japanese : Language::English;
}

void SetLanguageOverride(std::string_view code) { g_languageOverride = std::string(code); }
bool IsJapanese() { return language() == Language::Japanese; }

void SetHeadless(bool headless) { g_headless = headless; }
bool headless() { return g_headless; }

bool OpenURL(const std::string& url) {
  // Stored before the checks, so lastOpenedURL() also shows links that were empty or failed to
  // open.
  g_lastURL = url;
  if (url.empty()) {
    Log::Warning("no link to open");
    return false;
  }
  if (g_headless) {
    Log::Info("link (not opened, headless): " + url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

const std::string& lastOpenedURL() { return g_lastURL; }

std::string GetClipboardText() {
  if (!VideoReady()) return g_clipboard;
#ifdef __EMSCRIPTEN__
  return WebClipboard::Text();
#endif
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

bool SetClipboardText(const std::string& text) {
  // The copy in memory is updated even if SDL then fails to write the real clipboard.
  g_clipboard = text;
  if (!VideoReady()) return true;
#ifdef __EMSCRIPTEN__
  WebClipboard::SetText(text);
  return true;
#endif
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning(std::string("clipboard not written: ") + SDL_GetError());
    return false;
  }
  return true;
}

void SetTextInput(bool on, int x, int y, int w, int h) {
  // Only a change of the flag gets through: while typing is on, another call with a new rectangle
  // does nothing.
  if (on == g_textInput) return;
  g_textInput = on;
  if (!VideoReady()) return;
  if (on) {
    SDL_Rect r{x, y, w, h};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}
bool textInput() { return g_textInput; }

void Quit() {
  if (World* w = World::Current()) w->Quit();
}

void SetTargetFrameRate(int fps) { g_targetFrameRate = fps > 0 ? fps : 30; }
int targetFrameRate() { return g_targetFrameRate; }

}  // namespace halvion::System
