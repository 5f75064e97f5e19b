// The place and time dialogs' values: the angle texts and their reading,
// the place and time taken from the GPS, and the time arithmetic on plain
// civil time.

#include "app/point_dlg.h"
#include "app/time_dlg.h"

#include "app/tests/dialog_test_support.h"

#include <limits>

namespace {

using dialog_test::DialogDriver;
using dialog_test::DialogScript;
using dialog_test::DialogTest;

// For tests that need the settings store, the clock or the GPS. The static conversions are tested
// without it.
class PlaceTimeTest : public DialogTest {};

TEST(PointAngles, ShownAsFlagDegreesAndMinutesAndReadBack)
{
    // The sign lives in the flag alone, since "0" degrees could not carry it for -0.5. Degrees are
    // padded to two places with a blank, and minutes have four decimals: 179.99 leaves 0.99 of a
    // degree, which is 59.4000 minutes.
    const struct {
        double value;
        bool negative;
        const char16_t* degrees;
        const char16_t* minutes;
    } cases[] = {
        {-33.5, true, u"33", u"30.0000"}, {55.0, false, u"55", u"0.0000"},     {5.25, false, u" 5", u"15.0000"},
        {-0.5, true, u" 0", u"30.0000"},  {179.99, false, u"179", u"59.4000"},
    };
    for (const auto& c : cases) {
        const CPointDlg::AngleTexts texts = CPointDlg::ShowAngle(c.value);
        EXPECT_EQ(texts.negative, c.negative) << c.value;
        EXPECT_EQ(texts.degrees, CString(c.degrees)) << c.value;
        EXPECT_EQ(texts.minutes, CString(c.minutes)) << c.value;
        EXPECT_NEAR(CPointDlg::ReadAngle(texts.degrees, texts.minutes, texts.negative), c.value, 1e-9);
    }
    // Minutes of 60 and more are not refused but carried into the degrees: 10 degrees and 90
    // minutes make 11.5.
    EXPECT_EQ(CPointDlg::ReadAngle(u"10", u"90", false), 11.5);
    EXPECT_EQ(CPointDlg::ReadAngle(u"33", u"30", false), 33.5);
    // Text without a number reads as zero. The negative flag then gives minus zero, which compares
    // equal to zero.
    EXPECT_EQ(CPointDlg::ReadAngle(u"north", u"x", true), -0.0);
}

TEST_F(PlaceTimeTest, PointLoadsSavesAndSetsTheLatitude)
{
    CPointDlg point;
    point.LoadSettings();
    EXPECT_EQ(point.GetLatitude(), 55.0);
    EXPECT_EQ(point.GetLongitude(), 83.0);
    // Loading falls back to the defaults without writing them to the store.
    EXPECT_FALSE(StoredDouble(u"p_lat1"));

    Store(u"p_lat1", -33.5);
    Store(u"p_lon1", -70.25);
    point.LoadSettings();
    // A negative latitude sets the south flag and a negative longitude the west flag.
    EXPECT_EQ(point.m_south, 1);
    EXPECT_EQ(point.m_west, 1);

    point.SetLatitude(33.5);
    // SetLatitude saves at once, without a separate call, and the stored longitude keeps its
    // value.
    EXPECT_EQ(StoredDouble(u"p_lat1"), 33.5);
    EXPECT_EQ(StoredDouble(u"p_lon1"), -70.25);
}

TEST_F(PlaceTimeTest, PointTakesThePlaceFromTheGpsWithoutSaving)
{
    SetGps(true, -33.5, 200.0, CTime(2026, 6, 1, 12, 0, 0));
    CPointDlg point;
    point.LoadSettings();
    point.TakeFromGps();
    EXPECT_NEAR(point.GetLatitude(), -33.5, 1e-12);
    // Longitudes above 180 are folded to the western side: 200 - 360 gives -160.
    EXPECT_NEAR(point.GetLongitude(), -160.0, 1e-12);
    EXPECT_FALSE(StoredDouble(u"p_lat1"));
}

TEST_F(PlaceTimeTest, TimeDefaultsToTheClockOrTheGpsFix)
{
    CTimeDlg time;
    time.LoadSettings();
    EXPECT_EQ(time.GetTime(), CTime(2026, 12, 18, 14, 5, 9));
    // Months count from 0 in this dialog, so December is 11, while CTime counts them from 1.
    EXPECT_EQ(time.m_month, 11);
    EXPECT_EQ(time.m_stepHours, 0);
    EXPECT_EQ(time.m_stepMinutes, 30);
    EXPECT_EQ(time.m_stepSeconds, 0);
    EXPECT_EQ(time.m_timeZone, 6.0);
    EXPECT_FALSE(StoredInt(u"p_year"));

    // Received data alone is not enough to take the GPS time; without a fix the clock is used.
    SetGps(false, 0, 0, CTime(2025, 3, 4, 5, 6, 7)); // data, no fix: the clock
    time.LoadSettings();
    EXPECT_EQ(time.GetTime(), CTime(2026, 12, 18, 14, 5, 9));

    SetGps(true, 0, 0, CTime(2025, 3, 4, 5, 6, 7));
    time.LoadSettings();
    EXPECT_EQ(time.GetTime(), CTime(2025, 3, 4, 5, 6, 7));

    // Each stored field replaces its own default only. The month comes from the store, while the
    // day stays the 4th of the GPS time.
    Store(u"p_month", 1);
    Store(u"p_tzone1", 5.5);
    time.LoadSettings();
    EXPECT_EQ(time.m_month, 1);
    EXPECT_EQ(time.m_day, 4);
    EXPECT_EQ(time.m_timeZone, 5.5);
}

TEST_F(PlaceTimeTest, SavedTimeComesBack)
{
    CTimeDlg time;
    // A date long before 1970 must survive saving, so the fields are stored separately, with
    // February as month 1.
    time.SetTime(CTime(1850, 2, 28, 23, 59, 58));
    time.m_stepHours = 2;
    time.m_stepMinutes = 0;
    time.m_stepSeconds = 15;
    time.m_timeZone = -3.0;
    time.SaveSettings();
    EXPECT_EQ(StoredInt(u"p_month"), 1);
    EXPECT_EQ(StoredInt(u"p_year"), 1850);

    // A second object, so the values compared below can only come from the store.
    CTimeDlg loaded;
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetTime(), CTime(1850, 2, 28, 23, 59, 58));
    EXPECT_EQ(loaded.m_stepHours, 2);
    EXPECT_EQ(loaded.m_stepSeconds, 15);
    EXPECT_EQ(loaded.m_timeZone, -3.0);
}

