#include "sky/precession_matrix.h"

#include <cmath>

#include "sky/angle_units.h"
#include "sky/julian_date.h"

// Meeus eqs. 21.2 (zeta, z, theta) and 21.4 (the rotation).
Matrix3 PrecessionMatrix(double jd)
{
    double t = JulianCenturiesSinceJ2000(jd);
    double t2 = t * t;
    double t3 = t2 * t;
    double zeta = DegToRad(DmsToDegrees(0, 0, 2306.2181 * t + 0.30188 * t2 + 0.017998 * t3, 1));
    double z = DegToRad(DmsToDegrees(0, 0, 2306.2181 * t + 1.09468 * t2 + 0.018203 * t3, 1));
    double theta = DegToRad(DmsToDegrees(0, 0, 2004.3109 * t - 0.42665 * t2 - 0.041833 * t3, 1));

    double cosZeta = std::cos(zeta), sinZeta = std::sin(zeta);
    double cosZ = std::cos(z), sinZ = std::sin(z);
    double cosTheta = std::cos(theta), sinTheta = std::sin(theta);
    return {{cosZeta * cosZ * cosTheta - sinZeta * sinZ, -sinZeta * cosZ * cosTheta - cosZeta * sinZ, -cosZ * sinTheta,
             cosZeta * sinZ * cosTheta + sinZeta * cosZ, cosZeta * cosZ - sinZeta * sinZ * cosTheta, -sinZ * sinTheta,
             cosZeta * sinTheta, -sinZeta * sinTheta, cosTheta}};
}

Matrix3 CatalogueToDateMatrix(double jd)
{
    Matrix3 p = PrecessionMatrix(jd);
    // Conjugating with S = diag(1, -1, 1) flips the sign of every element
    // that couples y with x or z.
    p.m[1] = -p.m[1];
    p.m[3] = -p.m[3];
    p.m[5] = -p.m[5];
    p.m[7] = -p.m[7];
    return p;
}
