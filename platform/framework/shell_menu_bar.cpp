// The menu bars SHCreateMenuBar makes: their buttons, images, layout,
// painting and taps.
#include "platform/framework/shell_menu_bar.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "platform/base/errors.h"
#include "platform/framework/resource_loaders.h"
#include "platform/framework/resources.h"
#include "platform/gdi/gdi.h"
#include "platform/user/menu.h"
#include "platform/user/menu_bars.h"
#include "platform/user/painting.h"
#include "platform/user/plain_style.h"
#include "platform/user/screen_layout.h"
#include "platform/user/windows.h"

namespace {

// Gives each menu bar a child window of no size and keeps the bar's buttons and image strips in a
// map keyed by that window. Toolbar messages to the window change the buttons and lay them out
// again. The shell paints and taps a bar through two callbacks that look it up by window each
// time, so a destroyed bar is simply not found. A tap only posts a message: a plain button's
// command goes to the owner, while a drop-down button's index comes back to the bar's own
// procedure, which opens the popup.
constexpr char16_t kBarClass[] = u"ShellMenuBar";
constexpr UINT kOpenMenuMessage = WM_USER + 0x200; // wParam: the button
// Split evenly: paint starts a button's contents 4 pixels in from its left edge and leaves 4 at
// its right.
constexpr int kPadding = 8;
// Keeps a button with neither image nor text 24 pixels wide, so that it can still be tapped.
constexpr int kEmptyButtonWidth = 16 + kPadding;
constexpr int kSeparatorWidth = 6;
// The two handheld sizes are lower bounds in the checks below, so callers may pass either that
// size or the size of the record declared here.
constexpr DWORD kDeviceInfoSize = 36;      // SHMENUBARINFO on the handheld
constexpr UINT kDeviceButtonInfoSize = 32; // TBBUTTONINFO on the handheld

// A run of images from one bitmap, side by side.
struct ImageStrip {
    // Owned by the bar and deleted in its destructor; the strip itself frees nothing, so it can be
    // moved about in the vector.
    HBITMAP bitmap;
    // The number of the strip's first image, counted across all the bar's strips. After a strip of
    // 3 images the next one has first = 3, so image 4 is the second picture in it.
    int first;
    int count;
    int width;
    int height;
};

// The state of one bar, held in the map from SHCreateMenuBar until its window gets WM_DESTROY. The
// order of the buttons is their order on the screen, and a position in the vector is what
// TB_INSERTBUTTON and TB_DELETEBUTTON take.
struct ShellMenuBar {
    HWND window = nullptr;
    HWND owner = nullptr;
    std::vector<platform::framework::MenuBarButton> buttons;
    std::vector<ImageStrip> images;
    // An index into buttons, or -1 when no popup is open; paint draws that button pressed.
    int openButton = -1; // the drop-down button whose popup is open

    ~ShellMenuBar()
    {
        for (const ImageStrip& strip : images)
            ::DeleteObject(strip.bitmap);
    }

    // Gives null for a number outside every strip. That covers I_IMAGENONE, which is negative, and
    // the numbers given to the resource's buttons before CommandBar_AddBitmap has supplied their
    // pictures.
    const ImageStrip* strip_of(int image) const
    {
        for (const ImageStrip& strip : images) {
            if (image >= strip.first && image < strip.first + strip.count)
                return &strip;
        }
        return nullptr;
    }
    // Strips are appended with first equal to the count so far, so the end of the last one is the
    // total.
    int image_count() const { return images.empty() ? 0 : images.back().first + images.back().count; }
    bool shown() const { return ::IsWindowVisible(window) != FALSE; }
    // Used by both lay_out and paint, so that the room measured for a button matches what is drawn
    // in it. Text without TBSTYLE_AUTOSIZE is stored but takes no room.
    static bool shows_text(const platform::framework::MenuBarButton& button)
    {
        return (button.style & TBSTYLE_AUTOSIZE) && !button.text.empty();
    }

