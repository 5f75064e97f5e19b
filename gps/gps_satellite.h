// A satellite in view as the position object offers it.
#pragma once

class CGpsSatellite {
public:
    int prn = 0;
    int snr = 0;            // dB, 0 without a signal
    double elevation = 0.0; // radians
    double azimuth = 0.0;   // radians from true north
};
