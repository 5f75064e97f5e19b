/*
 * Builds axis rotations as row-major matrices for column vectors, so in a product the right factor
 * acts first and the transpose of a rotation undoes it.
 */
#include "sky/rotation_matrix.h"

#include <cmath>

Matrix3 RotationX(double theta)
{
    double c = std::cos(theta), s = std::sin(theta);
    return {{1, 0, 0, 0, c, s, 0, -s, c}};
}

// The sine's sign is the reverse of the cyclic pattern of RotationX and RotationZ: a positive
// theta takes (1, 0, 0) to (cos theta, 0, -sin theta).
Matrix3 RotationY(double theta)
{
    double c = std::cos(theta), s = std::sin(theta);
    return {{c, 0, s, 0, 1, 0, -s, 0, c}};
}

Matrix3 RotationZ(double theta)
{
    double c = std::cos(theta), s = std::sin(theta);
    return {{c, s, 0, -s, c, 0, 0, 0, 1}};
}

Matrix3 MultiplyMatrices(const Matrix3& a, const Matrix3& b)
{
    Matrix3 product{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k)
                sum += a.m[row * 3 + k] * b.m[k * 3 + column];
            product.m[row * 3 + column] = sum;
        }
    }
    return product;
}

Matrix3 Transpose(const Matrix3& m)
{
    return {{m.m[0], m.m[3], m.m[6], m.m[1], m.m[4], m.m[7], m.m[2], m.m[5], m.m[8]}};
}

Vec3 Transform(const Matrix3& m, Vec3 v)
{
    return {m.m[2] * v.z + m.m[1] * v.y + m.m[0] * v.x, m.m[5] * v.z + m.m[4] * v.y + m.m[3] * v.x,
            m.m[8] * v.z + m.m[7] * v.y + m.m[6] * v.x};
}