    void lay_out();
    void paint(HDC dc, const RECT& bar) const;
    void tap(POINT point, bool down);
    void open_menu(int index);
    LRESULT set_button_info(int command, const TBBUTTONINFOW* info);
};

// The bars by window; the UI thread makes and destroys them, the screen's
// refresh paints them.
std::recursive_mutex g_barsLock;
// Callers hold g_barsLock for as long as they use the map.
std::map<HWND, std::unique_ptr<ShellMenuBar>>& bars()
{
    static auto* made = new std::map<HWND, std::unique_ptr<ShellMenuBar>>; // never destroyed
    return *made;
}

// Null for a window that is not in the map, which includes a bar's own window before
// SHCreateMenuBar has registered it and after WM_DESTROY. The pointer lasts only until that
// message, so code that lets other handlers run must look the bar up again.
ShellMenuBar* bar_of(HWND window)
{
    std::lock_guard guard(g_barsLock);
    auto found = bars().find(window);
    return found != bars().end() ? found->second.get() : nullptr;
}

// Places the buttons from left to right, starting at 0, and asks for a repaint. It has to run
// after every change to the buttons or images, because paint and tap use the stored rectangles and
// measure nothing. A button with a 16 pixel image and 30 pixels of text is 16 + 4 + 30 + 8 = 58
// wide.
void ShellMenuBar::lay_out()
{
    const int height = platform::user::screen_layout().menuBar.bottom - platform::user::screen_layout().menuBar.top;
    // Needed only to measure text, with the same font that paint draws it in.
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, platform::user::plain::ui_font(true));
    int x = 0;
    for (platform::framework::MenuBarButton& button : buttons) {
        if (button.state & TBSTATE_HIDDEN) {
            // An empty rectangle contains no point, and this is what keeps tap from hitting a
            // hidden button: tap does not test the hidden state itself.
            button.rect = RECT{};
            continue;
        }
        int width = 0;
        if (button.style & TBSTYLE_SEP) {
            width = kSeparatorWidth;
        } else {
            const ImageStrip* strip = strip_of(button.image);
            if (strip != nullptr)
                width += strip->width;
            if (shows_text(button)) {
                SIZE extent{0, 0};
                ::GetTextExtentPoint32W(screen, button.text.c_str(), static_cast<int>(button.text.size()), &extent);
                // The gap of 4 is added only after an image, as paint does when it moves on to the
                // text.
                width += (strip != nullptr ? 4 : 0) + extent.cx;
            }
            width = width == 0 ? kEmptyButtonWidth : width + kPadding;
        }
        button.rect = RECT{x, 0, x + width, height};
        x += width;
    }
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    platform::user::invalidate_shell_bars();
}

void ShellMenuBar::paint(HDC dc, const RECT& bar) const
{
    using namespace platform::user::plain;
    if (!shown())
        return;
    fill(dc, bar, kFace);
    // The top row of pixels is the bar's border; each button's rectangle is lowered by one below
    // so that a pressed fill does not cover it.
    fill(dc, RECT{bar.left, bar.top, bar.right, bar.top + 1}, kFrame);
    HDC source = ::CreateCompatibleDC(dc);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const platform::framework::MenuBarButton& button = buttons[i];
        if ((button.state & TBSTATE_HIDDEN) || (button.style & TBSTYLE_SEP))
            continue;
        const bool enabled = (button.state & TBSTATE_ENABLED) != 0;
        // A checked button looks the same as a pressed one or one whose popup is open.
        const bool down = openButton == static_cast<int>(i) || (button.state & (TBSTATE_PRESSED | TBSTATE_CHECKED));
        RECT rect = button.rect;
        rect.top += 1;
        if (down)
            fill(dc, rect, kPressed);
        int x = rect.left + kPadding / 2;
        // The source column is the image's place within its strip times the width: image 4 of a
        // strip that starts at 3 and is 16 wide is copied from x = 16. A disabled image is
        // combined with the background by SRCAND, so its white parts show the bar's face.
        if (const ImageStrip* strip = strip_of(button.image)) {
            HGDIOBJ old = ::SelectObject(source, strip->bitmap);
            const int y = rect.top + (rect.bottom - rect.top - strip->height) / 2;
            ::BitBlt(dc, x, y, strip->width, strip->height, source, (button.image - strip->first) * strip->width, 0,
                     enabled ? SRCCOPY : SRCAND);
            ::SelectObject(source, old);
            x += strip->width + 4;
        }
        if (shows_text(button)) {
            // Pressed takes precedence over disabled, so grey text appears only on a button that
            // is not down.
            const COLORREF colour = down ? kPressedText : enabled ? kText : kGrayText;
            draw_text(dc, button.text.c_str(), RECT{x, rect.top, rect.right - kPadding / 2, rect.bottom},
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE, colour, ui_font(true));
        }
    }
    ::DeleteDC(source);
}

// Acts when the pen goes down and ignores its release.
void ShellMenuBar::tap(POINT point, bool down)
{
    if (!down || !shown())
        return;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const platform::framework::MenuBarButton& button = buttons[i];
        if ((button.style & TBSTYLE_SEP) || !::PtInRect(&button.rect, point))
            continue;
        // A disabled button uses up the tap without posting anything.
        if (!(button.state & TBSTATE_ENABLED))
            return;
        // Both go through the queues: the shell's input handling has
        // returned by the time the owner hears of the tap.
        if (button.style & TBSTYLE_DROPDOWN)
            ::PostMessageW(window, kOpenMenuMessage, static_cast<WPARAM>(i), 0);
        else
            ::PostMessageW(owner, WM_COMMAND, MAKEWPARAM(button.command, 0), reinterpret_cast<LPARAM>(window));
        return;
    }
}

