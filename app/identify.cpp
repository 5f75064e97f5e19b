/*
 * Turns a tapped point, a star number or a body slot into a sky object, its text and a view aimed
 * at it. A tap goes through the hit test, and one of the Describe methods then fills the info that
 * the host pops up. The find commands look at the object's elevation first and, at or below the
 * horizon, search 24 hours of host time for its highest position before turning the view. Time,
 * latitude, view direction and target live in the host, so the projection has to be updated after
 * a change of time before coordinates are converted.
 */
#include "app/identify.h"

#include "app/angle_format.h"
#include "app/sky_hit_test.h"
#include "app/sky_objects.h"

#include "platform/base/wide_string.h"
#include "platform/framework/afx_message_box.h"
#include "platform/user/message_box.h"
#include "sky/constellations.h"
#include "sky/sky_projection.h"

#include <cmath>

namespace {

// The projection works in radians, while the host's view direction and latitude, and CanRise, are
// in degrees.
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kViewElevationLimit = 90.0;
constexpr const WCHAR* kNotFound = u"Not Found";
constexpr const WCHAR* kBelowHorizon = u"Below the horisont.\nAdjust time?";
constexpr const WCHAR* kDoesNotRise = u"Doesn't rise.\nAdjust latitude and time?";

// Bodies and stars on the equator of the projection's moment, where they
// are drawn.
class CSkyObjectsHitTest final : public CHitTestSky {
public:
    // Keeps references only; HitAt builds it as a temporary that lives for the one HitTestSky
    // call.
    CSkyObjectsHitTest(const CSkyObjects& objects, const CSkyProjection& projection)
        : objects_(objects), projection_(projection)
    {}
    int BodyCount() const override { return objects_.GetBodyCount(); }
    bool BodyShown(int slot) const override { return objects_.GetBody(slot).shown == 1; }
    Vec3 BodyVector(int slot) const override { return objects_.GetBody(slot).vector; }
    int StarCount() const override { return objects_.GetStarCount(); }
    bool StarDrawn(int i) const override { return objects_.WasDrawn(i); }
    double StarMagnitude(int i) const override
    {
        double v = 0.0;
        // Moves the star table's shared cursor, so whoever reads a record after a hit test must
        // place the cursor again, as DescribeStar does.
        objects_.GetStars()->SetCursor(i);
        objects_.GetStars()->GetValue(CStarTable::kMagnitude, &v);
        return v;
    }
    Vec3 StarVector(int i) const override { return projection_.CatalogueToDate(objects_.GetStarVector(i)); }

private:
    const CSkyObjects& objects_;
    const CSkyProjection& projection_;
};

// Units first .. last of a designation, read only within its length (the
// field is NUL-filled when shorter), without leading blanks.
CString DesignationField(const WCHAR* designation, int first, int last)
{
    CString field;
    // Counts from 0 rather than from first, so that a NUL before the field ends the read and gives
    // an empty string. With " 58Alp Ori", units 3 to 6 give "Alp " and 7 to 9 give "Ori"; trailing
    // blanks stay.
    for (int i = 0; i <= last && designation[i] != 0; ++i) {
        if (i >= first)
            field += designation[i];
    }
    field.TrimLeft(u' ');
    return field;
}

} // namespace

CSkyFinder::CSkyFinder(CSkyObjects* objects, const CSkyProjection* projection, const CConstellations* figures,
                       CFindHost* host)
    : objects_(objects), projection_(projection), figures_(figures), host_(host)
{}

void CSkyFinder::OnTap(int x, int y)
{
    CObjectInfo info;
    Identify(x, y, info);
    host_->ShowInfo(info, x, y);
}

void CSkyFinder::Identify(int x, int y, CObjectInfo& info)
{
    // The old marker goes before the search, so a tap on empty sky leaves no target behind.
    host_->ClearTarget();
    info.type = CObjectInfo::kPoint;
    SkyHit hit;
    if (!HitAt(x, y, &hit)) {
        DescribePoint(x, y, info);
        return;
    }
    double ra = 0.0;
    double dec = 0.0;
    if (hit.isBody) {
        ra = objects_->GetBody(hit.index).ra;
        dec = objects_->GetBody(hit.index).dec;
        DescribeBody(hit.index, info);
        info.type = CObjectInfo::kBody;
    } else {
        // The marker needs the place of date, where the star is drawn; DescribeStar prints the
        // catalogue place instead.
        const CoordPair place = StarPlaceOfDate(hit.index);
        ra = place.lon;
        dec = place.lat;
        DescribeStar(hit.index, info);
        info.type = CObjectInfo::kStar;
    }
    host_->SetTarget(ra, dec, info.type, hit.index);
}

