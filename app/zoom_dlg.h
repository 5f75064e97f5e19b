// The zoom: half the field of view in degrees, kept within 1 to 50. The
// dialog edits a copy, which the main frame applies with its zoom setter;
// the zoom itself is saved on Exit only.
#pragma once

#include "platform/base/types.h"

class CZoomDlg {
public:
    static constexpr UINT IDD = 141;
    static constexpr int kZoomEdit = 1016;

    static constexpr double kMinimumZoom = 1.0;
    static constexpr double kMaximumZoom = 50.0;
    static double ClampZoom(double zoom);

    // "zoom_1" into the zoom, held within 1 to 50: a zero zoom would divide
    // by zero in the projection.
    void LoadSettings();
    // Writes the zoom (not the edit copy).
    void SaveSettings() const;

    double m_zoom = 10.0;
    double m_editZoom = 10.0;
};
