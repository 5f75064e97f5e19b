// Draws every bitmap of the program, and its icon, into one folder, and
// the About box's pictures into a second one:
//   artwork <bitmaps folder> [<about box folder>]
// Masked pictures get the key colour RGB(8,8,8) wherever they are to stay
// transparent; each is laid over the background it is seen on, so its
// anti-aliased edges blend into that. The icon keeps its transparency in
// the alpha channel of a PNG file.

#include "bmp_file.h"
#include "pictures.h"
#include "png_file.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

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

// The colour image and its alpha map ("_8", the opacity as grey), the pair
// that the skin library blends pixel by pixel.
bool write_with_alpha_map(const std::string& stem, const Canvas& canvas)
{
    const std::vector<std::uint8_t> rgba = canvas.rgba_rows();
    std::vector<std::uint8_t> colour;
    std::vector<std::uint8_t> alpha;
    colour.reserve(rgba.size() / 4 * 3);
    alpha.reserve(rgba.size() / 4 * 3);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        colour.insert(colour.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        alpha.insert(alpha.end(), {rgba[i + 3], rgba[i + 3], rgba[i + 3]});
    }
    return artwork::write_bmp24(stem + ".bmp", canvas.width(), canvas.height(), colour) &&
           artwork::write_bmp24(stem + "_8.bmp", canvas.width(), canvas.height(), alpha);
}

// The About box's background beside its skin, the logos for its "fun"
// archive; the number of files that could not be written.
int write_about_pictures(const std::string& folder)
{
    int failures = 0;
    const Canvas background = artwork::draw_about_background();
    if (!artwork::write_png_rgba(folder + "/about_back.png", background.width(), background.height(),
                                 background.rgba_rows())) {
        std::fprintf(stderr, "artwork: cannot write %s/about_back.png\n", folder.c_str());
        ++failures;
    }
    const struct {
        const char* stem;
        double scale;
    } logos[] = {{"logo_m", 1.0}, {"logo_s", 0.6}};
    for (const auto& logo : logos) {
        if (!write_with_alpha_map(folder + "/" + logo.stem, artwork::draw_about_logo(logo.scale))) {
            std::fprintf(stderr, "artwork: cannot write %s/%s\n", folder.c_str(), logo.stem);
            ++failures;
        }
    }
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: artwork <bitmaps folder> [<about box folder>]\n");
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
    if (argc == 3)
        failures += write_about_pictures(argv[2]);
    return failures == 0 ? 0 : 1;
}
