/*
 * Keeps a one-row grid of captions and a set of pages in step. set_rect measures the captions,
 * passes the widths to layout_tab and hands the resulting rectangles to the panel, the pages, the
 * scroll buttons and the grid. Selection runs both ways: a column picked in the grid calls
 * show_page, and notify_pages_changed selects the column of the visible page. The header's visible
 * flag also decides whether the tab stands among its form's menu providers; a menu entry carries a
 * page id, which on_command looks up again.
 */
#include "ui/control_tab.h"

#include "ui/control_page.h"
#include "ui/form.h"
#include "ui/menu_item.h"

#include "skin/platform_kind.h"

#include <algorithm>

namespace {

// Shared by fill and get_tag, so the menu item and its provider go by the same tag.
const String tab_menu_tag = u"#smartphone_tab#";
constexpr int tab_menu_priority = -10;

void make_scroll_button(ControlButton& button)
{
    // The grid has z-order 0 in the same panel container; the buttons are ordered apart from it.
    button.set_z_order(1);
    button.set_wants_focus(false);
}

} // namespace

// Header ------------------------------------------------------------------

ControlGridView::ControlGridView(ControlTab& tab, Container* parent, const String& kind)
    : ControlGrid(parent, kind, naming_by_kind), tab_(tab)
{
    set_z_order(0);
}

ControlGridView::~ControlGridView() = default;

int ControlGridView::row_count() const { return 1; }
// Follows the page list at once, whereas column_widths changes only in set_rect, so for a while a
// column can exist without a width.
int ControlGridView::column_count() const { return tab_.page_count(); }
std::int32_t ControlGridView::row_height(int) const { return size().y; }

std::int32_t ControlGridView::column_width(int column) const
{
    // A fixed width of 0 for a column the last layout did not measure.
    if (column < 0 || static_cast<std::size_t>(column) >= column_widths.size())
        return 0;
    return column_widths[static_cast<std::size_t>(column)];
}

void ControlGridView::draw_cell(int column, int, Canvas& canvas, Point position, Point size, bool selected,
                                bool highlighted)
{
    if (column < 0 || column >= tab_.page_count())
        return;
    const ButtonLook look = cell_look(selected, highlighted);
    look.picture.draw(canvas, position, size);
    const String& caption = tab_.pages()[static_cast<std::size_t>(column)]->get_caption();
    look.font.draw_text(canvas, look.colour, caption, position, size, 1, 1);
}

void ControlGridView::on_selection_changed(int index)
{
    ControlGrid::on_selection_changed(index);
    // An index outside the pages, such as -1, changes the selection but shows no page.
    if (index >= 0 && index < tab_.page_count())
        tab_.show_page(tab_.pages()[static_cast<std::size_t>(index)]);
}

// Tab ---------------------------------------------------------------------

ControlTab::ControlTab(Container* parent, const String& name, int naming_mode)
    : ControlPageHost(parent, name, naming_mode),
      header_(*this, &get_panel_container(), get_string(u"KindGrid", String())),
      min_button_(&get_panel_container(), get_string(u"KindMin", String()), naming_by_kind),
      max_button_(&get_panel_container(), get_string(u"KindMax", String()), naming_by_kind)
{
    make_scroll_button(min_button_);
    make_scroll_button(max_button_);
    // The sizes must be in settings_ before the layouts below use them.
    read_skin();
    set_header_visible(!is_smartphone());
    // set_header_visible returns early when the flag already has the wanted value, so the first
    // layout cannot be left to it.
    reapply_rect();
}

// Showing the header is what takes the tab off the form's provider list; skipped, the list would
// be left with a destroyed tab.
ControlTab::~ControlTab()
{
    // Leaves the form's menu providers.
    set_header_visible(true);
}

// Touches only what the skin defines: header_visible and stretch are set by calls and survive a
// skin change. Any orientation other than BOTTOM, a missing one included, leaves the header at the
// top.
void ControlTab::read_skin()
{
    settings_.header_height = get_scaled_integer(u"HeaderHeight", 0);
    settings_.button_width = get_scaled_integer(u"ButtonWidth", 0);
    settings_.text_border = get_scaled_integer(u"TextBorder", 0);
    settings_.header_at_bottom = get_string(u"Orientation", String()) == u"BOTTOM";
}

