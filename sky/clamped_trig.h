// Inverse sine and cosine whose argument is first clamped to [-1, 1], so a
// rounding step past the end of the range gives the end angle, not NaN.
#pragma once

#include <algorithm>
#include <cmath>

inline double AsinClamped(double x) { return std::asin(std::clamp(x, -1.0, 1.0)); }
inline double AcosClamped(double x) { return std::acos(std::clamp(x, -1.0, 1.0)); }
