// A created font: measures and draws single lines.
//
// The description text is four integers and the face, separated by blanks:
// "height bold italic underline face", the height in points for a 96-dpi
// design, times the scale. A description that does not parse, or a font the
// platform refuses, leaves no font: measuring and drawing then use the
// context's current font.
#pragma once

#include "skin/colour.h"
#include "skin/font_key.h"

#include "runtime/point.h"
#include "runtime/text_types.h"

#include "platform/base/handles.h"
#include "platform/base/types.h"

#include <optional>

class Canvas;
struct LOGFONTW;

// The font the description asks for, or nothing when it does not parse.
std::optional<LOGFONTW> logfont_from_spec(const FontKey& key);

class FontRep {
public:
    explicit FontRep(const FontKey& key);
    ~FontRep();
    FontRep(const FontRep&) = delete;
    FontRep& operator=(const FontRep&) = delete;

    HFONT hfont() const { return hfont_; }

    // (width, height) of the text on the screen; an empty text has width 0
    // and the height of a line.
    Point text_extent(WideText text) const;
    // One line in RGB(colour) inside (position, size), aligned 0 left, 1
    // centre, 2 right and 0 top, 1 centre, 2 bottom.
    void draw_text(Canvas& canvas, Colour colour, WideText text, Point position, Point size, int horizontal,
                   int vertical, UINT extra_format = 0) const;
    // DrawText with the format, the font selected and a transparent
    // background; its result.
    int draw_text_format(Canvas& canvas, WideText text, Point position, Point size, UINT format) const;

private:
    HFONT hfont_ = nullptr;
};
