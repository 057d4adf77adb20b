#pragma once
// A file held in memory for as long as the object lives: mapped where the system can (pages are
// read when first touched, so a large font costs only the parts used, and nothing is copied),
// read whole where it cannot (the page). Checked as a plain file of at most `maxBytes` first.
// The memory may be written: the writes stay in this process and never reach the file. A file
// cut short while mapped would fault on the lost pages, so the game's own files are replaced
// by renaming a new file over them, never rewritten in place.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace halvion {

class MappedFile {
 public:
  // Null with `error` saying why (the words of CheckPlainFile, or why it could not be read).
  static std::unique_ptr<MappedFile> Open(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                          std::string& error);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  void* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  MappedFile() = default;
  void* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;  // from mmap (else from SDL_LoadFile)
};

}  // namespace halvion
