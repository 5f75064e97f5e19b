// Anti-aliased lettering for the artwork, in a face found through
// fontconfig.
#pragma once

#include "canvas.h"

#include <memory>
#include <string>

namespace artwork {

class Lettering {
public:
    // pattern: a fontconfig pattern such as "Liberation Serif:bold:italic".
    // A lettering that found no face reports !ok().
    Lettering(const std::string& pattern, int pixelHeight);
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    bool ok() const;
    // Advance width of text in pixels.
    int width(const std::string& text) const;
    // Draws text with its baseline at y, starting at x.
    void draw(Canvas& canvas, int x, int baseline, const std::string& text, Colour colour, double opacity = 1.0) const;

private:
    struct Face;
    std::unique_ptr<Face> face_;
};

} // namespace artwork
