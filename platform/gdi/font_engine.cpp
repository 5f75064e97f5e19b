/*
 * Turns a logical font into a face ready to draw, and characters into 1-bit glyphs, caching at
 * each step. A request goes from face name to family, to a font file chosen by fontconfig, to an
 * em in pixels, to a face that renders glyphs with FreeType on demand. Bold or italic that the
 * file lacks is made by altering outlines. One mutex guards it all, since faces of different sizes
 * share one FT_Face with its active size and transform. Nothing cached is freed, so pointers
 * handed out stay valid.
 */
#include "platform/gdi/font_engine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace platform::gdi {
namespace {

// Wine's fonts (Tahoma among them) live outside fontconfig's folders.
constexpr const char* kExtraFontFolder = "/usr/share/wine/fonts";
// The size of a font that asks for none (height 0): an em of 12 pixels.
constexpr int kDefaultEmPixels = 12;
// Where the glyphs a face lacks (Greek letters in Tahoma) are found.
constexpr const char* kFallbackFamilies[] = {"DejaVu Sans", "Liberation Sans"};
// The slant of a synthetic italic: about 12 degrees.
constexpr FT_Fixed kItalicShear = 0x0366A;

// Never destroyed, so it can be used while static objects are torn down. It is not recursive: code
// already holding it must call glyph_locked or render, since glyph would lock it again.
std::mutex& engine_mutex()
{
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

std::string lower_ascii(const WCHAR* text)
{
    std::string out;
    for (int i = 0; i < LF_FACESIZE && text[i] != 0; ++i) {
        WCHAR c = text[i];
        out.push_back(c < 128 ? static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c) : '?');
    }
    return out;
}

// A font file, opened once.
struct FontFile {
    std::string path;
    int index = 0;
    FT_Face face = nullptr;
    int winAscent = 0; // design units
    int winDescent = 0;
    bool bold = false; // the file's own style
    bool italic = false;
};

// One file at one em size and style. Several of these may share the file's FT_Face, so each holds
// its own FT_Size and activates it before loading a glyph.
class FreeTypeSizedFace final : public SizedFace {
public:
    FreeTypeSizedFace(FontFile& file, FT_Size size, int emPixels, bool syntheticBold, bool syntheticItalic)
        : file_face_(file), size_(size), synthetic_bold_(syntheticBold), synthetic_italic_(syntheticItalic)
    {
        file_ = file.path;
        bold_ = file.bold || syntheticBold;
        italic_ = file.italic || syntheticItalic;
        FT_Face face = file.face;
        double unitsPerEm = face->units_per_EM != 0 ? face->units_per_EM : 2048;
        double scale = emPixels / unitsPerEm;
        // With a win ascent of 2000, a win descent of 430 and 2048 units per em, an em of 13 gives
        // 12.7 and 2.7, rounded to 13 and 3: a line of 16 pixels, 3 of them internal leading.
        ascent_ = static_cast<int>(std::lround(file.winAscent * scale));
        descent_ = static_cast<int>(std::lround(file.winDescent * scale));
        internal_leading_ = std::max(0, height() - emPixels);
        int thickness = static_cast<int>(std::lround(face->underline_thickness * scale));
        underline_thickness_ = std::max(1, thickness);
        int position = static_cast<int>(std::lround(-face->underline_position * scale));
        // FreeType gives a position below the baseline as negative, hence the sign change above.
        // The clamp keeps an underline that fits within the descent: with a descent of 3 and a
        // thickness of 1, the offset is 1 to 3.
        underline_offset_ = std::clamp(position, 1, std::max(1, descent_ - underline_thickness_ + 1));
        max_width_ = static_cast<int>(std::lround(face->max_advance_width * scale));
        // Made under the engine's lock: render directly.
        average_width_ = glyphs_.emplace(U'x', render(U'x')).first->second.advance;
    }

    const Glyph& glyph(char32_t character) override
    {
        std::lock_guard lock(engine_mutex());
        return glyph_locked(character);
    }

    // Where the glyphs this face lacks come from (called under the
    // engine's lock): a face of the same size that has the character, or
    // null.
    void set_fallback(std::function<FreeTypeSizedFace*(char32_t)> fallback) { fallback_ = std::move(fallback); }

    bool has_character(char32_t character) const { return FT_Get_Char_Index(file_face_.face, character) != 0; }

private:
    // The caller holds the engine's lock. The glyph is stored in this face's own table even when
    // another face drew it, so the fallback is searched once per character. References to stored
    // glyphs survive later insertions, as an unordered_map does not move its elements.
    const Glyph& glyph_locked(char32_t character)
    {
        auto found = glyphs_.find(character);
        if (found != glyphs_.end()) {
            return found->second;
        }
        // A character the face lacks is drawn from a face that has it, as
        // the device links its fonts; with none, the face's own box.
        if (fallback_ && !has_character(character)) {
            if (FreeTypeSizedFace* other = fallback_(character)) {
                return glyphs_.emplace(character, other->glyph_locked(character)).first->second;
            }
        }
        return glyphs_.emplace(character, render(character)).first->second;
    }

