/*
 * Draws the coordinate grid and the horizon line over the visible sky. Each pass samples the
 * border of the view to find the range of both coordinates, widens it when a pole is in view, and
 * walks the lines inside it as short chords. Each chord is projected, clipped, drawn, and
 * captioned if it belongs to the grid and was cut. Init must have set the links first, or Draw
 * does nothing.
 */
#include "app/grid_painter.h"

#include "sky/projection_constants.h"

#include <cmath>

namespace {

// Grid lines keep this far (degrees) from the poles, where they crowd.
constexpr double kPoleLimit = 80.0;
// Hour circles and azimuth lines stop below 360, where 0 already stands.
constexpr double kMeridianLimit = 359.99;
// A constant coordinate this near 0 (degrees) marks the equator, the 0h
// circle, the horizon circle of the grid or azimuth 0: drawn red.
constexpr double kZeroLine = 0.001;

// The sample points of the view plane (y, z): the edge midpoints and the
// corners, m, -m, n, -n, m - n, m + n, n - m, -m - n with m = (halfWidth,
// 0) and n = (0, halfHeight).
struct ViewPlanePoint {
    double y;
    double z;
};

void ViewSamples(double halfWidth, double halfHeight, ViewPlanePoint (&points)[8])
{
    points[0] = {halfWidth, 0.0};
    points[1] = {-halfWidth, 0.0};
    points[2] = {0.0, halfHeight};
    points[3] = {0.0, -halfHeight};
    points[4] = {halfWidth, -halfHeight};
    points[5] = {halfWidth, halfHeight};
    points[6] = {-halfWidth, halfHeight};
    points[7] = {-halfWidth, -halfHeight};
}

// A step that cannot space lines (none, negative, not a number) draws
// nothing of what it spaces.
bool IsUsableStep(double degrees) { return std::isfinite(degrees) && degrees > 0.0; }

// For the coordinate that runs round the circle. When the samples settle no range, the whole
// circle is taken: lines outside the view are clipped away later, while a range too small would
// leave gaps.
void ResolveOrWhole(CAngleRange& range)
{
    if (!range.Resolve())
        range.Set(0.0, 359.0, true);
}

} // namespace

void CGridPainter::Init(CSkyProjection* projection, const CDrawTools* tools, const CSkyViewState* view)
{
    links_ = {projection, tools, view};
}

void CGridPainter::Init(const CSkyViewState* frame) { links_ = CSkyLayerLinks::FromAppData(frame); }

void CGridPainter::Draw(double halfWidth, double halfHeight)
{
    if (!links_.IsComplete())
        return;
    const HDC dc = links_.tools->skyDC;
    // The helpers select pens, fonts and colours without putting them back. They are restored once
    // at the end, so a return added between here and there would leave them in the caller's DC.
    const HGDIOBJ oldPen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
    const COLORREF oldTextColour = GetTextColor(dc);

    if (links_.view->IsGridLayerOn()) {
        if (links_.view->GetGridOptions().type != 0)
            DrawHorizontalGrid(halfWidth, halfHeight);
        else
            DrawEquatorialGrid(halfWidth, halfHeight);
    }
    // Outside the layer test: the horizon shows with the grid switched off, and lies over the grid
    // when it is on.
    DrawHorizon(halfWidth, halfHeight);

    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldTextColour);
}

// Only the border is sampled, so a pole inside the view, where all meridians meet, does not show
// in the samples; the callers test for it themselves. The ranges are in degrees, while the
// projection calls that draw take radians.
void CGridPainter::SampleRanges(double halfWidth, double halfHeight, bool horizontal, CAngleRange& first,
                                CAngleRange& second) const
{
    ViewPlanePoint points[8];
    ViewSamples(halfWidth, halfHeight, points);
    for (const ViewPlanePoint& point : points) {
        CoordPair place = links_.projection->ViewPlaneToEquatorial(point.y, point.z);
        if (horizontal)
            place = links_.projection->EquatorialToHorizontal(place.lon, place.lat);
        first.Add(place.lon);
        second.Add(place.lat);
    }
}

