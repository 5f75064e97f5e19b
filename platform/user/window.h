// The window object behind a window handle, and the window tree: the
// registered classes, the live windows, the top-level z-order, and the
// global input state (active window, focus, capture).
//
// Windows belong to the thread that created them and are changed only by
// it. The tree lock guards what other threads look at: the set of live
// windows (a handle check), a window's queue, and the top-level list that a
// broadcast walks. Window procedures are never called with the lock held.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/base/types.h"
#include "platform/gdi/region.h"
#include "platform/user/windows.h"

namespace platform::user {

class ThreadQueue;

struct WindowClass {
    std::u16string name;
    WNDCLASSW info{}; // lpszClassName points at name
};

class Window {
public:
    const WindowClass* windowClass = nullptr;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::u16string text;
    HINSTANCE instance = nullptr;
    UINT_PTR menuOrId = 0; // a child's control id
    LONG_PTR userData = 0;
    std::map<int, LONG_PTR> extraValues; // SetWindowLong values within the class's extra bytes

    Window* parent = nullptr;      // the parent of a child window
    Window* owner = nullptr;       // the owner of a top-level window
    std::vector<Window*> children; // z-order, topmost first
    RECT rect{};                   // screen coordinates at top level, else the parent's client coordinates
    ThreadQueue* queue = nullptr;

    // The part of the client area the next WM_PAINT repaints, in client
    // coordinates, and whether it is erased first.
    gdi::RectangleSet updateRegion;
    bool needsErase = false;

    bool destroying = false;

    bool is_child() const { return parent != nullptr; }
    bool visible() const { return (style & WS_VISIBLE) != 0; }
    bool enabled() const { return (style & WS_DISABLED) == 0; }
    HWND handle() { return this; }
    int border() const { return (style & WS_BORDER) ? 1 : 0; }
    LONG width() const { return rect.right - rect.left; }
    LONG height() const { return rect.bottom - rect.top; }
    // The client area in client coordinates.
    RECT client_rect() const;
};

// The global state of the windowing. Created on first use and never
// destroyed, so windows, timers and broadcasts work from static
// construction to static destruction.
struct WindowTree {
    std::recursive_mutex lock;
    std::vector<std::unique_ptr<WindowClass>> classes;
    std::vector<Window*> live;     // every window not yet destroyed
    std::vector<Window*> topLevel; // z-order, topmost first
    Window* active = nullptr;
    Window* focus = nullptr;
    Window* capture = nullptr;
};

WindowTree& window_tree();

// SetWindowPos flags the platform adds to WM_WINDOWPOSCHANGED when the
// client area did not change size or place; DefWindowProc then sends no
// WM_SIZE or WM_MOVE.
constexpr UINT kNoClientSize = 0x0800;
constexpr UINT kNoClientMove = 0x1000;

// The deepest shown window under a screen point, or null; a disabled
// window there takes nothing, and null comes back for it too.
Window* window_for_input_at(POINT screenPoint);

// The window behind a handle, or null (with ERROR_INVALID_WINDOW_HANDLE)
// when the handle names no live window.
Window* window_from_handle(HWND handle);
// The same, without touching the last error.
Window* live_window(HWND handle);

// Calls the window's procedure: directly on its own thread, through the
// owning thread's queue from another thread.
LRESULT call_window_procedure(Window* window, UINT message, WPARAM wParam, LPARAM lParam);

// Is the window and every ancestor visible?
bool is_shown(const Window* window);
// The window's top-level ancestor (itself at top level).
Window* top_level_of(Window* window);
// The client area's origin in screen coordinates.
POINT client_origin_on_screen(const Window* window);
// The window's rectangle in screen coordinates.
RECT window_rect_on_screen(const Window* window);
// Raises a top-level window to the top of the z-order, with the windows it
// owns above it.
void raise_top_level(Window* window);

// Activation and focus, sending WM_ACTIVATE, WM_KILLFOCUS and WM_SETFOCUS.
void activate_window(Window* window);
// Gives the activation away when the active window goes (hidden, disabled
// or destroyed): to the preferred window when it can take it, else to the
// topmost shown and enabled top-level window, else to none.
void activate_fallback(Window* preferred);
// Forgets a window that is being destroyed in the input state.
void forget_in_input_state(Window* window);

} // namespace platform::user
