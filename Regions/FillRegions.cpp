#include "Regions/FillRegions.h"

RegionAnswer RegionFiller::Fill(const std::vector<RegionLine>& lines, const RegionOptions& options) {
  meter_.Start(options, lines.size());
  sweepFromCorners_ = options.SweepFromCorners;
  RegionAnswer answer;
  const bool finished = KeepLines(lines) && ClusterEndpoints() && FindJunctions() && BuildChainGraph() && CirculateFlow(options.Seed) &&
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
