// The handheld's plain look, shared by the menus and the standard
// controls: colours, the one user-interface font, and small drawing steps.
#pragma once

#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace platform::user::plain {

constexpr COLORREF kWindow = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kGrayText = RGB(128, 128, 128);
constexpr COLORREF kFace = RGB(255, 255, 255);
constexpr COLORREF kFrame = RGB(0, 0, 0);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(0, 0, 156);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);
constexpr COLORREF kPressed = RGB(0, 0, 0);
constexpr COLORREF kPressedText = RGB(255, 255, 255);

// Tahoma at 8 points on the handheld's screen, normal or bold; made once.
HFONT ui_font(bool bold = false);

void fill(HDC dc, const RECT& rect, COLORREF colour);
// A one-pixel frame just inside the rectangle.
void frame(HDC dc, const RECT& rect, COLORREF colour);
// Text in the rectangle with DrawText's format, in a colour, transparently,
// in the control's font (or the UI font when null).
void draw_text(HDC dc, const char16_t* text, RECT rect, unsigned format, COLORREF colour, HFONT font = nullptr);
// A check mark fitting in the rectangle.
void check_mark(HDC dc, const RECT& box, COLORREF colour);
// A small solid triangle pointing up (true) or down, centred in the box.
void arrow(HDC dc, const RECT& box, bool up, COLORREF colour);

} // namespace platform::user::plain
