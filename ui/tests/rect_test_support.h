// Printing the library's rectangles and taking a control's as one value, for
// the forms library's layout tests.
#pragma once

#include "ui/control.h"

#include "runtime/rect.h"

#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "(" << r.position.x << ", " << r.position.y << ") " << r.size.x << " x " << r.size.y;
}

namespace ui_test {

inline Rect rect_of(const Control& control) { return Rect{control.position(), control.size()}; }

} // namespace ui_test
