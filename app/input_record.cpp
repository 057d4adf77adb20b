/*
 * Sits between Input and another input source, passing that source's events on unchanged while
 * writing them as lines of an input script. Install opens the file, wraps the source and hands the
 * recorder to Input. Each Poll then writes the new events under the current frame number, and
 * Close ends the script with a quit line at the last polled frame.
 */
#include "app/input_record.h"

#include <cstdio>
#include <optional>
#include <sstream>

#include "platform/input/device_input.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"

namespace halvion {
namespace {
using T = InputEvent::Type;

// Nine significant digits are enough for a float to read back as exactly the same value: 0.1f is
// written as 0.100000001.
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

std::string At(Vector2 p) { return Number(p.x) + " " + Number(p.y); }

// The key name a script takes, or the mouse and pad buttons by their script words.
std::string KeyWords(KeyCode key, bool down) {
  const char* dir = down ? "down" : "up";
  if (int m = MouseButtonNumber(key); m >= 0) return "mouse " + std::string(dir) + " " + std::to_string(m);
  if (int j = JoystickButtonNumber(key); j >= 0)
    return "pad button " + std::string(dir) + " " + std::to_string(j);
  std::string name = KeyName(key);
  // An empty result makes Poll write no line for this key.
  if (name.empty()) return {};
  return "key " + std::string(dir) + " " + name;
}
}  // namespace

InputRecorder::InputRecorder(std::unique_ptr<InputSource> inner, std::unique_ptr<std::ostream> out,
                             const Input* input, uint64_t seed)
    : inner_(std::move(inner)), out_(std::move(out)), input_(input) {
  *out_ << "# recorded input; replay with --script and --seed " << seed << "\n";
}

InputRecorder::~InputRecorder() {
  std::string error;
  // Covers a run that ends without calling Close; the error has nowhere to go here and is dropped.
  Close(error);
}

bool InputRecorder::Close(std::string& error) {
  // The ending is written once. A later call, such as the destructor's, adds nothing and returns
  // the first result again.
  if (!closed_) {
    closed_ = true;
    *out_ << "frame " << lastFrame_ << " quit\n";
    out_->flush();
    if (auto* file = dynamic_cast<std::ofstream*>(out_.get())) file->close();
    // Checked after the flush and close, since buffered text may fail to reach the disk only then.
    // The stream also keeps an earlier failure, so this one test covers the whole recording.
    written_ = !out_->fail();
  }
  if (!written_) error = "the recording could not be written";
  return written_;
}

InputRecorder* InputRecorder::Find(World& world) {
  Input* input = world.GetSystem<Input>();
  return input ? dynamic_cast<InputRecorder*>(input->source()) : nullptr;
}

std::string InputRecorder::EventLine(const InputEvent& e, const InputSettings& settings) {
  switch (e.type) {
    case T::KeyDown:
    case T::KeyUp:
      return KeyWords(e.key, e.type == T::KeyDown);
    case T::MouseMove:
      return "pointer move " + At(e.position);
    case T::MouseDown:
    case T::MouseUp:
      return "mouse " + std::string(e.type == T::MouseDown ? "down " : "up ") + std::to_string(e.button) +
             " " + At(e.position);
    case T::TouchDown:
      return "touch " + std::to_string(e.finger) + " down " + At(e.position);
    case T::TouchMove:
      return "touch " + std::to_string(e.finger) + " move " + At(e.position);
    case T::TouchUp:
      return "touch " + std::to_string(e.finger) + " up " + At(e.position);
    case T::TouchCancel:
      return "touch " + std::to_string(e.finger) + " cancel";
    case T::PadButtonDown:
    case T::PadButtonUp:
      return "pad button " + std::string(e.type == T::PadButtonDown ? "down " : "up ") +
             std::to_string(e.button);
    case T::PadControlDown:
    case T::PadControlUp:
      // The event carries a control index but the script line needs a button number, so the
      // settings are searched backwards. The first non-trigger entry with that index wins; with
      // none, nothing is recorded.
      for (const auto& [number, control] : settings.padButtons)
        if (!control.trigger && control.index == e.button)
          return "pad button " + std::string(e.type == T::PadControlDown ? "down " : "up ") +
                 std::to_string(number);
      return {};
    case T::PadAxisMoved:
      return std::string("pad axis ") + PadAxisName(e.axis) + " " + Number(e.value);
    case T::PadAdded:
      return "pad connect " + (e.text.empty() ? std::string("Scripted pad") : e.text);
    case T::PadRemoved:
      return "pad disconnect";
    case T::Text:
      return e.text.empty() ? std::string() : "text " + e.text;
    // Not recorded here, because Close writes the script's quit line itself.
    case T::Quit:
      return {};
  }
  return {};
}

void InputRecorder::Poll(World& world, std::vector<InputEvent>& out) {
  // The list may already hold events; only those the inner source adds after this point are
  // recorded.
  size_t before = out.size();
  inner_->Poll(world, out);
  // Set before the early return, so the closing quit line lands on the last frame polled even if
  // it had no input.
  lastFrame_ = world.time().frameCount;
  if (out.size() == before) return;
  // Taken once a frame, by reference; the defaults are built only when there is no Input.
  std::optional<InputSettings> defaults;
  const InputSettings& settings =
      input_ ? input_->state().settings() : defaults.emplace(InputSettings::Defaults());
  for (size_t i = before; i < out.size(); ++i) {
    std::string line = EventLine(out[i], settings);
    if (!line.empty()) *out_ << "frame " << lastFrame_ << " " << line << "\n";
  }
}

void InputRecorder::EndFrame(World& world) { inner_->EndFrame(world); }

bool InputRecorder::Install(World& world, const std::string& path, uint64_t seed,
                            std::unique_ptr<InputSource> inner, std::string& error) {
  // Opened before Input is touched, so a path that cannot be written leaves the world's input
  // source as it was.
  auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*file) {
    error = path + ": cannot be written";
    return false;
  }
  Input* input = world.GetSystem<Input>();
  if (!input) input = &world.AddSystem<Input>();
  if (!inner) inner = std::make_unique<DeviceInput>();
  input->SetSource(std::make_unique<InputRecorder>(std::move(inner), std::move(file), input, seed));
  return true;
}

}  // namespace halvion
