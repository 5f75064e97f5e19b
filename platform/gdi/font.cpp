/*
 * Looks the face up once and keeps the answer, even a null one.
 */
#include "platform/gdi/font.h"

#include "platform/gdi/font_engine.h"

namespace platform::gdi {

SizedFace* Font::face()
{
    if (!resolved_) {
        face_ = find_sized_face(logical_);
        resolved_ = true;
    }
    return face_;
}

} // namespace platform::gdi
