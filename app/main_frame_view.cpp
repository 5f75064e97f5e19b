// The view loop: the 30 ms tick, the redraw pipeline, and navigation (view
// direction, zoom steps, the sliders' and the compass's callbacks, time
// steps, the stylus tools and the speed box).
#include "app/main_frame.h"

#include "app/app_data.h"
#include "app/number_guard.h"

#include "sky/projection_constants.h"

#include <algorithm>
#include <cmath>

// A timer callback carries no object pointer, so the frame is fetched from the application data on
// each tick. Ticks that arrive while there is no frame are dropped.
void MainTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    if (CMainFrame* frame = GetAppData()->GetMainFrame())
        frame->OnTick();
}

// Does the compass animation on every tick, the receiver and redraw work only when the gate is
// due, and the periodic copy from the GPS on its own count. An empty mask or closing returns
// before the gate is ticked, so the intervals measured by it do not advance meanwhile.
void CMainFrame::OnTick()
{
    if (m_tickMask == 0 || m_closing)
        return;
    if ((m_tickMask & 1) != 0 && m_compass != nullptr)
        m_compass->Animate();
    if (m_tickGate.IsDue()) {
        if ((m_tickMask & 2) != 0 && m_gpsPosition != nullptr)
            m_gpsPosition->Update();
        // State 0 stands in for a missing receiver object. It fails the test for more than 2
        // below, which is what keeps the later calls through the pointer from running on null.
        const int state = m_gpsPosition != nullptr ? m_gpsPosition->GetState() : 0;
        if (m_followCourse != 0 && state > 2 && m_gpsPosition->GetSpeed() > m_gpsSetupDlg.m_stopSpeed) {
            // The course arrives in radians and the view is kept in whole degrees: 1.0 radian is
            // 57.296, plus 0.5 gives 57.796, cut to 57. The compass is given the unrounded
            // radians.
            m_directionDlg.m_azimuth = TruncateToInt(m_gpsPosition->GetCourse() * kProjectionRadToDeg + 0.5);
            if (m_compass != nullptr)
                m_compass->TurnTo(m_gpsPosition->GetCourse());
        }
        if ((m_tickMask & 4) != 0 && m_busy == 0)
            Redraw();
        if (m_sourceMode != kSourceEmulation && m_gpsSetupDlg.m_portOn != 0 && m_gpsPosition != nullptr)
            m_gpsPosition->Start(); // reopens a receiver whose port was closed
        m_tickGate.StartSlice();
    }
    const int period = m_miscOptionsDlg.m_periodSeconds;
    // A fix reported before any position (a GSA comes first) is no place to
    // move the observer to.
    if (period != 0 && m_gpsPosition != nullptr && m_gpsPosition->HasFixPosition()) {
        // The first copy goes ahead at once because m_updateStarted is still 0. After that the
        // elapsed count must exceed the period: with 60 seconds, 60 times kCountsPerSecond still
        // waits and one count more does not. A period of 0 never gets here.
        const bool waiting = m_updateStarted != 0 && static_cast<DWORD>(period) * CTickGate::kCountsPerSecond >=
                                                         m_tickGate.count - m_updateTick;
        if (!waiting) {
            m_updateTick = m_tickGate.count;
            m_updateStarted = 1;
            m_pointDlg.TakeFromGps();
            m_timeDlg.TakeFromGps();
            Redraw(); // not held back by busy
        }
    }
    m_tickGate.Tick();
}

// Fits the view to the client area. A point at distance s from the centre must land on the edge,
// so the scale is half the size divided by s: 240 pixels at zoom 30 has s = 0.5 and a scale of
// 240, which puts the edge 120 pixels out. The zoom's sine must not be 0, since it divides.
void CMainFrame::UpdateProjection()
{
    const double s = std::sin(GetZoom() * kProjectionDegToRad);
    RECT client{};
    GetClientRect(&client);
    const int size = m_gridDlg.m_captions != 0 ? client.right - client.left : client.bottom - client.top;
    const double scale = size / (2.0 * s);
    const POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    m_projection.SetScreen(scale, centre);
    m_projection.SetViewAndObserver(
        m_directionDlg.m_azimuth * kProjectionDegToRad, m_directionDlg.m_elevation * kProjectionDegToRad,
        m_pointDlg.GetLatitude() * kProjectionDegToRad, m_pointDlg.GetLongitude() * kProjectionDegToRad,
        m_timeDlg.m_timeZone, m_timeDlg.GetTime());
    m_projection.halfWidth = s;
    m_projection.halfHeight = s;
}

