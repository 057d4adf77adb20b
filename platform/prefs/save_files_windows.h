#pragma once
// Save files on Windows: MoveFileEx replaces or refuses to, and writes the move through to
// the disk before it returns, so no separate folder flush is needed.
#if defined(_WIN32)
#include "platform/prefs/save_files.h"

namespace halvion {

class WindowsSaveFiles : public SaveFiles {
 public:
  ReadResult Read(const std::filesystem::path& file, std::uintmax_t limit) override;
  std::error_code WriteNew(const std::filesystem::path& file, const std::string& text) override;
  std::error_code Replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code SyncFolder(const std::filesystem::path& folder) override;
  std::error_code MakeFolders(const std::filesystem::path& folder) override;
  void Remove(const std::filesystem::path& file) override;
  const char* name() const override { return "windows"; }
};

}  // namespace halvion
#endif
