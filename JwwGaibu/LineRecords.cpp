// Line segments and the records that bracket them into curves and "msg" composites.
//
// Lines between "pl" and the record that ends the curve share the curve's number (1 for the
// first "pl"). After "msg" the next line is held in MsgLine, outside every table, until a
// "cs" text takes it into a composite. A line ends neither a curve nor a pending composite.
#include "JwwGaibu/EntityTables.h"
#include "JwwGaibu/RecordRules.h"

void ReadCurveStart(const RecordFields&) {
  DrawingState& d = Drawing();
  ++d.CurveCount;
  d.InCurve = true;
  d.MsgPending = false;
}

void ReadMsgStart(const RecordFields&) {
  DrawingState& d = Drawing();
  d.MsgPending = true;
  d.InCurve = false;
}

void ReadBracketEnd(const RecordFields&) {
  DrawingState& d = Drawing();
  d.InCurve = false;
  d.MsgPending = false;
}

// Any line of exactly four fields that no other rule took: x1 y1 x2 y2, field 0 included
// (a word there reads as 0).
void ReadLine(const RecordFields& record) {
  const double x1 = RealField(record, 0);
  const double y1 = RealField(record, 1);
  const double x2 = RealField(record, 2);
  const double y2 = RealField(record, 3);
  DrawingState& d = Drawing();
  if (d.MsgPending) {
    StampAttributes(d.MsgLine.Attr);
    d.MsgLine.Curve = 0;
    d.MsgLine.X1 = x1;
    d.MsgLine.Y1 = y1;
    d.MsgLine.X2 = x2;
    d.MsgLine.Y2 = y2;
  } else {
    LineRec& line = AppendEntity(d.LineTable, kLineKind);
    line.Curve = d.InCurve ? d.CurveCount : 0;
    line.X1 = x1;
    line.Y1 = y1;
    line.X2 = x2;
    line.Y2 = y2;
  }
  d.ZFlags = 0;
}
