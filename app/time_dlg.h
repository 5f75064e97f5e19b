// The observer's local date and time, the time zone (hours east of UTC) and
// the step of the "+" and "-" buttons.
//
// The moment is plain civil time (CTime): stepping it across a month, a year
// end or a daylight-saving change gives the plain calendar answer, any year
// works, and the host's time zone never shifts what is stored or shown.
#pragma once

#include "app/sip_dialog.h"

#include "platform/framework/cstring.h"
#include "platform/framework/ctime.h"

class CTimeDlg : public CSipDialog {
public:
    static constexpr UINT IDD = 148;
    static constexpr int kMonthCombo = 4001;
    static constexpr int kZoneCombo = 1029;
    static constexpr int kDayEdit = 1008;
    static constexpr int kYearEdit = 1010;
    static constexpr int kHourEdit = 1011;
    static constexpr int kMinuteEdit = 1012;
    static constexpr int kSecondEdit = 1013;
    static constexpr int kStepHoursEdit = 1015;
    static constexpr int kStepMinutesEdit = 1016;
    static constexpr int kStepSecondsEdit = 1017;
    static constexpr int kPlusButton = 1002;
    static constexpr int kGpsButton = 1003;
    static constexpr int kMinusButton = 1004;

    explicit CTimeDlg(CWnd* parent = nullptr);
    ~CTimeDlg() override;

    // Zone items: "UTC-12" to "UTC+13", item index = zone + 12.
    static constexpr int kFirstZoneHour = -12;
    static constexpr int kLastZoneHour = 13;
    static constexpr int kZoneItems = kLastZoneHour - kFirstZoneHour + 1;
    // The zones the world's clocks keep, hours east of UTC.
    static constexpr double kLowestZone = -12.0;
    static constexpr double kHighestZone = 14.0;
    static constexpr int kMonths = 12;
    static CString ZoneItemText(int hour);
    // The item of a zone, (int)(zone + 12), or -1 when the zone has none.
    static int ZoneItemIndex(double zone);
    // The zone of an item; 0 when none is selected.
    static double ZoneOfItem(int index);

    // The local moment of the fields; fields outside their calendar ranges
    // carry over (month index 12 is January of the next year).
    CTime GetTime() const;
    void SetTime(const CTime& moment);
    // The GPS fix time, and the zone becomes 0 (the sky is computed for UTC);
    // without a fix that has a position and a time everything stays.
    void TakeFromGps();
    // Moves the moment by (int)(hours x 3600) seconds; nothing is saved.
    void AddHours(double hours);
    // Moves the moment by the step, forward (+1) or back (-1).
    void StepTime(int direction);

    // "p_day" ... "p_sec" (defaults from the GPS fix time while a 2D or 3D
    // fix is held, else from the current time), the step "p_dhour",
    // "p_dmin", "p_dsec" and the zone "p_tzone1". A month index outside 0 to
    // 11 and a zone outside -12 to 14 hours take the defaults.
    void LoadSettings();
    void SaveSettings() const;

    int m_month = 0; // 0 = January
    int m_hour = 0;
    int m_second = 0;
    int m_minute = 0;
    int m_year = 0;
    int m_day = 0;
    CTime m_localTime;
    int m_stepHours = 0;
    int m_stepMinutes = 0;
    int m_stepSeconds = 0;
    double m_timeZone = 0.0;

protected:
    // The eight edits are whole numbers, checked by the data exchange; the
    // month and the zone are the items selected (0 when none is).
    void DoDataExchange(CDataExchange* dx) override;
    // Remembers the fields and fills the zone list.
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Puts back the fields the dialog opened with.
    void OnCancel() override;

    void OnGps();
    void OnPlus();
    void OnMinus();

    DECLARE_MESSAGE_MAP()

private:
    struct Fields {
        int month, hour, second, minute, year, day;
        CTime localTime;
        int stepHours, stepMinutes, stepSeconds;
        double timeZone;
    };
    Fields Current() const;
    void Take(const Fields& fields);

    Fields m_saved{};
};
