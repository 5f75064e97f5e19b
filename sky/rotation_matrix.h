// 3 x 3 rotation matrices, row-major, with library sine and cosine.
#pragma once

#include "sky/vec3.h"

struct Matrix3 {
    double m[9];
};

// Rotations of the axes by theta radians about x, y and z.
Matrix3 RotationX(double theta);
Matrix3 RotationY(double theta);
Matrix3 RotationZ(double theta);
Matrix3 MultiplyMatrices(const Matrix3& a, const Matrix3& b); // a x b
Matrix3 Transpose(const Matrix3& m);
// m v; each component summed as m2 z + m1 y, then + m0 x.
Vec3 Transform(const Matrix3& m, Vec3 v);
