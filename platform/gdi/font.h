// A logical font: what CreateFont asked for. The face that draws it is
// found and sized on first use and kept (see font_engine.h).
#pragma once

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

class SizedFace;

class Font final : public GdiObject {
public:
    explicit Font(const LOGFONTW& logical) : GdiObject(ObjectKind::Font), logical_(logical) {}

    const LOGFONTW& logical() const { return logical_; }
    // Text runs upwards (escapement 900).
    bool vertical() const { return logical_.lfEscapement == 900; }
    // The face that draws this font; null when no face could be loaded.
    SizedFace* face();

private:
    LOGFONTW logical_;
    SizedFace* face_ = nullptr;
    bool resolved_ = false;
};

} // namespace platform::gdi
