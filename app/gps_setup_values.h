// The GPS set-up values the main frame works with: the GPS Setup dialog's
// ("aport_init", "port", "portspeed", "spd_stop1", "port_on") and the
// wizard's ("Emu", "startmode", "emdata"), loaded and saved with the other
// settings.
//
// Seam: the GPS Setup and wizard dialogs take these over once they exist.
#pragma once

#include "platform/framework/cstring.h"

struct CGpsSetupValues {
    int portSetUp = 0;
    int port = 1;
    int portSpeed = 4800;
    double stopSpeed = 0.0; // m/s: below it the course is not followed
    int gpsOn = 1;
    int emulationOffered = 0;
    int startMode = 0; // 3: the emulation track
    CString emulationTrack;

    void LoadSetup();
    void SaveSetup() const;
    void LoadWizard();
    void SaveWizard() const;
    // "My Documents\" followed by the track's name.
    CString EmulationPath() const;
};
