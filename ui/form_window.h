// The hook a Form holds over its platform window. It registers the
// window class and makes the window, turns the platform's messages into
// the form's events (pointer, tap-and-hold, keys, characters, timers,
// activation, resizing, setting changes, copied data, closing), drives the
// menu bar, and paints the form: into a back buffer that lives between
// paints and is repainted only inside the dirty rectangle, or straight to
// the screen when the "Flicker" setting is on.
//
// UI thread only.
#pragma once

#include "ui/window_hook.h"

#include "runtime/point.h"

#include "platform/base/handles.h"
#include "platform/base/types.h"

#include <memory>

class Form;
class MenuManager;

class FormWindow : public WindowHook {
public:
    // A new window owned by the parent form's window (none without one).
    FormWindow(Form* parent, bool combo, bool visible);
    // A new window owned by the given window (none when null).
    FormWindow(bool combo, HWND owner, bool visible);
    // Over a window that exists; no class is registered, no window made.
    FormWindow(HWND existing, bool combo);
    static FormWindow* create_owned(HWND owner, bool visible);

    LRESULT handle_message(UINT message, WPARAM wParam, LPARAM lParam, bool& pass_on) override;
    // Destroys the window and the back buffer.
    ~FormWindow() override;

    void pointer_down(Point point, int button, bool double_click);
    void pointer_up(Point point, int button);
    void set_form(Form* form) { form_ = form; }
    Form* form() const { return form_; }
    void show_no_activate();
    // The window, or, while it is disabled under a modal form, the first
    // enabled window it owns.
    void bring_to_front();

    // Counters that callers add to: a sets the window style bit 0x10000, b
    // the bit 0x20000; b and c keep the size and position at placement, d
    // the position.
    void add_hold_a(int amount) { hold_a_ += amount; }
    void add_hold_b(int amount) { hold_b_ += amount; }
    void add_hold_c(int amount) { hold_c_ += amount; }
    void add_hold_d(int amount) { hold_d_ += amount; }
    int hold_a() const { return hold_a_; }
    int hold_b() const { return hold_b_; }
    bool keeps_size() const { return hold_b_ + hold_c_ != 0; }
    bool keeps_position() const { return hold_b_ + hold_c_ + hold_d_ != 0; }

    bool is_combo() const { return combo_; }
    bool flicker() const { return flicker_; }
    MenuManager& menu_manager() const { return *menu_manager_; }

    // What the next WM_PAINT repaints; a size of (0, 0) is nothing.
    Point dirty_origin() const { return dirty_origin_; }
    Point dirty_size() const { return dirty_size_; }
    void set_dirty(Point origin, Point size)
    {
        dirty_origin_ = origin;
        dirty_size_ = size;
    }
    // Deletes the back buffer: the next paint starts afresh.
    void drop_back_buffer();

    // The form window of a window, or null.
    static FormWindow* of(HWND window);

private:
    void create_window(HWND owner, bool visible);
    void paint();
    void paint_flicker(HDC dc, const RECT& client);
    void paint_back_buffer(HDC dc, const RECT& client);
    void close();
    void capture_changed(HWND taking);
    void ime_composition(LPARAM lParam);
    void copy_data(LPARAM lParam);
    bool handle_smartphone_message(UINT message, WPARAM wParam, LPARAM lParam, bool& pass_on);

    std::unique_ptr<MenuManager> menu_manager_;
    int hold_a_ = 0;
    int hold_b_ = 0;
    int hold_c_ = 0;
    int hold_d_ = 0;
    bool pressed_[3] = {false, false, false};
    bool double_click_[3] = {false, false, false};
    Point release_position_;
    bool flicker_;
    bool combo_;
    Point dirty_origin_;
    Point dirty_size_;
    HBITMAP back_buffer_ = nullptr;
    Form* form_ = nullptr;
};

// The "Flicker" setting: paint straight to the screen.
bool read_flicker_setting();
void register_form_window_class();
// The message step of every modal loop: translates and dispatches the
// message, then hands a form window its key with the key's character
// (WM_FORM_KEY). False after a form's close message.
bool filter_modal_message(MSG& message);
