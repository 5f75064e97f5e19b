// Edit boxes, single-line and multi-line: typing, the selection and caret,
// the length limit (EN_MAXTEXT when an insertion does not fit), read-only
// boxes, and the EM_ messages for lines, selection, replacement and
// scrolling. A multi-line box breaks lines at "\r\n" only.
#include <algorithm>
#include <string>

#include "platform/framework/controls/control_classes.h"
#include "platform/framework/controls/control_state.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/painting.h"
#include "platform/user/plain_style.h"

namespace platform::framework::controls {

namespace {

// Runs an edit box over text that the default window procedure stores, keeping beside it only
// offsets, a limit, the view position and flags for each window. edit_procedure lets
// common_message go first, then looks up the window's EditState and hands keys to key_down,
// characters to character and clicks to index_at. Caret moves by key or click end in move_caret,
// typed edits in replace_selection, and both scroll to the caret and repaint. The offsets must be
// updated before scroll_to_caret, which works from selEnd, and before the parent is notified,
// since its handler may query the box.
constexpr int kNoLimit = 0x7FFFFFFE;
// Pixels kept free inside the client area. index_at and paint must use the same value, or a click
// would land beside the character drawn there.
constexpr int kMargin = 2;

// Offsets count UTF-16 units from the start of the whole text, line breaks included. The anchor
// may lie after the caret, so code that needs a range takes the min and max of the two; equal
// values mean that nothing is selected.
struct EditState {
    int selStart = 0; // the anchor
    int selEnd = 0;   // the caret
    int limit = kNoLimit;
    int firstLine = 0;   // multi-line: the top line shown
    int firstColumn = 0; // single-line: the first character shown
    // Set by changed() after an edit, cleared by WM_SETTEXT, and readable and writable through
    // EM_GETMODIFY and EM_SETMODIFY.
    bool modified = false;
    HFONT font = nullptr;
};

// The table is created on first use and not deleted, so it outlives every window and has no
// destructor running at process exit.
StateTable<EditState>& states()
{
    static auto* table = new StateTable<EditState>;
    return *table;
}

std::u16string text_of(HWND window)
{
    // WM_GETTEXTLENGTH leaves out the terminator while the count given to WM_GETTEXT includes it,
    // hence length + 1. The extra unit lands on the string's own terminator.
    const auto length = static_cast<std::size_t>(DefWindowProcW(window, WM_GETTEXTLENGTH, 0, 0));
    std::u16string text(length, u'\0');
    DefWindowProcW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

bool multi_line(HWND window) { return (style_of(window) & ES_MULTILINE) != 0; }
bool read_only(HWND window) { return (style_of(window) & ES_READONLY) != 0; }

// Start offsets of the lines.
std::vector<int> line_starts(const std::u16string& text)
{
    // Offset 0 is there from the start, so even an empty text has one line and callers can index
    // starts without a check. "a\r\nbc" gives {0, 3}, and a text ending in "\r\n" gets a last,
    // empty line that starts at text.size().
    std::vector<int> starts{0};
    // Written as i + 1 < size because size - 1 would wrap around for an empty text.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == u'\r' && text[i + 1] == u'\n')
            starts.push_back(static_cast<int>(i + 2));
    return starts;
}

int line_length_at(const std::u16string& text, const std::vector<int>& starts, std::size_t line)
{
    const int end = line + 1 < starts.size() ? starts[line + 1] - 2 : static_cast<int>(text.size());
    return end - starts[line];
}

std::size_t line_of(const std::vector<int>& starts, int index)
{
    return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), index) - starts.begin() - 1);
}

int line_height(HDC dc)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // At least 1, because visible_lines and index_at divide by this height and the metrics stay
    // zero if the call fails.
    return std::max<int>(1, metrics.tmHeight);
}

int text_width(HDC dc, const char16_t* text, int count)
{
    SIZE size{0, 0};
    // An empty run keeps the zero width set above, which is what the caret at the start of a line
    // needs.
    if (count > 0)
        GetTextExtentPoint32W(dc, text, count, &size);
    return size.cx;
}

int visible_lines(HWND window, const EditState& state)
{
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, control_font(state.font));
    const int height = line_height(dc);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    // Counts whole lines between the two margins: a client height of 100 with 16-pixel lines gives
    // 96 / 16 = 6. The minimum of 1 matters to scroll_to_caret, which with 0 would put the top
    // line one past the caret.
    return std::max<int>(1, (client.bottom - 2 * kMargin) / height);
}

