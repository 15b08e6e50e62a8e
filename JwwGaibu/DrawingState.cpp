/*
 * Holds the one process-wide drawing state and the three ways of clearing it. ResetDrawing empties
 * every table and puts the header, first-seen, running and text values back to their defaults.
 * ReleaseEntities frees only EntityOrder and the entity tables, leaving their counts and the
 * output lines. FreeDrawing also frees the layer and point vectors and the output buffer.
 */
#include "JwwGaibu/DrawingState.h"

namespace {

constexpr char kDefaultFontName[] = "<\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E>";  // <ＭＳ ゴシック>

template <typename... Tables>
void ResetTables(Tables&... tables) {
  (tables.Reset(), ...);
}

template <typename... Tables>
void ReleaseTables(Tables&... tables) {
  (tables.Release(), ...);
}

template <typename Entry>
void ReleaseVector(std::vector<Entry>& entries) {
  // Swapping with an empty temporary hands the old storage to the temporary, which frees it, where
  // clear() alone would keep it; the vector ends empty.
  std::vector<Entry>().swap(entries);
}

}  // namespace

DrawingState& Drawing() {
  // Built on the first call and shared by every rule that reads or writes the drawing.
  static DrawingState state;
  return state;
}

void ResetDrawing() {
  DrawingState& d = Drawing();
  // The tables first: they give their memory back and no count outlives its storage, even
  // when filling the layer tables below runs out of memory.
  ResetTables(d.EntityOrder, d.LineTable);
  ResetTables(d.CircleTable, d.CircleExTable, d.TextTable, d.PtTable, d.PtExTable, d.MsgTextTable,
              d.BlockTable, d.Solid2Table, d.Solid3Table, d.Solid4Table, d.SolidScTable, d.SolidSeTable,
              d.SolidSoTable, d.SolidSgTable, d.OutputLines);
  d.HkValue = 0.0;
  d.HeaderFileName.clear();
  d.GroupScale.fill(1.0);
  d.PaperSize = {1189.0, 841.0};
  d.TextTypes.fill(TextTypeRec{3.0, 3.0, 0.0, 2});
  d.BzSeen = false;
  d.HnValues.fill(0.0);
  d.FirstGroup = 0;
  d.FirstLayer = 0;
  d.FirstColor = 1;
  d.FirstLineType = 1;
  d.FirstLineWidth = 0;
  d.FirstTextType = 1;
  d.FirstTextWidth = 2.0;
  d.FirstTextHeight = 2.0;
  d.FirstTextSpacing = 0.0;
  d.FirstTextColor = 1;
  d.FirstFontName.clear();
  // Group tables have 16 entries and layer tables 16 × 16 = 256, indexed group * 16 + layer.
  d.LayerGroupStates.assign(kLayerGroupCount, 0);
  d.LayerGroupNames.assign(kLayerGroupCount, std::string());
  d.LayerStates.assign(kLayerGroupCount * kLayersPerGroup, 0);
  d.LayerNames.assign(kLayerGroupCount * kLayersPerGroup, std::string());
  // Entry 0 is never written by an hp record, which only takes indices 1 to 99.
  d.PointTable.assign(kPointTableSize, PointRec{false, 0.0, 0.0, 0});
  d.PointCount = 0;
  // While these flags are true, the first matching lg, ly, lc, lt, lw or cn record overwrites the
  // First value set above.
  d.GroupUnknown = d.LayerUnknown = d.ColorUnknown = true;
  d.LineTypeUnknown = d.LineWidthUnknown = d.TextTypeUnknown = true;
  d.Current = CurrentAttributes{0, 0, 0, 1, 1, 0};
  d.CurTextType = 1;
  d.CurTextWidth = 2.0;
  d.CurTextHeight = 2.0;
  d.CurTextSpacing = 0.0;
  d.CurTextColor = 1;
  d.CurTextMode = 0;
  // The current font starts as the default name, while FirstFontName stays empty until a non-empty
  // cn$ name arrives.
  d.CurFontName = kDefaultFontName;
  d.ZFlags = 0;
  d.CurveCount = 0;
  d.InCurve = false;
  d.MsgPending = false;
  d.CurPointColor = 1;
  d.CurRgb = 0;
  d.MsgLine = LineRec{EntityAttributes{0, 0, 0, 1, 1, 0, 0}, 0, 0.0, 0.0, 1.0, 0.0};
}

void ReleaseEntities() {
  DrawingState& d = Drawing();
  ReleaseTables(d.EntityOrder, d.LineTable, d.CircleTable, d.CircleExTable, d.TextTable, d.PtTable,
                d.PtExTable, d.MsgTextTable, d.BlockTable, d.Solid2Table, d.Solid3Table, d.Solid4Table,
                d.SolidScTable, d.SolidSeTable, d.SolidSoTable, d.SolidSgTable);
}

void FreeDrawing() {
  DrawingState& d = Drawing();
  ReleaseVector(d.LayerGroupStates);
  ReleaseVector(d.LayerGroupNames);
  ReleaseVector(d.LayerStates);
  ReleaseVector(d.LayerNames);
  ReleaseVector(d.PointTable);
  ReleaseTables(d.EntityOrder, d.LineTable, d.CircleTable, d.CircleExTable, d.TextTable, d.PtTable,
                d.PtExTable, d.MsgTextTable, d.BlockTable, d.Solid2Table, d.Solid3Table, d.Solid4Table,
                d.SolidScTable, d.SolidSeTable, d.SolidSoTable, d.SolidSgTable, d.OutputLines);
}
