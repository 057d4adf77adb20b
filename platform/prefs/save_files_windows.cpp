/*
 * Carries out the save steps with Win32 calls and, for reading, the standard library. WriteNew
 * creates, fills, flushes and closes a file; Replace or MoveNoReplace then moves it in one call.
 * Failed Win32 calls report the Windows code in system_category, except that an existing target
 * becomes file_exists when creating or moving without replacing, so callers can test for it as on
 * other platforms.
 */
#if defined(_WIN32)
#include "platform/prefs/save_files_windows.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <fstream>

namespace halvion {
namespace fs = std::filesystem;
namespace {

std::error_code LastError() { return {static_cast<int>(::GetLastError()), std::system_category()}; }

// Takes over the handle and closes it even after a failed write. The first error is kept, so a
// later failure to close cannot hide it.
std::error_code WriteAndFlush(HANDLE h, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  std::error_code error;
  while (left > 0 && !error) {
    // WriteFile takes a 32-bit length, so larger texts go out in pieces: 2.5 GiB takes pieces of
    // 1, 1 and 0.5 GiB.
    DWORD chunk = left > 1u << 30 ? 1u << 30 : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!::WriteFile(h, p, chunk, &written, nullptr)) {
      error = LastError();
    } else {
      p += written;
      left -= written;
    }
  }
  if (!error && !::FlushFileBuffers(h)) error = LastError();
  if (!::CloseHandle(h) && !error) error = LastError();
  return error;
}

std::error_code Write(const fs::path& file, const std::string& text, DWORD disposition) {
  // Share mode 0 keeps others from opening the file until the handle is closed.
  HANDLE h =
      ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD code = ::GetLastError();
    if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS)
      return std::make_error_code(std::errc::file_exists);
    return {static_cast<int>(code), std::system_category()};
  }
  return WriteAndFlush(h, text);
}

}  // namespace

SaveFiles::ReadResult WindowsSaveFiles::Read(const fs::path& file, std::uintmax_t limit) {
  ReadResult r;
  std::error_code ec;
  fs::file_status status = fs::status(file, ec);
  // Tested before `ec`, which may be set for a missing file too; the other way round, a fresh
  // installation would count as a failure.
  if (status.type() == fs::file_type::not_found) {
    r.outcome = ReadOutcome::kMissing;
    return r;
  }
  if (ec) {
    // The outcome starts as kFailed, so the error returns here fill in only the detail.
    r.detail = ec.message();
    return r;
  }
  if (status.type() != fs::file_type::regular) {
    r.outcome = ReadOutcome::kNotRegular;
    r.detail = status.type() == fs::file_type::directory ? "a folder" : "not a regular file";
    return r;
  }
  std::uintmax_t size = fs::file_size(file, ec);
  if (ec) {
    r.detail = ec.message();
    return r;
  }
  if (size > limit) {
    r.outcome = ReadOutcome::kTooLarge;
    return r;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    r.detail = "it cannot be opened";
    return r;
  }
  r.text.resize(static_cast<size_t>(size));
  in.read(r.text.data(), static_cast<std::streamsize>(size));
  // A file that shrank after its size was taken ends here, and its partial text is dropped.
  if (static_cast<std::uintmax_t>(in.gcount()) != size) {
    r.text.clear();
    r.detail = "it could not be read to its end";
    return r;
  }
  r.outcome = ReadOutcome::kRead;
  return r;
}

std::error_code WindowsSaveFiles::WriteNew(const fs::path& file, const std::string& text) {
  std::error_code error = Write(file, text, CREATE_NEW);
  // With file_exists the file belongs to someone else and must stay. The handle is already closed
  // here; while open with share mode 0 it would block the delete.
  if (error && error != std::errc::file_exists) ::DeleteFileW(file.c_str());
  return error;
}

std::error_code WindowsSaveFiles::Replace(const fs::path& from, const fs::path& to) {
  if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return LastError();
  return {};
}

std::error_code WindowsSaveFiles::MoveNoReplace(const fs::path& from, const fs::path& to) {
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
  DWORD code = ::GetLastError();
  if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS)
    return std::make_error_code(std::errc::file_exists);
  return {static_cast<int>(code), std::system_category()};
}

std::error_code WindowsSaveFiles::SyncFolder(const fs::path&) { return {}; }  // moves are written through

std::error_code WindowsSaveFiles::MakeFolders(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return ec;
}

void WindowsSaveFiles::Remove(const fs::path& file) { ::DeleteFileW(file.c_str()); }

}  // namespace halvion
#endif
