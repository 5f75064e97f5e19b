// The coordinate grid: the steps of its two coordinates in degrees, its
// captions and its type.
#pragma once

#include "app/sip_dialog.h"

class CGridDlg : public CSipDialog {
public:
    static constexpr UINT IDD = 132;
    static constexpr int kStepLonEdit = 1004;
    static constexpr int kStepLatEdit = 1005;
    static constexpr int kEquatorialRadio = 1016; // first of the type group
    static constexpr int kHorizontalRadio = 1017;
    static constexpr int kNoCaptionsRadio = 1018; // first of the captions group
    static constexpr int kShortCaptionsRadio = 1019;
    static constexpr int kLongCaptionsRadio = 1020;

    static constexpr int kCaptionKinds = 3; // none, short, long
    static constexpr int kGridTypes = 2;    // equatorial, horizontal

    explicit CGridDlg(CWnd* parent = nullptr);
    ~CGridDlg() override;

    // "gr_stpy", "gr_stpx", "gr_capt", "gr_type"; the steps are taken as
    // stored (the painter draws nothing for a step it cannot space lines
    // with), captions and type outside their choices take the defaults.
    void LoadSettings();
    void SaveSettings() const;

    double m_stepLon = 0.0;
    double m_stepLat = 0.0;
    int m_captions = -1;
    int m_type = -1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // The values are read from the registry again each time.
    BOOL OnInitDialog() override;
    // The values as typed are saved.
    void OnOK() override;
};
