/*
 * Checks the commands that queue colour, solid and curve records: MapColorIndex, PutLineColor,
 * PutRgbColor, PutSolidTriangle, BeginCurve, EndCurve and the group and layer setters. FirstColor,
 * Current.CurColor, CurRgb and ColorUnknown record which colour is in force. A colour record is
 * queued when it changes that colour, or while ColorUnknown is set. Each test starts from
 * FreshDrawing, and InputColors sets the state the reader would leave.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "JwwGaibu/OutputCommands.h"
#include "TestSupport.h"
#include "output/QueuedLines.h"

namespace {

using Lines = std::vector<std::string>;
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// The colour state the reader leaves after an input whose first "lc" gave first and whose last
// gave last (with its RGB value when last is 10).
void InputColors(std::int32_t first, std::int32_t last, std::int32_t rgb = 0) {
  DrawingState& drawing = Drawing();
  drawing.FirstColor = first;
  drawing.Current.CurColor = last;
  drawing.CurRgb = rgb;
  // Clearing ColorUnknown makes later calls compare with these values instead of always writing.
  drawing.ColorUnknown = false;
}

// ---------------------------------------------------------------------------------------------
// Colour list index to line-colour number

struct MapCase {
  const char* name;
  std::int32_t index;
  std::int32_t color;
};

PRINT_CASE_BY_NAME(MapCase)

class MapColorIndexTest : public FreshDrawingWithParam<MapCase> {
 protected:
  void SetUp() override {
    FreshDrawingWithParam::SetUp();
    InputColors(3, 7);
  }
};

TEST_P(MapColorIndexTest, MapsListIndexToColorNumber) {
  EXPECT_EQ(MapColorIndex(GetParam().index), GetParam().color);
}

// Any index of zero or below gives the input's first colour, here 3. The indexes 1 to 9 are the
// line colours themselves. From 10 on, the index is shifted by 91 into the SXF numbers, so 10
// gives 101 and 265 gives 356. The shift wraps in 32 bits, so kIntMax gives kIntMin + 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapColorIndexTest,
    testing::Values(MapCase{"no_selection_takes_first_color", -1, 3}, MapCase{"current_color_item", 0, 3},
                    MapCase{"far_below_zero", kIntMin, 3}, MapCase{"line_color_1", 1, 1},
                    MapCase{"line_color_9", 9, 9}, MapCase{"sxf_1", 10, 101}, MapCase{"sxf_256", 265, 356},
                    MapCase{"beyond_the_list", 1000, 1091},
                    MapCase{"largest_index_wraps_without_overflow", kIntMax, kIntMin + 90}),
    ByName());

// ---------------------------------------------------------------------------------------------
// The first colour operation of a run whose input had no "lc" record

struct FirstColorCase {
  const char* name;
  std::int32_t number;
  std::int32_t mode;
  const char* line;
  std::int32_t color;
};

PRINT_CASE_BY_NAME(FirstColorCase)

using FirstLineColorTest = FreshDrawingWithParam<FirstColorCase>;

// While no colour is known to be in force the record is written even for the default colour 1.
TEST_P(FirstLineColorTest, AlwaysQueuesTheRecord) {
  const FirstColorCase& c = GetParam();
  Drawing().CurRgb = 255;
  PutLineColor(c.number, c.mode);
  EXPECT_EQ(QueuedLines(), Lines{c.line});
  EXPECT_EQ(Drawing().Current.CurColor, c.color);
  EXPECT_FALSE(Drawing().ColorUnknown);
  EXPECT_EQ(Drawing().CurRgb, 255) << "a line colour leaves the RGB value alone";
  PutLineColor(c.number, c.mode);
  EXPECT_EQ(QueuedLines().size(), 1u) << "the same colour again queues nothing";
}

// Number 0 gives the first colour, which is 1 when no lc record was read. In mode 1, numbers from
// 10 up are mapped to SXF numbers. Modes 0 and 2 write the number as given, even 10 and even a
// negative number.
INSTANTIATE_TEST_SUITE_P(Cases, FirstLineColorTest,
                         testing::Values(FirstColorCase{"current_item_gives_default_first_color", 0, 1, "lc1",
                                                        1},
                                         FirstColorCase{"color_1_equal_to_current", 1, 1, "lc1", 1},
                                         FirstColorCase{"sxf_1", 10, 1, "lc101", 101},
                                         FirstColorCase{"sxf_256", 265, 1, "lc356", 356},
                                         FirstColorCase{"number_10_without_rgb", 10, 0, "lc10", 10},
                                         FirstColorCase{"number_as_given", 105, 2, "lc105", 105},
                                         FirstColorCase{"negative_number", -7, 0, "lc-7", -7}),
                         ByName());

using ColorTest = FreshDrawing;

// Both 0 and -1 give the input's first colour, 3, not its last, 7.
TEST_F(ColorTest, FirstColorOfTheInputForTheCurrentItem) {
  InputColors(3, 7);
  Drawing().ColorUnknown = true;  // as if each call were the first colour operation of its run
  PutLineColor(0, 1);
  Drawing().ColorUnknown = true;
  PutLineColor(-1, 1);
  EXPECT_EQ(QueuedLines(), (Lines{"lc3", "lc3"}));
  EXPECT_EQ(Drawing().Current.CurColor, 3);
}

// With 5 in force, the same number queues nothing in either mode. 0 in mode 1 then returns to the
// first colour, 1, which counts as a change from 6.
TEST_F(ColorTest, LineColorOnlyWhenItChanges) {
  InputColors(1, 5);
  PutLineColor(5, 1);
  PutLineColor(5, 0);
  EXPECT_EQ(QueuedLines(), Lines{});
  PutLineColor(6, 1);
  PutLineColor(6, 1);
  PutLineColor(0, 1);  // the input's first colour, 1
  EXPECT_EQ(QueuedLines(), (Lines{"lc6", "lc1"}));
}

// An RGB record is lc10 followed by the value, and it is queued only when colour 10 with a
// different RGB value is in force.
TEST_F(ColorTest, RgbColorOnlyWhenItChanges) {
  InputColors(1, 10, 255);
  PutRgbColor(255);
  EXPECT_EQ(QueuedLines(), Lines{});
  PutRgbColor(0);
  PutRgbColor(0);
  EXPECT_EQ(QueuedLines(), Lines{"lc10 0"});
  EXPECT_EQ(Drawing().CurRgb, 0);
}

// Colour 5 is in force, so RGB 255 must switch to colour 10 and is written even though CurRgb
// already holds 255.
TEST_F(ColorTest, RgbAfterALineColorIsWrittenEvenWithTheSameValue) {
  InputColors(1, 5, 255);
  PutRgbColor(255);
  EXPECT_EQ(QueuedLines(), Lines{"lc10 255"});
  EXPECT_EQ(Drawing().Current.CurColor, 10);
  EXPECT_EQ(Drawing().CurRgb, 255);
  EXPECT_FALSE(Drawing().ColorUnknown);
}

TEST_F(ColorTest, RgbWrittenWhileNoColorIsKnown) {
  Drawing().Current.CurColor = 10;  // the defaults otherwise: ColorUnknown true, CurRgb 0
  PutRgbColor(0);
  EXPECT_EQ(QueuedLines(), Lines{"lc10 0"});
}

// Values outside 0 to 16777215 are treated as 0. Resetting before each value makes every call
// start with no colour known, so each one writes.
TEST_F(ColorTest, RgbOutOfRangeBecomesZero) {
  const struct {
    std::int32_t value;
    const char* line;
  } cases[] = {{-1, "lc10 0"},      {16777216, "lc10 0"},        {kIntMin, "lc10 0"},
               {kIntMax, "lc10 0"}, {16777215, "lc10 16777215"}, {0x0000FF, "lc10 255"},
               {0, "lc10 0"}};
  for (const auto& c : cases) {
    ResetDrawing();
    PutRgbColor(c.value);
    EXPECT_EQ(QueuedLines(), Lines{c.line}) << c.value;
  }
  ResetDrawing();
  InputColors(1, 10, 0);
  PutRgbColor(-1);
  PutRgbColor(16777216);
  EXPECT_EQ(QueuedLines(), Lines{}) << "both act on the value 0, already in force";
}

// PutRgbColor has already put colour 10 in force, so the later PutLineColor(10, 0) queues nothing
// and leaves CurRgb at 255.
TEST_F(ColorTest, LineColor10AfterRgbKeepsTheRgbInForce) {
  InputColors(1, 5);
  PutRgbColor(255);
  PutLineColor(10, 0);
  EXPECT_EQ(QueuedLines(), Lines{"lc10 255"});
  EXPECT_EQ(Drawing().CurRgb, 255);
}

// ---------------------------------------------------------------------------------------------
// Solids and the curve bracket

struct SolidCase {
  const char* name;
  double x1, y1, x2, y2, x3, y3;
  const char* line;  // empty: nothing queued
};

PRINT_CASE_BY_NAME(SolidCase)

using PutSolidTriangleTest = FreshDrawingWithParam<SolidCase>;

TEST_P(PutSolidTriangleTest, QueuesUnlessDegenerate) {
  const SolidCase& c = GetParam();
  PutSolidTriangle(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
  EXPECT_EQ(QueuedLines(), std::string(c.line).empty() ? Lines{} : Lines{c.line});
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A triangle is dropped when any two of its vertices are within 1e-8 on both axes, or when any
// coordinate is not finite. Collinear vertices are still written, and the vertices keep their
// order. Each number uses the RealToText form, so -0.0 prints as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PutSolidTriangleTest,
    testing::Values(
        SolidCase{"right_triangle", 0, 0, 4, 0, 0, 3, "sl 0 0 4 0 0 3"},
        SolidCase{"vertex_order_kept", 0, 3, 4, 0, 0, 0, "sl 0 3 4 0 0 0"},
        SolidCase{"collinear_written", 0, 0, 2, 2, 4, 4, "sl 0 0 2 2 4 4"},
        SolidCase{"vertices_1_2_coincide", 0, 0, 0.5e-8, 0.5e-8, 4, 4, ""},
        SolidCase{"vertices_2_3_coincide", 0, 0, 4, 4, 4 + 0.5e-8, 4 - 0.5e-8, ""},
        SolidCase{"vertices_3_1_coincide", 0, 0, 4, 4, -0.5e-8, 0, ""},
        SolidCase{"all_vertices_one_point", 1, 1, 1, 1, 1, 1, ""},
        SolidCase{"exactly_1e8_apart_on_x", 0, 0, 1e-8, 0, 4, 4, "sl 0 0 1E-8 0 4 4"},
        SolidCase{"exactly_1e8_apart_on_both", 0, 0, 1e-8, 1e-8, 4, 4, "sl 0 0 1E-8 1E-8 4 4"},
        SolidCase{"close_on_x_only", 0, 0, 0.5e-8, 5, 4, 4, "sl 0 0 5E-9 5 4 4"},
        SolidCase{"short_exponent_number", 1.5, -0.00001, 4, 0, 0, 3, "sl 1.5 -1E-5 4 0 0 3"},
        SolidCase{"fractions_and_signs", -2.25, 1.0 / 3.0, 1200, -0.0, 1e15, 0.1 + 0.2,
                  "sl -2.25 0.333333333333333 1200 0 1E15 0.3"},
        SolidCase{"largest_values", 1.7976931348623157e308, 0, 0, -1.7976931348623157e308, 0, 0,
                  "sl 1.79769313486232E308 0 0 -1.79769313486232E308 0 0"},
        // Not finite (a scale factor that overflowed): dropped rather than written as "INF"/"NAN".
        SolidCase{"x1_infinite", kInf, 0, 4, 0, 0, 3, ""}, SolidCase{"y1_nan", 0, kNaN, 4, 0, 0, 3, ""},
        SolidCase{"x2_nan", 0, 0, kNaN, 0, 0, 3, ""},
        SolidCase{"y2_minus_infinite", 0, 0, 4, -kInf, 0, 3, ""},
        SolidCase{"x3_infinite", 0, 0, 4, 0, kInf, 3, ""}, SolidCase{"y3_nan", 0, 0, 4, 0, 0, kNaN, ""}),
    ByName());

using CurveTest = FreshDrawing;

// pl opens the bracket and # closes it. A dropped triangle inside leaves no line, so the bracket
// holds only the two written solids.
TEST_F(CurveTest, BracketsTheSolidsInOrder) {
  BeginCurve();
  PutSolidTriangle(0, 0, 4, 0, 0, 3);
  PutSolidTriangle(0, 0, 0, 0, 1, 1);  // degenerate: dropped inside the bracket
  PutSolidTriangle(4, 0, 4, 3, 0, 3);
  EndCurve();
  EXPECT_EQ(QueuedLines(), (Lines{"pl", "sl 0 0 4 0 0 3", "sl 4 0 4 3 0 3", "#"}));
}

using LayerSetterTest = FreshDrawing;

// Setting the group and layer writes nothing and does not mark any colour as known.
TEST_F(LayerSetterTest, GroupAndLayerOnlyStored) {
  SetCurGroup(5);
  SetCurLayer(12);
  EXPECT_EQ(Drawing().Current.CurGroup, 5);
  EXPECT_EQ(Drawing().Current.CurLayer, 12);
  EXPECT_EQ(QueuedLines(), Lines{});
  EXPECT_TRUE(Drawing().ColorUnknown);
}

}  // namespace
