/*
 * Turns UTF-16 text into lines of characters, breaks long lines at blanks and paints them glyph by
 * glyph. Widths are sums of glyph advances throughout, so measuring, breaking and drawing agree.
 * Layout is worked out as if the text were horizontal, and TextFrame::to_dc makes the turn for
 * vertical text just before each fill.
 */
#include "platform/gdi/text_renderer.h"

namespace platform::gdi {

std::u32string decode_text(const WCHAR* text, std::size_t count)
{
    std::u32string out;
    for (std::size_t i = 0; i < count; ++i) {
        char32_t unit = text[i];
        // A surrogate pair joins into one character: 0xD83D 0xDE00 gives 0x1F600. A half without
        // its partner passes through with its own value.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (unit >= 0x20) {
            out.push_back(unit);
        }
    }
    return out;
}

std::vector<TextLine> split_text(const WCHAR* text, std::size_t count, bool singleLine, bool prefixes)
{
    std::vector<TextLine> lines(1);
    std::u16string pending;
    // Units are gathered first and decoded in runs, so that a surrogate pair reaches decode_text
    // whole.
    auto finish_piece = [&]() {
        lines.back().characters += decode_text(pending.data(), pending.size());
        pending.clear();
    };
    for (std::size_t i = 0; i < count; ++i) {
        WCHAR c = text[i];
        if (!singleLine && (c == u'\r' || c == u'\n')) {
            finish_piece();
            if (c == u'\r' && i + 1 < count && text[i + 1] == u'\n') {
                ++i;
            }
            lines.emplace_back();
            continue;
        }
        if (prefixes && c == u'&') {
            if (i + 1 < count && text[i + 1] == u'&') {
                pending.push_back(u'&');
                ++i;
            } else if (i + 1 < count) {
                // The run so far is decoded first because the mark is an index in characters, not
                // UTF-16 units: "A&BC" marks index 1. A later mark in the same line replaces it,
                // and a lone "&" at the end of the text is dropped.
                finish_piece();
                lines.back().underlined = static_cast<int>(lines.back().characters.size());
            }
            continue;
        }
        pending.push_back(c);
    }
    finish_piece();
    return lines;
}

int line_width(SizedFace& face, const TextLine& line)
{
    int width = 0;
    for (char32_t c : line.characters) {
        width += face.glyph(c).advance;
    }
    return width;
}

namespace {

// Cuts trailing blanks, then moves the mark to the piece's own numbering: 7 in a piece starting at
// 6 becomes 1, and a mark outside the piece is left at -1.
TextLine piece_of(const TextLine& line, std::size_t start, std::size_t end)
{
    while (end > start && line.characters[end - 1] == U' ') {
        --end;
    }
    TextLine piece;
    piece.characters = line.characters.substr(start, end - start);
    if (line.underlined >= static_cast<int>(start) && line.underlined < static_cast<int>(end)) {
        piece.underlined = line.underlined - static_cast<int>(start);
    }
    return piece;
}

// With glyphs 10 wide and a width of 75, "one two three" passes the limit at the "t" of "three"
// and breaks at the blank before it, giving "one two" and "three".
void break_line_at_words(SizedFace& face, const TextLine& line, int width, std::vector<TextLine>& out)
{
    const std::u32string& text = line.characters;
    std::size_t start = 0;
    for (;;) {
        // The piece from start runs to the last blank before the first
        // character that passes the width; blanks may hang past it.
        std::size_t end = text.size();
        std::size_t lastBlank = std::u32string::npos;
        int used = 0;
        for (std::size_t i = start; i < text.size(); ++i) {
            // A blank at the start is no break point, as breaking there would give an empty piece.
            if (text[i] == U' ' && i > start) {
                lastBlank = i;
            }
            used += face.glyph(text[i]).advance;
            if (used > width && text[i] != U' ') {
                if (lastBlank != std::u32string::npos) {
                    end = lastBlank;
                } else {
                    // No blank came before, so the word runs on to the next one. Either way end
                    // lies beyond start, so each round moves forward.
                    std::size_t blank = text.find(U' ', i);
                    end = blank == std::u32string::npos ? text.size() : blank;
                }
                break;
            }
        }
        out.push_back(piece_of(line, start, end));
        start = end;
        while (start < text.size() && text[start] == U' ') {
            ++start;
        }
        if (start >= text.size()) {
            return;
        }
    }
}

} // namespace

std::vector<TextLine> break_lines_at_words(SizedFace& face, const std::vector<TextLine>& lines, int width)
{
    std::vector<TextLine> out;
    for (const TextLine& line : lines) {
        if (line_width(face, line) <= width) {
            out.push_back(line);
        } else {
            break_line_at_words(face, line, width, out);
        }
    }
    return out;
}

RECT TextFrame::to_dc(const RECT& frame) const
{
    if (!vertical) {
        return RECT{origin.x + frame.left, origin.y + frame.top, origin.x + frame.right, origin.y + frame.bottom};
    }
    // Edges trade places so that a well-ordered rectangle stays well ordered: {0, 0, 30, 10} at
    // origin (5, 100) becomes {5, 70, 15, 100}.
    return RECT{origin.x + frame.top, origin.y - frame.right, origin.x + frame.bottom, origin.y - frame.left};
}

void draw_line(SurfacePainter& painter, SizedFace& face, const TextFrame& frame, const TextLine& line, int x, int y,
               Pixel foreground, const Pixel* background, bool underline)
{
    if (background != nullptr) {
        painter.fill_rect(frame.to_dc(RECT{x, y, x + line_width(face, line), y + face.height()}), *background);
    }
    int baseline = y + face.ascent();
    int pen = x;
    for (std::size_t i = 0; i < line.characters.size(); ++i) {
        const Glyph& glyph = face.glyph(line.characters[i]);
        int left = pen + glyph.left;
        int top = baseline - glyph.top;
        for (int row = 0; row < glyph.rows; ++row) {
            int column = 0;
            while (column < glyph.width) {
                if (!glyph.pixel(column, row)) {
                    ++column;
                    continue;
                }
                // A run of set pixels is one fill: a row "..###.#" fills columns 2 to 4, then
                // column 6.
                int start = column;
                while (column < glyph.width && glyph.pixel(column, row)) {
                    ++column;
                }
                painter.fill_rect(frame.to_dc(RECT{left + start, top + row, left + column, top + row + 1}), foreground);
            }
        }
        // The bar spans the whole advance, so those of neighbouring characters join without a gap.
        bool marked = static_cast<int>(i) == line.underlined;
        if (underline || marked) {
            int ulTop = baseline + face.underline_offset();
            painter.fill_rect(frame.to_dc(RECT{pen, ulTop, pen + glyph.advance, ulTop + face.underline_thickness()}),
                              foreground);
        }
        pen += glyph.advance;
    }
}

} // namespace platform::gdi
