// The Sun, the Moon and the planets: positions at the Time settings' moment
// and their discs and names.
#include "app/sky_objects.h"

#include "app/number_guard.h"

#include "sky/julian_date.h"

#include <cmath>

double CSkyObjects::BodyTimeJd() const
{
    const CSkyTime time = links_.view->GetSkyTime();
    // The moment is plain civil time and so is the subtraction: the host's
    // time zone and daylight-saving rules never enter.
    const LONGLONG zoneSeconds = static_cast<LONGLONG>(TruncateToInt(time.zoneHours)) * 3600;
    const CTime universal = time.localTime - CTimeSpan(zoneSeconds);
    CJulianDate date;
    date.Set(universal.GetYear(), universal.GetMonth(), universal.GetDay(), universal.GetHour(), universal.GetMinute(),
             universal.GetSecond(), 1);
    return date.jd;
}

void CSkyObjects::SetCalculatorTime() { calculator_.SetTime(BodyTimeJd()); }

void CSkyObjects::UpdateBodies()
{
    if (!links_.projection || !links_.view)
        return;
    SetCalculatorTime();
    for (int slot = 0; slot < bodyCount_; ++slot) {
        CSkyBody& body = bodies_[static_cast<std::size_t>(slot)];
        if (body.shown != 1)
            continue;
        calculator_.GetPosition(slot, body.ra, body.dec);
        body.vector = links_.projection->SphericalToVector(body.ra, body.dec);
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
    calculator_.GetPosition(CPlanetCalculator::kMoon, moon.ra, moon.dec);
    moon.vector = links_.projection->SphericalToVector(moon.ra, moon.dec);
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