// The index was posted by tap, and the buttons may have changed before it arrived, so the range,
// the style and the menu handle are all checked again here.
void ShellMenuBar::open_menu(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= buttons.size())
        return;
    const platform::framework::MenuBarButton& button = buttons[static_cast<std::size_t>(index)];
    HMENU popup = reinterpret_cast<HMENU>(button.data);
    if (!(button.style & TBSTYLE_DROPDOWN) || !::IsMenu(popup))
        return;
    // Copied now because the messages sent below can rebuild the buttons or delete this object,
    // after which neither the button reference nor the members may be read.
    const int left = button.rect.left;
    HWND self = window;
    openButton = index;
    platform::user::invalidate_shell_bars();
    ::SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                   MAKELPARAM(static_cast<WORD>(button.command), 0));
    // The owner may have rebuilt the bar or destroyed the popup meanwhile.
    if (bar_of(self) != this || !::IsMenu(popup))
        return;
    // TPM_RETURNCMD makes the call return the chosen id, or 0 when the popup is dismissed. The
    // bottom alignment puts the popup's lower edge at the top of the menu bar.
    const UINT chosen =
        static_cast<UINT>(::TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                                             left, platform::user::screen_layout().menuBar.top, owner, nullptr));
    // Tracking handles messages while the popup is open, so the bar may be gone; the members are
    // touched only if it is still the registered one.
    if (bar_of(self) != this)
        return;
    openButton = -1;
    platform::user::invalidate_shell_bars();
    // lParam is 0 for a menu item, whereas a tapped button's WM_COMMAND carries the bar's window
    // there.
    if (chosen != 0)
        ::PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

// Changes the first button with the given command, and only the fields named in dwMask. Once
// TBIF_COMMAND has changed the command, later calls must use the new one. Returns FALSE, with
// nothing changed, for a null or short record or an unknown command.
LRESULT ShellMenuBar::set_button_info(int command, const TBBUTTONINFOW* info)
{
    if (info == nullptr || info->cbSize < kDeviceButtonInfoSize)
        return FALSE;
    auto found = std::find_if(buttons.begin(), buttons.end(),
                              [&](const platform::framework::MenuBarButton& b) { return b.command == command; });
    if (found == buttons.end())
        return FALSE;
    if (info->dwMask & TBIF_IMAGE)
        found->image = info->iImage;
    // Null text clears the button's text; otherwise it is copied up to its terminator, and cchText
    // is not consulted.
    if (info->dwMask & TBIF_TEXT)
        found->text = info->pszText != nullptr ? std::u16string(info->pszText) : std::u16string();
    if (info->dwMask & TBIF_STATE)
        found->state = info->fsState;
    if (info->dwMask & TBIF_STYLE)
        found->style = info->fsStyle;
    if (info->dwMask & TBIF_LPARAM)
        found->data = info->lParam;
    if (info->dwMask & TBIF_COMMAND)
        found->command = info->idCommand;
    lay_out();
    return TRUE;
}

// A button's text: iString points to it. Values that are no address (the
// string indices of other toolbars) give none.
std::u16string text_of(INT_PTR string)
{
    if (string == 0 || IS_INTRESOURCE(reinterpret_cast<LPCWSTR>(string)))
        return std::u16string();
    return std::u16string(reinterpret_cast<LPCWSTR>(string));
}

