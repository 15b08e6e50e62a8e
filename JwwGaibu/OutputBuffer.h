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

// Writes the answer over the file at path. False when creating, writing or closing failed;
// then no file is left at the path.
bool WriteExchangeFile(const std::filesystem::path& path);
