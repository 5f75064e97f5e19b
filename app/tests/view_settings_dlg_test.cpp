// The view settings dialogs driven as a user drives them, and their values
// over the registry: defaults without writing, what OK saves and Cancel
// keeps, and the ranges the view needs to draw.

#include "app/about_dlg.h"
#include "app/constellation_options_dlg.h"
#include "app/direction_dlg.h"
#include "app/grid_dlg.h"
#include "app/misc_options_dlg.h"
#include "app/planet_options_dlg.h"
#include "app/show_dlg.h"
#include "app/stars_dlg.h"
#include "app/zoom_dlg.h"

#include "app/tests/dialog_test_support.h"

#include "platform/base/wide_string.h"

#include <cmath>
#include <limits>

namespace {

using dialog_test::DialogDriver;
using dialog_test::DialogScript;
using dialog_test::DialogTest;

// Adds nothing to DialogTest but a suite name; the registry helpers and the box checks used below
// come from there. A test queues its steps with script.expect first and then calls DoModal, which
// runs them and returns once a step has closed the dialog.
class ViewSettingsTest : public DialogTest {};

// Loads the eight dialogs before checking, so the last line speaks for them all: reading a missing
// setting must not create the registry key.
TEST_F(ViewSettingsTest, DefaultsAreTakenWithoutWritingAnything)
{
    CDirectionDlg direction;
    direction.LoadSettings();
    CZoomDlg zoom;
    zoom.LoadSettings();
    CGridDlg grid;
    grid.LoadSettings();
    CStarsDlg stars;
    stars.LoadSettings();
    CPlanetOptionsDlg planets;
    planets.LoadSettings();
    CConstellationOptionsDlg constellations;
    constellations.LoadSettings();
    CShowDlg show;
    show.LoadSettings();
    CMiscOptionsDlg misc;
    misc.LoadSettings();

    EXPECT_EQ(direction.m_azimuth, 0.0);
    EXPECT_EQ(direction.m_elevation, 30.0);
    EXPECT_EQ(zoom.m_zoom, 20.0);
    EXPECT_EQ(grid.m_stepLon, 15.0);
    EXPECT_EQ(grid.m_stepLat, 10.0);
    EXPECT_EQ(grid.m_captions, 1);
    EXPECT_EQ(grid.m_type, 0);
    EXPECT_EQ(stars.m_magnitude, 4.0);
    EXPECT_EQ(stars.m_useColour, 1);
    EXPECT_EQ(stars.m_drawMethod, 1);
    EXPECT_EQ(planets.m_showNames, 1);
    EXPECT_EQ(constellations.m_showNames, 1);
    EXPECT_EQ(show.m_satellites, 1);
    EXPECT_EQ(show.m_speedBox, 1);
    EXPECT_EQ(misc.m_unitsChoice, 0); // "US"
    EXPECT_EQ(misc.m_periodIndex, 1);
    EXPECT_EQ(misc.m_periodSeconds, 60);
    // Loading the misc options also sets the program's units, as the nautical case further down
    // shows.
    EXPECT_EQ(GetAppData()->GetUnits()->GetSystem(), CUnits::kUs);
    EXPECT_FALSE(KeyExists());
}

TEST_F(ViewSettingsTest, StoredZoomIsHeldWithinOneToFifty)
{
    // NaN has a row of its own because it compares false with both limits, so comparisons alone
    // could let it through; it must load as 1. 0.2 is raised to 1 and 75 cut to 50, while 12.5 and
    // 50 pass as they are.
    const struct {
        double stored;
        double loaded;
    } cases[] = {{0.0, 1.0},
                 {-3.0, 1.0},
                 {0.2, 1.0},
                 {75.0, 50.0},
                 {12.5, 12.5},
                 {50.0, 50.0},
                 {std::numeric_limits<double>::quiet_NaN(), 1.0},
                 {1e300, 50.0}};
    for (const auto& c : cases) {
        Store(u"zoom_1", c.stored);
        CZoomDlg zoom;
        zoom.LoadSettings();
        EXPECT_EQ(zoom.m_zoom, c.loaded) << c.stored;
    }
    StoreText(u"zoom_1", u"abc"); // no number: 0, held at 1
    CZoomDlg zoom;
    zoom.LoadSettings();
    EXPECT_EQ(zoom.m_zoom, 1.0);
}

TEST_F(ViewSettingsTest, StoredGridStepsAreTakenAsStored)
{
    // The painter draws nothing for a step that cannot space its lines.
    for (double stored : {0.0, -15.0, 0.5, 120.0, 180.0, 1e300, 30.0}) {
        Store(u"gr_stpx", stored);
        Store(u"gr_stpy", stored);
        CGridDlg grid;
        grid.LoadSettings();
        EXPECT_EQ(grid.m_stepLon, stored);
        EXPECT_EQ(grid.m_stepLat, stored);
    }
}

TEST_F(ViewSettingsTest, StoredDirectionIsFoldedOrTakesTheDefault)
{
    // One text is stored under both names, and the two rules differ. The azimuth is folded into 0
    // up to 360, so 370 gives 10 and -91 gives 269; the elevation isn't folded but falls back to
    // 30 outside -90 to 90, so -91 gives 30. Texts that overflow a double, such as 1e999, give
    // both defaults, while 1e308 is still finite and is folded.
    const struct {
        const char16_t* stored;
        double azimuth;   // loaded from "dir_az"
        double elevation; // loaded from "dir_el"
    } cases[] = {
        {u"1e999", 0.0, 30.0}, {u"-1e999", 0.0, 30.0}, {u"1e308", std::fmod(1e308, 360.0), 30.0},
        {u"370", 10.0, 30.0},  {u"-90", 270.0, -90.0}, {u"90", 90.0, 90.0},
        {u"-91", 269.0, 30.0}, {u"360", 0.0, 30.0},    {u"45.5", 45.5, 45.5},
    };
    for (const auto& c : cases) {
        // c is a reference into the array, so the difference is the row's index and names the
        // failing row.
        SCOPED_TRACE(&c - cases);
        StoreText(u"dir_az", c.stored);
        StoreText(u"dir_el", c.stored);
        CDirectionDlg direction;
        direction.LoadSettings();
        EXPECT_EQ(direction.m_azimuth, c.azimuth);
        EXPECT_EQ(direction.m_elevation, c.elevation);
    }
}

TEST_F(ViewSettingsTest, IndexSettingsOutsideTheirTablesTakeTheDefault)
{
    // -1 lies below each table, and 6 is the first index past the six update periods.
    for (int stored : {-1, 6, 1000}) {
        Store(u"gr_capt", stored);
        Store(u"gr_type", stored);
        Store(u"star_dmd", stored);
        Store(u"misc_us", stored);
        Store(u"misc_tup", stored);
        CGridDlg grid;
        grid.LoadSettings();
        CStarsDlg stars;
        stars.LoadSettings();
        CMiscOptionsDlg misc;
        misc.LoadSettings();
        EXPECT_EQ(grid.m_captions, 1) << stored;
        EXPECT_EQ(grid.m_type, 0) << stored;
        EXPECT_EQ(stars.m_drawMethod, 1) << stored;
        EXPECT_EQ(misc.m_unitsChoice, 0) << stored;
        EXPECT_EQ(misc.m_periodIndex, 1) << stored;
        EXPECT_EQ(misc.m_periodSeconds, 60) << stored;
    }
    // 3 is a valid period but already past the end for the units and the captions, so the settings
    // can't share one limit.
    Store(u"misc_us", 3);
    Store(u"gr_capt", 3);
    CMiscOptionsDlg us;
    us.LoadSettings();
    EXPECT_EQ(us.m_unitsChoice, 0);
    CGridDlg grid;
    grid.LoadSettings();
    EXPECT_EQ(grid.m_captions, 1);
    // The last entries of each table are kept.
    Store(u"misc_tup", 5);
    Store(u"misc_us", 2);
    CMiscOptionsDlg misc;
    misc.LoadSettings();
    EXPECT_EQ(misc.m_periodIndex, 5);
    EXPECT_EQ(misc.m_periodSeconds, 0);
    EXPECT_EQ(GetAppData()->GetUnits()->GetSystem(), CUnits::kNautical);
}

TEST_F(ViewSettingsTest, DirectionOpensOnWholeDegreesSavesOnOkAndKeepsABadNumberOpen)
{
    CDirectionDlg direction;
    // Set without loading: the dialog must open on the members, not on the registry.
    direction.m_azimuth = 123.7;
    direction.m_elevation = -12.9;
    DialogScript script;
    script.expect(CDirectionDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), u"Direction");
        EXPECT_EQ(d.text(CDirectionDlg::kAzimuthEdit), u"123");
        EXPECT_EQ(d.text(CDirectionDlg::kElevationEdit), u"-12");
        d.press_cancel();
    });
    // Opening cuts the members towards zero, 123.7 to 123 and -12.9 to -12, and Cancel doesn't
    // restore the fractions. Nothing is written.
    EXPECT_EQ(direction.DoModal(), IDCANCEL);
    EXPECT_EQ(direction.m_azimuth, 123.0); // the view keeps the truncated direction
    EXPECT_EQ(direction.m_elevation, -12.0);
    EXPECT_FALSE(KeyExists());

    script.expect(CDirectionDlg::IDD, [this](DialogDriver& d) {
        d.set_text(CDirectionDlg::kAzimuthEdit, u"270.5");
        d.set_text(CDirectionDlg::kElevationEdit, u"high");
        // The expected message box is announced before OK is pressed, because OK itself brings it
        // up.
        ExpectBadNumberBox(AFX_TEXT_NOT_A_NUMBER);
        d.press_ok();
        EXPECT_FALSE(d.ended());
        // Only the refused field is typed again; the 270.5 entered before must still be there for
        // the second OK.
        d.set_text(CDirectionDlg::kElevationEdit, u"45");
        d.press_ok();
    });
    EXPECT_EQ(direction.DoModal(), IDOK);
    // The fraction survives here, since the cut to whole degrees happens on opening and not on OK.
    EXPECT_EQ(direction.m_azimuth, 270.5);
    EXPECT_EQ(direction.m_elevation, 45.0);
    EXPECT_EQ(StoredDouble(u"dir_az"), 270.5);
    EXPECT_EQ(StoredDouble(u"dir_el"), 45.0);
}

