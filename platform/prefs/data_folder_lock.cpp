#include "platform/prefs/data_folder_lock.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace halvion {

#if defined(_WIN32)
DataFolderLock::~DataFolderLock() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

bool DataFolderLock::Take(const std::filesystem::path& folder, std::string& error) {
  // Opened with no sharing: a second game's open fails while the first holds it.
  HANDLE h = CreateFileW((folder / kFileName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = GetLastError() == ERROR_SHARING_VIOLATION ? "another game is using it"
                                                      : "the lock file cannot be opened";
    return false;
  }
  handle_ = h;
  held_ = true;
  return true;
}
#else
DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

bool DataFolderLock::Take(const std::filesystem::path& folder, std::string& error) {
  // Never through a link: the lock file is the folder's own.
  int fd = ::open((folder / kFileName).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::string("the lock file cannot be opened (") + std::strerror(errno) + ")";
    return false;
  }
#if defined(__EMSCRIPTEN__)
  // A page's folder is its own; the browser keeps one copy per page.
#else
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int why = errno;
    ::close(fd);
    error = why == EWOULDBLOCK ? "another game is using it"
                               : std::string("it cannot be locked (") + std::strerror(why) + ")";
    return false;
  }
#endif
  fd_ = fd;
  held_ = true;
  return true;
}
#endif

}  // namespace halvion
