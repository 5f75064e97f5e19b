// The input panel, the Done button, the browser and the input method.
#include "platform/user/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "platform/base/errors.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/screen.h"
#include "platform/user/screen_layout.h"
#include "platform/user/window.h"
#include "platform/user/window_classes.h"

extern char** environ;

namespace platform::user {

namespace {

// The state shared by the whole process. `lock` guards it and is not recursive, so nothing that
// may come back into these functions is called while it is held.
struct ShellState {
    std::mutex lock;
    bool inputPanelUp = false;
    std::map<HWND, DWORD> doneButtons;
    UrlOpener urlOpener;
    MenuBarTapHandler menuBarTaps;
    // The input method's last result and the window it went to.
    HWND resultWindow = nullptr;
    std::u16string resultText;
    bool menuBarHasStylus = false;
};

ShellState& shell()
{
    static ShellState* state = new ShellState; // never destroyed
    return *state;
}

// True means that the process was started, not that a page opened. The arguments go to it as an
// array, so no shell reads the address.
bool open_with_xdg_open(const std::string& url)
{
    const char* arguments[] = {"xdg-open", url.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
        return false;
    // Collecting the exit status keeps the ended child from staying behind as a zombie.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach(); // nothing waits for the browser
    return true;
}

// Keeps the low byte of each character, so it is exact only for text that `is_web_address` has
// accepted.
std::string narrow(std::u16string_view text)
{
    std::string result;
    for (char16_t c : text)
        result.push_back(static_cast<char>(c));
    return result;
}

// An address the browser may get: http or https, printable ASCII only, so
// nothing in it can pass for an option or a second argument.
bool is_web_address(std::u16string_view url)
{
    auto starts = [&](std::u16string_view prefix) {
        return url.size() > prefix.size() && same_name_ignoring_case(url.substr(0, prefix.size()), prefix);
    };
    if (!starts(u"http://") && !starts(u"https://"))
        return false;
    for (char16_t c : url) {
        if (c <= 0x20 || c >= 0x7f)
            return false;
    }
    return true;
}

// Only a real change is broadcast, so a window that answers the message by asking for the same
// state again starts no endless round. The inner block releases the lock before posting.
void set_input_panel(bool up)
{
    {
        ShellState& state = shell();
        std::lock_guard guard(state.lock);
        if (state.inputPanelUp == up)
            return;
        state.inputPanelUp = up;
    }
    PostMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
}

// The button belongs to the active window alone: another window's request is remembered but has no
// effect until that window is active. Null when the active window never asked for the button or
// last hid it.
Window* done_button_window()
{
    ShellState& state = shell();
    std::lock_guard guard(state.lock);
    Window* active = window_tree().active;
    auto found = state.doneButtons.find(active);
    return found != state.doneButtons.end() && (found->second & (SHDB_SHOW | SHDB_SHOWCANCEL)) ? active : nullptr;
}

} // namespace

bool input_panel_up()
{
    std::lock_guard guard(shell().lock);
    return shell().inputPanelUp;
}

DWORD done_button_state(HWND window)
{
    ShellState& state = shell();
    std::lock_guard guard(state.lock);
    auto found = state.doneButtons.find(window);
    return found == state.doneButtons.end() ? SHDB_HIDE : found->second;
}

// Hands back the previous opener so that a caller can restore it; an empty one brings back
// xdg-open.
UrlOpener set_url_opener(UrlOpener opener)
{
    ShellState& state = shell();
    std::lock_guard guard(state.lock);
    UrlOpener previous = std::move(state.urlOpener);
    state.urlOpener = std::move(opener);
    return previous;
}

void set_menu_bar_tap_handler(MenuBarTapHandler handler)
{
    ShellState& state = shell();
    std::lock_guard guard(state.lock);
    state.menuBarTaps = std::move(handler);
}

bool shell_takes_stylus_down(POINT point)
{
    if (PtInRect(&screen_layout().titleBar, point)) {
        // The whole title bar takes the tap, even where there is no button, so it never reaches a
        // window below. The command is posted, so the window handles it later from its queue.
        Window* window = done_button_window();
        if (window != nullptr && PtInRect(&screen_layout().doneButton, point))
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        return true;
    }
    if (PtInRect(&screen_layout().menuBar, point)) {
        // Copied under the lock and called after its release: the handler may itself call
        // functions here that take the lock.
        MenuBarTapHandler handler;
        {
            std::lock_guard guard(shell().lock);
            handler = shell().menuBarTaps;
        }
        // In the default layout the menu bar starts at y = 294, so a tap at (100, 300) reaches the
        // handler as (100, 6).
        if (handler)
            handler(POINT{point.x - screen_layout().menuBar.left, point.y - screen_layout().menuBar.top}, true);
        return true;
    }
    return false;
}

// The point is not tested against the menu bar, since a stylus put down there may be lifted
// elsewhere. The handler must therefore accept points outside the bar: a lift at y = 200 in the
// default layout arrives as -94.
void shell_stylus_up(POINT point)
{
    MenuBarTapHandler handler;
    {
        std::lock_guard guard(shell().lock);
        handler = shell().menuBarTaps;
    }
    if (handler)
        handler(POINT{point.x - screen_layout().menuBar.left, point.y - screen_layout().menuBar.top}, false);
}

// Resets silently: no window is told that the panel went down. An installed URL opener stays in
// place.
void forget_shell_state()
{
    ShellState& state = shell();
    std::lock_guard guard(state.lock);
    state.inputPanelUp = false;
    state.doneButtons.clear();
    state.menuBarTaps = nullptr;
    state.resultWindow = nullptr;
    state.resultText.clear();
}

bool deliver_input_method_result(const std::u16string& text)
{
    HWND target = GetFocus();
    if (target == nullptr)
        target = GetActiveWindow();
    if (target == nullptr)
        return false;
    {
        // Stored before the message is posted, so the window finds the text when it handles it.
        // Only one result is kept, and a later delivery replaces it.
        ShellState& state = shell();
        std::lock_guard guard(state.lock);
        state.resultWindow = target;
        state.resultText = text;
    }
    return PostMessageW(target, WM_IME_COMPOSITION, 0, GCS_RESULTSTR) != FALSE;
}

// For the title bar painter.
bool done_button_shown() { return done_button_window() != nullptr; }

} // namespace platform::user

using namespace platform::user;

BOOL SHSipPreference(HWND, SIPSTATE state)
{
    switch (state) {
    case SIP_UP:
    case SIP_INPUTDIALOG: set_input_panel(true); return TRUE;
    case SIP_DOWN:
    case SIP_FORCEDOWN: set_input_panel(false); return TRUE;
    // Succeeds without touching the panel or telling any window.
    case SIP_UNCHANGED: return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

BOOL SHSipInfo(UINT action, UINT, void* data, UINT)
{
    auto* info = static_cast<SIPINFO*>(data);
    // The record's fields before pvImData take 44 bytes; a caller's size of
    // 48 is the record without the wider pointer of this host.
    if (info == nullptr || info->cbSize < 48) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Only SIPF_ON of the record counts here; its rectangles are not read.
    if (action == SPI_SETSIPINFO) {
        set_input_panel((info->fdwFlags & SIPF_ON) != 0);
        return TRUE;
    }
    if (action != SPI_GETSIPINFO) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const bool up = input_panel_up();
    info->fdwFlags = SIPF_DOCKED | (up ? SIPF_ON : 0);
    const ScreenLayout& layout = screen_layout();
    // In the default layout the panel's top is 294 - 80 = 214. The panel's rectangle is given even
    // while it is down; the visible desktop ends at 214 while it is up and at 294 otherwise.
    const int panelTop = layout.menuBar.top - layout.inputPanelHeight;
    info->rcVisibleDesktop = layout.workArea;
    info->rcSipRect = RECT{0, panelTop, layout.width, layout.menuBar.top};
    if (up)
        info->rcVisibleDesktop.bottom = panelTop;
    info->dwImDataSize = 0;
    // A record of 48 bytes may end before this field, so it is written only when the caller's size
    // covers it.
    if (info->cbSize >= sizeof(SIPINFO))
        info->pvImData = nullptr;
    return TRUE;
}

BOOL SHDoneButton(HWND window, DWORD state)
{
    if (live_window(window) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    {
        ShellState& shellState = shell();
        std::lock_guard guard(shellState.lock);
        shellState.doneButtons[window] = state;
    }
    // Called after the lock is released, because `done_button_shown`, which the title bar painter
    // uses, takes it too.
    invalidate_shell_bars();
    return TRUE;
}

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info)
{
    if (info == nullptr || info->cbSize < 60) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Cleared before the checks, so a failed call leaves no old handle behind either.
    info->hProcess = nullptr;
    const bool open = info->lpVerb == nullptr || same_name_ignoring_case(info->lpVerb, u"open");
    const bool browser = info->lpFile != nullptr && same_name_ignoring_case(info->lpFile, u"iexplore.exe");
    // Missing parameters become an empty address, which fails the check below like any other text
    // that is no web address.
    const std::u16string_view url = info->lpParameters ? info->lpParameters : u"";
    if (!open || !browser || !is_web_address(url)) {
        info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(SE_ERR_NOASSOC));
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Copied so that the opener runs without the lock; it may be slow or install another opener.
    UrlOpener opener;
    {
        std::lock_guard guard(shell().lock);
        opener = shell().urlOpener;
    }
    const std::string address = narrow(url);
    const bool started = opener ? opener(address) : open_with_xdg_open(address);
    if (!started) {
        info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(SE_ERR_FNF));
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(33)); // above 32: success
    return TRUE;
}

// The context is the window's handle itself, so there is nothing to allocate or free, and the
// result's window can be compared with it directly.
HIMC ImmGetContext(HWND window) { return live_window(window) != nullptr ? reinterpret_cast<HIMC>(window) : nullptr; }

BOOL ImmReleaseContext(HWND, HIMC context) { return context != nullptr ? TRUE : FALSE; }

LONG ImmGetCompositionStringW(HIMC context, DWORD index, void* buffer, DWORD bufferBytes)
{
    if (context == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return IMM_ERROR_GENERAL;
    }
    if (index != GCS_RESULTSTR)
        return 0; // nothing is ever being composed
    ShellState& state = shell();
    std::lock_guard guard(state.lock);
    // A result given to another window is not shown to this one: it reads as empty.
    if (reinterpret_cast<HIMC>(state.resultWindow) != context)
        return 0;
    const DWORD bytes = static_cast<DWORD>(state.resultText.size() * sizeof(char16_t));
    // The size leaves out a terminator: two characters give 4. Asking for it does not use up the
    // result, so a second call can fetch the text.
    if (bufferBytes == 0)
        return static_cast<LONG>(bytes);
    if (buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return IMM_ERROR_GENERAL;
    }
    // Whole characters only: a buffer of an odd size gets one byte less.
    const DWORD copied = std::min(bytes, bufferBytes & ~DWORD{1});
    // No terminator is written. A result of 6 bytes and a buffer of 5 copy 4 bytes, two whole
    // characters.
    std::memcpy(buffer, state.resultText.data(), copied);
    return static_cast<LONG>(copied);
}
