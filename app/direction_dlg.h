// The view direction: azimuth (degrees from north through east) and
// elevation, which the main frame reads as the direction it looks in.
#pragma once

#include "app/sip_dialog.h"

class CDirectionDlg : public CSipDialog {
public:
    static constexpr UINT IDD = 131;
    static constexpr int kElevationEdit = 1000;
    static constexpr int kAzimuthEdit = 1001;

    explicit CDirectionDlg(CWnd* parent = nullptr);
    ~CDirectionDlg() override;

    // "dir_el" (within -90 to 90, else the default), "dir_az" (folded into
    // [0, 360); not a finite number: the default).
    void LoadSettings();
    void SaveSettings() const;

    double m_azimuth = 0.0;
    double m_elevation = 0.0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Shows whole degrees; the view keeps them even when the dialog is
    // cancelled.
    BOOL OnInitDialog() override;
    void OnOK() override;
};
