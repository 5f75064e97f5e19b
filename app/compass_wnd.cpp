/*
 * Draws a round compass over the sky view and turns stylus input into a new azimuth or into
 * following the GPS course. The angle lives in m_turn; Animate advances it by the host's tick
 * count, and Draw composes background, face and marker in a memory DC before copying them to the
 * window. Draw does nothing unless m_needsDrawing is set, so a change that should show must set
 * that flag first. A press on the ring turns the marker, while a tap on the centre switches course
 * following.
 */
#include "app/compass_wnd.h"

#include "app/number_guard.h"

#include "gps/gps_position.h"

#include <cmath>

using namespace compass_angle;

namespace {

constexpr int kMarkerRadius = 22;
constexpr int kMarkerRadiusFollowing = 20;

// Signal bars: bar i stands at x = 23 + 3i, 2 wide and 3 + 3i high, all
// ending at y = 35.
constexpr int kBarLeft = 23;
constexpr int kBarBottom = 35;
constexpr int kBarStep = 3;
constexpr int kBarWidth = 2;
// With a 3D fix, this many satellites heard give the fourth bar.
constexpr int kSatellitesForFullSignal = 7;

} // namespace

BEGIN_MESSAGE_MAP(CCompassWnd, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CCompassWnd::CCompassWnd() = default;

// The face bitmap must be out of the DC before it is deleted, as GDI keeps a selected bitmap
// alive.
CCompassWnd::~CCompassWnd()
{
    if (m_previousFace != nullptr)
        m_memoryDC.SelectObject(m_previousFace);
}

BOOL CCompassWnd::Create(CWnd* parent, CCompassHost* host, CGpsPosition* gps, int x, int y)
{
    m_host = host;
    m_gps = gps;
    const RECT rect{x, y, x + kSize, y + kSize};
    if (!CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, rect, parent, kWindowId))
        return FALSE;

    {
        // The bitmap is made compatible with the window's DC, not with the memory DC: a new memory
        // DC holds a monochrome bitmap, and a face made from it would have no colours.
        CClientDC windowDC(this);
        if (!m_memoryDC.CreateCompatibleDC(&windowDC) || !m_face.CreateCompatibleBitmap(&windowDC, kSize, kSize))
            return FALSE;
    }
    m_previousFace = m_memoryDC.SelectObject(m_face.GetSafeHandle());

    BOOL loaded = TRUE;
    // A picture that fails to load does not end the loop. The others are still loaded and the
    // compass is drawn, but the caller gets FALSE.
    for (auto [picture, id] :
         {std::pair{&m_dial, kDialBitmap}, std::pair{&m_marker, kMarkerBitmap},
          std::pair{&m_centreFollowing, kCentreFollowingBitmap}, std::pair{&m_centre, kCentreBitmap}}) {
        if (!picture->Load(id, m_memoryDC, kKeyColour))
            loaded = FALSE;
    }

    m_needsDrawing = 1;
    Draw();
    return loaded;
}

// Moves the marker without animation and without setting m_needsDrawing; OnLButtonUp sets the flag
// itself after calling this.
void CCompassWnd::SetAzimuth(double azimuth) { m_turn.SetAngle(FromAzimuth(azimuth)); }

// Only records the start and the end of the turn; the marker moves as Animate is called.
void CCompassWnd::TurnTo(double azimuth) { m_turn.StartTurn(FromAzimuth(azimuth), Ticks()); }

void CCompassWnd::Animate()
{
    const DWORD now = Ticks();
    // The bars follow the GPS about once a second.
    if (m_host != nullptr && m_host->GetTickGate().IsDue())
        m_needsDrawing = 1;
    // The position follows from the count, not from the number of calls, so late or missed calls
    // make the turn jerky but not longer.
    if (m_turn.Step(now))
        m_needsDrawing = 1;
    Draw();
}

