// A page host with a header row of page captions: a one-row grid, one
// column a page, with a scroll button at each end when the captions do
// not fit. Tapping a caption shows its page. On a smartphone the header
// is hidden and the form's soft-key menu offers the pages instead.
//
// UI thread only.
#pragma once

#include "ui/control_button.h"
#include "ui/control_grid.h"
#include "ui/control_page_host.h"
#include "ui/grid_column_selection.h"
#include "ui/menu_provider.h"
#include "ui/tab_layout.h"

#include <cstdint>
#include <vector>

class ControlTab;

// The tab's header: one row as high as the grid, one column a page, each
// cell the page's caption centred over the look of its state. Selecting a
// column shows that page.
class ControlGridView : public ControlGrid, public GridColumnSelection {
public:
    ControlGridView(ControlTab& tab, Container* parent, const String& kind);
    ~ControlGridView() override;

    int row_count() const override;
    int column_count() const override;
    std::int32_t row_height(int row) const override;
    std::int32_t column_width(int column) const override;
    void draw_cell(int column, int row, Canvas& canvas, Point position, Point size, bool selected,
                   bool highlighted) override;
    using ControlGrid::on_selection_changed;
    void on_selection_changed(int index) override;

    // Filled by the tab's layout, one entry a page.
    std::vector<std::int32_t> column_widths;

private:
    ControlTab& tab_;
};

class ControlTab : public ControlPageHost, public MenuProvider {
public:
    ControlTab(Container* parent, const String& name, int naming_mode);
    ~ControlTab() override;

    // The scroll buttons move the header by half its width.
    void on_click(Control* sender, ArgumentWord argument) override;
    // A tapped caption gives its page the focus.
    void on_cell_pressed(Control* sender, ArgumentWord argument) override;
    // A page's name shows that page (the soft-key menu's entries).
    void on_command(const String& command) override;
    // One entry a page, checked at the page shown.
    void on_update_menu_item(MenuItem& item) override;
    void set_rect(Point position, Point size) override;
    void refresh_skin() override;
    // The header selects and shows the column of the page shown.
    void notify_pages_changed() override;

    // While the header is hidden the tab is one of its form's menu
    // providers.
    void fill(MenuItem& item) override;
    bool is_popup() override;
    String get_tag() override;
    int get_priority() override;

    void set_header_visible(bool visible);
    void set_stretch();

    bool header_visible() const { return settings_.header_visible; }
    bool header_at_bottom() const { return settings_.header_at_bottom; }
    std::int32_t header_height() const { return settings_.header_height; }
    std::int32_t button_width() const { return settings_.button_width; }
    std::int32_t text_border() const { return settings_.text_border; }
    ControlGridView& header() { return header_; }
    ControlButton& min_button() { return min_button_; }
    ControlButton& max_button() { return max_button_; }

    // The widest of the caption's widths in the header's four item fonts.
    std::int32_t caption_width(const ControlPage& page) const;

private:
    void read_skin();
    void scroll_header(int direction);

    ControlGridView header_;
    ControlButton min_button_;
    ControlButton max_button_;
    TabSettings settings_;
};
