#pragma once
// A system library opened by its run-time name (its soname) when the game first needs it, and
// its calls bound by name: what the dynamic linker would have done at start, put off.
#include <SDL_loadso.h>

#include <string>

namespace halvion {

class LoadedLibrary {
 public:
  explicit LoadedLibrary(const char* name) : name_(name), handle_(SDL_LoadObject(name)) {
    if (!handle_) error_ = std::string("cannot open ") + name + " (" + SDL_GetError() + ")";
  }

  // Binds one call (null when missing); the first call missing is named in error().
  template <typename Function>
  bool Bind(const char* symbol, Function& out) {
    out = handle_ ? reinterpret_cast<Function>(SDL_LoadFunction(handle_, symbol)) : nullptr;
    if (!out && error_.empty()) error_ = std::string(name_) + " has no " + symbol;
    return out != nullptr;
  }

  // Closes the library again when a call was missing. One with every call bound stays open for
  // the rest of the run, as a linked library would.
  void CloseIfIncomplete() {
    if (handle_ && !error_.empty()) SDL_UnloadObject(handle_);
    if (!error_.empty()) handle_ = nullptr;
  }

  const std::string& error() const { return error_; }

 private:
  const char* name_;
  void* handle_;
  std::string error_;  // empty while it is open and every call asked for is bound
};

// A table of calls (`Calls`, a struct of function pointers) filled from one library when it is
// built; kept in a function's static, it opens the library the first time that function runs.
// `bindAll` binds every member of the table. A library that is missing or lacks a call gives no
// table, only the reason, every time it is asked for.
template <typename Calls>
class OpenedOnce {
 public:
  OpenedOnce(const char* name, void (*bindAll)(LoadedLibrary&, Calls&)) {
    LoadedLibrary library(name);
    bindAll(library, calls_);
    library.CloseIfIncomplete();
    error_ = library.error();
  }

  // The table with every call bound, or null with the reason in `error`.
  const Calls* Get(std::string& error) const {
    if (error_.empty()) return &calls_;
    error = error_;
    return nullptr;
  }

 private:
  Calls calls_{};
  std::string error_;  // empty when every call is bound
};

}  // namespace halvion
