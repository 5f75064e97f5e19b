#include "app/point_dlg.h"

#include "app/app_data.h"
#include "app/dialog_settings.h"

#include "platform/base/wide_string.h"

namespace {

// The GPS position object's radians in degrees.
constexpr double kDegreesPerRadian = 57.29577951308402;
constexpr double kDegreesPerMinute = 0.016666666666666666;

} // namespace

void CPointDlg::SetLatitude(double degrees)
{
    m_latitude = degrees;
    SaveSettings();
}

void CPointDlg::TakeFromGps()
{
    const CGpsPosition* position = GetAppData()->m_gpsPosition.get();
    if (!position)
        return;
    m_latitude = position->GetLatitude() * kDegreesPerRadian;
    m_longitude = position->GetLongitude() * kDegreesPerRadian;
    if (m_longitude > 180.0)
        m_longitude -= 360.0;
}

void CPointDlg::LoadSettings()
{
    m_latitude = LoadSetting(settings::Latitude);
    m_longitude = LoadSetting(settings::Longitude);
    m_south = m_latitude < 0.0;
    m_west = m_longitude < 0.0;
}

void CPointDlg::SaveSettings() const
{
    SaveSetting(settings::Latitude, m_latitude);
    SaveSetting(settings::Longitude, m_longitude);
}

CPointDlg::AngleTexts CPointDlg::ShowAngle(double value)
{
    AngleTexts texts{value < 0.0, {}, {}};
    if (texts.negative)
        value = -value;
    const int degrees = TruncateToInt(value);
    texts.degrees.Format(u"%2d", degrees);
    texts.minutes.Format(u"%6.4lf", (value - degrees) * 60.0);
    return texts;
}

double CPointDlg::ReadAngle(const CString& degrees, const CString& minutes, bool negative)
{
    const double value = wcstod(minutes, nullptr) * kDegreesPerMinute + wcstod(degrees, nullptr);
    return negative ? -value : value;
}
