/*
 * Draws a picture and a PRN label for each visible GPS satellite. Load keeps plain pointers to the
 * projection, tools and position, which must stay alive while drawing, and prepares the picture.
 * Draw fetches the satellites and passes them to DrawSatellites, which places each on the screen.
 */
#include "app/satellite_overlay.h"

#include "app/app_data.h"

#include "platform/base/format.h"

namespace {

// The PRN label sits this far right of the picture, in a box of this size.
constexpr int kLabelGap = 4;
constexpr int kLabelWidth = 20;
constexpr int kLabelHeight = 10;

} // namespace

void CSatelliteOverlay::Load()
{
    const CAppData* data = GetAppData();
    Load(data->GetProjection(), data->GetDrawTools(), data->m_gpsPosition.get());
}

void CSatelliteOverlay::Load(const CSkyProjection* projection, const CDrawTools* tools, const CGpsPosition* position)
{
    projection_ = projection;
    tools_ = tools;
    position_ = position;
    // Without tools no picture is loaded, and DrawSatellites returns early for the same reason.
    if (tools_ != nullptr)
        picture_.Load(kPicture, tools_->skyDC, tools_->colours[9]);
}

void CSatelliteOverlay::Draw(CDC* dc)
{
    if (dc != nullptr)
        Draw(dc->GetSafeHdc());
}

void CSatelliteOverlay::Draw(HDC dc)
{
    if (position_ == nullptr)
        return;
    CGpsSatellite satellites[CGpsPosition::kMaxSatellites];
    const int count = position_->GetSatellites(satellites);
    DrawSatellites(dc, satellites, count);
}

void CSatelliteOverlay::DrawSatellites(HDC dc, const CGpsSatellite* satellites, int count)
{
    if (dc == nullptr || projection_ == nullptr || tools_ == nullptr)
        return;
    const int w = picture_.GetCachedWidth();
    const int h = picture_.GetCachedHeight();
    // Font, colours and background mode stay set in the DC after the return.
    SelectObject(dc, tools_->fontSmall);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < count; ++i) {
        const CGpsSatellite& satellite = satellites[i];
        Vec3 view{};
        Vec3 horizontal{};
        const POINT p = projection_->HorizontalToScreen(satellite.azimuth, satellite.elevation, &view, &horizontal);
        if (!projection_->IsVisible(view, horizontal))
            continue;
        WCHAR prn[16];
        swprintf(prn, u"%d", satellite.prn);
        // For a 16 by 16 picture at (100, 50) the label box runs from (112, 42) to (132, 52),
        // level with the picture's top edge.
        RECT label{p.x + w / 2 + kLabelGap, p.y - h / 2, p.x + w / 2 + kLabelGap + kLabelWidth,
                   p.y - h / 2 + kLabelHeight};
        // DT_NOCLIP lets a number wider than the box run on instead of being cut.
        DrawText(dc, prn, -1, &label, DT_LEFT | DT_NOCLIP);
        picture_.DrawTransparent(dc, p.x - w / 2, p.y - h / 2);
    }
}
