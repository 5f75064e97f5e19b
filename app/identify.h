// Identify and find: what a tap with the identify tool points at, the texts
// the info popup shows about it, and the Find star and Find planet commands
// that turn the view (or move the time, or the latitude and the time) to an
// object and mark it.
//
// Object kinds passed to the target marker: 0 none, 1 star (index into the
// star table), 2 body (slot of the body table), 3 constellation figure.
#pragma once

#include "app/find_host.h"
#include "app/object_info.h"

#include "platform/framework/cstring.h"
#include "sky/coord_pair.h"

class CConstellations;
class CSkyObjects;
class CSkyProjection;
struct SkyHit;

class CSkyFinder {
public:
    static constexpr int kKindNone = 0;
    static constexpr int kKindStar = 1;
    static constexpr int kKindBody = 2;
    static constexpr int kKindConstellation = 3;
    static constexpr int kMoonSlot = 1;

    // None is owned. `objects` and `figures` may be null (no stars or bodies
    // to find, no constellation names).
    CSkyFinder(CSkyObjects* objects, const CSkyProjection* projection, const CConstellations* figures, CFindHost* host);

    // The identify tool's tap: fills an info, marks what was found and shows
    // the popup.
    void OnTap(int x, int y);
    void Identify(int x, int y, CObjectInfo& info);

    void DescribeStar(int index, CObjectInfo& info) const;
    void DescribeBody(int slot, CObjectInfo& info) const;
    void DescribePoint(int x, int y, CObjectInfo& info) const;
    static void FormatCoordinates(double ra, double dec, double az, double el, CObjectInfo& info);

    // The same search as Identify, but the target stays as it is: the text
    // of what was found, or of the point, goes to a message box with the
    // information icon, and the view is redrawn when an object was found.
    void IdentifyToMessageBox(int x, int y);
    // One text each: a star's title, designation and numbers lines, or a
    // body's name and "\n", or nothing, followed by the coordinates as
    // "Ra %s Dec %s \nAz %s El %s".
    CString StarText(int index) const;
    CString BodyText(int slot) const;
    CString PointText(int x, int y) const;

    // Popup and target marker for a found star (kind 1) or body.
    void ShowObjectInfo(double ra, double dec, int kind, int index);

    // The commands "Find star" and "Find planet".
    void FindStar();
    void FindPlanet();
    // The command "Find const.": the chosen figure highlighted and turned
    // to, the view widened to a zoom of at least 20 degrees.
    void FindConstellation(CConstellations& figures);

    // Below the horizon: offers a move of the time to when the object stands
    // highest, or, when it never rises at this latitude, of the latitude to
    // the other hemisphere and the time. False when declined.
    bool OfferTimeAdjust(double ra, double dec, double latitudeDeg, int kind, int index);
    // The offset in hours, in (-12, 12], to the moment within a day from now
    // when the object stands highest; 0 when it never rises. The Time
    // settings are put back before it returns.
    double FindBestTime(double& ra, double& dec, double* bestElevation, int kind, int index);
    // Turns the view to the object at the present Time settings.
    void CentreOn(double ra, double dec, int kind, int index);

    // Whether an object at this declination rises somewhere in a day at this
    // latitude (both in degrees): its greatest elevation is above the
    // horizon.
    static bool CanRise(double decDeg, double latitudeDeg);

private:
    // The nearest shown body, or else star drawn in the last pass, within
    // the pick tolerance of the screen point.
    bool HitAt(int x, int y, SkyHit* hit) const;
    static CString CoordinatesText(double ra, double dec, double az, double el);
    // Where star `index` stands at the projection's moment: its catalogue
    // direction precessed to the date. Texts keep the catalogue's place;
    // the sky, the target and the view use this one.
    CoordPair StarPlaceOfDate(int index) const;
    // The Time settings moved by `hours` (whole seconds).
    void SetTimeOffset(const CTime& start, double hours);
    double ElevationNow(double& ra, double& dec, int kind, int index);

    CSkyObjects* objects_;
    const CSkyProjection* projection_;
    const CConstellations* figures_;
    CFindHost* host_;
};
