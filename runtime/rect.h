// A rectangle of the library: its top-left corner and its size.
#pragma once

#include "runtime/point.h"

struct Rect {
    Point position;
    Point size;

    friend bool operator==(const Rect&, const Rect&) = default;
};
