// The first-run wizard over the GPS set-up dialogs: what the start-up's
// wizard loop (first_run.h) runs.
#pragma once

#include "app/first_run.h"
#include "app/gps_wizard_dlg.h"

class CGpsSetupFirstRunDialogs final : public CGpsFirstRunDialogs {
public:
    // The dialogs are owned by `parent` (null: no owner).
    explicit CGpsSetupFirstRunDialogs(CWnd* parent = nullptr);

    void LoadWizard() override;
    INT_PTR RunWizard() override;
    CGpsStartMode GetStartMode() const override;
    // The Scan for GPS dialog.
    void RunPortScan() override;
    INT_PTR RunManualSetup() override;
    void SaveWizard() override;

    CGpsWizardDlg& Wizard() { return m_wizard; }

private:
    CWnd* m_parent;
    CGpsWizardDlg m_wizard;
};

// The program's wizard dialogs, made on first use; the start-up's
// ProgramFirstRunDialogs gives this.
CGpsFirstRunDialogs* GpsSetupFirstRunDialogs();
