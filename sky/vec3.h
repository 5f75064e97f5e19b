// Three-vectors of the sky model: directions on the unit sphere and
// rectangular coordinates, passed and returned by value.
#pragma once

#include <cmath>

struct Vec3 {
    double x;
    double y;
    double z;
};

inline Vec3 Vec3Negate(Vec3 v) { return {-v.x, -v.y, -v.z}; }
inline Vec3 Vec3Add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 Vec3Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 Vec3Scale(Vec3 v, double s) { return {v.x * s, v.y * s, v.z * s}; }
inline double Vec3LengthSquared(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
inline double Vec3Length(Vec3 v) { return std::sqrt(Vec3LengthSquared(v)); }
