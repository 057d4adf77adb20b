#include "platform/log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace halvion::Log {
namespace {
Capture* g_capture = nullptr;
bool g_echo = true;
std::ofstream g_file;
std::string g_path;
std::uintmax_t g_limit = kFileLimit;
std::uintmax_t g_size = 0;  // bytes in the open file

// Moves the full file aside as "<path>.1" and opens a fresh one.
void Rotate() {
  namespace fs = std::filesystem;
  g_file.close();
  std::error_code ec;
  fs::rename(g_path, g_path + ".1", ec);
  if (ec) fs::remove(g_path, ec);  // a file that cannot move aside is dropped, not grown
  g_file.open(g_path, std::ios::app | std::ios::binary);
  g_size = 0;
}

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
    if (g_size > 0 && g_size + text.size() + 1 > g_limit) Rotate();
    g_file << text << '\n';
    g_file.flush();
    g_size += text.size() + 1;
  }
}

void Info(std::string_view line) { Write(LogLevel::Info, line); }
void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Error(std::string_view line) { Write(LogLevel::Error, line); }

void SetFile(const std::string& path, std::uintmax_t limit) {
  if (g_file.is_open()) g_file.close();
  g_path = path;
  g_limit = limit;
  if (path.empty()) return;
  // An earlier run's file counts towards the limit; the first line past it rotates.
  std::error_code ec;
  g_size = std::filesystem::file_size(path, ec);
  if (ec) g_size = 0;
  g_file.open(path, std::ios::app | std::ios::binary);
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
