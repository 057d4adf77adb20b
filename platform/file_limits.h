#pragma once
// Outside files are checked for kind and size before anything reads them, so a folder, a FIFO or
// a huge file is refused with a plain reason instead of blocking or filling memory.
#include <cstdint>
#include <filesystem>
#include <string>

namespace halvion {

// True when `file` (links followed) is a regular file of at most `maxBytes`; otherwise false with
// `error` saying why: "no such file", "a folder, not a regular file", "a FIFO (named pipe), not a
// regular file", "not a regular file", "cannot be read", or "N bytes, above the limit of M bytes".
// Every reader of outside files asks this first, in these words.
bool CheckPlainFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& error);

// Writes `bytes` to `file` (made or emptied) and checks every step, the last flush included, so
// a full disk is an error here and not an empty file found later; `error` says why, and what
// was written of the file is removed.
bool WriteWholeFile(const std::filesystem::path& file, const std::string& bytes, std::string& error);

}  // namespace halvion
