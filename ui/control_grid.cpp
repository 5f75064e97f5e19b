/*
 * Lays out, scrolls and edits a table whose counts and cells a concrete grid supplies. The layout
 * in set_rect is the centre: it turns the counts and column widths into column edges and slider
 * ranges, and the cell geometry and hit tests combine those edges with the current slider values.
 * A changed count therefore needs a refresh before the geometry can be relied on. At most one
 * in-place edit runs at a time; its control, column and row are set and cleared together, and each
 * layout puts the control back over its cell.
 */
#include "ui/control_grid.h"

#include "ui/key_code.h"

#include "skin/canvas.h"

#include "runtime/fatal_error.h"

#include <algorithm>

ControlGrid::ControlGrid(Container* parent, const String& name, int naming_mode)
    : ControlScrollBar(parent, name, naming_mode), painter_(*this)
{
    read_skin();
}

// Only the link to the edit control is undone. Stopping the edit properly would call
// notify_cell_edited, and a derived grid's override no longer exists at this point.
ControlGrid::~ControlGrid() { forget_inplace_control(); }

// Skin --------------------------------------------------------------------

void ControlGrid::refresh_skin()
{
    ControlScrollBar::refresh_skin();
    read_skin();
}

void ControlGrid::read_skin()
{
    item_height_ = get_scaled_integer(u"ItemHeight", 40);
    cell_border_min_ = get_point(u"BorderMin", Point{0, 0});
    cell_border_max_ = get_point(u"BorderMax", cell_border_min_);
    // The order matters, because each look falls back to one read before it. A skin with only
    // ItemNormal and ItemSelection shows a cell that is both selected and highlighted in the
    // selection look.
    item_normal_look_ = read_button_look(*this, u"ItemNormal", ButtonLook{});
    item_selection_look_ = read_button_look(*this, u"ItemSelection", item_normal_look_);
    item_highlight_look_ = read_button_look(*this, u"ItemHighlight", item_normal_look_);
    header_look_ = read_button_look(*this, u"HeaderNormal", item_normal_look_);
    item_selection_highlight_look_ = read_button_look(*this, u"ItemSelectionHighlight", item_selection_look_);
    normal_picture_ = get_picture(u"Normal", Picture());
    highlighted_picture_ = get_picture(u"Highlighted", normal_picture_);
    disabled_picture_ = get_picture(u"Disabled", normal_picture_);
}

// The overridable defaults ------------------------------------------------

std::int32_t ControlGrid::row_height(int) const { return item_height_; }
std::int32_t ControlGrid::header_height() const { return 0; }
// An equal weight for every column, so without an override they share the width evenly.
std::int32_t ControlGrid::column_width(int) const { return -1; }
void ControlGrid::draw_header_cell(int, Canvas&, Point, Point) {}

void ControlGrid::notify_cell_pressed(const CellRecord& record)
{
    // The record travels as its address, so a receiver casts the word back to CellRecord and
    // copies what it wants to keep. Naming Control skips any override of on_cell_pressed in the
    // grid's own classes.
    Control::on_cell_pressed(this, reinterpret_cast<ArgumentWord>(&record));
}

int ControlGrid::reserved_slot_1() const { return 0; }

void ControlGrid::notify_cell_held(const CellRecord& record)
{
    Control::on_cell_held(this, reinterpret_cast<ArgumentWord>(&record));
}

int ControlGrid::reserved_slot_2() const { return 0; }

void ControlGrid::notify_header_pressed(const HeaderRecord& record)
{
    Control::on_header_pressed(this, reinterpret_cast<ArgumentWord>(&record));
}

void ControlGrid::notify_header_held(const HeaderRecord& record)
{
    Control::on_header_held(this, reinterpret_cast<ArgumentWord>(&record));
}

void ControlGrid::notify_cell_edited(const EditRecord& record)
{
    Control::on_cell_edited(this, reinterpret_cast<ArgumentWord>(&record));
}

int ControlGrid::reserved_slot_3() const { return 0; }
void ControlGrid::on_indent_pressed(const CellRecord&) {}
std::int32_t ControlGrid::indent_width(int) const { return 0; }

