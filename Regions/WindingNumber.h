// Winding numbers of the random circulation, modulo the prime 2^61 - 1.
#pragma once

#include <cstdint>

inline constexpr std::uint64_t kWindingPrime = (std::uint64_t{1} << 61) - 1;

inline std::uint64_t WindingAdd(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t sum = a + b;
  return sum >= kWindingPrime ? sum - kWindingPrime : sum;
}

inline std::uint64_t WindingNegate(std::uint64_t a) { return a == 0 ? 0 : kWindingPrime - a; }
