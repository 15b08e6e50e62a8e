#include "JwwGaibu/ExchangeReader.h"

#include <exception>
#include <iterator>
#include <new>
#include <string>

#include "JwwGaibu/RecordRules.h"
#include "JwwGaibu/RecordTokenizer.h"
#include "MyFunc/FileAccess.h"

namespace {

enum class KeywordMatch {
  kIs,           // field 0 is the keyword, byte for byte
  kBeginsWith,   // field 0 starts with the keyword; the rest of it is the record's value
  kTextKeyword,  // field 0 is one of the ten text keywords
  kAnyWord,      // field 0 is not looked at
};

struct FieldRange {
  int least;
  int most;
};

constexpr FieldRange AnyCount() {
  return {1, kMaxFields};
}
constexpr FieldRange AtLeast(int count) {
  return {count, kMaxFields};
}
constexpr FieldRange Exactly(int count) {
  return {count, count};
}

struct RecordTest {
  KeywordMatch match;
  std::string_view keyword;
  FieldRange fields;
  RecordRule rule;
};

// The record tests in their fixed order; the first that holds takes the line. A longer
// keyword stands before the shorter one it begins with ("lgn" before "lg", "cn$" before
// "cn"), and the last test takes any four-field line as a line segment.
constexpr RecordTest kRecordTests[] = {
    {KeywordMatch::kBeginsWith, "file=", AnyCount(), ReadFileName},      // 1
    {KeywordMatch::kIs, "hk", AtLeast(2), ReadHkValue},                  // 2
    {KeywordMatch::kIs, "hs", AtLeast(17), ReadGroupScales},             // 3
    {KeywordMatch::kIs, "hzs", AtLeast(3), ReadPaperSize},               // 4
    {KeywordMatch::kIs, "hcw", AtLeast(11), ReadTextTypeWidths},         // 5
    {KeywordMatch::kIs, "hch", AtLeast(11), ReadTextTypeHeights},        // 6
    {KeywordMatch::kIs, "hcd", AtLeast(11), ReadTextTypeSpacings},       // 7
    {KeywordMatch::kIs, "hcc", AtLeast(11), ReadTextTypeColors},         // 8
    {KeywordMatch::kIs, "bz", AnyCount(), ReadBz},                       // 9
    {KeywordMatch::kIs, "hn", AtLeast(5), ReadHnValues},                 // 10
    {KeywordMatch::kBeginsWith, "lgn", AnyCount(), ReadLayerGroupName},  // 11
    {KeywordMatch::kBeginsWith, "lyn", AnyCount(), ReadLayerName},       // 12
    {KeywordMatch::kBeginsWith, "lg", AnyCount(), ReadLayerGroup},       // 13
    {KeywordMatch::kBeginsWith, "ly", AnyCount(), ReadLayer},            // 14
    {KeywordMatch::kBeginsWith, "lc", AnyCount(), ReadLineColor},        // 15
    {KeywordMatch::kBeginsWith, "lt", AnyCount(), ReadLineType},         // 16
    {KeywordMatch::kBeginsWith, "lw", AnyCount(), ReadLineWidth},        // 17
    {KeywordMatch::kBeginsWith, "cn$", AnyCount(), ReadFontName},        // 18
    {KeywordMatch::kBeginsWith, "cn", AnyCount(), ReadTextType},         // 19
    {KeywordMatch::kBeginsWith, "cc", AnyCount(), ReadTextMode},         // 20
    {KeywordMatch::kIs, "z1", AnyCount(), ReadZFlag<1>},                 // 21
    {KeywordMatch::kIs, "z2", AnyCount(), ReadZFlag<2>},                 // 22
    {KeywordMatch::kIs, "z3", AnyCount(), ReadZFlag<4>},                 // 23
    {KeywordMatch::kIs, "z4", AnyCount(), ReadZFlag<8>},                 // 24
    {KeywordMatch::kIs, "z5", AnyCount(), ReadZFlag<16>},                // 25
    {KeywordMatch::kBeginsWith, "pn", AnyCount(), ReadPointColor},       // 26
    {KeywordMatch::kIs, "pl", AnyCount(), ReadCurveStart},               // 27
    {KeywordMatch::kIs, "msg", AnyCount(), ReadMsgStart},                // 28
    {KeywordMatch::kIs, "#", AnyCount(), ReadBracketEnd},                // 29
    {KeywordMatch::kBeginsWith, "hp", AtLeast(3), ReadPointTableEntry},  // 30
    {KeywordMatch::kBeginsWith, "hhp", AnyCount(), ReadEntityFlags},     // 31
    {KeywordMatch::kIs, "ci", Exactly(4), ReadCircle},                   // 32
    {KeywordMatch::kIs, "ci", AtLeast(8), ReadLongCircle},               // 33
    {KeywordMatch::kTextKeyword, "", AtLeast(6), ReadText},              // 34
    {KeywordMatch::kIs, "pt", Exactly(3), ReadPoint},                    // 35
    {KeywordMatch::kIs, "pt", AtLeast(6), ReadLongPoint},                // 36
    {KeywordMatch::kIs, "BL", AtLeast(4), ReadBlock},                    // 37
    {KeywordMatch::kIs, "sl", Exactly(5), ReadSlTwoPoints},              // 38
    {KeywordMatch::kIs, "sl", Exactly(7), ReadSlThreePoints},            // 39
    {KeywordMatch::kIs, "sl", AtLeast(9), ReadSlFourPoints},             // 40
    {KeywordMatch::kIs, "sc", AtLeast(9), ReadScSolid},                  // 41
    {KeywordMatch::kIs, "se", AtLeast(9), ReadSeSolid},                  // 42
    {KeywordMatch::kIs, "so", AtLeast(9), ReadSoSolid},                  // 43
    {KeywordMatch::kIs, "sg", AtLeast(9), ReadSgSolid},                  // 44
    {KeywordMatch::kAnyWord, "", Exactly(4), ReadLine},                  // 45
};

bool KeywordHolds(const RecordTest& test, std::string_view field0) {
  switch (test.match) {
    case KeywordMatch::kIs:
      return field0 == test.keyword;
    case KeywordMatch::kBeginsWith:
      return field0.substr(0, test.keyword.size()) == test.keyword;
    case KeywordMatch::kTextKeyword:
      return IsTextKeyword(field0);
    case KeywordMatch::kAnyWord:
      return true;
  }
  return false;
}

bool TestHolds(const RecordTest& test, const RecordFields& record) {
  return record.FieldCount >= test.fields.least && record.FieldCount <= test.fields.most &&
         KeywordHolds(test, record.Keyword());
}

// The reader's one tokenizer; its buffer is reused from line to line.
RecordTokenizer& Tokenizer() {
  static RecordTokenizer tokenizer;
  return tokenizer;
}

// Cuts the file's bytes, as they arrive block by block, into lines at each LF and hands every
// line to ParseRecord. A CR just before the LF belongs to the line end; a last line without an
// LF is taken as it is. A line cut by the end of a block waits in pending_ for its rest.
class LineSplitter {
 public:
  void Feed(std::string_view block) {
    std::size_t begin = 0;
    for (;;) {
      const std::size_t lineFeed = block.find('\n', begin);
      if (lineFeed == std::string_view::npos) {
        pending_.append(block.substr(begin));
        return;
      }
      if (pending_.empty()) {
        ParseRecord(WithoutCarriageReturn(block.substr(begin, lineFeed - begin)));
      } else {
        pending_.append(block.substr(begin, lineFeed - begin));
        ParseRecord(WithoutCarriageReturn(pending_));
        pending_.clear();
      }
      begin = lineFeed + 1;
    }
  }

