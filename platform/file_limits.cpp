/*
 * Guards both ends of file traffic: one function judges a path from its metadata without opening
 * it, the other writes a whole file and cleans up after a failure. They share no state, and
 * neither calls the other. Both return false with the reason in `error`, which success leaves
 * untouched.
 */
#include "platform/file_limits.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace halvion {

bool CheckPlainFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) {
    error = "no such file";
    return false;
  }
  if (fs::is_directory(status)) {
    error = "a folder, not a regular file";
    return false;
  }
  if (fs::is_fifo(status)) {
    error = "a FIFO (named pipe), not a regular file";
    return false;
  }
  if (!fs::is_regular_file(status)) {
    error = "not a regular file";
    return false;
  }
  std::uintmax_t bytes = fs::file_size(file, ec);
  if (ec) {
    error = "cannot be read";
    return false;
  }
  // A file of exactly maxBytes passes; one byte more is refused.
  if (bytes > maxBytes) {
    error = std::to_string(bytes) + " bytes, above the limit of " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  return true;
}

bool WriteWholeFile(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  // errno is saved before fclose, which may change it. The close is still made after a failed
  // write, but its own error counts only when nothing failed earlier.
  int why = errno;
  if (std::fclose(out) != 0 && ok) {
    ok = false;
    why = errno;
  }
  if (!ok) {
    error = std::strerror(why);
    // No empty or cut file left to be taken for the real one; only a plain file (never a device
    // such as /dev/full, nor through a link).
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)))
      std::filesystem::remove(file, ec);
  }
  return ok;
}

}  // namespace halvion