void CGridPainter::EquatorialRanges(double halfWidth, double halfHeight, CAngleRange& ra, CAngleRange& dec) const
{
    SampleRanges(halfWidth, halfHeight, false, ra, dec);
}

void CGridPainter::HorizontalRanges(double halfWidth, double halfHeight, CAngleRange& azimuth,
                                    CAngleRange& elevation) const
{
    SampleRanges(halfWidth, halfHeight, true, azimuth, elevation);
}

// Around a pole every meridian is in view, so the first coordinate becomes the full circle. The
// second keeps its sampled minimum and runs up to the limit: samples from 62 to 75 become 62 to
// 80. The samples must therefore be in before this call.
void CGridPainter::CoverNorthPole(CAngleRange& first, CAngleRange& second)
{
    first.Set(0.0, 359.0, true);
    second.Set(second.Minimum(), kPoleLimit, true);
}

// The mirror case: samples from -75 to -62 become -80 to -62.
void CGridPainter::CoverSouthPole(CAngleRange& first, CAngleRange& second)
{
    first.Set(0.0, 359.0, true);
    second.Set(-kPoleLimit, second.Maximum(), true);
}

void CGridPainter::HorizontalPoleTests(CAngleRange& azimuth, CAngleRange& elevation) const
{
    const double elevationDeg = links_.view->GetViewElevation();
    const double zoomDeg = links_.view->GetZoom();
    // The zoom serves as the reach of the view in degrees. Elevation 70 with zoom 25 gives 95, so
    // the zenith counts as in view; elevation 60 gives 85 and the sampled ranges stand.
    if (elevationDeg + zoomDeg > 90.0)
        CoverNorthPole(azimuth, elevation);
    if (elevationDeg - zoomDeg < -90.0)
        CoverSouthPole(azimuth, elevation);
}

void CGridPainter::DrawEquatorialGrid(double halfWidth, double halfHeight)
{
    options_ = links_.view->GetGridOptions();
    CAngleRange ra;
    CAngleRange dec;
    EquatorialRanges(halfWidth, halfHeight, ra, dec);
    ResolveOrWhole(ra);

    Vec3 view{};
    // The celestial pole is projected and looked for on the screen. Right ascension 0 will do, as
    // all hour circles meet there. This follows ResolveOrWhole because it replaces the resolved
    // range.
    links_.projection->EquatorialToScreen(0.0, kProjectionHalfPi, &view);
    if (links_.projection->IsOnScreen(view))
        CoverNorthPole(ra, dec);
    links_.projection->EquatorialToScreen(0.0, -kProjectionHalfPi, &view);
    if (links_.projection->IsOnScreen(view))
        CoverSouthPole(ra, dec);

    DrawLines(ra, dec, &CGridPainter::DrawEquatorialSegment);
}

void CGridPainter::DrawHorizontalGrid(double halfWidth, double halfHeight)
{
    options_ = links_.view->GetGridOptions();
    CAngleRange azimuth;
    CAngleRange elevation;
    HorizontalRanges(halfWidth, halfHeight, azimuth, elevation);
    ResolveOrWhole(azimuth);
    HorizontalPoleTests(azimuth, elevation);

    DrawLines(azimuth, elevation, &CGridPainter::DrawHorizontalSegment);
}

