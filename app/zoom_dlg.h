// The zoom: half the field of view in degrees, kept within 1 to 50. The
// dialog edits a copy, which the main frame applies with its zoom setter;
// the zoom itself is saved on Exit only.
#pragma once

#include "app/sip_dialog.h"

class CZoomDlg : public CSipDialog {
public:
    static constexpr UINT IDD = 141;
    static constexpr int kZoomEdit = 1016;

    static constexpr double kMinimumZoom = 1.0;
    static constexpr double kMaximumZoom = 50.0;
    static double ClampZoom(double zoom);

    explicit CZoomDlg(CWnd* parent = nullptr);
    ~CZoomDlg() override;

    // "zoom_1" into the zoom, held within 1 to 50: a zero zoom would divide
    // by zero in the projection.
    void LoadSettings();
    // Writes the zoom (not the edit copy).
    void SaveSettings() const;

    double m_zoom = 10.0;
    double m_editZoom = 10.0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The copy typed is held within 1 to 50.
    void OnOK() override;
};
