#pragma once
// Save files over POSIX calls: plain rename, no folder flush. The Linux files build on these.
#if !defined(_WIN32)
#include "platform/prefs/save_files.h"

namespace halvion {

class PosixSaveFiles : public SaveFiles {
 public:
  ReadResult Read(const std::filesystem::path& file, std::uintmax_t limit) override;
  std::error_code WriteNew(const std::filesystem::path& file, const std::string& text) override;
  std::error_code Replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code SyncFolder(const std::filesystem::path& folder) override;
  std::error_code MakeFolders(const std::filesystem::path& folder) override;
  void Remove(const std::filesystem::path& file) override;
  const char* name() const override { return "posix"; }
};

}  // namespace halvion
#endif
