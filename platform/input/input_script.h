#pragma once
// A scripted run: input events and commands read from a text file, one per line, each at a
// frame number or at a time on the run's unscaled clock. The script replaces the devices.
// The format is described in the README ("Input scripts"):
//   frame 10 key down space
//   at 1.5 pointer down 480 272
//   frame 50 touch 1 down 100 100
//   frame 60 pad button down 0
//   frame 90 dump out/state.json
//   frame 120 quit
// Input lines feed the Input system at the start of their frame; commands (dump, screenshot,
// save, quit) go to the command handler at the end of their frame, after it is drawn.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_source.h"

namespace halvion {

class InputScript : public InputSource {
 public:
  // The largest script file read; a bigger one is refused before reading.
  static constexpr uintmax_t kMaxScriptBytes = 16u << 20;
  // Broken lines reported one by one; past this, a count of the rest.
  static constexpr size_t kMaxReportedErrors = 50;

  using CommandHandler = std::function<void(const std::string& command, const std::string& argument)>;

  struct Line {
    int number = 0;  // in the file, from 1
    bool atTime = false;
    uint64_t frame = 0;
    double seconds = 0;
    std::vector<InputEvent> events;
    std::string command, argument;  // a command line
  };

  struct Parsed {
    std::unique_ptr<InputScript> script;  // null when there were errors
    std::vector<std::string> errors;      // "name line 3: ..."
  };
  // `name` starts every message (the file's path).
  static Parsed Parse(std::string_view text, const std::string& name);
  static Parsed Load(const std::filesystem::path& path);
  // Loads the file and makes it the input source of the world's Input system (adding the
  // system when the world has none). False with the reasons in `error` when it cannot.
  static bool Install(World& world, const std::filesystem::path& path, CommandHandler handler,
                      std::string& error);

  // Without a handler "quit" ends the run and the other commands are logged and skipped.
  void SetCommandHandler(CommandHandler handler) { handler_ = std::move(handler); }

  void Poll(World& world, std::vector<InputEvent>& out) override;
  void EndFrame(World& world) override;

  const std::vector<Line>& lines() const { return lines_; }
  // Every line has been played.
  bool finished() const { return played_ == lines_.size(); }
  // A command line of this name became due this frame (it runs at the frame's end).
  bool CommandDue(std::string_view command) const;

 private:
  void Order();

  std::vector<Line> lines_;      // in file order
  std::vector<size_t> byFrame_;  // "frame N" lines by frame
  std::vector<size_t> byTime_;   // "at SECONDS" lines by time
  size_t frameCursor_ = 0;       // the first of byFrame_ not yet played
  size_t timeCursor_ = 0;        // the first of byTime_ not yet played
  std::vector<size_t> due_;      // the lines of this frame
  size_t played_ = 0;
  std::vector<const Line*> dueCommands_;
  CommandHandler handler_;
};

}  // namespace halvion
