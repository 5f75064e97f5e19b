// A page that shows the About content: the product's title, its logo and
// the two links, in the page's panel.
//
// UI thread only.
#pragma once

#include "ui/control_page.h"
#include "ui/product_panel.h"

class ControlProductPage : public ControlPage {
public:
    ControlProductPage(ControlPageHost* host, Properties* properties, const String& name, const String& title);
    ~ControlProductPage() override;

    // The links open their pages; every click then goes on to the host.
    void on_click(Control* sender, ArgumentWord argument) override;

    ProductPanel& product_panel() { return panel_; }

private:
    ProductPanel panel_;
};
