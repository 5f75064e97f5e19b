/*
 * Builds the product panel and menu bar on a form and sends clicks on to the panel, with btnOk
 * closing the form as well.
 */
#include "ui/form_product.h"

#include "ui/control.h"

FormProduct::FormProduct(Form* parent, Properties* properties, const String& form_name, const String& title)
    : Form(parent, properties, form_name, nullptr), panel_(this, title), menu_main_(this, u"MenuMain", naming_by_form)
{}

FormProduct::FormProduct(Form* parent, FormWindow* window, Properties* properties, const String& form_name,
                         const String& title)
    : Form(parent, window, properties, form_name, nullptr), panel_(this, title),
      menu_main_(this, u"MenuMain", naming_by_form)
{}

FormProduct::~FormProduct() = default;

void FormProduct::on_click(Control* sender, ArgumentWord)
{
    if (sender != nullptr && sender->id() == u"btnOk")
        close();
    // Reached after close() too, so the form must still exist when close() returns.
    panel_.on_click(sender);
}
