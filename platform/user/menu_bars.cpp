// The bars of the shell's menu bar, one per window.
#include "platform/user/menu_bars.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/user/window.h"

namespace platform::user {

namespace {

struct InstalledBar {
    HWND window;
    const void* source;
    MenuBarContents contents;
};

struct MenuBars {
    std::recursive_mutex lock;
    std::vector<InstalledBar> bars; // in the order they were made
};

MenuBars& menu_bars()
{
    static MenuBars* bars = new MenuBars; // never destroyed
    return *bars;
}

const InstalledBar* bar_of(const MenuBars& bars, const Window* window)
{
    for (const InstalledBar& bar : bars.bars) {
        if (bar.window == window)
            return &bar;
    }
    return nullptr;
}

// From the active window up through its parents and owners to the first
// one with a bar.
const InstalledBar* shown_bar(const MenuBars& bars)
{
    for (const Window* window = window_tree().active; window != nullptr;
         window = window->parent != nullptr ? window->parent : window->owner) {
        if (const InstalledBar* bar = bar_of(bars, window))
            return bar;
    }
    return bars.bars.empty() ? nullptr : &bars.bars.back();
}

void paint_shown_bar(HDC dc, const RECT& rect)
{
    MenuBars& bars = menu_bars();
    std::lock_guard guard(bars.lock);
    const InstalledBar* bar = shown_bar(bars);
    if (bar != nullptr && bar->contents.paint)
        bar->contents.paint(dc, rect);
}

void tap_shown_bar(POINT point, bool down)
{
    MenuBarTapHandler handler;
    {
        MenuBars& bars = menu_bars();
        std::lock_guard guard(bars.lock);
        const InstalledBar* bar = shown_bar(bars);
        if (bar != nullptr)
            handler = bar->contents.tap;
    }
    if (handler) // outside the lock: a tap may make or remove bars
        handler(point, down);
}

} // namespace

void install_menu_bar(HWND window, const void* source, MenuBarContents contents)
{
    MenuBars& bars = menu_bars();
    {
        std::lock_guard guard(bars.lock);
        std::erase_if(bars.bars, [&](const InstalledBar& bar) { return bar.window == window; });
        bars.bars.push_back(InstalledBar{window, source, std::move(contents)});
    }
    // The shell draws and taps through the bars; installed every time, as
    // a windowing reset takes them away.
    set_menu_bar_painter(paint_shown_bar);
    set_menu_bar_tap_handler(tap_shown_bar);
    invalidate_shell_bars();
}

void remove_menu_bar(HWND window, const void* source)
{
    MenuBars& bars = menu_bars();
    {
        std::lock_guard guard(bars.lock);
        const auto made = [&](const InstalledBar& bar) { return bar.window == window && bar.source == source; };
        if (std::erase_if(bars.bars, made) == 0)
            return;
    }
    invalidate_shell_bars();
}

HWND shown_menu_bar_window()
{
    MenuBars& bars = menu_bars();
    std::lock_guard guard(bars.lock);
    const InstalledBar* bar = shown_bar(bars);
    return bar != nullptr ? bar->window : nullptr;
}

void forget_menu_bars()
{
    MenuBars& bars = menu_bars();
    std::lock_guard guard(bars.lock);
    bars.bars.clear();
}

} // namespace platform::user