TEST_F(ViewSettingsTest, RefusedOkThenCancelKeepsAndSavesNothing)
{
    // Each dialog takes a good value, then refuses a bad one after it; the
    // user gives up with Cancel.
    CDirectionDlg direction;
    direction.m_azimuth = 90.0;
    direction.m_elevation = 30.0;
    DialogScript script;
    script.expect(CDirectionDlg::IDD,
                  RefusedOkThenCancel(CDirectionDlg::kAzimuthEdit, u"270.5", CDirectionDlg::kElevationEdit, u"high",
                                      AFX_TEXT_NOT_A_NUMBER));
    EXPECT_EQ(direction.DoModal(), IDCANCEL);
    // The azimuth was acceptable, yet it must not reach the member when the elevation beside it is
    // refused.
    EXPECT_EQ(direction.m_azimuth, 90.0);
    EXPECT_EQ(direction.m_elevation, 30.0);

    CGridDlg grid;
    script.expect(CGridDlg::IDD, RefusedOkThenCancel(CGridDlg::kStepLonEdit, u"20", CGridDlg::kStepLatEdit, u"wide",
                                                     AFX_TEXT_NOT_A_NUMBER));
    EXPECT_EQ(grid.DoModal(), IDCANCEL);
    EXPECT_EQ(grid.m_stepLon, 15.0);
    EXPECT_EQ(grid.m_stepLat, 10.0);
    EXPECT_FALSE(KeyExists());
}