// Works in three stages: the sky buffer, repainted only when the projection is dirty; the overlay
// buffer, made afresh from it each time; then the window. The moving items are drawn on the
// overlay so that the costly sky picture can be reused underneath them.
void CMainFrame::Redraw()
{
    // After Exit the buffers stay as they are and no child is touched.
    if (m_closing || m_skyDC == nullptr)
        return;
    const HDC sky = m_skyDC;
    const HDC overlay = m_drawTools.overlayDC;
    const int saved = SaveDC(sky);

    UpdateProjection();

    // UpdateProjection has to run before this test, because the painters below draw with the view
    // it has just set. Later painters cover earlier ones: grid, constellations, then sky objects.
    if (m_projection.IsDirty()) {
        const RECT all{0, 0, kViewWidth, kViewHeight};
        const HBRUSH black = CreateSolidBrush(m_drawTools.colours[0]);
        FillRect(sky, &all, black);
        DeleteObject(black);
        SetTextColor(sky, RGB(0, 0, 0));
        SetBkColor(sky, RGB(0, 0, 0));
        SetBkMode(sky, TRANSPARENT);
        m_gridPainter.Draw(m_projection.halfWidth, m_projection.halfHeight);
        if (m_constellationsOn != 0)
            m_constellations.Draw();
        m_skyObjects.Draw();
    }

    // Copying the whole buffer also wipes the overlay items of the previous redraw, so none of
    // them has to erase itself.
    BitBlt(overlay, 0, 0, CDrawTools::kBufferWidth, CDrawTools::kBufferHeight, sky, 0, 0, SRCCOPY);
    if (m_showDlg.m_satellites != 0)
        m_satelliteOverlay.Draw(overlay);
    if (m_showDlg.m_speedBox != 0)
        DrawSpeedBox(overlay);
    m_targetMarker.Draw(overlay, &m_projection);
    if (m_compass != nullptr) {
        m_compass->MarkForDrawing();
        m_compass->Draw();
    }
    // The sliders copy their backgrounds from the overlay buffer as they
    // paint.
    for (CBitmapSlider* slider : {&m_elevationSlider, &m_azimuthSlider})
        if (slider->m_hWnd != nullptr)
            slider->Invalidate(FALSE);

    if (const HDC window = ::GetWindowDC(m_hWnd)) {
        BitBlt(window, 0, 0, CDrawTools::kBufferWidth, CDrawTools::kBufferHeight, overlay, 0, 0, SRCCOPY);
        ::ReleaseDC(m_hWnd, window);
    }
    m_projection.SetDirty(0);
    RestoreDC(sky, saved);
}

// Takes degrees and corrects the azimuth by one turn at most: 370 becomes 10 and -15 becomes 345,
// but a value more than a turn out stays out of range. Course following is switched off, or the
// next GPS course would overwrite the direction. The caller redraws.
void CMainFrame::SetViewDirection(double azimuth, double elevation, double limit)
{
    m_followCourse = 0;
    if (azimuth > 360.0)
        azimuth -= 360.0;
    else if (azimuth < 0.0)
        azimuth += 360.0;
    elevation = std::min(elevation, limit);
    if (elevation < 0.0)
        elevation = 0.0;
    m_directionDlg.m_azimuth = azimuth;
    m_directionDlg.m_elevation = elevation;
    m_targetMarker.moved = 1; // the marker no longer re-centres the view
    ApplyViewDirection();
}

