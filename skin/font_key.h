// What a shared font is made from: its description text and the scale.
#pragma once

#include "runtime/text_types.h"

struct FontKey {
    String spec;
    int scale = 1;

    // By scale first, then by the description, unit by unit.
    friend bool operator<(const FontKey& a, const FontKey& b)
    {
        if (a.scale != b.scale)
            return a.scale < b.scale;
        return a.spec < b.spec;
    }
};
