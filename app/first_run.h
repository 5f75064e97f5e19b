// The first-run GPS set-up as the start-up runs it: the GPS values that
// decide whether the wizard shows, and the wizard with the dialogs it leads
// to, behind one interface so that the start-up decision can be driven
// (and tested) whatever dialogs answer it.
#pragma once

#include "platform/base/types.h"

class CGpsSetupDlg;
class CGpsWizardDlg;

// Whether the first-run wizard must run: the port was never set up
// ("aport_init" 0), or the emulation is offered ("Emu"; then the wizard
// shows on every start).
bool NeedsGpsWizard(const CGpsWizardDlg& wizard, const CGpsSetupDlg& setup);
// "Skip setup" on the start-up's GPS Setup dialog: the port counts as set up
// and the GPS stays off, and every value of the dialog is stored.
void SkipGpsSetup(CGpsSetupDlg& setup);

// The wizard's choices ("startmode").
enum class CGpsStartMode : int { Autodetect = 0, Manual = 1, Skip = 2, Emulation = 3 };

// The wizard (template 1030) and what it leads to: the Scan for GPS dialog
// (1032) and a manual GPS Setup dialog (135).
class CGpsFirstRunDialogs {
public:
    virtual ~CGpsFirstRunDialogs() = default;
    // Loads the wizard's settings.
    virtual void LoadWizard() = 0;
    // Runs the wizard modally: IDOK or IDCANCEL.
    virtual INT_PTR RunWizard() = 0;
    // The choice the wizard was left with.
    virtual CGpsStartMode GetStartMode() const = 0;
    virtual void RunPortScan() = 0;
    // A new GPS Setup dialog, run modally: its result.
    virtual INT_PTR RunManualSetup() = 0;
    virtual void SaveWizard() = 0;
};

// The dialogs the program runs at first start: the GPS set-up wizard.
CGpsFirstRunDialogs* ProgramFirstRunDialogs();

// The wizard loop: runs the wizard until a choice ends it (a cancelled
// manual set-up brings the wizard back); "Skip setup" is stored through
// `setup`, the start-up's GPS Setup dialog. Returns the wizard's last result.
INT_PTR RunFirstRunWizard(CGpsFirstRunDialogs& dialogs, CGpsSetupDlg& setup);
