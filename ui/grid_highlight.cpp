/*
 * Keeps one highlighted cell, reports it after storing when either index differs, and gives the
 * release slots empty bodies.
 */
#include "ui/grid_highlight.h"

void GridHighlight::set_highlight(int column, int row)
{
    if (column == highlight_column_ && row == highlight_row_)
        return;
    highlight_column_ = column;
    highlight_row_ = row;
    on_highlight_changed();
}

void GridHighlight::on_cell_up(int, int, Point, Point, Control&) {}

void GridHighlight::on_cell_hold_up(int, int, Control&) {}
