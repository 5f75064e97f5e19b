/*
 * Each call is an empty step, since text, caret and selection live in the control; take_focus()
 * answers false because there is no window to take the focus.
 */
#include "ui/control_edit_null_impl.h"

ControlEditNullImpl::~ControlEditNullImpl() = default;

void ControlEditNullImpl::set_input_mode(const String&) {}
void ControlEditNullImpl::set_text(const String&) {}
bool ControlEditNullImpl::take_focus() { return false; }
void ControlEditNullImpl::set_selection(int, int) {}
void ControlEditNullImpl::set_readonly(bool) {}
void ControlEditNullImpl::show(bool) {}
void ControlEditNullImpl::on_set_focus() {}
void ControlEditNullImpl::on_kill_focus() {}
void ControlEditNullImpl::set_rect(Point, Point) {}
