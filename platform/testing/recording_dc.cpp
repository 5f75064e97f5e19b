/*
 * Registers itself as the observer of its own memory DC, so each call reported there is appended
 * as text to a list that tests read whole or by function name.
 */
#include "platform/testing/recording_dc.h"

#include "platform/gdi/device_context.h"

namespace platform::testing {

RecordingDC::RecordingDC(int width, int height)
    : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateCompatibleBitmap(dc_, width, height)),
      previous_(SelectObject(dc_, bitmap_))
{
    gdi::DeviceContext::from_handle(dc_)->set_observer(this);
}

RecordingDC::~RecordingDC()
{
    // The observer is detached first, so the clean-up calls below are not reported to an object
    // being destroyed.
    gdi::DeviceContext::from_handle(dc_)->set_observer(nullptr);
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

std::vector<std::string> RecordingDC::named(std::string_view function) const
{
    std::vector<std::string> found;
    for (const std::string& call : calls_) {
        // The bracket must follow the name at once, so named("Rect") does not pick up
        // "Rectangle(1, 2, 8, 9)".
        if (call.size() > function.size() && call.compare(0, function.size(), function) == 0 &&
            call[function.size()] == '(') {
            found.push_back(call);
        }
    }
    return found;
}

} // namespace platform::testing
