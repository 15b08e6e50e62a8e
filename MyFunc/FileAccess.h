// Whole-file reading and all-or-nothing file replacement. Paths are std::filesystem::path so
// that Windows builds use the wide API and reach folders outside the ANSI code page.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

enum class ReadResult { Read, Missing, Failed };

// Reads the whole file into bytes (cleared first) with one open and one read loop. When a read
// error stops it part way, the result is Failed and bytes hold what was read before the error.
ReadResult ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// Writes bytes to a temporary file beside path and then moves it over path in one step, so
// a crash leaves either the old file or the complete new one. On any failure the temporary
// file is removed, the file at path is deleted too (no stale or partial content remains
// there) and the result is false.
// Never throws.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// Deletes the file at path if there is one; a folder there is left alone. Never throws.
void DeleteFileQuietly(const std::filesystem::path& path);

// Hook for tests: when set, ReplaceFile fails at the named step.
enum class WriteFault { None, Create, Write, Close, Move };
void InjectWriteFault(WriteFault fault);
// Hook for tests: ReadWholeFile meets a read error once it has read that many bytes
// (kNoReadFault: never).
inline constexpr std::size_t kNoReadFault = static_cast<std::size_t>(-1);
void InjectReadFault(std::size_t failAfterBytes);
