// Names the rows of a parameterised test by their label (letters, digits and underscores).
#pragma once

#include <gtest/gtest.h>

#include <string>

struct ByLabel {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& row) const {
    return row.param.label;
  }
};
