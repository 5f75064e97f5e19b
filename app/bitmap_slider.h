// A small slider drawn from two bitmaps, a track and a thumb, over a copy
// of the sky view behind it, so that only the pictures show. The user
// drags the thumb with the stylus; the owner hears of the new position
// when the stylus is lifted. The main frame has two: the elevation slider
// on the right edge of the view and the azimuth slider at the bottom.
#pragma once

#include "app/masked_bitmap.h"
#include "app/slider_axis.h"

#include "platform/framework/gdi_wrappers.h"
#include "platform/framework/wnd.h"

#include <cstdint>

class CBitmapSlider;

// What a slider asks of the view it sits on (the main frame).
class CSliderOwner {
public:
    // The stylus has been lifted from the slider, which now stands at
    // position.
    virtual void OnSliderMoved(int position, CBitmapSlider* slider) = 0;
    // The overlay buffer, in the owner's client coordinates; null before
    // it exists.
    virtual HDC GetOverlayDC() const = 0;

protected:
    ~CSliderOwner() = default;
};

class CBitmapSlider : public CWnd {
public:
    static constexpr UINT kWindowId = 11;
    static constexpr COLORREF kKeyColour = RGB(8, 8, 8);

    CBitmapSlider();
    ~CBitmapSlider() override;

    // Creates the slider window in parent with the track and thumb bitmap
    // resources; orientation is one of CSliderAxis's. Its memory DCs are
    // compatible with sourceDC (the sky buffer). The range is 0 to 100 at
    // position 0. The owner is not owned and must outlive the window.
    // FALSE when the window or a bitmap could not be made.
    BOOL Create(CWnd* parent, CSliderOwner* owner, HDC sourceDC, int orientation, DWORD style, const RECT& rect,
                UINT trackBitmapId, UINT thumbBitmapId);

    // Either order; the smaller becomes the minimum.
    void SetRange(unsigned a, unsigned b);
    void GetRange(unsigned& minimum, unsigned& maximum) const;
    // Any value, negative ones too, is clamped into the range.
    void SetPos(std::int64_t value, bool repaint) { SetPosition(value, repaint, false); }
    unsigned GetPos() const { return m_position; }
    // While 0 the stylus is ignored.
    void Enable(int enabled) { m_enabled = enabled; }
    void SetUserData(int data) { m_userData = data; }
    int GetUserData() const { return m_userData; }
    // The position clamped into the range; the owner is told when notify,
    // and the whole window is invalidated (not erased) when repaint.
    void SetPosition(std::int64_t value, bool repaint, bool notify);

    const CSliderAxis& GetAxis() const { return m_axis; }
    bool IsDragging() const { return m_dragging != 0; }

    // Message handlers.
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);

    DECLARE_MESSAGE_MAP()

private:
    // The view behind the slider, the track centred, the thumb at the
    // position, composed off screen and then put on target.
    void Paint(CDC& target);
    int AlongAxis(CPoint point) const { return m_axis.IsHorizontal() ? point.x : point.y; }
    // The window's top left in the owner's client coordinates.
    POINT PositionInOwner() const;
    bool MakeComposition(HDC sourceDC, SIZE size);

    CSliderOwner* m_owner = nullptr;
    CMaskedBitmap m_thumb;
    CBitmap m_track;
    SIZE m_trackSize{};
    int m_userData = 0;
    CSliderAxis m_axis;
    unsigned m_position = 0;
    int m_lastDrag = 0;
    CDC m_bitmapDC;      // holds the track
    CDC m_compositionDC; // holds the composition
    CBitmap m_composition;
    HGDIOBJ m_previousTrack = nullptr;
    HGDIOBJ m_previousComposition = nullptr;
    int m_enabled = 1;
    int m_dragging = 0;
};
