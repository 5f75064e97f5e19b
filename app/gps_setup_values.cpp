/*
 * Moves the GPS set-up and wizard values between the settings and plain fields, one load and save
 * pair for each group. The settings are the ones the GPS dialogs use, so whichever saves last
 * wins. Unlike CGpsSetupDlg::LoadSettings, loading here does not configure the receiver.
 */
#include "app/gps_setup_values.h"

#include "app/app_data.h"
#include "app/dialog_settings.h"

void CGpsSetupValues::LoadSetup()
{
    portSetUp = LoadSetting(settings::PortSetUp);
    port = LoadSetting(settings::Port);
    portSpeed = LoadSetting(settings::PortSpeed);
    stopSpeed = LoadSetting(settings::StopSpeed);
    gpsOn = LoadSetting(settings::GpsOn);
}

void CGpsSetupValues::SaveSetup() const
{
    SaveSetting(settings::PortSetUp, portSetUp);
    SaveSetting(settings::Port, port);
    SaveSetting(settings::PortSpeed, portSpeed);
    SaveSetting(settings::StopSpeed, stopSpeed);
    SaveSetting(settings::GpsOn, gpsOn);
}

void CGpsSetupValues::LoadWizard()
{
    emulationOffered = LoadSetting(settings::EmulationOffered);
    startMode = LoadSetting(settings::WizardStartMode);
    GetAppData()->m_settings.GetString(settings::EmulationTrack.name, emulationTrack,
                                       settings::EmulationTrack.default_value);
}

void CGpsSetupValues::SaveWizard() const
{
    SaveSetting(settings::EmulationOffered, emulationOffered);
    SaveSetting(settings::WizardStartMode, startMode);
    GetAppData()->m_settings.SetString(settings::EmulationTrack.name, emulationTrack);
}

// A track named "walk.txt" gives "My Documents\walk.txt"; an empty name leaves the folder with its
// backslash.
CString CGpsSetupValues::EmulationPath() const { return CString(u"My Documents\\") + emulationTrack; }
