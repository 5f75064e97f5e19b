// The content of the About box: the product's title, a logo chosen by the
// room its frame gets, and two links that open web pages in the browser.
//
// The logo pictures and the link addresses are named by language texts
// whose keys begin with the portal key of "%app_path%/portal.txt": portal +
// "_LOGO_S" and "_LOGO_M" name the small and the middle logo in the archive
// "%app_path%/fun", portal + "_LOGO_URL" is the logo's link, and "TARQ_URL"
// the maker's. The middle logo shows when it loads and fits the logo
// frame, else the small one; without either the logo and its link hide.
//
// Its controls ("frmProduct", "frmLOGO", "btnLOGO", "btnTARQ") are looked
// up in the skin under the container's form name.
//
// UI thread only.
#pragma once

#include "ui/control_button.h"
#include "ui/control_frame.h"
#include "ui/control_picture.h"

#include "runtime/text_types.h"

class Container;
class Control;

class ProductPanel {
public:
    ProductPanel(Container* container, const String& title);

    ProductPanel(const ProductPanel&) = delete;
    ProductPanel& operator=(const ProductPanel&) = delete;

    // Opens the link of the logo or maker button; other senders are not
    // the panel's.
    void on_click(Control* sender);

    const String& portal() const { return portal_; }
    ControlFrame& title() { return title_; }
    ControlPicture& logo() { return logo_; }
    ControlButton& logo_link() { return logo_link_; }
    ControlButton& maker_link() { return maker_link_; }

private:
    void show_logo();

    Container* container_;
    ControlFrame title_;
    ControlPicture logo_;
    ControlButton logo_link_;
    ControlButton maker_link_;
    String portal_;
};
