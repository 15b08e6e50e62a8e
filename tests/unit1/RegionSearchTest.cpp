#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "MyFunc/EscKey.h"
#include "TestSupport.h"
#include "Unit1/RegionSearch.h"
#include "Unit1/TriangleSearch.h"

namespace {

struct Segment {
  double X1, Y1, X2, Y2;
  std::int32_t ZFlags = 0;
  std::int32_t Group = 0;
};

// The lines are read from the drawing as the form reads them: usable lines only, each in the
// unit of its layer group.
class RegionSearchTest : public FreshSearch {
 protected:
  static void AddLines(const std::vector<Segment>& segments) {
    for (const Segment& s : segments) {
      LineRec& line = Drawing().LineTable.Append();
      line.Attr.ZFlags = s.ZFlags;
      line.Attr.Group = s.Group;
      line.X1 = s.X1, line.Y1 = s.Y1, line.X2 = s.X2, line.Y2 = s.Y2;
    }
  }

  static SearchInput Input() {
    const DrawingState& d = Drawing();
    return SearchInput{d.LineTable, d.GroupScale, d.BzSeen};
  }
};

// The vertices' bits, so that a difference in the last digit shows.
std::string Bits(const TriangleList& triangles) {
  std::string bits;
  for (const TriangleRec& t : triangles) {
    for (const TriangleVertex& v : t.V) {
      char bytes[2 * sizeof(double)];
      std::memcpy(bytes, &v.X, sizeof v.X);
      std::memcpy(bytes + sizeof v.X, &v.Y, sizeof v.Y);
      bits.append(bytes, sizeof bytes);
    }
  }
  return bits;
}

TEST_F(RegionSearchTest, LoneTrianglesComeOutAsTheTriangleSearchGivesThem) {
  // Two triangles sharing no side, drawn in mixed directions, one of them in a scaled group.
  Drawing().GroupScale[1] = 4.0;
  AddLines({{0, 0, 4, 0}, {0, 3, 4, 0}, {0, 3, 0, 0},
            {40, 0, 60, 0, 0, 1}, {60, 0, 40, 12, 0, 1}, {40, 0, 40, 12, 0, 1}});
  TriangleList filled;
  ASSERT_EQ(FindRegionTriangles(Input(), filled), RegionSearchResult::Filled);
  TriangleList found;
  ASSERT_TRUE(FindTrianglesPlain(Input(), found));
  ASSERT_EQ(found.Count(), 2);
  EXPECT_EQ(filled.Count(), 2);
  EXPECT_EQ(Bits(filled), Bits(found));
}

TEST_F(RegionSearchTest, LinesThatTheSearchLeavesOutCloseNothing) {
  // The third side is drawn after "z1": no region is closed.
  AddLines({{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0, 1}});
  TriangleList filled;
  EXPECT_EQ(FindRegionTriangles(Input(), filled), RegionSearchResult::NothingToFill);
  EXPECT_EQ(filled.Count(), 0);
}

TEST_F(RegionSearchTest, GroupScalesBringLinesTogetherUnlessBzWasGiven) {
  // The side in group 2 meets the others only once divided by its scale of 10.
  Drawing().GroupScale[2] = 10.0;
  AddLines({{0, 0, 4, 0}, {40, 0, 0, 30, 0, 2}, {0, 3, 0, 0}});
  TriangleList filled;
  EXPECT_EQ(FindRegionTriangles(Input(), filled), RegionSearchResult::Filled);
  EXPECT_EQ(filled.Count(), 1);
  Drawing().BzSeen = true;
  TriangleList unscaled;
  EXPECT_EQ(FindRegionTriangles(Input(), unscaled), RegionSearchResult::NothingToFill);
}

TEST_F(RegionSearchTest, EscapeStopsTheFillWithNothingAppended) {
  AddLines({{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0}});
  SetEscapeProbe([] { return true; });
  TriangleList filled;
  EXPECT_EQ(FindRegionTriangles(Input(), filled), RegionSearchResult::Escaped);
  EXPECT_EQ(filled.Count(), 0);
}

}  // namespace