TEST_F(ViewSettingsTest, ZoomClampsTheTypedCopyAndSavesNothing)
{
    // OK closes the dialog on an out-of-range number instead of refusing it: 0.2 and -4 become 1,
    // 75 becomes 50. The result lands in m_editZoom alone.
    const struct {
        const char16_t* typed;
        double copy;
    } cases[] = {{u"0.2", 1.0}, {u"75", 50.0}, {u"12.5", 12.5}, {u"-4", 1.0}};
    for (const auto& c : cases) {
        CZoomDlg zoom;
        zoom.LoadSettings();
        DialogScript script;
        script.expect(CZoomDlg::IDD, [&](DialogDriver& d) {
            EXPECT_EQ(d.caption(), u"Zoom");
            EXPECT_EQ(d.text(CZoomDlg::kZoomEdit), u"20");
            d.set_text(CZoomDlg::kZoomEdit, c.typed);
            d.press_ok();
        });
        EXPECT_EQ(zoom.DoModal(), IDOK);
        EXPECT_EQ(zoom.m_editZoom, c.copy) << std::u16string(c.typed).size();
        EXPECT_EQ(zoom.m_zoom, 20.0); // the main frame applies the copy
    }
    // Four accepted dialogs have left no key: storing the zoom is up to SaveSettings, called
    // below.
    EXPECT_FALSE(KeyExists());

    CZoomDlg zoom;
    zoom.m_zoom = 30.0;
    DialogScript script;
    script.expect(CZoomDlg::IDD, [](DialogDriver& d) { d.press_cancel(); });
    EXPECT_EQ(zoom.DoModal(), IDCANCEL);
    EXPECT_EQ(zoom.m_editZoom, 30.0);
    zoom.SaveSettings();
    EXPECT_EQ(StoredDouble(u"zoom_1"), 30.0);
}

