// "sl" solids: repeated points (within 1e-10) make a solid of fewer points, and the first
// degeneracy test that holds decides which points survive.
#include <vector>

#include "ReaderFixture.h"

namespace {

// One parsed "sl" line and what the reader must store for it: the kind of solid that survives the
// degeneracy tests and its flat coordinate list.
struct SlCase {
  std::string name;
  std::string line;
  EntityKind kind;
  std::vector<double> coordinates;  // x1 y1 x2 y2 ... of the stored solid
};

PRINT_CASE_BY_NAME(SlCase)

using SlSolidTest = ReaderCaseTest<SlCase>;

// Reads the first record of the table that matches kind, and any kind other than the two- and
// three-point kinds reads the four-point table. Index 0 exists only because the test asserts the
// entity order before calling this.
std::vector<double> StoredCoordinates(const DrawingState& d, EntityKind kind) {
  switch (kind) {
    case kSolid2Kind: {
      const Solid2Rec& s = d.Solid2Table[0];
      return {s.X1, s.Y1, s.X2, s.Y2};
    }
    case kSolid3Kind: {
      const Solid3Rec& s = d.Solid3Table[0];
      return {s.X1, s.Y1, s.X2, s.Y2, s.X3, s.Y3};
    }
    default: {
      const Solid4Rec& s = d.Solid4Table[0];
      return {s.X1, s.Y1, s.X2, s.Y2, s.X3, s.Y3, s.X4, s.Y4};
    }
  }
}

TEST_P(SlSolidTest, StoresSurvivingPoints) {
  const SlCase& c = GetParam();
  // The two lines before the solid set color 10 with rgb 77 and z flags 2, which the solid must
  // carry. Afterwards the drawing's own ZFlags is expected back at 0.
  ParseLines({"lc10 77", "z2", c.line});
  const DrawingState& d = State();
  // ASSERT rather than EXPECT, because a missing entity or one of another kind would make the
  // table reads below index an empty table.
  ASSERT_EQ(EntityOrderOf(d), (std::vector<EntityRef>{{c.kind, 0}}));
  // A total of 1 over all three tables rules out a stray record in a table other than the expected
  // kind's.
  EXPECT_EQ(d.Solid2Table.Count() + d.Solid3Table.Count() + d.Solid4Table.Count(), 1);
  EXPECT_EQ(StoredCoordinates(d, c.kind), c.coordinates);
  const auto header = c.kind == kSolid2Kind   ? d.Solid2Table[0].Attr
                      : c.kind == kSolid3Kind ? d.Solid3Table[0].Attr
                                              : d.Solid4Table[0].Attr;
  const int rgb = c.kind == kSolid2Kind   ? d.Solid2Table[0].Rgb
                  : c.kind == kSolid3Kind ? d.Solid3Table[0].Rgb
                                          : d.Solid4Table[0].Rgb;
  EXPECT_EQ(rgb, 77);
  EXPECT_EQ(header.ZFlags, 2);
  EXPECT_EQ(header.Color, 10);
  EXPECT_EQ(d.ZFlags, 0);
}

// "FourP3IsP1": (0,0) (4,0) (0,0) (0,3) drops the third point and keeps (0,0) (4,0) (0,3).
// "ThreeP1IsP3NotTested" keeps all three points, since the first and last are never compared.
// 5e-11 is under 1e-10 and counts as a repeat, while 2e-10 keeps four points. (1,2) and (2,1)
// differ, so x is compared with x and y with y.
INSTANTIATE_TEST_SUITE_P(
    Reader, SlSolidTest,
    ::testing::Values(
        SlCase{"TwoPoints", "sl 1 2 3 4", kSolid2Kind, {1, 2, 3, 4}},
        SlCase{"ThreeP1IsP2", "sl 0 0 0 0 5 5", kSolid2Kind, {0, 0, 5, 5}},
        SlCase{"ThreeP2IsP3", "sl 0 0 5 5 5 5", kSolid2Kind, {0, 0, 5, 5}},
        SlCase{"ThreeP1IsP3NotTested", "sl 0 0 5 0 0 0", kSolid3Kind, {0, 0, 5, 0, 0, 0}},
        SlCase{"ThreeDistinct", "sl 0 0 4 0 4 3", kSolid3Kind, {0, 0, 4, 0, 4, 3}},
        SlCase{"FourP1P2P3Same", "sl 1 1 1 1 1 1 7 8", kSolid2Kind, {1, 1, 7, 8}},
        SlCase{"FourP2P3P4Same", "sl 0 0 2 2 2 2 2 2", kSolid2Kind, {0, 0, 2, 2}},
        SlCase{"FourTwoPairs", "sl 0 0 0 0 3 3 3 3", kSolid2Kind, {0, 0, 3, 3}},
        SlCase{"FourP4IsP1", "sl 0 0 4 0 4 3 0 0", kSolid3Kind, {0, 0, 4, 0, 4, 3}},
        SlCase{"FourP4IsP2", "sl 0 0 4 0 4 3 4 0", kSolid3Kind, {0, 0, 4, 0, 4, 3}},
        SlCase{"FourP4IsP3", "sl 0 0 4 0 4 3 4 3", kSolid3Kind, {0, 0, 4, 0, 4, 3}},
        SlCase{"FourP3IsP1", "sl 0 0 4 0 0 0 0 3", kSolid3Kind, {0, 0, 4, 0, 0, 3}},
        SlCase{"FourP3IsP2", "sl 0 0 4 0 4 0 0 3", kSolid3Kind, {0, 0, 4, 0, 0, 3}},
        SlCase{"FourP2IsP1", "sl 0 0 0 0 4 0 0 3", kSolid3Kind, {0, 0, 4, 0, 0, 3}},
        SlCase{"FourDistinct", "sl 0 0 4 0 4 3 0 3", kSolid4Kind, {0, 0, 4, 0, 4, 3, 0, 3}},
        SlCase{"FourExtraFieldsIgnored", "sl 0 0 4 0 4 3 0 3 9 9", kSolid4Kind, {0, 0, 4, 0, 4, 3, 0, 3}},
        SlCase{"WithinTolerance", "sl 0 0 4 0 4 3 5e-11 0", kSolid3Kind, {0, 0, 4, 0, 4, 3}},
        SlCase{"BeyondTolerance", "sl 0 0 4 0 4 3 2e-10 0", kSolid4Kind, {0, 0, 4, 0, 4, 3, 2e-10, 0}},
        SlCase{"YComparedWithY", "sl 1 2 2 1 9 9", kSolid3Kind, {1, 2, 2, 1, 9, 9}}),
    ByName());

}  // namespace
