#include "MyFunc/FileAccess.h"

#include <cstdio>
#include <system_error>

namespace {

WriteFault gInjectedFault = WriteFault::None;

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

std::filesystem::path TemporaryPathBeside(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

// Removes a file, never a folder that happens to stand at the path.
void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ignored))) return;
  std::filesystem::remove(path, ignored);
}

bool WriteAndClose(std::FILE* file, std::string_view bytes) {
  const bool written = gInjectedFault != WriteFault::Write &&
                       std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0 && gInjectedFault != WriteFault::Close;
  return written && closed;
}

}  // namespace

ReadResult ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  bool exists = false;
  if (!IsRegularFile(path, exists)) return exists ? ReadResult::Failed : ReadResult::Missing;
  std::FILE* file = OpenFile(path, false);
  if (file == nullptr) return ReadResult::Failed;
  std::error_code sizeError;
  const auto expected = std::filesystem::file_size(path, sizeError);
  if (!sizeError) bytes.reserve(static_cast<std::size_t>(expected));
  char block[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return failed ? ReadResult::Failed : ReadResult::Read;
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path temporary = TemporaryPathBeside(path);
  std::FILE* file = gInjectedFault == WriteFault::Create ? nullptr : OpenFile(temporary, true);
  bool done = file != nullptr && WriteAndClose(file, bytes);
  if (done) {
    std::error_code moveError;
    if (gInjectedFault != WriteFault::Move) std::filesystem::rename(temporary, path, moveError);
    done = gInjectedFault != WriteFault::Move && !moveError;
  }
  if (!done) {
    RemoveQuietly(temporary);
    RemoveQuietly(path);
  }
  return done;
}

void InjectWriteFault(WriteFault fault) { gInjectedFault = fault; }
