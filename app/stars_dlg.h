// The stars drawn: the faintest magnitude, set in half magnitudes with an
// up-down beside its edit, colours, and circles or pictures.
#pragma once

#include "app/sip_dialog.h"

#include "platform/framework/cstring.h"

class CStarsDlg : public CSipDialog {
public:
    static constexpr UINT IDD = 134;
    static constexpr int kMagnitudeEdit = 1015;
    static constexpr int kMagnitudeUpDown = 4004;
    static constexpr int kUseColourCheck = 1026;
    static constexpr int kCirclesRadio = 1024; // first of the draw method group
    static constexpr int kPicturesRadio = 1035;

    // The up-down's range: position p stands for magnitude p / 2.
    static constexpr int kUpDownLowest = 0;
    static constexpr int kUpDownHighest = 13;
    static constexpr int kDrawMethods = 2;

    explicit CStarsDlg(CWnd* parent = nullptr);
    ~CStarsDlg() override;

    // "star_val", "star_ucl", "star_dmd" (a draw method outside its choices
    // takes the default).
    void LoadSettings();
    void SaveSettings() const;

    double m_magnitude = 4.0;
    CEdit m_valueEdit;
    CSpinButtonCtrl m_upDown;
    int m_useColour = 0;
    int m_drawMethod = -1;

    // The up-down's position for the magnitude, (int)(magnitude x 2) held
    // within the range.
    static int UpDownPosition(double magnitude);

    // What a step of the up-down from `position` by `delta` makes of the
    // magnitude, and where the up-down is moved to when it is.
    struct Step {
        double magnitude;
        bool setsPosition;
        int newPosition;
    };
    static Step StepUpDown(int position, int delta);

    // The edit's text for a magnitude ("%.1lf").
    static CString MagnitudeText(double magnitude);

protected:
    // The magnitude is the edit's text, read back with wcstod: any text is
    // taken (one that is no number gives 0).
    void DoDataExchange(CDataExchange* dx) override;
    // The values are read from the registry again each time.
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnDeltaPosUpDown(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};