// For edits to the existing text; WM_SETTEXT sends the same two notifications itself because it
// has to leave modified false. Call this last, once text and offsets agree, as the parent's
// handlers run inside notify_parent.
void changed(HWND window, EditState& state)
{
    state.modified = true;
    InvalidateRect(window, nullptr, FALSE);
    notify_parent(window, EN_UPDATE);
    notify_parent(window, EN_CHANGE);
}

// Keeps the caret in view.
void scroll_to_caret(HWND window, EditState& state)
{
    const std::u16string text = text_of(window);
    if (multi_line(window)) {
        const std::vector<int> starts = line_starts(text);
        const int line = static_cast<int>(line_of(starts, state.selEnd));
        const int shown = visible_lines(window, state);
        if (line < state.firstLine)
            state.firstLine = line;
        else if (line >= state.firstLine + shown)
            state.firstLine = line - shown + 1;
        return;
    }
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, control_font(state.font));
    const int room = client.right - 2 * kMargin;
    // A caret left of the view becomes the first character shown. Otherwise the loop drops
    // characters from the left until the stretch up to the caret fits, so the view stays put when
    // it already does.
    state.firstColumn = std::min(state.firstColumn, state.selEnd);
    while (state.firstColumn < state.selEnd &&
           text_width(dc, text.c_str() + state.firstColumn, state.selEnd - state.firstColumn) > room)
        ++state.firstColumn;
    SelectObject(dc, old);
    ReleaseDC(window, dc);
}

// Replaces the selection; false (and EN_MAXTEXT) when it does not fit.
bool replace_selection(HWND window, EditState& state, std::u16string insert)
{
    std::u16string text = text_of(window);
    const int from = std::min(state.selStart, state.selEnd);
    const int to = std::max(state.selStart, state.selEnd);
    if (!multi_line(window)) { // a single line keeps no line breaks
        std::erase(insert, u'\r');
        std::erase(insert, u'\n');
    }
    // The selected part leaves before the new text is counted: 10 units with 3 to 5 selected and 4
    // inserted make 10 - 2 + 4 = 12. The sum is done in long long so that it cannot overflow an
    // int.
    const long long length = static_cast<long long>(text.size()) - (to - from) + static_cast<long long>(insert.size());
    if (length > state.limit) {
        notify_parent(window, EN_MAXTEXT);
        return false;
    }
    text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), insert);
    // Goes straight to the default procedure. Sent to the window instead, WM_SETTEXT would reach
    // edit_procedure, which resets the caret, the scroll position and the modified flag.
    DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    state.selStart = state.selEnd = from + static_cast<int>(insert.size());
    scroll_to_caret(window, state);
    changed(window, state);
    return true;
}

void set_selection(HWND window, EditState& state, long long start, long long end)
{
    // Both ends are cut to the text, so later code can use them as offsets. An end of -1 stands
    // for the end of the text, which makes (0, -1) select everything. A start greater than the end
    // is kept as given: (8, 3) puts the anchor at 8 and the caret at 3.
    const int length = static_cast<int>(text_of(window).size());
    if (start < 0) { // -1 removes the selection, leaving the caret
        state.selStart = state.selEnd;
    } else {
        if (end < 0 || end > length)
            end = length;
        state.selStart = static_cast<int>(std::min<long long>(start, length));
        state.selEnd = static_cast<int>(end);
    }
    scroll_to_caret(window, state);
    InvalidateRect(window, nullptr, FALSE);
}

// The character index nearest a point of the client area.
int index_at(HWND window, const EditState& state, POINT point)
{
    const std::u16string text = text_of(window);
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, control_font(state.font));
    const std::vector<int> starts = multi_line(window) ? line_starts(text) : std::vector<int>{0};
    std::size_t line = 0;
    int first = state.firstColumn;
    if (multi_line(window)) {
        // A point above the first line counts as row 0 and one below the last line is cut to the
        // last line, so a click anywhere yields a valid line.
        const int row = std::max(0, (static_cast<int>(point.y) - kMargin) / line_height(dc));
        line = std::min<std::size_t>(static_cast<std::size_t>(state.firstLine + row), starts.size() - 1);
        first = starts[line];
    }
    const int end = starts[line] + line_length_at(text, starts, line);
    int best = first;
    // Takes the last character boundary that is at most 2 pixels right of the point. With 8-pixel
    // characters the boundaries are at 2, 10 and 18, so x = 7 gives the first index and x = 9 the
    // second. The end offset is included to let a click past the text put the caret behind it.
    for (int i = first; i <= end; ++i) {
        const int x = kMargin + text_width(dc, text.c_str() + first, i - first);
        if (x <= point.x + 2)
            best = i;
        else
            break;
    }
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return best;
}

