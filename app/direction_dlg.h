// The view direction: azimuth (degrees from north through east) and
// elevation, which the main frame reads as the direction it looks in.
#pragma once

#include "platform/base/types.h"

class CDirectionDlg {
public:
    static constexpr UINT IDD = 131;
    static constexpr int kElevationEdit = 1000;
    static constexpr int kAzimuthEdit = 1001;

    // "dir_el", "dir_az".
    void LoadSettings();
    void SaveSettings() const;

    double m_azimuth = 0.0;
    double m_elevation = 0.0;

    // Opening the dialog shows whole degrees, and the view keeps them even
    // when the dialog is cancelled.
    void TruncateToWholeDegrees();
};
