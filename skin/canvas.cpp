/*
 * Takes sole ownership of the drawing implementation, which dies with the canvas.
 */
#include "skin/canvas.h"

#include <utility>

Canvas::Canvas(std::unique_ptr<CanvasImpl> impl) : impl_(std::move(impl)) {}

Canvas::~Canvas() = default;
