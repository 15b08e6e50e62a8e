/*
 * Portable Escape poll: a set probe answers, otherwise always false.
 */
#include "MyFunc/EscKey.h"

#include <utility>

#include "MyFunc/EscProbe.h"

bool EscPressed() {
  const auto& probe = EscapeProbe();
  return probe ? probe() : false;
}
