/*
 * Builds the product panel inside the page's own panel container, which the base class must set up
 * first, and passes clicks to it before the page's normal handling.
 */
#include "ui/control_product_page.h"

ControlProductPage::ControlProductPage(ControlPageHost* host, Properties* properties, const String& name,
                                       const String& title)
    : ControlPage(host, name, naming_by_form, properties), panel_(&get_panel_container(), title)
{}

ControlProductPage::~ControlProductPage() = default;

void ControlProductPage::on_click(Control* sender, ArgumentWord argument)
{
    panel_.on_click(sender);
    ControlPage::on_click(sender, argument);
}
