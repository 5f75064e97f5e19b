/*
 * Shows a message box as a popup window and runs a nested message loop until it has an answer. The
 * presenter measures the text, creates the window, ties a BoxState on its own stack to it through
 * the window's user data, and disables the owner. The window procedure paints from that state and
 * writes the chosen button id into it; a non-zero answer ends the loop. The owner is then enabled
 * again and the window cut off from the state before it is destroyed.
 */
#include "platform/user/message_box_window.h"

#include <algorithm>

#include "platform/base/colour.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/painting.h"
#include "platform/user/screen_layout.h"
#include "platform/user/windows.h"

namespace platform::user {

namespace {

constexpr int kBoxWidth = 220;
constexpr int kCaptionHeight = 22;
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 22;
constexpr int kMargin = 8;

// Shared by the presenter's loop and the window procedure. The request is borrowed and must
// outlive the window; an answer of 0 means still open, which works because no button id is 0.
struct BoxState {
    const MessageBoxRequest* box = nullptr;
    int answers[3]{};
    int buttons = 0;
    int answer = 0;
    int textHeight = 0;
};

const char16_t* answer_label(int answer)
{
    switch (answer) {
    case IDOK: return u"OK";
    case IDCANCEL: return u"Cancel";
    case IDABORT: return u"Abort";
    case IDRETRY: return u"Retry";
    case IDIGNORE: return u"Ignore";
    case IDYES: return u"Yes";
    case IDNO: return u"No";
    default: return u"";
    }
}

RECT button_rect(const BoxState& state, int index, int clientHeight)
{
    // Centres the row in the client width, which is the box less a one-pixel border on each side.
    // Two buttons take 2 * 60 + 8 = 128, so the first starts at (218 - 128) / 2 = 45 and the
    // second at 45 + 68 = 113.
    const int total = state.buttons * kButtonWidth + (state.buttons - 1) * kMargin;
    const int left = (kBoxWidth - 2 - total) / 2 + index * (kButtonWidth + kMargin);
    const int top = clientHeight - kMargin - kButtonHeight;
    return RECT{left, top, left + kButtonWidth, top + kButtonHeight};
}

HFONT make_font(int weight) { return CreateFontW(-12, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma"); }

void fill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void paint_box(HWND window, const BoxState& state)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    fill(dc, client, RGB(255, 255, 255));
    fill(dc, RECT{0, 0, client.right, kCaptionHeight}, RGB(0, 0, 132));
    SetBkMode(dc, TRANSPARENT);
    HFONT bold = make_font(700);
    HFONT normal = make_font(400);
    HGDIOBJ previous = SelectObject(dc, bold);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT caption{kMargin / 2, 0, client.right - kMargin / 2, kCaptionHeight};
    DrawTextW(dc, state.box->caption.c_str(), static_cast<int>(state.box->caption.size()), &caption,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, normal);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT text{kMargin, kCaptionHeight + kMargin, client.right - kMargin, client.bottom - kButtonHeight - 2 * kMargin};
    DrawTextW(dc, state.box->text.c_str(), static_cast<int>(state.box->text.size()), &text,
              DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
    for (int i = 0; i < state.buttons; ++i) {
        // Painting and hit testing both take their rectangles from button_rect, so what is drawn
        // is what can be tapped.
        RECT button = button_rect(state, i, client.bottom);
        fill(dc, button, RGB(214, 211, 206));
        FrameRect(dc, &button, frame);
        const char16_t* label = answer_label(state.answers[i]);
        DrawTextW(dc, label, -1, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    DeleteObject(frame);
    // The fonts must be out of the device context before they are deleted, so the earlier font is
    // selected back first.
    SelectObject(dc, previous);
    DeleteObject(bold);
    DeleteObject(normal);
    EndPaint(window, &paint);
}

// Takes the first Cancel or No in button order, else the only button. Abort/Retry/Ignore has
// neither and yields 0, so Escape leaves that box open.
int escape_answer(const BoxState& state)
{
    for (int i = 0; i < state.buttons; ++i) {
        if (state.answers[i] == IDCANCEL || state.answers[i] == IDNO)
            return state.answers[i];
    }
    return state.buttons == 1 ? state.answers[0] : 0;
}

LRESULT box_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<BoxState*>(GetWindowLongW(window, GWL_USERDATA));
    // Messages that arrive while the window is being created, or after the state is detached for
    // destruction, find no state and get default handling.
    if (state == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: paint_box(window, *state); return 0;
    // Reports the background as erased, since paint_box fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONUP: {
        RECT client;
        GetClientRect(window, &client);
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        for (int i = 0; i < state->buttons; ++i) {
            const RECT button = button_rect(*state, i, client.bottom);
            if (PtInRect(&button, point))
                state->answer = state->answers[i];
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN)
            state->answer = defaultMessageBoxAnswer(state->box->type);
        else if (wParam == VK_ESCAPE)
            state->answer = escape_answer(*state);
        return 0;
    case WM_CLOSE:
        state->answer = escape_answer(*state);
        // Closing has to end the box, so where Escape has no answer the default button stands in:
        // plain Abort/Retry/Ignore closes with IDABORT.
        if (state->answer == 0)
            state->answer = defaultMessageBoxAnswer(state->box->type);
        return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

constexpr const char16_t* kClassName = u"PlatformMessageBox";

} // namespace

int ScreenMessageBoxPresenter::present(const MessageBoxRequest& box)
{
    WNDCLASSW info{};
    // The class is registered on the first box and found again by later ones.
    if (!GetClassInfoW(nullptr, kClassName, &info)) {
        info.lpfnWndProc = box_procedure;
        info.lpszClassName = kClassName;
        RegisterClassW(&info);
    }
    BoxState state;
    state.box = &box;
    state.buttons = messageBoxButtons(box.type, state.answers);
    if (state.buttons <= 0)
        return 0;

    // The box is as high as its text needs, within the work area.
    HDC screen = GetDC(nullptr);
    HFONT normal = make_font(400);
    HGDIOBJ previous = SelectObject(screen, normal);
    // The same width paint_box gives the text, 220 - 2 - 16 = 202, so the lines break alike when
    // measured and when drawn. The two must change together.
    RECT measure{0, 0, kBoxWidth - 2 - 2 * kMargin, 0};
    DrawTextW(screen, box.text.c_str(), static_cast<int>(box.text.size()), &measure,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(screen, previous);
    DeleteObject(normal);
    ReleaseDC(nullptr, screen);
    const int workHeight = screen_layout().workArea.bottom - screen_layout().workArea.top;
    // Everything but the text adds up to 2 + 22 + 32 + 22 = 78, so text 28 high makes a box of
    // 106. When the work area caps the height, the text area shrinks while the buttons keep their
    // place at the bottom.
    const int height =
        std::min<int>(workHeight, 2 + kCaptionHeight + 4 * kMargin + (measure.bottom - measure.top) + kButtonHeight);
    const int x = (screen_layout().width - kBoxWidth) / 2;
    const int y = screen_layout().workArea.top + (workHeight - height) / 2;

    // With no owner, or one already destroyed, the foreground window takes that role and is the
    // one disabled.
    HWND owner = box.owner != nullptr && IsWindow(box.owner) ? box.owner : GetForegroundWindow();
    HWND window = CreateWindowExW(WS_EX_TOPMOST, kClassName, box.caption.c_str(), WS_POPUP | WS_BORDER, x, y, kBoxWidth,
                                  height, owner, nullptr, nullptr, nullptr);
    if (window == nullptr)
        return 0;
    SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    // Remembered so that an owner that was already disabled, perhaps by another modal box, is not
    // enabled when this one closes.
    const bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);

    bool quit = false;
    int quitCode = 0;
    MSG message;
    while (state.answer == 0) {
        // Gets messages for the whole thread, so its other windows keep painting and their timers
        // keep running. WM_QUIT ends the box with its default answer, and the exit code is kept to
        // post again below.
        if (!GetMessageW(&message, nullptr, 0, 0)) {
            quit = true;
            quitCode = static_cast<int>(message.wParam);
            state.answer = defaultMessageBoxAnswer(box.type);
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Enabled before the box goes away, so that activation can return to the owner. Handlers run
    // by the loop may have destroyed it, hence the check.
    if (ownerWasEnabled && IsWindow(owner))
        EnableWindow(owner, TRUE);
    // The state dies with this call, so the window must let go of it before destruction sends its
    // last messages.
    SetWindowLongW(window, GWL_USERDATA, 0);
    DestroyWindow(window);
    if (owner != nullptr && IsWindow(owner))
        SetForegroundWindow(owner);
    if (quit)
        PostQuitMessage(quitCode); // the loop that owns the quit still sees it
    return state.answer;
}

MessageBoxPresenter& screen_message_box_presenter()
{
    static ScreenMessageBoxPresenter* presenter = new ScreenMessageBoxPresenter; // never destroyed
    return *presenter;
}

} // namespace platform::user
