/*
 * Windows forms of the same calls, through the wide W functions. The handle keeps a HANDLE cast to
 * std::intptr_t, and Open returns -1 on failure, which NativeFile treats as closed. ErrorOf counts
 * sharing, lock and access-denied failures as Transient, so a file that stays access-denied is
 * retried for the whole budget before the caller gives up.
 */
#include "MyFunc/FileSystem.h"

#include "MyFunc/WinApi.h"

namespace {

// A scanner or indexer that has the file open for a moment shows up as a sharing violation,
// a lock violation or access denied; each passes when that program lets go.
FileError ErrorOf(DWORD code) {
  switch (code) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return FileError::Exists;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_ACCESS_DENIED:
      return FileError::Transient;
    default:
      return FileError::Other;
  }
}

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

std::intptr_t Open(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition, DWORD flags,
                   FileError& error) {
  // Writers pass a share mode of 0, so no other program can open the file while it is being
  // written.
  HANDLE handle = CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = ErrorOf(GetLastError());
    // Creating a file where a folder stands gives access denied; that name is simply taken.
    if (disposition == CREATE_NEW && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
      error = FileError::Exists;
    }
    return -1;
  }
  error = FileError::None;
  return reinterpret_cast<std::intptr_t>(handle);
}

}  // namespace

NativeFile NativeFile::OpenForReading(const std::filesystem::path& path, FileError& error) {
  return NativeFile(Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, error));
}

NativeFile NativeFile::CreateNew(const std::filesystem::path& path, FileError& error) {
  return NativeFile(Open(path, GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, error));
}

NativeFile NativeFile::OpenEmptied(const std::filesystem::path& path, FileError& error) {
  return NativeFile(Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, error));
}

bool NativeFile::Read(char* buffer, std::size_t size, std::size_t& got) {
  DWORD read = 0;
  // ReadFile takes a DWORD count, so each request is capped at 2^30 bytes; asked for 5 GiB, it
  // reads at most 1 GiB and the caller reads again.
  const DWORD wanted = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  const bool done = ReadFile(HandleOf(handle_), buffer, wanted, &read, nullptr) != 0;
  // At the end of the file ReadFile succeeds with 0 bytes, which is the end signal that Read
  // promises.
  got = done ? read : 0;
  return done;
}

bool NativeFile::Write(const char* bytes, std::size_t size) {
  while (size > 0) {
    const DWORD wanted = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD written = 0;
    // A write of 0 bytes counts as a failure, so the loop always advances.
    if (!WriteFile(HandleOf(handle_), bytes, wanted, &written, nullptr) || written == 0) return false;
    bytes += written;
    size -= written;
  }
  return true;
}

bool NativeFile::FlushToDisk() { return FlushFileBuffers(HandleOf(handle_)) != 0; }

bool NativeFile::Close() {
  if (!IsOpen()) return true;
  HANDLE handle = HandleOf(handle_);
  handle_ = kClosed;
  return CloseHandle(handle) != 0;
}

FileError MoveFileOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  // REPLACE_EXISTING lets the move overwrite the target, and WRITE_THROUGH returns only once the
  // move is on the disk.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return FileError::None;
  }
  return ErrorOf(GetLastError());
}

bool RemoveFile(const std::filesystem::path& path) { return DeleteFileW(path.c_str()) != 0; }

bool IsReadOnlyFile(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

void ClearReadOnly(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
  // Only the read-only bit is cleared; the other attributes are kept.
  SetFileAttributesW(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
}

std::uint32_t ProcessId() { return GetCurrentProcessId(); }
