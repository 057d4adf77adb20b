#pragma once
// One game per data folder: an advisory lock on a file in the folder, held for the whole run.
// A second game on the same folder does not get it and must not write the save, or the two
// would each publish their own record over the other's.
#include <filesystem>
#include <string>

namespace halvion {

class DataFolderLock {
 public:
  // Name of the lock's file inside the data folder (it stays there; only the lock matters).
  static constexpr const char* kFileName = "halvion.lock";

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the lock on `folder` without waiting. False when another game holds it or the lock
  // file cannot be opened; `error` says which.
  bool Take(const std::filesystem::path& folder, std::string& error);
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  void* handle_ = nullptr;  // Windows: the lock file opened for nobody else
  bool held_ = false;
};

}  // namespace halvion
