#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvion {

struct Options {
  bool help = false;
  bool headless = false;  // no window, no audio device, fixed 1/30 s frames, as fast as it runs
  bool fullscreen = false;
  bool checkContent = false;    // check every content file, list the problems and stop
  bool drawEveryFrame = false;  // headless: draw every frame, not only those whose picture is used
  std::string dataDir;          // where the save and the log live; empty: the platform's folder
  std::string language;         // "ja" or "en"; empty: the system's
  std::optional<uint64_t> seed;
  std::optional<uint64_t> frames;  // stop after this many frames
  std::string scene;               // start here instead of the title
  std::string dump;                // JSON state written at exit
  std::string screenshot;          // PNG of the last frame written at exit
  std::string script;              // input script
  std::string contentDir;          // content folder; empty: the installed or source one
  std::string now;                 // fixed local time "MM/dd/yyyy HH:mm:ss" for repeatable runs
  bool autoplay = false;           // the player's side plays under the AI
  std::optional<int> stage;        // the stage an autoplay run starts
  std::optional<int> aircraft;     // the aircraft an autoplay run flies
  std::string record;              // the run's input written here as an input script
  int width = 960;
  int height = 544;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace halvion
