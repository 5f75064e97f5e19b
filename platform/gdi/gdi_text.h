// Fonts and text. Faces are found by name: Tahoma, Arial (Liberation
// Sans), Times and Times New Roman (Liberation Serif); any other name gives
// DejaVu Sans. Glyphs are drawn without anti-aliasing, as on the device.
#pragma once

#include "platform/gdi/gdi_objects.h"

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

HFONT CreateFontIndirectW(const LOGFONTW* font);
inline HFONT CreateFontIndirect(const LOGFONTW* font) { return CreateFontIndirectW(font); }
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR faceName);
inline HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                        DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                        DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName)
{
    return CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                       outPrecision, clipPrecision, quality, pitchAndFamily, faceName);
}

// Lines break at "\r\n", "\n" and "\r" unless DT_SINGLELINE, and with
// DT_WORDBREAK also at the blanks where a line would run past the
// rectangle's width (a word longer than the width stays whole); without
// DT_NOPREFIX "&x" underlines x and "&&" shows "&". DT_VCENTER and
// DT_BOTTOM apply to a single line. Returns the height of the text (one
// line's height for an empty text), or with DT_VCENTER or DT_BOTTOM the
// offset from the rectangle's top to the bottom of the text; 0 on failure.
// With DT_CALCRECT nothing is drawn: the rectangle's right and bottom move
// to bound the text. A font of escapement 900 lays the text out turned a
// quarter turn counter-clockwise inside the rectangle: its lines run
// upwards from the rectangle's bottom.
int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format);
inline int DrawText(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format)
{
    return DrawTextW(hdc, text, count, rect, format);
}

// One line from (x, y), its top left; ETO_OPAQUE fills rect with the
// background colour first, ETO_CLIPPED clips to it.
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* spacing);
inline BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                       const int* spacing)
{
    return ExtTextOutW(hdc, x, y, options, rect, text, count, spacing);
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size);
inline BOOL GetTextExtentPoint32(HDC hdc, LPCWSTR text, int count, LPSIZE size)
{
    return GetTextExtentPoint32W(hdc, text, count, size);
}
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
inline BOOL GetTextMetrics(HDC hdc, TEXTMETRICW* metrics) { return GetTextMetricsW(hdc, metrics); }
