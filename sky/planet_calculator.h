#pragma once

// Geocentric right ascension and declination of the Sun, the Moon and the
// planets Mercury to Pluto for one moment.
//
// The positions are geometric: heliocentric ecliptic coordinates of the body
// and of the Earth become equatorial vectors under one fixed obliquity and are
// subtracted; no light time and no aberration. Only the Moon's longitude
// carries the nutation. Pluto's series give the ecliptic of J2000.0: its
// vector is precessed to the date before the Earth's is subtracted.

#include "sky/rotation_matrix.h"
#include "sky/trig_table.h"
#include "sky/vec3.h"

class CPlanetCalculator {
public:
    // Body numbers, the slots of the sky objects.
    enum Body {
        kSun = 0,
        kMoon = 1,
        kMercury = 2,
        kVenus = 3,
        kMars = 4,
        kJupiter = 5,
        kSaturn = 6,
        kUranus = 7,
        kNeptune = 8,
        kPluto = 9,
        kBodyCount = 10
    };

    // Stores the moment (Julian Day of universal time) and the Earth's
    // heliocentric coordinates for it. Call before GetPosition.
    void SetTime(double jd);

    // Right ascension in [0, 2 pi] and declination, radians, of a body 0..9
    // at the stored moment; any other body number gives 0 and 0.
    void GetPosition(int body, double& ra, double& dec) const;

    // Longitude and latitude (degrees) and radius (AU) of a body: geocentric
    // for the Sun and the Moon (whose radius is 0.0, unused), heliocentric for
    // the planets; 0.0 for any other body number.
    static double BodyLongitude(int body, double jd);
    static double BodyLatitude(int body, double jd);
    static double BodyRadius(int body, double jd);

    // Direction of a body at (lambda1, beta1, r1) seen from an observer at
    // (lambda2, beta2, r2), both heliocentric ecliptic (degrees, AU), as right
    // ascension and declination in radians.
    void ToEquatorial(double& ra, double& dec, double lambda1, double beta1, double r1, double lambda2, double beta2,
                      double r2) const;

private:
    // Heliocentric ecliptic (degrees, AU) to an equatorial vector of the
    // projection's axes under the fixed obliquity, AU.
    Vec3 EquatorialVectorOf(double lambda, double beta, double r) const;
    // ToEquatorial with the Earth of the moment as the observer, from the
    // Earth's direction taken once in SetTime.
    void FromEarth(double& ra, double& dec, double lambda, double beta, double r) const;

    double earthL_ = 0.0;                              // Earth's heliocentric longitude of date, degrees
    double earthB_ = 0.0;                              // Earth's heliocentric latitude of date, degrees
    double earthR_ = 0.0;                              // Earth-Sun distance, AU
    Vec3 earthDirection_{0.0, 0.0, 0.0};               // unit equatorial vector of the Earth's place
    double jd_ = 0.0;                                  // the moment, Julian Day
    Matrix3 j2000ToDate_{{1, 0, 0, 0, 1, 0, 0, 0, 1}}; // precession to jd_, for Pluto
    CTrigTable trig_;                                  // table sine and cosine of the equatorial vectors
};
