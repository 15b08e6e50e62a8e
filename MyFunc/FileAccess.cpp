#include "MyFunc/FileAccess.h"

#include <cstdio>
#include <system_error>

namespace {

WriteFault gInjectedFault = WriteFault::None;
std::size_t gReadFaultAfter = kNoReadFault;

std::FILE* OpenFile(const std::filesystem::path& path, bool forWriting) {
#ifdef _WIN32
  return _wfopen(path.c_str(), forWriting ? L"wb" : L"rb");
#else
  return std::fopen(path.c_str(), forWriting ? "wb" : "rb");
#endif
}

bool IsRegularFile(const std::filesystem::path& path, bool& exists) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  exists = std::filesystem::exists(status);
  return std::filesystem::is_regular_file(status);
}

// Windows neither deletes nor replaces a file that has the read-only attribute, where POSIX
// looks only at the folder. Adding the owner's write permission clears that attribute, so the
// file at the path is replaced or deleted on both systems alike: the host never reads its own
// input back because the file it handed over was marked read-only.
void ClearReadOnly([[maybe_unused]] const std::filesystem::path& path) {
#ifdef _WIN32
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ignored))) return;
  std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                               ignored);
#endif
}

std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

bool WriteAndClose(std::FILE* file, std::string_view bytes) {
  const bool written =
      gInjectedFault != WriteFault::Write && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0 && gInjectedFault != WriteFault::Close;
  return written && closed;
}

// Writes the temporary file and moves it over path; false at the first step that fails.
bool WriteTemporaryAndMove(const std::filesystem::path& temporary, const std::filesystem::path& path,
                           std::string_view bytes) {
  std::FILE* file = gInjectedFault == WriteFault::Create ? nullptr : OpenFile(temporary, true);
  if (file == nullptr || !WriteAndClose(file, bytes)) return false;
  if (gInjectedFault == WriteFault::Move) return false;
  ClearReadOnly(path);
  std::error_code moveError;
  std::filesystem::rename(temporary, path, moveError);
  return !moveError;
}

}  // namespace

ReadResult ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  bool exists = false;
  if (!IsRegularFile(path, exists)) return exists ? ReadResult::Failed : ReadResult::Missing;
  std::FILE* file = OpenFile(path, false);
  if (file == nullptr) return ReadResult::Failed;
  bool failed = false;
  try {
    std::error_code sizeError;
    const auto expected = std::filesystem::file_size(path, sizeError);
    if (!sizeError && expected < bytes.max_size()) bytes.reserve(static_cast<std::size_t>(expected));
    char block[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
      if (bytes.size() + got > gReadFaultAfter) {
        bytes.append(block, gReadFaultAfter - bytes.size());
        failed = true;
        break;
      }
      bytes.append(block, got);
    }
    failed = failed || std::ferror(file) != 0;
  } catch (...) {
    // A file too large for memory is a failed read, not an error that escapes; nothing of it
    // is kept.
    failed = true;
    std::string().swap(bytes);
  }
  std::fclose(file);
  return failed ? ReadResult::Failed : ReadResult::Read;
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  bool done = false;
  std::filesystem::path temporary;
  try {
    temporary = TemporaryPathBeside(path);
    done = WriteTemporaryAndMove(temporary, path, bytes);
  } catch (...) {
    // Only running out of memory can get here; it ends the write like any other failure.
    done = false;
  }
  if (!done) {
    if (!temporary.empty()) DeleteFileQuietly(temporary);
    DeleteFileQuietly(path);
  }
  return done;
}

// Removes a file, never a folder that happens to stand at the path.
void DeleteFileQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored))) return;
  ClearReadOnly(path);
  std::filesystem::remove(path, ignored);
}

void InjectWriteFault(WriteFault fault) {
  gInjectedFault = fault;
}

void InjectReadFault(std::size_t failAfterBytes) { gReadFaultAfter = failAfterBytes; }
