// The About form: the product panel (title, logo, links) on a form whose
// skin declares its OK button "btnOk", which closes it. It carries a menu
// bar control, so a module that supplies the menu bar's resources gives it
// a bar.
//
// The About command runs it with do_modal and deletes it afterwards.
//
// UI thread only.
#pragma once

#include "ui/control_menu_main.h"
#include "ui/form.h"
#include "ui/product_panel.h"

class FormWindow;
class Properties;

class FormProduct : public Form {
public:
    // Over a new window owned by the parent's.
    FormProduct(Form* parent, Properties* properties, const String& form_name, const String& title);
    // Over a window the caller made.
    FormProduct(Form* parent, FormWindow* window, Properties* properties, const String& form_name, const String& title);
    ~FormProduct() override;

    void on_click(Control* sender, ArgumentWord argument) override;

    ProductPanel& panel() { return panel_; }

private:
    ProductPanel panel_;
    ControlMenuMainImpl menu_main_;
};
