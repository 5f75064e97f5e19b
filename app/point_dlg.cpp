/*
 * Keeps a place as signed degrees and shows it as unsigned degrees and minutes, with the sign held
 * apart in m_south and m_west. Data exchange converts both ways: filling the controls derives the
 * flags from the values, and reading them back rebuilds the values from the edits and the flags.
 * The values reach the registry through SaveSettings, on OK or from SetLatitude. OnInitDialog
 * keeps a copy that OnCancel restores.
 */
#include "app/point_dlg.h"

#include "app/app_data.h"
#include "app/dialog_settings.h"

#include "platform/base/wide_string.h"

namespace {

// The GPS position object's radians in degrees.
constexpr double kDegreesPerRadian = 57.29577951308402;
constexpr double kDegreesPerMinute = 0.016666666666666666;

} // namespace

BEGIN_MESSAGE_MAP(CPointDlg, CSipDialog)
ON_BN_CLICKED(CPointDlg::kNorthSouthButton, &CPointDlg::OnNorthSouth)
ON_BN_CLICKED(CPointDlg::kEastWestButton, &CPointDlg::OnEastWest)
ON_BN_CLICKED(CPointDlg::kGpsButton, &CPointDlg::OnGps)
END_MESSAGE_MAP()

CPointDlg::CPointDlg(CWnd* parent) : CSipDialog(IDD, parent) {}

CPointDlg::~CPointDlg() = default;

void CPointDlg::SetLatitude(double degrees)
{
    // m_south is not touched here; ShowValue derives it again from the sign when the controls are
    // next filled.
    m_latitude = degrees;
    SaveSettings();
}

void CPointDlg::TakeFromGps()
{
    const CGpsPosition* position = GetAppData()->m_gpsPosition.get();
    if (!position || !position->HasFixPosition())
        return;
    m_latitude = position->GetLatitude() * kDegreesPerRadian;
    m_longitude = position->GetLongitude() * kDegreesPerRadian;
    // Longitudes past 180 turn into west ones, so 200 becomes -160.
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
    // Truncated after the sign is gone: -33.75 gives the flag, "33" and "45.0000". Minutes just
    // under 60 can round to "60.0000", which ReadAngle still adds up to the next whole degree.
    const int degrees = TruncateToInt(value);
    texts.degrees.Format(u"%2d", degrees);
    texts.minutes.Format(u"%6.4lf", (value - degrees) * 60.0);
    return texts;
}

double CPointDlg::ReadAngle(const CString& degrees, const CString& minutes, bool negative)
{
    // "33" and "45" give 0.75 + 33 = 33.75, then -33.75 when the flag is set.
    const double value = wcstod(minutes, nullptr) * kDegreesPerMinute + wcstod(degrees, nullptr);
    return negative ? -value : value;
}

void CPointDlg::DoDataExchange(CDataExchange* dx)
{
    CSipDialog::DoDataExchange(dx);
    if (dx->m_bSaveAndValidate) {
        m_latitude = ReadValue(m_south, kLatitudeDegreesEdit, kLatitudeMinutesEdit);
        m_longitude = ReadValue(m_west, kLongitudeDegreesEdit, kLongitudeMinutesEdit);
    } else {
        ShowValue(m_latitude, m_south, kLatitudeDegreesEdit, kLatitudeMinutesEdit);
        ShowValue(m_longitude, m_west, kLongitudeDegreesEdit, kLongitudeMinutesEdit);
        ShowFlagCaptions();
    }
}

void CPointDlg::ShowValue(double value, int& flag, int degreesEdit, int minutesEdit)
{
    const AngleTexts texts = ShowAngle(value);
    flag = texts.negative;
    SetDlgItemText(degreesEdit, texts.degrees);
    SetDlgItemText(minutesEdit, texts.minutes);
}

double CPointDlg::ReadValue(int flag, int degreesEdit, int minutesEdit) const
{
    CString degrees;
    CString minutes;
    GetDlgItemText(degreesEdit, degrees);
    GetDlgItemText(minutesEdit, minutes);
    return ReadAngle(degrees, minutes, flag != 0);
}

void CPointDlg::ShowFlagCaptions()
{
    SetDlgItemText(kNorthSouthButton, m_south ? u"S" : u"N");
    SetDlgItemText(kEastWestButton, m_west ? u"W" : u"E");
}

BOOL CPointDlg::OnInitDialog()
{
    // Copied on opening, since the GPS button writes straight into the members before the user has
    // confirmed anything.
    m_savedLatitude = m_latitude;
    m_savedLongitude = m_longitude;
    return CSipDialog::OnInitDialog();
}

void CPointDlg::OnOK()
{
    CSipDialog::OnOK();
    // Must follow the base call, which reads the edits into the members.
    SaveSettings();
}

void CPointDlg::OnCancel()
{
    CSipDialog::OnCancel();
    m_latitude = m_savedLatitude;
    m_longitude = m_savedLongitude;
}

void CPointDlg::OnNorthSouth()
{
    m_south = !m_south;
    ShowFlagCaptions();
}

void CPointDlg::OnEastWest()
{
    m_west = !m_west;
    ShowFlagCaptions();
}

void CPointDlg::OnGps()
{
    TakeFromGps();
    // Refills edits and flags from the members; otherwise OK would read the old texts back over
    // the GPS place.
    UpdateData(FALSE);
}
