// Which back-end an edit control gets: the platform's edit window on a
// smartphone (it has no stylus to edit with), the control's own editing
// on a handheld with a touch screen.
#include "ui/control_edit_native_impl.h"
#include "ui/control_edit_null_impl.h"

#include "skin/platform_kind.h"

#include <new>

std::unique_ptr<ControlEditImpl> create_edit_impl(ControlEdit& edit)
{
    if (is_smartphone())
        return std::unique_ptr<ControlEditImpl>(new (std::nothrow) ControlEditNativeImpl(edit));
    return std::unique_ptr<ControlEditImpl>(new (std::nothrow) ControlEditNullImpl);
}
