// File reading and all-or-nothing file replacement. Paths are std::filesystem::path so that
// Windows builds use the wide API and reach folders outside the ANSI code page.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "MyFunc/FileSystem.h"

enum class ReadResult { Read, Missing, Failed };

// Reads the whole file into bytes (cleared first). Meant for small files. When a read error
// stops it part way, the result is Failed and bytes hold what was read before the error.
ReadResult ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// Hands the file's bytes to consume block by block, in order, so that a large file is never
// held whole. An exception thrown by consume ends the reading and leaves this function.
ReadResult ReadFileInBlocks(const std::filesystem::path& path, const std::function<void(std::string_view)>& consume);

// Collects small writes into larger ones.
class FileWriter {
 public:
  explicit FileWriter(NativeFile& file);
  void Write(std::string_view bytes);
  // Writes out what is collected; false when any write so far failed.
  bool Flush();

 private:
  static constexpr std::size_t kBufferBytes = 1 << 16;
  NativeFile& file_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

// What replacing a file does when the file there has been marked read-only.
enum class ReadOnlyFile { Replace, Keep };

// Replaces the file at path with what content writes, all or nothing: the bytes go to a new
// temporary file of this process beside path, are put onto the disk, and the temporary file
// is then moved over path in one step. A move that another program blocks for a moment is
// tried again for about a second. When no temporary file can be made, the file at path is
// written directly. False when the file could not be replaced; then the file at path is as it
// was (a direct write that failed half-way removes it), and no temporary file is left.
// Only running out of memory leaves it as an exception (std::bad_alloc), with the same
// guarantees.
bool ReplaceFile(const std::filesystem::path& path, const std::function<void(FileWriter&)>& content,
                 ReadOnlyFile readOnly);
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, ReadOnlyFile readOnly);

// Deletes the file at path if there is one; a folder there is left alone. Never throws.
void DeleteFileQuietly(const std::filesystem::path& path);

// Hooks for tests: ReplaceFile fails at the named step (CreateTemporary: no temporary file can
// be made; CreateAny: no file can be made at all), and the next count moves fail as if another
// program held the file for a moment.
enum class WriteFault { None, CreateTemporary, CreateAny, Write, FlushToDisk, Close, Move };
void InjectWriteFault(WriteFault fault);
void InjectTransientMoveFailures(int count);
// How many moves ReplaceFile has tried since the last InjectTransientMoveFailures.
int MoveAttempts();
// Hook for tests: reading meets a read error once it has handed over that many bytes
// (kNoReadFault: never).
inline constexpr std::size_t kNoReadFault = static_cast<std::size_t>(-1);
void InjectReadFault(std::size_t failAfterBytes);
