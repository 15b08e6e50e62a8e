// The one drawing state of a run: what the reader builds from the exchange file, the
// entity tables, and the answer lines queued for the host.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "JwwGaibu/EntityRecords.h"
#include "JwwGaibu/GrowableTable.h"
#include "JwwGaibu/OutputLineTable.h"

inline constexpr int kLayerGroupCount = 16;
inline constexpr int kLayersPerGroup = 16;
inline constexpr int kTextTypeCount = 10;
inline constexpr int kPointTableSize = 100;

struct TextTypeRec {
  double Width;
  double Height;
  double Spacing;
  std::int32_t Color;
};

struct PointRec {
  bool Used;
  double X;
  double Y;
  std::int32_t Kind;  // 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

// The six running attributes stamped into every entity, in stamping order.
struct CurrentAttributes {
  std::int32_t CurEntityFlags;
  std::int32_t CurGroup;
  std::int32_t CurLayer;
  std::int32_t CurColor;
  std::int32_t CurLineType;
  std::int32_t CurLineWidth;
};

struct DrawingState {
  // Header values.
  double HkValue;
  std::string HeaderFileName;
  std::array<double, kLayerGroupCount> GroupScale;
  std::array<double, 2> PaperSize;  // width, height
  std::array<TextTypeRec, kTextTypeCount> TextTypes;  // entry k - 1 is text type k
  bool BzSeen;
  std::array<double, 4> HnValues;

  // First-seen values and the flags that say they are still missing.
  std::int32_t FirstGroup;
  std::int32_t FirstLayer;
  std::int32_t FirstColor;
  std::int32_t FirstLineType;
  std::int32_t FirstLineWidth;
  std::int32_t FirstTextType;
  double FirstTextWidth, FirstTextHeight, FirstTextSpacing;
  std::int32_t FirstTextColor;
  std::string FirstFontName;
  bool GroupUnknown, LayerUnknown, ColorUnknown, LineTypeUnknown, LineWidthUnknown, TextTypeUnknown;

  // Layer tables: index group, or group * 16 + layer.
  std::vector<std::int32_t> LayerGroupStates;
  std::vector<std::string> LayerGroupNames;
  std::vector<std::int32_t> LayerStates;
  std::vector<std::string> LayerNames;

  // Point table: entries 1-99 are written by "hp" records.
  std::vector<PointRec> PointTable;
  std::int32_t PointCount;

  // Running attributes and the arbitrary colour given with line colour 10.
  CurrentAttributes Current;
  std::int32_t CurRgb;

  // Text state.
  std::int32_t CurTextType;
  double CurTextWidth, CurTextHeight, CurTextSpacing;
  std::int32_t CurTextColor;
  std::int32_t CurTextMode;
  std::string CurFontName;

  // Curve, composite and one-shot state.
  std::int32_t ZFlags;
  std::int32_t CurveCount;
  bool InCurve;
  bool MsgPending;
  LineRec MsgLine;
  std::int32_t CurPointColor;

  // Entity tables, in the order of their kind codes, and the file order of all entities.
  GrowableTable<EntityRef> EntityOrder;
  GrowableTable<LineRec> LineTable;
  GrowableTable<CircleRec> CircleTable;
  GrowableTable<CircleExRec> CircleExTable;
  GrowableTable<TextRec> TextTable;
  GrowableTable<PtRec> PtTable;
  GrowableTable<PtExRec> PtExTable;
  GrowableTable<MsgTextRec> MsgTextTable;
  GrowableTable<TJwwEntBlk> BlockTable;
  GrowableTable<Solid2Rec> Solid2Table;
  GrowableTable<Solid3Rec> Solid3Table;
  GrowableTable<Solid4Rec> Solid4Table;
  GrowableTable<SolidScRec> SolidScTable;
  GrowableTable<SolidScRec> SolidSeTable;
  GrowableTable<SolidSoRec> SolidSoTable;
  GrowableTable<SolidSoRec> SolidSgTable;

  // The answer lines queued for the host, each at most 255 bytes.
  OutputLineTable OutputLines;
};

// The process-wide drawing state.
DrawingState& Drawing();

// Puts every value to its default, empties every table and the output buffer.
void ResetDrawing();
// Releases the storage of the layer and point tables, every entity table and the output buffer.
void FreeDrawing();
// Releases the storage of EntityOrder and every entity table, leaving their counts; nothing may
// read an entity afterwards until the next ResetDrawing. The output buffer is kept.
void ReleaseEntities();