void ControlTab::refresh_skin()
{
    ControlPageHost::refresh_skin();
    read_skin();
}

void ControlTab::set_header_visible(bool visible)
{
    // Also keeps a tab from being added to the menu providers twice.
    if (visible == settings_.header_visible)
        return;
    settings_.header_visible = visible;
    header_.set_visible(visible);
    min_button_.set_visible(visible);
    max_button_.set_visible(visible);
    if (Form* form = get_form()) {
        if (visible)
            form->menu_providers().remove(this);
        else
            form->menu_providers().add(this);
    }
    reapply_rect();
}

void ControlTab::set_stretch() { settings_.stretch = true; }

std::int32_t ControlTab::caption_width(const ControlPage& page) const
{
    // Taking the widest of the four looks keeps a column's width steady while its state changes:
    // extents of 40, 40, 46 and 44 give 46. The text border is not included.
    std::int32_t widest = 0;
    for (bool selected : {false, true}) {
        for (bool highlighted : {false, true})
            widest = std::max(widest, header_.cell_look(selected, highlighted).font.text_extent(page.get_caption()).x);
    }
    return widest;
}

void ControlTab::set_rect(Point position, Point size)
{
    // Widths are pushed in page order, so entry n belongs to page n and to column n.
    TabLayoutInput input{position, size, settings_, {}};
    for (const ControlPage* page : pages())
        input.caption_widths.push_back(caption_width(*page));
    const TabLayout layout = layout_tab(input);

    // Replaced before the grid gets its rectangle below, so that it measures its columns with the
    // new widths.
    header_.column_widths = layout.column_widths;
    place_panel(position, size);
    place_pages(layout.page_position, layout.page_size);
    // With a hidden header the pages are still placed, but the grid and the buttons keep their
    // last rectangles.
    if (!settings_.header_visible)
        return;
    min_button_.set_rect(layout.min_button_position, layout.button_size);
    max_button_.set_rect(layout.max_button_position, layout.button_size);
    // Always laid out: the column count may have changed with the same
    // rectangle.
    header_.set_rect(layout.header_position, layout.grid_size);
}

void ControlTab::scroll_header(int direction)
{
    // A header 240 wide moves by 120: from 100, a step right asks for 220 and a step left for -20.
    // Nothing is clamped here.
    header_.set_horizontal_value(header_.horizontal_value() + direction * (header_.size().x / 2));
}

void ControlTab::on_click(Control* sender, ArgumentWord argument)
{
    if (sender == &min_button_)
        scroll_header(-1);
    else if (sender == &max_button_)
        scroll_header(1);
    else
        ControlPageHost::on_click(sender, argument);
}

void ControlTab::on_cell_pressed(Control* sender, ArgumentWord argument)
{
    if (sender == &header_) {
        // The column comes from the grid's selection, not from the argument, and may lie outside
        // the pages.
        const int column = header_.selected_column();
        if (column >= 0 && column < page_count())
            pages()[static_cast<std::size_t>(column)]->set_focus();
    }
    ControlPageHost::on_cell_pressed(sender, argument);
}

void ControlTab::on_command(const String& command)
{
    for (ControlPage* page : pages()) {
        // The first page with this id wins, and the command then goes no further.
        if (page->id() == command) {
            show_page(page);
            return;
        }
    }
    ControlPageHost::on_command(command);
}

void ControlTab::on_update_menu_item(MenuItem& item)
{
    for (const ControlPage* page : pages()) {
        MenuItem entry(page->id(), page->get_caption());
        entry.check_mark = page->own_visible();
        item.children.append(entry);
    }
}

void ControlTab::notify_pages_changed()
{
    const int shown = visible_page_index();
    // With no page visible the header keeps its old selection and is not refreshed.
    if (shown < 0)
        return;
    header_.select(shown);
    header_.show_column(shown);
    header_.refresh();
}

void ControlTab::fill(MenuItem& item)
{
    // Replaces the whole item, so the target has to be set afterwards.
    item = MenuItem(tab_menu_tag, String());
    item.set_target(this);
}

bool ControlTab::is_popup() { return true; }
String ControlTab::get_tag() { return tab_menu_tag; }
int ControlTab::get_priority() { return tab_menu_priority; }
