#include "MyFunc/FileAccess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <thread>

namespace {

constexpr std::size_t kReadBlockBytes = 1 << 20;
// Names tried for a temporary file before writing directly.
constexpr int kTemporaryNameTries = 64;
// How long a move blocked by another program is tried again, in all, and the first pause.
constexpr auto kRetryBudget = std::chrono::milliseconds(1000);
constexpr auto kFirstRetryPause = std::chrono::milliseconds(10);

struct InjectedFaults {
  WriteFault fault = WriteFault::None;
  int transientMoves = 0;
  int moveAttempts = 0;
  std::size_t readFaultAfter = kNoReadFault;
};

InjectedFaults& Faults() {
  static InjectedFaults faults;
  return faults;
}

enum class PathKind { Missing, File, Other };

PathKind KindOf(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return PathKind::Missing;
  return std::filesystem::is_regular_file(status) ? PathKind::File : PathKind::Other;
}

// Runs attempt until it succeeds or fails for good; a transient failure is tried again after
// a pause that doubles each time, for kRetryBudget in all. An antivirus scanner typically
// holds a fresh file for some milliseconds.
template <typename Attempt>
FileError RetryWhileTransient(Attempt attempt) {
  auto pause = kFirstRetryPause;
  auto waited = std::chrono::milliseconds(0);
  for (;;) {
    const FileError error = attempt();
    if (error != FileError::Transient || waited >= kRetryBudget) return error;
    const auto step = std::min(pause, kRetryBudget - waited);
    std::this_thread::sleep_for(step);
    waited += step;
    pause *= 2;
  }
}

FileError MoveWithRetries(const std::filesystem::path& from, const std::filesystem::path& to) {
  return RetryWhileTransient([&] {
    InjectedFaults& faults = Faults();
    ++faults.moveAttempts;
    if (faults.transientMoves > 0) {
      --faults.transientMoves;
      return FileError::Transient;
    }
    if (faults.fault == WriteFault::Move) return FileError::Other;
    return MoveFileOver(from, to);
  });
}

// A temporary file of this process beside the target: removed again unless it was moved.
class TemporaryFile {
 public:
  ~TemporaryFile() {
    if (file.IsOpen()) file.Close();
    if (!path.empty()) RemoveFile(path);
  }
  void Moved() { path.clear(); }

  NativeFile file;
  std::filesystem::path path;
};

// Creates a new file named after the target, this process and a counter, so that it never
// meets a file or folder of anyone else: a name already taken is passed over, not reused.
bool CreateTemporaryBeside(const std::filesystem::path& target, TemporaryFile& temporary) {
  if (Faults().fault == WriteFault::CreateTemporary || Faults().fault == WriteFault::CreateAny) return false;
  char suffix[48];
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::snprintf(suffix, sizeof suffix, ".kelvaro-%lx-%d.tmp", static_cast<unsigned long>(ProcessId()), attempt);
    std::filesystem::path candidate = target;
    candidate += suffix;
    FileError error = FileError::None;
    temporary.file = NativeFile::CreateNew(candidate, error);
    if (temporary.file.IsOpen()) {
      temporary.path = std::move(candidate);
      return true;
    }
    if (error != FileError::Exists) return false;
  }
  return false;
}

// Writes content into the open file and puts it onto the disk; false at the first failure.
bool WriteToDisk(NativeFile& file, const std::function<void(FileWriter&)>& content) {
  FileWriter writer(file);
  content(writer);
  const WriteFault fault = Faults().fault;
  if (!writer.Flush() || fault == WriteFault::Write) return false;
  if (!file.FlushToDisk() || fault == WriteFault::FlushToDisk) return false;
  return file.Close() && fault != WriteFault::Close;
}

bool ReplaceThroughTemporary(const std::filesystem::path& path, TemporaryFile& temporary,
                             const std::function<void(FileWriter&)>& content, ReadOnlyFile readOnly) {
  if (!WriteToDisk(temporary.file, content)) return false;
  if (readOnly == ReadOnlyFile::Replace) ClearReadOnly(path);
  if (MoveWithRetries(temporary.path, path) != FileError::None) return false;
  temporary.Moved();
  return true;
}