TEST_F(PlaceTimeTest, StepsAndHoursMoveThePlainCivilTime)
{
    // The pairs cross places where date arithmetic tends to break: the year end, the limit of
    // 32-bit seconds in 2038, the start of 1970, and two century years. 1600 has a 29 February and
    // 2100 has none.
    const struct {
        CTime from;
        int hours, minutes, seconds, direction;
        CTime to;
    } steps[] = {
        {CTime(2026, 12, 31, 23, 0, 0), 1, 30, 0, +1, CTime(2027, 1, 1, 0, 30, 0)},
        {CTime(2027, 1, 1, 0, 30, 0), 1, 30, 0, -1, CTime(2026, 12, 31, 23, 0, 0)},
        // Across the nights the clocks change in many zones: plain hours.
        {CTime(2026, 3, 29, 1, 30, 0), 1, 0, 0, +1, CTime(2026, 3, 29, 2, 30, 0)},
        {CTime(2026, 10, 25, 2, 30, 0), 0, 60, 0, -1, CTime(2026, 10, 25, 1, 30, 0)},
        {CTime(2038, 1, 19, 3, 14, 7), 0, 0, 1, +1, CTime(2038, 1, 19, 3, 14, 8)},
        {CTime(1969, 12, 31, 23, 59, 59), 0, 0, 1, +1, CTime(1970, 1, 1, 0, 0, 0)},
        {CTime(1600, 2, 28, 12, 0, 0), 24, 0, 0, +1, CTime(1600, 2, 29, 12, 0, 0)},
        {CTime(2100, 3, 1, 0, 0, 0), 0, 0, 30, -1, CTime(2100, 2, 28, 23, 59, 30)},
    };
    for (const auto& s : steps) {
        CTimeDlg time;
        time.SetTime(s.from);
        time.m_stepHours = s.hours;
        time.m_stepMinutes = s.minutes;
        time.m_stepSeconds = s.seconds;
        time.StepTime(s.direction);
        EXPECT_EQ(time.GetTime(), s.to) << s.from.GetTime();
    }

    CTimeDlg time;
    time.SetTime(CTime(2026, 12, 31, 22, 0, 0));
    // 22:00 plus two and a half hours passes midnight and the year end.
    time.AddHours(2.5);
    EXPECT_EQ(time.GetTime(), CTime(2027, 1, 1, 0, 30, 0));
    time.AddHours(-0.0001); // 0.36 s: no whole second
    EXPECT_EQ(time.GetTime(), CTime(2027, 1, 1, 0, 30, 0));
    // 366 days back from 1 January 2027: 365 lead to 1 January 2026, and one more to the last day
    // of 2025.
    time.AddHours(-24 * 366);
    EXPECT_EQ(time.GetTime(), CTime(2025, 12, 31, 0, 30, 0));
    // Moving the time does not save it.
    EXPECT_FALSE(StoredInt(u"p_year"));
}

