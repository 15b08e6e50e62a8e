#include "Unit1/HeadlessView.h"

void HeadlessView::FillColorList(const std::vector<std::string>& items) {
  items_ = items;
  selectedIndex_ = -1;
}

// Like a drop-down list: an index outside the items selects nothing.
void HeadlessView::SelectColorIndex(std::int32_t index) {
  const bool inList = index >= 0 && index < static_cast<std::int32_t>(items_.size());
  selectedIndex_ = inList ? index : -1;
}

bool HeadlessView::PickColor(std::int32_t& /*color*/) { return false; }
