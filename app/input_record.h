#pragma once
// --record FILE: the run's input written as an input script (the format of --script), so
// that the same seed and the recorded script replay the run. It wraps the source the run
// reads (the devices or a script) and passes every event on unchanged.
#include <fstream>
#include <memory>
#include <string>

#include "platform/input/input_settings.h"
#include "platform/input/input_source.h"

namespace halvion {

class World;
class Input;

class InputRecorder : public InputSource {
 public:
  // Writes to `out`; the settings of `input` turn real pad controls into the game's button
  // numbers.
  InputRecorder(std::unique_ptr<InputSource> inner, std::unique_ptr<std::ostream> out, const Input* input,
                uint64_t seed);
  // Ends the script with a quit at the last frame seen, so a replay stops where the run did.
  ~InputRecorder() override;
  // Writes that quit and closes the file; false (with the reason in `error`) when any of the
  // recording could not be written. The first call decides; later ones give the same answer.
  bool Close(std::string& error);
  // The recorder the world reads through, if any.
  static InputRecorder* Find(World& world);

  void Poll(World& world, std::vector<InputEvent>& out) override;
  void EndFrame(World& world) override;

  // The script line of one event (without its timing), empty for events a script cannot
  // say (a closed window ends the recording with the quit instead).
  static std::string EventLine(const InputEvent& e, const InputSettings& settings);

  // Makes a recorder around `inner` (the devices when null) writing to `path` the world's
  // input source; false with the reason in `error` when the file cannot be made.
  static bool Install(World& world, const std::string& path, uint64_t seed,
                      std::unique_ptr<InputSource> inner, std::string& error);

 private:
  std::unique_ptr<InputSource> inner_;
  std::unique_ptr<std::ostream> out_;
  const Input* input_;
  uint64_t lastFrame_ = 0;
  bool closed_ = false;
  bool written_ = false;
};

}  // namespace halvion
