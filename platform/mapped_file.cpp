/*
 * Gives a file's bytes as writable memory, through a private mmap or, under Emscripten, a heap
 * copy loaded by SDL. Open checks the file, fills in data_ and size_ and hands the object over; on
 * failure it sets error and returns null. mapped_ records which way the memory came, so the
 * destructor gives it back the same way.
 */
#include "platform/mapped_file.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>

#include "platform/file_limits.h"

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace halvion {

std::unique_ptr<MappedFile> MappedFile::Open(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                             std::string& error) {
  if (!CheckPlainFile(file, maxBytes, error)) return nullptr;
  std::unique_ptr<MappedFile> m(new MappedFile());
#if !defined(__EMSCRIPTEN__)
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  // Checked again on the open file: it may have changed since it was looked at by name.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
      static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    error = "cannot be read";
    return nullptr;
  }
  void* at = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
  // Saved before close, which may overwrite errno.
  int why = errno;
  ::close(fd);  // the mapping keeps the file
  if (at == MAP_FAILED) {
    error = std::strerror(why);
    return nullptr;
  }
  m->data_ = at;
  m->size_ = static_cast<size_t>(st.st_size);
  m->mapped_ = true;
#else
  size_t size = 0;
  void* bytes = SDL_LoadFile(file.string().c_str(), &size);
  if (!bytes || size == 0 || size > maxBytes) {
    SDL_free(bytes);
    error = "cannot be read";
    return nullptr;
  }
  m->data_ = bytes;
  m->size_ = size;
#endif
  return m;
}

MappedFile::~MappedFile() {
#if !defined(__EMSCRIPTEN__)
  if (mapped_) {
    ::munmap(data_, size_);
    return;
  }
#endif
  // Also reached with a null data_ when Open gives up early, as the half-made object is destroyed
  // with mapped_ still false.
  SDL_free(data_);
}

}  // namespace halvion