ButtonLook ControlGrid::cell_look(bool selected, bool highlighted) const
{
    // Both flags are tested together first, or the combined look would never be reached.
    if (selected && highlighted)
        return item_selection_highlight_look_;
    if (selected)
        return item_selection_look_;
    if (highlighted)
        return item_highlight_look_;
    return item_normal_look_;
}

// The item source's slots that the grid answers ---------------------------

void ControlGrid::on_selection_changed(int index)
{
    // The control argument selects the listener's slot, not this method again. The grid is used
    // once more after the notification, so a handler must not destroy it.
    Control::on_selection_changed(this, index);
    invalidate();
}

void ControlGrid::on_highlight_changed() { invalidate(); }

void ControlGrid::show_column(int column)
{
    // The edges hold one entry more than there are columns: three columns give four edges, so
    // column 3 is refused. Before the first layout the list is empty and every column is refused.
    if (column < 0 || static_cast<std::size_t>(column) + 1 >= column_edges_.size())
        return;
    set_horizontal_value(grid_geometry::horizontal_value_showing(column_edges_[column], column_edges_[column + 1],
                                                                 painter_.size().x, horizontal_value()));
}

void ControlGrid::show_row(int row)
{
    if (row < 0 || row >= row_count())
        return;
    set_vertical_value(grid_geometry::first_row_showing(row, vertical_value(), get_vertical_slider().get_page()));
}

// Layout ------------------------------------------------------------------

void ControlGrid::set_rect(Point position, Point size)
{
    // Places the panel without laying out its controls, since the painter, sliders and edit
    // control are placed below.
    place_panel(position, size);
    const int rows = std::max(row_count(), 0);
    const int columns = std::max(column_count(), 0);
    // Row 0 stands for all rows here and in the hit tests, so an override of row_height must give
    // every row the same height.
    const std::int32_t rh = row_height(0);
    const std::int32_t hh = header_height();

    std::vector<std::int32_t> widths(static_cast<std::size_t>(columns));
    for (int column = 0; column < columns; ++column)
        widths[column] = column_width(column);
    // Computed in 64 bits because large tables exceed 32: 60,000,000 rows of 40 make 2,400,000,000
    // pixels, which is then clamped to INT32_MAX. A hundred such rows under a header of 30 make
    // 4030.
    const std::int64_t content_height = std::int64_t{std::max(rh, 0)} * rows + hh;
    fit_content(painter_, Point{grid_geometry::fixed_width(widths),
                                static_cast<std::int32_t>(std::clamp<std::int64_t>(content_height, 0, INT32_MAX))});
    // Must follow fit_content, so that weighted columns divide the width the painter has after
    // fitting.
    column_edges_ = grid_geometry::column_edges(widths, painter_.size().x);
    laid_out_rows_ = rows;

    // The vertical slider counts rows, the horizontal one pixels: fixed columns of 100, 50 and 150
    // give edges 0, 100, 150, 300 and a range up to 300. Without a positive row height both keep
    // their former ranges.
    if (rh > 0) {
        ControlSlider& vertical = get_vertical_slider();
        vertical.set_range(0, rows);
        vertical.set_page(grid_geometry::vertical_page(painter_.size().y, hh, rh));
        ControlSlider& horizontal = get_horizontal_slider();
        horizontal.set_range(0, column_edges_.back());
        horizontal.set_page(painter_.size().x);
    }
    place_sliders();

    if (inplace_control_ == nullptr)
        return;
    if (!is_valid_cell(inplace_column_, inplace_row_)) {
        // The edited row or column went away with the last change.
        stop_inplace_edit(false);
        return;
    }
    // Scrolling comes before cell_rect, which reads the slider values; the other way round the
    // control would be laid where the cell was before the scroll.
    show_column(inplace_column_);
    show_row(inplace_row_);
    const Rect cell = cell_rect(inplace_column_, inplace_row_);
    inplace_control_->set_rect(cell.position, cell.size);
    inplace_control_->set_visible(true);
}

void ControlGrid::refresh()
{
    reapply_rect();
    invalidate();
}

// Scrolling and cell geometry ---------------------------------------------

