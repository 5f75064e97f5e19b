// The self-drawn field's tap-and-hold menu: Cut, Copy, Paste, Delete and
// Select All, each offered only where it can do something.
#include "ui/control_edit.h"

#include "ui/destruction_watch.h"
#include "ui/menu_item.h"
#include "ui/popup_menus.h"

void ControlEdit::show_context_menu(Point point)
{
    Form* form = get_form();
    if (form == nullptr)
        return;
    const bool selected = has_selection();
    const bool all_selected = selection_start() == 0 && selection_end() == text_length();
    MenuItem root;
    const auto add = [&](const char16_t* id, const char16_t* text, bool enabled) {
        MenuItem item(id, translate(id, text));
        item.enabled = enabled;
        root.children.append(item);
    };
    add(u"menuCut", u"Cut", selected && !readonly_);
    add(u"menuCopy", u"Copy", selected);
    add(u"menuPaste", u"Paste", !readonly_);
    add(u"menuDelete", u"Delete", selected && !readonly_);
    root.children.back().separator_after = true;
    add(u"menuSelectAll", u"Select All", !text_.empty() && !all_selected);

    // The menu runs the form's messages while it is open; one of them may
    // destroy the field.
    const DestructionWatch watch(*this);
    const String chosen = ::show_context_menu(*form, root, point, 0, 0, nullptr);
    if (watch.destroyed())
        return;
    if (chosen == u"menuCopy")
        copy();
    else if (chosen == u"menuSelectAll")
        set_selection(0, text_length());
    else if (readonly_) // what changes the text stays refused, whatever the menu answered
        return;
    else if (chosen == u"menuCut")
        cut();
    else if (chosen == u"menuPaste")
        paste();
    else if (chosen == u"menuDelete")
        delete_selection();
}
