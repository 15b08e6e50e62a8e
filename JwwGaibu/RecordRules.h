// The record rules that ParseRecord dispatches to, one function per record kind. Each takes
// the fields of a line that its keyword and field-count test has already accepted. Every rule
// converts all its numbers before it changes anything, so a number beyond the range of a double
// (RealOverflow) leaves the drawing state as the line before left it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "JwwGaibu/RecordTokenizer.h"
#include "MyFunc/TextConvert.h"

using RecordRule = void (*)(const RecordFields&);

// Field index read as a real or an integer; a missing or non-numeric field reads as 0.
inline double RealField(const RecordFields& record, int index) {
  return TextToReal(record.Field(index));
}
inline std::int32_t IntField(const RecordFields& record, int index) {
  return TextToInt(record.Field(index));
}

// Field 0 after its first keywordLength bytes: the value written together with the keyword.
inline std::string_view KeywordValue(const RecordFields& record, std::size_t keywordLength) {
  const std::string_view keyword = record.Keyword();
  return keyword.size() > keywordLength ? keyword.substr(keywordLength) : std::string_view();
}

// Position of the current layer in the 256-entry layer tables.
inline std::int32_t LayerIndex(const CurrentAttributes& current) {
  return current.CurGroup * kLayersPerGroup + current.CurLayer;
}

// Stores value at index of a layer table. The reader keeps the index in range; the check only
// guards a table that ResetDrawing has not sized.
template <typename Entry, typename Value>
void StoreInLayerTable(std::vector<Entry>& table, std::int32_t index, const Value& value) {
  if (index >= 0 && static_cast<std::size_t>(index) < table.size())
    table[static_cast<std::size_t>(index)] = value;
}

// Header records.
void ReadFileName(const RecordFields& record);
void ReadHkValue(const RecordFields& record);
void ReadGroupScales(const RecordFields& record);
void ReadPaperSize(const RecordFields& record);
void ReadTextTypeWidths(const RecordFields& record);
void ReadTextTypeHeights(const RecordFields& record);
void ReadTextTypeSpacings(const RecordFields& record);
void ReadTextTypeColors(const RecordFields& record);
void ReadBz(const RecordFields& record);
void ReadHnValues(const RecordFields& record);
void ReadLayerGroupName(const RecordFields& record);
void ReadLayerName(const RecordFields& record);

// Attribute records.
void ReadLayerGroup(const RecordFields& record);
void ReadLayer(const RecordFields& record);
void ReadLineColor(const RecordFields& record);
void ReadLineType(const RecordFields& record);
void ReadLineWidth(const RecordFields& record);
void ReadFontName(const RecordFields& record);
void ReadTextType(const RecordFields& record);
void ReadTextMode(const RecordFields& record);
void ReadPointColor(const RecordFields& record);

// One-shot flags for the next entity: "z1" sets 1, "z2" 2, "z3" 4, "z4" 8, "z5" 16.
template <std::int32_t Bit>
void ReadZFlag(const RecordFields&) {
  Drawing().ZFlags |= Bit;
}

void ReadPointTableEntry(const RecordFields& record);
void ReadEntityFlags(const RecordFields& record);

// Curve and composite brackets, and the line record.
void ReadCurveStart(const RecordFields& record);
void ReadMsgStart(const RecordFields& record);
void ReadBracketEnd(const RecordFields& record);
void ReadLine(const RecordFields& record);

// Circles, texts, points and blocks.
void ReadCircle(const RecordFields& record);
void ReadLongCircle(const RecordFields& record);
bool IsTextKeyword(std::string_view keyword);
void ReadText(const RecordFields& record);
void ReadPoint(const RecordFields& record);
void ReadLongPoint(const RecordFields& record);
void ReadBlock(const RecordFields& record);

// Solids.
// "sl" by its field count (5, 7, or 9 and more), which the record table alone decides.
void ReadSlTwoPoints(const RecordFields& record);
void ReadSlThreePoints(const RecordFields& record);
void ReadSlFourPoints(const RecordFields& record);
void ReadScSolid(const RecordFields& record);
void ReadSeSolid(const RecordFields& record);
void ReadSoSolid(const RecordFields& record);
void ReadSgSolid(const RecordFields& record);
