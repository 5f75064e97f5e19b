// Every value the planetarium keeps under the product key (HKEY_LOCAL_MACHINE
// "Software\TARQ\Pelmora", see reg_settings.h), with its registry type and
// its default. Readers take these names and defaults; a missing value leaves
// the default in place and is not written, except the two marked "written
// back", which their readers write after reading.
//
// The dialogs load their values when the main frame is created and save them
// when confirmed with OK (the zoom only on Exit), and all are saved again on
// Exit.
#pragma once

#include "platform/base/types.h"

#include <variant>

// A REG_DWORD.
struct DwordSetting {
    LPCTSTR name;
    int default_value;
    bool written_back = false;
};

// A REG_SZ text.
struct TextSetting {
    LPCTSTR name;
    LPCTSTR default_value;
    bool written_back = false;
};

// A REG_SZ holding a number written with "%.15le".
struct DoubleSetting {
    LPCTSTR name;
    double default_value;
};

// A REG_DWORD field of the date and time, whose default is that field of the
// default moment: the GPS fix time while a 2D or 3D fix is held, else the
// current local time.
struct MomentSetting {
    LPCTSTR name;
};

// Bits of the view options "mw_opt".
inline constexpr int kViewOptionGrid = 1 << 0;
inline constexpr int kViewOptionStars = 1 << 1;
inline constexpr int kViewOptionPlanets = 1 << 2;
inline constexpr int kViewOptionFollowCourse = 1 << 3;
inline constexpr int kViewOptionConstellations = 1 << 4;

namespace settings {

// Main frame.
// View options: the kViewOption bits; stars and planets on, the rest off.
inline constexpr DwordSetting ViewOptions{u"mw_opt", kViewOptionStars | kViewOptionPlanets};
// Stylus tool: 1 pan, 2 identify.
inline constexpr DwordSetting StylusTool{u"mw_tool", 2};
// Tick mask: read and written back at creation, then 7 is used.
inline constexpr DwordSetting TickMask{u"at1", 7, true};
// Data folder, without a trailing backslash.
inline constexpr TextSetting DataFolder{u"files", u"\\Program Files\\Tarq Tech.\\Pelmora\\Data", true};

// View direction and zoom, degrees.
inline constexpr DoubleSetting ViewAzimuth{u"dir_az", 0.0}; // from north through east
inline constexpr DoubleSetting ViewElevation{u"dir_el", 30.0};
inline constexpr DoubleSetting Zoom{u"zoom_1", 20.0}; // half the field of view

// Grid.
inline constexpr DoubleSetting GridStepX{u"gr_stpx", 15.0}; // longitude-like coordinate, degrees
inline constexpr DoubleSetting GridStepY{u"gr_stpy", 10.0}; // latitude-like coordinate, degrees
inline constexpr DwordSetting GridCaptions{u"gr_capt", 1};  // 0 none, 1 short, 2 long
inline constexpr DwordSetting GridType{u"gr_type", 0};      // 0 equatorial, 1 horizontal

// Stars.
inline constexpr DoubleSetting StarMagnitudeLimit{u"star_val", 4.0}; // faintest magnitude drawn
inline constexpr DwordSetting StarsInColour{u"star_ucl", 1};
inline constexpr DwordSetting StarDrawMethod{u"star_dmd", 1}; // 0 circles, 1 pictures

// Names: "planets_nm" is shared by the planet options and the constellation
// options command; "const_nm" belongs to the constellation options dialog.
inline constexpr DwordSetting PlanetNames{u"planets_nm", 1};
inline constexpr DwordSetting ConstellationNames{u"const_nm", 1};

// Overlays.
inline constexpr DwordSetting GpsSatellites{u"more_sats", 1};
inline constexpr DwordSetting SpeedBox{u"more_speed", 1};

// Misc. options.
// Update period: 0 30 s, 1 1 min, 2 5 min, 3 10 min, 4 30 min, 5 never.
inline constexpr DwordSetting UpdatePeriod{u"misc_tup", 1};
// Units system choice: 0 US, 1 metric, 2 nautical.
inline constexpr DwordSetting UnitsChoice{u"misc_us", 0};

// Place, degrees.
inline constexpr DoubleSetting Latitude{u"p_lat1", 55.0};  // south negative
inline constexpr DoubleSetting Longitude{u"p_lon1", 83.0}; // west negative

// Time.
inline constexpr MomentSetting Day{u"p_day"};
inline constexpr MomentSetting Month{u"p_month"}; // 0 = January to 11 = December
inline constexpr MomentSetting Year{u"p_year"};
inline constexpr MomentSetting Hour{u"p_hour"};
inline constexpr MomentSetting Minute{u"p_min"};
inline constexpr MomentSetting Second{u"p_sec"};
// Step of the "+" and "-" buttons.
inline constexpr DwordSetting StepHours{u"p_dhour", 0};
inline constexpr DwordSetting StepMinutes{u"p_dmin", 30};
inline constexpr DwordSetting StepSeconds{u"p_dsec", 0};
inline constexpr DoubleSetting TimeZone{u"p_tzone1", 6.0}; // hours east of UTC

// Find Star.
inline constexpr DwordSetting FindStarMode{u"fs_mode", 0}; // 0 by HR number, 1 by name
inline constexpr TextSetting FindStarLastHr{u"fs_lasthr", u""};

// GPS set-up: the first-run wizard.
inline constexpr DwordSetting WizardStartMode{u"startmode", 0};       // 0 Autodetect, 1 Manual, 2 Skip, 3 Emulation
inline constexpr TextSetting EmulationTrack{u"emdata", u"move2.txt"}; // under "My Documents\"
inline constexpr DwordSetting EmulationOffered{u"Emu", 0};

// GPS set-up: the GPS Setup dialog.
inline constexpr DwordSetting PortSetUp{u"aport_init", 0};
inline constexpr DwordSetting Port{u"port", 1}; // COM port number 1..9
inline constexpr DwordSetting PortSpeed{u"portspeed", 4800};
inline constexpr DoubleSetting StopSpeed{u"spd_stop1", 0.2777777777777778}; // m/s (1 km/h)
inline constexpr DwordSetting GpsOn{u"port_on", 1};

using AnySetting = std::variant<DwordSetting, TextSetting, DoubleSetting, MomentSetting>;

// All of the above, in this order.
inline constexpr AnySetting kAll[] = {
    ViewOptions,
    StylusTool,
    TickMask,
    DataFolder,
    ViewAzimuth,
    ViewElevation,
    Zoom,
    GridStepX,
    GridStepY,
    GridCaptions,
    GridType,
    StarMagnitudeLimit,
    StarsInColour,
    StarDrawMethod,
    PlanetNames,
    ConstellationNames,
    GpsSatellites,
    SpeedBox,
    UpdatePeriod,
    UnitsChoice,
    Latitude,
    Longitude,
    Day,
    Month,
    Year,
    Hour,
    Minute,
    Second,
    StepHours,
    StepMinutes,
    StepSeconds,
    TimeZone,
    FindStarMode,
    FindStarLastHr,
    WizardStartMode,
    EmulationTrack,
    EmulationOffered,
    PortSetUp,
    Port,
    PortSpeed,
    StopSpeed,
    GpsOn,
};

} // namespace settings
