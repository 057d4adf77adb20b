#include "platform/log.h"

#include <cstdio>
#include <fstream>

namespace halvion::Log {
namespace {
Capture* g_capture = nullptr;
bool g_echo = true;
std::ofstream g_file;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}
}  // namespace

void Write(LogLevel level, std::string_view line) {
  std::string text = std::string(Prefix(level)) + std::string(line);
  for (Capture* c = g_capture; c; c = c->previous_) c->lines_.push_back(text);
  if (g_echo) std::fprintf(stderr, "%s\n", text.c_str());
  if (g_file.is_open()) {
    g_file << text << '\n';
    g_file.flush();
  }
}

void Info(std::string_view line) { Write(LogLevel::Info, line); }
void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Error(std::string_view line) { Write(LogLevel::Error, line); }

void SetFile(const std::string& path) {
  if (g_file.is_open()) g_file.close();
  if (!path.empty()) g_file.open(path, std::ios::app);
}

void SetEcho(bool echo) { g_echo = echo; }

Capture::Capture() : previous_(g_capture) { g_capture = this; }
Capture::~Capture() {
  // Captures nest; unlink this one wherever it sits.
  Capture** link = &g_capture;
  while (*link && *link != this) link = &(*link)->previous_;
  if (*link) *link = previous_;
}
bool Capture::Contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace halvion::Log