    // A failure gives an empty glyph with a zero advance, and the callers store it like any other,
    // so it is not tried again.
    Glyph render(char32_t character)
    {
        Glyph glyph;
        FT_Face face = file_face_.face;
        if (FT_Activate_Size(size_) != 0) {
            return glyph;
        }
        // Values are 16.16 fixed point, with 0x10000 as 1. The shear adds about 0.21 of a point's
        // height to its x, so a point 10 pixels up moves about 2 pixels right.
        FT_Matrix shear{0x10000, synthetic_italic_ ? kItalicShear : 0, 0, 0x10000};
        FT_Set_Transform(face, &shear, nullptr);
        FT_Error error = FT_Load_Char(face, character, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP);
        if (error == 0 && synthetic_bold_ && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // Outline units are 1/64 pixel, so 64 thickens by one pixel; the advance below grows
            // by one to match.
            FT_Outline_Embolden(&face->glyph->outline, 64);
        }
        if (error == 0) {
            error = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
        }
        // The transform belongs to the shared FT_Face, so it is cleared before the error check can
        // return.
        FT_Set_Transform(face, nullptr, nullptr);
        if (error != 0) {
            return glyph;
        }
        FT_GlyphSlot slot = face->glyph;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<int>(slot->bitmap.width);
        glyph.rows = static_cast<int>(slot->bitmap.rows);
        glyph.pitch = (glyph.width + 7) / 8;
        // The advance is in 1/64 pixel: adding 32 before the shift rounds to the nearest pixel, so
        // 416 (6.5 pixels) gives 7.
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6) + (synthetic_bold_ ? 1 : 0);
        glyph.bits.assign(static_cast<std::size_t>(glyph.pitch) * glyph.rows, 0);
        for (int row = 0; row < glyph.rows; ++row) {
            const unsigned char* source = slot->bitmap.buffer + static_cast<std::ptrdiff_t>(row) * slot->bitmap.pitch;
            std::copy(source, source + glyph.pitch,
                      glyph.bits.begin() + static_cast<std::ptrdiff_t>(row) * glyph.pitch);
        }
        return glyph;
    }

    FontFile& file_face_;
    FT_Size size_;
    bool synthetic_bold_;
    bool synthetic_italic_;
    std::function<FreeTypeSizedFace*(char32_t)> fallback_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

class FontEngine {
public:
    SizedFace* find(const LOGFONTW& logical)
    {
        std::lock_guard lock(engine_mutex());
        if (!started_ && !start()) {
            return nullptr;
        }
        bool wantBold = logical.lfWeight >= FW_SEMIBOLD;
        bool wantItalic = logical.lfItalic != 0;
        FontFile* file = file_for(substitute_family(logical.lfFaceName), wantBold, wantItalic);
        if (file == nullptr) {
            return nullptr;
        }
        return sized_face(file, em_pixels(*file, logical.lfHeight), wantBold, wantItalic);
    }

private:
    // The key holds the styles to be synthesised, not those wanted: a bold and a regular request
    // that both land on a bold file share one face.
    FreeTypeSizedFace* sized_face(FontFile* file, int em, bool wantBold, bool wantItalic)
    {
        bool syntheticBold = wantBold && !file->bold;
        bool syntheticItalic = wantItalic && !file->italic;
        auto key = std::make_tuple(file, em, syntheticBold, syntheticItalic);
        auto found = sizes_.find(key);
        if (found != sizes_.end()) {
            return found->second.get();
        }
        FT_Size size = nullptr;
        if (FT_New_Size(file->face, &size) != 0) {
            return nullptr;
        }
        // FT_Set_Pixel_Sizes changes the active size, so the new one is activated first; otherwise
        // another face's size would be altered. The constructor below renders a glyph and needs
        // the size set.
        if (FT_Activate_Size(size) != 0 || FT_Set_Pixel_Sizes(file->face, 0, static_cast<FT_UInt>(em)) != 0) {
            FT_Done_Size(size);
            return nullptr;
        }
        auto sized = std::make_unique<FreeTypeSizedFace>(*file, size, em, syntheticBold, syntheticItalic);
        sized->set_fallback([this, file, em, wantBold, wantItalic](char32_t character) {
            return fallback_face(character, file, em, wantBold, wantItalic);
        });
        FreeTypeSizedFace* result = sized.get();
        sizes_.emplace(key, std::move(sized));
        return result;
    }

    // The first fallback family, other than the face's own file, that has
    // the character, at the same size and style.
    FreeTypeSizedFace* fallback_face(char32_t character, FontFile* own, int em, bool bold, bool italic)
    {
        for (const char* family : kFallbackFamilies) {
            FontFile* file = file_for(family, bold, italic);
            // fontconfig may answer with a substitute, so the test is on the file and its
            // characters, not on the family name. A file equal to the face's own is known to lack
            // the character.
            if (file == nullptr || file == own || FT_Get_Char_Index(file->face, character) == 0) {
                continue;
            }
            if (FreeTypeSizedFace* face = sized_face(file, em, bold, italic)) {
                return face;
            }
        }
        return nullptr;
    }

