/*
 * Gives menu trees checked access to their children and spreads a command target down through
 * them. A bad position, or back() on an empty collection, ends in a fatal report before the vector
 * is touched.
 */
#include "ui/menu_item.h"

#include "runtime/fatal_error.h"

namespace {

[[noreturn]] void report_bad_position() { gluck(u"VBCollection::operator[]", u"pos is invalid"); }

} // namespace

MenuItem& VBCollection::operator[](int position)
{
    if (position < 0 || position >= count())
        report_bad_position();
    return items_[static_cast<std::size_t>(position)];
}

const MenuItem& VBCollection::operator[](int position) const
{
    if (position < 0 || position >= count())
        report_bad_position();
    return items_[static_cast<std::size_t>(position)];
}

void VBCollection::append(const MenuItem& item) { items_.push_back(item); }

MenuItem& VBCollection::back()
{
    if (items_.empty())
        report_bad_position();
    return items_.back();
}

MenuItem::MenuItem(const String& id, const String& text) : id(id), text(text) {}

void MenuItem::set_target_tree(ControlListener* new_target)
{
    // The item's own target is replaced even when it has one; only descendants keep theirs.
    target = new_target;
    fill_missing_targets(new_target);
}

void MenuItem::fill_missing_targets(ControlListener* new_target)
{
    for (int i = 0; i < children.count(); ++i) {
        MenuItem& child = children[i];
        if (child.target == nullptr)
            child.target = new_target;
        // Descends below children that have their own target too, and passes on new_target rather
        // than the child's.
        child.fill_missing_targets(new_target);
    }
}

void MenuItem::mark_last_separator()
{
    if (!children.empty())
        children.back().separator_after = true;
}