int ControlGrid::vertical_value() const { return get_vertical_slider().get_value(); }
void ControlGrid::set_vertical_value(int value) { get_vertical_slider().set_value(value); }
int ControlGrid::horizontal_value() const { return get_horizontal_slider().get_value(); }
void ControlGrid::set_horizontal_value(int value) { get_horizontal_slider().set_value(value); }

// The column is checked against both the current count and the last layout. A fourth column added
// to a grid laid out with three stays invalid until the next layout, which keeps
// column_edges_[column + 1] in range.
bool ControlGrid::is_valid_cell(int column, int row) const
{
    return column >= 0 && column < column_count() && row >= 0 && row < row_count() &&
           static_cast<std::size_t>(column) + 1 < column_edges_.size();
}

Point ControlGrid::cell_position(int column, int row) const
{
    if (!is_valid_cell(column, row))
        return Point{};
    // Where the painter draws it, so it meets the drawing whatever the
    // grid's insets.
    const std::int64_t x = std::int64_t{painter_.position().x} + column_edges_[column] - horizontal_value();
    // The vertical value counts rows, not pixels. With the painter at 20, a header of 30, rows of
    // 40 and row 3 first, row 5 lies at 20 + 30 + 40 * 2 = 130; row 2 gets 10, above the visible
    // rows.
    const std::int64_t y = std::int64_t{painter_.position().y} + header_height() +
                           std::int64_t{row_height(row)} * (std::int64_t{row} - vertical_value());
    return Point{static_cast<std::int32_t>(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX)),
                 static_cast<std::int32_t>(std::clamp<std::int64_t>(y, INT32_MIN, INT32_MAX))};
}

Point ControlGrid::cell_size(int column, int row) const
{
    if (!is_valid_cell(column, row))
        return Point{};
    return Point{column_edges_[column + 1] - column_edges_[column], row_height(row)};
}

Rect ControlGrid::cell_rect(int column, int row) const
{
    const Point origin = painter_.position();
    if (!is_valid_cell(column, row))
        return {origin, Point{}};
    Rect rect = grid_geometry::visible_cell(column_edges_[column], column_edges_[column + 1] - column_edges_[column],
                                            row, vertical_value(), row_height(0), header_height(), painter_.size(),
                                            horizontal_value());
    // The geometry is relative to the painter; adding its origin gives form coordinates.
    rect.position = Point{origin.x + rect.position.x, origin.y + rect.position.y};
    return rect;
}

grid_geometry::Area ControlGrid::area_at(Point painter_point) const
{
    return grid_geometry::area_at(painter_point.y, header_height(), painter_.size().y);
}

grid_geometry::ColumnHit ControlGrid::column_at(Point painter_point) const
{
    return grid_geometry::column_at(column_edges_, painter_point.x, horizontal_value());
}

grid_geometry::RowHit ControlGrid::row_at(Point painter_point) const
{
    return grid_geometry::row_at(painter_point.y, vertical_value(), row_height(0), header_height(), painter_.size().y,
                                 row_count());
}

String ControlGrid::report_name() const { return id().empty() ? kind() : id(); }

// Painting ----------------------------------------------------------------

const Picture& ControlGrid::state_picture() const
{
    // Disabled wins over hovered.
    if (!is_enabled())
        return disabled_picture_;
    if (is_hovered())
        return highlighted_picture_;
    return normal_picture_;
}

void ControlGrid::paint(Canvas& canvas, Point clip_position, Point clip_size)
{
    state_picture().draw(canvas, position(), size());
    ControlScrollBar::paint(canvas, clip_position, clip_size);
}

bool ControlGrid::hit_test(Point point) const
{
    // The picture depends on the state, so where its transparency differs, the area that takes the
    // pen changes with hovering and enabling.
    return ControlScrollBar::hit_test(point) || !state_picture().is_transparent_at(point, position(), size());
}

// Events ------------------------------------------------------------------

void ControlGrid::on_scroll(Control* sender)
{
    if (sender == &get_vertical_slider() || sender == &get_horizontal_slider()) {
        invalidate();
        return;
    }
    ControlScrollBar::on_scroll(sender);
}

