#if !defined(_WIN32)
#include "platform/prefs/save_files_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace halvion {
namespace fs = std::filesystem;
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

const char* KindOfEntry(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Writes, flushes and closes `fd`; the first error wins.
std::error_code FinishWrite(int fd, const std::string& text) {
  std::error_code error;
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) error = LastError();
  if (::close(fd) != 0 && !error) error = LastError();
  return error;
}

}  // namespace

SaveFiles::ReadResult PosixSaveFiles::Read(const fs::path& file, std::uintmax_t limit) {
  ReadResult r;
  // Non-blocking, so a FIFO in the save's place cannot hold the start up.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      r.outcome = ReadOutcome::kMissing;
    } else {
      r.detail = std::strerror(errno);
    }
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.detail = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    r.outcome = ReadOutcome::kNotRegular;
    r.detail = KindOfEntry(st.st_mode);
  } else if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    r.outcome = ReadOutcome::kTooLarge;
  } else {
    r.outcome = ReadOutcome::kRead;
    char buffer[8192];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        r.outcome = ReadOutcome::kFailed;
        r.detail = std::strerror(errno);
        break;
      }
      if (n == 0) break;
      r.text.append(buffer, static_cast<size_t>(n));
      if (r.text.size() > limit) {  // it grew while being read
        r.outcome = ReadOutcome::kTooLarge;
        break;
      }
    }
    if (r.outcome != ReadOutcome::kRead) r.text.clear();
  }
  ::close(fd);
  return r;
}

std::error_code PosixSaveFiles::WriteNew(const fs::path& file, const std::string& text) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return LastError();
  std::error_code error = FinishWrite(fd, text);
  if (error) ::unlink(file.c_str());  // ours, and incomplete
  return error;
}

std::error_code PosixSaveFiles::Replace(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
  return {};
}

std::error_code PosixSaveFiles::MoveNoReplace(const fs::path& from, const fs::path& to) {
  // Plain POSIX has no rename that refuses to replace: look first (nothing else writes the
  // save's folder while the game runs).
  std::error_code ec;
  if (fs::symlink_status(to, ec).type() != fs::file_type::not_found)
    return std::make_error_code(std::errc::file_exists);
  return Replace(from, to);
}

std::error_code PosixSaveFiles::SyncFolder(const fs::path&) {
  // Nothing to ask here. The browser build copies its file system to the browser's storage
  // at this point.
  return {};
}

std::error_code PosixSaveFiles::MakeFolders(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return ec;
}

void PosixSaveFiles::Remove(const fs::path& file) { ::unlink(file.c_str()); }

}  // namespace halvion
#endif
