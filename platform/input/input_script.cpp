/*
 * Turns a text of timed lines into input events and commands, then plays them into a running
 * world. Parsing splits each line into words and builds one Line from them; a broken line throws
 * ParseError, which becomes a message, and a script is handed out when there are no messages.
 * Order() then makes two index lists, by frame and by time, and Poll walks them with cursors that
 * move forward, so a line plays once. Within a frame Poll must run before EndFrame, because it
 * queues the commands that EndFrame hands out.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/decimal.h"
#include "platform/file_limits.h"
#include "platform/input/device_input.h"
#include "platform/input/input.h"
#include "platform/input/input_settings.h"
#include "platform/log.h"
#include "platform/quote.h"
#include "platform/scene/world.h"

namespace halvion {
namespace {
using T = InputEvent::Type;

// The single pad a script plays.
constexpr int64_t kScriptPad = 0;

// Thrown by the parsing helpers and caught per line in InputScript::Parse, which puts the name and
// line number in front, so a message here says just what is wrong.
struct ParseError {
  std::string message;
};

// Hands out one line's words from left to right; at_ is the next one. The words are views into the
// text given, so that text must outlive this object and whatever Next returns.
class Words {
 public:
  explicit Words(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
      size_t start = i;
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
      if (i > start) words_.push_back({text.substr(start, i - start), start});
    }
    text_ = text;
  }
  bool done() const { return at_ >= words_.size(); }
  std::string_view Next(const char* what) {
    if (done()) throw ParseError{"expected " + std::string(what)};
    return words_[at_++].text;
  }
  // Everything left on the line, as written.
  std::string Rest(const char* what) {
    if (done()) throw ParseError{"expected " + std::string(what)};
    // The stored offset brings back the original spacing, so typed text keeps double spaces
    // between words. The trim below also drops the \r of a Windows line end.
    std::string rest(text_.substr(words_[at_].offset));
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
    at_ = words_.size();
    return rest;
  }
  // The words left, joined by single spaces ("left   shift" is "left shift").
  std::string Joined(const char* what) {
    if (done()) throw ParseError{"expected " + std::string(what)};
    std::string out;
    while (!done()) out += (out.empty() ? "" : " ") + std::string(words_[at_++].text);
    return out;
  }
  // Called once a line has taken what it needs, so surplus words are an error: "frame 120 quit
  // now" is refused at "now".
  void End() {
    if (!done()) throw ParseError{"unexpected " + QuoteInput(words_[at_].text) + " at the end"};
  }

 private:
  struct Word {
    std::string_view text;
    size_t offset;
  };
  std::vector<Word> words_;
  std::string_view text_;
  size_t at_ = 0;
};

// from_chars takes no sign for an unsigned type and reports overflow, and the end check refuses a
// partial read: "-1", "1.5" and "12x" all fail. Callers that need an upper limit check it
// themselves.
uint64_t WholeNumber(std::string_view s, const char* what) {
  uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size())
    throw ParseError{std::string(what) + " must be a whole number, not " + QuoteInput(s)};
  return v;
}

// The whole word must be read and the value must still be finite as a float, so one beyond about
// 3.4e38 is refused and later range checks need not consider NaN.
float Number(std::string_view s, const char* what) {
  double v = 0;
  if (ReadDecimal(s, v) != s.size() || !std::isfinite(static_cast<float>(v)))
    throw ParseError{std::string(what) + " must be a number, not " + QuoteInput(s)};
  return static_cast<float>(v);
}

Vector2 Pixel(Words& w) {
  float x = Number(w.Next("an x pixel"), "the x pixel");
  float y = Number(w.Next("a y pixel"), "the y pixel");
  return {x, y};
}

bool DownOrUp(std::string_view s) {
  if (s == "down") return true;
  if (s == "up") return false;
  throw ParseError{"expected \"down\" or \"up\", not " + QuoteInput(s)};
}

// Reads the event's words in the order written and appends one InputEvent. The checks throw before
// the append, so a refused line leaves no event behind.
void ParseEvent(std::string_view kind, Words& w, InputScript::Line& line) {
  InputEvent e;
  if (kind == "key") {
    bool down = DownOrUp(w.Next("\"down\" or \"up\""));
    // Key names can hold spaces, as in "key down left shift", so the name takes all the words left
    // and the direction has to come before it.
    std::string name = w.Joined("a key name");
    auto key = FindKey(name);
    if (!key) throw ParseError{"unknown key " + QuoteInput(name)};
    e.type = down ? T::KeyDown : T::KeyUp;
    e.key = *key;
  } else if (kind == "pointer" || kind == "mouse") {
    // "pointer" is the left button; "mouse" names the button: mouse down 1 X Y.
    std::string_view action = w.Next("\"down\", \"move\" or \"up\"");
    if (kind == "mouse") {
      // Without this test "move" would reach DownOrUp, whose message says nothing about "pointer
      // move".
      if (action == "move") throw ParseError{"a mouse moves with \"pointer move\""};
      e.type = DownOrUp(action) ? T::MouseDown : T::MouseUp;
      uint64_t button = WholeNumber(w.Next("a mouse button"), "the mouse button");
      // Compared before the cast to int, so a huge number cannot wrap into the valid range.
      if (button >= static_cast<uint64_t>(kMouseButtons))
        throw ParseError{"the mouse button must be 0.." + std::to_string(kMouseButtons - 1)};
      e.button = static_cast<int>(button);
    } else if (action == "move") {
      e.type = T::MouseMove;
    } else {
      e.type = DownOrUp(action) ? T::MouseDown : T::MouseUp;
    }
    e.position = Pixel(w);
  } else if (kind == "touch") {
    e.finger = static_cast<int64_t>(WholeNumber(w.Next("a finger number"), "the finger"));
    std::string_view action = w.Next("\"down\", \"move\", \"up\" or \"cancel\"");
    if (action == "down")
      e.type = T::TouchDown;
    else if (action == "move")
      e.type = T::TouchMove;
    else if (action == "up")
      e.type = T::TouchUp;
    else if (action == "cancel")
      e.type = T::TouchCancel;
    else
      throw ParseError{"expected \"down\", \"move\", \"up\" or \"cancel\", not " + QuoteInput(action)};
    // A cancel has no position; a pixel written after it is refused by End().
    if (e.type != T::TouchCancel) e.position = Pixel(w);
  } else if (kind == "pad") {
    e.pad = kScriptPad;
    std::string_view what = w.Next("\"button\", \"axis\", \"connect\" or \"disconnect\"");
    if (what == "button") {
      e.type = DownOrUp(w.Next("\"down\" or \"up\"")) ? T::PadButtonDown : T::PadButtonUp;
      // This is the game's own button number: InputState presses it directly, without going
      // through the padButtons map.
      uint64_t n = WholeNumber(w.Next("a button number"), "the pad button");
      if (n >= static_cast<uint64_t>(kJoystickButtons))
        throw ParseError{"the pad button must be 0.." + std::to_string(kJoystickButtons - 1)};
      e.button = static_cast<int>(n);
    } else if (what == "axis") {
      std::string_view name = w.Next("an axis name");
      auto axis = FindPadAxis(name);
      if (!axis)
        throw ParseError{"unknown pad axis " + QuoteInput(name) +
                         " (leftx, lefty, rightx, righty, lefttrigger, righttrigger)"};
      e.type = T::PadAxisMoved;
      e.axis = *axis;
      e.value = Number(w.Next("an axis value"), "the axis value");
      if (e.value < -1 || e.value > 1) throw ParseError{"the axis value must be between -1 and 1"};
    } else if (what == "connect") {
      e.type = T::PadAdded;
      // The name is optional: "frame 5 pad connect" adds a pad called "Scripted pad".
      e.text = w.done() ? "Scripted pad" : w.Rest("a pad name");
    } else if (what == "disconnect") {
      e.type = T::PadRemoved;
    } else {
      throw ParseError{"expected \"button\", \"axis\", \"connect\" or \"disconnect\", not " +
                       QuoteInput(what)};
    }
  } else if (kind == "text") {
    e.type = T::Text;
    e.text = w.Rest("the text typed");
  } else {
    throw ParseError{"unknown event " + QuoteInput(kind)};
  }
  w.End();
  line.events.push_back(std::move(e));
}

// Builds one of two kinds of line: a command with its argument, or a list of events. Poll tells
// them apart by whether command is empty, so an event line must leave it empty.
InputScript::Line ParseLine(std::string_view text, int number) {
  Words w(text);
  InputScript::Line line;
  line.number = number;
  std::string_view timing = w.Next("\"frame N\" or \"at SECONDS\"");
  if (timing == "frame") {
    line.frame = WholeNumber(w.Next("a frame number"), "the frame");
  } else if (timing == "at") {
    line.atTime = true;
    line.seconds = Number(w.Next("a time in seconds"), "the time");
    if (line.seconds < 0) throw ParseError{"the time must not be negative"};
  } else {
    throw ParseError{"a line starts with \"frame N\" or \"at SECONDS\", not " + QuoteInput(timing)};
  }
  std::string_view kind = w.Next("an event or a command");
  if (kind == "dump" || kind == "screenshot") {
    line.command = kind;
    line.argument = w.Rest("a file name");
  } else if (kind == "quit" || kind == "save") {
    line.command = kind;
    w.End();
  } else {
    ParseEvent(kind, w, line);
  }
  return line;
}

}  // namespace

// Runs once all lines are parsed. The lists hold indexes into lines_, so lines_ must not be
// reordered afterwards.
void InputScript::Order() {
  // Sorted once by when each line is due (ties in file order); Poll walks them with cursors.
  for (size_t i = 0; i < lines_.size(); ++i) (lines_[i].atTime ? byTime_ : byFrame_).push_back(i);
  std::stable_sort(byFrame_.begin(), byFrame_.end(),
                   [this](size_t a, size_t b) { return lines_[a].frame < lines_[b].frame; });
  std::stable_sort(byTime_.begin(), byTime_.end(),
                   [this](size_t a, size_t b) { return lines_[a].seconds < lines_[b].seconds; });
}

// Goes on past a broken line so that one run checks the whole text, but a single error is enough
// to return no script. Empty text is no error: it gives a script without lines, which is
// finished() from the start.
InputScript::Parsed InputScript::Parse(std::string_view text, const std::string& name) {
  Parsed result;
  auto script = std::make_unique<InputScript>();
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so the numbers match the file.
    ++number;
    // Cut before the words are split, so a # also ends typed text or a file name.
    if (size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
    if (raw.find_first_not_of(" \t\r") == std::string_view::npos) {
      if (end == text.size()) break;
      continue;
    }
    try {
      script->lines_.push_back(ParseLine(raw, number));
    } catch (const ParseError& e) {
      result.errors.push_back(name + " line " + std::to_string(number) + ": " + e.message);
    }
    if (end == text.size()) break;
  }
  // At most 51 messages result: with 53 broken lines, 50 are kept and the last says "3 more broken
  // lines".
  if (result.errors.size() > kMaxReportedErrors) {
    size_t more = result.errors.size() - kMaxReportedErrors;
    result.errors.resize(kMaxReportedErrors);
    result.errors.push_back(name + ": " + std::to_string(more) + " more broken lines");
  }
  if (result.errors.empty()) {
    script->Order();
    result.script = std::move(script);
  }
  return result;
}

InputScript::Parsed InputScript::Load(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  const std::string name = path.string();
  // Only a regular file of a bounded size: a folder or a FIFO would read as empty or block.
  if (std::string why; !CheckPlainFile(path, kMaxScriptBytes, why))
    return {nullptr, {name + ": cannot be read (" + why + ")"}};
  std::error_code ec;
  uintmax_t size = fs::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, {name + ": cannot be read"}};
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // Keeps what was really read; if the file shrank after its size was taken, the unused zero bytes
  // go.
  text.resize(static_cast<size_t>(in.gcount()));
  return Parse(text, name);
}

// Loading comes first, so a failure leaves the world as it was. An Input system already present is
// kept and just gets a new source.
bool InputScript::Install(World& world, const std::filesystem::path& path, CommandHandler handler,
                          std::string& error) {
  Parsed parsed = Load(path);
  if (!parsed.script) {
    error.clear();
    for (const std::string& e : parsed.errors) error += (error.empty() ? "" : "\n") + e;
    return false;
  }
  parsed.script->SetCommandHandler(std::move(handler));
  Input* input = world.GetSystem<Input>();
  if (!input) input = &world.AddSystem<Input>();
  input->SetSource(std::move(parsed.script));
  return true;
}

// Plays the lines that have come due since the last call, not just those of this exact frame, so a
// long frame loses nothing. Events go out at once; commands wait in dueCommands_.
void InputScript::Poll(World& world, std::vector<InputEvent>& out) {
  DrainDeviceEvents(out);  // the window can still be closed
  const TimeState& t = world.time();
  due_.clear();
  while (frameCursor_ < byFrame_.size() && t.frameCount >= lines_[byFrame_[frameCursor_]].frame)
    due_.push_back(byFrame_[frameCursor_++]);
  // Tells whether both lists gave something, which is when due_ needs sorting. If "at 0.5" is line
  // index 0 and "frame 30" is index 1, due_ starts as {1, 0} and becomes {0, 1}.
  size_t fromFrames = due_.size();
  // A clock up to 1e-9 s short of the line's time already counts as due, which leaves room for
  // rounding.
  while (timeCursor_ < byTime_.size() && t.unscaledTime + 1e-9 >= lines_[byTime_[timeCursor_]].seconds)
    due_.push_back(byTime_[timeCursor_++]);
  // Both kinds due in one frame play in the order they are written.
  if (fromFrames > 0 && fromFrames < due_.size()) std::sort(due_.begin(), due_.end());
  for (size_t i : due_) {
    const Line& line = lines_[i];
    ++played_;
    if (line.command.empty())
      out.insert(out.end(), line.events.begin(), line.events.end());
    else
      dueCommands_.push_back(&line);
  }
}

// Can be true from Poll until EndFrame takes the list.
bool InputScript::CommandDue(std::string_view command) const {
  for (const Line* line : dueCommands_)
    if (line->command == command) return true;
  return false;
}

void InputScript::EndFrame(World& world) {
  std::vector<const Line*> commands;
  // Emptied before the handlers run, so CommandDue is already false inside them and no command is
  // handed out twice. The pointers lead into lines_, which does not change after parsing.
  commands.swap(dueCommands_);
  for (const Line* line : commands) {
    if (handler_) {
      // With a handler set, "quit" goes to it as well, and the world is not stopped here.
      handler_(line->command, line->argument);
    } else if (line->command == "quit") {
      world.Quit();
    } else {
      Log::Warning("script line " + std::to_string(line->number) + ": no handler for \"" + line->command +
                   "\"");
    }
  }
}

}  // namespace halvion
