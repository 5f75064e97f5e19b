// The view settings dialogs' values over the registry: defaults without
// writing, the values saved, and the ranges the view needs to draw.

#include "app/constellation_options_dlg.h"
#include "app/direction_dlg.h"
#include "app/grid_dlg.h"
#include "app/misc_options_dlg.h"
#include "app/planet_options_dlg.h"
#include "app/show_dlg.h"
#include "app/stars_dlg.h"
#include "app/zoom_dlg.h"

#include "app/tests/dialog_test_support.h"

#include "platform/base/errors.h"
#include "platform/kernel/registry.h"

#include <cmath>
#include <limits>

namespace {

using dialog_test::DialogTest;

class ViewSettingsTest : public DialogTest {};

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
    EXPECT_EQ(GetAppData()->GetUnits()->GetSystem(), CUnits::kUs);

    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kProductRegistryKey, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
}

TEST_F(ViewSettingsTest, SavedValuesComeBack)
{
    CDirectionDlg direction;
    direction.m_azimuth = 123.25;
    direction.m_elevation = -12.5;
    direction.SaveSettings();
    CGridDlg grid;
    grid.m_stepLon = 7.5;
    grid.m_stepLat = 2.0;
    grid.m_captions = 2;
    grid.m_type = 1;
    grid.SaveSettings();
    CStarsDlg stars;
    stars.m_magnitude = 5.5;
    stars.m_useColour = 0;
    stars.m_drawMethod = 0;
    stars.SaveSettings();

    CDirectionDlg direction2;
    direction2.LoadSettings();
    EXPECT_EQ(direction2.m_azimuth, 123.25);
    EXPECT_EQ(direction2.m_elevation, -12.5);
    CGridDlg grid2;
    grid2.LoadSettings();
    EXPECT_EQ(grid2.m_stepLon, 7.5);
    EXPECT_EQ(grid2.m_stepLat, 2.0);
    EXPECT_EQ(grid2.m_captions, 2);
    EXPECT_EQ(grid2.m_type, 1);
    CStarsDlg stars2;
    stars2.LoadSettings();
    EXPECT_EQ(stars2.m_magnitude, 5.5);
    EXPECT_EQ(stars2.m_useColour, 0);
    EXPECT_EQ(stars2.m_drawMethod, 0);
    EXPECT_EQ(StoredDouble(u"dir_az"), 123.25);
    EXPECT_EQ(StoredInt(u"gr_type"), 1);
}

TEST_F(ViewSettingsTest, StoredZoomIsHeldWithinOneToFifty)
{
    const struct {
        double stored;
        double loaded;
    } cases[] = {{0.0, 1.0}, {-3.0, 1.0}, {0.2, 1.0}, {75.0, 50.0}, {12.5, 12.5}, {50.0, 50.0},
                 {std::numeric_limits<double>::quiet_NaN(), 1.0}, {1e300, 50.0}};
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

TEST_F(ViewSettingsTest, StoredGridStepsAreHeldWithinARangeThatDraws)
{
    const struct {
        double stored;
        double loaded;
    } cases[] = {{0.0, 1.0}, {-15.0, 1.0}, {0.5, 1.0}, {180.0, 90.0}, {1e300, 90.0}, {30.0, 30.0},
                 {std::numeric_limits<double>::quiet_NaN(), 1.0}};
    for (const auto& c : cases) {
        Store(u"gr_stpx", c.stored);
        Store(u"gr_stpy", c.stored);
        CGridDlg grid;
        grid.LoadSettings();
        EXPECT_EQ(grid.m_stepLon, c.loaded) << c.stored;
        EXPECT_EQ(grid.m_stepLat, c.loaded) << c.stored;
    }
}

TEST_F(ViewSettingsTest, IndexSettingsOutsideTheirTablesTakeTheDefault)
{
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

TEST_F(ViewSettingsTest, MiscChoicesSetPeriodAndUnits)
{
    const struct {
        int selection;
        int units;
        int period;
        int seconds;
        int system;
    } cases[] = {{0, 0, 0, 30, CUnits::kUs}, {5, 1, 5, 0, CUnits::kMetric}, {4, 2, 4, 1800, CUnits::kNautical},
                 {-1, 1, 1, 60, CUnits::kMetric}};
    for (const auto& c : cases) {
        CMiscOptionsDlg misc;
        misc.LoadSettings();
        misc.m_unitsChoice = c.units;
        misc.ApplyChoices(c.selection);
        EXPECT_EQ(misc.m_periodIndex, c.period);
        EXPECT_EQ(misc.m_periodSeconds, c.seconds);
        EXPECT_EQ(GetAppData()->GetUnits()->GetSystem(), c.system);
    }
}

TEST(StarsUpDown, StepsInHalfMagnitudesWithTheTwoEndsSpecial)
{
    const struct {
        int position;
        int delta;
        double magnitude;
        bool setsPosition;
        int newPosition;
    } cases[] = {
        {13, -1, 6.5, true, 12}, // not 6.0
        {1, 1, 0.5, true, 1},    // not 1.0
        {8, 1, 4.5, false, 8},
        {8, -1, 3.5, false, 8},
        {1, -1, 0.0, false, 1},
        {12, 1, 6.5, false, 12},
    };
    for (const auto& c : cases) {
        const CStarsDlg::Step step = CStarsDlg::StepUpDown(c.position, c.delta);
        EXPECT_EQ(step.magnitude, c.magnitude) << c.position << " " << c.delta;
        EXPECT_EQ(step.setsPosition, c.setsPosition);
        if (c.setsPosition) {
            EXPECT_EQ(step.newPosition, c.newPosition);
        }
    }
    EXPECT_EQ(CStarsDlg::MagnitudeText(6.5), u"6.5");
    EXPECT_EQ(CStarsDlg::MagnitudeText(4.0), u"4.0");
    EXPECT_EQ(CStarsDlg::UpDownPosition(4.0), 8);
    EXPECT_EQ(CStarsDlg::UpDownPosition(4.7), 9);
    EXPECT_EQ(CStarsDlg::UpDownPosition(1e300), 13);
    EXPECT_EQ(CStarsDlg::UpDownPosition(-2.0), 0);
    EXPECT_EQ(CStarsDlg::ReadMagnitude(u"5.25"), 5.25);
    EXPECT_EQ(CStarsDlg::ReadMagnitude(u"bright"), 0.0);
}

} // namespace
