// The compass in the lower right of the sky view: a 58 x 58 child window
// showing the view's azimuth as a marker riding a dial, a centre button
// that switches following the course on and off, and up to four signal
// bars for the GPS fix. Touching or dragging on the dial turns the view;
// the marker turns smoothly when the view direction changes. It draws over
// a copy of the overlay buffer under it, so that it looks transparent.
#pragma once

#include "app/compass_turn.h"
#include "app/masked_bitmap.h"
#include "app/tick_gate.h"

#include "platform/framework/gdi_wrappers.h"
#include "platform/framework/wnd.h"

class CGpsPosition;

// What the compass asks of the view it sits on (the main frame).
class CCompassHost {
public:
    virtual int IsFollowingCourse() const = 0;
    virtual void SetFollowCourse(int on) = 0;
    // The user has set the view's azimuth on the dial (radians from north
    // through east, in (-pi/2, 3 pi/2]).
    virtual void OnCompassSet(double azimuthRadians) = 0;
    // The view's clock: its count times the turns, its one-second slice
    // refreshes the signal bars.
    virtual const CTickGate& GetTickGate() const = 0;
    // The overlay buffer, in the host's client coordinates; null before it
    // exists.
    virtual HDC GetOverlayDC() const = 0;

protected:
    ~CCompassHost() = default;
};

class CCompassWnd : public CWnd {
public:
    static constexpr int kSize = 58;
    static constexpr UINT kWindowId = 11;
    static constexpr UINT kDialBitmap = 1103;
    static constexpr UINT kMarkerBitmap = 1104;
    static constexpr UINT kCentreFollowingBitmap = 1105;
    static constexpr UINT kCentreBitmap = 1106;
    static constexpr COLORREF kKeyColour = RGB(8, 8, 8);
    static constexpr COLORREF kFollowingBarColour = RGB(36, 0, 255);
    static constexpr COLORREF kBarColour = RGB(100, 100, 100);
    static constexpr int kCentre = 29;
    // A touch closer to the centre than this presses the centre button.
    static constexpr int kCentreRadius = 12;

    CCompassWnd();
    ~CCompassWnd() override;

    // Creates the window at (x, y) in parent, its face and its pictures,
    // and draws it; the marker points north. The host and the GPS position
    // (which may be null: no bars, no course) are not owned and must
    // outlive the window. FALSE when the window, its face or a picture
    // could not be made.
    BOOL Create(CWnd* parent, CCompassHost* host, CGpsPosition* gps, int x, int y);

    // The marker jumps to the azimuth (radians from north through east).
    void SetAzimuth(double azimuth);
    // The marker turns to the azimuth in an animation.
    void TurnTo(double azimuth);
    // One step of the view's 30 ms tick: the turn moves on and the face is
    // drawn when anything changed (or the one-second slice is due).
    void Animate();
    // Asks for the face to be drawn at the next Draw (the view does it at
    // every redraw, after its overlay buffer has changed).
    void MarkForDrawing() { m_needsDrawing = 1; }
    // Draws the face when it was marked for drawing.
    void Draw();
    // A filled triangle outlined in black, drawn into the face: its base
    // baseWidth wide at offset from the centre, its tip length further
    // out; it points up for angle 0 and is turned counter-clockwise by
    // angle (radians), as the marker is.
    void DrawPointer(int baseWidth, int length, int offset, double angle, COLORREF colour);

    const CCompassTurn& GetTurn() const { return m_turn; }
    // The face as last drawn.
    CDC& GetFace() { return m_memoryDC; }
    // The bars the GPS state calls for, 0 to 4.
    int GetSignalBars() const;

    // A point rotated by the angle whose sine and cosine are given about
    // (cx, cy), in screen axes (y down), rounded to whole pixels.
    static POINT RotatePoint(POINT point, double sine, double cosine, int cx, int cy);

    // Message handlers.
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // The dial's angle under a point of the window.
    static double AngleAt(CPoint point);
    static bool InCentre(CPoint point);
    DWORD Ticks() const;
    void DrawFace();
    void DrawMarker(int radius, double angle);
    void DrawCentred(CMaskedBitmap& picture);
    // The window's top left in the host's client coordinates.
    POINT PositionInHost() const;

    CCompassHost* m_host = nullptr;
    CGpsPosition* m_gps = nullptr;
    CDC m_memoryDC;
    CBitmap m_face;
    HGDIOBJ m_previousFace = nullptr;
    CMaskedBitmap m_dial;
    CMaskedBitmap m_centreFollowing;
    CMaskedBitmap m_centre;
    CMaskedBitmap m_marker;
    int m_centreTap = 0; // 1 while a touch that began on the centre is down
    int m_needsDrawing = 0;
    CCompassTurn m_turn;
};
