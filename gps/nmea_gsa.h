// The GSA sentence: fix mode and type, the satellites used and the
// dilutions of precision.
#pragma once

#include "platform/base/types.h"

class CNmeaGSA {
public:
    static constexpr int kSatelliteSlots = 12;

    CNmeaGSA();
    virtual ~CNmeaGSA();

    // True when the line is a complete GSA sentence of any talker with a
    // fix digit of 1, 2 or 3.
    bool Parse(LPCTSTR line);

    // The PRN fields that are not empty or zero, 0..12.
    int CountUsedSatellites() const;

    // 1 when the receiver chooses 2D or 3D itself ('A'), else 0.
    BYTE GetMode() const { return m_mode; }
    // 0 no fix, 2 2D, 3 3D.
    int GetFixType() const { return m_fixType; }
    // PRN of slot 0..11, 0 for an empty slot.
    int GetSatellite(int slot) const;
    double GetPdop() const { return m_pdop; }
    double GetHdop() const { return m_hdop; }
    double GetVdop() const { return m_vdop; }

private:
    BYTE m_mode = 0;
    int m_fixType = 0;
    int m_satellites[kSatelliteSlots] = {};
    double m_pdop = 0.0;
    double m_hdop = 0.0;
    double m_vdop = 0.0;
};
