// Items of list and combo boxes.
#include "platform/framework/controls/item_list.h"

#include <algorithm>

#include "platform/base/wide_string.h"
#include "platform/framework/controls/control_messages.h"

namespace platform::framework::controls {

namespace {

// The list box message that a combo box message stands for.
UINT as_list_message(UINT message)
{
    // Lets one switch in handle() serve both kinds of control. 0 marks a message that is not about
    // items, and handle() then returns false so that the combo box deals with it itself.
    switch (message) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_RESETCONTENT: return LB_RESETCONTENT;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_SETCURSEL: return LB_SETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    default: return 0;
    }
}

bool starts_with_ignoring_case(const std::u16string& text, const std::u16string& prefix)
{
    // The length is checked first so that a shorter text cannot match. An empty prefix matches
    // every text.
    return text.size() >= prefix.size() && _wcsnicmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

} // namespace

// Returns the index the item ended up at. The sorted case is a binary search, so it needs the
// items to be in _wcsicmp order already.
int ItemList::add(std::u16string text, bool sorted)
{
    std::size_t at = items_.size();
    if (sorted) // after equal texts, so equal items keep the order they came in
        at = static_cast<std::size_t>(std::upper_bound(items_.begin(), items_.end(), text,
                                                       [](const std::u16string& t, const Item& item) {
                                                           return _wcsicmp(t.c_str(), item.text.c_str()) < 0;
                                                       }) -
                                      items_.begin());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Item{std::move(text), 0});
    // Keeps the selection on the same item: with item 2 selected, an insertion at 1 makes it 3. An
    // empty selection is -1, which is below any position, so it stays.
    if (selected >= static_cast<int>(at))
        ++selected;
    return static_cast<int>(at);
}

int ItemList::find(LPARAM text, WPARAM after, bool exact) const
{
    if (text == 0 || items_.empty())
        return -1;
    const std::u16string wanted = reinterpret_cast<LPCWSTR>(text);
    const int count = static_cast<int>(items_.size());
    // The search starts behind the given item and wraps around, so that item is tried last. With 4
    // items and after = 2 the order is 3, 0, 1, 2. A negative or too large value starts at item 0.
    const int start =
        static_cast<LONG_PTR>(after) < 0 || static_cast<int>(after) >= count ? 0 : static_cast<int>(after) + 1;
    for (int k = 0; k < count; ++k) {
        const int i = (start + k) % count;
        const std::u16string& candidate = items_[static_cast<std::size_t>(i)].text;
        if (exact ? _wcsicmp(candidate.c_str(), wanted.c_str()) == 0 : starts_with_ignoring_case(candidate, wanted))
            return i;
    }
    return -1;
}

// True means only that the message was an item message; a failed one also returns true, with
// LB_ERR in result. Drawing and notifications are left to the caller.
bool ItemList::handle(UINT message, WPARAM wParam, LPARAM lParam, bool sorted, bool combo, LRESULT& result)
{
    if (combo) {
        message = as_list_message(message);
        if (message == 0)
            return false;
    }
    const int count = static_cast<int>(items_.size());
    // The cast through a signed type turns a wParam of -1 into a negative index, which the cases
    // below treat as invalid or, for LB_INSERTSTRING, as the end of the list.
    const auto index = static_cast<int>(static_cast<LONG_PTR>(wParam));
    const bool valid = index >= 0 && index < count;
    switch (message) {
    case LB_ADDSTRING: result = lParam == 0 ? LB_ERR : add(reinterpret_cast<LPCWSTR>(lParam), sorted); return true;
    case LB_INSERTSTRING: {
        // An index equal to count is allowed and appends, just as -1 does. The position is taken
        // as given, whatever the sorted flag says.
        if (lParam == 0 || index > count) {
            result = LB_ERR;
            return true;
        }
        const std::size_t at = index < 0 ? items_.size() : static_cast<std::size_t>(index);
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Item{reinterpret_cast<LPCWSTR>(lParam), 0});
        if (selected >= static_cast<int>(at))
            ++selected;
        result = static_cast<LRESULT>(at);
        return true;
    }
    case LB_DELETESTRING:
        if (!valid) {
            result = LB_ERR;
            return true;
        }
        items_.erase(items_.begin() + index);
        // Deleting the selected item leaves nothing selected. Deleting one before it shifts the
        // index down: with 3 selected, removing item 1 makes it 2.
        if (selected == index)
            selected = -1;
        else if (selected > index)
            --selected;
        result = static_cast<LRESULT>(items_.size());
        return true;
    case LB_RESETCONTENT:
        items_.clear();
        selected = -1;
        result = 0;
        return true;
    case LB_GETCOUNT: result = count; return true;
    case LB_GETCURSEL: result = selected; return true;
    case LB_SETCURSEL:
        // -1 clears the selection and reports LB_ERR, as does a bad index.
        selected = valid ? index : -1;
        result = valid ? index : LB_ERR;
        return true;
    case LB_GETTEXT:
        if (!valid || lParam == 0) {
            result = LB_ERR;
            return true;
        }
        {
            const std::u16string& text = items_[static_cast<std::size_t>(index)].text;
            // The caller's buffer must have room for the text and its terminator, one unit more
            // than LB_GETTEXTLEN reports.
            std::copy(text.begin(), text.end(), reinterpret_cast<LPWSTR>(lParam));
            reinterpret_cast<LPWSTR>(lParam)[text.size()] = 0;
            result = static_cast<LRESULT>(text.size());
        }
        return true;
    case LB_GETTEXTLEN:
        result = valid ? static_cast<LRESULT>(items_[static_cast<std::size_t>(index)].text.size()) : LB_ERR;
        return true;
    case LB_GETITEMDATA:
        result = valid ? static_cast<LRESULT>(items_[static_cast<std::size_t>(index)].data) : LB_ERR;
        return true;
    case LB_SETITEMDATA:
        if (!valid) {
            result = LB_ERR;
            return true;
        }
        items_[static_cast<std::size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
        result = LB_OKAY;
        return true;
    case LB_FINDSTRING:
    // Here wParam is the item to search behind. When nothing matches, find() gives -1, the value
    // of LB_ERR.
    case LB_FINDSTRINGEXACT: result = find(lParam, wParam, message == LB_FINDSTRINGEXACT); return true;
    default: return false;
    }
}

} // namespace platform::framework::controls
