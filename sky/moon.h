#pragma once

// The Moon's geocentric position after Meeus, Astronomical Algorithms, ch. 47
// (the ELP-2000/82 series abridged to Tables 47.A and 47.B), with its
// fundamental arguments, nodes and perigee.
//
// Every function takes a Julian Day, used as it comes; angles are in degrees,
// "folded" ones reduced to [0, 360].

// Fundamental arguments (Meeus 47.1 to 47.5), folded.
double MoonMeanLongitude(double jd);      // L'
double MoonMeanElongation(double jd);     // D
double SunMeanAnomaly(double jd);         // M
double MoonMeanAnomaly(double jd);        // M'
double MoonArgumentOfLatitude(double jd); // F
// E = 1 - 0.002516 T - 0.0000074 T^2, the factor of the terms in M (Meeus 47.6).
double EccentricityFactor(double jd);

// Apparent geocentric longitude: the series plus the nutation in longitude, folded.
double MoonLongitude(double jd);
// Geocentric latitude (no nutation).
double MoonLatitude(double jd);
// Distance between the centres of the Earth and the Moon, km.
double MoonDistance(double jd);

// Equatorial horizontal parallax, degrees, of a distance in km, and back.
double MoonParallax(double distanceKm);
double MoonDistanceFromParallax(double parallaxDegrees);

// Longitude of the mean ascending node, of the mean perigee and of the true
// ascending node (Meeus ch. 47), folded.
double MoonMeanNode(double jd);
double MoonMeanPerigee(double jd);
double MoonTrueNode(double jd);
