// What the sky layers read of the main frame at each draw: the layer
// switches, the view's elevation and zoom, and the Grid, Stars, Planet and
// Time settings. The main frame answers from its dialogs; a caller without
// a frame (a headless rendering, a test, a benchmark) fills CSkyViewValues.
#pragma once

#include "platform/framework/ctime.h"

// "gr_stpx", "gr_stpy", "gr_capt", "gr_type".
struct CGridOptions {
    double stepX = 15.0; // degrees between lines of right ascension or azimuth
    double stepY = 15.0; // degrees between parallels of declination or elevation
    int captions = 0;    // 0 none, 2 hours or degrees and minutes, else decimal
    int type = 0;        // 0 equatorial, else horizontal
};

// "star_val", "star_ucl", "star_dmd".
struct CStarOptions {
    double magnitudeLimit = 4.0;
    int useColour = 1;  // 0: every star drawn as B-V 0
    int drawMethod = 0; // 0 discs, else sprite pictures
};

// The Time settings: the observer's local moment (plain civil time) and
// the time zone in hours east of UTC.
struct CSkyTime {
    CTime localTime;
    double zoneHours = 0.0;
};

class CSkyViewState {
public:
    virtual ~CSkyViewState() = default;

    virtual bool IsGridLayerOn() const = 0;
    virtual bool IsStarLayerOn() const = 0;
    virtual bool IsPlanetLayerOn() const = 0;

    // Degrees: the view's elevation and the zoom (half the field of view).
    virtual double GetViewElevation() const = 0;
    virtual double GetZoom() const = 0;

    virtual CGridOptions GetGridOptions() const = 0;
    virtual CStarOptions GetStarOptions() const = 0;
    virtual int GetPlanetNames() const = 0; // "planets_nm"
    virtual CSkyTime GetSkyTime() const = 0;
};

// The same answers as plain values.
struct CSkyViewValues final : CSkyViewState {
    bool gridLayer = true;
    bool starLayer = true;
    bool planetLayer = true;
    double viewElevation = 0.0;
    double zoom = 50.0;
    CGridOptions grid;
    CStarOptions stars;
    int planetNames = 1;
    CSkyTime time;

    bool IsGridLayerOn() const override { return gridLayer; }
    bool IsStarLayerOn() const override { return starLayer; }
    bool IsPlanetLayerOn() const override { return planetLayer; }
    double GetViewElevation() const override { return viewElevation; }
    double GetZoom() const override { return zoom; }
    CGridOptions GetGridOptions() const override { return grid; }
    CStarOptions GetStarOptions() const override { return stars; }
    int GetPlanetNames() const override { return planetNames; }
    CSkyTime GetSkyTime() const override { return time; }
};
