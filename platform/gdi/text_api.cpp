// Fonts, DrawText and the other text calls.
#include "platform/gdi/gdi_text.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing_observer.h"
#include "platform/gdi/font.h"
#include "platform/gdi/text_renderer.h"

#include <algorithm>

using platform::gdi::DeviceContext;
using platform::gdi::Font;
using platform::gdi::GdiObject;
using platform::gdi::Pixel;
using platform::gdi::SizedFace;
using platform::gdi::TextFrame;
using platform::gdi::TextLine;

namespace {

// A negative count means the text ends at a zero, which must then exist; a count of zero or more
// is taken as given and the text is not read.
std::size_t text_length(LPCWSTR text, int count)
{
    if (count >= 0) {
        return static_cast<std::size_t>(count);
    }
    std::size_t length = 0;
    while (text[length] != 0) {
        ++length;
    }
    return length;
}

// right - left, held within what a bitmap can reach.
int clamped_span(LONG left, LONG right)
{
    // The subtraction is done in 64 bits since LONG edges far apart would overflow. An inverted
    // pair keeps its sign, so 50 and 20 give -30.
    long long span = static_cast<long long>(right) - left;
    return static_cast<int>(std::clamp<long long>(span, -(1LL << 30), 1LL << 30));
}

// The objects a text call needs, filled in order and not owned. A non-null face implies a non-null
// font and DC, so callers may test the face alone.
struct TextTarget {
    DeviceContext* dc = nullptr;
    Font* font = nullptr;
    SizedFace* face = nullptr;
};

TextTarget text_target(HDC hdc)
{
    TextTarget target;
    target.dc = DeviceContext::from_handle(hdc);
    if (target.dc != nullptr) {
        target.font = target.dc->font();
        target.face = target.font != nullptr ? target.font->face() : nullptr;
    }
    return target;
}

} // namespace

HFONT CreateFontIndirectW(const LOGFONTW* font)
{
    if (font == nullptr) {
        return nullptr;
    }
    // The copy leaves the caller's structure untouched, and its last slot is forced to zero so
    // that a name filling the whole array still ends.
    LOGFONTW logical = *font;
    logical.lfFaceName[LF_FACESIZE - 1] = 0;
    return GdiObject::publish(new Font(logical));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR faceName)
{
    LOGFONTW logical{};
    logical.lfHeight = height;
    logical.lfWidth = width;
    logical.lfEscapement = escapement;
    logical.lfOrientation = orientation;
    logical.lfWeight = weight;
    logical.lfItalic = static_cast<BYTE>(italic);
    logical.lfUnderline = static_cast<BYTE>(underline);
    logical.lfStrikeOut = static_cast<BYTE>(strikeOut);
    logical.lfCharSet = static_cast<BYTE>(charSet);
    logical.lfOutPrecision = static_cast<BYTE>(outPrecision);
    logical.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    logical.lfQuality = static_cast<BYTE>(quality);
    logical.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // Copies at most LF_FACESIZE - 1 characters and cuts a longer name. The zeroed structure
    // supplies the terminator, and a null name leaves the array all zero.
    for (int i = 0; faceName != nullptr && i < LF_FACESIZE - 1 && faceName[i] != 0; ++i) {
        logical.lfFaceName[i] = faceName[i];
    }
    return CreateFontIndirectW(&logical);
}

