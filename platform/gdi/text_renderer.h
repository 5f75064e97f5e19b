// Lines of text in a face: measuring them and drawing them through a
// painter, horizontally or turned a quarter turn counter-clockwise.
#pragma once

#include "platform/gdi/font_engine.h"
#include "platform/gdi/surface_painter.h"

#include <string>
#include <vector>

namespace platform::gdi {

struct TextLine {
    std::u32string characters;
    int underlined = -1; // the index of the character a prefix "&" marks
};

// UTF-16 to characters; control characters (below a blank) are dropped.
std::u32string decode_text(const WCHAR* text, std::size_t count);
// Splits at "\r\n", "\n" and "\r" (unless singleLine) and, with prefixes,
// turns "&x" into x underlined and "&&" into "&".
std::vector<TextLine> split_text(const WCHAR* text, std::size_t count, bool singleLine, bool prefixes);

int line_width(SizedFace& face, const TextLine& line);

// The lines broken further at blanks so that each fits the width where it
// can: the blanks at a break go, and a word wider than the width keeps a
// line of its own.
std::vector<TextLine> break_lines_at_words(SizedFace& face, const std::vector<TextLine>& lines, int width);

// Where text lies: a frame whose x runs along the text and y down its
// lines, placed at an origin on the DC. Horizontal text maps frame (x, y)
// to (origin.x + x, origin.y + y); vertical text runs upwards, mapping it
// to (origin.x + y, origin.y - x).
struct TextFrame {
    POINT origin{0, 0};
    bool vertical = false;

    RECT to_dc(const RECT& frame) const;
};

// Draws a line with its top left at (x, y) in the frame: glyphs and
// underlines in foreground, and first its cell in background when opaque.
void draw_line(SurfacePainter& painter, SizedFace& face, const TextFrame& frame, const TextLine& line, int x, int y,
               Pixel foreground, const Pixel* background, bool underline);

} // namespace platform::gdi
