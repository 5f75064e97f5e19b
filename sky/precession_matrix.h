// The IAU 1976 precession (Meeus, Astronomical Algorithms, ch. 21, rigorous
// method with the starting epoch J2000.0) as a rotation matrix, so that a
// whole catalogue is carried to the date by one matrix per moment.
#pragma once

#include "sky/rotation_matrix.h"

// J2000.0 to the mean equator and equinox of jd, on the axes of
// PrecessVector: (cos ra cos dec, sin ra cos dec, sin dec).
Matrix3 PrecessionMatrix(double jd);

// The same rotation on the projection's equatorial axes, whose y is
// -sin ra cos dec: S P S with S = diag(1, -1, 1).
Matrix3 CatalogueToDateMatrix(double jd);
