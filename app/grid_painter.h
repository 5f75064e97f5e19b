// The coordinate grid of the sky view and the horizon line, drawn into the
// sky buffer.
//
// The grid is equatorial (parallels of declination, hour circles of right
// ascension) or horizontal (circles of equal elevation, lines of equal
// azimuth). Each line is a chain of chords between grid intersections,
// clipped to the view by the projection; where a line leaves the view its
// coordinate is written beside the edge. Only the coordinate ranges the
// view covers are drawn (CAngleRange over eight sample points of the
// view), and no line comes closer than 10 degrees to a pole.
#pragma once

#include "app/angle_range.h"
#include "app/draw_tools.h"
#include "app/sky_layer_links.h"
#include "app/sky_view_state.h"

#include "platform/framework/cstring.h"
#include "sky/sky_projection.h"

class CGridPainter {
public:
    // Segment kinds: along a line of constant first coordinate (a hour
    // circle or azimuth line) or of constant second (a parallel).
    static constexpr int kMeridian = 1;
    static constexpr int kParallel = 2;

    // Lines per coordinate range and chords per line never exceed this,
    // whatever steps the options hold (0.5 degree steps still draw whole).
    static constexpr int kMaximumSteps = 1000;

    CGridPainter() = default;

    // The projection, the drawing tools (their sky DC, pens, fonts and
    // colours) and the view state are not owned and must outlive the
    // painter's draws.
    void Init(CSkyProjection* projection, const CDrawTools* tools, const CSkyViewState* view);
    // The projection and the drawing tools that the main frame registered
    // with the data object.
    void Init(const CSkyViewState* frame);

    // halfWidth, halfHeight: the view plane's half extents the projection
    // was given (sin of the zoom angle).
    void Draw(double halfWidth, double halfHeight);

    void DrawEquatorialGrid(double halfWidth, double halfHeight);
    void DrawHorizontalGrid(double halfWidth, double halfHeight);
    void DrawHorizon(double halfWidth, double halfHeight);
    void EquatorialRanges(double halfWidth, double halfHeight, CAngleRange& ra, CAngleRange& dec) const;
    void HorizontalRanges(double halfWidth, double halfHeight, CAngleRange& azimuth, CAngleRange& elevation) const;

    // Degrees; the previous point becomes (a, b).
    void DrawEquatorialSegment(int kind, double* previousA, double* previousB, double a, double b);
    void DrawHorizontalSegment(int kind, double* previousA, double* previousB, double a, double b);
    void DrawHorizonSegment(double* previousAzimuth, double* previousElevation, double azimuth, double elevation);
    // a, b in radians; planeCode as ClipSegment gives it.
    void DrawCaption(int x, int y, int planeCode, int kind, double a, double b, int horizontal);

    // Caption texts: style 2 hours (or degrees) and minutes ("12h30m",
    // "-45g", "-0g30m"), any other style decimal ("12.0", "-0.5", "123").
    static CString FormatHours(double radians, int style);
    static CString FormatDegrees(double radians, int style);

private:
    // Both ranges over the whole circle of the first coordinate when the
    // pole (or zenith) above or below lies in the view.
    static void CoverNorthPole(CAngleRange& first, CAngleRange& second);
    static void CoverSouthPole(CAngleRange& first, CAngleRange& second);
    void HorizontalPoleTests(CAngleRange& azimuth, CAngleRange& elevation) const;

    // The parallels and meridians over the two ranges, each segment handed
    // to drawSegment (a member pointer to one of the two segment drawers).
    using SegmentDrawer = void (CGridPainter::*)(int, double*, double*, double, double);
    void DrawLines(CAngleRange& first, CAngleRange& second, SegmentDrawer drawSegment);

    // The first and second coordinate of the eight view samples, equatorial
    // or horizontal, into the two ranges.
    void SampleRanges(double halfWidth, double halfHeight, bool horizontal, CAngleRange& first,
                      CAngleRange& second) const;
    // A chord of the horizontal frame (degrees), captioned as kind (0:
    // none); the previous point becomes (a, b).
    void DrawHorizontalChord(double* previousA, double* previousB, double a, double b, int kind);
    // Draws the clipped chord between two projected ends, and its caption
    // when it was cut and a kind is given (0: none).
    void DrawChord(Vec3 view1, Vec3 horizontal1, Vec3 view2, Vec3 horizontal2, int kind, double a, double b,
                   int horizontal);
    void SelectLinePen(double constantCoordinate);

    CSkyLayerLinks links_;
    // The options of the draw in progress.
    CGridOptions options_;
};