// Serves both grids; only drawSegment differs. The ranges remember the line they last gave, and
// the InRange tests ask about that one, so FirstLine must come before the test and NextLine after
// the drawing. The inner loop restarts its own range for every line of the outer one.
void CGridPainter::DrawLines(CAngleRange& first, CAngleRange& second, SegmentDrawer drawSegment)
{
    const double stepX = options_.stepX;
    const double stepY = options_.stepY;
    // Each family of lines is sampled at the other's spacing, so one unusable step stops both.
    if (!IsUsableStep(stepX) || !IsUsableStep(stepY))
        return;

    // Parallels, sampled at every line of the first coordinate; they close
    // at 360.
    int lines = 0;
    // The cap ends the loop for tiny steps: 0.0001 degrees from -80 to 80 would ask for 1.6
    // million parallels.
    for (double b = second.FirstLineFrom(stepY, -kPoleLimit); second.InRangeBelow(kPoleLimit) && lines < kMaximumSteps;
         b = second.NextLine(), ++lines) {
        double a = first.FirstLine(stepX);
        // The previous point starts equal to the first one, so the first call draws nothing; after
        // that the drawer moves it on to the end of each chord.
        double previousA = a;
        double previousB = b;
        for (int chords = 0; first.InRange() && chords < kMaximumSteps; a = first.NextLine(), ++chords)
            (this->*drawSegment)(kParallel, &previousA, &previousB, a, b);
    }

    // Meridians, sampled at every parallel.
    lines = 0;
    for (double a = first.FirstLine(stepX); first.InRangeBelow(kMeridianLimit) && lines < kMaximumSteps;
         a = first.NextLine(), ++lines) {
        double b = second.FirstLineFrom(stepY, -kPoleLimit);
        double previousA = a;
        double previousB = b;
        for (int chords = 0; second.InRangeBelow(kPoleLimit) && chords < kMaximumSteps; b = second.NextLine(), ++chords)
            (this->*drawSegment)(kMeridian, &previousA, &previousB, a, b);
    }
}

void CGridPainter::DrawHorizon(double halfWidth, double halfHeight)
{
    // Read again here, since no grid has set options_ when the layer is off.
    options_ = links_.view->GetGridOptions();
    if (!IsUsableStep(options_.stepX))
        return;
    CAngleRange azimuth;
    CAngleRange elevation;
    HorizontalRanges(halfWidth, halfHeight, azimuth, elevation);
    ResolveOrWhole(azimuth);
    HorizontalPoleTests(azimuth, elevation);

    // Selected once for the whole line, because DrawHorizonSegment chooses no pen.
    SelectObject(links_.tools->skyDC, links_.tools->penLightBlue);
    double az = azimuth.FirstLine(options_.stepX);
    double previousAzimuth = az;
    double previousElevation = 0.0;
    for (int chords = 0; azimuth.InRange() && chords < kMaximumSteps; az = azimuth.NextLine(), ++chords)
        DrawHorizonSegment(&previousAzimuth, &previousElevation, az, 0.0);
}

// Takes the coordinate that stays fixed along the line. The tolerance lets a line reached by
// repeated steps count as zero despite rounding: 0.0005 is red, 0.5 grey.
void CGridPainter::SelectLinePen(double constantCoordinate)
{
    SelectObject(links_.tools->skyDC,
                 std::fabs(constantCoordinate) < kZeroLine ? links_.tools->penRed : links_.tools->penGrey);
}

void CGridPainter::DrawEquatorialSegment(int kind, double* previousA, double* previousB, double a, double b)
{
    // Exact comparison is enough, as the first call gets the very values the previous point was
    // seeded with.
    if (a == *previousA && b == *previousB)
        return;
    SelectLinePen(kind == kParallel ? b : a);
    Vec3 view1{};
    Vec3 horizontal1{};
    Vec3 view2{};
    Vec3 horizontal2{};
    links_.projection->EquatorialToScreen(*previousA * kProjectionDegToRad, *previousB * kProjectionDegToRad, &view1,
                                          &horizontal1);
    links_.projection->EquatorialToScreen(a * kProjectionDegToRad, b * kProjectionDegToRad, &view2, &horizontal2);
    // The horizontal vectors end the grid at the horizon.
    DrawChord(view1, horizontal1, view2, horizontal2, kind, a * kProjectionDegToRad, b * kProjectionDegToRad, 0);
    *previousA = a;
    *previousB = b;
}

void CGridPainter::DrawHorizontalSegment(int kind, double* previousA, double* previousB, double a, double b)
{
    if (a == *previousA && b == *previousB)
        return;
    SelectLinePen(kind == kParallel ? b : a);
    DrawHorizontalChord(previousA, previousB, a, b, kind);
}

void CGridPainter::DrawHorizonSegment(double* previousAzimuth, double* previousElevation, double azimuth,
                                      double elevation)
{
    if (azimuth == *previousAzimuth && elevation == *previousElevation)
        return;
    // Kind 0 keeps DrawChord from writing captions along the horizon.
    DrawHorizontalChord(previousAzimuth, previousElevation, azimuth, elevation, 0);
}

