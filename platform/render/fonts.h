#pragma once
// The game's one font, opened per pixel size through SDL2_ttf from one copy of the file in
// memory, taken when text is first drawn. The path is the first candidate that opens
// (settings/render.json "fonts"); without any, text is skipped and one log line says why.
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace halvion::Fonts {
std::vector<std::string> DefaultCandidates();
// Replaces the candidates and closes the fonts opened so far.
void SetCandidates(std::vector<std::string> paths);
// The font at that size, or null when no candidate opens.
TTF_Font* Get(int pixelSize);
// The candidate in use, empty when none opened (yet).
std::string path();
}  // namespace halvion::Fonts
