// The main frame's constellation figures: the sky model's figures with the
// sky objects' catalogue for their stars, the view's projection, and the sky
// buffer with the drawing tools' blue and yellow pens and small font.
//
// The main frame makes one member, calls Init from WM_CREATE after the sky
// objects are loaded, and Draw in the redraw when the constellation layer is
// on. It answers CFigureFrame itself: the constellation options' names
// switch, and the target marker's Clear.
#pragma once

#include "app/draw_tools.h"
#include "app/sky_objects.h"

#include "platform/framework/cstring.h"
#include "sky/constellation_dc_canvas.h"
#include "sky/constellations.h"
#include "sky/sky_projection.h"

// The stars of the sky objects' catalogue by HR number.
class CSkyObjectsStarLookup final : public CFigureStarLookup {
public:
    explicit CSkyObjectsStarLookup(const CSkyObjects* skyObjects = nullptr) : skyObjects_(skyObjects) {}
    void SetSkyObjects(const CSkyObjects* skyObjects) { skyObjects_ = skyObjects; }
    bool FindStar(int hr, double* ra, double* dec) const override;

private:
    const CSkyObjects* skyObjects_;
};

class CConstellationLayer : public CConstellations {
public:
    // The sky objects, the drawing tools and the projection that the main
    // frame registered with the data object, and its data folder's
    // "const1.txt".
    void Init(CFigureFrame* frame);
    // The same with the links given; the figures are read from dataFolder
    // (a device path).
    void Init(const CSkyObjects* skyObjects, const CDrawTools* tools, const CSkyProjection* projection,
              CFigureFrame* frame, const CString& dataFolder);

private:
    CSkyObjectsStarLookup stars_;
    CConstellationDcCanvas canvas_;
};
