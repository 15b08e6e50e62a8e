// The few file-system calls whose form differs between POSIX (FileSystem.cpp) and Windows
// (FileSystem_win.cpp). Everything built on them lives in FileAccess.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

// Why a call failed, as far as the caller can act on it.
enum class FileError {
  None,
  Exists,     // something (a file or a folder) already stands at the path
  Transient,  // another program holds the file for a moment (Windows: sharing or access denied)
  Other,
};

// One open file; the destructor closes it.
class NativeFile {
 public:
  NativeFile() = default;
  ~NativeFile() { Close(); }
  NativeFile(NativeFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kClosed; }
  NativeFile& operator=(NativeFile&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.handle_;
      other.handle_ = kClosed;
    }
    return *this;
  }
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;

  static NativeFile OpenForReading(const std::filesystem::path& path, FileError& error);
  // Creates a new file; fails with Exists when anything already has that name.
  static NativeFile CreateNew(const std::filesystem::path& path, FileError& error);
  // Opens an existing file emptied, or creates it.
  static NativeFile OpenEmptied(const std::filesystem::path& path, FileError& error);

  bool IsOpen() const { return handle_ != kClosed; }
  // Reads up to size bytes into buffer; got is 0 at the end of the file. False on an error.
  bool Read(char* buffer, std::size_t size, std::size_t& got);
  bool Write(const char* bytes, std::size_t size);
  // Puts the bytes written so far onto the disk itself, past every cache.
  bool FlushToDisk();
  bool Close();

 private:
  static constexpr std::intptr_t kClosed = -1;
  explicit NativeFile(std::intptr_t handle) : handle_(handle) {}
  std::intptr_t handle_ = kClosed;
};

// Moves from over to in one step, replacing a file at to.
FileError MoveFileOver(const std::filesystem::path& from, const std::filesystem::path& to);
// Removes a file; never a folder.
bool RemoveFile(const std::filesystem::path& path);
// A file that its owner has marked as not to be changed (the Windows read-only attribute; on
// POSIX a file without the owner's write permission).
bool IsReadOnlyFile(const std::filesystem::path& path);
void ClearReadOnly(const std::filesystem::path& path);
// This process's id, which makes the names of its temporary files its own.
std::uint32_t ProcessId();
