// The items of a list box or of a combo box's list: texts with item data,
// sorted or in the order added, and the one selected item (internal).
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace platform::framework::controls {

class ItemList {
public:
    struct Item {
        std::u16string text;
        ULONG_PTR data = 0;
    };

    int selected = -1;

    // The item an up or down arrow key moves the selection to: the first
    // while none is selected; it may fall outside the list at either end.
    int after_arrow(bool up) const { return selected < 0 ? 0 : selected + (up ? -1 : 1); }

    std::size_t size() const { return items_.size(); }
    const std::u16string& text(int index) const { return items_[static_cast<std::size_t>(index)].text; }

    // The LB_ (or, for a combo box, CB_) item messages; true when the
    // message was one of them, with its result.
    bool handle(UINT message, WPARAM wParam, LPARAM lParam, bool sorted, bool combo, LRESULT& result);

private:
    int add(std::u16string text, bool sorted);
    int find(LPARAM text, WPARAM after, bool exact) const;
    std::vector<Item> items_;
};

} // namespace platform::framework::controls
