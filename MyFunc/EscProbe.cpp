/*
 * One process-wide probe, consulted by both EscPressed versions and replaced by SetEscapeProbe.
 */
#include "MyFunc/EscProbe.h"

#include <utility>

#include "MyFunc/EscKey.h"

std::function<bool()>& EscapeProbe() {
  static std::function<bool()> probe;
  return probe;
}

void SetEscapeProbe(std::function<bool()> probe) { EscapeProbe() = std::move(probe); }
