/*
 * Keeps the position of one chosen sky target and draws a picture centred on it. Set records what
 * the target is and where it lies, and StorePosition derives the direction vector and the
 * horizontal coordinates from that place. The Moon is recalculated before each drawing or reading
 * of the position, and a star is drawn from its catalogue vector instead of the stored one. Load
 * must have supplied the picture before Draw can show it.
 */
#include "app/target_marker.h"

#include "app/app_data.h"

namespace {

constexpr COLORREF kPictureKey = RGB(8, 8, 8);

} // namespace

void CTargetMarker::Link(const CSkyProjection* projection, CSkyObjects* skyObjects)
{
    projection_ = projection;
    skyObjects_ = skyObjects;
}

const CSkyProjection* CTargetMarker::Projection() const
{
    // A linked projection takes precedence; the application's shared one is looked up at each
    // call, so it may be registered later than this marker.
    return projection_ != nullptr ? projection_ : GetAppData()->GetProjection();
}

CSkyObjects* CTargetMarker::SkyObjects() const
{
    return skyObjects_ != nullptr ? skyObjects_ : GetAppData()->GetSkyObjects();
}

void CTargetMarker::Load(CDC* dc, UINT resourceId) { Load(dc != nullptr ? dc->GetSafeHdc() : nullptr, resourceId); }

void CTargetMarker::Load(HDC dc, UINT resourceId)
{
    picture.Load(resourceId, dc, kPictureKey);
    // The halves round down: a picture 21 pixels wide gives 10, which puts its middle pixel on the
    // target.
    halfWidth = picture.GetWidth() / 2;
    halfHeight = picture.GetHeight() / 2;
}

void CTargetMarker::StorePosition(double newRa, double newDec)
{
    ra = newRa;
    dec = newDec;
    const CSkyProjection* projection = Projection();
    // Without a projection only ra and dec change; the vector and the horizontal coordinates keep
    // their earlier values.
    if (projection == nullptr)
        return;
    vector = projection->SphericalToVector(ra, dec);
    const CoordPair horizontal = projection->EquatorialToHorizontal(ra, dec);
    azimuth = horizontal.lon;
    elevation = horizontal.lat;
}

void CTargetMarker::Set(double newRa, double newDec, int newKind, int newIndex)
{
    kind = newKind;
    index = newIndex;
    moved = 0;
    StorePosition(newRa, newDec);
    set = 1;
}

void CTargetMarker::RefreshMoon()
{
    if (kind != kBody || index != kMoonSlot)
        return;
    CSkyObjects* skyObjects = SkyObjects();
    if (skyObjects == nullptr)
        return;
    // UpdateMoon leaves its arguments untouched when the Moon is not shown, so they start from the
    // present place, which is then simply stored again.
    double moonRa = ra;
    double moonDec = dec;
    skyObjects->UpdateMoon(&moonRa, &moonDec);
    StorePosition(moonRa, moonDec);
}

void CTargetMarker::Draw(CDC* dc, CSkyProjection* projection)
{
    Draw(dc != nullptr ? dc->GetSafeHdc() : nullptr, projection);
}

Vec3 CTargetMarker::VectorOfDate(const CSkyProjection& projection) const
{
    // A star's place moves with the precession as the moment changes; the
    // catalogue direction keeps the picture on the star at any date.
    if (kind != kStar)
        return vector;
    const CSkyObjects* skyObjects = SkyObjects();
    // The star table may be absent or shorter than the index, in which case the vector stored by
    // StorePosition serves.
    if (skyObjects == nullptr || index < 0 || index >= skyObjects->GetStarCount())
        return vector;
    return projection.CatalogueToDate(skyObjects->GetStarVector(index));
}

void CTargetMarker::Draw(HDC dc, const CSkyProjection* projection)
{
    // This runs before the early return, so the Moon's stored position is brought up to date even
    // when nothing is drawn.
    RefreshMoon();
    if (set == 0 || kind == kConstellation || dc == nullptr || projection == nullptr)
        return;
    Vec3 view{};
    Vec3 horizontal{};
    const POINT p = projection->VectorToScreen(VectorOfDate(*projection), &view, &horizontal);
    if (projection->IsVisible(view, horizontal))
        picture.DrawTransparent(dc, p.x - halfWidth, p.y - halfHeight);
}

void CTargetMarker::GetAzEl(double* outAzimuth, double* outElevation)
{
    RefreshMoon();
    *outAzimuth = azimuth;
    *outElevation = elevation;
}
