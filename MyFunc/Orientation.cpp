#include "MyFunc/Orientation.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// A rounded determinant is trusted when it is farther from 0 than this many times the sum of
// the magnitudes of its two products: the bound on the error of two rounded differences, one
// product each and one subtraction, (3 + 16 eps) eps with eps = 2^-53.
constexpr double kEpsilon = 0x1p-53;
constexpr double kRelativeErrorBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
// Below this the products may have lost bits to gradual underflow, which the bound above does
// not cover; such tiny determinants go to the exact path.
constexpr double kSmallestTrustedSum = 0x1p-900;

int SignOf(double value) { return (value > 0.0) - (value < 0.0); }

// The sign from rounded arithmetic when it is certain, else 2.
int FilteredSign(double ax, double ay, double bx, double by, double cx, double cy) {
  const double left = (bx - ax) * (cy - ay);
  const double right = (by - ay) * (cx - ax);
  const double determinant = left - right;
  const double magnitudeSum = std::fabs(left) + std::fabs(right);
  if (!std::isfinite(determinant) || !std::isfinite(magnitudeSum)) return 2;
  if (magnitudeSum < kSmallestTrustedSum) return 2;
  if (std::fabs(determinant) > kRelativeErrorBound * magnitudeSum) return SignOf(determinant);
  return 2;
}

// Whether a - b was computed without rounding (the two-sum error is zero).
bool ExactDifference(double a, double b, double difference) {
  const double bPart = difference - a;
  const double aPart = difference - bPart;
  return (a - aPart) + (-b - bPart) == 0.0;
}

// Whether a * b was computed without rounding: by Dekker's split the product of the halves
// adds up to it with nothing left over. Far from overflow and underflow only, where the split
// itself is exact.
bool ExactProduct(double a, double b, double product) {
  const bool farFromUnderflow = product != 0.0 ? std::fabs(product) > 1e-290 : (a == 0.0 || b == 0.0);
  if (!(std::fabs(a) < 1e150 && std::fabs(b) < 1e150 && farFromUnderflow)) return false;
  const auto split = [](double v, double& high, double& low) {
    const double c = 134217729.0 * v;  // 2^27 + 1
    high = c - (c - v);
    low = v - high;
  };
  double aHigh, aLow, bHigh, bLow;
  split(a, aHigh, aLow);
  split(b, bHigh, bLow);
  return ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow == 0.0;
}

// The sign when the two differences and both products happen to be exact, as they are for
// the short coordinates drawings mostly have; else 2. Points on one line end up here instead of
// on the slow exact path.
int ShortCoordinateSign(double ax, double ay, double bx, double by, double cx, double cy) {
  const double ux = bx - ax, uy = by - ay, vx = cx - ax, vy = cy - ay;
  if (!ExactDifference(bx, ax, ux) || !ExactDifference(by, ay, uy) || !ExactDifference(cx, ax, vx) ||
      !ExactDifference(cy, ay, vy)) {
    return 2;
  }
  const double left = ux * vy, right = uy * vx;
  if (!ExactProduct(ux, vy, left) || !ExactProduct(uy, vx, right)) return 2;
  return (left > right) - (left < right);
}

// A finite double as an integer times a power of two: value = Mantissa * 2^Exponent, with
// |Mantissa| < 2^53.
struct ScaledInteger {
  std::uint64_t Mantissa;  // magnitude
  int Exponent;
  int Sign;  // -1, 0 or +1
};

ScaledInteger Decompose(double value) {
  if (value == 0.0) return ScaledInteger{0, 0, 0};
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  return ScaledInteger{static_cast<std::uint64_t>(std::ldexp(fraction, 53)), exponent - 53, value > 0.0 ? 1 : -1};
}