TEST_F(PlaceTimeTest, FieldsOutsideTheCalendarCarryOver)
{
    CTimeDlg time;
    // Each field runs over into the next. Month 12 is January 2027, day 32 is 1 February, and hour
    // 25 is 1:00 on the 2nd. Minute -1 and second 61 together add one second, giving 1:00:01.
    time.m_year = 2026;
    time.m_month = 12; // January next year
    time.m_day = 32;
    time.m_hour = 25;
    time.m_minute = -1;
    time.m_second = 61;
    EXPECT_EQ(time.GetTime(), CTime(2027, 2, 2, 1, 0, 1));
    // Passing the time through SetTime writes the carried values back into the fields, so the
    // month becomes 1 and the day 2.
    time.SetTime(time.GetTime());
    EXPECT_EQ(time.m_month, 1);
    EXPECT_EQ(time.m_day, 2);
}

TEST_F(PlaceTimeTest, GpsTimeSetsZoneZero)
{
    SetGps(true, 0, 0, CTime(2026, 7, 14, 3, 4, 5));
    CTimeDlg time;
    time.LoadSettings();
    // LoadSettings has already taken the GPS time, so the dialog is moved off it first. Otherwise
    // the check would pass even if TakeFromGps did nothing.
    time.SetTime(CTime(2000, 1, 1, 0, 0, 0));
    time.TakeFromGps();
    EXPECT_EQ(time.GetTime(), CTime(2026, 7, 14, 3, 4, 5));
    // GPS time is UTC, so the zone must go to zero with it; the default of 6 would shift the
    // moment.
    EXPECT_EQ(time.m_timeZone, 0.0);
}

TEST(TimeZones, TwentySixItemsIndexedByZonePlusTwelve)
{
    EXPECT_EQ(CTimeDlg::kZoneItems, 26);
    EXPECT_EQ(CTimeDlg::ZoneItemText(-12), u"UTC-12");
    EXPECT_EQ(CTimeDlg::ZoneItemText(0), u"UTC+0");
    EXPECT_EQ(CTimeDlg::ZoneItemText(5), u"UTC+5");
    EXPECT_EQ(CTimeDlg::ZoneItemText(13), u"UTC+13");
    // The fraction is dropped, so 5.5 shares item 17 with 5, and -12.5 still finds item 0. Zones
    // that fall outside the 26 items, and NaN, give -1.
    EXPECT_EQ(CTimeDlg::ZoneItemIndex(5.5), 17);
    EXPECT_EQ(CTimeDlg::ZoneOfItem(17), 5.0);
    EXPECT_EQ(CTimeDlg::ZoneItemIndex(-12.0), 0);
    EXPECT_EQ(CTimeDlg::ZoneItemIndex(13.9), 25);
    EXPECT_EQ(CTimeDlg::ZoneItemIndex(14.0), -1);
    EXPECT_EQ(CTimeDlg::ZoneItemIndex(-12.5), 0);
    EXPECT_EQ(CTimeDlg::ZoneItemIndex(-13.0), -1);
    EXPECT_EQ(CTimeDlg::ZoneItemIndex(std::numeric_limits<double>::quiet_NaN()), -1);
    // -1 is what a combo box reports when nothing is selected, and it reads as zone zero.
    EXPECT_EQ(CTimeDlg::ZoneOfItem(-1), 0.0);
}

