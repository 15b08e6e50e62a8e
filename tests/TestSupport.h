// What the GoogleTest suites share: row names and printers for tables of cases, a fresh
// drawing state for each test, and the answer-format check as an expectation. The message
// texts and the check itself are in AnswerFormat.h, which the fuzz targets use too.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "AnswerFormat.h"
#include "JwwGaibu/DrawingState.h"
#include "MyFunc/EscKey.h"

// Names the rows of a table of cases by each case's name (letters, digits and underscores).
struct ByName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& row) const {
    return row.param.name;
  }
};

// Declares the printer of a table's case type: a failed row is shown by its name instead of
// as raw bytes. GoogleTest finds PrintTo beside the type, so each type needs its own.
#define PRINT_CASE_BY_NAME(Case)                                             \
  [[maybe_unused]] inline void PrintTo(const Case& row, std::ostream* out) { \
    *out << row.name;                                                        \
  }

// A fresh drawing state for each test, given back after it.
class FreshDrawing : public testing::Test {
 protected:
  void SetUp() override { ResetDrawing(); }
  void TearDown() override { FreeDrawing(); }
};

// A fresh drawing for a search, with Escape not held before and after each test.
class FreshSearch : public FreshDrawing {
 protected:
  void SetUp() override {
    FreshDrawing::SetUp();
    SetEscapeProbe(nullptr);
  }
  void TearDown() override {
    SetEscapeProbe(nullptr);
    FreshDrawing::TearDown();
  }
};

template <typename Case>
class FreshDrawingWithParam : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ResetDrawing(); }
  void TearDown() override { FreeDrawing(); }
};

// The answer file is a file of records the command writes, each ended with CR LF.
inline void ExpectWellFormedAnswer(std::string_view answer) {
  EXPECT_EQ(AnswerFormatFault(answer), "");
}
