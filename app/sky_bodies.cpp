// The Sun, the Moon and the planets: positions at the Time settings' moment
// and their discs and names.
#include "app/sky_objects.h"

#include "sky/moon.h"
#include "sky/topocentric.h"
#include "sky/universal_time.h"

double CSkyObjects::BodyTimeJd() const
{
    // The moment is plain civil time: the host's time zone and
    // daylight-saving rules never enter.
    const CSkyTime time = links_.view->GetSkyTime();
    return UniversalTimeJd(time.localTime, time.zoneHours);
}

void CSkyObjects::SetCalculatorTime()
{
    bodyTimeJd_ = BodyTimeJd();
    calculator_.SetTime(bodyTimeJd_);
}

void CSkyObjects::PlaceBody(int slot)
{
    CSkyBody& body = bodies_[static_cast<std::size_t>(slot)];
    calculator_.GetPosition(slot, body.ra, body.dec);
    if (slot == CPlanetCalculator::kMoon) {
        // The calculator gives the Moon as seen from the Earth's centre; from
        // the observer's place it stands up to about a degree lower.
        const CSkyProjection& projection = *links_.projection;
        const Vec3 seen =
            TopocentricDirection(projection.SphericalToVector(body.ra, body.dec), MoonDistance(bodyTimeJd_),
                                 projection.ObserverLatitude(), projection.ObserverSiderealAngle());
        const CoordPair place = CSkyProjection::VectorToEquatorial(seen);
        body.ra = place.lon;
        body.dec = place.lat;
    }
    body.vector = links_.projection->SphericalToVector(body.ra, body.dec);
}

void CSkyObjects::UpdateBodies()
{
    if (!links_.projection || !links_.view)
        return;
    SetCalculatorTime();
    for (int slot = 0; slot < bodyCount_; ++slot) {
        CSkyBody& body = bodies_[static_cast<std::size_t>(slot)];
        if (body.shown != 1)
            continue;
        PlaceBody(slot);
    }
}

void CSkyObjects::UpdateMoon(double* ra, double* dec)
{
    if (!links_.projection || !links_.view)
        return;
    SetCalculatorTime();
    CSkyBody& moon = bodies_[CPlanetCalculator::kMoon];
    if (moon.shown != 1)
        return;
    PlaceBody(CPlanetCalculator::kMoon);
    *ra = moon.ra;
    *dec = moon.dec;
}

void CSkyObjects::DrawBodies()
{
    UpdateBodies();
    for (int slot = 0; slot < bodyCount_; ++slot) {
        const CSkyBody& body = bodies_[static_cast<std::size_t>(slot)];
        if (body.shown != 1)
            continue;
        Vec3 view{};
        Vec3 horizontal{};
        const POINT p = links_.projection->EquatorialToScreen(body.ra, body.dec, &view, &horizontal);
        if (links_.projection->IsVisible(view, horizontal))
            DrawBody(body.radius, p.x, p.y, body.name, body.colour);
    }
}

void CSkyObjects::DrawBody(int radius, int x, int y, const WCHAR* name, COLORREF colour)
{
    const HDC dc = links_.tools->skyDC;
    const HPEN pen = CreatePen(PS_SOLID, 1, colour);
    const HBRUSH brush = CreateSolidBrush(colour);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, brush);

    Ellipse(dc, x - radius, y - radius, x + radius, y + radius);
    if (links_.view->GetPlanetNames() != 0) {
        SetTextColor(dc, colour);
        const HGDIOBJ oldFont = SelectObject(dc, links_.tools->fontSmall);
        // The name may run past its rectangle.
        RECT rect{x + 10, y - 6, x + 30, y + 8};
        DrawText(dc, name, -1, &rect, DT_NOCLIP);
        SelectObject(dc, oldFont);
    }

    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}
