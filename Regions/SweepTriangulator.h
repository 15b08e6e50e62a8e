// Triangulation of one large region by a sweep: a line sweeps down over the corners of the
// outer ring and the holes, adding diagonals that cut the region into pieces monotone in y;
// each piece is then triangulated from the top down with a stack. Time n log n in the corners,
// whatever their shape (ear clipping may take time quadratic in them). Every decision is an
// exact orientation.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "Regions/RegionTypes.h"
#include "Regions/WorkMeter.h"

class SweepTriangulator {
 public:
  using Triangle = std::array<int, 3>;  // node indexes, counter-clockwise

  // Appends the triangles of the region: outer ring counter-clockwise, hole rings clockwise,
  // node indexes into points. False when the meter stopped it or the rings were inconsistent.
  bool Triangulate(const std::vector<RegionPoint>& points, const std::vector<int>& outer,
                   const std::vector<std::vector<int>>& holes, WorkMeter& meter,
                   std::vector<Triangle>& triangles);

 private:
  // A corner of a ring; its edge runs to Next. The region lies left of every edge.
  struct Corner {
    int Node;
    int Prev, Next;
  };
  enum class Kind : std::uint8_t { Start, Split, End, Merge, Regular };

  // The order of the sweep, exact and total: higher first, then further west, then the
  // corner's number.
  bool Above(int a, int b) const;
  // Orders the downward edges that cross the sweep line from west to east; a negative number
  // -1 - c stands for the point of corner c.
  struct WestToEast {
    const SweepTriangulator* owner;
    bool operator()(int a, int b) const;
  };

  void AddRing(const std::vector<int>& ring);
  Kind KindOf(int corner) const;
  bool Sweep(WorkMeter& meter);
  int EdgeWestOf(int corner) const;
  void AddDiagonal(int a, int b);
  bool SortDiagonals(WorkMeter& meter);
  bool TracePieces(WorkMeter& meter, std::vector<Triangle>& triangles);
  bool TriangulatePiece(std::vector<Triangle>& triangles);
  void Emit(int a, int b, int c, std::vector<Triangle>& triangles) const;
  RegionPoint At(int corner) const {
    return (*points_)[static_cast<std::size_t>(corners_[static_cast<std::size_t>(corner)].Node)];
  }
  const Corner& C(int corner) const { return corners_[static_cast<std::size_t>(corner)]; }

  const std::vector<RegionPoint>* points_ = nullptr;
  std::vector<Corner> corners_;
  std::vector<int> order_;   // corners in sweep order
  std::vector<int> helper_;  // per downward edge (by its upper corner)
  std::vector<Kind> kind_;
  std::set<int, WestToEast> status_{WestToEast{this}};
  std::vector<std::pair<int, int>> diagonals_;  // both directions
  std::vector<std::size_t> diagonalStart_;      // per corner: its diagonals, counter-clockwise from its edge
  std::vector<int> diagonalTo_;
  std::vector<char> edgeDone_;      // per corner: its ring edge traced
  std::vector<char> diagonalDone_;  // per entry of diagonalTo_
  std::vector<int> piece_;
  std::vector<int> pieceOrder_;
  std::vector<char> onLeftChain_;
  std::vector<int> stack_;
};
