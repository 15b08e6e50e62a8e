// Circles, texts, points and block references. Each is stored with its header stamped from
// the running attributes, then the z-flags are used up and any curve or pending "msg"
// composite ends.
#include <array>

#include "JwwGaibu/EntityTables.h"
#include "JwwGaibu/RecordRules.h"

namespace {

// The text keywords; the position is the TextKind.
constexpr std::array<std::string_view, 10> kTextKeywords = {"ch", "cv", "cs", "cr", "co",
                                                            "cp", "ct", "ck", "cz", "c2"};
constexpr std::int32_t kCompositeTextKind = 2;  // "cs"
constexpr int kTextField = 5;
constexpr int kBlockNameField = 3;

std::int32_t TextKindOf(std::string_view keyword) {
  for (std::size_t kind = 0; kind < kTextKeywords.size(); ++kind) {
    if (kTextKeywords[kind] == keyword) return static_cast<std::int32_t>(kind);
  }
  return -1;
}

// Fields first .. first + N - 1 as reals.
template <std::size_t N>
std::array<double, N> RealFieldsFrom(const RecordFields& record, int first) {
  std::array<double, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = RealField(record, first + static_cast<int>(i));
  return values;
}

template <std::size_t N>
void CopyValues(double (&target)[N], const std::array<double, N>& values) {
  for (std::size_t i = 0; i < N; ++i) target[i] = values[i];
}

// Fills a stamped text from the text state: text types 1-10 take size and colour from their
// TextTypes entry, any other type from the values of the last "cn" of type 0.
void FillText(TextRec& text, std::int32_t textKind, const std::array<double, 4>& values,
              std::string_view textField) {
  const DrawingState& d = Drawing();
  text.TextKind = textKind;
  text.Mode = d.CurTextMode;
  text.TextType = d.CurTextType;
  if (d.CurTextType >= 1 && d.CurTextType <= kTextTypeCount) {
    const TextTypeRec& type = d.TextTypes[static_cast<std::size_t>(d.CurTextType - 1)];
    text.Width = type.Width;
    text.Height = type.Height;
    text.Spacing = type.Spacing;
    text.Attr.Color = type.Color;
  } else {
    text.Width = d.CurTextWidth;
    text.Height = d.CurTextHeight;
    text.Spacing = d.CurTextSpacing;
    text.Attr.Color = d.CurTextColor;
  }
  CopyValues(text.Values, values);
  text.FontName.Assign(d.CurFontName);
  text.Text.Assign(textField);
}

}  // namespace

void ReadCircle(const RecordFields& record) {
  const auto values = RealFieldsFrom<3>(record, 1);
  CopyValues(AppendEntity(Drawing().CircleTable, kCircleKind).Values, values);
  FinishEntity();
}

void ReadLongCircle(const RecordFields& record) {
  const auto values = RealFieldsFrom<7>(record, 1);
  CopyValues(AppendEntity(Drawing().CircleExTable, kCircleExKind).Values, values);
  FinishEntity();
}

bool IsTextKeyword(std::string_view keyword) {
  return TextKindOf(keyword) >= 0;
}

// A text, or, when "msg" is pending and the keyword is "cs", the composite of the held line
// and this text. The held line stays in MsgLine for a later composite.
void ReadText(const RecordFields& record) {
  const std::int32_t textKind = TextKindOf(record.Keyword());
  const auto values = RealFieldsFrom<4>(record, 1);
  const std::string_view textField = record.Field(kTextField);
  DrawingState& d = Drawing();
  if (d.MsgPending && textKind == kCompositeTextKind) {
    MsgTextRec& composite = AppendEntity(d.MsgTextTable, kMsgTextKind);
    composite.Line = d.MsgLine;
    composite.Line.Curve = 0;
    StampAttributes(composite.TextPart.Attr);
    FillText(composite.TextPart, textKind, values, textField);
  } else {
    FillText(AppendEntity(d.TextTable, kTextKind), textKind, values, textField);
  }
  FinishEntity();
}

void ReadPoint(const RecordFields& record) {
  const double x = RealField(record, 1);
  const double y = RealField(record, 2);
  DrawingState& d = Drawing();
  PtRec& point = AppendEntity(d.PtTable, kPtKind);
  point.Attr.Color = d.CurPointColor;
  point.X = x;
  point.Y = y;
  FinishEntity();
}

void ReadLongPoint(const RecordFields& record) {
  const auto coordinates = RealFieldsFrom<4>(record, 1);
  const std::int32_t intValue = IntField(record, 5);
  DrawingState& d = Drawing();
  PtExRec& point = AppendEntity(d.PtExTable, kPtExKind);
  point.Attr.Color = d.CurPointColor;
  point.X = coordinates[0];
  point.Y = coordinates[1];
  point.Values[0] = coordinates[2];
  point.Values[1] = coordinates[3];
  point.IntValue = intValue;
  FinishEntity();
}

// The block name is kept whole, of any length.
void ReadBlock(const RecordFields& record) {
  const double x = RealField(record, 1);
  const double y = RealField(record, 2);
  TJwwEntBlk& block = AppendEntity(Drawing().BlockTable, kBlockKind);
  block.X = x;
  block.Y = y;
  block.BlockName = record.Field(kBlockNameField);
  FinishEntity();
}
