// Identify's texts in one piece each, and the search that shows them in a
// message box instead of the info popup.
#include "app/angle_format.h"
#include "app/identify.h"
#include "app/sky_hit_test.h"
#include "app/sky_objects.h"

#include "platform/framework/afx_message_box.h"
#include "platform/user/message_box.h"
#include "sky/sky_projection.h"

// Builds in one string the same wording that FormatCoordinates spreads over four fields; angles
// are in radians.
CString CSkyFinder::CoordinatesText(double ra, double dec, double az, double el)
{
    CString text;
    text.Format(u"Ra %s Dec %s \nAz %s El %s", static_cast<const WCHAR*>(FormatRA(ra, 0)),
                static_cast<const WCHAR*>(FormatSignedAngle(dec, 0)), static_cast<const WCHAR*>(FormatAngle(az, 0)),
                static_cast<const WCHAR*>(FormatSignedAngle(el, 0)));
    return text;
}

// Takes the three upper lines from DescribeStar and rebuilds the coordinates itself. The title is
// empty for a star without a name, so the text then starts at the designation.
CString CSkyFinder::StarText(int index) const
{
    CObjectInfo info;
    DescribeStar(index, info);
    CStarTable* stars = objects_->GetStars();
    // GetCoords reads the row under the cursor, so it is set here again instead of relying on
    // DescribeStar.
    stars->SetCursor(index);
    double v = 0.0;
    double ra = 0.0;
    double dec = 0.0;
    stars->GetCoords(&v, &ra, &dec);
    // Ra and Dec shown are the catalogue's, but azimuth and elevation must come from the place of
    // date to match the drawn sky.
    const CoordPair ofDate = StarPlaceOfDate(index);
    const CoordPair horizontal = projection_->EquatorialToHorizontal(ofDate.lon, ofDate.lat);
    return info.title + info.designationLine + info.numbersLine +
           CoordinatesText(ra, dec, horizontal.lon, horizontal.lat);
}

CString CSkyFinder::BodyText(int slot) const
{
    const CSkyBody& body = objects_->GetBody(slot);
    const CoordPair horizontal = projection_->EquatorialToHorizontal(body.ra, body.dec);
    return body.name + u"\n" + CoordinatesText(body.ra, body.dec, horizontal.lon, horizontal.lat);
}

// Uses only the projection, so it works without any sky objects.
CString CSkyFinder::PointText(int x, int y) const
{
    const CoordPair equatorial = projection_->ScreenToEquatorial(POINT{x, y});
    const CoordPair horizontal = projection_->ScreenToHorizontal(POINT{x, y});
    return CoordinatesText(equatorial.lon, equatorial.lat, horizontal.lon, horizontal.lat);
}

void CSkyFinder::IdentifyToMessageBox(int x, int y)
{
    SkyHit hit;
    const bool found = HitAt(x, y, &hit);
    // hit is read only after a successful search; a miss never looks at its fields.
    const CString text = !found ? PointText(x, y) : hit.isBody ? BodyText(hit.index) : StarText(hit.index);
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    if (found)
        host_->Redraw();
}
