/*
 * Builds the pens, fonts and colour table that the sky layers paint with, around a sky DC supplied
 * by the caller. The constructor fills one CSkyPaintTools record and the destructor deletes the
 * pens and fonts in it, so handles copied out of tools() stay valid only as long as the set lives.
 */
#include "app/sky_paint_tools.h"

namespace {

HFONT MakeArial(int height, int escapement)
{
    // Escapement counts tenths of a degree, so 900 makes the text run upwards.
    return CreateFont(height, 0, escapement, 0, 400, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 32, u"Arial");
}

} // namespace

CSkyPaintToolSet::CSkyPaintToolSet(HDC skyDC)
{
    static constexpr COLORREF kColours[CSkyPaintTools::kColourCount] = {RGB(0, 0, 0),
        RGB(200, 200, 200), RGB(200, 0, 0), RGB(100, 200, 100), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(100, 200, 100), RGB(229, 238, 253), RGB(79, 50, 204),
        RGB(8, 8, 8)};
    for (int i = 0; i < CSkyPaintTools::kColourCount; ++i)
        tools_.colours[i] = kColours[i];
    tools_.skyDC = skyDC;
    tools_.penGrey = CreatePen(PS_SOLID, 1, kColours[1]);
    tools_.penRed = CreatePen(PS_SOLID, 1, kColours[2]);
    tools_.penLightBlue = CreatePen(PS_SOLID, 1, RGB(150, 200, 255));
    tools_.penWhite = CreatePen(PS_SOLID, 1, kColours[4]);
    tools_.fontSmall = MakeArial(12, 0);
    tools_.fontSmall2 = MakeArial(12, 0);
    tools_.fontVertical = MakeArial(11, 900);
}

CSkyPaintToolSet::~CSkyPaintToolSet()
{
    // The sky DC is not in this list because the set only borrows it.
    const HGDIOBJ objects[] = {tools_.penGrey, tools_.penRed, tools_.penLightBlue, tools_.penWhite,
        tools_.fontSmall, tools_.fontSmall2, tools_.fontVertical};
    for (HGDIOBJ object : objects)
        if (object)
            DeleteObject(object);
}
