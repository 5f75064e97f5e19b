/*
 * Ties a form's menu registration to the lifetime of a control that paints nothing, fails every
 * hit test and ignores the pointer.
 */
#include "ui/control_menu_main.h"

#include "ui/form.h"

ControlMenuMainImpl::ControlMenuMainImpl(Container* parent, const String& name, int naming_mode)
    : Control(parent, name, naming_mode)
{
    set_wants_focus(false);
    // The form is used unchecked, so the parent must already belong to one when this control is
    // made.
    get_form()->register_menu_main(this);
}

ControlMenuMainImpl::~ControlMenuMainImpl()
{
    // A form being destroyed has left the registry, and its menu with it.
    Form* form = get_form();
    if (form != nullptr && Form::is_live(form))
        form->unregister_menu_main(this);
}

void ControlMenuMainImpl::paint(Canvas&, Point, Point) {}
bool ControlMenuMainImpl::hit_test(Point) const { return false; }
void ControlMenuMainImpl::on_pointer_move(Point) {}
void ControlMenuMainImpl::on_hover_leave(Control*) {}
void ControlMenuMainImpl::on_pointer_down(Point, int) {}
void ControlMenuMainImpl::on_pointer_up(Point, int) {}
void ControlMenuMainImpl::refresh_skin() { Control::refresh_skin(); }
