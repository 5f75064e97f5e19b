// A skin as its text description states it, before it is laid out in the
// binary file.
#pragma once

#include "runtime/text_types.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

struct SkinIntegerProperty {
    String name;
    std::int32_t value;
};

struct SkinPointProperty {
    String name;
    std::int16_t x;
    std::int16_t y;
};

struct SkinStringProperty {
    String name;
    String value;
};

struct SkinPictureProperty {
    String name;
    std::array<std::uint16_t, 8> corners; // Ax Ay Bx By Cx Cy Dx Dy
    bool stretch;
    String picture; // a name of the skin's picture list
};

struct SkinColorProperty {
    String name;
    std::array<std::uint8_t, 4> bytes; // red, green, blue, fourth byte
};

struct SkinFontProperty {
    String name;
    String spec; // a text of the skin's font list
};

// A form, a kind or a control.
struct SkinRecordDescription {
    String name;
    int line = 0; // where the description states it
    std::vector<SkinIntegerProperty> integers;
    std::vector<SkinPointProperty> points;
    std::vector<SkinStringProperty> strings;
    std::vector<SkinPictureProperty> pictures;
    std::vector<SkinColorProperty> colors;
    std::vector<SkinFontProperty> fonts;
    // Forms only: their controls, and the (name, kind) entries of those
    // that the form creates itself, in the order stated.
    std::vector<SkinRecordDescription> controls;
    std::vector<std::pair<String, String>> children;
};

struct SkinResolutionDescription {
    std::int32_t width;
    std::int32_t height;
};

struct SkinDescription {
    String name;
    String devices;
    std::vector<SkinResolutionDescription> resolutions;
    std::vector<SkinRecordDescription> forms;
    std::vector<SkinRecordDescription> kinds;
};
