#include "app/grid_dlg.h"

#include "app/dialog_settings.h"

double CGridDlg::ClampStep(double degrees)
{
    return ClampToRange(degrees, kMinimumStep, kMaximumStep);
}

void CGridDlg::LoadSettings()
{
    m_stepLat = LoadSetting(settings::GridStepY);
    m_stepLon = LoadSetting(settings::GridStepX);
    m_captions = LoadIndexSetting(settings::GridCaptions, kCaptionKinds);
    m_type = LoadIndexSetting(settings::GridType, kGridTypes);
    ClampSteps();
}

void CGridDlg::SaveSettings() const
{
    SaveSetting(settings::GridStepY, m_stepLat);
    SaveSetting(settings::GridStepX, m_stepLon);
    SaveSetting(settings::GridCaptions, m_captions);
    SaveSetting(settings::GridType, m_type);
}

void CGridDlg::ClampSteps()
{
    m_stepLon = ClampStep(m_stepLon);
    m_stepLat = ClampStep(m_stepLat);
}