TEST_F(PlaceTimeTest, PointShowsSouthAsFlagAndTogglesOnlyTheSign)
{
    Store(u"p_lat1", -33.5);
    Store(u"p_lon1", 83.25);
    CPointDlg point;
    point.LoadSettings();
    DialogScript script;
    // Runs while DoModal is open, so it has to be queued before that call.
    script.expect(CPointDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), u"Point");
        EXPECT_EQ(d.text(CPointDlg::kLatitudeDegreesEdit), u"33");
        EXPECT_EQ(d.text(CPointDlg::kLatitudeMinutesEdit), u"30.0000");
        EXPECT_EQ(d.text(CPointDlg::kNorthSouthButton), u"S");
        EXPECT_EQ(d.text(CPointDlg::kLongitudeDegreesEdit), u"83");
        EXPECT_EQ(d.text(CPointDlg::kLongitudeMinutesEdit), u"15.0000");
        EXPECT_EQ(d.text(CPointDlg::kEastWestButton), u"E");
        // The letter buttons flip the flag and leave the digits alone: 33 degrees 30 minutes south
        // becomes the same angle north.
        d.tap(CPointDlg::kNorthSouthButton);
        EXPECT_EQ(d.text(CPointDlg::kNorthSouthButton), u"N");
        d.tap(CPointDlg::kEastWestButton);
        EXPECT_EQ(d.text(CPointDlg::kEastWestButton), u"W");
        d.set_text(CPointDlg::kLongitudeDegreesEdit, u"10");
        d.set_text(CPointDlg::kLongitudeMinutesEdit, u"90");
        d.press_ok();
    });
    EXPECT_EQ(point.DoModal(), IDOK);
    // The toggled latitude gives +33.5. For the longitude, 10 degrees and 90 minutes make 11.5,
    // and the W makes it negative.
    EXPECT_EQ(point.GetLatitude(), 33.5);
    EXPECT_EQ(point.GetLongitude(), -11.5);
    EXPECT_EQ(StoredDouble(u"p_lat1"), 33.5);
    EXPECT_EQ(StoredDouble(u"p_lon1"), -11.5);
}

TEST_F(PlaceTimeTest, PointGpsButtonFillsTheEditsAndCancelUndoesIt)
{
    SetGps(true, 52.85, 5.3136, CTime(2026, 6, 1, 12, 0, 0));
    CPointDlg point;
    point.LoadSettings();
    DialogScript script;
    script.expect(CPointDlg::IDD, [](DialogDriver& d) {
        d.tap(CPointDlg::kGpsButton);
        // 0.85 of a degree is 51 minutes, and 0.3136 of a degree is 18.816 minutes.
        EXPECT_EQ(d.text(CPointDlg::kLatitudeDegreesEdit), u"52");
        EXPECT_EQ(d.text(CPointDlg::kLatitudeMinutesEdit), u"51.0000");
        EXPECT_EQ(d.text(CPointDlg::kLongitudeDegreesEdit), u" 5");
        EXPECT_EQ(d.text(CPointDlg::kLongitudeMinutesEdit), u"18.8160");
        d.press_cancel();
    });
    EXPECT_EQ(point.DoModal(), IDCANCEL);
    EXPECT_EQ(point.GetLatitude(), 55.0);
    EXPECT_EQ(point.GetLongitude(), 83.0);
    // Neither the GPS button nor Cancel may write anything, so not even the settings key exists.
    EXPECT_FALSE(KeyExists());
}

