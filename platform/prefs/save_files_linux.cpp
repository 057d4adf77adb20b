/*
 * Overrides two steps of the POSIX save files: the move aside, where the kernel checks and renames
 * in one call, and the folder flush.
 */
#if defined(__linux__)
#include "platform/prefs/save_files_linux.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace halvion {
namespace fs = std::filesystem;

std::error_code LinuxSaveFiles::MoveNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  // Some file systems have no no-replace rename; the plain way then.
  if (errno == EINVAL || errno == ENOSYS) return PosixSaveFiles::MoveNoReplace(from, to);
  return {errno, std::generic_category()};
}

std::error_code LinuxSaveFiles::SyncFolder(const fs::path& folder) {
  // The parent path of a bare file name is empty, and opening "" fails with ENOENT, so "." names
  // the current folder instead.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {errno, std::generic_category()};
  std::error_code error;
  // Taken before close(), which may change errno.
  if (::fsync(fd) != 0) error = {errno, std::generic_category()};
  ::close(fd);
  return error;
}

}  // namespace halvion
#endif
