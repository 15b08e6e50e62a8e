// Filling every closed region among line segments.
//
// Endpoints within the point tolerance are one point; a point lying on another line splits it
// there (a T-junction). The lines then form a graph of chains, whose nodes are those points;
// a region is enclosed when some closed chain winds around it. Crossings of lines subdivide
// regions but neither close nor open one; lines on no closed chain take no part.
#pragma once

#include <vector>

#include "Regions/RegionFiller.h"
#include "Regions/RegionTypes.h"

// The triangles of every enclosed region: regions in the order of the lowest input line index
// on their boundary (then the next lowest, and so on), each region's triangles together.
RegionAnswer FillRegions(const std::vector<RegionLine>& lines, const RegionOptions& options = {});
// The same, working in the lines' own memory instead of a copy of them.
RegionAnswer FillRegions(std::vector<RegionLine>&& lines, const RegionOptions& options = {});
// The same, handing the triangles to the sink as they are given out. Unless the status is
// Filled, what the sink took (if anything) is no answer.
RegionStatus FillRegions(std::vector<RegionLine>&& lines, RegionTriangleSink& sink,
                         const RegionOptions& options = {});
