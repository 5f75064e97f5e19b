// The info popup: a rounded pale box over the sky view with what identify or
// find found, and a close box in its top right corner. A hidden child of the
// main frame, placed and shown by ShowInfo.
#pragma once

#include "app/object_info.h"

#include "platform/framework/gdi_wrappers.h"
#include "platform/framework/message_map.h"
#include "platform/framework/wnd.h"

#include <memory>

class CDrawTools;

class CInfoPopup : public CWnd {
public:
    static constexpr UINT kControlId = 11;
    static constexpr UINT kCloseBoxBitmap = 1107;
    static constexpr int kCloseBoxSize = 11;
    static constexpr int kBackWidth = 240;
    static constexpr int kBackHeight = 180;
    // The box is centred on this x; below the middle of the view when the
    // point is at or above kUpperHalfLimit, else near the top.
    static constexpr int kCentreX = 98;
    static constexpr int kUpperHalfLimit = 100;
    static constexpr int kTopBelow = 150;
    static constexpr int kTopAbove = 10;

    CInfoPopup();
    ~CInfoPopup() override;

    // Hidden, centred in the frame's client area, with its back buffer and
    // close box; the drawing tools give the fonts, pen, brush and scratch DC
    // (null: the data object's).
    BOOL Create(CWnd* frame, int width, int height, const CDrawTools* tools = nullptr);

    // Shows `info` about the point (x, y) of the frame; `measureDC` is only
    // used to measure the text.
    void ShowInfo(const CObjectInfo& info, int x, int y, CDC* measureDC);
    int IsClosed() const { return m_closed; }
    const CObjectInfo& GetInfo() const { return m_info; }
    POINT GetTapPoint() const { return m_tapPoint; }

    // The close box as drawn, grown by 2 pixels on every side.
    RECT GetCloseBoxRect() const;

    // The box for a text measured as width x height, placed for a point at
    // height y and kept inside the back buffer and the frame's client area
    // (a long name would otherwise run off the screen and past the buffer).
    static RECT PlaceBox(int textWidth, int textHeight, bool hasTitle, int y, SIZE frame);

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void DrawTexts();

    DECLARE_MESSAGE_MAP()

private:
    const CDrawTools* Tools() const;

    CWnd* m_parent = nullptr;
    int m_closed = 1;
    CString m_text;
    POINT m_tapPoint{0, 0};
    std::unique_ptr<CDC> m_backDC;
    CBitmap m_backBitmap;
    CBitmap m_closeBox;
    CObjectInfo m_info;
    const CDrawTools* m_tools = nullptr;
};

// A modal message in the program's own look (dialog template 151): the text
// on a pale box with a black frame; any tap closes it with IDOK.
int ShowMessagePopup(const WCHAR* text);
