/*
 * Evaluates a tenth-degree polynomial in time for the mean obliquity and adds the nutation in
 * obliquity for the true one.
 */
#include "sky/obliquity.h"

#include "sky/angle_units.h"
#include "sky/nutation.h"

// Laskar's polynomial, Meeus eq. 22.3, U in units of 10000 Julian years.
double MeanObliquity(double jd)
{
    static const double kCoefficients[10] = {
        DmsToDegrees(0, 0, -4680.93, 1), DmsToDegrees(0, 0, -1.55, 1),   DmsToDegrees(0, 0, 1999.25, 1),
        DmsToDegrees(0, 0, -51.38, 1),   DmsToDegrees(0, 0, -249.67, 1), DmsToDegrees(0, 0, -39.05, 1),
        DmsToDegrees(0, 0, 7.12, 1),     DmsToDegrees(0, 0, 27.87, 1),   DmsToDegrees(0, 0, 5.79, 1),
        DmsToDegrees(0, 0, 2.45, 1),
    };
    // One Julian century is u = 0.01, so the first coefficient then contributes -46.8093
    // arcseconds.
    double u = (jd - 2451545.0) / 3652500.0;
    double epsilon = DmsToDegrees(23, 26, 21.448, 1);
    double power = 1.0;
    for (double coefficient : kCoefficients) {
        // Multiplying before use pairs the first coefficient with u, not with 1.
        power *= u;
        epsilon += coefficient * power;
    }
    return epsilon;
}

double TrueObliquity(double jd) { return MeanObliquity(jd) + NutationInObliquity(jd) / 3600.0; }
