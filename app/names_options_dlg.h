// A dialog with one check box, "Show names", kept in one registry value and
// read again from it each time the dialog opens.
#pragma once

#include "app/settings_table.h"

#include "platform/framework/framework.h"

class CNamesOptionsDlg : public CDialog {
public:
    static constexpr int kShowNamesCheck = 1023;

    ~CNamesOptionsDlg() override;

    void LoadSettings();
    void SaveSettings() const;

    int m_showNames = 0;

protected:
    CNamesOptionsDlg(UINT templateId, const DwordSetting& setting, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    const DwordSetting& m_setting;
};
