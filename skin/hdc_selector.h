// A memory device context with a bitmap selected, for one drawing
// operation; the bitmap is deselected and the context deleted at the end.
#pragma once

#include "platform/base/handles.h"

class HDCSelector {
public:
    // Compatible with `compatible_with` (null: the screen). A null bitmap
    // gives a null context and nothing else; a bitmap that cannot be
    // selected is a fatal error.
    HDCSelector(HDC compatible_with, HBITMAP bitmap);
    ~HDCSelector();
    HDCSelector(const HDCSelector&) = delete;
    HDCSelector& operator=(const HDCSelector&) = delete;

    HDC hdc() const { return hdc_; }

private:
    HDC hdc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};
