/*
 * Supplies the default bodies of the listener interface: notifications ignore their arguments and
 * queries answer 0. A listener can therefore override just the events it handles, and the others
 * end here without effect.
 */
#include "ui/control_listener.h"

void ControlListener::on_click(Control*, ArgumentWord) {}
// ControlListenerRelay forwards the notifications but not the queries, so a query put to a relay
// gets this 0 unless a class derived from it overrides the method.
int ControlListener::query_a(Control*, int) { return 0; }
void ControlListener::on_cell_pressed(Control*, ArgumentWord) {}
int ControlListener::query_b(Control*, int) { return 0; }
void ControlListener::on_cell_held(Control*, ArgumentWord) {}
int ControlListener::query_c(Control*, int) { return 0; }
int ControlListener::query_d(Control*, int) { return 0; }
int ControlListener::query_e(Control*, int) { return 0; }
int ControlListener::query_f(Control*, int) { return 0; }
void ControlListener::on_cell_edited(Control*, ArgumentWord) {}
int ControlListener::query_g(Control*, int) { return 0; }
void ControlListener::on_notify(ArgumentWord, ArgumentWord) {}
void ControlListener::on_scroll(Control*) {}
void ControlListener::on_command(const String&) {}
void ControlListener::on_track(Control*, double) {}
void ControlListener::on_track_changed(Control*) {}
void ControlListener::on_text_changed(Control*) {}
void ControlListener::on_header_pressed(Control*, ArgumentWord) {}
void ControlListener::on_header_held(Control*, ArgumentWord) {}
void ControlListener::on_selection_changed(Control*, ArgumentWord) {}
void ControlListener::on_focus_changed() {}
void ControlListener::on_update_menu_item(MenuItem&) {}
void ControlListener::on_notify_b(ArgumentWord, ArgumentWord) {}
