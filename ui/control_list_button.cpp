/*
 * Extends a page host with a button that opens a menu of the pages and shows the one chosen. A
 * click reaches on_click, show_page_menu displays what page_menu builds, and show_page_named turns
 * the returned name back into a page. Item names are page indices written as text, so pages with
 * equal captions stay distinct.
 */
#include "ui/control_list_button.h"

#include "ui/control_page.h"
#include "ui/destruction_watch.h"
#include "ui/form.h"
#include "ui/menu_item.h"
#include "ui/popup_menus.h"

#include "runtime/text_conversion.h"

namespace {

// Above every control a template form may declare.
constexpr int list_button_z_order = 1000000;

} // namespace

ControlListButton::ControlListButton(Container* parent, const String& name, int naming_mode, Properties* properties)
    : ControlPageHost(parent, name, naming_mode, properties),
      list_button_(&get_panel_container(), u"btnList", naming_by_form)
{
    list_button_.set_z_order(list_button_z_order);
}

ControlListButton::~ControlListButton() = default;

void ControlListButton::on_click(Control* sender, ArgumentWord argument)
{
    if (sender == &list_button_)
        show_page_menu();
    else
        ControlPageHost::on_click(sender, argument);
}

void ControlListButton::set_rect(Point position, Point size)
{
    ControlPageHost::set_rect(position, size);
    // Runs after the base placement, so the pages end up with the whole rectangle whatever the
    // base gave them.
    place_pages(position, size);
}

MenuItem ControlListButton::page_menu() const
{
    MenuItem root(u"menuPopup", u"&Create New...");
    for (int i = 0; i < page_count(); ++i) {
        const ControlPage* page = pages()[static_cast<std::size_t>(i)];
        const auto index = to_text(i);
        MenuItem item(String(index.begin(), index.end()), page->get_caption());
        // The page's own flag keeps the mark right even while the host is hidden.
        item.check_mark = page->own_visible();
        root.children.append(item);
    }
    return root;
}

void ControlListButton::show_page_menu()
{
    Form* form = get_form();
    if (form == nullptr || form->window() == nullptr)
        return;
    // The menu runs the form's messages while it is open; one of them may
    // destroy the list.
    const DestructionWatch watch(*this);
    const String chosen = show_context_menu(*form, page_menu(), list_button_.position(), 0, 0, nullptr);
    if (!watch.destroyed() && !chosen.empty()) // empty: dismissed
        show_page_named(chosen);
}

void ControlListButton::show_page_named(const String& name)
{
    // The name "2" selects the third page. The range check below also covers pages that were
    // removed while the menu was open.
    int index = 0;
    if (from_text(index, name.data(), name.data() + name.size()) == nullptr)
        index = 0;
    // The menu's own names are indices; anything else is no page.
    if (index < 0 || index >= page_count())
        return;
    show_page(pages()[static_cast<std::size_t>(index)]);
}