void CCompassWnd::Draw()
{
    // An early return leaves the flag set, so the drawing is made up for by a later call.
    if (m_needsDrawing == 0 || m_hWnd == nullptr || m_memoryDC.GetSafeHdc() == nullptr)
        return;
    const HDC overlay = m_host != nullptr ? m_host->GetOverlayDC() : nullptr;
    if (overlay != nullptr) {
        const POINT at = PositionInHost();
        ::BitBlt(m_memoryDC, 0, 0, kSize, kSize, overlay, at.x, at.y, SRCCOPY);
    } else {
        m_memoryDC.FillSolidRect(0, 0, kSize, kSize, RGB(0, 0, 0));
    }
    DrawFace();
    const bool following = m_host != nullptr && m_host->IsFollowingCourse() != 0;
    // RotatePoint starts from the top of the dial, while the turn's angle counts from east, hence
    // the quarter turn taken off. North is pi/2 and gives 0, which leaves the marker at the top.
    DrawMarker(following ? kMarkerRadiusFollowing : kMarkerRadius, m_turn.GetCurrent() - kHalfPi);

    CClientDC windowDC(this);
    windowDC.BitBlt(0, 0, kSize, kSize, &m_memoryDC, 0, 0, SRCCOPY);
    m_needsDrawing = 0;
}

int CCompassWnd::GetSignalBars() const
{
    if (m_gps == nullptr)
        return 0;
    switch (m_gps->GetState()) {
    case CGpsPosition::kNoFix: return 1;
    case CGpsPosition::kFix2D: return 2;
    // Six satellites with a signal give three bars, seven give four.
    case CGpsPosition::kFix3D: return m_gps->GetSatellitesWithSignal() < kSatellitesForFullSignal ? 3 : 4;
    default: // not connected, or a state this compass does not know
        return 0;
    }
}

void CCompassWnd::DrawFace()
{
    const bool following = m_host != nullptr && m_host->IsFollowingCourse() != 0;
    // The centre picture goes below the dial, so the dial covers it where both have pixels.
    DrawCentred(following ? m_centreFollowing : m_centre);
    DrawCentred(m_dial);

    const COLORREF barColour = following ? kFollowingBarColour : kBarColour;
    const int bars = GetSignalBars();
    for (int i = 0; i < bars; ++i) {
        // Bar 0 is 3 high and starts at y = 32; bar 3 stands at x = 32, is 12 high and starts at y
        // = 23.
        const int height = kBarStep + kBarStep * i;
        m_memoryDC.FillSolidRect(kBarLeft + kBarStep * i, kBarBottom - height, kBarWidth, height, barColour);
    }
}

void CCompassWnd::DrawCentred(CMaskedBitmap& picture)
{
    RECT client{};
    GetClientRect(&client);
    // One offset, taken from the widths, serves both axes, so the pictures have to be square to be
    // centred.
    const int at = (client.right - client.left - picture.GetCachedWidth()) / 2;
    picture.DrawTransparent(m_memoryDC, at, at);
}

void CCompassWnd::DrawMarker(int radius, double angle)
{
    // The marker's own picture is not rotated; only its centre travels round the circle.
    const POINT at = RotatePoint(POINT{kCentre, kCentre - radius}, std::sin(angle), std::cos(angle), kCentre, kCentre);
    const int half = m_marker.GetCachedWidth() / 2;
    m_marker.DrawTransparent(m_memoryDC, at.x - half, at.y - half);
}

// Turns point about (cx, cy), counter-clockwise on the screen for a positive angle. With sine 1
// and cosine 0, a point 22 above the centre lands 22 to its left. Adding 0.5 before truncation
// rounds coordinates that are not negative to the nearest pixel.
POINT CCompassWnd::RotatePoint(POINT point, double sine, double cosine, int cx, int cy)
{
    const double dx = point.x - cx;
    const double dy = point.y - cy;
    return POINT{TruncateToInt(dx * cosine + dy * sine + cx + 0.5), TruncateToInt(dy * cosine - dx * sine + cy + 0.5)};
}

