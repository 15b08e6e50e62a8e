// The integers of the indexed search, named for what they number. Each is the plain integer
// its tables store, so the names cost nothing at run time.
#pragma once

#include <cstdint>

// A line of the search, numbered in the spatial order of SpatialLines (0 ... Count() - 1).
using LineIndex = std::int32_t;
// A line's place in the drawing's line table, which fixes the order of discovery.
using TableIndex = std::int32_t;
// A grid cell in use, numbered densely in the order its first endpoint was filed (CellTable).
using CellIndex = std::int32_t;
// An entry of the list of found triangles.
using TriangleIndex = std::int32_t;
// A place in the lines that EndpointIndex files cell after cell.
using CellEntry = std::uint32_t;

// Which end of a line: its start point or its end point.
enum class LineEnd : std::uint8_t { Start = 0, End = 1 };
