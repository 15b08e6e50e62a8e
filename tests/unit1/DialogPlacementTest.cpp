/*
 * Checks PlaceDialog row by row. Each row gives the monitors' work areas and a saved top-left
 * corner, and the test builds the dialog's window and caption rectangles at that corner. The
 * corner PlaceDialog returns must equal the expected one. A saved place stays when enough of the
 * caption is reachable and otherwise moves fully into a work area; with no work area known, the
 * place is kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Unit1/DialogPlacement.h"
#include "TestSupport.h"

namespace {

// A dialog of 214 x 155 pixels whose caption bar is 19 pixels high inside a 3-pixel frame, as
// the Windows program's dialog is with the default metrics; the caption must show at least 54
// pixels (three caption buttons of 18 pixels).
constexpr std::int32_t kWidth = 214;
constexpr std::int32_t kHeight = 155;
constexpr std::int32_t kMinimumCaption = 54;

// The caption rectangle runs from left+3 to left+211 across and from top+3 to top+22 down.
DialogFrame FrameAt(std::int32_t left, std::int32_t top) {
  return DialogFrame{ScreenRect{left, top, left + kWidth, top + kHeight},
                     ScreenRect{left + 3, top + 3, left + kWidth - 3, top + 22}};
}

const ScreenRect kScreen{0, 0, 1024, 768};
const ScreenRect kAboveTaskbar{0, 0, 1024, 728};
const ScreenRect kRightScreen{1024, 0, 2048, 768};
// The second monitor moved 100 pixels down, so its work area starts at y 100.
const ScreenRect kRightScreenLower{1024, 100, 2048, 868};

struct PlacementCase {
  std::string name;
  std::vector<ScreenRect> workAreas;
  WindowPosition saved;
  WindowPosition expected;
};

class DialogPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(DialogPlacementTest, KeepsAReachableCaptionAndMovesAnyOtherFullyIntoTheNearestWorkArea) {
  const PlacementCase& row = GetParam();
  const WindowPosition placed =
      PlaceDialog(FrameAt(row.saved.Left, row.saved.Top), row.workAreas, kMinimumCaption);
  EXPECT_EQ(placed.Left, row.expected.Left);
  EXPECT_EQ(placed.Top, row.expected.Top);
}

// Worked edges: at left -157 the caption spans -154 to 54, so exactly 54 pixels show and it stays;
// at -158 only 53 show and it moves to 0. At top -3 the caption's top is 0 and it stays; at -4 it
// is -1 and the dialog moves to 0.
const PlacementCase kPlacements[] = {
    {"one_pixel_column_on_screen", {kScreen}, {-213, 100}, {0, 100}},
    {"caption_partly_off_the_left_edge_stays", {kScreen}, {-50, 700}, {-50, 700}},
    {"strip_of_the_minimum_width_stays", {kScreen}, {-157, 100}, {-157, 100}},
    {"strip_one_pixel_narrower_moves", {kScreen}, {-158, 100}, {0, 100}},
    {"too_little_at_the_right_edge_moves", {kScreen}, {1000, 300}, {1024 - kWidth, 300}},
    {"only_the_top_border_off_screen_stays", {kScreen}, {300, -3}, {300, -3}},
    {"caption_cut_by_the_top_edge_moves", {kScreen}, {300, -4}, {300, 0}},
    {"caption_below_the_screen_moves", {kScreen}, {300, 760}, {300, 768 - kHeight}},
    {"caption_behind_the_taskbar_moves", {kAboveTaskbar}, {300, 720}, {300, 728 - kHeight}},
    {"caption_just_above_the_taskbar_stays", {kAboveTaskbar}, {300, 728 - 22}, {300, 728 - 22}},
    {"caption_across_two_monitors_stays", {kScreen, kRightScreen}, {920, 300}, {920, 300}},
    {"caption_on_the_second_monitor_stays", {kScreen, kRightScreen}, {1500, 300}, {1500, 300}},
    {"too_little_on_each_of_two_monitors_moves_to_the_larger_share",
     {kScreen, kRightScreenLower},
     {990, 50},
     {1024, 100}},
    {"off_every_monitor_goes_to_the_nearest", {kScreen, kRightScreen}, {3000, 300}, {2048 - kWidth, 300}},
    {"far_off_the_only_monitor", {kScreen}, {-5000, -5000}, {0, 0}},
    {"work_area_smaller_than_the_dialog_takes_its_top_left",
     {ScreenRect{0, 0, 200, 100}},
     {-500, -500},
     {0, 0}},
    {"no_monitor_known_keeps_the_place", {}, {-5000, -5000}, {-5000, -5000}},
};

INSTANTIATE_TEST_SUITE_P(Positions, DialogPlacementTest, ::testing::ValuesIn(kPlacements),
                         ByName());

}  // namespace
