// The fill of every closed region, run on the lines that the triangle search takes.
#pragma once

#include <vector>

#include "Regions/RegionTypes.h"
#include "Unit1/TriangleSearch.h"

enum class RegionSearchResult {
  Filled,         // triangles appended
  NothingToFill,  // no line closes a region
  TooComplex,     // the drawing is beyond the fill's work budget
  Escaped,        // the user held Escape
};

// The usable lines in the common unit of all layer groups, exactly as the triangle search
// compares them, each with its index in the line table: what the fill takes.
std::vector<RegionLine> RegionLinesOf(const SearchInput& input);

// Fills every enclosed region among the usable lines, each line in the common unit of all layer
// groups exactly as the triangle search compares it, and appends the regions' triangles in the
// order of the answer. A region that is a lone triangle comes out as the triangle search gives
// it. Appends nothing unless the result is Filled.
RegionSearchResult FindRegionTriangles(const SearchInput& input, TriangleList& triangles);
// The same on lines already made by RegionLinesOf, whose memory the fill takes over: the
// caller may give back the line table first.
RegionSearchResult FindRegionTriangles(std::vector<RegionLine>&& lines, TriangleList& triangles);
