// The replaceable answer of EscPressed, shared by its portable and Windows versions.
#pragma once

#include <functional>

std::function<bool()>& EscapeProbe();
