// Records that describe the document: file name, scales, paper size, text types, layer names.
// None of them ends a curve or a pending "msg" composite.
#include <array>

#include "JwwGaibu/RecordRules.h"

namespace {

constexpr std::size_t kFileNameKeywordLength = 5;  // "file="
constexpr std::size_t kNameKeywordLength = 3;      // "lgn", "lyn"

// Fields 1 to N as reals, converted before anything is stored.
template <std::size_t N>
std::array<double, N> RealFieldsFromOne(const RecordFields& record) {
  std::array<double, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = RealField(record, static_cast<int>(i + 1));
  return values;
}

template <typename SetMember>
void SetTextTypeReals(const RecordFields& record, SetMember set) {
  const auto values = RealFieldsFromOne<kTextTypeCount>(record);
  for (std::size_t k = 0; k < values.size(); ++k) set(Drawing().TextTypes[k], values[k]);
}

}  // namespace

void ReadFileName(const RecordFields& record) {
  Drawing().HeaderFileName = KeywordValue(record, kFileNameKeywordLength);
}

void ReadHkValue(const RecordFields& record) {
  Drawing().HkValue = RealField(record, 1);
}

// Every scale is stored as it stands, 0 included.
void ReadGroupScales(const RecordFields& record) {
  Drawing().GroupScale = RealFieldsFromOne<kLayerGroupCount>(record);
}

void ReadPaperSize(const RecordFields& record) {
  Drawing().PaperSize = RealFieldsFromOne<2>(record);
}

void ReadTextTypeWidths(const RecordFields& record) {
  SetTextTypeReals(record, [](TextTypeRec& type, double value) { type.Width = value; });
}

void ReadTextTypeHeights(const RecordFields& record) {
  SetTextTypeReals(record, [](TextTypeRec& type, double value) { type.Height = value; });
}

void ReadTextTypeSpacings(const RecordFields& record) {
  SetTextTypeReals(record, [](TextTypeRec& type, double value) { type.Spacing = value; });
}

void ReadTextTypeColors(const RecordFields& record) {
  for (int k = 1; k <= kTextTypeCount; ++k) Drawing().TextTypes[k - 1].Color = IntField(record, k);
}

void ReadBz(const RecordFields&) {
  Drawing().BzSeen = true;
}

void ReadHnValues(const RecordFields& record) {
  Drawing().HnValues = RealFieldsFromOne<4>(record);
}

// Names the group that the latest "lg" selected (group 0 before any).
void ReadLayerGroupName(const RecordFields& record) {
  DrawingState& d = Drawing();
  StoreInLayerTable(d.LayerGroupNames, d.Current.CurGroup, KeywordValue(record, kNameKeywordLength));
}

// Names the layer that the latest "lg" and "ly" selected.
void ReadLayerName(const RecordFields& record) {
  DrawingState& d = Drawing();
  StoreInLayerTable(d.LayerNames, LayerIndex(d.Current), KeywordValue(record, kNameKeywordLength));
}
