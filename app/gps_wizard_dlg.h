// The first-run GPS wizard: how the GPS is to be set up (found
// automatically, entered by hand, skipped, or an emulation track played).
// The Emulation choice, its track name and Cancel are offered only when
// "Emu" is set.
#pragma once

#include "platform/framework/framework.h"

class CGpsWizardDlg : public CDialog {
public:
    static constexpr UINT IDD = 1030;
    static constexpr int kAutodetectRadio = 1033; // first of the start mode group
    static constexpr int kManualRadio = 1034;
    static constexpr int kSkipRadio = 1035;
    static constexpr int kEmulationRadio = 1036;
    static constexpr int kEmulationFileEdit = 1015;
    static constexpr int kStartModes = 4; // Autodetect, Manual, Skip, Emulation

    explicit CGpsWizardDlg(CWnd* parent = nullptr);
    ~CGpsWizardDlg() override;

    // "startmode" (a mode outside the choices is Autodetect), "emdata", "Emu".
    void LoadSettings();
    void SaveSettings() const;

    int m_emu = 0;
    int m_startMode = 0;
    CString m_emulationFile;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
