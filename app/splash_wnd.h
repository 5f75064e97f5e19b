// The splash window: the product's picture centred on the 240 x 320 screen
// while the planetarium starts.
#pragma once

#include "platform/framework/gdi_wrappers.h"
#include "platform/framework/wnd.h"

class CSplashWnd : public CWnd {
public:
    static constexpr int kScreenWidth = 240;
    static constexpr int kScreenHeight = 320;

    CSplashWnd() = default;
    ~CSplashWnd() override = default;

    // Loads the bitmap and makes a popup window of its size centred on the
    // screen. False when the bitmap cannot be loaded: then no window exists,
    // and nothing may be shown or brought forward.
    bool Create(UINT bitmapId, const CString& title);

    // The window rectangle of a w x h picture centred on the screen (a
    // picture larger than the screen gets a negative offset).
    static RECT CentredRect(int width, int height);

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bitmap;
};
