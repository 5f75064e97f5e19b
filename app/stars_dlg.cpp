#include "app/stars_dlg.h"

#include "app/dialog_settings.h"

#include "platform/base/wide_string.h"

void CStarsDlg::LoadSettings()
{
    m_magnitude = LoadSetting(settings::StarMagnitudeLimit);
    m_useColour = LoadSetting(settings::StarsInColour);
    m_drawMethod = LoadIndexSetting(settings::StarDrawMethod, kDrawMethods);
}

void CStarsDlg::SaveSettings() const
{
    SaveSetting(settings::StarMagnitudeLimit, m_magnitude);
    SaveSetting(settings::StarsInColour, m_useColour);
    SaveSetting(settings::StarDrawMethod, m_drawMethod);
}

int CStarsDlg::UpDownPosition(double magnitude)
{
    return TruncateToInt(ClampToRange(magnitude * 2.0, kUpDownLowest, kUpDownHighest));
}

CStarsDlg::Step CStarsDlg::StepUpDown(int position, int delta)
{
    // The two ends of the range: down from the top gives 6.5 and stops at
    // 12; up from 1 gives 0.5 and stays at 1.
    if (position == kUpDownHighest && delta == -1)
        return {6.5, true, 12};
    if (position == 1 && delta == 1)
        return {0.5, true, 1};
    return {(static_cast<double>(position) + delta) * 0.5, false, position};
}

CString CStarsDlg::MagnitudeText(double magnitude)
{
    CString text;
    text.Format(u"%.1lf", magnitude);
    return text;
}

double CStarsDlg::ReadMagnitude(const CString& text)
{
    return wcstod(text, nullptr);
}