TEST_F(ViewSettingsTest, GridRereadsTheRegistryAndSavesTheStepsAsTyped)
{
    CGridDlg grid;
    grid.LoadSettings();
    grid.m_stepLon = 45.0; // changed since the last save: discarded on opening
    DialogScript script;
    script.expect(CGridDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), u"Grid");
        EXPECT_EQ(d.text(CGridDlg::kStepLonEdit), u"15");
        EXPECT_EQ(d.text(CGridDlg::kStepLatEdit), u"10");
        EXPECT_TRUE(d.checked(CGridDlg::kShortCaptionsRadio));
        EXPECT_TRUE(d.checked(CGridDlg::kEquatorialRadio));
        d.set_text(CGridDlg::kStepLonEdit, u"0.5");
        d.set_text(CGridDlg::kStepLatEdit, u"120");
        d.tap(CGridDlg::kLongCaptionsRadio);
        d.tap(CGridDlg::kHorizontalRadio);
        d.press_ok();
    });
    EXPECT_EQ(grid.DoModal(), IDOK);
    // The steps aren't clamped, in line with the loading test: 0.5 and 120 are kept and stored as
    // typed.
    EXPECT_EQ(grid.m_stepLon, 0.5);
    EXPECT_EQ(grid.m_stepLat, 120.0);
    EXPECT_EQ(StoredDouble(u"gr_stpx"), 0.5);
    EXPECT_EQ(StoredDouble(u"gr_stpy"), 120.0);
    // The captions are stored as 2 for long, against 1 for short, and the grid type as 1 for
    // horizontal, against 0 for equatorial.
    EXPECT_EQ(StoredInt(u"gr_capt"), 2);
    EXPECT_EQ(StoredInt(u"gr_type"), 1);

    script.expect(CGridDlg::IDD, [](DialogDriver& d) {
        d.set_text(CGridDlg::kStepLonEdit, u"-30");
        d.tap(CGridDlg::kNoCaptionsRadio);
        d.press_cancel();
    });
    EXPECT_EQ(grid.DoModal(), IDCANCEL);
    // Cancel drops the typed -30 and the captions choice, and the values of the last OK remain.
    EXPECT_EQ(grid.m_stepLon, 0.5);
    EXPECT_EQ(StoredInt(u"gr_capt"), 2);
}

TEST_F(ViewSettingsTest, StarsUpDownStepsInHalfMagnitudesWithTheTwoEndsSpecial)
{
    // The position is normally twice the magnitude: 4.0 is 8, and a step up gives 9 and 4.5. 4.7
    // starts at 9, the whole part of 9.4, so a step up reaches 10 and 5.0. At the upper end text
    // and position part: 6.5 goes down to position 12 but still reads 6.5.
    const struct {
        double stored;
        bool up;
        const char16_t* shown;
        int position;
    } cases[] = {
        {6.5, false, u"6.5", 12}, // from 13 down: 6.5, not 6.0
        {0.5, true, u"0.5", 1},   // from 1 up: 0.5, and the position stays
        {4.0, true, u"4.5", 9},   {4.0, false, u"3.5", 7}, {4.7, true, u"5.0", 10}, // position 9 from 4.7
    };
    for (const auto& c : cases) {
        Store(u"star_val", c.stored);
        CStarsDlg stars;
        DialogScript script;
        script.expect(CStarsDlg::IDD, [&](DialogDriver& d) {
            EXPECT_EQ(d.caption(), u"Stars");
            EXPECT_EQ(d.text(CStarsDlg::kMagnitudeEdit), CStarsDlg::MagnitudeText(c.stored).view());
            d.step_up_down(CStarsDlg::kMagnitudeUpDown, c.up);
            EXPECT_EQ(d.text(CStarsDlg::kMagnitudeEdit), c.shown) << c.stored;
            // UDM_GETPOS returns the position in the low word; the high word reports an error.
            EXPECT_EQ(LOWORD(SendMessageW(d.control(CStarsDlg::kMagnitudeUpDown), UDM_GETPOS, 0, 0)), c.position)
                << c.stored;
            d.press_ok();
        });
        EXPECT_EQ(stars.DoModal(), IDOK);
        // What is stored is the number in the edit box, not half the position, which would give
        // 6.0 for the first row.
        EXPECT_EQ(StoredDouble(u"star_val"), wcstod(CString(c.shown), nullptr));
    }
}

