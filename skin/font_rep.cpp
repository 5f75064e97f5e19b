/*
 * Turns a description into a GDI font and measures and draws text with it. The constructor parses
 * the key with logfont_from_spec and creates the font, which the destructor deletes. Measuring and
 * drawing select the font only for the length of the call, and drawing also puts back the text
 * colour and background mode it changed, so one context can serve several fonts in turn.
 */
#include "skin/font_rep.h"

#include "skin/canvas.h"
#include "skin/geometry.h"
#include "skin/screen_dc.h"

#include "runtime/log.h"
#include "runtime/text_conversion.h"

#include "platform/gdi/gdi.h"
#include "platform/user/painting.h"

#include <algorithm>

namespace {

// One unit of lfFaceName is kept for the terminating null.
constexpr std::size_t longest_face = LF_FACESIZE - 1;

bool is_blank(char16_t c) { return c == u' ' || c == u'\t'; }

// The font selected into a context for the object's lifetime, when there
// is one.
class SelectedFont {
public:
    SelectedFont(HDC hdc, HFONT font) : hdc_(hdc)
    {
        // With no font nothing is selected and previous_ stays null, so the destructor leaves the
        // context alone.
        if (font != nullptr)
            previous_ = SelectObject(hdc, font);
    }
    ~SelectedFont()
    {
        if (previous_ != nullptr)
            SelectObject(hdc_, previous_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC hdc_;
    HGDIOBJ previous_ = nullptr;
};

constexpr UINT horizontal_flags[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
constexpr UINT vertical_flags[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};

// Out-of-range alignments go to the nearest end: -1 acts as 0 and 7 as 2.
UINT alignment_flag(const UINT (&flags)[3], int alignment) { return flags[std::clamp(alignment, 0, 2)]; }

} // namespace

std::optional<LOGFONTW> logfont_from_spec(const FontKey& key)
{
    const char16_t* const end = key.spec.data() + key.spec.size();
    const char16_t* at = key.spec.data();
    int numbers[4] = {};
    for (int& number : numbers) {
        // Each number is read from where the last one ended; a missing one rejects the whole
        // description.
        at = from_text(number, at, end);
        if (at == nullptr)
            return std::nullopt;
    }
    while (at != end && is_blank(*at))
        ++at;
    const auto [height_read, bold, italic, underline] = numbers;

    get_log() << "Creating font: {" << key.spec << "}\n";
    get_log() << "height=" << height_read << " name.scale=" << key.scale << "}\n";
    // For "12 1 0 0 Face" at scale 2 this is 24, and lfHeight below becomes 24 * -96 / 72 = -32; a
    // negative lfHeight asks for a character height, not a cell height.
    const int height = height_read * key.scale;

    LOGFONTW font{};
    {
        ScreenDC screen;
        const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
        // Pixels of a 96-dpi design whatever the device's density; the
        // division truncates toward zero.
        font.lfHeight = (height * -96) / 72;
        get_log() << "dpiy=" << dpi << " log_font.lfHeight=" << static_cast<int>(font.lfHeight) << "}\n";
    }
    font.lfWeight = bold != 0 ? FW_BOLD : FW_NORMAL;
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    // The rest of the description is the face, blanks inside it included; units past the limit are
    // cut off.
    const std::size_t face_length = std::min(static_cast<std::size_t>(end - at), longest_face);
    std::copy_n(at, face_length, font.lfFaceName);
    font.lfFaceName[face_length] = 0;
    return font;
}

FontRep::FontRep(const FontKey& key)
{
    const std::optional<LOGFONTW> font = logfont_from_spec(key);
    if (!font)
        return;
    hfont_ = CreateFontIndirectW(&*font);
    if (hfont_ == nullptr)
        get_log() << "ERROR: FontRep::FontRep() Failed to create font\n";
}

FontRep::~FontRep()
{
    if (hfont_ != nullptr)
        DeleteObject(hfont_);
}

Point FontRep::text_extent(WideText text) const
{
    ScreenDC screen;
    // Declared after screen, so the font is deselected before screen is destroyed.
    const SelectedFont selected(screen.get(), hfont_);
    RECT rect{0, 0, 1, 1};
    const int height = DrawTextW(screen.get(), text.data(), static_cast<int>(text.size()), &rect,
                                 DT_NOPREFIX | DT_CALCRECT | DT_VCENTER);
    // rect.right starts at 1, so an empty text is given width 0 explicitly.
    return Point{text.empty() ? 0 : static_cast<std::int32_t>(rect.right), height};
}

void FontRep::draw_text(Canvas& canvas, Colour colour, WideText text, Point position, Point size, int horizontal,
                        int vertical, UINT extra_format) const
{
    // DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE; DT_NOPREFIX draws an
    // ampersand as itself.
    const UINT format = alignment_flag(horizontal_flags, horizontal) | alignment_flag(vertical_flags, vertical) |
                        DT_NOPREFIX | DT_SINGLELINE | extra_format;
    const COLORREF previous = SetTextColor(canvas.hdc(), to_colorref(colour));
    draw_text_format(canvas, text, position, size, format);
    SetTextColor(canvas.hdc(), previous);
}

int FontRep::draw_text_format(Canvas& canvas, WideText text, Point position, Point size, UINT format) const
{
    HDC hdc = canvas.hdc();
    const SelectedFont selected(hdc, hfont_);
    const int previous_mode = SetBkMode(hdc, TRANSPARENT);
    RECT rect = make_rect(position, size);
    const int result = DrawTextW(hdc, text.data(), static_cast<int>(text.size()), &rect, format);
    SetBkMode(hdc, previous_mode);
    return result;
}
