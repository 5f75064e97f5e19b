// What the constellation figures reach outside the sky model: the star
// catalogue (by HR number), the canvas they draw on and the frame that shows
// them. The application supplies its sky objects, its sky buffer and its
// main frame; tests supply small stand-ins.
#pragma once

#include "platform/base/geometry.h"
#include "platform/framework/cstring.h"

// Positions of catalogue stars by HR number.
class CFigureStarLookup {
public:
    virtual ~CFigureStarLookup() = default;
    // Right ascension and declination (radians) of the star with this HR
    // number; false when the catalogue does not hold it.
    virtual bool FindStar(int hr, double* ra, double* dec) const = 0;
};

// Where the figures are drawn.
class CFigureCanvas {
public:
    virtual ~CFigureCanvas() = default;
    // Around one pass over every figure.
    virtual void BeginFigures() = 0;
    virtual void EndFigures() = 0;
    // The lines and the label of the next figure take its highlight colours.
    virtual void BeginFigure(bool highlighted) = 0;
    virtual void MoveTo(POINT p) = 0;
    virtual void LineTo(POINT p) = 0;
    // The name, left-aligned in `box` and not clipped to it.
    virtual void DrawLabel(const CString& name, const RECT& box) = 0;
};

// What the figures ask of the frame that shows them.
class CFigureFrame {
public:
    virtual ~CFigureFrame() = default;
    // The constellation options' names switch.
    virtual bool ShowsConstellationNames() const = 0;
    // Takes down the target marker (a found figure is shown by its
    // highlight instead).
    virtual void ClearTargetMarker() = 0;
};