bool ControlGrid::on_key_down(int key, int flags)
{
    // During an edit the keys belong to the edit control, so the item source's on_key is not
    // asked. Without an edit the base and its panel get no keys at all.
    if (inplace_control_ != nullptr) {
        if (key == key_escape) {
            stop_inplace_edit(false);
            return true;
        }
        if (key == key_enter) {
            stop_inplace_edit(true);
            return true;
        }
        return ControlScrollBar::on_key_down(key, flags);
    }
    if (key == key_apps)
        return true;
    if (!on_key(key, *this))
        return false;
    // A handled key may have changed the items as well as the selection, so the layout is renewed
    // too.
    refresh();
    return true;
}

bool ControlGrid::on_key_up(int key, int flags)
{
    return inplace_control_ != nullptr && ControlScrollBar::on_key_up(key, flags);
}

void ControlGrid::end_edit_outside(Point point)
{
    if (inplace_control_ != nullptr && !inplace_control_->hit_test(point))
        stop_inplace_edit(true);
}

void ControlGrid::on_pointer_down(Point point, int flags)
{
    ControlScrollBar::on_pointer_down(point, flags);
    // Tested after the base has passed the press on, so an edit that the press itself started or
    // ended is judged by its new state.
    end_edit_outside(point);
}

void ControlGrid::on_hold_down(Point point, int flags)
{
    ControlScrollBar::on_hold_down(point, flags);
    end_edit_outside(point);
}

void ControlGrid::on_secondary_down(Point point, int flags)
{
    ControlScrollBar::on_secondary_down(point, flags);
    end_edit_outside(point);
}

void ControlGrid::on_kill_focus()
{
    ControlScrollBar::on_kill_focus();
    // Losing the focus keeps the input, whereas disabling the grid discards it.
    stop_inplace_edit(true);
}

void ControlGrid::on_enabled_changed(bool now_enabled)
{
    ControlScrollBar::on_enabled_changed(now_enabled);
    if (!now_enabled)
        stop_inplace_edit(false);
}

// In-place edit -----------------------------------------------------------

void ControlGrid::start_inplace_edit(Control* control, int column, int row)
{
    stop_inplace_edit(true);
    if (control == nullptr)
        return;
    if (control->parent() != &get_panel_container())
        gluck(u"ControlGrid::start_inplace_edit", u"inplace_control->get_container() != get_panel_container()");
    if (!is_valid_cell(column, row))
        return;
    // Set before reapply_rect, because the layout reads these fields to place and show the
    // control. The watcher reports the control's destruction, so the pointer is cleared in time.
    inplace_control_ = control;
    inplace_column_ = column;
    inplace_row_ = row;
    control->add_watcher(this);
    control->set_z_order(1);
    reapply_rect();
    // The layout may have ended the edit.
    if (inplace_control_ == control)
        control->set_focus();
}

void ControlGrid::stop_inplace_edit(bool accepted)
{
    if (inplace_control_ == nullptr)
        return;
    Control* control = inplace_control_;
    const EditRecord record{inplace_column_, inplace_row_, accepted};
    // Forgotten before hiding and unfocusing: if either leads back here through on_kill_focus, no
    // edit is found and the owner is not told twice. The control and the record are copied first
    // because this clears the fields.
    forget_inplace_control();
    control->set_visible(false);
    get_panel_container().set_focus(nullptr);
    invalidate();
    // Last, since the owner may destroy the control, or the grid with it.
    notify_cell_edited(record);
}

void ControlGrid::forget_inplace_control()
{
    // Unregistered while the pointer is still held, so a later destruction of the control does not
    // call the grid.
    if (inplace_control_ != nullptr)
        inplace_control_->remove_watcher(this);
    inplace_control_ = nullptr;
    inplace_column_ = -1;
    inplace_row_ = -1;
}

// Clears the fields itself instead of using forget_inplace_control, which would call
// remove_watcher on a control that is being destroyed.
void ControlGrid::on_control_destroyed(Control* control)
{
    if (control != inplace_control_)
        return;
    // Its owner took it away: the edit ends with it, unannounced, since
    // the owner knows.
    inplace_control_ = nullptr;
    inplace_column_ = -1;
    inplace_row_ = -1;
    invalidate();
}
