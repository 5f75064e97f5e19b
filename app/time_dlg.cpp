/*
 * Holds a civil date and time as six integers, along with a step and a zone, and moves them
 * between the settings, the controls and the GPS fix. Arithmetic goes through GetTime and back
 * through SetTime, which rewrites all six fields so that carries show up in them. The button
 * handlers share one order: UpdateData(TRUE) takes the typed text, the members change,
 * UpdateData(FALSE) shows the result. Because the members are edited in place, snapshots of type
 * Fields undo a refused OK or a Cancel.
 */
#include "app/time_dlg.h"

#include "app/app_data.h"
#include "app/dialog_settings.h"

#include <cmath>

BEGIN_MESSAGE_MAP(CTimeDlg, CSipDialog)
ON_BN_CLICKED(CTimeDlg::kGpsButton, &CTimeDlg::OnGps)
ON_BN_CLICKED(CTimeDlg::kPlusButton, &CTimeDlg::OnPlus)
ON_BN_CLICKED(CTimeDlg::kMinusButton, &CTimeDlg::OnMinus)
END_MESSAGE_MAP()

CTimeDlg::CTimeDlg(CWnd* parent) : CSipDialog(IDD, parent) {}

CTimeDlg::~CTimeDlg() = default;

CString CTimeDlg::ZoneItemText(int hour)
{
    CString text;
    // The width of 2 counts the sign, so a single digit gets no leading zero: 5 gives "UTC+5" and
    // -12 gives "UTC-12".
    text.Format(u"UTC%+02d", hour);
    return text;
}

int CTimeDlg::ZoneItemIndex(double zone)
{
    // Cut to a whole item before the range test: zone 5.5 gives 17.5, so item 17, while 14 gives
    // 26, one past the last item, so -1. The negated test also turns a NaN into -1.
    const double index = std::trunc(zone - kFirstZoneHour);
    if (!(index >= 0.0 && index < kZoneItems))
        return -1;
    return TruncateToInt(index);
}

double CTimeDlg::ZoneOfItem(int index)
{
    if (index < 0 || index >= kZoneItems)
        return 0.0;
    return index + kFirstZoneHour;
}

CTime CTimeDlg::GetTime() const { return CTime(m_year, m_month + 1, m_day, m_hour, m_minute, m_second, -1); }

void CTimeDlg::SetTime(const CTime& moment)
{
    struct tm fields {};
    moment.GetLocalTm(&fields);
    m_year = fields.tm_year + 1900;
    // Month indexes count from 0 in both places; GetTime adds the 1 that CTime expects.
    m_month = fields.tm_mon;
    m_day = fields.tm_mday;
    m_hour = fields.tm_hour;
    m_minute = fields.tm_min;
    m_second = fields.tm_sec;
    m_localTime = moment;
}

void CTimeDlg::TakeFromGps()
{
    const CGpsPosition* position = GetAppData()->m_gpsPosition.get();
    if (!position || !position->HasFixTime())
        return;
    SetTime(position->GetFixTime());
    m_timeZone = 0.0;
}

void CTimeDlg::AddHours(double hours)
{
    SetTime(GetTime() + CTimeSpan(static_cast<LONGLONG>(TruncateToInt(hours * 3600.0))));
}

void CTimeDlg::StepTime(int direction)
{
    // The LL factors make the sum 64-bit, so a large typed hour count cannot overflow an int. A
    // step of 1 h 30 min 10 s gives 5410.
    const LONGLONG step = m_stepSeconds + 3600LL * m_stepHours + 60LL * m_stepMinutes;
    SetTime(GetTime() + CTimeSpan(direction < 0 ? -step : step));
}

void CTimeDlg::LoadSettings()
{
    const CGpsPosition* position = GetAppData()->m_gpsPosition.get();
    // One moment supplies all six defaults, so they cannot straddle a midnight or a minute change
    // between two readings of the clock.
    const CTime moment = position && position->HasFixTime() ? position->GetFixTime() : CTime::GetCurrentTime();
    struct tm fields {};
    moment.GetLocalTm(&fields);
    m_day = LoadSetting(DwordSetting{settings::Day.name, fields.tm_mday});
    m_month = LoadIndexSetting(DwordSetting{settings::Month.name, fields.tm_mon}, kMonths);
    m_year = LoadSetting(DwordSetting{settings::Year.name, fields.tm_year + 1900});
    m_hour = LoadSetting(DwordSetting{settings::Hour.name, fields.tm_hour});
    m_minute = LoadSetting(DwordSetting{settings::Minute.name, fields.tm_min});
    m_second = LoadSetting(DwordSetting{settings::Second.name, fields.tm_sec});
    m_stepHours = LoadSetting(settings::StepHours);
    m_stepMinutes = LoadSetting(settings::StepMinutes);
    m_stepSeconds = LoadSetting(settings::StepSeconds);
    m_timeZone = LoadSettingWithin(settings::TimeZone, kLowestZone, kHighestZone);
}

