// The answer lines queued for the host and the writer that puts them over the exchange file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Queues one line, cut to its first 255 bytes.
void PutLine(std::string_view text);
// Queues "h#" followed by the text: a message the host shows the user.
void PutMessage(std::string_view text);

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
