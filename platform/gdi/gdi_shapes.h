// Pens, brushes, shapes and pixels. Every shape keeps to the pixel rules
// of the device: a rectangle (left, top, right, bottom) covers the pixels
// left .. right - 1 and top .. bottom - 1, and a line never draws its end
// point.
#pragma once

#include "platform/gdi/gdi_objects.h"

// PS_SOLID or PS_NULL (other styles fail); width 0 draws one pixel wide,
// as width 1 does. Wider pens also draw one pixel wide: nothing here draws
// wider lines.
HPEN CreatePen(int style, int width, COLORREF colour);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF colour);

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);

// Outlined with the pen on the edge pixels and filled with the brush
// inside; without a pen the filled area loses its right column and
// bottom row.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
// Filled (alternate rule, pixel centres on integer coordinates, left and
// top edges in) and outlined with its closing edge.
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL Polyline(HDC hdc, const POINT* points, int count);

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous);
BOOL LineTo(HDC hdc, int x, int y);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position);

// CLR_INVALID (-1) outside the bitmap or the clip.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC hdc, int x, int y);
