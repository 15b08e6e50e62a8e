// Records that set the attributes in force for the entities after them. Each of "lg", "ly",
// "lc", "lt", "lw", "cn$", "cn", "cc" and "pn" ends a curve; none ends a pending "msg"
// composite. "hp" and "hhp" end nothing.
#include <initializer_list>

#include "JwwGaibu/RecordRules.h"

namespace {

constexpr std::size_t kTwoByteKeyword = 2;    // "lg", "ly", "lc", "lt", "lw", "cn", "cc", "pn", "hp"
constexpr std::size_t kThreeByteKeyword = 3;  // "cn$", "hhp"
constexpr int kTextTypeValueFields = 5;       // "cn0" width height spacing colour

// The one byte after the keyword as a hexadecimal digit; anything else, or no byte, gives 0.
std::int32_t HexDigitAfterKeyword(const RecordFields& record) {
  const std::string_view value = KeywordValue(record, kTwoByteKeyword);
  if (value.empty()) return 0;
  const char c = value[0];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Takes value as a first-seen value when none has come yet.
void TakeFirst(bool& unknown, std::int32_t& first, std::int32_t value) {
  if (!unknown) return;
  first = value;
  unknown = false;
}

void EndCurve() {
  Drawing().InCurve = false;
}

// The value text of an "hp" or "hhp" keyword and the suffix that cuts it. Every suffix found
// (searched from valueStart) cuts the text just before its first occurrence; the one found
// last in the list decides the cut and the number (1 for the first suffix of the list, 0
// when none is found).
struct SuffixCut {
  std::string_view valueText;
  std::int32_t suffixNumber;
};

SuffixCut CutAtSuffix(std::string_view keyword, std::size_t valueStart,
                      std::initializer_list<std::string_view> suffixes) {
  SuffixCut cut{keyword.substr(valueStart), 0};
  std::int32_t number = 0;
  for (const std::string_view suffix : suffixes) {
    ++number;
    const std::size_t at = keyword.find(suffix, valueStart);
    if (at != std::string_view::npos) cut = SuffixCut{keyword.substr(valueStart, at - valueStart), number};
  }
  return cut;
}

}  // namespace

void ReadLayerGroup(const RecordFields& record) {
  DrawingState& d = Drawing();
  const std::int32_t group = HexDigitAfterKeyword(record);
  TakeFirst(d.GroupUnknown, d.FirstGroup, group);
  d.Current.CurGroup = group;
  if (record.FieldCount >= 2) StoreInLayerTable(d.LayerGroupStates, group, IntField(record, 1));
  EndCurve();
}

void ReadLayer(const RecordFields& record) {
  DrawingState& d = Drawing();
  const std::int32_t layer = HexDigitAfterKeyword(record);
  TakeFirst(d.LayerUnknown, d.FirstLayer, layer);
  d.Current.CurLayer = layer;
  if (record.FieldCount >= 2) StoreInLayerTable(d.LayerStates, LayerIndex(d.Current), IntField(record, 1));
  EndCurve();
}

// Colour 10 is the arbitrary colour; its value, when given, is field 1.
void ReadLineColor(const RecordFields& record) {
  constexpr std::int32_t kArbitraryColor = 10;
  DrawingState& d = Drawing();
  const std::int32_t color = TextToInt(KeywordValue(record, kTwoByteKeyword));
  TakeFirst(d.ColorUnknown, d.FirstColor, color);
  d.Current.CurColor = color;
  if (color == kArbitraryColor && record.FieldCount >= 2) d.CurRgb = IntField(record, 1);
  EndCurve();
}

void ReadLineType(const RecordFields& record) {
  DrawingState& d = Drawing();
  const std::int32_t lineType = TextToInt(KeywordValue(record, kTwoByteKeyword));
  TakeFirst(d.LineTypeUnknown, d.FirstLineType, lineType);
  d.Current.CurLineType = lineType;
  EndCurve();
}

void ReadLineWidth(const RecordFields& record) {
  DrawingState& d = Drawing();
  const std::int32_t lineWidth = TextToInt(KeywordValue(record, kTwoByteKeyword));
  TakeFirst(d.LineWidthUnknown, d.FirstLineWidth, lineWidth);
  d.Current.CurLineWidth = lineWidth;
  EndCurve();
}

// The first font name is the first one that is not empty.
void ReadFontName(const RecordFields& record) {
  DrawingState& d = Drawing();
  const std::string_view name = KeywordValue(record, kThreeByteKeyword);
  if (d.FirstFontName.empty()) d.FirstFontName = name;
  d.CurFontName = name;
  EndCurve();
}

// Text type 0 carries its own width, height, spacing and colour in fields 1 to 4; any other
// type, or type 0 with fewer values, leaves the current ones as they are.
void ReadTextType(const RecordFields& record) {
  DrawingState& d = Drawing();
  const std::int32_t textType = TextToInt(KeywordValue(record, kTwoByteKeyword));
  const bool ownValues = textType == 0 && record.FieldCount >= kTextTypeValueFields;
  double width = 0.0, height = 0.0, spacing = 0.0;
  std::int32_t color = 0;
  if (ownValues) {
    width = RealField(record, 1);
    height = RealField(record, 2);
    spacing = RealField(record, 3);
    color = IntField(record, 4);
  }
  if (d.TextTypeUnknown) {
    d.FirstTextType = textType;
    if (ownValues) {
      d.FirstTextWidth = width;
      d.FirstTextHeight = height;
      d.FirstTextSpacing = spacing;
      d.FirstTextColor = color;
    }
    d.TextTypeUnknown = false;
  }
  d.CurTextType = textType;
  if (ownValues) {
    d.CurTextWidth = width;
    d.CurTextHeight = height;
    d.CurTextSpacing = spacing;
    d.CurTextColor = color;
  }
  EndCurve();
}

// The one byte after "cc" as a digit 0-8; 9, anything else or no byte gives 0.
void ReadTextMode(const RecordFields& record) {
  const std::string_view value = KeywordValue(record, kTwoByteKeyword);
  const bool isMode = !value.empty() && value[0] >= '0' && value[0] <= '8';
  Drawing().CurTextMode = isMode ? value[0] - '0' : 0;
  EndCurve();
}

void ReadPointColor(const RecordFields& record) {
  Drawing().CurPointColor = TextToInt(KeywordValue(record, kTwoByteKeyword));
  EndCurve();
}

// "hp" index [suffix] x y: entry index (1-99) of the point table. The suffix gives the kind:
// "-" 1, "ln" 2, "ci" 3, "ch" 4. An index outside 1-99 stores nothing.
void ReadPointTableEntry(const RecordFields& record) {
  constexpr std::int32_t kLastPointIndex = kPointTableSize - 1;
  const SuffixCut cut = CutAtSuffix(record.Keyword(), kTwoByteKeyword, {"-", "ln", "ci", "ch"});
  const std::int32_t index = TextToInt(cut.valueText);
  if (index < 1 || index > kLastPointIndex) return;
  const double x = RealField(record, 1);
  const double y = RealField(record, 2);
  DrawingState& d = Drawing();
  if (static_cast<std::size_t>(index) >= d.PointTable.size()) return;
  d.PointTable[static_cast<std::size_t>(index)] = PointRec{true, x, y, cut.suffixNumber};
  ++d.PointCount;
}

// "hhp" value [suffix]: the flag word stamped into every later entity.
void ReadEntityFlags(const RecordFields& record) {
  const SuffixCut cut = CutAtSuffix(record.Keyword(), kThreeByteKeyword, {"ln", "ci", "ch"});
  Drawing().Current.CurEntityFlags = TextToInt(cut.valueText);
}