// An unsigned integer wide enough for a product of two finite doubles put over the smallest
// exponent of six: 2 * (53 + 2097) bits and a few bits of carry.
class WideUnsigned {
 public:
  // Adds a * b * 2^shift.
  void AddProduct(std::uint64_t a, std::uint64_t b, int shift) {
    std::uint32_t product[4] = {};
    const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    AddAt(product, 0, aLow * bLow);
    AddAt(product, 1, aLow * bHigh);
    AddAt(product, 1, aHigh * bLow);
    AddAt(product, 2, aHigh * bHigh);
    const int limbShift = shift / 32;
    const int bitShift = shift % 32;
    std::uint64_t carry = 0;
    for (int n = 0; n < 5 || carry != 0; ++n) {
      const std::uint64_t piece = ShiftedLimb(product, n, bitShift);
      const std::uint64_t sum = std::uint64_t{limbs_[static_cast<std::size_t>(limbShift + n)]} + piece + carry;
      limbs_[static_cast<std::size_t>(limbShift + n)] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
  }

  // -1, 0 or +1 as this is below, equal to or above other.
  int Compare(const WideUnsigned& other) const {
    for (std::size_t n = kLimbs; n-- > 0;) {
      if (limbs_[n] != other.limbs_[n]) return limbs_[n] < other.limbs_[n] ? -1 : 1;
    }
    return 0;
  }

 private:
  static constexpr std::size_t kLimbs = 140;

  // Adds value at limb `at` of a four-limb number.
  static void AddAt(std::uint32_t (&number)[4], int at, std::uint64_t value) {
    for (int n = at; n < 4 && value != 0; ++n) {
      const std::uint64_t sum = std::uint64_t{number[n]} + (value & 0xFFFFFFFFu);
      number[n] = static_cast<std::uint32_t>(sum);
      value = (value >> 32) + (sum >> 32);
    }
  }

  // Limb n of the four-limb number shifted left by bitShift (0 to 31) bits.
  static std::uint64_t ShiftedLimb(const std::uint32_t (&number)[4], int n, int bitShift) {
    const std::uint64_t low = n < 4 ? number[n] : 0;
    const std::uint64_t below = (n >= 1 && n <= 4) ? number[n - 1] : 0;
    if (bitShift == 0) return low;
    return ((low << bitShift) | (below >> (32 - bitShift))) & 0xFFFFFFFFu;
  }

  std::array<std::uint32_t, kLimbs> limbs_{};
};

// The determinant expanded into six products of coordinates,
//   bx cy + by ax + ay cx - bx ay - ax cy - by cx,
// each an exact integer once every coordinate is put over the smallest exponent among them.
// The positive and the negative products are summed apart and compared.
int ExactSign(double ax, double ay, double bx, double by, double cx, double cy) {
  const ScaledInteger a[2] = {Decompose(ax), Decompose(ay)};
  const ScaledInteger b[2] = {Decompose(bx), Decompose(by)};
  const ScaledInteger c[2] = {Decompose(cx), Decompose(cy)};
  int lowest = 0;
  bool any = false;
  for (const ScaledInteger* v : {&a[0], &a[1], &b[0], &b[1], &c[0], &c[1]}) {
    if (v->Sign == 0) continue;
    lowest = any ? std::min(lowest, v->Exponent) : v->Exponent;
    any = true;
  }
  if (!any) return 0;
  WideUnsigned positive, negative;
  const auto add = [&](const ScaledInteger& p, const ScaledInteger& q, int termSign) {
    const int sign = p.Sign * q.Sign * termSign;
    if (sign == 0) return;
    (sign > 0 ? positive : negative).AddProduct(p.Mantissa, q.Mantissa, p.Exponent + q.Exponent - 2 * lowest);
  };
  add(b[0], c[1], +1);
  add(b[1], a[0], +1);
  add(a[1], c[0], +1);
  add(b[0], a[1], -1);
  add(a[0], c[1], -1);
  add(b[1], c[0], -1);
  return positive.Compare(negative);
}

}  // namespace

int OrientationSign(double ax, double ay, double bx, double by, double cx, double cy) {
  for (const double v : {ax, ay, bx, by, cx, cy}) {
    if (!std::isfinite(v)) return 0;
  }
  const int filtered = FilteredSign(ax, ay, bx, by, cx, cy);
  if (filtered != 2) return filtered;
  const int shortSign = ShortCoordinateSign(ax, ay, bx, by, cx, cy);
  return shortSign != 2 ? shortSign : ExactSign(ax, ay, bx, by, cx, cy);
}
