// What the skin library needs of the forms layer above it, which it may not
// include: the work area that forms are laid out in, the platform flavour,
// and the live forms that a changed skin must refresh.
//
// The forms layer installs its implementation when it starts; until then
// (and in programs without forms) defaults answer: the screen between the
// shell's bars, and the kind of handheld the platform says it is.
// UI thread only.
#pragma once

#include "runtime/point.h"

class Properties;

class FormsLayer {
public:
    virtual ~FormsLayer() = default;

    // The size of the forms' work area, the input panel left out.
    virtual Point workarea_size() = 0;
    // True on a Smartphone build, false on Pocket PC.
    virtual bool is_smartphone() = 0;

    // The registry of live forms, in registry order. A refresh may create
    // or delete forms, so callers read the count again after each one.
    virtual int live_form_count() = 0;
    virtual const Properties* form_properties(int index) = 0;
    virtual void refresh_form_skin(int index) = 0;

    // The implementation in use; never null.
    static FormsLayer& current();
    // Installs an implementation (null brings the defaults back) and gives
    // the one it replaces.
    static FormsLayer* install(FormsLayer* layer);
};
