#pragma once
// The numbered clips of the game, by kind, in a content file:
//   {"bgm": [null, "sounds/bgm/bgm01.wav", ...], "se": [...], "voice": [...]}
// The position in a list is the clip's number; null is a number with no clip. A kind that is
// left out has no clips.
#include <string>
#include <string_view>
#include <vector>

namespace halvion {

class Resources;

struct SoundManifest {
  // Content paths; "" where a number has no clip.
  std::vector<std::string> bgm;
  std::vector<std::string> se;
  std::vector<std::string> voice;
};

// Throws ContentError naming the file and the entry when the file is missing or malformed.
SoundManifest ReadSoundManifest(const Resources& resources, std::string_view path);

}  // namespace halvion
