// Feeds whole exchange files to the reader: each input is written to one temporary file and
// read with ReadExchangeFile into a fresh drawing state, exactly as a run reads the host's
// file. Besides the sanitizers' own checks, the drawing state must hold together afterwards:
// every stored entity is listed once in EntityOrder, in its table's order, and every table
// keeps its growth rule.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "JwwGaibu/DrawingState.h"
#include "JwwGaibu/ExchangeReader.h"

namespace {

const std::filesystem::path& InputPath() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kelvaro-fuzz-reader-" + std::to_string(getpid()) + ".txt");
  return path;
}

void WriteInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(InputPath().c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "drawing state broken: %s\n", what);
  std::abort();
}

template <typename Entry>
void CheckGrowth(const GrowableTable<Entry>& table, const char* name) {
  const std::int32_t count = table.Count();
  Require(count >= 0, name);
  const std::int32_t expected = count == 0 ? 0 : ((count + 999) / 1000) * 1000;
  Require(table.Capacity() == expected, name);
}

std::int32_t CountOfKind(const DrawingState& d, std::int32_t kind) {
  switch (kind) {
    case kLineKind: return d.LineTable.Count();
    case kCircleKind: return d.CircleTable.Count();
    case kCircleExKind: return d.CircleExTable.Count();
    case kTextKind: return d.TextTable.Count();
    case kPtKind: return d.PtTable.Count();
    case kPtExKind: return d.PtExTable.Count();
    case kMsgTextKind: return d.MsgTextTable.Count();
    case kBlockKind: return d.BlockTable.Count();
    case kSolid2Kind: return d.Solid2Table.Count();
    case kSolid3Kind: return d.Solid3Table.Count();
    case kSolid4Kind: return d.Solid4Table.Count();
    case kSolidScKind: return d.SolidScTable.Count();
    case kSolidSeKind: return d.SolidSeTable.Count();
    case kSolidSoKind: return d.SolidSoTable.Count();
    case kSolidSgKind: return d.SolidSgTable.Count();
    default: return -1;
  }
}

void CheckDrawing(const DrawingState& d) {
  CheckGrowth(d.EntityOrder, "EntityOrder growth");
  CheckGrowth(d.LineTable, "LineTable growth");
  CheckGrowth(d.TextTable, "TextTable growth");
  CheckGrowth(d.Solid3Table, "Solid3Table growth");
  Require(d.OutputLines.Count() == 0, "the reader queued answer lines");

  // Entities of each kind appear in EntityOrder with the indices 0, 1, 2 ... of their table.
  std::int32_t seen[16] = {};
  for (const EntityRef& ref : d.EntityOrder) {
    Require(ref.Kind >= kLineKind && ref.Kind <= kSolidSgKind, "EntityOrder kind out of range");
    Require(ref.Index == seen[ref.Kind], "EntityOrder index out of table order");
    ++seen[ref.Kind];
  }
  for (std::int32_t kind = kLineKind; kind <= kSolidSgKind; ++kind) {
    Require(seen[kind] == CountOfKind(d, kind), "entity not listed in EntityOrder");
  }

  Require(d.LayerGroupStates.size() == kLayerGroupCount, "layer-group table size");
  Require(d.LayerStates.size() == kLayerGroupCount * kLayersPerGroup, "layer table size");
  Require(d.PointTable.size() == kPointTableSize && !d.PointTable[0].Used, "point table");
  Require(d.PointCount >= 0, "point count");
  Require(d.Current.CurGroup >= 0 && d.Current.CurGroup < kLayerGroupCount, "current layer group");
  Require(d.Current.CurLayer >= 0 && d.Current.CurLayer < kLayersPerGroup, "current layer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteInput(data, size);
  ResetDrawing();
  ReadExchangeFile(InputPath());
  CheckDrawing(Drawing());
  FreeDrawing();
  return 0;
}