void CTimeDlg::SaveSettings() const
{
    SaveSetting(DwordSetting{settings::Day.name, 0}, m_day);
    SaveSetting(DwordSetting{settings::Month.name, 0}, m_month);
    SaveSetting(DwordSetting{settings::Year.name, 0}, m_year);
    SaveSetting(DwordSetting{settings::Hour.name, 0}, m_hour);
    SaveSetting(DwordSetting{settings::Minute.name, 0}, m_minute);
    SaveSetting(DwordSetting{settings::Second.name, 0}, m_second);
    SaveSetting(settings::StepHours, m_stepHours);
    SaveSetting(settings::StepMinutes, m_stepMinutes);
    SaveSetting(settings::StepSeconds, m_stepSeconds);
    SaveSetting(settings::TimeZone, m_timeZone);
}

CTimeDlg::Fields CTimeDlg::Current() const
{
    // The order must match the declaration of Fields: nearly all members are ints, so a swap would
    // compile and mix up the values.
    return {m_month,     m_hour,      m_second,      m_minute,      m_year,    m_day,
            m_localTime, m_stepHours, m_stepMinutes, m_stepSeconds, m_timeZone};
}

void CTimeDlg::Take(const Fields& fields)
{
    m_month = fields.month;
    m_hour = fields.hour;
    m_second = fields.second;
    m_minute = fields.minute;
    m_year = fields.year;
    m_day = fields.day;
    m_localTime = fields.localTime;
    m_stepHours = fields.stepHours;
    m_stepMinutes = fields.stepMinutes;
    m_stepSeconds = fields.stepSeconds;
    m_timeZone = fields.timeZone;
}

void CTimeDlg::DoDataExchange(CDataExchange* dx)
{
    CSipDialog::DoDataExchange(dx);
    DDX_Text(dx, kDayEdit, m_day);
    DDX_Text(dx, kYearEdit, m_year);
    DDX_Text(dx, kHourEdit, m_hour);
    DDX_Text(dx, kMinuteEdit, m_minute);
    DDX_Text(dx, kSecondEdit, m_second);
    DDX_Text(dx, kStepHoursEdit, m_stepHours);
    DDX_Text(dx, kStepMinutesEdit, m_stepMinutes);
    DDX_Text(dx, kStepSecondsEdit, m_stepSeconds);
    if (dx->m_bSaveAndValidate) {
        const int month = static_cast<int>(SendDlgItemMessage(kMonthCombo, CB_GETCURSEL));
        // CB_GETCURSEL gives -1 when nothing is selected, which must not reach m_month as an
        // index.
        m_month = month >= 0 ? month : 0;
        m_timeZone = ZoneOfItem(static_cast<int>(SendDlgItemMessage(kZoneCombo, CB_GETCURSEL)));
    } else {
        SendDlgItemMessage(kMonthCombo, CB_SETCURSEL, static_cast<WPARAM>(m_month));
        SendDlgItemMessage(kZoneCombo, CB_SETCURSEL, static_cast<WPARAM>(ZoneItemIndex(m_timeZone)));
    }
}

BOOL CTimeDlg::OnInitDialog()
{
    // Taken before the base call and before any button can change a member, as OnCancel returns to
    // this state.
    m_saved = Current();
    CSipDialog::OnInitDialog();
    // Ascending order puts each hour at item hour + 12, the mapping that ZoneItemIndex and
    // ZoneOfItem compute without reading the item data.
    for (int hour = kFirstZoneHour; hour <= kLastZoneHour; ++hour) {
        const LRESULT item =
            SendDlgItemMessage(kZoneCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ZoneItemText(hour).GetString()));
        SendDlgItemMessage(kZoneCombo, CB_SETITEMDATA, static_cast<WPARAM>(item), hour);
    }
    // Selecting has to wait until the list is filled; an index of -1 leaves no item selected.
    SendDlgItemMessage(kZoneCombo, CB_SETCURSEL, static_cast<WPARAM>(ZoneItemIndex(m_timeZone)));
    return TRUE;
}

void CTimeDlg::OnOK()
{
    // A refused exchange may already have taken the fields typed before the
    // bad one: they are put back, and nothing is saved.
    const Fields before = Current();
    CSipDialog::OnOK();
    // The base call returns nothing, so whether the dialog has ended tells an accepted exchange
    // from a refused one.
    if (!HasEnded()) {
        Take(before);
        return;
    }
    SaveSettings();
}

void CTimeDlg::OnCancel()
{
    CSipDialog::OnCancel();
    // The GPS and step buttons write straight to the members, so closing the dialog alone would
    // keep their changes.
    Take(m_saved);
}

void CTimeDlg::OnGps()
{
    // Typed text is taken first; otherwise the UpdateData(FALSE) below would overwrite edits not
    // yet read, such as a new step.
    if (!UpdateData(TRUE))
        return;
    TakeFromGps();
    UpdateData(FALSE);
}

void CTimeDlg::OnPlus()
{
    if (!UpdateData(TRUE))
        return;
    StepTime(+1);
    UpdateData(FALSE);
}

void CTimeDlg::OnMinus()
{
    if (!UpdateData(TRUE))
        return;
    StepTime(-1);
    UpdateData(FALSE);
}
