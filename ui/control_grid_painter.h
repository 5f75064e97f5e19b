// The child control of a grid that fills the viewport its scroll bars
// leave: it paints the header and the visible cells and turns the pen into
// cell and header events for the grid's item source and the grid's
// notifications. It reads no skin; its tap-and-hold wish is the grid's.
//
// UI thread only.
#pragma once

#include "ui/control.h"
#include "ui/grid_geometry.h"

class ControlGrid;

class ControlGridPainter : public Control {
public:
    // Made by the grid in the grid's panel container.
    explicit ControlGridPainter(ControlGrid& grid);
    ~ControlGridPainter() override;

    ControlGrid& grid() const { return grid_; }
    // Where the pen went down: header, items or none; none again after the
    // release.
    grid_geometry::Area press_area() const { return press_area_; }
    bool is_holding() const { return holding_; }

    bool get_gestures() const override;
    void paint(Canvas& canvas, Point clip_position, Point clip_size) override;
    void on_pointer_move(Point point) override;
    void on_hover_leave(Control* next_hover) override;
    void on_pointer_down(Point point, int flags) override;
    void on_pointer_up(Point point, int flags) override;
    void on_hold_down(Point point, int flags) override;
    void on_hold_up(Point point, int flags) override;
    void on_wheel(Point point, int steps) override;

private:
    // What lies under a point in form coordinates.
    struct Hit {
        grid_geometry::Area area = grid_geometry::area_none;
        int column = -1;
        int row = 0;        // the row count when no row is there
        Point cell_point;   // from the top-left corner of the row's cell
        Point header_point; // from the top-left corner of the header's cell
    };
    Hit hit_at(Point point) const;
    // Whether the press falls on the indent of the first column of a row.
    bool on_indent(const Hit& hit) const;
    void highlight(const Hit& hit);

    ControlGrid& grid_;
    grid_geometry::Area press_area_ = grid_geometry::area_none;
    bool holding_ = false;
};
