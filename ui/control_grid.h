// The library's scrollable table: rows of equal height under an optional
// header row, columns of fixed or proportional width, a vertical slider
// for rows and a horizontal one for pixels, skinned looks for normal,
// selected, highlighted and header cells, and one control of the owner's
// laid over a cell for editing it in place.
//
// The grid stores no items. It is an item source (`GridSource`, inherited
// virtually) whose counts and cell drawing a concrete grid supplies and
// whose selection and highlight come from one of the selection models,
// which share the same source:
//
//     class PlanetGrid : public ControlGrid, public GridRowSelection { ... };
//
// After the number of rows or columns changed, the owner calls `refresh`;
// a grid painted before that ends with a fatal report. The in-place
// control belongs to the owner, lives in the grid's panel container and is
// destroyed before the grid; destroyed during an edit, it ends the edit.
//
// UI thread only.
#pragma once

#include "ui/button_look.h"
#include "ui/control_grid_painter.h"
#include "ui/control_scroll_bar.h"
#include "ui/control_watcher.h"
#include "ui/grid_source.h"

#include "skin/picture.h"

#include "runtime/point.h"
#include "runtime/text_types.h"

#include <cstdint>
#include <vector>

class Canvas;

class ControlGrid : public ControlScrollBar, public virtual GridSource, private ControlWatcher {
public:
    using Painter = ControlGridPainter;

    // What the argument word of a cell notification (on_cell_pressed,
    // on_cell_held) points at, for the notification's duration.
    struct CellRecord {
        int column = -1;
        int row = -1;
        Point cell_point; // the pen from the cell's top-left corner
        Point point;      // the pen in form coordinates
        int flags = 0;
    };
    // The same for on_header_pressed and on_header_held.
    struct HeaderRecord {
        int column = -1;
        Point cell_point;
        Point point;
        int flags = 0;
    };
    // The same for on_cell_edited.
    struct EditRecord {
        int column = -1;
        int row = -1;
        bool accepted = false;
    };

    ControlGrid(Container* parent, const String& name, int naming_mode);
    ~ControlGrid() override;

    // The listener's slot of this name passes a child's notification on;
    // the item source's reports that this grid's selection changed. Both
    // are meant: each is reached by its own arguments.
    using ControlScrollBar::on_selection_changed;
    // Raises on_selection_changed with the index and repaints.
    void on_selection_changed(int index) override;
    void on_highlight_changed() override;
    // Scroll a valid column or row into view; others are ignored.
    void show_column(int column) override;
    void show_row(int row) override;

    // The grid's own sliders repaint it; other controls' scrolls go on.
    void on_scroll(Control* sender) override;
    void on_kill_focus() override;
    void on_enabled_changed(bool now_enabled) override;
    void paint(Canvas& canvas, Point clip_position, Point clip_size) override;
    bool hit_test(Point point) const override;
    void on_pointer_down(Point point, int flags) override;
    void on_hold_down(Point point, int flags) override;
    void on_secondary_down(Point point, int flags) override;
    bool on_key_down(int key, int flags) override;
    bool on_key_up(int key, int flags) override;
    // The layout: the painter in the viewport, the column edges, the
    // sliders' ranges, the in-place control over its cell.
    void set_rect(Point position, Point size) override;
    void refresh_skin() override;

    // What a concrete grid may change.
    virtual std::int32_t row_height(int row) const;
    // 0: no header row.
    virtual std::int32_t header_height() const;
    // 0 and above a width in pixels, below 0 a weight of the width that the
    // fixed columns leave.
    virtual std::int32_t column_width(int column) const;
    virtual void draw_cell(int column, int row, Canvas& canvas, Point position, Point size, bool selected,
                           bool highlighted) = 0;
    virtual void draw_header_cell(int column, Canvas& canvas, Point position, Point size);
    virtual void notify_cell_pressed(const CellRecord& record);
    virtual int reserved_slot_1() const;
    virtual void notify_cell_held(const CellRecord& record);
    virtual int reserved_slot_2() const;
    virtual void notify_header_pressed(const HeaderRecord& record);
    virtual void notify_header_held(const HeaderRecord& record);
    virtual void notify_cell_edited(const EditRecord& record);
    virtual int reserved_slot_3() const;
    // A press on the indent of a row's first column (a tree's expander).
    virtual void on_indent_pressed(const CellRecord& record);
    virtual std::int32_t indent_width(int row) const;
    virtual ButtonLook cell_look(bool selected, bool highlighted) const;

    // Lays out again and repaints: after the row or column count changed.
    void refresh();

    // The first visible row.
    int vertical_value() const;
    void set_vertical_value(int value);
    // The horizontal scroll offset in pixels.
    int horizontal_value() const;
    void set_horizontal_value(int value);

    // Where the painter draws a cell, in form coordinates, whether it
    // shows or not, and its size; (0, 0) for a cell that does not exist.
    Point cell_position(int column, int row) const;
    Point cell_size(int column, int row) const;
    // The part of the cell that shows in the painter, in form coordinates.
    Rect cell_rect(int column, int row) const;

    // Lays `control`, a control of the panel container, over the cell,
    // shows and focuses it; a current edit ends accepted first. With no
    // control or a cell that does not exist nothing more happens.
    void start_inplace_edit(Control* control, int column, int row);
    // Hides the control and raises on_cell_edited; nothing without an edit.
    void stop_inplace_edit(bool accepted);
    Control* inplace_control() const { return inplace_control_; }
    int inplace_column() const { return inplace_column_; }
    int inplace_row() const { return inplace_row_; }

    // What the painter works with.
    Painter& painter() { return painter_; }
    const Painter& painter() const { return painter_; }
    std::int32_t item_height() const { return item_height_; }
    // The left edge of every column in content pixels, then the total
    // width, from the last layout.
    const std::vector<std::int32_t>& column_edges() const { return column_edges_; }
    // The row count of the last layout.
    int laid_out_rows() const { return laid_out_rows_; }
    // The insets that cell drawing may keep from a cell's edges.
    Point cell_border_min() const { return cell_border_min_; }
    Point cell_border_max() const { return cell_border_max_; }
    const ButtonLook& header_look() const { return header_look_; }
    // The grid's name in reports: its id, or its kind.
    String report_name() const;

    // Hit geometry in the painter's coordinates.
    grid_geometry::Area area_at(Point painter_point) const;
    grid_geometry::ColumnHit column_at(Point painter_point) const;
    grid_geometry::RowHit row_at(Point painter_point) const;

private:
    void read_skin();
    const Picture& state_picture() const;
    bool is_valid_cell(int column, int row) const;
    // Stops the edit when the pen went down off the in-place control.
    void end_edit_outside(Point point);
    void on_control_destroyed(Control* control) override;
    void forget_inplace_control();

    Picture normal_picture_;
    Picture highlighted_picture_;
    Picture disabled_picture_;
    std::int32_t item_height_ = 40;
    std::vector<std::int32_t> column_edges_;
    int laid_out_rows_ = 0;
    Control* inplace_control_ = nullptr;
    int inplace_row_ = -1;
    int inplace_column_ = -1;
    ButtonLook item_normal_look_;
    ButtonLook item_selection_look_;
    ButtonLook item_highlight_look_;
    ButtonLook item_selection_highlight_look_;
    ButtonLook header_look_;
    Painter painter_;
    Point cell_border_min_;
    Point cell_border_max_;
};
