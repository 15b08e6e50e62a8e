/*
 * Entry points that fill regions from line segments: each call makes a fresh RegionFiller, whose
 * Fill starts the meter, keeps only usable lines and hands them to FillKeptLines, which runs the
 * phases in order. Triangles reach a sink; AnswerSink gathers them into a vector that AnswerOf
 * returns only when the status is Filled.
 */
#include "Regions/FillRegions.h"

#include <utility>

namespace {

// The triangles kept in the answer's own list.
class AnswerSink final : public RegionTriangleSink {
 public:
  explicit AnswerSink(std::vector<RegionTriangle>& triangles) : triangles_(triangles) {}
  // Reserving the announced count lets each Take append without regrowing the list.
  void Expect(std::size_t count) override { triangles_.reserve(count); }
  void Take(const RegionTriangle& triangle) override { triangles_.push_back(triangle); }

 private:
  std::vector<RegionTriangle>& triangles_;
};

// Unless the status is Filled, the triangles gathered so far are dropped and only the status is
// returned.
RegionAnswer AnswerOf(RegionStatus status, std::vector<RegionTriangle>&& triangles) {
  RegionAnswer answer;
  answer.Status = status;
  if (status == RegionStatus::Filled) answer.Triangles = std::move(triangles);
  return answer;
}

}  // namespace

RegionAnswer RegionFiller::Fill(const std::vector<RegionLine>& lines, const RegionOptions& options) {
  meter_.Start(options, lines.size());
  std::vector<RegionTriangle> triangles;
  AnswerSink sink(triangles);
  lines_.clear();
  lines_.reserve(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // A stop by the meter here returns its failure status with no triangles.
    if (!meter_.SpendOnItem(k)) return AnswerOf(meter_.Failure(), {});
    if (Usable(lines[k])) lines_.push_back(lines[k]);
  }
  const RegionStatus status = FillKeptLines(options, sink);
  return AnswerOf(status, std::move(triangles));
}

RegionStatus RegionFiller::Fill(std::vector<RegionLine>&& lines, const RegionOptions& options,
                                RegionTriangleSink& sink) {
  meter_.Start(options, lines.size());
  lines_ = std::move(lines);
  std::size_t kept = 0;
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    if (!meter_.SpendOnItem(k)) return meter_.Failure();
    if (Usable(lines_[k])) lines_[kept++] = lines_[k];
  }
  lines_.resize(kept);
  return FillKeptLines(options, sink);
}

RegionStatus RegionFiller::FillKeptLines(const RegionOptions& options, RegionTriangleSink& sink) {
  sweepFromCorners_ = options.SweepFromCorners;
  // Each phase reads what the earlier ones left, and && stops at the first one that returns false.
  const bool finished = SortLinesInSpace() && ClusterEndpoints() && FindJunctions() && BuildChainGraph() &&
                        CirculateFlow(options.Seed) && SplitAtCrossings() && BuildFaceMap() &&
                        NestComponents() && CollectRegions();
  if (!finished || !TriangulateRegions(sink)) return meter_.Failure();
  // Finishing with no triangles given out is NothingToFill rather than Filled.
  return answerTriangles_ == 0 ? RegionStatus::NothingToFill : RegionStatus::Filled;
}

RegionAnswer FillRegions(const std::vector<RegionLine>& lines, const RegionOptions& options) {
  RegionFiller filler;
  return filler.Fill(lines, options);
}

RegionAnswer FillRegions(std::vector<RegionLine>&& lines, const RegionOptions& options) {
  std::vector<RegionTriangle> triangles;
  AnswerSink sink(triangles);
  RegionFiller filler;
  const RegionStatus status = filler.Fill(std::move(lines), options, sink);
  return AnswerOf(status, std::move(triangles));
}

RegionStatus FillRegions(std::vector<RegionLine>&& lines, RegionTriangleSink& sink,
                         const RegionOptions& options) {
  RegionFiller filler;
  return filler.Fill(std::move(lines), options, sink);
}