CoordPair CSkyFinder::StarPlaceOfDate(int index) const
{
    return CSkyProjection::VectorToEquatorial(projection_->CatalogueToDate(objects_->GetStarVector(index)));
}

bool CSkyFinder::HitAt(int x, int y, SkyHit* hit) const
{
    // Without objects every tap counts as a miss, and Identify falls back to describing the bare
    // point.
    if (objects_ == nullptr)
        return false;
    const CoordPair tapped = projection_->ScreenToEquatorial(POINT{x, y});
    return HitTestSky(CSkyObjectsHitTest(*objects_, *projection_),
                      projection_->SphericalToVector(tapped.lon, tapped.lat), host_->GetStarLimit(),
                      host_->GetPickTolerance(), host_->IsPlanetLayerOn(),
                      host_->IsStarLayerOn() && objects_->GetStars() != nullptr, hit);
}

void CSkyFinder::DescribeStar(int index, CObjectInfo& info) const
{
    CStarTable* stars = objects_->GetStars();
    // GetRecord reads the row under the cursor, which the hit test may have left on another star.
    stars->SetCursor(index);
    double v = 0.0;
    double ra = 0.0;
    double dec = 0.0;
    double bv = 0.0;
    WCHAR designation[CStarTable::kDesignationLength + 1] = {};
    WCHAR hrText[CStarTable::kHrLength + 1] = {};
    stars->GetRecord(&v, &ra, &dec, designation, hrText, &bv);
    // The text gives the catalogue's coordinates; the star stands at its
    // place of date.
    const CoordPair ofDate = StarPlaceOfDate(index);
    const CoordPair horizontal = projection_->EquatorialToHorizontal(ofDate.lon, ofDate.lat);

    const CString bayer = DesignationField(designation, 3, 6);
    const CString constellation = DesignationField(designation, 7, 9);
    CString hr(hrText);
    hr.TrimLeft(u' ');
    const CString constellationName = figures_ != nullptr ? figures_->GetName(constellation) : CString();

    CString designationText;
    // The Greek letter with its abbreviation is preferred, then the HR number; with neither, the
    // line holds only the constellation name after a blank.
    if (!bayer.IsEmpty()) {
        CString letter;
        GreekLetterFromAbbrev(objects_->GetGreekTable(), letter, bayer);
        designationText = letter + u" (" + bayer + u")";
    } else if (!hr.IsEmpty()) {
        designationText = hr;
    }
    info.designationLine = designationText + u" " + constellationName + u"\n";
    info.numbersLine.Format(u"HR %s, V %4.2lf, B-V %4.2lf\n", static_cast<const WCHAR*>(hr), v, bv);
    // The title is written only when the number has a name, so an unnamed star keeps whatever
    // title the info came with.
    if (const WCHAR* name = objects_->GetStarNames().FindByHR(static_cast<int>(_wtol(hr))))
        info.title = CString(name) + u"\n";
    FormatCoordinates(ra, dec, horizontal.lon, horizontal.lat, info);
}

void CSkyFinder::DescribeBody(int slot, CObjectInfo& info) const
{
    const CSkyBody& body = objects_->GetBody(slot);
    const CoordPair horizontal = projection_->EquatorialToHorizontal(body.ra, body.dec);
    info.title = body.name + u"\n";
    // Cleared explicitly, so an info used before for a star carries none of its lines over to a
    // body.
    info.designationLine.Empty();
    info.numbersLine.Empty();
    FormatCoordinates(body.ra, body.dec, horizontal.lon, horizontal.lat, info);
}

// Fills only the four coordinate texts; title, designation and numbers stay as the caller passed
// them.
void CSkyFinder::DescribePoint(int x, int y, CObjectInfo& info) const
{
    const CoordPair equatorial = projection_->ScreenToEquatorial(POINT{x, y});
    const CoordPair horizontal = projection_->ScreenToHorizontal(POINT{x, y});
    FormatCoordinates(equatorial.lon, equatorial.lat, horizontal.lon, horizontal.lat, info);
}

