#include "MyFunc/EscKey.h"

#include "MyFunc/EscProbe.h"
#include "MyFunc/WinApi.h"

// The high bit of the answer says the key is down now; the "pressed since" bit is not used,
// so a press already released is not seen.
bool EscPressed() {
  const auto& probe = EscapeProbe();
  if (probe) return probe();
  return (static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)) & 0x8000u) != 0;
}
