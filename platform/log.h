#pragma once
// The diagnostic log: a few plain lines for developers, never shown to the player.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace halvion {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(LogLevel level, std::string_view line);

// Files grow to this many bytes; then the file becomes "<path>.1" (replacing the one before)
// and a fresh file starts, so a long-lived data folder holds at most two of them.
constexpr std::uintmax_t kFileLimit = 1 << 20;

// Also append every line to this file (empty path: stop writing to a file).
void SetFile(const std::string& path, std::uintmax_t limit = kFileLimit);
// Silence the standard error copy (headless runs keep it on, tests may turn it off).
void SetEcho(bool echo);

// Collects every line written while it lives; tests read what was logged.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;

 private:
  friend void Write(LogLevel, std::string_view);
  std::vector<std::string> lines_;
  Capture* previous_;
};
}  // namespace Log

}  // namespace halvion
