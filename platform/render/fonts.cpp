#include "platform/render/fonts.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/log.h"
#include "platform/mapped_file.h"

namespace halvion::Fonts {
namespace {
// A font file larger than this is not taken (the game's Japanese fonts are 6 to 20 MB).
constexpr std::uintmax_t kMaxFontBytes = 128u << 20;

struct State {
  std::vector<std::string> candidates = DefaultCandidates();
  std::string path;       // chosen candidate
  bool searched = false;  // candidates tried (and the failure logged once)
  // The chosen file, read once and shared by every size (each size was a file of its own,
  // read again through a thousand small seeks and reads).
  std::unique_ptr<MappedFile> file;
  std::map<int, TTF_Font*> bySize;
  // Fonts close at exit so leak checks stay quiet; they close before their file goes.
  ~State() {
    for (auto& [size, font] : bySize)
      if (font) TTF_CloseFont(font);
    bySize.clear();
    file.reset();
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
  state().file.reset();
}

// The font at that size from the file in memory, or null.
TTF_Font* OpenSize(const MappedFile& file, int pixelSize) {
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  return rw ? TTF_OpenFontRW(rw, /*freesrc=*/1, pixelSize) : nullptr;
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
      std::string why;
      std::unique_ptr<MappedFile> file = MappedFile::Open(candidate, kMaxFontBytes, why);
      if (!file) continue;
      if (TTF_Font* f = OpenSize(*file, pixelSize)) {
        s.path = candidate;
        s.file = std::move(file);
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
  TTF_Font* f = OpenSize(*s.file, pixelSize);
  if (!f) Log::Warning("render: font " + s.path + " fails at size " + std::to_string(pixelSize));
  s.bySize[pixelSize] = f;  // a failed size stays null rather than retrying every frame
  return f;
}

std::string path() { return state().path; }

}  // namespace halvion::Fonts
