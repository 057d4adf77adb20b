#pragma once
// The game as one run: set-up from the options, the frame loop, and what happens at exit.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "platform/clock.h"

namespace halvion {
class World;
class Resources;
class BackgroundWatch;
class DataFolderLock;

class Game {
 public:
  explicit Game(Options options);
  ~Game();
  // Runs to the end; the process exit status.
  int Run();

  // The same run in parts, for a host that owns the frame loop (the browser):
  // SetUp once, Step per frame until it returns false, then Finish.
  bool SetUp();
  // One frame lasting `dt` seconds; false once the run is over (quit, or --frames reached).
  bool Step(float dt);
  void Finish();
  int status() const { return status_; }
  const Options& options() const { return options_; }

  World& world() { return *world_; }

 private:
  // --check-content: the whole check, its report, and the exit status.
  int CheckContentOnly();
  std::filesystem::path ContentFolder() const;
  void Loop();
  void HandleScriptCommand(const std::string& command, const std::string& argument);
  // Whether the frame being run will have its picture saved (headless runs draw no other).
  bool PictureWanted(World& world) const;

  Options options_;
  std::unique_ptr<DataFolderLock> folderLock_;  // held for the run: one game per data folder
  std::shared_ptr<Resources> resources_;
  std::unique_ptr<World> world_;
  std::unique_ptr<BackgroundWatch> background_;  // goes before the world
  std::optional<LocalDateTime> clockStart_;      // set: "now" follows the run's own clock from here
  bool sdlStarted_ = false;
  uint64_t frames_ = 0;     // frames run so far
  bool lastFrame_ = false;  // the frame being run is the last one --frames allows
  int status_ = 0;
};

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadOptions = 2;
inline constexpr int kExitBrokenContent = 3;

}  // namespace halvion
