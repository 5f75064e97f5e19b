// Draws every bitmap of the program, and its icon, into one folder:
//   artwork <folder>
// Masked pictures get the key colour RGB(8,8,8) wherever they are to stay
// transparent; each is laid over the background it is seen on, so its
// anti-aliased edges blend into that. The icon keeps its transparency in
// the alpha channel of a PNG file.

#include "bmp_file.h"
#include "pictures.h"
#include "png_file.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

using artwork::Canvas;
using artwork::Colour;
using artwork::rgb;

struct Resource {
    const char* file;
    std::function<Canvas()> draw;
    Colour matte; // what the picture is seen on
    bool keyed;   // masked: faint pixels take the key colour
    double keyBelow;
};

const Colour kKey = rgb(8, 8, 8);
const Colour kSky = rgb(0, 0, 0);
// The command bar copies its button images as they are onto its face.
const Colour kButtonFace = rgb(255, 255, 255);
const Colour kPopup = rgb(229, 238, 253);

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: artwork <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const Resource resources[] = {
        {"1100_star_sprites.bmp", artwork::draw_star_sprites, kSky, true, 0.07},
        {"1101_azimuth_track.bmp", [] { return artwork::draw_slider_track(180, 4); }, kSky, false, 0},
        {"1102_target.bmp", artwork::draw_target, kSky, true, 0.3},
        {"1103_compass_dial.bmp", artwork::draw_compass_dial, kSky, true, 0.3},
        {"1104_compass_marker.bmp", artwork::draw_compass_marker, kSky, true, 0.3},
        {"1105_compass_centre_following.bmp", [] { return artwork::draw_compass_centre(true); }, kSky, true, 0.3},
        {"1106_compass_centre.bmp", [] { return artwork::draw_compass_centre(false); }, kSky, true, 0.3},
        {"1107_close_box.bmp", artwork::draw_close_box, kPopup, false, 0},
        {"1108_splash.bmp", artwork::draw_splash, kSky, false, 0},
        {"1111_satellite.bmp", artwork::draw_satellite, kSky, true, 0.3},
        {"143_slider_thumb.bmp", artwork::draw_slider_thumb, kSky, true, 0.3},
        {"144_elevation_track.bmp", [] { return artwork::draw_slider_track(4, 206); }, kSky, false, 0},
        {"140_toolbar.bmp", artwork::draw_toolbar, kButtonFace, false, 0},
    };
    int failures = 0;
    for (const Resource& resource : resources) {
        Canvas canvas = resource.draw();
        std::string path = folder + "/" + resource.file;
        auto rows = canvas.rgb_rows(resource.matte, resource.keyed ? &kKey : nullptr, resource.keyBelow);
        if (!artwork::write_bmp24(path, canvas.width(), canvas.height(), rows)) {
            std::fprintf(stderr, "artwork: cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    const std::string iconPath = folder + "/10_icon.png";
    Canvas icon = artwork::draw_icon(32);
    if (!artwork::write_png_rgba(iconPath, icon.width(), icon.height(), icon.rgba_rows())) {
        std::fprintf(stderr, "artwork: cannot write %s\n", iconPath.c_str());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
