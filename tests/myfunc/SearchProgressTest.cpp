/*
 * Checks the single progress sink that ReportSearchProgress forwards fractions to: a report
 * reaches nothing until SetSearchProgressSink installs a callable, and stops reaching it once
 * nullptr or another sink takes its place. TearDown removes the sink so this shared state never
 * carries into the next test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MyFunc/SearchProgress.h"

namespace {

class SearchProgressTest : public ::testing::Test {
 protected:
  void TearDown() override { SetSearchProgressSink(nullptr); }

  // The lambda holds a reference to the caller's vector, so the vector must outlive the sink;
  // removing the sink in TearDown keeps that true.
  std::function<void(double)> Recorder(std::vector<double>& into) {
    return [&into](double fraction) { into.push_back(fraction); };
  }
};

TEST_F(SearchProgressTest, TheInstalledSinkGetsEveryReportInOrderAndNothingOnceRemoved) {
  ReportSearchProgress(0.1);  // no sink yet: goes nowhere
  std::vector<double> seen;
  SetSearchProgressSink(Recorder(seen));
  ReportSearchProgress(0.0);
  ReportSearchProgress(0.25);
  ReportSearchProgress(0.999);
  SetSearchProgressSink(nullptr);
  ReportSearchProgress(0.5);
  EXPECT_EQ(seen, (std::vector<double>{0.0, 0.25, 0.999}));
}

TEST_F(SearchProgressTest, ANewSinkReplacesTheOld) {
  std::vector<double> first;
  std::vector<double> second;
  SetSearchProgressSink(Recorder(first));
  ReportSearchProgress(0.5);
  SetSearchProgressSink(Recorder(second));
  ReportSearchProgress(0.75);
  EXPECT_EQ(first, (std::vector<double>{0.5}));
  EXPECT_EQ(second, (std::vector<double>{0.75}));
}

}  // namespace
