#include "platform/render/fonts.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/log.h"

namespace halvion::Fonts {
namespace {
struct State {
  std::vector<std::string> candidates = DefaultCandidates();
  std::string path;       // chosen candidate
  bool searched = false;  // candidates tried (and the failure logged once)
  std::map<int, TTF_Font*> bySize;
  // Fonts close at exit so leak checks stay quiet.
  ~State() {
    for (auto& [size, font] : bySize)
      if (font) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
  }
};

State& state() {
  static State s;
  return s;
}

void CloseAll() {
  for (auto& [size, font] : state().bySize)
    if (font) TTF_CloseFont(font);
  state().bySize.clear();
}

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() == 0) return true;
  Log::Warning(std::string("render: SDL2_ttf cannot start: ") + TTF_GetError());
  return false;
}
}  // namespace

std::vector<std::string> DefaultCandidates() {
  return {"/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf",
          "/usr/share/fonts/truetype/motoya-l-cedar/MTLc3m.ttf"};
}

void SetCandidates(std::vector<std::string> paths) {
  CloseAll();
  State& s = state();
  s.candidates = std::move(paths);
  s.path.clear();
  s.searched = false;
}

TTF_Font* Get(int pixelSize) {
  State& s = state();
  pixelSize = std::max(pixelSize, 1);
  auto it = s.bySize.find(pixelSize);
  if (it != s.bySize.end()) return it->second;
  if (s.path.empty()) {
    if (s.searched) return nullptr;
    s.searched = true;
    if (!EnsureTtf()) return nullptr;
    for (const std::string& candidate : s.candidates) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(candidate, ec)) continue;
      if (TTF_Font* f = TTF_OpenFont(candidate.c_str(), pixelSize)) {
        s.path = candidate;
        s.bySize[pixelSize] = f;
        return f;
      }
    }
    std::string tried;
    for (const std::string& c : s.candidates) tried += (tried.empty() ? "" : ", ") + c;
    Log::Warning("render: no font could be opened (tried " + (tried.empty() ? std::string("none") : tried) +
                 "); text is not drawn");
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFont(s.path.c_str(), pixelSize);
  if (!f) Log::Warning("render: font " + s.path + " fails at size " + std::to_string(pixelSize));
  s.bySize[pixelSize] = f;  // a failed size stays null rather than retrying every frame
  return f;
}

std::string path() { return state().path; }

}  // namespace halvion::Fonts
