#pragma once
// The page's arguments: the game's own options plus the page's, taken out before the game
// reads the rest.
//   --fixed-step   every frame lasts exactly 1/30 s, one per display refresh (repeatable runs
//                  that still draw into the page)
// Without --data-dir the data folder is the page's lasting one.
#include <string>
#include <vector>

namespace halvion {

// Where the page mounts the browser's lasting storage.
inline constexpr const char* kPageDataDir = "/halvion-data";

struct PageArgs {
  bool fixedStep = false;
  std::vector<std::string> gameArgs;
};

PageArgs ReadPageArgs(const std::vector<std::string>& args);

}  // namespace halvion