// Brings the compass and the elevation slider into line with the stored direction. It neither
// changes that direction nor redraws.
void CMainFrame::ApplyViewDirection()
{
    if (m_compass != nullptr)
        m_compass->TurnTo(m_directionDlg.m_azimuth * kProjectionDegToRad);
    if (m_elevationSlider.m_hWnd != nullptr)
        m_elevationSlider.SetPos(ElevationSliderPosition(m_directionDlg.m_elevation), true);
}

unsigned CMainFrame::ElevationSliderPosition(double elevation)
{
    // Whole degrees; an elevation below the horizon rests the slider at its
    // foot, where a negative position taken as unsigned would have put it at
    // its top.
    return static_cast<unsigned>(std::max(0, TruncateToInt(elevation)));
}

// Keeps a set target in the middle while the zoom changes, until something marks it as moved. The
// target's angles are in radians and the dialog's in degrees.
void CMainFrame::CentreOnTarget()
{
    if (!m_targetMarker.IsSet() || m_targetMarker.moved != 0)
        return;
    double azimuth = 0.0;
    double elevation = 0.0;
    m_targetMarker.GetAzEl(&azimuth, &elevation);
    m_directionDlg.m_azimuth = azimuth * kProjectionRadToDeg;
    m_directionDlg.m_elevation = elevation * kProjectionRadToDeg;
    // The compass marker and the elevation slider follow, as after every
    // other change of direction.
    ApplyViewDirection();
}

void CMainFrame::SetZoom(double zoom)
{
    m_zoomDlg.m_zoom = zoom;
    CentreOnTarget();
    Redraw();
}

namespace {

// The first i in 0..5 with step[i] <= zoom < step[i + 1]; -1 when none.
int ZoomStepBelow(double zoom)
{
    // The interval between the last two steps is not tested, so a zoom there gives -1, like one at
    // or beyond the last step. OnZoomOut then goes to the last step, and OnZoomIn starts from
    // index 6.
    for (int i = 0; i + 1 < CMainFrame::kZoomStepCount - 1; ++i)
        if (CMainFrame::kZoomSteps[i] <= zoom && zoom < CMainFrame::kZoomSteps[i + 1])
            return i;
    return -1;
}

} // namespace

void CMainFrame::OnZoomOut()
{
    const int i = ZoomStepBelow(GetZoom());
    SetZoom(i < 0 ? kZoomSteps[kZoomStepCount - 1] : kZoomSteps[i + 1]);
}

void CMainFrame::OnZoomIn()
{
    const double zoom = GetZoom();
    int i = ZoomStepBelow(zoom);
    if (i < 0)
        i = 6;
    if (i < 2)
        return;
    // A zoom within a tenth of the step counts as being on it and moves one step further in;
    // otherwise it snaps to the step itself. For a step of 40, a zoom of 43 is 0.075 away and
    // moves on, while 46 is 0.15 away and goes to 40.
    if (std::fabs(zoom - kZoomSteps[i]) / kZoomSteps[i] < 0.1)
        i -= 1;
    SetZoom(kZoomSteps[i]);
}

// The elevation slider gives its position directly as degrees and leaves course following on,
// since that sets only the azimuth. The azimuth slider gives a relative push, scaled by the zoom
// so that a close view turns more slowly: 20 positions past rest at zoom 40 turn the view by 20 *
// 40 * 0.005 = 4 degrees.
void CMainFrame::OnSliderMoved(int position, CBitmapSlider* slider)
{
    if (m_closing)
        return;
    if (slider == &m_elevationSlider) {
        m_directionDlg.m_elevation = position;
        Redraw();
    } else if (slider == &m_azimuthSlider) {
        double azimuth = m_directionDlg.m_azimuth - (position - kAzimuthSliderRest) * GetZoom() * 0.005;
        if (azimuth < 0.0)
            azimuth += 360.0;
        else if (azimuth >= 360.0)
            azimuth -= 360.0;
        m_followCourse = 0;
        // Back to rest, because the next move is again measured from there; left where it was, the
        // same offset would be counted twice.
        m_azimuthSlider.SetPos(kAzimuthSliderRest, true);
        if (m_compass != nullptr)
            m_compass->TurnTo(azimuth * kProjectionDegToRad);
        m_directionDlg.m_azimuth = azimuth;
        Redraw();
    }
    HideInfoPopup();
}