// Draws a filled triangle that points up at angle 0, its base offset pixels above the centre and
// its tip length pixels further out. The corners are laid out around 0, moved to the centre and
// then rotated.
void CCompassWnd::DrawPointer(int baseWidth, int length, int offset, double angle, COLORREF colour)
{
    const double sine = std::sin(angle);
    const double cosine = std::cos(angle);
    const POINT corners[3] = {
        POINT{TruncateToInt(-0.5 * baseWidth), -offset},
        POINT{0, -length - offset},
        POINT{TruncateToInt(0.5 * baseWidth), -offset},
    };
    POINT triangle[3];
    for (int i = 0; i < 3; ++i)
        triangle[i] =
            RotatePoint(POINT{corners[i].x + kCentre, corners[i].y + kCentre}, sine, cosine, kCentre, kCentre);

    CPen outline(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush fill(colour);
    const HGDIOBJ previousPen = m_memoryDC.SelectObject(outline.GetSafeHandle());
    const HGDIOBJ previousBrush = m_memoryDC.SelectObject(fill.GetSafeHandle());
    m_memoryDC.Polygon(triangle, 3);
    // The old brush and pen must be back in the DC before the local ones are destroyed at the end
    // of the function.
    m_memoryDC.SelectObject(previousBrush);
    m_memoryDC.SelectObject(previousPen);
}

// The result lies between -pi and pi. A point 10 right of and 10 below the centre gives -pi/4,
// which is azimuth 3 pi/4, south-east.
double CCompassWnd::AngleAt(CPoint point)
{
    // Screen y runs down, so the angle counter-clockwise from east is
    // -atan2(dy, dx).
    return -std::atan2(static_cast<double>(point.y - kCentre), static_cast<double>(point.x - kCentre));
}

// Compares squares and so needs no root; a point exactly on the radius belongs to the ring.
bool CCompassWnd::InCentre(CPoint point)
{
    const int dx = point.x - kCentre;
    const int dy = point.y - kCentre;
    return dx * dx + dy * dy < kCentreRadius * kCentreRadius;
}

DWORD CCompassWnd::Ticks() const { return m_host != nullptr ? m_host->GetTickGate().count : 0; }

POINT CCompassWnd::PositionInHost() const
{
    POINT at{0, 0};
    ::MapWindowPoints(m_hWnd, ::GetParent(m_hWnd), &at, 1);
    return at;
}

void CCompassWnd::OnPaint()
{
    CPaintDC paint(this);
    // Copies the last composed face and composes nothing, so uncovering the window leaves
    // m_needsDrawing as it is.
    paint.BitBlt(0, 0, kSize, kSize, &m_memoryDC, 0, 0, SRCCOPY);
}

void CCompassWnd::OnLButtonDown(UINT, CPoint point)
{
    SetCapture();
    // Where the press lands decides the whole gesture: OnMouseMove and OnLButtonUp go by this flag
    // until the stylus lifts.
    m_centreTap = 0;
    if (InCentre(point)) {
        m_centreTap = 1;
    } else {
        m_turn.StartTurn(AngleAt(point), Ticks());
        if (m_host != nullptr)
            m_host->SetFollowCourse(0);
    }
    Draw();
}

void CCompassWnd::OnMouseMove(UINT, CPoint point)
{
    // A gesture begun on the centre must not turn the marker, even when the stylus slides out onto
    // the ring.
    if (m_centreTap != 0)
        return;
    // Dragging turns the marker only; the view turns when the stylus lifts.
    m_turn.SetAngle(AngleAt(point));
    if (m_host != nullptr)
        m_host->SetFollowCourse(0);
    m_needsDrawing = 1;
    Draw();
}

void CCompassWnd::OnLButtonUp(UINT, CPoint point)
{
    ::ReleaseCapture();
    if (m_centreTap == 0) {
        const double angle = AngleAt(point);
        m_turn.SetAngle(angle);
        if (m_host != nullptr) {
            m_host->SetFollowCourse(0);
            // The azimuth is not brought into one circle: the host gets values from -pi/2 to 3
            // pi/2, and due west may arrive as -pi/2.
            m_host->OnCompassSet(ToAzimuth(angle));
        }
        m_needsDrawing = 1;
    } else if (InCentre(point) && m_host != nullptr) {
        // A press on the centre counts only when it is also released there.
        const int following = m_host->IsFollowingCourse() != 0 ? 0 : 1;
        m_host->SetFollowCourse(following);
        // With a fix, the marker jumps to the current course at once. The comparison relies on the
        // fix states being numbered above kNoFix.
        if (following != 0 && m_gps != nullptr && m_gps->GetState() > CGpsPosition::kNoFix)
            SetAzimuth(m_gps->GetCourse());
        // Needed even when the angle stays the same, because following also changes the centre
        // picture, the bar colour and the marker's radius.
        m_needsDrawing = 1;
    }
    m_centreTap = 0;
    Draw();
}
