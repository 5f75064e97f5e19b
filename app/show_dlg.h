// The "More..." overlays: the GPS satellites and the speed box.
#pragma once

#include "platform/framework/framework.h"

class CShowDlg : public CDialog {
public:
    static constexpr UINT IDD = 3005;
    static constexpr int kSatellitesCheck = 4009;
    static constexpr int kSpeedBoxCheck = 4010;

    explicit CShowDlg(CWnd* parent = nullptr);
    ~CShowDlg() override;

    // "more_sats", "more_speed".
    void LoadSettings();
    void SaveSettings() const;

    int m_speedBox = 0;
    int m_satellites = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
};
