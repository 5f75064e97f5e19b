// The handheld shell's services: the input panel, the Done button of the
// title bar, tap-and-hold recognition, opening a web address in the
// browser, and the input method context.
#pragma once

#include <functional>
#include <string>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/base/types.h"

// The input panel ----------------------------------------------------------

enum SIPSTATE { SIP_UP = 0, SIP_DOWN, SIP_FORCEDOWN, SIP_UNCHANGED, SIP_INPUTDIALOG };

#define SPI_SETSIPINFO 224
#define SPI_GETSIPINFO 225
#define SIPF_OFF 0x00000000
#define SIPF_ON 0x00000001
#define SIPF_DOCKED 0x00000002
#define SIPF_LOCKED 0x00000004

struct SIPINFO {
    DWORD cbSize;
    DWORD fdwFlags;
    RECT rcVisibleDesktop;
    RECT rcSipRect;
    DWORD dwImDataSize;
    void* pvImData;
};

// Raises or lowers the input panel; a change is broadcast to the top-level
// windows as WM_SETTINGCHANGE with SPI_SETSIPINFO, and the work area left
// visible shrinks by the panel's height while it is up.
BOOL SHSipPreference(HWND window, SIPSTATE state);
// SPI_GETSIPINFO fills the record (its cbSize at least 48 bytes: the
// fields before pvImData); SPI_SETSIPINFO raises or lowers the panel by
// SIPF_ON of the record.
BOOL SHSipInfo(UINT action, UINT parameter, void* info, UINT iniFlags);

// The Done button --------------------------------------------------------------

#define SHDB_SHOW 0x0001
#define SHDB_HIDE 0x0002
#define SHDB_SHOWCANCEL 0x0004

// Shows or hides the "ok" button in the title bar for the window; tapping
// it posts WM_COMMAND with IDOK to the window.
BOOL SHDoneButton(HWND window, DWORD state);

// Tap-and-hold ------------------------------------------------------------------

#define SHRG_RETURNCMD 0x00000001
#define SHRG_NOTIFYPARENT 0x00000002
#define SHRG_LONGDELAY 0x00000008
#define GN_CONTEXTMENU 1000

struct SHRGINFO {
    DWORD cbSize;
    HWND hwndClient;
    POINT ptDown;
    DWORD dwFlags;
};
using PSHRGINFO = SHRGINFO*;

// cbSize: 20 (the device's record) or more.
// Called while handling WM_LBUTTONDOWN: waits while the stylus stays down
// and still; GN_CONTEXTMENU when it was held long enough, 0 when it was
// lifted or moved first (its messages stay queued).
DWORD SHRecognizeGesture(SHRGINFO* info);

// Opening documents -------------------------------------------------------------

#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SEE_MASK_FLAG_NO_UI 0x00000400
#define SE_ERR_NOASSOC 31
#define SE_ERR_FNF 2

struct SHELLEXECUTEINFOW {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    void* lpIDList;
    LPCWSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;
};
using SHELLEXECUTEINFO = SHELLEXECUTEINFOW;
using LPSHELLEXECUTEINFOW = SHELLEXECUTEINFOW*;
using LPSHELLEXECUTEINFO = SHELLEXECUTEINFOW*;

// Only the browser is known: verb "open" (or none) of "iexplore.exe" with
// an http or https address as its parameters opens the address in the
// host's browser, the address handed over as one argument and never
// through a shell. Anything else fails (ERROR_NO_ASSOCIATION-like
// hInstApp SE_ERR_NOASSOC). No process handle is returned.
BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);
inline BOOL ShellExecuteEx(SHELLEXECUTEINFOW* info) { return ShellExecuteExW(info); }

// The input method --------------------------------------------------------------

using HIMC = void*;
#define GCS_RESULTSTR 0x0800
#define IMM_ERROR_GENERAL (-2)

// A window's context. Nothing is ever being composed here: the only string
// a context has is the result that the input method (the input panel, or a
// test) last gave to its window.
HIMC ImmGetContext(HWND window);
BOOL ImmReleaseContext(HWND window, HIMC context);
// GCS_RESULTSTR: with a buffer size of 0 the result's size in bytes, else
// the bytes copied (whole characters, as many as fit). Other strings are
// empty (0); a null context is IMM_ERROR_GENERAL.
LONG ImmGetCompositionStringW(HIMC context, DWORD index, void* buffer, DWORD bufferBytes);

namespace platform::user {

// Whether the input panel is up, and what SHDoneButton last asked for a
// window (SHDB_HIDE when never).
bool input_panel_up();
DWORD done_button_state(HWND window);

// What opens web addresses (xdg-open in the program); tests install their
// own. It gets an http or https address, checked, and answers whether the
// browser started.
using UrlOpener = std::function<bool(const std::string& url)>;
UrlOpener set_url_opener(UrlOpener opener);

// The input method's result text for the focus window (the active window
// when nothing has the focus): kept as its context's result string and
// announced with WM_IME_COMPOSITION (lParam GCS_RESULTSTR), posted. False
// when no window takes it.
bool deliver_input_method_result(const std::u16string& text);

// The shell's part of a tap in its bars (screen coordinates); true when
// the shell took it.
bool shell_takes_stylus_down(POINT screenPoint);
// The handler of taps in the menu bar (the frame's command bar); it gets
// bar coordinates, and true for the stylus going down, false for it
// leaving.
using MenuBarTapHandler = std::function<void(POINT barPoint, bool down)>;
void set_menu_bar_tap_handler(MenuBarTapHandler handler);

} // namespace platform::user
