#pragma once
// The few file operations a save needs, behind one small interface: each platform brings its
// own, and tests put a wrapper in front that makes any step fail as a full disk or a
// read-only folder would, whoever runs them.
//
// Which one the game uses is chosen when it is built (CMake option HALVION_SAVE_FILES):
//   linux    renameat2 without replacing, and folder fsync so a rename is on disk
//   posix    plain rename (it replaces atomically on POSIX); no folder flush
//   windows  MoveFileEx, replacing or not, written through
// The browser build takes the posix files over its own file system; copying that file system
// to the browser's storage belongs in its SyncFolder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace halvion {

class SaveFiles {
 public:
  virtual ~SaveFiles() = default;

  enum class ReadOutcome {
    kRead,        // `text` holds the whole file
    kMissing,     // nothing there: a fresh installation
    kNotRegular,  // a folder, a FIFO, a device...; `detail` says which
    kTooLarge,    // larger than the limit; nothing was read
    kFailed,      // it could not be opened or read; `detail` says why
  };
  struct ReadResult {
    ReadOutcome outcome = ReadOutcome::kFailed;
    std::string text;
    std::string detail;
  };
  // Reads `file` (following links) when it is a regular file of at most `limit` bytes.
  // Never blocks on a FIFO and never reads past the limit.
  virtual ReadResult Read(const std::filesystem::path& file, std::uintmax_t limit) = 0;

  // Writes `text` to a new file, flushed; file_exists when something is there already (a link
  // too: it is never followed). A file left incomplete by a failure is removed.
  virtual std::error_code WriteNew(const std::filesystem::path& file, const std::string& text) = 0;
  // Puts `from` in the place of `to` in one step: a reader sees the old or the new file.
  virtual std::error_code Replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Moves `from` to `to` unless something is at `to` (file_exists then).
  virtual std::error_code MoveNoReplace(const std::filesystem::path& from,
                                        const std::filesystem::path& to) = 0;
  // Makes the folder's entries (a rename inside it) last; nothing where that cannot be asked.
  virtual std::error_code SyncFolder(const std::filesystem::path& folder) = 0;
  virtual std::error_code MakeFolders(const std::filesystem::path& folder) = 0;
  virtual void Remove(const std::filesystem::path& file) = 0;

  // "linux", "posix" or "windows".
  virtual const char* name() const = 0;
};

// The files of this build (see above).
SaveFiles& BuiltSaveFiles();
// Every kind of save files this build can run, the build's own first (tests run them all).
std::vector<SaveFiles*> AvailableSaveFiles();

}  // namespace halvion
