// The window procedures of the standard controls (internal).
#pragma once

#include "platform/base/handles.h"
#include "platform/base/types.h"

namespace platform::framework::controls {

// Joins the control implementations to the registration code: a procedure with this signature
// serves all windows of its class and finds the state of one by its handle.
LRESULT static_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT button_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT edit_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT list_box_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT combo_box_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT up_down_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// May be called repeatedly; class names that are already registered are left as they are.
void register_control_classes();

} // namespace platform::framework::controls
