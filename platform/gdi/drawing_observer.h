// An observer told of each drawing call made on a DC, as text such as
// "Ellipse(1, 2, 8, 9)". Tests record the calls with it; a DC without one
// pays a pointer test per call.
#pragma once

#include "platform/base/geometry.h"
#include "platform/base/types.h"

#include <initializer_list>
#include <string>

namespace platform::gdi {

class DeviceContext;

class DrawingObserver {
public:
    virtual ~DrawingObserver() = default;
    virtual void on_drawing_call(const std::string& call) = 0;
};

// Tells the DC's observer, if any, of a call with integer arguments.
void note_call(DeviceContext* dc, const char* name, std::initializer_list<long long> arguments);
// The same with a text first (UTF-8 in the record).
void note_text_call(DeviceContext* dc, const char* name, const WCHAR* text, std::size_t length,
                    std::initializer_list<long long> arguments);

// The same with a list of points: "Polyline(0, 0, 5, 5)".
void note_points_call(DeviceContext* dc, const char* name, const POINT* points, int count);

} // namespace platform::gdi
