// A page host whose template form has a "btnList" button: a click on it
// pops up a menu of the pages, with a check mark at the one shown, and the
// page chosen shows.
//
// UI thread only.
#pragma once

#include "ui/control_button.h"
#include "ui/control_page_host.h"

class MenuItem;

class ControlListButton : public ControlPageHost {
public:
    ControlListButton(Container* parent, const String& name, int naming_mode, Properties* properties = nullptr);
    ~ControlListButton() override;

    void on_click(Control* sender, ArgumentWord argument) override;
    // The panel's controls by their anchors; every page over the whole
    // rectangle.
    void set_rect(Point position, Point size) override;

    void show_page_menu();
    // The menu of the pages: the root's children are named by the pages'
    // indices.
    MenuItem page_menu() const;
    // The page whose index a menu item's name holds (a name without a
    // number reads as 0); nothing for an index that is no page's.
    void show_page_named(const String& name);

    ControlButton& list_button() { return list_button_; }

private:
    ControlButton list_button_;
};
