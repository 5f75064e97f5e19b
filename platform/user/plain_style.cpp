// The handheld's plain look.
#include "platform/user/plain_style.h"

#include "platform/gdi/gdi.h"

namespace platform::user::plain {

// Draws the basic pieces of the plain look with GDI calls on a device context the caller supplies.
// The drawing steps delete the brushes and pens they create, and draw_text and check_mark put back
// what they selected. The two fonts are made on the first call of ui_font and shared afterwards,
// so callers must not delete them.
HFONT ui_font(bool bold)
{
    static HFONT normal = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
    static HFONT heavy = CreateFontW(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
    return bold ? heavy : normal;
}

void fill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void frame(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

void draw_text(HDC dc, const char16_t* text, RECT rect, unsigned format, COLORREF colour, HFONT font)
{
    HGDIOBJ oldFont = SelectObject(dc, font != nullptr ? font : ui_font());
    const COLORREF oldColour = SetTextColor(dc, colour);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text, -1, &rect, format | DT_NOPREFIX);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColour);
    SelectObject(dc, oldFont);
}

void check_mark(HDC dc, const RECT& box, COLORREF colour)
{
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    // Two strokes, drawn twice side by side for weight.
    for (int dy = 0; dy < 2; ++dy) {
        // In a 10 by 10 box at (0, 0) the first pass runs from (2, 5) to (4, 7) and up to (9, 1);
        // the second lies one pixel lower.
        MoveToEx(dc, box.left + w / 5, box.top + h / 2 + dy, nullptr);
        LineTo(dc, box.left + w * 2 / 5, box.top + h * 3 / 4 + dy);
        LineTo(dc, box.left + w * 4 / 5 + 1, box.top + h / 4 + dy - 1);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void arrow(HDC dc, const RECT& box, bool up, COLORREF colour)
{
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    HBRUSH brush = CreateSolidBrush(colour);
    for (int row = 0; row < 4; ++row) {
        // Row 0 is the one-pixel tip and each further row is two pixels wider, up to seven.
        // Pointing up, the rows run down from cy - 2; pointing down, they run up from cy + 1.
        const int y = up ? cy - 2 + row : cy + 1 - row;
        RECT line{cx - row, y, cx + row + 1, y + 1};
        FillRect(dc, &line, brush);
    }
    DeleteObject(brush);
}

} // namespace platform::user::plain
