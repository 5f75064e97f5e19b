// The shared drawing resources the sky layers paint with: the sky buffer's
// DC and the pens, fonts and colours of the sky view's drawing tools. The
// layers neither create nor free them; whoever owns the drawing tools
// fills this view of them.
#pragma once

#include "platform/gdi/gdi.h"

struct CSkyPaintTools {
    static constexpr int kColourCount = 10;

    HDC skyDC = nullptr;
    HPEN penGrey = nullptr;      // grid lines
    HPEN penRed = nullptr;       // equator, 0h circle, elevation 0, azimuth 0
    HPEN penLightBlue = nullptr; // horizon
    HPEN penWhite = nullptr;     // first pen of the star pass
    HFONT fontSmall = nullptr;    // body names
    HFONT fontSmall2 = nullptr;   // captions of parallels
    HFONT fontVertical = nullptr; // captions of meridians, text running upwards
    COLORREF colours[kColourCount] = {};
};

// The sky view's standard set of those resources over a sky DC, made and
// owned here, for callers that have no drawing tools of their own (a
// headless rendering, tests, benchmarks).
class CSkyPaintToolSet {
public:
    explicit CSkyPaintToolSet(HDC skyDC);
    ~CSkyPaintToolSet();
    CSkyPaintToolSet(const CSkyPaintToolSet&) = delete;
    CSkyPaintToolSet& operator=(const CSkyPaintToolSet&) = delete;

    const CSkyPaintTools& tools() const { return tools_; }

private:
    CSkyPaintTools tools_;
};
