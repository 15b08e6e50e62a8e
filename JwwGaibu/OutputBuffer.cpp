#include "JwwGaibu/OutputBuffer.h"

#include <algorithm>

#include "JwwGaibu/DrawingState.h"

namespace {

constexpr std::string_view kMessageKeyword = "h#";

}  // namespace

void PutLine(std::string_view text) {
  Drawing().OutputLines.Append(text);
}

// The line is cut to 255 bytes as a whole, so at most 253 bytes of the text arrive.
void PutMessage(std::string_view text) {
  char line[OutputLineTable::kMaxLineBytes];
  const std::size_t textBytes = std::min(text.size(), sizeof line - kMessageKeyword.size());
  std::copy(kMessageKeyword.begin(), kMessageKeyword.end(), line);
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(textBytes),
            line + kMessageKeyword.size());
  PutLine(std::string_view(line, kMessageKeyword.size() + textBytes));
}
