#pragma once
// The game as one run: set-up from the options, the frame loop, and what happens at exit.
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "platform/clock.h"

namespace halvion {
class World;
class Resources;

class Game {
 public:
  explicit Game(Options options);
  ~Game();
  // Runs to the end; the process exit status.
  int Run();

  World& world() { return *world_; }

 private:
  bool SetUp();
  void Loop();
  void Finish();
  void HandleScriptCommand(const std::string& command, const std::string& argument);
  // Whether the frame being run will have its picture saved (headless runs draw no other).
  bool PictureWanted(World& world) const;

  Options options_;
  std::shared_ptr<Resources> resources_;
  std::unique_ptr<World> world_;
  std::optional<LocalDateTime> clockStart_;  // set: "now" follows the run's own clock from here
  bool sdlStarted_ = false;
  bool lastFrame_ = false;  // the frame being run is the last one --frames allows
  int status_ = 0;
};

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadOptions = 2;
inline constexpr int kExitBrokenContent = 3;

}  // namespace halvion