    bool start()
    {
        started_ = true;
        if (FT_Init_FreeType(&library_) != 0 || !FcInit()) {
            library_ = nullptr;
            return false;
        }
        // Must come before the first match, or a Tahoma present only in this folder would not be
        // found. The result is ignored, so a missing folder is no failure.
        FcConfigAppFontAddDir(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kExtraFontFolder));
        return true;
    }

    // A height of -16 is an em of 16. A cell height of 16 with ascent 2000, descent 430 and 2048
    // units per em gives 16 * 2048 / 2430 = 13.48, so an em of 13. Heights are capped at 2048
    // either way.
    static int em_pixels(const FontFile& file, LONG height)
    {
        if (height == 0) {
            return kDefaultEmPixels;
        }
        if (height < 0) {
            return static_cast<int>(std::min<long>(-static_cast<long>(height), 2048));
        }
        // A cell height: the em that gives that ascent + descent.
        double cell = file.winAscent + file.winDescent;
        double unitsPerEm = file.face->units_per_EM;
        int em = static_cast<int>(std::lround(std::min<long>(height, 2048) * unitsPerEm / cell));
        return std::max(1, em);
    }

    FontFile* file_for(const std::string& family, bool bold, bool italic)
    {
        auto key = std::make_tuple(family, bold, italic);
        auto found = files_by_style_.find(key);
        if (found != files_by_style_.end()) {
            return found->second;
        }
        FontFile* file = match(family, bold, italic);
        if (file == nullptr && family != "DejaVu Sans") {
            file = match("DejaVu Sans", bold, italic);
        }
        files_by_style_[key] = file;
        return file;
    }

    // fontconfig returns the nearest font, which may differ in family or style. The weight and
    // slant read back from the match are therefore recorded with the file, and sized_face makes up
    // what is missing.
    FontFile* match(const std::string& family, bool bold, bool italic)
    {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* matched = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (matched == nullptr) {
            return nullptr;
        }
        FcChar8* path = nullptr;
        int index = 0;
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        FontFile* file = nullptr;
        // path points into matched, so open has to copy it before the pattern is destroyed.
        if (FcPatternGetString(matched, FC_FILE, 0, &path) == FcResultMatch) {
            FcPatternGetInteger(matched, FC_INDEX, 0, &index);
            FcPatternGetInteger(matched, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(matched, FC_SLANT, 0, &slant);
            file =
                open(reinterpret_cast<const char*>(path), index, weight >= FC_WEIGHT_DEMIBOLD, slant != FC_SLANT_ROMAN);
        }
        FcPatternDestroy(matched);
        return file;
    }

    // The index is part of the key because one collection file can hold several faces. A file that
    // fails to open is not stored here; file_for remembers the outcome for the style.
    FontFile* open(const std::string& path, int index, bool bold, bool italic)
    {
        auto key = std::make_pair(path, index);
        auto found = files_.find(key);
        if (found != files_.end()) {
            return found->second.get();
        }
        auto file = std::make_unique<FontFile>();
        file->path = path;
        file->index = index;
        file->bold = bold;
        file->italic = italic;
        if (FT_New_Face(library_, path.c_str(), index, &file->face) != 0) {
            return nullptr;
        }
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(file->face, FT_SFNT_OS2));
        if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
            file->winAscent = os2->usWinAscent;
            file->winDescent = os2->usWinDescent;
        } else {
            file->winAscent = file->face->ascender;
            file->winDescent = -file->face->descender;
        }
        FontFile* result = file.get();
        files_.emplace(key, std::move(file));
        return result;
    }

    bool started_ = false;
    FT_Library library_ = nullptr;
    // The other two maps hold pointers to these files, so an entry must not be removed while they
    // refer to it.
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFile>> files_;
    std::map<std::tuple<std::string, bool, bool>, FontFile*> files_by_style_;
    std::map<std::tuple<FontFile*, int, bool, bool>, std::unique_ptr<FreeTypeSizedFace>> sizes_;
};

FontEngine& engine()
{
    static FontEngine* instance = new FontEngine; // fonts stay for the program's life
    return *instance;
}

} // namespace

} // namespace platform::gdi

// fontconfig's configuration parser loses a block while it reads the
// system's configuration (once per process, inside the library). The leak
// checker of sanitizer builds asks the program for what to ignore through
// this hook; other builds never call it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace platform::gdi {

// The whole name has to match, ignoring ASCII case: TAHOMA gives Tahoma, but Tahoma Bold gives
// DejaVu Sans. A null name counts as unknown.
std::string substitute_family(const WCHAR* faceName)
{
    std::string name = faceName == nullptr ? std::string() : lower_ascii(faceName);
    if (name == "tahoma") {
        return "Tahoma";
    }
    if (name == "arial") {
        return "Liberation Sans";
    }
    if (name == "times" || name == "times new roman") {
        return "Liberation Serif";
    }
    return "DejaVu Sans";
}

SizedFace* find_sized_face(const LOGFONTW& font) { return engine().find(font); }

} // namespace platform::gdi
