/*
 * Shows a bitmap resource in a borderless popup of the bitmap's own size. Create must load the
 * picture first, since its dimensions give the window rectangle and each later paint copies from
 * the same m_bitmap.
 */
#include "app/splash_wnd.h"

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

RECT CSplashWnd::CentredRect(int width, int height)
{
    // A 200 x 100 picture gets its corner at (20, 110).
    const int x = (kScreenWidth - width) / 2;
    const int y = (kScreenHeight - height) / 2;
    return RECT{x, y, x + width, y + height};
}

bool CSplashWnd::Create(UINT bitmapId, const CString& title)
{
    if (!m_bitmap.LoadBitmap(bitmapId))
        return false;
    BITMAP info{};
    m_bitmap.GetBitmap(&info);
    const RECT rect = CentredRect(info.bmWidth, info.bmHeight);
    LPCTSTR windowClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    return CreateEx(0, windowClass, title, WS_POPUP | WS_VISIBLE, rect, nullptr, 0) != FALSE;
}

void CSplashWnd::OnPaint()
{
    CPaintDC paint(this);
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap* previous = memory.SelectObject(&m_bitmap);
    BITMAP info{};
    m_bitmap.GetBitmap(&info);
    paint.BitBlt(0, 0, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory DC before that DC is destroyed, as m_bitmap outlives it.
    memory.SelectObject(previous);
}
