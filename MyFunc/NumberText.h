// Number text of the answer file: integers in plain decimal, reals with 15 significant digits.
#pragma once

#include <cstdint>
#include <string>

// Appends the decimal text of value ("-" when negative, no leading zeros).
void AppendIntText(std::string& out, std::int64_t value);

// Appends the real number text: rounded to 15 significant digits, trailing zeros dropped,
// fixed notation for rounded magnitudes from 0.0001 to below 1E15, else the short exponent
// form ("1E-5", "1.23456789012346E15"); "0" for either zero.
void AppendRealText(std::string& out, double value);
std::string RealToText(double value);
