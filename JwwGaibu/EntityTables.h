// The steps every entity record shares: its place in the file order, its attribute header,
// and the one-shot state it clears.
#pragma once

#include <cstdint>

#include "JwwGaibu/DrawingState.h"

// Appends (kind, index) to EntityOrder.
void AddEntityRef(std::int32_t kind, std::int32_t index);

// Fills an entity header from the running attributes and ZFlags.
void StampAttributes(EntityAttributes& header);

// Records the entity in the file order, appends it to its table and stamps its header.
template <typename Record>
Record& AppendEntity(GrowableTable<Record>& table, EntityKind kind) {
  AddEntityRef(kind, table.Count());
  Record& record = table.Append();
  StampAttributes(record.Attr);
  return record;
}

// After every entity other than a line: the z-flags are used up, and a curve or a pending
// "msg" composite ends.
void FinishEntity();
