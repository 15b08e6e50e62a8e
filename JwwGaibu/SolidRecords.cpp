// Solid fills. Every solid carries the arbitrary colour value in force (CurRgb).
#include <array>
#include <cmath>

#include "JwwGaibu/EntityTables.h"
#include "JwwGaibu/RecordRules.h"

namespace {

struct Point {
  double x, y;
};

// The solids' own bound for one point: much tighter than the search's point tolerance, so
// only coordinates that the host wrote as the same number collapse.
constexpr double kSolidPointTolerance = 1e-10;

// Point number n (from 0) of a "sl" record: fields 2n+1 and 2n+2.
Point PointField(const RecordFields& record, int n) {
  return {RealField(record, 2 * n + 1), RealField(record, 2 * n + 2)};
}

bool SameCoord(Point a, Point b) {
  return std::fabs(a.x - b.x) <= kSolidPointTolerance && std::fabs(a.y - b.y) <= kSolidPointTolerance;
}

template <typename Record>
Record& AppendSolid(GrowableTable<Record>& table, EntityKind kind) {
  Record& solid = AppendEntity(table, kind);
  solid.Rgb = Drawing().CurRgb;
  return solid;
}

void StoreSolid2(Point p1, Point p2) {
  Solid2Rec& solid = AppendSolid(Drawing().Solid2Table, kSolid2Kind);
  solid.X1 = p1.x;
  solid.Y1 = p1.y;
  solid.X2 = p2.x;
  solid.Y2 = p2.y;
}

void StoreSolid3(Point p1, Point p2, Point p3) {
  Solid3Rec& solid = AppendSolid(Drawing().Solid3Table, kSolid3Kind);
  solid.X1 = p1.x;
  solid.Y1 = p1.y;
  solid.X2 = p2.x;
  solid.Y2 = p2.y;
  solid.X3 = p3.x;
  solid.Y3 = p3.y;
}

void StoreSolid4(Point p1, Point p2, Point p3, Point p4) {
  Solid4Rec& solid = AppendSolid(Drawing().Solid4Table, kSolid4Kind);
  solid.X1 = p1.x;
  solid.Y1 = p1.y;
  solid.X2 = p2.x;
  solid.Y2 = p2.y;
  solid.X3 = p3.x;
  solid.Y3 = p3.y;
  solid.X4 = p4.x;
  solid.Y4 = p4.y;
}

// Three points: a repeated point makes a two-point solid. P1 equal to P3 alone is not
// tested and stays a three-point solid.
void StoreThreePointSolid(Point p1, Point p2, Point p3) {
  if (SameCoord(p1, p2)) {
    StoreSolid2(p1, p3);
  } else if (SameCoord(p2, p3)) {
    StoreSolid2(p1, p2);
  } else {
    StoreSolid3(p1, p2, p3);
  }
}

// Four points: the first test that holds decides which points survive.
void StoreFourPointSolid(Point p1, Point p2, Point p3, Point p4) {
  if (SameCoord(p1, p2) && SameCoord(p1, p3)) {
    StoreSolid2(p1, p4);
  } else if (SameCoord(p2, p3) && SameCoord(p2, p4)) {
    StoreSolid2(p1, p2);
  } else if (SameCoord(p1, p2) && SameCoord(p3, p4)) {
    StoreSolid2(p1, p3);
  } else if (SameCoord(p4, p1) || SameCoord(p4, p2) || SameCoord(p4, p3)) {
    StoreSolid3(p1, p2, p3);
  } else if (SameCoord(p3, p1) || SameCoord(p3, p2)) {
    StoreSolid3(p1, p2, p4);
  } else if (SameCoord(p2, p1)) {
    StoreSolid3(p1, p3, p4);
  } else {
    StoreSolid4(p1, p2, p3, p4);
  }
}

// "sc" and "se": seven reals and an integer.
void StoreScSolid(const RecordFields& record, GrowableTable<SolidScRec>& table, EntityKind kind) {
  std::array<double, 7> values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = RealField(record, static_cast<int>(i + 1));
  const std::int32_t intValue = IntField(record, 8);
  SolidScRec& solid = AppendSolid(table, kind);
  for (std::size_t i = 0; i < values.size(); ++i) solid.Values[i] = values[i];
  solid.IntValue = intValue;
  FinishEntity();
}

// "so" and "sg": eight reals.
void StoreSoSolid(const RecordFields& record, GrowableTable<SolidSoRec>& table, EntityKind kind) {
  std::array<double, 8> values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = RealField(record, static_cast<int>(i + 1));
  SolidSoRec& solid = AppendSolid(table, kind);
  for (std::size_t i = 0; i < values.size(); ++i) solid.Values[i] = values[i];
  FinishEntity();
}

}  // namespace

// "sl": the points in fields 1 and 2, 3 and 4, and so on. The record table has chosen the rule
// by the field count, so every point read here has both its fields.
void ReadSlTwoPoints(const RecordFields& record) {
  StoreSolid2(PointField(record, 0), PointField(record, 1));
  FinishEntity();
}
void ReadSlThreePoints(const RecordFields& record) {
  StoreThreePointSolid(PointField(record, 0), PointField(record, 1), PointField(record, 2));
  FinishEntity();
}
void ReadSlFourPoints(const RecordFields& record) {
  StoreFourPointSolid(PointField(record, 0), PointField(record, 1), PointField(record, 2), PointField(record, 3));
  FinishEntity();
}

void ReadScSolid(const RecordFields& record) {
  StoreScSolid(record, Drawing().SolidScTable, kSolidScKind);
}
void ReadSeSolid(const RecordFields& record) {
  StoreScSolid(record, Drawing().SolidSeTable, kSolidSeKind);
}
void ReadSoSolid(const RecordFields& record) {
  StoreSoSolid(record, Drawing().SolidSoTable, kSolidSoKind);
}
void ReadSgSolid(const RecordFields& record) {
  StoreSoSolid(record, Drawing().SolidSgTable, kSolidSgKind);
}
