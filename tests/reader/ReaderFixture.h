// Shared set-up of the reader tests: a fresh drawing, and lines fed to ParseRecord.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "JwwGaibu/ExchangeReader.h"

inline void ParseLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) ParseRecord(line);
}

inline const DrawingState& State() {
  return Drawing();
}

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetDrawing(); }
  void TearDown() override { FreeDrawing(); }
};

template <typename Case>
class ReaderCaseTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ResetDrawing(); }
  void TearDown() override { FreeDrawing(); }
};

// Row names of parameterised tables: the case's name field.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

inline bool operator==(const EntityRef& a, const EntityRef& b) {
  return a.Kind == b.Kind && a.Index == b.Index;
}
inline std::ostream& operator<<(std::ostream& out, const EntityRef& ref) {
  return out << "(" << ref.Kind << ", " << ref.Index << ")";
}

inline std::vector<EntityRef> EntityOrderOf(const DrawingState& d) {
  return std::vector<EntityRef>(d.EntityOrder.begin(), d.EntityOrder.end());
}
