// Writing the answer over the host's exchange file: the lines queued in the output buffer
// (OutputBuffer.h), each ended with CR LF, or "hq" when none was queued.
#pragma once

#include <filesystem>
#include <string>

// The bytes of the answer file: the queued lines with CR LF ends (a line ending in a double
// quote joined with the next), or "hq" when nothing is queued.
std::string AnswerBytes();

// Replaces the file at path with the answer, all or nothing (the read-only attribute is
// cleared). False when that failed; the file at path is then as it was. Throws std::bad_alloc
// only when memory runs out.
bool WriteExchangeFile(const std::filesystem::path& path);

// Puts the answer "hq" (nothing to do) in place of the file at path; when it cannot be
// replaced, the file is deleted.
void WriteNothingToDoAnswer(const std::filesystem::path& path);
