#include "Regions/FillRegions.h"

#include <utility>

RegionAnswer RegionFiller::Fill(const std::vector<RegionLine>& lines, const RegionOptions& options) {
  meter_.Start(options, lines.size());
  lines_.clear();
  lines_.reserve(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (!meter_.SpendOnItem(k)) return StoppedAnswer();
    if (Usable(lines[k])) lines_.push_back(lines[k]);
  }
  return FillKeptLines(options);
}

RegionAnswer RegionFiller::Fill(std::vector<RegionLine>&& lines, const RegionOptions& options) {
  meter_.Start(options, lines.size());
  lines_ = std::move(lines);
  std::size_t kept = 0;
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    if (!meter_.SpendOnItem(k)) return StoppedAnswer();
    if (Usable(lines_[k])) lines_[kept++] = lines_[k];
  }
  lines_.resize(kept);
  return FillKeptLines(options);
}

RegionAnswer RegionFiller::StoppedAnswer() const {
  RegionAnswer answer;
  answer.Status = meter_.Failure();
  return answer;
}

RegionAnswer RegionFiller::FillKeptLines(const RegionOptions& options) {
  sweepFromCorners_ = options.SweepFromCorners;
  RegionAnswer answer;
  const bool finished = SortLinesInSpace() && ClusterEndpoints() && FindJunctions() && BuildChainGraph() && CirculateFlow(options.Seed) &&
                        SplitAtCrossings() && BuildFaceMap() && NestComponents() && CollectRegions();
  if (!finished || !TriangulateRegions(answer)) {
    answer.Status = meter_.Failure();
    answer.Triangles.clear();
    return answer;
  }
  answer.Status = answer.Triangles.empty() ? RegionStatus::NothingToFill : RegionStatus::Filled;
  return answer;
}

RegionAnswer FillRegions(const std::vector<RegionLine>& lines, const RegionOptions& options) {
  RegionFiller filler;
  return filler.Fill(lines, options);
}

RegionAnswer FillRegions(std::vector<RegionLine>&& lines, const RegionOptions& options) {
  RegionFiller filler;
  return filler.Fill(std::move(lines), options);
}
