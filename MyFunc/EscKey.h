// The Escape-key poll by which the user abandons a long search.
#pragma once

#include <functional>

// True while the Escape key is held down at the moment of the call. Waits for nothing
// and processes no window messages.
bool EscPressed();

// Replaces what EscPressed asks (tests and the headless program; the default answers false).
// On Windows the real key state is asked unless a probe was set.
void SetEscapeProbe(std::function<bool()> probe);