TEST_F(ViewSettingsTest, StarsTakeAnyTypedMagnitudeAndTheirSwitches)
{
    CStarsDlg stars;
    DialogScript script;
    script.expect(CStarsDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.text(CStarsDlg::kMagnitudeEdit), u"4.0");
        EXPECT_TRUE(d.checked(CStarsDlg::kUseColourCheck));
        EXPECT_TRUE(d.checked(CStarsDlg::kPicturesRadio));
        // Text that is no number counts as 0 and raises no message box, unlike in the direction
        // and grid dialogs, so OK closes at once.
        d.set_text(CStarsDlg::kMagnitudeEdit, u"bright");
        d.tap(CStarsDlg::kUseColourCheck);
        d.tap(CStarsDlg::kCirclesRadio);
        d.press_ok();
    });
    EXPECT_EQ(stars.DoModal(), IDOK);
    EXPECT_EQ(stars.m_magnitude, 0.0);
    EXPECT_EQ(StoredDouble(u"star_val"), 0.0);
    EXPECT_EQ(StoredInt(u"star_ucl"), 0);
    EXPECT_EQ(StoredInt(u"star_dmd"), 0);

    // Cancel: the registry is read again on the next opening.
    stars.m_magnitude = 6.0;
    script.expect(CStarsDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.text(CStarsDlg::kMagnitudeEdit), u"0.0");
        d.set_text(CStarsDlg::kMagnitudeEdit, u"5");
        d.press_cancel();
    });
    EXPECT_EQ(stars.DoModal(), IDCANCEL);
    // This 0.0 comes from the registry: neither the 6.0 set in the member before opening nor the
    // typed 5 is kept.
    EXPECT_EQ(stars.m_magnitude, 0.0);
    EXPECT_EQ(StoredDouble(u"star_val"), 0.0);
}

TEST_F(ViewSettingsTest, NamesAndShowSwitchesAreSavedOnOkOnly)
{
    CPlanetOptionsDlg planets;
    CPlanetOptionsDlg constellationsCommand; // the main frame's second instance
    CConstellationOptionsDlg constellations;
    CShowDlg show;
    show.LoadSettings();
    DialogScript script;
    // The steps are queued in the order of the DoModal calls below. The two planet steps share one
    // dialog ID, so their order alone tells which instance each belongs to.
    script.expect(CPlanetOptionsDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), u"Planet options");
        EXPECT_TRUE(d.checked(CPlanetOptionsDlg::kShowNamesCheck));
        d.tap(CPlanetOptionsDlg::kShowNamesCheck);
        d.press_ok();
    });
    script.expect(CPlanetOptionsDlg::IDD, [](DialogDriver& d) {
        EXPECT_FALSE(d.checked(CPlanetOptionsDlg::kShowNamesCheck)); // "planets_nm" read again
        d.tap(CPlanetOptionsDlg::kShowNamesCheck);
        d.press_cancel();
    });
    script.expect(CConstellationOptionsDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), u"Constellation options");
        EXPECT_TRUE(d.checked(CConstellationOptionsDlg::kShowNamesCheck));
        d.tap(CConstellationOptionsDlg::kShowNamesCheck);
        d.press_ok();
    });
    script.expect(CShowDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), u"Show");
        EXPECT_TRUE(d.checked(CShowDlg::kSatellitesCheck));
        EXPECT_TRUE(d.checked(CShowDlg::kSpeedBoxCheck));
        d.tap(CShowDlg::kSpeedBoxCheck);
        d.press_ok();
    });
    EXPECT_EQ(planets.DoModal(), IDOK);
    EXPECT_EQ(planets.m_showNames, 0);
    EXPECT_EQ(constellationsCommand.DoModal(), IDCANCEL);
    // The second instance was not loaded by hand; it took the 0 that the first had just stored,
    // and Cancel kept its own change out.
    EXPECT_EQ(constellationsCommand.m_showNames, 0);
    EXPECT_EQ(constellations.DoModal(), IDOK);
    EXPECT_EQ(show.DoModal(), IDOK);

    EXPECT_EQ(StoredInt(u"planets_nm"), 0);
    EXPECT_EQ(StoredInt(u"const_nm"), 0);
    // OK stores both switches, including the one the user didn't touch.
    EXPECT_EQ(StoredInt(u"more_sats"), 1);
    EXPECT_EQ(StoredInt(u"more_speed"), 0);
    EXPECT_EQ(show.m_speedBox, 0);
}

