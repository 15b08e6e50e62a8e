// The answer lines queued for the host; ExchangeWriter.h writes them over the exchange file.
#pragma once

#include <string>
#include <string_view>

// Queues one line, cut to its first 255 bytes.
void PutLine(std::string_view text);
// Queues "h#" followed by the text: a message the host shows the user.
void PutMessage(std::string_view text);
