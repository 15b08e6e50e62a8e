// Splitting one exchange-file line into its fields.
#pragma once

#include <array>
#include <string>
#include <string_view>

inline constexpr int kMaxFields = 32;

// The fields of one line. The views point into the tokenizer's buffer and stay valid until
// its next Split.
struct RecordFields {
  std::array<std::string_view, kMaxFields> Fields;
  int FieldCount = 0;  // 0 when the line holds no record at all

  // Field index, or the empty text when the line has no such field.
  std::string_view Field(int index) const { return index < FieldCount ? Fields[index] : std::string_view(); }
  std::string_view Keyword() const { return Fields[0]; }
};

class RecordTokenizer {
 public:
  // Splits line into fields. The buffer behind the fields is kept between calls, so a line
  // no longer than any before it costs no allocation.
  const RecordFields& Split(std::string_view line);
  // Gives the buffer back once a file is read, so one very long line does not keep its
  // size for the rest of the run.
  void ReleaseBuffer() {
    std::string().swap(buffer_);
    record_ = RecordFields();
  }

 private:
  std::string buffer_;
  RecordFields record_;
};
