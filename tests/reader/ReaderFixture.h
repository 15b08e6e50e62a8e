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
#include "TestSupport.h"

// Lines go to ParseRecord one by one, in order, so state that an earlier line sets (colour, curve,
// z-flags, a pending "msg") is in force for the later ones. A RealOverflow thrown by ParseRecord
// leaves the loop and skips the remaining lines.
inline void ParseLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) ParseRecord(line);
}

inline const DrawingState& State() {
  return Drawing();
}

using ReaderTest = FreshDrawing;
template <typename Case>
using ReaderCaseTest = FreshDrawingWithParam<Case>;

// Equality and printing let EXPECT_EQ compare whole vectors of EntityRef by Kind and Index and
// show them on failure.
inline bool operator==(const EntityRef& a, const EntityRef& b) {
  return a.Kind == b.Kind && a.Index == b.Index;
}
inline std::ostream& operator<<(std::ostream& out, const EntityRef& ref) {
  return out << "(" << ref.Kind << ", " << ref.Index << ")";
}

// Copies EntityOrder into a vector so a test can check the full order with one comparison.
inline std::vector<EntityRef> EntityOrderOf(const DrawingState& d) {
  return std::vector<EntityRef>(d.EntityOrder.begin(), d.EntityOrder.end());
}
