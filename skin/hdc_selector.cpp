/*
 * Pairs a memory context with a selected bitmap and undoes both on destruction.
 */
#include "skin/hdc_selector.h"

#include "runtime/fatal_error.h"

#include "platform/gdi/gdi.h"

HDCSelector::HDCSelector(HDC compatible_with, HBITMAP bitmap)
{
    if (bitmap == nullptr)
        return;
    hdc_ = CreateCompatibleDC(compatible_with);
    previous_ = SelectObject(hdc_, bitmap);
    if (previous_ == nullptr)
        gluck(u"HDCSelector::HDCSelector", u"Failed to select bitmap into context");
}

HDCSelector::~HDCSelector()
{
    if (hdc_ == nullptr)
        return;
    // A bitmap can be selected into only one context at a time, so it is let go first.
    SelectObject(hdc_, previous_);
    DeleteDC(hdc_);
}
