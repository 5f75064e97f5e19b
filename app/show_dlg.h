// The "More..." overlays: the GPS satellites and the speed box.
#pragma once

#include "platform/base/types.h"

class CShowDlg {
public:
    static constexpr UINT IDD = 3005;
    static constexpr int kSatellitesCheck = 4009;
    static constexpr int kSpeedBoxCheck = 4010;

    // "more_sats", "more_speed".
    void LoadSettings();
    void SaveSettings() const;

    int m_speedBox = 0;
    int m_satellites = 0;
};
