/*
 * Shows a value as a thumb on a track and lets the stylus change it. Pixels along the slider's
 * axis go through m_axis to a value, SetPosition clamps and stores it, and Paint turns it back
 * into a thumb offset. Moves during a drag only repaint; the owner is told once, on release.
 * Create must succeed before anything can be painted, because Paint composes in the memory DC made
 * there.
 */
#include "app/bitmap_slider.h"

#include "app/number_guard.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CBitmapSlider, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

CBitmapSlider::CBitmapSlider() = default;

// GDI does not delete a bitmap that is still selected into a DC, and m_composition is destroyed
// before its DC. The original bitmaps therefore go back first.
CBitmapSlider::~CBitmapSlider()
{
    if (m_previousTrack != nullptr)
        m_bitmapDC.SelectObject(m_previousTrack);
    if (m_previousComposition != nullptr)
        m_compositionDC.SelectObject(m_previousComposition);
}

BOOL CBitmapSlider::Create(CWnd* parent, CSliderOwner* owner, HDC sourceDC, int orientation, DWORD style,
                           const RECT& rect, UINT trackBitmapId, UINT thumbBitmapId)
{
    m_owner = owner;
    m_userData = 0;
    m_dragging = 0;
    m_enabled = 1;
    m_axis = CSliderAxis{};
    m_axis.orientation = std::clamp(orientation, CSliderAxis::kMinimumLeft, CSliderAxis::kMinimumTop);
    m_position = 0;
    if (!CWnd::Create(u"STATIC", u"", style, rect, parent, kWindowId))
        return FALSE;

    BITMAP track{};
    if (!m_track.LoadBitmap(trackBitmapId) || m_track.GetBitmap(&track) == 0)
        return FALSE;
    m_trackSize = SIZE{track.bmWidth, track.bmHeight};
    if (!m_thumb.Load(thumbBitmapId, sourceDC, kKeyColour))
        return FALSE;
    const SIZE thumb{m_thumb.GetCachedWidth(), m_thumb.GetCachedHeight()};
    // Lengths are measured along the direction of travel, so the axis needs no knowledge of the
    // pictures' other dimension.
    m_axis.thumbLength = m_axis.IsHorizontal() ? thumb.cx : thumb.cy;
    m_axis.trackLength = m_axis.IsHorizontal() ? m_trackSize.cx : m_trackSize.cy;

    CDC* source = CDC::FromHandle(sourceDC);
    if (!m_bitmapDC.CreateCompatibleDC(source) || !m_compositionDC.CreateCompatibleDC(source))
        return FALSE;
    m_previousTrack = m_bitmapDC.SelectObject(m_track.GetSafeHandle());

    // Room for both pictures, and for the whole window should it be larger.
    RECT client{};
    GetClientRect(&client);
    const SIZE composition{std::max({m_trackSize.cx, thumb.cx, client.right - client.left}),
                           std::max({m_trackSize.cy, thumb.cy, client.bottom - client.top})};
    return MakeComposition(sourceDC, composition) ? TRUE : FALSE;
}

// Makes the 24 bit surface that Paint composes on and leaves it selected in m_compositionDC.
// m_composition owns the section from Attach on.
bool CBitmapSlider::MakeComposition(HDC sourceDC, SIZE size)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP section = ::CreateDIBSection(sourceDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr)
        return false;
    m_composition.Attach(section);
    m_previousComposition = m_compositionDC.SelectObject(m_composition.GetSafeHandle());
    return m_previousComposition != nullptr;
}

// The position keeps its value here; the next SetPosition clamps it to the new range.
void CBitmapSlider::SetRange(unsigned a, unsigned b)
{
    m_axis.minimum = std::min(a, b);
    m_axis.maximum = std::max(a, b);
}

void CBitmapSlider::GetRange(unsigned& minimum, unsigned& maximum) const
{
    minimum = m_axis.minimum;
    maximum = m_axis.maximum;
}

void CBitmapSlider::SetPosition(std::int64_t value, bool repaint, bool notify)
{
    // Stored before the owner is called, so GetPos already gives the new value inside
    // OnSliderMoved.
    m_position = m_axis.Clamp(value);
    if (notify && m_owner != nullptr)
        m_owner->OnSliderMoved(static_cast<int>(m_position), this);
    if (repaint)
        InvalidateRect(nullptr, FALSE);
}

