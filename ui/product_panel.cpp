/*
 * Fills the About box's controls and opens its links. The constructor reads the portal key first,
 * because show_logo builds its text keys from it, as on_click does later for the logo's address.
 * Pictures are loaded once, at construction, while addresses are looked up at each click.
 */
#include "ui/product_panel.h"

#include "ui/container.h"
#include "ui/open_url.h"

#include "skin/picture.h"
#include "skin/properties.h"

#include "runtime/log.h"
#include "runtime/string_table.h"
#include "runtime/text_operators.h"

namespace {

const String logo_archive = u"%app_path%/fun";

void log_picture(const char* which, const Picture& picture)
{
    const Point size = picture.size();
    get_log() << "picture " << which << " = '" << size.x << "," << size.y << "'\n";
}

// A picture of exactly the frame's size fits: 100 by 40 goes into 100 by 40, but 101 by 40 does
// not.
bool fits(Point picture, Point frame) { return picture.x <= frame.x && picture.y <= frame.y; }

} // namespace

ProductPanel::ProductPanel(Container* container, const String& title)
    : container_(container), title_(container, u"frmProduct", naming_by_form),
      logo_(container, u"frmLOGO", naming_by_form), logo_link_(container, u"btnLOGO", naming_by_form),
      maker_link_(container, u"btnTARQ", naming_by_form)
{
    title_.set_text(title);
    {
        const StringTable portal_file(u"%app_path%/portal.txt");
        portal_ = portal_file.get(u"Portal", String());
    }
    show_logo();
}

void ProductPanel::show_logo()
{
    // The container must have its properties by the time the panel is constructed.
    const Properties& properties = *container_->properties();
    const Picture small(logo_archive, properties.translate(portal_ + u"_LOGO_S"), true);
    log_picture("small", small);
    const Picture middle(logo_archive, properties.translate(portal_ + u"_LOGO_M"), true);
    log_picture("middle", middle);

    // The small logo is the fallback and is not measured against the frame.
    const Picture* chosen = &small;
    if (middle.is_ok() && fits(middle.size(), logo_.size()))
        chosen = &middle;
    if (chosen->is_ok()) {
        logo_.set_picture(*chosen);
    } else {
        logo_.set_visible(false);
        // The link goes with the picture, so no clickable spot stays where nothing shows.
        logo_link_.set_visible(false);
    }
}

void ProductPanel::on_click(Control* sender)
{
    const Properties& properties = *container_->properties();
    if (sender == &logo_link_)
        open_url(properties.translate(portal_ + u"_LOGO_URL"));
    else if (sender == &maker_link_)
        open_url(properties.translate(u"TARQ_URL"));
}