// The way out when no temporary file can be made beside path (a folder where files may be
// changed but not created): the answer is worth more than the all-or-nothing write.
bool WriteDirectly(const std::filesystem::path& path, const std::function<void(FileWriter&)>& content,
                   ReadOnlyFile readOnly) {
  if (Faults().fault == WriteFault::CreateAny) return false;
  if (readOnly == ReadOnlyFile::Replace) ClearReadOnly(path);
  NativeFile file;
  const FileError error = RetryWhileTransient([&] {
    FileError openError = FileError::None;
    file = NativeFile::OpenEmptied(path, openError);
    return openError;
  });
  if (error != FileError::None) return false;
  bool written = false;
  try {
    written = WriteToDisk(file, content);
  } catch (...) {
    file.Close();
    RemoveFile(path);
    throw;
  }
  if (!written) {
    file.Close();
    RemoveFile(path);  // what is there now is neither the old file nor the new one
  }
  return written;
}

}  // namespace

ReadResult ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  return ReadFileInBlocks(path, [&bytes](std::string_view block) { bytes.append(block); });
}

ReadResult ReadFileInBlocks(const std::filesystem::path& path, const std::function<void(std::string_view)>& consume) {
  const PathKind kind = KindOf(path);
  if (kind != PathKind::File) return kind == PathKind::Missing ? ReadResult::Missing : ReadResult::Failed;
  FileError error = FileError::None;
  NativeFile file = NativeFile::OpenForReading(path, error);
  if (!file.IsOpen()) return ReadResult::Failed;
  std::unique_ptr<char[]> block(new char[kReadBlockBytes]);
  std::size_t got = 0;
  std::size_t delivered = 0;
  for (;;) {
    if (!file.Read(block.get(), kReadBlockBytes, got)) return ReadResult::Failed;
    if (got == 0) return ReadResult::Read;
    const std::size_t beforeFault = Faults().readFaultAfter - delivered;
    if (got > beforeFault) {
      if (beforeFault > 0) consume(std::string_view(block.get(), beforeFault));
      return ReadResult::Failed;
    }
    delivered += got;
    consume(std::string_view(block.get(), got));
  }
}

FileWriter::FileWriter(NativeFile& file) : file_(file), buffer_(new char[kBufferBytes]) {}

void FileWriter::Write(std::string_view bytes) {
  if (failed_) return;
  if (used_ + bytes.size() > kBufferBytes) {
    Flush();
    if (bytes.size() >= kBufferBytes) {
      failed_ = !file_.Write(bytes.data(), bytes.size());
      return;
    }
  }
  std::copy(bytes.begin(), bytes.end(), buffer_.get() + used_);
  used_ += bytes.size();
}

bool FileWriter::Flush() {
  if (!failed_ && used_ > 0) failed_ = !file_.Write(buffer_.get(), used_);
  used_ = 0;
  return !failed_;
}

bool ReplaceFile(const std::filesystem::path& path, const std::function<void(FileWriter&)>& content,
                 ReadOnlyFile readOnly) {
  const PathKind kind = KindOf(path);
  if (kind == PathKind::Other) return false;  // a folder, or anything else that is not ours to replace
  if (kind == PathKind::File && readOnly == ReadOnlyFile::Keep && IsReadOnlyFile(path)) return false;
  TemporaryFile temporary;
  if (CreateTemporaryBeside(path, temporary)) return ReplaceThroughTemporary(path, temporary, content, readOnly);
  return WriteDirectly(path, content, readOnly);
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, ReadOnlyFile readOnly) {
  return ReplaceFile(path, [bytes](FileWriter& writer) { writer.Write(bytes); }, readOnly);
}

void DeleteFileQuietly(const std::filesystem::path& path) {
  if (KindOf(path) != PathKind::File) return;
  ClearReadOnly(path);
  RemoveFile(path);
}

void InjectWriteFault(WriteFault fault) { Faults().fault = fault; }

void InjectTransientMoveFailures(int count) {
  Faults().transientMoves = count;
  Faults().moveAttempts = 0;
}

int MoveAttempts() { return Faults().moveAttempts; }

void InjectReadFault(std::size_t failAfterBytes) { Faults().readFaultAfter = failAfterBytes; }