void CBitmapSlider::Paint(CDC& target)
{
    if (m_compositionDC.GetSafeHdc() == nullptr)
        return;
    RECT client{};
    GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;

    // The background is copied afresh on every paint, which also wipes out the thumb at its former
    // place.
    const HDC overlay = m_owner != nullptr ? m_owner->GetOverlayDC() : nullptr;
    if (overlay != nullptr) {
        const POINT at = PositionInOwner();
        ::BitBlt(m_compositionDC, 0, 0, width, height, overlay, at.x, at.y, SRCCOPY);
    } else {
        m_compositionDC.FillSolidRect(0, 0, width, height, RGB(0, 0, 0));
    }

    // Centred, half a pixel rounding up.
    const int trackX = TruncateToInt((width - m_trackSize.cx + 1.0) * 0.5);
    // A window 101 high and a track 90 high give (101 - 90 + 1) * 0.5 = 6; a track 91 high gives
    // 5.5, cut to 5.
    const int trackY = TruncateToInt((height - m_trackSize.cy + 1.0) * 0.5);
    m_compositionDC.BitBlt(trackX, trackY, m_trackSize.cx, m_trackSize.cy, &m_bitmapDC, 0, 0, SRCCOPY);

    const int offset = m_axis.ThumbOffset(m_position);
    if (m_axis.IsHorizontal())
        m_thumb.DrawTransparent(m_compositionDC, offset, 0);
    else
        m_thumb.DrawTransparent(m_compositionDC, 0, offset);

    // The window gets the finished picture in one copy, so the steps of the composition do not
    // flicker.
    target.BitBlt(0, 0, width, height, &m_compositionDC, 0, 0, SRCCOPY);
}

POINT CBitmapSlider::PositionInOwner() const
{
    POINT at{0, 0};
    ::MapWindowPoints(m_hWnd, ::GetParent(m_hWnd), &at, 1);
    return at;
}

void CBitmapSlider::OnPaint()
{
    CPaintDC paint(this);
    Paint(paint);
}

void CBitmapSlider::OnLButtonDown(UINT, CPoint point)
{
    // Taken even while disabled, to match the release in OnLButtonUp, which does not look at
    // m_enabled either.
    SetCapture();
    if (m_enabled == 0)
        return;
    m_dragging = 1;
    // A press alone does not move the thumb; it only sets the point that the first move is
    // compared with.
    m_lastDrag = AlongAxis(point);
}

void CBitmapSlider::OnMouseMove(UINT, CPoint point)
{
    if (m_enabled == 0 || m_dragging == 0)
        return;
    const int along = AlongAxis(point);
    // A stylus held still jitters by a pixel: that is no move.
    if (along - m_lastDrag >= -1 && along - m_lastDrag <= 1)
        return;
    SetPosition(m_axis.PixelToValue(along), true, false);
    // Updated only for accepted moves, so a slow drag still adds up: from 50, 51 is ignored and 52
    // counts.
    m_lastDrag = along;
}

void CBitmapSlider::OnLButtonUp(UINT, CPoint point)
{
    ::ReleaseCapture();
    if (m_enabled == 0)
        return;
    // The release point decides the final value, even when it lies within the pixel of jitter that
    // OnMouseMove ignores.
    const unsigned value = m_axis.PixelToValue(AlongAxis(point));
    SetPosition(value, false, false);
    {
        // Painted directly instead of by invalidation, so the thumb stands at its final place
        // before the owner starts its work. The block gives the window DC back before that call.
        CClientDC windowDC(this);
        Paint(windowDC);
    }
    // Only a release that ends a drag reaches the owner. The flag is cleared after the call, so
    // IsDragging is still true inside OnSliderMoved.
    if (m_dragging != 0) {
        SetPosition(value, true, true);
        m_dragging = 0;
    }
}

void CBitmapSlider::OnTimer(UINT_PTR id)
{
    // A drag whose release went elsewhere ends once the stylus is up.
    if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0)
        m_dragging = 0;
    CWnd::OnTimer(id);
}