void CSkyFinder::FormatCoordinates(double ra, double dec, double az, double el, CObjectInfo& info)
{
    // Format takes variable arguments, so each CString is cast to a plain pointer; the temporaries
    // live until the statement ends.
    info.raText.Format(u"Ra %s ", static_cast<const WCHAR*>(FormatRA(ra, 0)));
    info.decText.Format(u"Dec %s \n", static_cast<const WCHAR*>(FormatSignedAngle(dec, 0)));
    info.azText.Format(u"Az %s ", static_cast<const WCHAR*>(FormatAngle(az, 0)));
    info.elText.Format(u"El %s", static_cast<const WCHAR*>(FormatSignedAngle(el, 0)));
}

void CSkyFinder::ShowObjectInfo(double ra, double dec, int kind, int index)
{
    CObjectInfo info;
    if (kind == kKindStar)
        DescribeStar(index, info);
    else
        DescribeBody(index, info);
    // The popup is placed through the projection, so the find commands turn the view before they
    // call this.
    const POINT p = projection_->EquatorialToScreen(ra, dec);
    host_->ShowInfo(info, p.x, p.y);
    host_->SetTarget(ra, dec, kind, index);
}

void CSkyFinder::FindStar()
{
    int hr = -1;
    if (!host_->RunFindStarDialog(&hr))
        return;
    // -1: nothing chosen by name, a failed find; 0 and below: no number.
    const int index = hr >= 1 && hr <= 9999 && objects_ != nullptr ? objects_->StarFromHR(hr) : -1;
    // 10000 is outside the accepted numbers, gets index -1 and is reported; 0 is not reported and
    // leaves quietly at the next test. Past both tests index is a valid star.
    if (hr == -1 || (hr >= 1 && index < 0)) {
        AfxMessageBox(kNotFound, MB_OK);
        return;
    }
    if (hr < 1)
        return;
    host_->SetFollowCourse(0);
    const CoordPair place = StarPlaceOfDate(index);
    const double ra = place.lon;
    const double dec = place.lat;
    const CoordPair horizontal = projection_->EquatorialToHorizontal(ra, dec);
    if (horizontal.lat > 0) {
        host_->SetViewDirection(horizontal.lon * kDegreesPerRadian, horizontal.lat * kDegreesPerRadian,
                                kViewElevationLimit);
    } else if (!OfferTimeAdjust(ra, dec, host_->GetLatitude(), kKindStar, index)) {
        // Declining ends the command before the popup, the marker and the star layer are touched.
        return;
    }
    ShowObjectInfo(ra, dec, kKindStar, index);
    host_->SetStarLayerOn();
    host_->Redraw();
}

void CSkyFinder::FindPlanet()
{
    int slot = -1;
    if (!host_->RunFindPlanetDialog(&slot))
        return;
    // The slot is checked here because the code below uses it as a table index without another
    // test.
    if (slot < 0 || objects_ == nullptr || slot >= objects_->GetBodyCount()) {
        AfxMessageBox(kNotFound, MB_OK);
        return;
    }
    // Positions are computed only while the planet layer is drawn: bring
    // them to the Time settings' moment first.
    host_->UpdateProjection();
    objects_->UpdateBodies();
    // Held by reference because a move of the time recomputes the table, and the later reads must
    // see the new place.
    const CSkyBody& body = objects_->GetBody(slot);
    const CoordPair horizontal = projection_->EquatorialToHorizontal(body.ra, body.dec);
    if (horizontal.lat > 0) {
        host_->SetViewDirection(horizontal.lon * kDegreesPerRadian, horizontal.lat * kDegreesPerRadian,
                                kViewElevationLimit);
    } else if (!OfferTimeAdjust(body.ra, body.dec, host_->GetLatitude(), kKindBody, slot)) {
        return;
    }
    // After a move of the time the body stands elsewhere: CentreOn updated it.
    ShowObjectInfo(body.ra, body.dec, kKindBody, slot);
    host_->SetPlanetLayerOn();
    host_->Redraw();
}

