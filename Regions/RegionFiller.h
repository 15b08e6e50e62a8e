// The working state of the region fill, kept in one object whose buffers are reused.
#pragma once

#include <cstdint>
#include <vector>

#include "Regions/PointClusters.h"
#include "Regions/PointTree.h"
#include "Regions/RegionTypes.h"
#include "Regions/RingTriangulator.h"
#include "Regions/SegmentGrid.h"
#include "Regions/SweepTriangulator.h"
#include "Regions/WorkMeter.h"

class RegionFiller {
 public:
  RegionAnswer Fill(const std::vector<RegionLine>& lines, const RegionOptions& options);
  // The same in the lines' own memory, which the fill takes over, handing the triangles to the
  // sink (what it took is no answer unless the status is Filled).
  RegionStatus Fill(std::vector<RegionLine>&& lines, const RegionOptions& options, RegionTriangleSink& sink);

 private:
  struct Junction {  // a point that splits a line
    int Line;
    int Node;
    double Key;  // position along the line, growing from its start
  };
  struct ChainEdge {  // a piece of line between two points of the graph of chains
    int A, B;
  };
  struct FaceEdge {  // a piece of a chain edge between crossings, an edge of the face map
    int A, B;
    int Chain;
    std::uint64_t Flow;  // circulation along A -> B
  };
  struct Region {
    int Face;
    std::uint32_t LinesBegin, LinesEnd;          // its input line indexes in regionLines_, sorted, each once
    std::int32_t Lowest;                         // the first of them
    std::uint32_t TrianglesBegin, TrianglesEnd;  // in regionTriangles_
  };

  // FillRegions.cpp
  RegionStatus FillKeptLines(const RegionOptions& options, RegionTriangleSink& sink);
  // Noding.cpp
  static bool Usable(const RegionLine& line);
  bool SortLinesInSpace();
  bool ClusterEndpoints();
  bool DropRepeatedLines();
  bool FindJunctions();
  double TypicalSpacing() const;
  bool BuildChainGraph();
  // ChainFlow.cpp
  bool CirculateFlow(std::uint64_t seed);
  // FaceMap.cpp
  bool SplitAtCrossings();
  template <class Cross, class AddCrossing>
  bool AddCrossingsByQuarters(Cross& cross, AddCrossing& addCrossing);
  bool BuildFaceMap();
  bool SortAroundNodes();
  bool TraceFaces();
  // Enclosure.cpp
  bool NestComponents();
  bool FloodWinding(int component, std::uint64_t outerWinding);
  bool CollectRegions();
  // Answer.cpp
  bool TriangulateRegions(RegionTriangleSink& sink);
  bool TriangulateRegion(Region& region);
  bool AppendLoneTriangle(const Region& region, std::vector<RingTriangulator::Triangle>& triangles);
  void AppendWalk(int face, std::vector<int>& ring) const;

  // Gives a buffer's memory back once its phase is over: the peak is then that of one phase.
  template <class Buffer>
  static void Release(Buffer& buffer) {
    Buffer().swap(buffer);
  }

  std::int32_t InputIndex(int line) const { return lineIndexes_[static_cast<std::size_t>(line)]; }
  int Origin(int half) const { return (half & 1) ? faceEdges_[half >> 1].B : faceEdges_[half >> 1].A; }
  int Destination(int half) const { return Origin(half ^ 1); }

  WorkMeter meter_;
  SegmentGrid grid_;
  PointClusters clusters_;
  PointTree pointTree_;
  std::vector<RegionPoint> points_;  // points to cluster
  std::vector<GridSegment> gridSegments_;
  RingTriangulator triangulator_;
  SweepTriangulator sweepTriangulator_;
  std::size_t sweepFromCorners_ = 0;

  std::vector<RegionLine> lines_;          // finite lines of non-zero length, in Z order, until they are cut
  std::vector<std::int32_t> lineIndexes_;  // their input indexes, from then on
  std::vector<int> endpointNode_;          // two per line: start, end
  std::vector<RegionPoint> nodes_;
  std::vector<Junction> junctions_;
  std::vector<int> shortLines_;  // lines found through the grid, by grid segment
  std::vector<int> longLines_;   // lines that ask the tree of nodes
  std::vector<ChainEdge> chainEdges_;
  std::vector<std::size_t> chainLineStart_;  // lines (positions in lines_) of each chain edge
  std::vector<int> chainLines_;
  std::vector<std::uint64_t> flow_;  // circulation per chain edge, 0 on bridges
  std::vector<std::size_t> adjacencyStart_;
  std::vector<int> adjacency_;
  std::vector<int> parentEdge_;
  std::vector<int> order_;
  std::vector<std::uint64_t> keys_;

  std::vector<Junction> crossings_;  // here Line is a chain edge
  std::vector<FaceEdge> faceEdges_;
  std::vector<std::size_t> halfStart_;  // outgoing half-edges of each node, counter-clockwise
  std::vector<int> halves_;
  std::vector<int> halfPosition_;
  std::vector<int> halfFace_;
  std::vector<int> next_;  // the next half-edge around the same face
  std::vector<int> faceFirstHalf_;
  std::vector<int> faceComponent_;
  std::vector<std::uint64_t> faceWinding_;
  std::vector<char> faceDone_;
  std::vector<int> queue_;
  std::vector<char> faceIsOuter_;
  std::vector<int> nodeComponent_;
  std::vector<int> componentLowest_;  // lowest-leftmost node of each component
  std::vector<int> componentOuterFace_;
  std::vector<std::size_t> holeStart_;  // holes: components listed by the face that holds them
  std::vector<int> holes_;
  std::vector<int> containingFace_;  // per component, -1 for the unbounded face
  std::vector<Region> regions_;
  std::vector<std::int32_t> regionLines_;
  std::vector<RingTriangulator::Triangle> regionTriangles_;  // nodes
  std::size_t answerTriangles_ = 0;
  std::vector<int> ring_;
  std::vector<std::vector<int>> holeRings_;
};
