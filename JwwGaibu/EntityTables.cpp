/*
 * Shared entity steps: AddEntityRef keeps the file order, StampAttributes copies the running
 * attributes and ZFlags into a header, and FinishEntity clears the one-shot state afterwards.
 */
#include "JwwGaibu/EntityTables.h"

void AddEntityRef(std::int32_t kind, std::int32_t index) {
  Drawing().EntityOrder.Append() = EntityRef{kind, index};
}

void StampAttributes(EntityAttributes& header) {
  const DrawingState& d = Drawing();
  const CurrentAttributes& current = d.Current;
  header = EntityAttributes{current.CurEntityFlags, current.CurGroup,     current.CurLayer, current.CurColor,
                            current.CurLineType,    current.CurLineWidth, d.ZFlags};
}

void FinishEntity() {
  DrawingState& d = Drawing();
  d.ZFlags = 0;
  d.InCurve = false;
  d.MsgPending = false;
}
