/*
 * Looks the path up in a map first, loads it under the root folder on a miss and stores even a
 * null result.
 */
#include "platform/audio/clips.h"

namespace halvion {

std::shared_ptr<const AudioClip> Clips::Get(std::string_view contentPath) {
  if (contentPath.empty()) return nullptr;
  if (auto it = clips_.find(contentPath); it != clips_.end()) return it->second;
  std::string path(contentPath);
  auto clip = AudioClip::Load(root_ / path, path);
  clips_.emplace(std::move(path), clip);
  return clip;
}

}  // namespace halvion
