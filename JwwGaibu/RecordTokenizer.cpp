// One exchange-file line is a run of fields; field 0 is the record's keyword.
//
// Field rules, applied byte by byte from the start of the line:
// - A Shift-JIS lead byte (0x80-0x9F, 0xE0-0xFD) and the byte after it go into the current
//   field as one character, whatever the second byte is. A lead byte that ends the line is
//   dropped.
// - Blanks and tabs separate fields. Leading ones and runs of them open no empty field, but
//   a blank or tab after the last field opens one more, empty field that is counted.
// - A double quote ends the separating and is dropped; an equals sign ends it and stays in
//   its field. From then on the rest of the line, blanks and quotes included, belongs to the
//   current field.
// - Control bytes (below 0x20, and a tab once the separating has ended), 0xFE and 0xFF are
//   dropped everywhere.
// - At most 32 fields are kept. The separator that would open a 33rd field ends the scan:
//   the first 32 fields stand as read, FieldCount is 32, the rest of the line is dropped.
//
// Examples:
//   10 20 30 40            -> "10" "20" "30" "40"                 FieldCount 4 (a line)
//   ch 1 2 3 4 "a  "b      -> "ch" "1" "2" "3" "4" "a  "b"        FieldCount 6
//   file=C:\My Drawings\x  -> "file=C:\My Drawings\x"             FieldCount 1
//   ci 1 2 3<blank>        -> "ci" "1" "2" "3" ""                 FieldCount 5
//
// A line of nothing but blanks, tabs, control bytes or a lone quote has FieldCount 0. A line
// that no record rule takes changes nothing in the drawing state.
#include "JwwGaibu/RecordTokenizer.h"

#include "MyFunc/TextConvert.h"

namespace {

constexpr unsigned char kQuote = 0x22;
constexpr unsigned char kEquals = 0x3D;
constexpr unsigned char kBlank = 0x20;
constexpr unsigned char kTab = 0x09;
constexpr unsigned char kLastTextByte = 0xFD;

}  // namespace

const RecordFields& RecordTokenizer::Split(std::string_view line) {
  // The fields never hold more bytes than the line, so a buffer as long as the line is enough.
  if (buffer_.size() < line.size()) buffer_.resize(line.size());
  char* const out = buffer_.data();
  std::array<std::size_t, kMaxFields> starts{};
  std::size_t length = 0;
  int current = 0;
  bool separating = true;

  const std::size_t size = line.size();
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (IsLeadByte(byte)) {
      if (i + 1 == size) break;
      out[length++] = line[i];
      out[length++] = line[++i];
    } else if (separating && byte == kQuote) {
      separating = false;
    } else if (separating && byte == kEquals) {
      out[length++] = line[i];
      separating = false;
    } else if (separating && (byte == kBlank || byte == kTab)) {
      if (length == starts[current]) continue;  // the current field is still empty
      if (current + 1 == kMaxFields) break;     // would open a 33rd field
      starts[++current] = length;
    } else if (byte >= kBlank && byte <= kLastTextByte) {
      out[length++] = line[i];
    }
  }

  record_.FieldCount = current + 1;
  for (int field = 0; field < kMaxFields; ++field) {
    if (field > current) {
      record_.Fields[field] = std::string_view();
      continue;
    }
    const std::size_t end = field < current ? starts[field + 1] : length;
    record_.Fields[field] = std::string_view(out + starts[field], end - starts[field]);
  }
  if (record_.FieldCount == 1 && record_.Fields[0].empty()) record_.FieldCount = 0;
  return record_;
}
