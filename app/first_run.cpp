#include "app/first_run.h"

#include "app/dialog_settings.h"
#include "app/gps_first_run_dialogs.h"

#include "platform/user/message_box.h"

void CGpsStartSettings::Load()
{
    portSetUp = LoadSetting(settings::PortSetUp);
    gpsOn = LoadSetting(settings::GpsOn);
    emulationOffered = LoadSetting(settings::EmulationOffered);
}

void CGpsStartSettings::SkipSetup()
{
    portSetUp = 1;
    gpsOn = 0;
    SaveSetting(settings::PortSetUp, portSetUp);
    SaveSetting(settings::GpsOn, gpsOn);
}

CGpsFirstRunDialogs* ProgramFirstRunDialogs() { return GpsSetupFirstRunDialogs(); }

INT_PTR RunFirstRunWizard(CGpsFirstRunDialogs& dialogs, CGpsStartSettings& setup)
{
    dialogs.LoadWizard();
    INT_PTR result = IDCANCEL;
    for (;;) {
        result = dialogs.RunWizard();
        if (result == IDCANCEL)
            break;
        const CGpsStartMode mode = dialogs.GetStartMode();
        if (mode == CGpsStartMode::Autodetect) {
            dialogs.RunPortScan();
            break;
        }
        if (mode == CGpsStartMode::Manual) {
            if (dialogs.RunManualSetup() != IDOK)
                continue; // the wizard shows again
            break;
        }
        if (mode == CGpsStartMode::Skip)
            setup.SkipSetup();
        // Emulation: the track is opened when the main frame is created.
        break;
    }
    dialogs.SaveWizard();
    return result;
}
