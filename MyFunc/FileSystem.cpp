/*
 * POSIX forms of the file calls that FileAccess.cpp builds on, each a thin wrapper over one system
 * call. A NativeFile keeps its descriptor in the std::intptr_t handle, with -1 meaning closed, and
 * every open goes through Open. ErrorOf sorts the failures: EEXIST becomes Exists, so a taken
 * temporary name is passed over, and EBUSY or ETXTBSY become Transient, so the caller tries again
 * after a pause.
 */
#include "MyFunc/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

FileError ErrorOf(int number) {
  if (number == EEXIST) return FileError::Exists;
  if (number == EBUSY || number == ETXTBSY) return FileError::Transient;
  return FileError::Other;
}

std::intptr_t Open(const std::filesystem::path& path, int flags, FileError& error) {
  int descriptor = -1;
  do {
    // The open is retried while a signal interrupts it, and O_CLOEXEC keeps the descriptor out of
    // programs this process starts.
    descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (descriptor < 0 && errno == EINTR);
  error = descriptor < 0 ? ErrorOf(errno) : FileError::None;
  return descriptor;
}

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

NativeFile NativeFile::OpenForReading(const std::filesystem::path& path, FileError& error) {
  return NativeFile(Open(path, O_RDONLY, error));
}

NativeFile NativeFile::CreateNew(const std::filesystem::path& path, FileError& error) {
  return NativeFile(Open(path, O_WRONLY | O_CREAT | O_EXCL, error));
}

NativeFile NativeFile::OpenEmptied(const std::filesystem::path& path, FileError& error) {
  return NativeFile(Open(path, O_WRONLY | O_CREAT | O_TRUNC, error));
}

bool NativeFile::Read(char* buffer, std::size_t size, std::size_t& got) {
  ssize_t result = 0;
  do {
    result = ::read(Descriptor(handle_), buffer, size);
  } while (result < 0 && errno == EINTR);
  // A negative result reports got as 0 and returns false; a result of 0 alone means the end of the
  // file.
  got = result > 0 ? static_cast<std::size_t>(result) : 0;
  return result >= 0;
}

bool NativeFile::Write(const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(Descriptor(handle_), bytes, size);
    // A short write carries on from where it stopped, and a return of 0 fails rather than looping
    // forever.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool NativeFile::FlushToDisk() { return ::fsync(Descriptor(handle_)) == 0; }

bool NativeFile::Close() {
  if (!IsOpen()) return true;
  const int descriptor = Descriptor(handle_);
  // The handle is marked closed before close is called, so the destructor never closes the
  // descriptor again, even when close fails.
  handle_ = kClosed;
  return ::close(descriptor) == 0;
}

FileError MoveFileOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? FileError::None : ErrorOf(errno);
}

bool RemoveFile(const std::filesystem::path& path) { return ::unlink(path.c_str()) == 0; }

bool IsReadOnlyFile(const std::filesystem::path& path) {
  struct stat status {};
  // lstat does not follow a link, so a link is never reported read-only, and only the owner's
  // write bit counts.
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) == 0;
}

void ClearReadOnly(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) ::chmod(path.c_str(), status.st_mode | S_IWUSR);
}

std::uint32_t ProcessId() { return static_cast<std::uint32_t>(::getpid()); }
