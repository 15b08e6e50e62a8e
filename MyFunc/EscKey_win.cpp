#include "MyFunc/EscKey.h"

#include "MyFunc/EscProbe.h"
#include "MyFunc/WinApi.h"

namespace {

// The key state as last asked, and the system tick it was asked at.
struct KeyStateAsked {
  ULONGLONG Tick = 0;
  bool Down = false;
};

bool EscapeDownNow() {
  return (static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)) & 0x8000u) != 0;
}

}  // namespace

// The high bit of the answer says the key is down now; the "pressed since" bit is not used,
// so a press already released is not seen. The search calls this millions of times, and
// asking the key state costs a round trip to the window system (several microseconds under
// some systems, seconds over a large search), so the state is asked at most once per tick of
// the system clock (about 16 ms): a press is still seen well within a tenth of a second.
bool EscPressed() {
  const auto& probe = EscapeProbe();
  if (probe) return probe();
  static KeyStateAsked asked;
  const ULONGLONG now = GetTickCount64();
  if (now != asked.Tick || asked.Tick == 0) asked = KeyStateAsked{now, EscapeDownNow()};
  return asked.Down;
}