TEST_F(PlaceTimeTest, TimeZoneOfFiveAndAHalfSelectsHourFiveAndIsStoredWhole)
{
    Store(u"p_tzone1", 5.5);
    CTimeDlg time;
    time.LoadSettings();
    DialogScript script;
    script.expect(CTimeDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), u"Time");
        const HWND zones = d.control(CTimeDlg::kZoneCombo);
        ASSERT_EQ(SendMessageW(zones, CB_GETCOUNT, 0, 0), 26);
        // Zone 5 is item 17, as the list starts at -12. The items carry the hour itself as their
        // data.
        EXPECT_EQ(SendMessageW(zones, CB_GETCURSEL, 0, 0), 17);
        EXPECT_EQ(SendMessageW(zones, CB_GETITEMDATA, 17, 0), 5);
        EXPECT_EQ(SendMessageW(zones, CB_GETITEMDATA, 0, 0), -12);
        // Without a stored date and without a fix: the clock's, in December.
        EXPECT_EQ(SendMessageW(d.control(CTimeDlg::kMonthCombo), CB_GETCURSEL, 0, 0), 11);
        EXPECT_EQ(d.text(CTimeDlg::kYearEdit), u"2026");
        EXPECT_EQ(d.text(CTimeDlg::kDayEdit), u"18");
        EXPECT_EQ(d.text(CTimeDlg::kHourEdit), u"14");
        d.press_ok();
    });
    EXPECT_EQ(time.DoModal(), IDOK);
    // The list offers whole hours only, so OK takes the selected 5 and the half hour is gone from
    // the value and from the store.
    EXPECT_EQ(time.m_timeZone, 5.0);
    EXPECT_EQ(StoredDouble(u"p_tzone1"), 5.0);
    EXPECT_EQ(StoredInt(u"p_month"), 11);
    EXPECT_EQ(StoredInt(u"p_year"), 2026);
}

