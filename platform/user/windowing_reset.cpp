/*
 * Tears the windowing down in a fixed order: windows, then classes and the active, focus and
 * capture pointers, then queues, timers, input state and screen pixels. Windows go first so that
 * whatever they post while being destroyed is cleared afterwards. The tree and the queues have
 * separate locks, which are not held together here.
 */
#include "platform/user/windowing_reset.h"

#include "platform/gdi/device_context.h"
#include "platform/user/input_state.h"
#include "platform/user/invalidation.h"
#include "platform/user/screen.h"
#include "platform/user/screen_layout.h"
#include "platform/user/system_parameters.h"
#include "platform/user/thread_queue.h"
#include "platform/user/timer_table.h"
#include "platform/user/window.h"

namespace platform::user {

void forget_stylus_state();
void forget_shell_state();
void forget_menu_bars();

void reset_windowing()
{
    WindowTree& tree = window_tree();
    // The front is read afresh on each turn, since destroying one window may remove others. A
    // window that refuses is erased from the list, or the loop would meet it for ever.
    for (;;) {
        Window* window = nullptr;
        {
            std::lock_guard guard(tree.lock);
            if (tree.topLevel.empty())
                break;
            window = tree.topLevel.front();
        }
        // Runs after the guard above has ended, so this loop does not hold tree.lock during the
        // destruction.
        if (!DestroyWindow(window)) {
            std::lock_guard guard(tree.lock); // another thread's window: forget it
            std::erase(tree.topLevel, window);
        }
    }
    {
        std::lock_guard guard(tree.lock);
        tree.classes.clear();
        tree.active = nullptr;
        tree.focus = nullptr;
        tree.capture = nullptr;
    }
    for (ThreadQueue* queue : all_queues()) {
        {
            std::lock_guard guard(kernel::waitMutex());
            queue->posted.clear();
            queue->quitPosted = false;
            ++queue->changeCount;
        }
    }
    kill_all_timers();
    reset_key_states();
    forget_stylus_state();
    forget_shell_state();
    forget_menu_bars();
    set_platform_type(PlatformType::PocketPc);
    gdi::set_screen_dpi(96);
    set_menu_bar_painter(nullptr);
    gdi::Bitmap& screen = screen_bitmap();
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x)
            screen.row32(y)[x] = gdi::Pixel{};
    }
    invalidate_screen(screen_layout().screen);
}

} // namespace platform::user
