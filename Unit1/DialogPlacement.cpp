/*
 * Decides where the dialog goes from its saved window and caption rectangles and the monitors'
 * work areas. All sizes are worked in 64 bits. The saved corner stays when some work area shows
 * enough of the caption bar; otherwise the work area with the most overlap, or failing that the
 * closest, is chosen and each axis is clamped into it.
 */
#include "Unit1/DialogPlacement.h"

#include <algorithm>
#include <limits>

namespace {

std::int64_t Width(const ScreenRect& r) {
  // Working in 64 bits keeps Right - Left from overflowing for extreme 32-bit coordinates.
  return std::int64_t{r.Right} - r.Left;
}
std::int64_t Height(const ScreenRect& r) {
  return std::int64_t{r.Bottom} - r.Top;
}

ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
  return ScreenRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                    std::min(a.Bottom, b.Bottom)};
}

std::int64_t OverlapArea(const ScreenRect& a, const ScreenRect& b) {
  const ScreenRect common = Intersection(a, b);
  // Disjoint rectangles give a negative width or height here, clamped to zero area.
  return std::max<std::int64_t>(Width(common), 0) * std::max<std::int64_t>(Height(common), 0);
}

// Squared distance between the nearest points of two rectangles; 0 when they touch or overlap.
std::int64_t DistanceSquared(const ScreenRect& a, const ScreenRect& b) {
  // Either gap is positive only when the rectangles are apart on that axis; a.Right 100 and b.Left
  // 130 give dx 30.
  const std::int64_t dx =
      std::max<std::int64_t>({std::int64_t{b.Left} - a.Right, std::int64_t{a.Left} - b.Right, 0});
  const std::int64_t dy =
      std::max<std::int64_t>({std::int64_t{b.Top} - a.Bottom, std::int64_t{a.Top} - b.Bottom, 0});
  return dx * dx + dy * dy;
}

// The work area that shares the most with the window, or, when it touches none, the closest.
const ScreenRect& NearestWorkArea(const ScreenRect& window, const std::vector<ScreenRect>& workAreas) {
  const ScreenRect* nearest = &workAreas.front();
  // Starting below zero makes the first area win even with no overlap.
  std::int64_t bestOverlap = -1;
  std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
  for (const ScreenRect& area : workAreas) {
    const std::int64_t overlap = OverlapArea(window, area);
    const std::int64_t distance = DistanceSquared(window, area);
    // Distance decides only among areas the window does not overlap at all.
    if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && distance < bestDistance)) {
      nearest = &area;
      bestOverlap = overlap;
      bestDistance = distance;
    }
  }
  return *nearest;
}

// The start of a span of the given length moved the shortest way into [low, high); the low
// end wins when the span is longer.
std::int32_t ClampInto(std::int32_t start, std::int64_t length, std::int32_t low, std::int32_t high) {
  // Start 1900, length 400 in [0, 1920): min(1900, 1520) gives 1520; the max taken after it makes
  // the low end win for an overlong span.
  std::int64_t placed = std::min<std::int64_t>(start, std::int64_t{high} - length);
  placed = std::max<std::int64_t>(placed, low);
  return static_cast<std::int32_t>(placed);
}

}  // namespace

bool CaptionReachable(const ScreenRect& caption, const std::vector<ScreenRect>& workAreas,
                      std::int32_t minimumCaptionWidth) {
  // Capping at the caption's own width lets a narrow caption bar pass when it is shown whole.
  const std::int64_t wanted = std::min<std::int64_t>(minimumCaptionWidth, Width(caption));
  return std::any_of(workAreas.begin(), workAreas.end(), [&](const ScreenRect& area) {
    const ScreenRect shown = Intersection(caption, area);
    return Height(shown) == Height(caption) && Width(shown) >= wanted && Width(shown) > 0;
  });
}

WindowPosition PlaceDialog(const DialogFrame& saved, const std::vector<ScreenRect>& workAreas,
                           std::int32_t minimumCaptionWidth) {
  const WindowPosition kept{saved.Window.Left, saved.Window.Top};
  // An empty list also keeps NearestWorkArea from calling front() on nothing.
  if (workAreas.empty() || CaptionReachable(saved.Caption, workAreas, minimumCaptionWidth)) return kept;
  const ScreenRect& area = NearestWorkArea(saved.Window, workAreas);
  return WindowPosition{ClampInto(saved.Window.Left, Width(saved.Window), area.Left, area.Right),
                        ClampInto(saved.Window.Top, Height(saved.Window), area.Top, area.Bottom)};
}
