// The screen's device context for the length of a scope: measuring text,
// making compatible bitmaps and reading the screen's capabilities.
#pragma once

#include "platform/user/painting.h"

class ScreenDC {
public:
    ScreenDC() : hdc_(GetDC(nullptr)) {}
    ~ScreenDC() { ReleaseDC(nullptr, hdc_); }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC get() const { return hdc_; }

private:
    HDC hdc_;
};
