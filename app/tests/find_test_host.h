// A stub main frame for the identify and find tests: records the target and
// the view, keeps the Point latitude and the Time settings, and drives a
// real projection from them as the redraw would.
#pragma once

#include "app/find_host.h"
#include "app/sky_view_state.h"

#include "sky/sky_projection.h"

#include <optional>

namespace find_test {

// The setters only record into the public fields, which tests set beforehand and read afterwards.
// Nothing reaches the projection until UpdateProjection is called, so a command that forgets that
// call leaves the projection with its old view.
class StubFindHost final : public CFindHost {
public:
    // Only a reference is kept, so the projection must outlive the host.
    explicit StubFindHost(CSkyProjection& projection) : projection_(projection) {}

    void ClearTarget() override { target.reset(); }
    void SetTarget(double ra, double dec, int kind, int index) override { target = Target{ra, dec, kind, index}; }
    // Grows with the zoom: the default 20 gives 20 * 0.1 * 0.01 = 0.02.
    double GetPickTolerance() const override { return zoom * 0.1 * 0.01; }
    void SetViewDirection(double az, double el, double limit) override
    {
        viewAz = az;
        // The limit caps the elevation from above only: 95 with a limit of 80 becomes 80, while a
        // negative elevation passes unchanged.
        viewEl = el < limit ? el : limit;
        ++viewTurns;
    }
    void SetFollowCourse(int on) override { followCourse = on; }
    void Redraw() override { ++redraws; }
    bool IsStarLayerOn() const override { return starsOn; }
    bool IsPlanetLayerOn() const override { return planetsOn; }
    void SetStarLayerOn() override { starsOn = true; }
    void SetPlanetLayerOn() override { planetsOn = true; }
    double GetStarLimit() const override { return starLimit; }
    double GetLatitude() const override { return latitude; }
    void SetLatitude(double degrees) override { latitude = degrees; }
    CTime GetTime() const override { return time; }
    void SetTime(const CTime& t) override
    {
        time = t;
        // With a sky view attached, both copies of the time must change together, or the sky
        // layers would work with another moment than the projection.
        if (skyView != nullptr)
            skyView->time.localTime = t;
    }
    void UpdateProjection() override
    {
        // Hands over everything at once, in degrees, from the fields as they stand now.
        projection_.SetViewAndObserverDegrees(viewAz, viewEl, latitude, longitude, zone, time);
    }
    void ShowInfo(const CObjectInfo& info, int x, int y) override
    {
        // Keeps the latest popup only; an empty optional means none was shown.
        shown = info;
        shownAt = POINT{x, y};
    }
    // Answers from the preset fields without opening a dialog. The choice is written even when
    // dialogOk is false, so a caller has to test the return value before using it. The three
    // dialogs share dialogChoice.
    bool RunFindStarDialog(int* hr) override
    {
        *hr = dialogChoice;
        return dialogOk;
    }
    bool RunFindPlanetDialog(int* slot) override
    {
        *slot = dialogChoice;
        return dialogOk;
    }
    bool RunFindConstellationDialog(int* figure) override
    {
        *figure = dialogChoice;
        return dialogOk;
    }
    double GetZoom() const override { return zoom; }
    void SetZoom(double z) override { zoom = z; }
    void ShowConstellationsWithNames() override { constellationsShown = true; }
    void SetProjectionDirty() override { projection_.SetDirty(1); }

    struct Target {
        double ra, dec;
        int kind, index;
    };
    std::optional<Target> target;
    std::optional<CObjectInfo> shown;
    POINT shownAt{0, 0};
    double viewAz = 0.0, viewEl = 0.0;
    int viewTurns = 0;
    // Starts switched on, so a command that turns course following off leaves a visible change.
    int followCourse = 1;
    int redraws = 0;
    bool starsOn = true, planetsOn = true, constellationsShown = false;
    double starLimit = 6.0;
    double zoom = 20.0;
    double latitude = 0.0, longitude = 0.0, zone = 0.0;
    CTime time{2026, 12, 18, 21, 0, 0};
    // The sky layers' view of the Time settings, kept with them when set.
    CSkyViewValues* skyView = nullptr;
    bool dialogOk = true;
    // -1 with dialogOk true plays an OK without a choice, as the star dialog reports it.
    int dialogChoice = -1;

private:
    CSkyProjection& projection_;
};

} // namespace find_test
