// Finding every closed triangle among the drawing's line segments: what a search reads, the
// orientation and duplicate tests every search uses, and the plain reference search
// (PlainTriangleSearch.cpp) that the indexed search the form runs must equal.
#pragma once

#include <array>

#include "JwwGaibu/DrawingState.h"
#include "Unit1/TriangleList.h"

// What a search reads: the line table, the layer-group scales and whether "bz" was given.
struct SearchInput {
  const GrowableTable<LineRec>& Lines;
  const std::array<double, kLayerGroupCount>& GroupScale;
  bool BzSeen;
};

// True when the triangle is counter-clockwise (y up) or of zero area, by the exact sign of its
// orientation; false when clockwise or when a coordinate is not finite.
bool IsCounterClockwise(const TriangleRec& triangle);

// True when no stored triangle has the candidate's three points in the same cyclic order.
bool IsNewTriangle(const TriangleList& stored, const TriangleRec& candidate);

// The plain search: every line i against every line j against every line k. It is the
// reference that defines the answer: triangles in order of discovery (i, then j, then k),
// counter-clockwise, each once. Appends to triangles; false when Escape stopped it.
bool FindTrianglesPlain(const SearchInput& input, TriangleList& triangles);