void CGridPainter::DrawHorizontalChord(double* previousA, double* previousB, double a, double b, int kind)
{
    // The zenith as the horizontal vector of both ends: lines of the
    // horizontal grid go on below the horizon.
    const Vec3 zenith{0.0, 0.0, 1.0};
    // The closing 1 has meridians captioned in degrees, not hours. Both coordinates are passed in
    // radians.
    DrawChord(links_.projection->HorizontalToView(*previousA * kProjectionDegToRad, *previousB * kProjectionDegToRad),
              zenith, links_.projection->HorizontalToView(a * kProjectionDegToRad, b * kProjectionDegToRad), zenith,
              kind, a * kProjectionDegToRad, b * kProjectionDegToRad, 1);
    *previousA = a;
    *previousB = b;
}

// The line itself comes from the vectors; a and b, in radians, serve only the caption. They belong
// to the new end before clipping, which does no harm: the caption uses just the coordinate that is
// constant along the line.
void CGridPainter::DrawChord(Vec3 view1, Vec3 horizontal1, Vec3 view2, Vec3 horizontal2, int kind, double a, double b,
                             int horizontal)
{
    POINT start{};
    POINT end{};
    int plane = 0;
    // False means no part of the chord is visible. Otherwise a plane other than 0 tells which edge
    // cut it.
    if (!links_.projection->ClipSegment(start, end, plane, view1, horizontal1, view2, horizontal2))
        return;
    MoveToEx(links_.tools->skyDC, start.x, start.y, nullptr);
    LineTo(links_.tools->skyDC, end.x, end.y);
    // The visible end comes first, so a cut chord ends at the edge.
    if (plane != 0 && kind != 0)
        DrawCaption(end.x, end.y, plane, kind, a, b, horizontal);
}

void CGridPainter::DrawCaption(int x, int y, int planeCode, int kind, double a, double b, int horizontal)
{
    const int captions = links_.view->GetGridOptions().captions;
    if (captions == 0)
        return;
    const HDC dc = links_.tools->skyDC;

    // Offsets of the caption's rectangle from the cut point by the edge
    // that cut the line: left, top, right, and any other (bottom, behind,
    // horizon).
    struct Offset {
        int dx;
        int dy;
    };
    auto byPlane = [planeCode](Offset left, Offset top, Offset right, Offset other) {
        switch (planeCode) {
        case 1: return left;
        case 2: return top;
        case 3: return right;
        default: return other;
        }
    };

    RECT rect{};
    CString text;
    if (kind == kParallel) {
        SetTextColor(dc, links_.tools->colours[5]);
        SelectObject(dc, links_.tools->fontSmall2);
        const Offset offset = byPlane({3, -8}, {-15, 5}, {-35, -8}, {-15, -3});
        // A parallel cut at the left edge at (0, 100) gets the box 3, 92 to 33, 106. At the right
        // edge the offset of -35 keeps the 30 wide box inside the view.
        rect = {x + offset.dx, y + offset.dy, x + offset.dx + 30, y + offset.dy + 14};
        text = FormatDegrees(b, captions);
    } else {
        SetTextColor(dc, links_.tools->colours[6]);
        SelectObject(dc, links_.tools->fontVertical);
        const Offset offset = byPlane({0, 8}, {-5, 10}, {-25, 8}, {-5, 0});
        // The box is tall for the vertical font: a cut at the top at (100, 0) gives 95, 10 to 109,
        // 40.
        rect = {x + offset.dx, y + offset.dy, x + offset.dx + 14, y + offset.dy + 30};
        // About 1.571 radians is 6 hours on an hour circle and 90 degrees on an azimuth line.
        text = horizontal ? FormatDegrees(a, captions) : FormatHours(a, captions);
    }
    // DT_NOCLIP lets a long caption run past the rectangle, which then only fixes where the text
    // starts.
    DrawText(dc, text, -1, &rect, DT_NOCLIP);
}
