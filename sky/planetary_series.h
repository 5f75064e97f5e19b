#pragma once

// Heliocentric ecliptic coordinates of the Earth and the planets Mercury to
// Neptune from the abridged VSOP87 series (Meeus, Astronomical Algorithms,
// ch. 32 and Appendix III).
//
// Every function takes a Julian Day, used as it comes (no light time, no
// dynamical-time correction), and returns the longitude L in degrees folded to
// [0, 360], the latitude B in degrees or the radius vector R in astronomical
// units, for the mean ecliptic and equinox of the date; the two J2000 functions
// refer to the equinox J2000.0.

double EarthLongitude(double jd);
double EarthLatitude(double jd);
double EarthRadius(double jd);
double EarthLongitudeJ2000(double jd);
double EarthLatitudeJ2000(double jd);

double MercuryLongitude(double jd);
double MercuryLatitude(double jd);
double MercuryRadius(double jd);

double VenusLongitude(double jd);
double VenusLatitude(double jd);
double VenusRadius(double jd);

double MarsLongitude(double jd);
double MarsLatitude(double jd);
double MarsRadius(double jd);

double JupiterLongitude(double jd);
double JupiterLatitude(double jd);
double JupiterRadius(double jd);

double SaturnLongitude(double jd);
double SaturnLatitude(double jd);
double SaturnRadius(double jd);

double UranusLongitude(double jd);
double UranusLatitude(double jd);
double UranusRadius(double jd);

double NeptuneLongitude(double jd);
double NeptuneLatitude(double jd);
double NeptuneRadius(double jd);
