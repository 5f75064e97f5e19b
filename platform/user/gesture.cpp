// Tap-and-hold: the stylus staying down and still for the hold time.
#include <cstdlib>

#include "platform/kernel/clock.h"
#include "platform/user/input_delivery.h"
#include "platform/user/shell.h"
#include "platform/user/thread_queue.h"
#include "platform/user/window.h"

using namespace platform;
using namespace platform::user;

namespace {

bool moved_too_far(POINT from, POINT to)
{
    return std::abs(to.x - from.x) > kHoldTolerancePixels || std::abs(to.y - from.y) > kHoldTolerancePixels;
}

} // namespace

DWORD SHRecognizeGesture(SHRGINFO* info)
{
    // 20 bytes is the record on the device, whose handles are 32 bits wide;
    // callers written for it pass that size.
    if (info == nullptr || info->cbSize < 20 || live_window(info->hwndClient) == nullptr)
        return 0;
    const POINT press = stylus_press_point();
    // The hold counts from the press the window is handling.
    const kernel::Tick pressed = kernel::clock().now() - (GetTickCount() - static_cast<DWORD>(GetMessageTime()));
    const kernel::Tick deadline = pressed + kHoldTimeMs * ((info->dwFlags & SHRG_LONGDELAY) ? 2 : 1);
    ThreadQueue& queue = current_queue();
    for (;;) {
        if (!stylus_is_down() || moved_too_far(press, stylus_position()))
            return 0;
        kernel::Clock& clock = kernel::clock();
        const kernel::Tick now = clock.now();
        if (now >= deadline)
            break;
        if (clock.isVirtual()) {
            clock.advanceTo(deadline); // nothing else can lift the stylus meanwhile
            continue;
        }
        // Input keeps arriving while the shell watches the stylus; it stays
        // queued for the window.
        if (InputWaiter* waiter = queue.inputWaiter.load())
            waiter->wait_for_input(static_cast<int>(std::min<kernel::Tick>(deadline - now, 20)));
        else
            clock.sleep(static_cast<DWORD>(std::min<kernel::Tick>(deadline - now, 10)));
    }
    if (!(info->dwFlags & SHRG_RETURNCMD) && (info->dwFlags & SHRG_NOTIFYPARENT)) {
        // The parent hears of the gesture instead of the caller.
        if (HWND parent = GetParent(info->hwndClient))
            SendMessageW(parent, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(info->hwndClient),
                         MAKELPARAM(press.x, press.y));
    }
    return GN_CONTEXTMENU;
}
