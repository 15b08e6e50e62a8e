// The exact orientation of three points by floating-point expansions, for the tests: an
// arithmetic of its own, independent of the product's predicate. Exact as long as no product of
// coordinate differences overflows or falls below the normal range (magnitudes of about 1e-140
// to 1e140 are safe).
#pragma once

#include <utility>
#include <vector>

namespace exact {

// a + b as the rounded sum and its exact error.
inline std::pair<double, double> TwoSum(double a, double b) {
  const double sum = a + b;
  const double bPart = sum - a;
  const double aPart = sum - bPart;
  return {sum, (a - aPart) + (b - bPart)};
}

// a * b as the rounded product and its exact error (halves by Dekker's split).
inline std::pair<double, double> TwoProduct(double a, double b) {
  const auto split = [](double v) {
    const double c = 134217729.0 * v;  // 2^27 + 1
    const double high = c - (c - v);
    return std::pair<double, double>{high, v - high};
  };
  const double product = a * b;
  const auto [aHigh, aLow] = split(a);
  const auto [bHigh, bLow] = split(b);
  const double error = ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
  return {product, error};
}

// The exact sum of the terms, kept as non-overlapping components of growing magnitude; its sign
// is the sign of the largest non-zero component.
inline int SignOfSum(const std::vector<double>& terms) {
  std::vector<double> components;
  for (double term : terms) {
    for (double& component : components) {
      const auto [sum, error] = TwoSum(term, component);
      component = error;
      term = sum;
    }
    components.push_back(term);
  }
  for (auto c = components.rbegin(); c != components.rend(); ++c) {
    if (*c != 0.0) return *c > 0.0 ? 1 : -1;
  }
  return 0;
}

// +1 counter-clockwise, -1 clockwise, 0 on one line: the sign of
// (bx - ax)(cy - ay) - (by - ay)(cx - ax), computed without rounding.
inline int OrientationSign(double ax, double ay, double bx, double by, double cx, double cy) {
  const auto [p, pe] = TwoSum(bx, -ax);
  const auto [q, qe] = TwoSum(cy, -ay);
  const auto [r, re] = TwoSum(by, -ay);
  const auto [s, se] = TwoSum(cx, -ax);
  std::vector<double> terms;
  const auto addProduct = [&](double u, double v, double sign) {
    const auto [product, error] = TwoProduct(u, v);
    terms.push_back(sign * product);
    terms.push_back(sign * error);
  };
  for (const double left : {p, pe}) {
    for (const double right : {q, qe}) addProduct(left, right, 1.0);
  }
  for (const double left : {r, re}) {
    for (const double right : {s, se}) addProduct(left, right, -1.0);
  }
  return SignOfSum(terms);
}

}  // namespace exact
