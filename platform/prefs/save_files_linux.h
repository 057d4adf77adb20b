#pragma once
// Save files on Linux: a move aside that can never replace anything (renameat2), and a
// folder flush after each rename so the new save is on disk, not only in the cache.
#if defined(__linux__)
#include "platform/prefs/save_files_posix.h"

namespace halvion {

class LinuxSaveFiles : public PosixSaveFiles {
 public:
  std::error_code MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code SyncFolder(const std::filesystem::path& folder) override;
  const char* name() const override { return "linux"; }
};

}  // namespace halvion
#endif
