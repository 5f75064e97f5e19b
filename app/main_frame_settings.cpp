// The main frame's settings: the view options and the tool, then every
// dialog's values, loaded at creation and saved on Exit; and the values
// the sky layers read of the frame.
#include "app/main_frame.h"

#include "app/app_data.h"
#include "app/dialog_settings.h"

void CMainFrame::LoadSettings()
{
    int options = 0;
    // When no stored value can be read, the five switches keep what they held before the call.
    // When one is read, it sets all five at once, so a bit missing from the stored number switches
    // its layer off.
    if (GetAppData()->m_settings.QueryInt(settings::ViewOptions.name, options)) {
        m_gridOn = (options & kViewOptionGrid) != 0;
        m_starsOn = (options & kViewOptionStars) != 0;
        m_planetsOn = (options & kViewOptionPlanets) != 0;
        m_followCourse = (options & kViewOptionFollowCourse) != 0;
        m_constellationsOn = (options & kViewOptionConstellations) != 0;
    }
    m_tool = LoadSetting(settings::StylusTool);

    m_pointDlg.LoadSettings();
    m_timeDlg.LoadSettings();
    m_gridDlg.LoadSettings();
    m_directionDlg.LoadSettings();
    m_starsDlg.LoadSettings();
    m_planetOptionsDlg.LoadSettings();
    m_constellationOptionsDlg.LoadSettings();
    m_gpsSetupDlg.LoadSettings();
    m_findStarDlg.LoadSettings();
    m_zoomDlg.LoadSettings();
    m_showDlg.LoadSettings();
    m_gpsWizardDlg.LoadSettings();
    m_miscOptionsDlg.LoadSettings();
}

// Writes the values LoadSettings reads back. The five view switches share one number, so a new
// switch needs a mask of its own here and a matching line there.
void CMainFrame::SaveSettings()
{
    SaveSetting(settings::StylusTool, m_tool);
    // Turns any nonzero switch into exactly its mask, so a switch holding 2 with a mask of 4
    // contributes 4 and cannot spill into a neighbour's bit.
    const auto bit = [](int on, int mask) { return on != 0 ? mask : 0; };
    SaveSetting(settings::ViewOptions, bit(m_gridOn, kViewOptionGrid) | bit(m_starsOn, kViewOptionStars) |
                                           bit(m_planetsOn, kViewOptionPlanets) |
                                           bit(m_followCourse, kViewOptionFollowCourse) |
                                           bit(m_constellationsOn, kViewOptionConstellations));

    // Both names switches write "planets_nm": the planet options come after
    // the constellation options, so theirs is the value kept.
    m_constellationOptionsDlg.SaveSettings();
    m_pointDlg.SaveSettings();
    m_timeDlg.SaveSettings();
    m_gridDlg.SaveSettings();
    m_directionDlg.SaveSettings();
    m_starsDlg.SaveSettings();
    m_planetOptionsDlg.SaveSettings();
    m_gpsSetupDlg.SaveSettings();
    m_findStarDlg.SaveSettings();
    m_zoomDlg.SaveSettings();
    m_showDlg.SaveSettings();
    m_gpsWizardDlg.SaveSettings();
    m_miscOptionsDlg.SaveSettings();
}

// Gathers the dialog's current values into a copy, so a later change in the dialog shows only
// after another call. The longitude step becomes stepX and the latitude step stepY; swapping them
// would exchange the two spacings.
CGridOptions CMainFrame::GetGridOptions() const
{
    CGridOptions options;
    options.stepX = m_gridDlg.m_stepLon;
    options.stepY = m_gridDlg.m_stepLat;
    options.captions = m_gridDlg.m_captions;
    options.type = m_gridDlg.m_type;
    return options;
}

CStarOptions CMainFrame::GetStarOptions() const
{
    CStarOptions options;
    options.magnitudeLimit = m_starsDlg.m_magnitude;
    options.useColour = m_starsDlg.m_useColour;
    options.drawMethod = m_starsDlg.m_drawMethod;
    return options;
}

// The local time and its zone travel together because the time is handed over unconverted; a
// reader that needs universal time must apply zoneHours itself.
CSkyTime CMainFrame::GetSkyTime() const
{
    CSkyTime time;
    time.localTime = m_timeDlg.GetTime();
    time.zoneHours = m_timeDlg.m_timeZone;
    return time;
}