// At latitude 50 a declination of -30 culminates at 90 - 80 = 10 and rises; -45 gives 90 - 95 = -5
// and does not. Exactly 0 counts as not rising.
bool CSkyFinder::CanRise(double decDeg, double latitudeDeg)
{
    // Greatest elevation at the upper culmination: 90 - |latitude - dec|.
    return 90.0 - std::fabs(latitudeDeg - decDeg) > 0.0;
}

bool CSkyFinder::OfferTimeAdjust(double ra, double dec, double latitudeDeg, int kind, int index)
{
    if (CanRise(dec * kDegreesPerRadian, latitudeDeg)) {
        if (AfxMessageBox(kBelowHorizon, MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return false;
    } else {
        if (AfxMessageBox(kDoesNotRise, MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return false;
        // Mirroring the latitude brings the object up: at 60 a declination of -40 peaks at -10, at
        // -60 it peaks at 70. This precedes the search so that its samples use the new latitude.
        host_->SetLatitude(-latitudeDeg);
    }
    double bestElevation = 0.0;
    const double hours = FindBestTime(ra, dec, &bestElevation, kind, index);
    // The offset is valid against the present host time because FindBestTime has restored it.
    SetTimeOffset(host_->GetTime(), hours);
    CentreOn(ra, dec, kind, index);
    return true;
}

void CSkyFinder::SetTimeOffset(const CTime& start, double hours)
{
    // Rounds rather than truncates, since steps such as 2/60 hour have no exact binary value and
    // could lose a second; -9.5 hours becomes -34200 seconds.
    host_->SetTime(start + CTimeSpan(static_cast<LONGLONG>(std::llround(hours * 3600.0))));
}

double CSkyFinder::ElevationNow(double& ra, double& dec, int kind, int index)
{
    host_->UpdateProjection();
    // The Moon moves by several degrees within the searched day, so its place is recomputed for
    // each sample and written back to the caller's ra and dec. Other objects keep theirs.
    if (kind == kKindBody && index == kMoonSlot && objects_ != nullptr)
        objects_->UpdateMoon(&ra, &dec);
    return projection_->EquatorialToHorizontal(ra, dec).lat;
}

double CSkyFinder::FindBestTime(double& ra, double& dec, double* bestElevation, int kind, int index)
{
    const CTime start = host_->GetTime();
    // Starting at 0 means that only samples above the horizon can win; if none does, bestTime
    // stays 0 and *bestElevation is left untouched.
    double best = 0.0;
    double bestTime = 0.0;
    for (int h = 0; h < 24; ++h) {
        SetTimeOffset(start, h);
        const double el = ElevationNow(ra, dec, kind, index);
        if (el > best) {
            best = el;
            *bestElevation = el;
            bestTime = h;
        }
    }
    // The second pass covers the hour on either side of the best whole hour in 2 minute steps: a
    // best hour of 14 is refined from 13:00 to 14:58 after the start.
    const double base = bestTime - 1.0;
    for (int m = 0; m < 120; m += 2) {
        const double t = base + m / 60.0;
        SetTimeOffset(start, t);
        const double el = ElevationNow(ra, dec, kind, index);
        if (el > best) {
            best = el;
            *bestElevation = el;
            bestTime = t;
        }
    }
    // Puts back both the time and the projection, which the samples had moved.
    host_->SetTime(start);
    host_->UpdateProjection();
    // Prefers the shorter move: 14.5 hours ahead becomes 9.5 hours back, while exactly 12 stays
    // 12.
    return bestTime > 12.0 ? bestTime - 24.0 : bestTime;
}

void CSkyFinder::CentreOn(double ra, double dec, int kind, int index)
{
    host_->UpdateProjection();
    if (objects_ != nullptr)
        objects_->UpdateBodies();
    // A body's coordinates from before the time change are stale, so they are read again after
    // UpdateBodies; a star keeps the ones passed in.
    if (kind == kKindBody && objects_ != nullptr) {
        ra = objects_->GetBody(index).ra;
        dec = objects_->GetBody(index).dec;
    }
    const CoordPair horizontal = projection_->EquatorialToHorizontal(ra, dec);
    host_->SetViewDirection(horizontal.lon * kDegreesPerRadian, horizontal.lat * kDegreesPerRadian,
                            kViewElevationLimit);
}
