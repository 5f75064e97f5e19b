// A control's rectangle as one value that compares and prints, for the
// forms library's layout tests.
#pragma once

#include "ui/control.h"

#include "runtime/point.h"

#include <ostream>

namespace ui_test {

struct Rect {
    Point position;
    Point size;
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "(" << r.position.x << ", " << r.position.y << ") " << r.size.x << " x " << r.size.y;
}

inline Rect rect_of(const Control& control) { return Rect{control.position(), control.size()}; }

} // namespace ui_test
