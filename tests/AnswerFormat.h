// What the command may write back to the host, for the tests and the fuzz targets alike (no
// GoogleTest here): the texts of its messages in Shift-JIS, and the check that an answer is a
// file of the records the command writes ("bz", "hq", "h#", "lc", "pl", "#", "sl" with six
// numbers), each ended with CR LF.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

// 三角形を選択して下さい。
inline const std::string kSelectTrianglesText =
    "\x8E\x4F\x8A\x70\x8C\x60\x82\xF0\x91\x49\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81\x42";
// [ESC]キーを押しましたので中断します。
inline const std::string kEscapedText =
    "\x5B\x45\x53\x43\x5D\x83\x4C\x81\x5B\x82\xF0\x89\x9F\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x82\xCC\x82\xC5"
    "\x92\x86\x92\x66\x82\xB5\x82\xDC\x82\xB7\x81\x42";
// 選択範囲が大きすぎるため、このコマンドでは処理できません。
inline const std::string kTooLargeText =
    "\x91\x49\x91\xF0\x94\xCD\x88\xCD\x82\xAA\x91\xE5\x82\xAB\x82\xB7\x82\xAC\x82\xE9\x82\xBD\x82\xDF\x81\x41"
    "\x82\xB1\x82\xCC\x83\x52\x83\x7D\x83\x93\x83\x68\x82\xC5\x82\xCD\x8F\x88\x97\x9D\x82\xC5\x82\xAB\x82\xDC"
    "\x82\xB9\x82\xF1\x81\x42";

// Each message as the one record of an answer file.
inline const std::string kSelectTrianglesAnswer = "h#" + kSelectTrianglesText + "\r\n";
inline const std::string kEscapedAnswer = "h#" + kEscapedText + "\r\n";
inline const std::string kTooLargeAnswer = "h#" + kTooLargeText + "\r\n";

// Whether a "sl" record holds six number texts ("INF" or "NAN" would be no number).
inline bool IsSolidRecord(std::string_view line) {
  int numbers = 0;
  for (std::size_t at = 3; at <= line.size(); ++numbers) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    const std::string_view number = line.substr(at, end - at);
    if (number.empty() || number.find_first_not_of("-0123456789.E") != std::string_view::npos) return false;
    at = end + 1;
  }
  return numbers == 6;
}

// Whether line (without its CR LF) is a record the command writes.
inline bool IsAnswerRecord(std::string_view line) {
  const auto startsWith = [line](std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; };
  if (line.find_first_of("\r\n") != std::string_view::npos) return false;
  return line == "bz" || line == "hq" || line == "pl" || line == "#" || startsWith("h#") ||
         startsWith("lc") || (startsWith("sl ") && IsSolidRecord(line));
}

// What is wrong with an answer file, or an empty text when it is well formed: not empty, every
// line a record the command writes, every line ended with CR LF.
inline std::string AnswerFormatFault(std::string_view answer) {
  if (answer.empty()) return "empty answer";
  while (!answer.empty()) {
    const std::size_t end = answer.find("\r\n");
    if (end == std::string_view::npos) return "answer not ended with CR LF: [" + std::string(answer) + "]";
    const std::string_view line = answer.substr(0, end);
    if (!IsAnswerRecord(line)) return "unexpected answer line [" + std::string(line) + "]";
    answer.remove_prefix(end + 2);
  }
  return {};
}
