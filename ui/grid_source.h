// What a grid asks of its items: their counts, their selection and
// highlight state, and what to do with pen and key input on them.
//
// The grid stores no items. A concrete grid combines `ControlGrid` (which
// inherits this interface virtually), one selection model (which inherits
// it virtually too, through `GridHighlight`) and its own counts and cell
// drawing, so that all three share one instance:
//
//     class PlanetGrid : public ControlGrid, public GridRowSelection {
//         int row_count() const override;
//         int column_count() const override;
//         void draw_cell(...) override;
//     };
//
// Who supplies which slot, so that every slot has exactly one final
// overrider in such a combination:
// - the concrete grid: `row_count`, `column_count`;
// - the selection model: `is_selected`, the pen slots, `set_highlight`,
//   `is_highlighted`, `highlight_column`, `highlight_row`, `on_key`, and
//   (row models only) `on_rows_inserted` / `on_rows_removed`, whose neutral
//   defaults here do nothing. `ControlGrid` overrides none of these;
// - `ControlGrid`: `on_selection_changed`, `on_highlight_changed`,
//   `show_column`, `show_row`.
//
// The name `on_selection_changed` is also a slot of `ControlListener`,
// which every control is: there it passes a child's notification on, here
// it reports that this source's own selection changed. The two take
// different arguments and are both meant. `ControlGrid` declares its
// override of this one and brings the listener's into scope with a using
// declaration (`using ControlScrollBar::on_selection_changed;`), and raises
// the listener's notification by qualified name; a selection model sees
// only this one.
//
// The pen slots get the grid's painter, and `on_key` gets the grid, as the
// `Control` that took the input (`ControlGrid::Painter` and `ControlGrid`
// are both controls, so the grid passes `*this`): the models need nothing
// more of them, and a concrete grid that overrides a slot is the grid
// itself. The cell point is the pen relative to the cell's top-left
// corner, the point is the pen in form coordinates.
//
// Columns and rows count from 0; -1 means none.
//
// UI thread only.
#pragma once

#include "runtime/point.h"

class Control;

class GridSource {
public:
    virtual ~GridSource() = default;

    virtual int row_count() const = 0;
    virtual int column_count() const = 0;

    virtual bool is_selected(int column, int row) const = 0;
    // The pen went down on a cell, moved after a press on the cells, or
    // went up after one.
    virtual void on_cell_down(int column, int row, Point cell_point, Point point, Control& painter) = 0;
    virtual void on_cell_drag(int column, int row, Point cell_point, Point point, Control& painter) = 0;
    virtual void on_cell_up(int column, int row, Point cell_point, Point point, Control& painter) = 0;
    // Tap-and-hold began or ended on a cell.
    virtual void on_cell_hold_down(int column, int row, Control& painter) = 0;
    virtual void on_cell_hold_up(int column, int row, Control& painter) = 0;
    // `count` rows were inserted at `at`, or the rows at .. at + count - 1
    // were removed; the owner calls these before it refreshes the grid.
    virtual void on_rows_inserted(int /*at*/, int /*count*/) {}
    virtual void on_rows_removed(int /*at*/, int /*count*/) {}
    // The cell under the pen; -1, -1 for none.
    virtual void set_highlight(int column, int row) = 0;
    virtual bool is_highlighted(int column, int row) const = 0;
    virtual int highlight_column() const = 0;
    virtual int highlight_row() const = 0;
    // Key navigation with a library key code (ui/key_code.h); true when the
    // key was handled, and the grid then refreshes.
    virtual bool on_key(int key, Control& grid) = 0;

    // Raised by the selection model: the selection changed (with the
    // selected column of a column model, the selected row of a row or cell
    // model, -1 from the row-set models), the highlight changed, or a
    // column or row should be scrolled into view.
    virtual void on_selection_changed(int index) = 0;
    virtual void on_highlight_changed() = 0;
    virtual void show_column(int column) = 0;
    virtual void show_row(int row) = 0;
};