// Lays the text out as lines, then either reports their size through rect (DT_CALCRECT) or draws
// them. It returns the height of the lines or, when drawing a single line placed by DT_VCENTER or
// DT_BOTTOM, the offset from the frame's top to that line's lower edge; 0 also stands for failure.
int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format)
{
    TextTarget target = text_target(hdc);
    if (target.dc == nullptr || rect == nullptr || (text == nullptr && count != 0)) {
        return 0;
    }
    if (target.face == nullptr) {
        return 0;
    }
    std::size_t length = text == nullptr ? 0 : text_length(text, count);
    platform::gdi::note_text_call(target.dc, "DrawText", text, length,
                                  {rect->left, rect->top, rect->right, rect->bottom, static_cast<long long>(format)});
    SizedFace& face = *target.face;
    bool singleLine = (format & DT_SINGLELINE) != 0;
    std::vector<TextLine> lines =
        platform::gdi::split_text(text == nullptr ? u"" : text, length, singleLine, (format & DT_NOPREFIX) == 0);
    bool vertical = target.font->vertical();
    if (!singleLine && (format & DT_WORDBREAK) != 0) {
        // Vertical text runs along the rectangle's height, so in a rectangle 20 wide and 100 tall
        // its lines break at 100.
        int width = clamped_span(vertical ? rect->top : rect->left, vertical ? rect->bottom : rect->right);
        lines = platform::gdi::break_lines_at_words(face, lines, width);
    }
    int lineHeight = face.height();
    // split_text gives at least one line, so even an empty text is one line high.
    int textHeight = lineHeight * static_cast<int>(lines.size());
    std::vector<int> widths;
    int widest = 0;
    for (const TextLine& line : lines) {
        // Widths are taken after the breaking and matched to lines by index in the drawing loop,
        // so the two vectors must keep the same order and size.
        widths.push_back(line_width(face, line));
        widest = std::max(widest, widths.back());
    }

    // Measuring ends here, before a painter exists. The left and top edges stay put; for vertical
    // text the stacked lines set the rectangle's width and the widest line its height.
    if ((format & DT_CALCRECT) != 0) {
        if (vertical) {
            rect->right = rect->left + textHeight;
            rect->bottom = rect->top + widest;
        } else {
            rect->right = rect->left + widest;
            rect->bottom = rect->top + textHeight;
        }
        return textHeight;
    }

    // The rectangle in the text's own frame: turned for vertical text, so
    // that its lines run up from the rectangle's bottom.
    TextFrame frame;
    frame.vertical = vertical;
    frame.origin = vertical ? POINT{rect->left, rect->bottom} : POINT{rect->left, rect->top};
    int frameWidth = clamped_span(vertical ? rect->top : rect->left, vertical ? rect->bottom : rect->right);
    int frameHeight = clamped_span(vertical ? rect->left : rect->top, vertical ? rect->right : rect->bottom);

    // A frame 40 high and a line of 16 give a top of 12 for DT_VCENTER and 24 for DT_BOTTOM; with
    // both set, DT_VCENTER wins. A line taller than the frame can get a negative top.
    int top = 0;
    if (singleLine && (format & DT_VCENTER) != 0) {
        top = (frameHeight - lineHeight) / 2;
    } else if (singleLine && (format & DT_BOTTOM) != 0) {
        top = frameHeight - lineHeight;
    }

    // A painter cannot be copied or moved, so it is built in place by whichever constructor call
    // the condition picks.
    platform::gdi::SurfacePainter painter = (format & DT_NOCLIP) != 0
                                                ? platform::gdi::SurfacePainter(*target.dc)
                                                : platform::gdi::SurfacePainter(*target.dc, *rect);
    Pixel foreground = platform::gdi::pixel_from_colour(target.dc->text_colour());
    Pixel background = platform::gdi::pixel_from_colour(target.dc->background_colour());
    bool opaque = target.dc->background_mode() == OPAQUE;
    bool underline = target.font->logical().lfUnderline != 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int x = 0;
        // A line of 120 in a frame of 100 starts at -10 when centred and at -20 when
        // right-aligned; with both flags set it is centred.
        if ((format & DT_CENTER) != 0) {
            x = (frameWidth - widths[i]) / 2;
        } else if ((format & DT_RIGHT) != 0) {
            x = frameWidth - widths[i];
        }
        int y = top + static_cast<int>(i) * lineHeight;
        platform::gdi::draw_line(painter, face, frame, lines[i], x, y, foreground, opaque ? &background : nullptr,
                                 underline);
    }
    if (singleLine && (format & (DT_VCENTER | DT_BOTTOM)) != 0) {
        return top + lineHeight;
    }
    return textHeight;
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int*)
{
    TextTarget target = text_target(hdc);
    if (target.dc == nullptr || (text == nullptr && count != 0)) {
        return FALSE;
    }
    platform::gdi::note_text_call(target.dc, "ExtTextOut", text, count, {x, y, static_cast<long long>(options)});
    Pixel background = platform::gdi::pixel_from_colour(target.dc->background_colour());
    // This fill comes before the text so that the glyphs stay on top, and before the later returns
    // so that it happens even with no characters or no face.
    if (rect != nullptr && (options & ETO_OPAQUE) != 0) {
        platform::gdi::SurfacePainter(*target.dc).fill_rect(*rect, background);
    }
    if (count == 0) {
        return TRUE;
    }
    if (target.face == nullptr) {
        return FALSE;
    }
    TextLine line;
    // decode_text is used here, not split_text: an "&" is drawn as itself, and line breaks are
    // dropped as control characters.
    line.characters = platform::gdi::decode_text(text, count);
    TextFrame frame;
    frame.origin = POINT{x, y};
    frame.vertical = target.font->vertical();
    platform::gdi::SurfacePainter painter = rect != nullptr && (options & ETO_CLIPPED) != 0
                                                ? platform::gdi::SurfacePainter(*target.dc, *rect)
                                                : platform::gdi::SurfacePainter(*target.dc);
    // With ETO_OPAQUE the text's own cell is not painted, which keeps the background from
    // spreading past the rectangle filled above.
    bool opaqueCell = target.dc->background_mode() == OPAQUE && (options & ETO_OPAQUE) == 0;
    platform::gdi::draw_line(painter, *target.face, frame, line, 0, 0,
                             platform::gdi::pixel_from_colour(target.dc->text_colour()),
                             opaqueCell ? &background : nullptr, target.font->logical().lfUnderline != 0);
    return TRUE;
}

// Unlike DrawTextW, this refuses a negative count. The size is taken along and across the text, so
// a vertical font does not swap cx and cy.
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size)
{
    TextTarget target = text_target(hdc);
    if (target.face == nullptr || size == nullptr || count < 0 || (text == nullptr && count != 0)) {
        return FALSE;
    }
    TextLine line;
    line.characters = platform::gdi::decode_text(text, static_cast<std::size_t>(count));
    size->cx = line_width(*target.face, line);
    size->cy = target.face->height();
    return TRUE;
}

// Weight and slant come from the face, while underline, pitch and character set repeat the logical
// font. Fields not assigned below stay zero.
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics)
{
    TextTarget target = text_target(hdc);
    if (target.face == nullptr || metrics == nullptr) {
        return FALSE;
    }
    SizedFace& face = *target.face;
    const LOGFONTW& logical = target.font->logical();
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = face.height();
    metrics->tmAscent = face.ascent();
    metrics->tmDescent = face.descent();
    metrics->tmInternalLeading = face.internal_leading();
    metrics->tmAveCharWidth = face.average_width();
    metrics->tmMaxCharWidth = face.max_width();
    metrics->tmWeight = face.bold() ? FW_BOLD : FW_NORMAL;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFFFC;
    metrics->tmDefaultChar = u'?';
    metrics->tmBreakChar = u' ';
    metrics->tmItalic = face.italic() ? 1 : 0;
    metrics->tmUnderlined = logical.lfUnderline;
    metrics->tmPitchAndFamily = logical.lfPitchAndFamily;
    metrics->tmCharSet = logical.lfCharSet;
    return TRUE;
}