TEST_F(ViewSettingsTest, MiscNeverAndUsAreStoredAndSwitchTheUnits)
{
    CMiscOptionsDlg misc;
    misc.LoadSettings();
    // Metric is set behind the dialog's back, so finding US afterwards shows that running the
    // dialog set the units, and not the LoadSettings before it.
    GetAppData()->GetUnits()->SetSystem(CUnits::kMetric);
    DialogScript script;
    script.expect(CMiscOptionsDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), u"Misc. Options");
        // The six entries are the period indices 0 to 5; the entry chosen is stored as its index,
        // and the seconds follow from it: 1 gives 60, 2 gives 300, 5 gives 0.
        const HWND combo = d.control(CMiscOptionsDlg::kPeriodCombo);
        EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 6);
        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1); // "1 min"
        EXPECT_TRUE(d.checked(CMiscOptionsDlg::kUsRadio));
        d.choose(CMiscOptionsDlg::kPeriodCombo, 5); // "Never"
        d.press_ok();
    });
    EXPECT_EQ(misc.DoModal(), IDOK);
    EXPECT_EQ(misc.m_periodIndex, 5);
    EXPECT_EQ(misc.m_periodSeconds, 0);
    EXPECT_EQ(StoredInt(u"misc_tup"), 5);
    EXPECT_EQ(StoredInt(u"misc_us"), 0);
    EXPECT_EQ(GetAppData()->GetUnits()->GetSystem(), CUnits::kUs);

    script.expect(CMiscOptionsDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(SendMessageW(d.control(CMiscOptionsDlg::kPeriodCombo), CB_GETCURSEL, 0, 0), 5);
        d.choose(CMiscOptionsDlg::kPeriodCombo, 2);
        d.tap(CMiscOptionsDlg::kNauticalRadio);
        d.press_ok();
    });
    EXPECT_EQ(misc.DoModal(), IDOK);
    EXPECT_EQ(misc.m_periodSeconds, 300);
    EXPECT_EQ(StoredInt(u"misc_us"), 2);
    EXPECT_EQ(GetAppData()->GetUnits()->GetSystem(), CUnits::kNautical);

    // Neither the period nor the units may change when the choices end in Cancel, so 300 seconds
    // and nautical stay.
    script.expect(CMiscOptionsDlg::IDD, [](DialogDriver& d) {
        d.tap(CMiscOptionsDlg::kMetricRadio);
        d.choose(CMiscOptionsDlg::kPeriodCombo, 0);
        d.press_cancel();
    });
    EXPECT_EQ(misc.DoModal(), IDCANCEL);
    EXPECT_EQ(misc.m_periodSeconds, 300);
    EXPECT_EQ(GetAppData()->GetUnits()->GetSystem(), CUnits::kNautical);
}

TEST_F(ViewSettingsTest, AboutShowsTheVersionWithOkOnly)
{
    CAboutDlg about;
    DialogScript script;
    script.expect(CAboutDlg::IDD, [](DialogDriver& d) {
        // The dialog must have no control with the Cancel ID.
        EXPECT_EQ(GetDlgItem(d.dialog().m_hWnd, IDCANCEL), nullptr);
        bool versionShown = false;
        // Looks through the direct children for the exact text, so the test doesn't depend on the
        // label's control ID.
        for (HWND child = GetWindow(d.dialog().m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            WCHAR text[64] = {};
            GetWindowTextW(child, text, 64);
            versionShown |= std::u16string(text) == u"Version 1.1 (build 103)";
        }
        EXPECT_TRUE(versionShown);
        d.press_ok();
    });
    EXPECT_EQ(about.DoModal(), IDOK);
}

} // namespace
