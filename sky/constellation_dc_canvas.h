// The figures' canvas on a device context: lines in a pen of their own
// (another for the highlighted figure), names in a small font, transparent.
#pragma once

#include "platform/base/colour.h"
#include "platform/gdi/gdi.h"
#include "sky/constellation_links.h"

class CConstellationDcCanvas final : public CFigureCanvas {
public:
    static constexpr COLORREF kPassTextColour = RGB(120, 100, 255);
    static constexpr COLORREF kFigureTextColour = RGB(40, 20, 255);
    static constexpr COLORREF kHighlightTextColour = RGB(255, 255, 0);

    struct Tools {
        HDC dc = nullptr;
        HPEN figurePen = nullptr;
        HPEN highlightPen = nullptr;
        HFONT font = nullptr;
    };

    CConstellationDcCanvas() = default;
    explicit CConstellationDcCanvas(const Tools& tools) : tools_(tools) {}
    void SetTools(const Tools& tools) { tools_ = tools; }

    void BeginFigures() override;
    // Puts back the pen and the font the DC had.
    void EndFigures() override;
    void BeginFigure(bool highlighted) override;
    void MoveTo(POINT p) override;
    void LineTo(POINT p) override;
    void DrawLabel(const CString& name, const RECT& box) override;

private:
    Tools tools_;
    HGDIOBJ previousPen_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
};