void paint(HWND window, const EditState& state)
{
    using namespace user::plain;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    const bool enabled = IsWindowEnabled(window) != 0;
    fill(dc, client, kWindow);
    HGDIOBJ oldFont = SelectObject(dc, control_font(state.font));
    SetBkMode(dc, TRANSPARENT);
    const std::u16string text = text_of(window);
    const int height = line_height(dc);
    const int selFrom = std::min(state.selStart, state.selEnd);
    const int selTo = std::max(state.selStart, state.selEnd);
    const bool focused = GetFocus() == window;
    const std::vector<int> starts = multi_line(window) ? line_starts(text) : std::vector<int>{0};
    const std::size_t firstLine = multi_line(window) ? static_cast<std::size_t>(state.firstLine) : 0;
    // Draws from the top line down and stops at the first line that begins below the client area;
    // a line cut off by the bottom edge is still drawn.
    for (std::size_t line = firstLine; line < starts.size(); ++line) {
        const int top = kMargin + static_cast<int>(line - firstLine) * height;
        if (top >= client.bottom)
            break;
        const int begin = multi_line(window) ? starts[line] : state.firstColumn;
        const int end = starts[line] + line_length_at(text, starts, line);
        int x = kMargin;
        // Characters are drawn one at a time, as each may need its own colours and background. The
        // end leaves out the line break, so "\r\n" is not drawn.
        for (int i = begin; i < end; ++i) {
            const int w = text_width(dc, text.c_str() + i, 1);
            // The range is half open: with 2 to 4 selected, characters 2 and 3 are highlighted.
            // Without the focus the selection is kept but not shown.
            const bool selected = focused && i >= selFrom && i < selTo;
            if (selected)
                fill(dc, RECT{x, top, x + w, top + height}, kHighlight);
            SetTextColor(dc, selected ? kHighlightText : enabled ? kText : kGrayText);
            ExtTextOutW(dc, x, top, 0, nullptr, text.c_str() + i, 1, nullptr);
            x += w;
        }
        // The caret is a one-pixel bar painted with the text, so whatever moves it or changes the
        // focus must invalidate the window. A caret at the end of a line is still on that line,
        // hence <= end.
        if (focused && !read_only(window) && state.selEnd >= begin && state.selEnd <= end &&
            (line + 1 == starts.size() || state.selEnd < starts[line + 1])) {
            const int caretX = kMargin + text_width(dc, text.c_str() + begin, state.selEnd - begin);
            fill(dc, RECT{caretX, top, caretX + 1, top + height}, kText);
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(window, &ps);
    // Takes the window and not the paint DC, so it comes after EndPaint.
    draw_border(window);
}

// Clamping here lets callers pass an offset one step outside the text, such as -1 for Left at the
// start. With extend the anchor stays where it is and the selection grows or shrinks; otherwise it
// follows the caret and the selection is gone.
void move_caret(HWND window, EditState& state, int to, bool extend)
{
    const int length = static_cast<int>(text_of(window).size());
    state.selEnd = std::clamp(to, 0, length);
    if (!extend)
        state.selStart = state.selEnd;
    scroll_to_caret(window, state);
    InvalidateRect(window, nullptr, FALSE);
}

void key_down(HWND window, EditState& state, WPARAM key)
{
    const std::u16string text = text_of(window);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const std::vector<int> starts = line_starts(text);
    const std::size_t line = line_of(starts, state.selEnd);
    switch (key) {
    case VK_LEFT: {
        int to = state.selEnd - 1;
        // Steps over "\r\n" as one character. In "ab\r\nc" Left from 4 first finds the '\n' at 3
        // and goes on to 2, and Right from 2 goes to 4, so the caret does not stop inside the
        // pair.
        if (to > 0 && text[static_cast<std::size_t>(to)] == u'\n' && text[static_cast<std::size_t>(to - 1)] == u'\r')
            --to;
        move_caret(window, state, to, shift);
        break;
    }
    case VK_RIGHT: {
        int to = state.selEnd + 1;
        if (state.selEnd < static_cast<int>(text.size()) && text[static_cast<std::size_t>(state.selEnd)] == u'\r')
            ++to;
        move_caret(window, state, to, shift);
        break;
    }
    case VK_HOME: move_caret(window, state, starts[line], shift); break;
    case VK_END: move_caret(window, state, starts[line] + line_length_at(text, starts, line), shift); break;
    case VK_UP:
    case VK_DOWN:
        if (multi_line(window)) {
            const std::size_t target =
                key == VK_UP ? (line == 0 ? 0 : line - 1) : std::min(line + 1, starts.size() - 1);
            // The column is taken afresh from the caret on each press and cut to the target line's
            // length. From column 8 through a line of 3 characters, the caret goes on in column 3.
            const int column = state.selEnd - starts[line];
            move_caret(window, state, starts[target] + std::min(column, line_length_at(text, starts, target)), shift);
        }
        break;
    case VK_DELETE:
        if (read_only(window))
            break;
        if (state.selStart == state.selEnd) {
            if (state.selEnd >= static_cast<int>(text.size()))
                break;
            // With nothing selected, the caret is pushed over the next character, or over both
            // units of a line break, so that the shared replacement below removes it.
            state.selEnd += text[static_cast<std::size_t>(state.selEnd)] == u'\r' ? 2 : 1;
        }
        replace_selection(window, state, u"");
        break;
    default: break;
    }
}

void character(HWND window, EditState& state, WPARAM code)
{
    if (read_only(window))
        return;
    if (code == VK_BACK) {
        if (state.selStart == state.selEnd) {
            if (state.selEnd == 0)
                return;
            const std::u16string text = text_of(window);
            // Selects the character before the caret by moving the anchor back, and one further
            // when that would split a "\r\n".
            state.selStart = state.selEnd - 1;
            if (state.selStart > 0 && text[static_cast<std::size_t>(state.selStart)] == u'\n' &&
                text[static_cast<std::size_t>(state.selStart - 1)] == u'\r')
                --state.selStart;
        }
        replace_selection(window, state, u"");
        return;
    }
    // Enter adds a line only in a multi-line box with ES_WANTRETURN; otherwise it is dropped.
    if (code == u'\r') {
        if (multi_line(window) && (style_of(window) & ES_WANTRETURN))
            replace_selection(window, state, u"\r\n");
        return;
    }
    // Tab, Escape and other control codes also arrive as WM_CHAR and must not end up in the text.
    if (code < 0x20 || code == 0x7F)
        return;
    const DWORD style = style_of(window);
    // The digit and case styles act on typed characters only; text from EM_REPLACESEL does not
    // pass through this function. Case is changed for the letters A to Z alone.
    if ((style & ES_NUMBER) && (code < u'0' || code > u'9'))
        return;
    char16_t c = static_cast<char16_t>(code);
    if ((style & ES_UPPERCASE) && c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - u'a' + u'A');
    if ((style & ES_LOWERCASE) && c >= u'A' && c <= u'Z')
        c = static_cast<char16_t>(c - u'A' + u'a');
    replace_selection(window, state, std::u16string(1, c));
}

} // namespace

LRESULT edit_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto done = common_message(states(), window, message, wParam, lParam, paint))
        return *done;
    EditState* state = states().find(window);
    switch (message) {
    case WM_SETTEXT: {
        DefWindowProcW(window, WM_SETTEXT, 0, lParam);
        // Old offsets could lie beyond the new text, so caret and view go back to the start before
        // the parent hears of the change. The length limit is not applied here.
        state->selStart = state->selEnd = 0;
        state->firstLine = state->firstColumn = 0;
        state->modified = false;
        InvalidateRect(window, nullptr, FALSE);
        notify_parent(window, EN_UPDATE);
        notify_parent(window, EN_CHANGE);
        return TRUE;
    }
    case WM_SETFOCUS:
        InvalidateRect(window, nullptr, FALSE);
        notify_parent(window, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(window, nullptr, FALSE);
        notify_parent(window, EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        // SetFocus sends focus messages at once, and a handler may destroy this window. Its state
        // must not be touched after that.
        if (IsWindow(window)) {
            const int index = index_at(window, *state, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            move_caret(window, *state, index, false);
        }
        return 0;
    case WM_KEYDOWN: key_down(window, *state, wParam); return 0;
    case WM_CHAR: character(window, *state, wParam); return 0;
    case WM_GETDLGCODE:
        // In a multi-line box DLGC_WANTALLKEYS keeps the dialog from taking Enter for its default
        // button.
        return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS | (multi_line(window) ? DLGC_WANTALLKEYS : 0);
    case WM_ENABLE: InvalidateRect(window, nullptr, FALSE); return 0;
    case EM_GETSEL: {
        const int from = std::min(state->selStart, state->selEnd);
        const int to = std::max(state->selStart, state->selEnd);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(from);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(to);
        // The two pointers receive the full offsets, while the packed result has 16 bits for each:
        // an offset of 70000 is returned as 65535.
        return MAKELRESULT(std::min(from, 0xFFFF), std::min(to, 0xFFFF));
    }
    case EM_SETSEL:
        set_selection(window, *state, static_cast<long long>(static_cast<LONG_PTR>(wParam)),
                      static_cast<long long>(lParam));
        return 0;
    case EM_REPLACESEL:
        if (lParam != 0)
            replace_selection(window, *state, reinterpret_cast<LPCWSTR>(lParam));
        return 0;
    case EM_LIMITTEXT:
        // 0 lifts the limit. Capping at kNoLimit keeps the cast to int from turning a huge value
        // negative. Text already longer than the new limit is not cut.
        state->limit = wParam == 0 ? kNoLimit : static_cast<int>(std::min<WPARAM>(wParam, kNoLimit));
        return 0;
    case EM_GETLIMITTEXT: return state->limit;
    case EM_SETREADONLY: {
        DWORD style = style_of(window);
        style = wParam ? (style | ES_READONLY) : (style & ~static_cast<DWORD>(ES_READONLY));
        // The style bit is the only record of the read-only state, and read_only() looks it up
        // each time. The repaint shows or hides the caret.
        SetWindowLongW(window, GWL_STYLE, static_cast<LONG_PTR>(style));
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    }
    case EM_GETMODIFY: return state->modified;
    case EM_SETMODIFY: state->modified = wParam != 0; return 0;
    case EM_GETLINECOUNT: return multi_line(window) ? static_cast<LRESULT>(line_starts(text_of(window)).size()) : 1;
    case EM_LINEINDEX: {
        const std::vector<int> starts = line_starts(text_of(window));
        // A negative number asks for the line the caret is on; a line past the last gives -1.
        const auto line = static_cast<LONG_PTR>(wParam) < 0 ? line_of(starts, state->selEnd) : wParam;
        return line < starts.size() ? starts[line] : -1;
    }
    case EM_LINELENGTH: {
        const std::u16string text = text_of(window);
        const std::vector<int> starts = line_starts(text);
        if (static_cast<LONG_PTR>(wParam) < 0) { // the unselected rest of the selection's lines
            const int from = std::min(state->selStart, state->selEnd);
            const int to = std::max(state->selStart, state->selEnd);
            const std::size_t last = line_of(starts, to);
            // Adds what stands before the selection on its first line to what stands after it on
            // its last. For "abcd\r\nefgh" with 1 to 8 selected that is 1 + (6 + 4 - 8) = 3.
            return (from - starts[line_of(starts, from)]) + (starts[last] + line_length_at(text, starts, last) - to);
        }
        // wParam is a character offset and not a line number; one past the end counts as the end
        // of the text.
        const int index = static_cast<int>(std::min<WPARAM>(wParam, text.size()));
        return line_length_at(text, starts, line_of(starts, index));
    }
    case EM_LINEFROMCHAR: {
        const std::vector<int> starts = line_starts(text_of(window));
        const int index = static_cast<LONG_PTR>(wParam) < 0 ? state->selEnd : static_cast<int>(wParam);
        return static_cast<LRESULT>(line_of(starts, index));
    }
    case EM_GETFIRSTVISIBLELINE: return multi_line(window) ? state->firstLine : state->firstColumn;
    case EM_SCROLL:
    case EM_LINESCROLL: {
        if (!multi_line(window))
            return message == EM_SCROLL ? 0 : FALSE;
        const int lines = static_cast<int>(line_starts(text_of(window)).size());
        const int shown = visible_lines(window, *state);
        int step = 0;
        if (message == EM_LINESCROLL)
            step = static_cast<int>(lParam);
        else if (wParam == SB_LINEDOWN)
            step = 1;
        else if (wParam == SB_LINEUP)
            step = -1;
        else if (wParam == SB_PAGEDOWN)
            step = shown;
        else if (wParam == SB_PAGEUP)
            step = -shown;
        else
            return 0;
        const int before = state->firstLine;
        state->firstLine = std::clamp(before + step, 0, std::max(0, lines - 1));
        InvalidateRect(window, nullptr, FALSE);
        return message == EM_SCROLL ? MAKELRESULT(state->firstLine - before, TRUE) : TRUE;
    }
    case EM_SCROLLCARET:
        scroll_to_caret(window, *state);
        InvalidateRect(window, nullptr, FALSE);
        return TRUE;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace platform::framework::controls
