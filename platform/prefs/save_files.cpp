/*
 * Picks, through build-time macros, the save files the game runs on, and lists the kinds this
 * platform can run. Each kind is one function-local static, built on first use and shared by its
 * callers, so the references stay valid and an address identifies a kind.
 */
#include "platform/prefs/save_files.h"

#if defined(_WIN32)
#include "platform/prefs/save_files_windows.h"
#else
#include "platform/prefs/save_files_posix.h"
#endif
#if defined(__linux__)
#include "platform/prefs/save_files_linux.h"
#endif

namespace halvion {
namespace {

#if defined(_WIN32)
SaveFiles& Windows() {
  static WindowsSaveFiles files;
  return files;
}
#else
SaveFiles& Posix() {
  static PosixSaveFiles files;
  return files;
}
#endif
#if defined(__linux__)
SaveFiles& Linux() {
  static LinuxSaveFiles files;
  return files;
}
#endif

}  // namespace

SaveFiles& BuiltSaveFiles() {
#if defined(HALVION_SAVE_FILES_WINDOWS)
  return Windows();
#elif defined(HALVION_SAVE_FILES_LINUX)
  return Linux();
#elif defined(HALVION_SAVE_FILES_POSIX)
  return Posix();
#else
#error "HALVION_SAVE_FILES names no save files this platform has"
#endif
}

std::vector<SaveFiles*> AvailableSaveFiles() {
  std::vector<SaveFiles*> all{&BuiltSaveFiles()};
  auto add = [&all](SaveFiles& f) {
    // Comparing addresses keeps the build's own kind from appearing twice: a Linux build set to
    // the Linux files gives linux, posix.
    if (&f != all.front()) all.push_back(&f);
  };
#if defined(_WIN32)
  add(Windows());
#else
  add(Posix());
#endif
#if defined(__linux__)
  add(Linux());
#endif
  return all;
}

}  // namespace halvion
