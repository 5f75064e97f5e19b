// One entry of a menu tree, as menu providers fill it and the menu bar,
// popup menus and context menus show it. A value: copied freely.
#pragma once

#include "runtime/text_types.h"

#include <vector>

class ControlListener;
class MenuItem;

// The children of a menu item; access by position is checked, and a
// position outside [0, count) is a fatal error.
class VBCollection {
public:
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    MenuItem& operator[](int position);
    const MenuItem& operator[](int position) const;
    void append(const MenuItem& item);
    void clear() { items_.clear(); }
    MenuItem& back();

private:
    std::vector<MenuItem> items_;
};

class MenuItem {
public:
    MenuItem() = default;
    MenuItem(const String& id, const String& text);

    void set_target(ControlListener* new_target) { target = new_target; }
    // The target of the item and of every descendant that has none.
    void set_target_tree(ControlListener* target);
    // A separator after the last child (when there is one).
    void mark_last_separator();
    bool is_leaf() const { return children.empty(); }

    VBCollection children;
    // The command name the target gets in on_command.
    String id;
    ControlListener* target = nullptr;
    // The caption; '&' marks a mnemonic.
    String text;
    // Shown after a TAB in popup menus.
    String hint;
    bool enabled = true;
    // A separator follows, unless the item is the last of its level.
    bool separator_after = false;
    bool check_mark = false;
    // The picture in the menu bar's button bitmap; -1 for none.
    int image_index = -1;

private:
    void fill_missing_targets(ControlListener* new_target);
};
