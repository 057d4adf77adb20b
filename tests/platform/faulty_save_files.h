#pragma once
// Save files that fail chosen steps as a full disk, a read-only folder or an unreadable file
// would, in front of real ones. Failures do not depend on file modes, so they hold for root.
#include <map>
#include <system_error>

#include "platform/prefs/save_files.h"

namespace halvion::testing {

class FaultySaveFiles : public SaveFiles {
 public:
  enum class Step { kRead, kWriteNew, kReplace, kMoveNoReplace, kSyncFolder, kMakeFolders };

  explicit FaultySaveFiles(SaveFiles& real) : real_(real) {}
  // Every call of `step` fails with `error` until Heal(step).
  void Fail(Step step, std::errc error) { failing_[step] = std::make_error_code(error); }
  void Heal(Step step) { failing_.erase(step); }
  int calls(Step step) const {
    auto it = calls_.find(step);
    return it == calls_.end() ? 0 : it->second;
  }

  ReadResult Read(const std::filesystem::path& file, std::uintmax_t limit) override {
    if (std::error_code ec = Hit(Step::kRead)) return {ReadOutcome::kFailed, "", ec.message()};
    return real_.Read(file, limit);
  }
  std::error_code WriteNew(const std::filesystem::path& file, const std::string& text) override {
    if (std::error_code ec = Hit(Step::kWriteNew)) {
      real_.WriteNew(file, text.substr(0, text.size() / 2));  // the disk filled up half way
      return ec;
    }
    return real_.WriteNew(file, text);
  }
  std::error_code Replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (std::error_code ec = Hit(Step::kReplace)) return ec;
    return real_.Replace(from, to);
  }
  std::error_code MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (std::error_code ec = Hit(Step::kMoveNoReplace)) return ec;
    return real_.MoveNoReplace(from, to);
  }
  std::error_code SyncFolder(const std::filesystem::path& folder) override {
    if (std::error_code ec = Hit(Step::kSyncFolder)) return ec;
    return real_.SyncFolder(folder);
  }
  std::error_code MakeFolders(const std::filesystem::path& folder) override {
    if (std::error_code ec = Hit(Step::kMakeFolders)) return ec;
    return real_.MakeFolders(folder);
  }
  void Remove(const std::filesystem::path& file) override { real_.Remove(file); }
  const char* name() const override { return real_.name(); }

 private:
  std::error_code Hit(Step step) {
    ++calls_[step];
    auto it = failing_.find(step);
    return it == failing_.end() ? std::error_code{} : it->second;
  }

  SaveFiles& real_;
  std::map<Step, std::error_code> failing_;
  std::map<Step, int> calls_;
};

}  // namespace halvion::testing
