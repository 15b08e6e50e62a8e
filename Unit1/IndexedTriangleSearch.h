// The triangle search that the form runs: it finds its candidate lines through an index of
// line endpoints.
#pragma once

#include "Unit1/TriangleList.h"
#include "Unit1/TriangleSearch.h"

// Gives exactly the answer of FindTrianglesPlain (the same triangles in the same order, vertex
// for vertex, and the same result), looking only at lines that can touch the points in question.
// Escape is polled at every line i and every few thousand steps of work in between; the
// triangles are stored only at the end, so a search stopped before then adds none.
bool FindTrianglesIndexed(const SearchInput& input, TriangleList& triangles);
