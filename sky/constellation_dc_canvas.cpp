/*
 * Draws one pass of stick figures through GDI calls on the device context in tools_. BeginFigures
 * selects the figure pen and the font and keeps the objects they replace, BeginFigure then
 * switches pen and text colour for each figure, and EndFigures selects the kept objects back. The
 * two outer calls therefore belong in pairs around the drawing.
 */
#include "sky/constellation_dc_canvas.h"

void CConstellationDcCanvas::BeginFigures()
{
    previousPen_ = SelectObject(tools_.dc, tools_.figurePen);
    previousFont_ = SelectObject(tools_.dc, tools_.font);
    SetTextColor(tools_.dc, kPassTextColour);
    SetBkMode(tools_.dc, TRANSPARENT);
}

void CConstellationDcCanvas::EndFigures()
{
    if (previousPen_ != nullptr)
        SelectObject(tools_.dc, previousPen_);
    if (previousFont_ != nullptr)
        SelectObject(tools_.dc, previousFont_);
    previousPen_ = nullptr;
    previousFont_ = nullptr;
}

void CConstellationDcCanvas::BeginFigure(bool highlighted)
{
    SetTextColor(tools_.dc, highlighted ? kHighlightTextColour : kFigureTextColour);
    // The pen replaced here is not kept, since BeginFigures already holds the one EndFigures has
    // to put back.
    SelectObject(tools_.dc, highlighted ? tools_.highlightPen : tools_.figurePen);
}

void CConstellationDcCanvas::MoveTo(POINT p) { MoveToEx(tools_.dc, p.x, p.y, nullptr); }

void CConstellationDcCanvas::LineTo(POINT p) { ::LineTo(tools_.dc, p.x, p.y); }

void CConstellationDcCanvas::DrawLabel(const CString& name, const RECT& box)
{
    RECT rect = box;
    DrawText(tools_.dc, name, name.GetLength(), &rect, DT_LEFT | DT_NOCLIP);
}