LRESULT bar_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ShellMenuBar* bar = bar_of(window);
    if (bar == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case TB_INSERTBUTTON: {
        const auto* record = reinterpret_cast<const TBBUTTON*>(lParam);
        if (record == nullptr)
            return FALSE;
        platform::framework::MenuBarButton button;
        button.image = record->iBitmap;
        button.command = record->idCommand;
        button.state = record->fsState;
        button.style = record->fsStyle;
        button.data = record->dwData;
        button.text = text_of(record->iString);
        // A position past the end appends: with 3 buttons, 10 becomes 3, and so does -1, which is
        // a very large number as a WPARAM.
        const std::size_t at = std::min<std::size_t>(wParam, bar->buttons.size());
        bar->buttons.insert(bar->buttons.begin() + static_cast<std::ptrdiff_t>(at), std::move(button));
        bar->lay_out();
        return TRUE;
    }
    case TB_DELETEBUTTON:
        if (wParam >= bar->buttons.size())
            return FALSE;
        bar->buttons.erase(bar->buttons.begin() + static_cast<std::ptrdiff_t>(wParam));
        bar->lay_out();
        return TRUE;
    case TB_BUTTONCOUNT: return static_cast<LRESULT>(bar->buttons.size());
    case TB_SETBUTTONINFO:
        return bar->set_button_info(static_cast<int>(wParam), reinterpret_cast<const TBBUTTONINFOW*>(lParam));
    case kOpenMenuMessage: bar->open_menu(static_cast<int>(wParam)); return 0;
    case WM_SHOWWINDOW: platform::user::invalidate_shell_bars(); break;
    case WM_DESTROY: {
        // The shell has to drop the bar before the object is freed; the same owner and bar pointer
        // were given to install_menu_bar.
        platform::user::remove_menu_bar(bar->owner, bar);
        // Takes the object out under the lock and frees it at the return, once the lock is
        // released. The bar pointer must not be used after that.
        std::unique_ptr<ShellMenuBar> gone;
        {
            std::lock_guard guard(g_barsLock);
            auto found = bars().find(window);
            gone = std::move(found->second);
            bars().erase(found);
        }
        return 0;
    }
    default: break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

bool register_bar_class()
{
    WNDCLASSW type{};
    type.lpfnWndProc = bar_procedure;
    type.lpszClassName = kBarClass;
    // A class that is already registered counts as success, since each new bar calls this.
    return ::RegisterClassW(&type) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

BOOL SHCreateMenuBar(SHMENUBARINFO* info)
{
    if (info == nullptr || info->cbSize < kDeviceInfoSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Cleared before the remaining checks, so that a failure from here on leaves it null.
    info->hwndMB = nullptr;
    if (!::IsWindow(info->hwndParent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const auto& toolbars = platform::framework::resources().toolbars;
    auto resource = toolbars.find(info->nToolBarId);
    if (resource == toolbars.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return FALSE;
    }
    if (!register_bar_class())
        return FALSE;
    // Taking no room in its parent: the shell draws it in the menu bar.
    HWND window = ::CreateWindowExW(0, kBarClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, info->hwndParent, nullptr,
                                    nullptr, nullptr);
    if (window == nullptr)
        return FALSE;
    auto made = std::make_unique<ShellMenuBar>();
    ShellMenuBar* bar = made.get();
    bar->window = window;
    bar->owner = info->hwndParent;
    int image = 0;
    for (UINT command : resource->second.buttons) {
        platform::framework::MenuBarButton button;
        if (command == 0) {
            button.style = TBSTYLE_SEP;
        } else {
            button.command = static_cast<int>(command);
            // Images are numbered over the real buttons only: commands 101, 0, 102 get images 0,
            // none and 1.
            button.image = image++;
            button.state = TBSTATE_ENABLED;
        }
        bar->buttons.push_back(button);
    }
    {
        std::lock_guard guard(g_barsLock);
        // Moving the unique_ptr into the map does not move the object, so the plain pointer stays
        // good for the calls below.
        bars()[window] = std::move(made);
    }
    bar->lay_out();
    // Both callbacks capture the window and not the bar, so a call that comes after the bar is
    // gone finds nothing and does nothing.
    platform::user::install_menu_bar(bar->owner, bar,
                                     {[window](HDC dc, const RECT& rect) {
                                          if (ShellMenuBar* shown = bar_of(window))
                                              shown->paint(dc, rect);
                                      },
                                      [window](POINT point, bool down) {
                                          if (ShellMenuBar* shown = bar_of(window))
                                              shown->tap(point, down);
                                      }});
    info->hwndMB = window;
    return TRUE;
}

// The result is the number to add to a picture's place in this bitmap to get its iBitmap: with 3
// images already there, 2 new ones become 3 and 4. The count and size are taken as given and not
// compared with the bitmap.
int CommandBar_AddBitmap(HWND window, HINSTANCE instance, int bitmapId, int imageCount, int imageWidth, int imageHeight)
{
    ShellMenuBar* bar = bar_of(window);
    if (bar == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    if (imageCount <= 0 || imageWidth <= 0 || imageHeight <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    HBITMAP bitmap = ::LoadBitmapW(instance, MAKEINTRESOURCE(bitmapId));
    if (bitmap == nullptr)
        return -1;
    const int first = bar->image_count();
    bar->images.push_back(ImageStrip{bitmap, first, imageCount, imageWidth, imageHeight});
    // Buttons that already refer to the new numbers get wider now that their images exist.
    bar->lay_out();
    return first;
}

// Returns a copy, so changing it does not affect the bar.
std::vector<platform::framework::MenuBarButton> platform::framework::menu_bar_buttons(HWND window)
{
    ShellMenuBar* bar = bar_of(window);
    return bar != nullptr ? bar->buttons : std::vector<MenuBarButton>();
}
