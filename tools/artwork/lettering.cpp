/*
 * Looks up a font file through fontconfig, opens it with FreeType, and measures and paints text
 * with it. The constructor does the lookup and sizing once; if a step fails it drops the face,
 * after which measuring gives 0 and drawing does nothing. Both walk the text byte by byte through
 * the face's single glyph slot, so a glyph must be used before the next is loaded.
 */
#include "lettering.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace artwork {

struct Lettering::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face()
    {
        // The face goes first, because FT_Done_FreeType also destroys the library's remaining
        // faces.
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

namespace {

// Gives an empty path when the pattern cannot be parsed or no file is found. Fontconfig picks the
// nearest match, so the file may be of another family than the one asked for.
std::string font_file(const std::string& pattern)
{
    std::string path;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (wanted == nullptr) {
        return path;
    }
    // Both substitutions must come before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, wanted, &result);
    FcChar8* file = nullptr;
    if (found != nullptr && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
        // The string belongs to the found pattern, so it is copied before that is destroyed.
        path = reinterpret_cast<const char*>(file);
    }
    if (found != nullptr) {
        FcPatternDestroy(found);
    }
    FcPatternDestroy(wanted);
    return path;
}

} // namespace

Lettering::Lettering(const std::string& pattern, int pixelHeight) : face_(std::make_unique<Face>())
{
    std::string path = font_file(pattern);
    // Each step needs the one before it, and the first failure stops the chain.
    if (path.empty() || FT_Init_FreeType(&face_->library) != 0 ||
        FT_New_Face(face_->library, path.c_str(), 0, &face_->face) != 0 ||
        FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelHeight)) != 0) {
        face_.reset();
    }
}

Lettering::~Lettering() = default;

bool Lettering::ok() const { return face_ != nullptr; }

int Lettering::width(const std::string& text) const
{
    if (!ok()) {
        return 0;
    }
    long advance = 0;
    // Each byte is taken as one character code, so multi-byte UTF-8 would come out as several
    // characters.
    for (unsigned char c : text) {
        if (FT_Load_Char(face_->face, c, FT_LOAD_DEFAULT) == 0) {
            advance += face_->face->glyph->advance.x;
        }
    }
    // Advances are in 1/64 pixel: a sum of 1000 gives 15, the fraction dropped.
    return static_cast<int>(advance >> 6);
}

void Lettering::draw(Canvas& canvas, int x, int baseline, const std::string& text, Colour colour, double opacity) const
{
    if (!ok()) {
        return;
    }
    long penX = static_cast<long>(x) << 6;
    for (unsigned char c : text) {
        if (FT_Load_Char(face_->face, c, FT_LOAD_RENDER) != 0) {
            continue;
        }
        FT_GlyphSlot glyph = face_->face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        int left = static_cast<int>(penX >> 6) + glyph->bitmap_left;
        // bitmap_top counts upwards from the baseline while rows count down: baseline 124 and top
        // 28 start at row 96.
        int top = baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                // Rows are pitch bytes apart, which can be more than the width.
                double coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column] / 255.0;
                canvas.blend(left + static_cast<int>(column), top + static_cast<int>(row), colour, coverage * opacity);
            }
        }
        penX += glyph->advance.x;
    }
}

} // namespace artwork
