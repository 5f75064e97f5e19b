#include "skin/image_canvas.h"

ImageCanvas::ImageCanvas(HDC dc, HBITMAP bitmap, Point size)
    : SelectedBitmap(dc, bitmap), CanvasImpl(selector.hdc(), Point{0, 0}, size)
{}

// The CanvasImpl part goes first, then the base holding the memory DC.
ImageCanvas::~ImageCanvas() = default;
