// A fix: a point with course, dilution of precision, flags and the count of
// satellites used, and its 64-byte record in a file.
#pragma once

#include "gps/gps_point.h"

#include "platform/base/types.h"

class CFile;

class CGpsFix : public CGpsPoint {
public:
    // Flag bits.
    static constexpr DWORD kHeld3D = 0x4;                   // the receiver held a 3D fix
    static constexpr DWORD kThreeSatellites = 0x8;          // exactly 3 satellites used
    static constexpr DWORD kFourSatellites = 0x10;          // exactly 4
    static constexpr DWORD kManySatellites = 0x20;          // more than 4
    static constexpr DWORD kFromGga = 0x100;                // always with kGgaFields
    static constexpr DWORD kGgaFields = 0x200;              // altitude, satellites and HDOP; no speed, course
    static constexpr DWORD kGgaQualityGps = 0x400;          // GGA quality 1
    static constexpr DWORD kGgaQualityDifferential = 0x800; // GGA quality 2
    static constexpr DWORD kGgaQuality3 = 0x1000;           // GGA quality 3
    static constexpr DWORD kGgaNoFix = 0x2000;              // GGA quality 0
    static constexpr DWORD kFromPoint = 0x10000;            // made by SetPoint

    CGpsFix();
    CGpsFix(const CGpsFix& other);
    CGpsFix& operator=(const CGpsFix& other);
    ~CGpsFix() override;

    // Only the point's latitude, longitude and altitude; everything else is
    // cleared and the flags become exactly kFromPoint.
    void SetPoint(const CGpsPoint& point);
    // Completes a GGA fix with the speed and course of a fix without GGA
    // fields, or the other way round with the GGA satellite count. True when
    // something was taken.
    bool Merge(const CGpsFix& other);

    // The 64-byte point record. Write is false when the file took fewer
    // bytes; Read is false (and the fix unchanged) when fewer than 64 bytes
    // came, and otherwise replaces the low 16 bits of the flags only.
    bool Write(CFile& file) const;
    bool Read(CFile& file);

    double course = 0.0; // degrees from true north
    double dop = 0.0;    // HDOP from GGA, PDOP in the receiver's fix
    DWORD flags = 0;
    BYTE satellites = 0; // used
};
