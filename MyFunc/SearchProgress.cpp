/*
 * Forwards each progress report to the installed sink, if any; installing another sink replaces
 * it.
 */
#include "MyFunc/SearchProgress.h"

#include <utility>

namespace {

// Built on first call, so it exists before any report.
std::function<void(double)>& ProgressSink() {
  static std::function<void(double)> sink;
  return sink;
}

}  // namespace

void ReportSearchProgress(double fractionDone) {
  const auto& sink = ProgressSink();
  if (sink) sink(fractionDone);
}

void SetSearchProgressSink(std::function<void(double fractionDone)> sink) {
  ProgressSink() = std::move(sink);
}