void CMainFrame::OnCompassSet(double azimuthRadians)
{
    HideInfoPopup();
    // Brings a negative angle into the positive turn: minus a quarter turn is stored as 270
    // degrees.
    if (azimuthRadians < 0.0)
        azimuthRadians += kProjectionTwoPi;
    m_directionDlg.m_azimuth = azimuthRadians * kProjectionRadToDeg;
    Redraw();
}

void CMainFrame::AddMinutes(double minutes)
{
    m_targetMarker.moved = 1;
    // Fractions of a minute are dropped before the conversion to seconds, so 1.9 adds 60 seconds.
    // The widening to LONGLONG comes before the multiplication, which could otherwise overflow an
    // int.
    m_timeDlg.SetTime(m_timeDlg.GetTime() + CTimeSpan(static_cast<LONGLONG>(TruncateToInt(minutes)) * 60));
    m_timeDlg.SaveSettings();
    Redraw();
}

// The mouse is captured so that the release reaches this window even when the stroke ends outside
// it. Identify acts at once; pan only notes the sky direction under the point, and OnLButtonUp
// does the moving.
void CMainFrame::OnLButtonDown(UINT, CPoint point)
{
    ::SetCapture(m_hWnd);
    if (m_tool == kToolIdentify) {
        m_finder.OnTap(point.x, point.y);
        Redraw();
    } else if (m_tool == kToolPan) {
        const CoordPair under = m_projection.ScreenToHorizontal(POINT{point.x, point.y});
        m_panStart.point = POINT{point.x, point.y};
        m_panStart.azimuth = under.lon * kProjectionRadToDeg;
        m_panStart.elevation = under.lat * kProjectionRadToDeg;
        m_panStart.count = m_tickGate.count;
    }
}

void CMainFrame::OnLButtonUp(UINT, CPoint point)
{
    ::ReleaseCapture();
    if (m_tool != kToolPan || m_tickGate.count - m_panStart.count > kPanStrokeCounts)
        return;
    const CoordPair under = m_projection.ScreenToHorizontal(POINT{point.x, point.y});
    // Moves the view by start minus end, so the sky follows the stroke: pressed at azimuth 100 and
    // released over 90, the view turns by +10. Across north, 359 to 1 gives +358, which
    // SetViewDirection wraps to the intended -2.
    const double azimuth = m_directionDlg.m_azimuth + (m_panStart.azimuth - under.lon * kProjectionRadToDeg);
    const double elevation = m_directionDlg.m_elevation + (m_panStart.elevation - under.lat * kProjectionRadToDeg);
    SetViewDirection(azimuth, elevation, kPanElevationLimit);
    Redraw();
}

void CMainFrame::OnMouseMove(UINT, CPoint) {}

// Draws the speed right-aligned in a 35 by 24 box near the lower left corner, with its unit 2
// pixels to the right of it and 2 lower. Without a receiver the speed is 0; without units both
// texts are empty. Only the font is put back: the text colours and the opaque mode stay set on dc.
void CMainFrame::DrawSpeedBox(HDC dc)
{
    RECT client{};
    GetClientRect(&client);
    RECT box{0, 0, 35, 24};
    OffsetRect(&box, client.left + 4, client.bottom - 39);
    CString unit;
    const CUnits* units = GetAppData()->GetUnits();
    const double speed = m_gpsPosition != nullptr ? m_gpsPosition->GetSpeed() : 0.0;
    const CString number = units != nullptr ? units->FormatSpeed(speed, unit) : CString();

    const HGDIOBJ previousFont = SelectObject(dc, m_drawTools.fontLarge);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, OPAQUE);
    DrawText(dc, number, -1, &box, DT_RIGHT | DT_NOCLIP);
    SelectObject(dc, m_drawTools.fontSmall);
    OffsetRect(&box, 37, 2);
    DrawText(dc, unit, -1, &box, DT_LEFT | DT_NOCLIP);
    SelectObject(dc, previousFont);
}