TEST_F(PlaceTimeTest, TimePlusStepsAcrossTheYearEndAndMinusComesBack)
{
    Store(u"p_year", 2026);
    Store(u"p_month", 11);
    Store(u"p_day", 31);
    Store(u"p_hour", 23);
    Store(u"p_min", 0);
    Store(u"p_sec", 0);
    CTimeDlg time;
    time.LoadSettings();
    DialogScript script;
    script.expect(CTimeDlg::IDD, [](DialogDriver& d) {
        d.set_text(CTimeDlg::kStepHoursEdit, u"1");
        d.set_text(CTimeDlg::kStepMinutesEdit, u"30");
        d.set_text(CTimeDlg::kStepSecondsEdit, u"0");
        // Plus uses the step just typed, without an OK first. 23:00 on 31 December and an hour and
        // a half give 0:30 on 1 January 2027.
        d.tap(CTimeDlg::kPlusButton);
        EXPECT_EQ(d.text(CTimeDlg::kYearEdit), u"2027");
        EXPECT_EQ(SendMessageW(d.control(CTimeDlg::kMonthCombo), CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(d.text(CTimeDlg::kDayEdit), u"1");
        EXPECT_EQ(d.text(CTimeDlg::kHourEdit), u"0");
        EXPECT_EQ(d.text(CTimeDlg::kMinuteEdit), u"30");
        d.tap(CTimeDlg::kMinusButton);
        // Two steps back pass the starting point and end at 21:30. The Plus below then returns to
        // 23:00 before OK is pressed.
        d.tap(CTimeDlg::kMinusButton);
        EXPECT_EQ(d.text(CTimeDlg::kYearEdit), u"2026");
        EXPECT_EQ(d.text(CTimeDlg::kDayEdit), u"31");
        EXPECT_EQ(d.text(CTimeDlg::kHourEdit), u"21");
        EXPECT_EQ(d.text(CTimeDlg::kMinuteEdit), u"30");
        d.tap(CTimeDlg::kPlusButton);
        d.press_ok();
    });
    EXPECT_EQ(time.DoModal(), IDOK);
    EXPECT_EQ(time.GetTime(), CTime(2026, 12, 31, 23, 0, 0));
    // OK stores the step together with the time.
    EXPECT_EQ(StoredInt(u"p_dhour"), 1);
    EXPECT_EQ(StoredInt(u"p_dmin"), 30);
}

TEST_F(PlaceTimeTest, TimeGpsButtonSetsZoneZeroAndCancelPutsEverythingBack)
{
    SetGps(true, 0, 0, CTime(2031, 7, 14, 3, 4, 5));
    CTimeDlg time;
    Store(u"p_year", 2026);
    time.LoadSettings();
    // Kept to prove at the end of the first round that the GPS button really changed the time.
    const CTime opened = time.GetTime();
    DialogScript script;
    script.expect(CTimeDlg::IDD, [](DialogDriver& d) {
        d.tap(CTimeDlg::kGpsButton);
        EXPECT_EQ(d.text(CTimeDlg::kYearEdit), u"2031");
        EXPECT_EQ(SendMessageW(d.control(CTimeDlg::kMonthCombo), CB_GETCURSEL, 0, 0), 6);
        EXPECT_EQ(d.text(CTimeDlg::kHourEdit), u"3");
        EXPECT_EQ(SendMessageW(d.control(CTimeDlg::kZoneCombo), CB_GETCURSEL, 0, 0), 12); // UTC+0
        d.press_ok();
    });
    EXPECT_EQ(time.DoModal(), IDOK);
    EXPECT_EQ(time.m_timeZone, 0.0);
    EXPECT_EQ(StoredDouble(u"p_tzone1"), 0.0);
    EXPECT_EQ(time.GetTime(), CTime(2031, 7, 14, 3, 4, 5));
    EXPECT_NE(opened, time.GetTime());

    // The second round starts from the values accepted in the first. Zone, step and time are all
    // changed before Cancel, so each of them has to be put back.
    script.expect(CTimeDlg::IDD, [](DialogDriver& d) {
        d.choose(CTimeDlg::kZoneCombo, 20);
        d.set_text(CTimeDlg::kStepHoursEdit, u"5");
        d.tap(CTimeDlg::kPlusButton);
        d.press_cancel();
    });
    EXPECT_EQ(time.DoModal(), IDCANCEL);
    EXPECT_EQ(time.GetTime(), CTime(2031, 7, 14, 3, 4, 5));
    EXPECT_EQ(time.m_timeZone, 0.0);
    EXPECT_EQ(time.m_stepHours, 0);
}

TEST_F(PlaceTimeTest, TimeKeepsAWrongWholeNumberOpen)
{
    CTimeDlg time;
    time.LoadSettings();
    DialogScript script;
    script.expect(CTimeDlg::IDD, [this](DialogDriver& d) {
        d.set_text(CTimeDlg::kYearEdit, u"20x6");
        // Each message box is announced just before the action that raises it. OK and Plus each
        // read the fields and each complain about the year.
        ExpectBadNumberBox(AFX_TEXT_NOT_AN_INTEGER);
        d.press_ok();
        EXPECT_FALSE(d.ended());
        ExpectBadNumberBox(AFX_TEXT_NOT_AN_INTEGER);
        d.tap(CTimeDlg::kPlusButton); // the step needs the fields read first
        // The hour is unchanged, so a step with an unreadable field is dropped as a whole.
        EXPECT_EQ(d.text(CTimeDlg::kHourEdit), u"14");
        d.set_text(CTimeDlg::kYearEdit, u"1492");
        d.press_ok();
    });
    EXPECT_EQ(time.DoModal(), IDOK);
    EXPECT_EQ(time.m_year, 1492);
    EXPECT_EQ(StoredInt(u"p_year"), 1492);
}

TEST_F(PlaceTimeTest, GpsButtonsLeaveTheFieldsWithoutAFixThatHasAPlaceAndATime)
{
    Store(u"p_lat1", -33.5);
    Store(u"p_lon1", 70.25);
    Store(u"p_year", 2026);
    CPointDlg point;
    point.LoadSettings();
    CTimeDlg time;
    time.LoadSettings();
    // Remembered so that every case can be compared with the same untouched time.
    const CTime loaded = time.GetTime();

    // No fix; a 3D fix before any position; a position from GGA alone, which
    // gives no date.
    const struct {
        const char* what;
        DWORD flags;
        bool rmcTime;
        bool place; // the Point dialog takes it
    } cases[] = {
        {"no fix", IGpsPositionSource::kData | IGpsPositionSource::kPortOpen, true, false},
        {"3D, no position yet", IGpsPositionSource::kData | IGpsPositionSource::kPortOpen | IGpsPositionSource::kFix3D,
         true, false},
        {"3D, position, no RMC", 0x69, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gps_.flags = c.flags;
        // The source gives its angles in radians, while the dialog shows degrees.
        gps_.latitude = 10.0 / 57.29577951308402;
        gps_.longitude = 20.0 / 57.29577951308402;
        gps_.rmcTimeKnown = c.rmcTime;
        gps_.rmcTime.FromCTime(CTime(2031, 7, 14, 3, 4, 5));
        // Carries the source's new state into the shared position object that the dialogs read.
        GetAppData()->m_gpsPosition->Update();

        DialogScript script;
        script.expect(CPointDlg::IDD, [&c](DialogDriver& d) {
            d.tap(CPointDlg::kGpsButton);
            EXPECT_EQ(d.text(CPointDlg::kLatitudeDegreesEdit), c.place ? u"10" : u"33");
            EXPECT_EQ(d.text(CPointDlg::kNorthSouthButton), c.place ? u"N" : u"S");
            EXPECT_EQ(d.text(CPointDlg::kLongitudeDegreesEdit), c.place ? u"20" : u"70");
            d.press_cancel();
        });
        // Cancelled, so the third case, which does take the GPS place, leaves the stored southern
        // point unchanged.
        EXPECT_EQ(point.DoModal(), IDCANCEL);

        script.expect(CTimeDlg::IDD, [](DialogDriver& d) {
            d.tap(CTimeDlg::kGpsButton);
            EXPECT_EQ(d.text(CTimeDlg::kYearEdit), u"2026");
            EXPECT_EQ(SendMessageW(d.control(CTimeDlg::kZoneCombo), CB_GETCURSEL, 0, 0), 18); // UTC+6
            // OK instead of Cancel: if the GPS button had changed a field, the change would be
            // kept and caught by the checks after the dialog.
            d.press_ok();
        });
        EXPECT_EQ(time.DoModal(), IDOK);
        EXPECT_EQ(time.GetTime(), loaded);
        EXPECT_EQ(time.m_timeZone, 6.0);
    }
}

TEST_F(PlaceTimeTest, TimeRefusedOkThenCancelKeepsAndSavesNothing)
{
    CTimeDlg time;
    time.LoadSettings();
    DialogScript script;
    script.expect(CTimeDlg::IDD,
                  RefusedOkThenCancel(CTimeDlg::kHourEdit, u"7", CTimeDlg::kMinuteEdit, u"x", AFX_TEXT_NOT_AN_INTEGER));
    EXPECT_EQ(time.DoModal(), IDCANCEL);
    EXPECT_EQ(time.m_hour, 14);
    EXPECT_EQ(StoredInt(u"p_hour"), std::nullopt);
}

TEST_F(PlaceTimeTest, StoredMonthAndZoneOutsideTheirRangesTakeTheDefaults)
{
    // The clock stands in December (month index 11).
    const struct {
        int month;
        // Only 0 to 11 are months. The largest int is included because adding 1 to it, as for
        // CTime's month, would overflow.
        int loadedMonth;
    } months[] = {{0x7fffffff, 11}, {-1, 11}, {12, 11}, {0, 0}, {5, 5}};
    for (const auto& c : months) {
        SCOPED_TRACE(c.month);
        Store(u"p_month", c.month);
        CTimeDlg time;
        time.LoadSettings();
        EXPECT_EQ(time.m_month, c.loadedMonth);
        EXPECT_EQ(time.GetTime().GetMonth(), c.loadedMonth + 1);
    }
    const struct {
        const char16_t* zone;
        // Zones from -12 to 14 are kept, both ends included, and others give the default of 6.
        // That is stricter than the list lookup, which still accepts -12.5.
        double loaded;
    } zones[] = {{u"1e308", 6.0}, {u"1e999", 6.0}, {u"-1e999", 6.0}, {u"-12.5", 6.0},
                 {u"14.5", 6.0},  {u"-12", -12.0}, {u"14", 14.0},    {u"5.5", 5.5}};
    for (const auto& c : zones) {
        SCOPED_TRACE(&c - zones);
        // Stored as text, because values such as 1e999 cannot be held by a double.
        StoreText(u"p_tzone1", c.zone);
        CTimeDlg time;
        time.LoadSettings();
        EXPECT_EQ(time.m_timeZone, c.loaded);
    }
}

} // namespace
