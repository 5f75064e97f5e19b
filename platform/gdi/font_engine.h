// Faces for logical fonts: found with fontconfig, rendered with FreeType
// in monochrome (no anti-aliasing, as on the device), kept for the life of
// the program. The device's face names map to fixed substitutes: Tahoma to
// Wine's Tahoma, Arial to Liberation Sans, Times and Times New Roman to
// Liberation Serif, and any other name to DejaVu Sans. A character that a
// face lacks is drawn from DejaVu Sans or Liberation Sans at the same size.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::gdi {

// One rendered glyph: a 1-bit picture placed relative to the pen position
// on the baseline (left columns right of it, top rows above it).
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    int pitch = 0;
    int advance = 0;
    std::vector<std::uint8_t> bits;

    bool pixel(int x, int y) const
    {
        return (bits[static_cast<std::size_t>(y) * pitch + (x >> 3)] >> (7 - (x & 7))) & 1;
    }
};

// A face at one size and style, with the metrics text layout needs.
class SizedFace {
public:
    virtual ~SizedFace() = default;
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    // The cell height: ascent + descent, the height of one line.
    int height() const { return ascent_ + descent_; }
    int internal_leading() const { return internal_leading_; }
    int average_width() const { return average_width_; }
    int max_width() const { return max_width_; }
    // The underline's first row below the baseline and its thickness.
    int underline_offset() const { return underline_offset_; }
    int underline_thickness() const { return underline_thickness_; }
    bool bold() const { return bold_; }
    bool italic() const { return italic_; }
    // The file the face came from, for diagnostics.
    const std::string& file() const { return file_; }

    // The glyph of a character; rendered on first use, then kept.
    virtual const Glyph& glyph(char32_t character) = 0;

protected:
    int ascent_ = 0;
    int descent_ = 0;
    int internal_leading_ = 0;
    int average_width_ = 0;
    int max_width_ = 0;
    int underline_offset_ = 1;
    int underline_thickness_ = 1;
    bool bold_ = false;
    bool italic_ = false;
    std::string file_;
};

// The face for a logical font (height by sign: positive the cell height,
// negative the em height; weight, italic, face name), or null when no font
// file could be loaded at all.
SizedFace* find_sized_face(const LOGFONTW& font);

// The family a face name maps to ("Tahoma", "Liberation Sans", ...).
std::string substitute_family(const WCHAR* faceName);

} // namespace platform::gdi
