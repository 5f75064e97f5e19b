/*
 * Forwards each notification, with its arguments unchanged, to whatever relay_target() returns at
 * that moment. The target is not stored, so a change of listener takes effect with the next event.
 * If the target is a relay too, the event climbs one more step, until a listener handles it or a
 * null target drops it.
 */
#include "ui/control_listener_relay.h"

// The sender stays the control that raised the event, not the relay, so a listener further up can
// compare it with its own controls, as ControlListButton does with its button.
void ControlListenerRelay::on_click(Control* sender, ArgumentWord argument)
{
    if (ControlListener* target = relay_target())
        target->on_click(sender, argument);
}
void ControlListenerRelay::on_cell_pressed(Control* sender, ArgumentWord argument)
{
    if (ControlListener* target = relay_target())
        target->on_cell_pressed(sender, argument);
}
void ControlListenerRelay::on_cell_held(Control* sender, ArgumentWord argument)
{
    if (ControlListener* target = relay_target())
        target->on_cell_held(sender, argument);
}
void ControlListenerRelay::on_cell_edited(Control* sender, ArgumentWord argument)
{
    if (ControlListener* target = relay_target())
        target->on_cell_edited(sender, argument);
}
void ControlListenerRelay::on_notify(ArgumentWord first, ArgumentWord second)
{
    if (ControlListener* target = relay_target())
        target->on_notify(first, second);
}
void ControlListenerRelay::on_scroll(Control* sender)
{
    if (ControlListener* target = relay_target())
        target->on_scroll(sender);
}
void ControlListenerRelay::on_command(const String& command)
{
    if (ControlListener* target = relay_target())
        target->on_command(command);
}
void ControlListenerRelay::on_track(Control* sender, double value)
{
    if (ControlListener* target = relay_target())
        target->on_track(sender, value);
}
void ControlListenerRelay::on_track_changed(Control* sender)
{
    if (ControlListener* target = relay_target())
        target->on_track_changed(sender);
}
void ControlListenerRelay::on_text_changed(Control* sender)
{
    if (ControlListener* target = relay_target())
        target->on_text_changed(sender);
}
void ControlListenerRelay::on_header_pressed(Control* sender, ArgumentWord argument)
{
    if (ControlListener* target = relay_target())
        target->on_header_pressed(sender, argument);
}
void ControlListenerRelay::on_header_held(Control* sender, ArgumentWord argument)
{
    if (ControlListener* target = relay_target())
        target->on_header_held(sender, argument);
}
void ControlListenerRelay::on_selection_changed(Control* sender, ArgumentWord argument)
{
    if (ControlListener* target = relay_target())
        target->on_selection_changed(sender, argument);
}
void ControlListenerRelay::on_focus_changed()
{
    if (ControlListener* target = relay_target())
        target->on_focus_changed();
}
// The item travels by reference, so what the final listener changes is seen by the caller that
// raised the event.
void ControlListenerRelay::on_update_menu_item(MenuItem& item)
{
    if (ControlListener* target = relay_target())
        target->on_update_menu_item(item);
}
// A notification added to ControlListener needs a forwarder here as well; without one, the empty
// base body would end it at the first relay.
void ControlListenerRelay::on_notify_b(ArgumentWord first, ArgumentWord second)
{
    if (ControlListener* target = relay_target())
        target->on_notify_b(first, second);
}
