#pragma once
// Clips by content path ("sounds/se/se26.wav"), each file read once. A file that cannot be
// read is remembered as null, so it is reported once and not read again.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace halvion {

class Clips {
 public:
  explicit Clips(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

  // Null for an empty path or a file that cannot be decoded.
  std::shared_ptr<const AudioClip> Get(std::string_view contentPath);
  size_t size() const { return clips_.size(); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace halvion