  void Finish() {
    if (!pending_.empty()) ParseRecord(pending_);
    std::string().swap(pending_);
  }

 private:
  static std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  std::string pending_;
};

// Every keyword starts with a letter or "#"; a field 0 that starts with anything else (the
// digits and signs of a line record) can only be taken by the last test, which does not look
// at field 0. Skipping straight to it changes nothing but the time a line record takes.
bool MayStartKeyword(std::string_view field0) {
  if (field0.empty()) return false;
  const char first = field0.front();
  return (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '#';
}

}  // namespace

void ParseRecord(std::string_view line) {
  const RecordFields& record = Tokenizer().Split(line);
  if (record.FieldCount == 0) return;
  const RecordTest* firstTest = std::begin(kRecordTests);
  if (!MayStartKeyword(record.Keyword())) firstTest = std::end(kRecordTests) - 1;
  for (const RecordTest* candidate = firstTest; candidate != std::end(kRecordTests); ++candidate) {
    const RecordTest& test = *candidate;
    if (TestHolds(test, record)) {
      test.rule(record);
      return;
    }
  }
}

// The file is read in blocks and never held whole. A number beyond the range of a double ends
// the reading at its line; what the lines before it stored stays. Running out of memory is
// left to the caller (std::bad_alloc), which answers the host with a message instead.
bool ReadExchangeFile(const std::filesystem::path& path) {
  bool read = false;
  try {
    LineSplitter splitter;
    if (ReadFileInBlocks(path, [&splitter](std::string_view block) { splitter.Feed(block); }) == ReadResult::Read) {
      splitter.Finish();
      read = true;
    }
  } catch (const RealOverflow&) {
    read = false;
  } catch (const std::bad_alloc&) {
    Tokenizer().ReleaseBuffer();
    throw;
  } catch (const std::exception&) {
    read = false;
  }
  Tokenizer().ReleaseBuffer();
  return read;
}
