// The first-run GPS set-up as the start-up runs it: the GPS values that
// decide whether the wizard shows, and the wizard with the dialogs it leads
// to, behind one interface so that the start-up decision can be driven
// (and tested) whatever dialogs answer it.
#pragma once

#include "platform/base/types.h"

// The wizard's and the GPS Setup dialog's values the start-up reads.
struct CGpsStartSettings {
    int portSetUp = 0;        // "aport_init": the port was set up once
    int gpsOn = 1;            // "port_on"
    int emulationOffered = 0; // "Emu": the wizard shows on every start, the splash does not wait

    void Load();
    // "Skip setup": the port counts as set up and the GPS stays off; both
    // are stored at once.
    void SkipSetup();
    // Whether the first-run wizard must run.
    bool NeedsWizard() const { return portSetUp == 0 || emulationOffered != 0; }
};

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
// manual set-up brings the wizard back); "Skip setup" stores its values in
// `setup`. Returns the wizard's last result.
INT_PTR RunFirstRunWizard(CGpsFirstRunDialogs& dialogs, CGpsStartSettings& setup);
