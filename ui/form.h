// The library's top-level skinned window: a Container with a FormWindow.
// A form reads its background, start position and font from its skin
// section, places its window in the screen's work area, keeps the dirty
// rectangle that its window repaints, runs its controls' timers, hosts the
// menu bar's providers, and runs a modal loop of its own.
//
// Every live form stands in the forms registry, in order of construction:
// a changed skin refreshes them, and a modal form with a parent disables
// the others while it runs.
//
// UI thread only.
#pragma once

#include "ui/container.h"
#include "ui/menu_provider_list.h"

#include "skin/font.h"
#include "skin/picture.h"

#include "runtime/point.h"
#include "runtime/text_types.h"

#include "platform/base/handles.h"

#include <vector>

class Canvas;
class Control;
class FormWindow;
class Properties;

class Form : public Container {
public:
    // Over a new, visible window, owned by the parent's window when there
    // is a parent.
    Form(Form* parent, Properties* properties, const String& name, ControlListener* listener);
    // Over a window the caller made; the form takes it over.
    Form(Form* parent, FormWindow* window, Properties* properties, const String& name, ControlListener* listener);

    void set_focus(Control* control) override;
    ~Form() override;
    // The container's refresh, then the form's own properties; places the
    // window again.
    void refresh_skin() override;
    // May the form close on WM_CLOSE?
    virtual bool can_close();
    // Text another program sent (WM_COPYDATA): the form comes to the front.
    virtual void on_copy_data(const String& text);
    // Reports the picture in a message box (the top form of a chain) and
    // closes a modal form.
    virtual void on_picture_failed_to_load(const Picture& picture);

    static const std::vector<Form*>& forms();
    static bool is_live(const Form* form);
    static Form* modal_form();

    // Runs the form's own message loop until it is closed.
    void do_modal();
    void close();
    // The rectangle is painted at the next WM_PAINT (with everything else
    // dirty since the last one).
    void invalidate(Point position, Point size);
    void invalidate_all();
    void paint(Canvas& canvas, Point clip_position, Point clip_size);
    // Moves and sizes the window by the start position.
    void place();
    void move_window(Point position, Point size);
    Point get_size() const { return size(); }
    Point get_window_position() const;
    void set_visible(bool visible);
    bool is_visible() const;
    void set_sip(bool up);
    // Where forms go: below the shell's title bar, above its menu bar or,
    // with `use_input_panel`, above the input panel while it is up.
    static void get_workarea(Point& origin, Point& size, bool use_input_panel);
    // Ids are never used twice, so a stopped timer's late WM_TIMER reaches
    // no other control.
    int start_timer(double seconds);
    void stop_timer(int timer_id);
    // 1 Shift, 2 Ctrl, 3 Alt.
    static bool is_modifier_down(int which);
    void register_menu_main(Control* menu_main);
    void unregister_menu_main(Control* menu_main);
    void refresh_menu();
    // A message box over the form (none: without an owner).
    static int show_message(const Form* form, const String& caption, const String& text);
    int show_message(const String& caption, const String& text) { return show_message(this, caption, text); }
    void refresh_form_skin();

    FormWindow* window() const { return window_; }
    HWND hwnd() const;
    Form* parent() const { return parent_; }
    MenuProviderList& menu_providers() { return menu_providers_; }
    Control* menu_main() const { return menu_main_; }
    bool is_modal() const { return modal_; }
    const Picture& background() const { return background_; }
    const Font& font() const { return font_; }
    int start_position() const { return start_position_; }

    // The form window's part: its private close message was dispatched.
    void on_close_message() { close_message_seen_ = true; }
    bool close_message_seen() const { return close_message_seen_; }
    void forget_close_message() { close_message_seen_ = false; }

private:
    void construct();
    static void set_modal_form(Form* form);

    FormWindow* window_;
    Font font_;
    bool first_placement_ = true;
    MenuProviderList menu_providers_;
    bool modal_ = false;
    Form* parent_;
    Control* menu_main_ = nullptr;
    Picture background_;
    int start_position_ = 0;
    bool close_message_seen_ = false;
};

// (HORZRES, VERTRES) of the screen.
Point get_screen_size();
// Every live form places itself again (WM_WININICHANGE 224 to each window).
void broadcast_placement_refresh();
// The message loop of a modal form: it ends when the form's close message
// has been dispatched (by this loop or a nested one), when the form is
// gone, at WM_QUIT (which is posted again for the loop outside) and when
// fetching a message fails.
void run_modal_loop(Form& form);
// The same without a modal form of its own: until WM_QUIT (posted again,
// its exit code returned) or a fetch error (-1); with a form, also until
// that form's close message.
int run_message_loop(Form* form = nullptr);
// Dispatches what is waiting; stops early at a close message or WM_QUIT
// (posted again). The number of messages dispatched.
int pump_messages();
