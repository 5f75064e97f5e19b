// Controls and listeners that record what reaches them, for the forms
// library's tests.
#pragma once

#include "ui/container.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/menu_item.h"

#include "skin/canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace ui_test {

// Turns calls into short strings that tests compare as whole lists, so both the order and the
// number of events are checked. Probe records what a control receives, Listener what a control
// passes on, and TestForm the text copied to a form. Text goes through narrow, which cuts each
// character down to one char, so ids, captions and commands in tests should be plain ASCII.
inline std::string narrow(const String& text) { return std::string(text.begin(), text.end()); }

// A menu's entries as words, one an item: "id text", then " checked" at a
// check mark.
inline std::vector<std::string> menu_entries(const MenuItem& menu)
{
    std::vector<std::string> entries;
    // Only direct children are listed, not the entries of submenus. An item without text still
    // leaves the space after its id.
    for (int i = 0; i < menu.children.count(); ++i) {
        const MenuItem& item = menu.children[i];
        entries.push_back(narrow(item.id) + " " + narrow(item.text) + (item.check_mark ? " checked" : ""));
    }
    return entries;
}

// A control placed by hand (naming mode 2), recording its events as words
// ("down 10 12 0"); `action` runs after an event is recorded, so a test can
// make a handler delete, hide or re-sort controls.
class Probe : public Control {
public:
    // RGB colours leave the top byte zero, so this value cannot clash with a real fill, not even
    // white (0x00FFFFFF).
    static constexpr COLORREF no_fill = 0xFFFFFFFF;

    Probe(Container* parent, const String& name, Point position = {0, 0}, Point size = {20, 20})
        : Control(parent, name, naming_none)
    {
        set_design_rect(position, size);
    }

    std::vector<std::string> events;
    std::function<void(const std::string& event)> action;
    bool takes_keys = false;
    bool takes_chars = false;
    bool gestures = false;
    bool focus_wish = true;
    COLORREF fill = no_fill;
    int paints = 0;

    void clear() { events.clear(); }

    // focus_wish can only withhold the focus; when it is true, Control's own conditions still
    // decide.
    bool wants_focus() const override { return focus_wish && Control::wants_focus(); }
    bool get_gestures() const override { return gestures; }
    void on_pointer_down(Point p, int flags) override { record("down", p, flags); }
    void on_pointer_up(Point p, int flags) override { record("up", p, flags); }
    void on_secondary_down(Point p, int flags) override { record("down2", p, flags); }
    void on_secondary_up(Point p, int flags) override { record("up2", p, flags); }
    void on_hold_down(Point p, int flags) override { record("hold", p, flags); }
    void on_hold_up(Point p, int flags) override { record("unhold", p, flags); }
    // A move carries no flags, so its word ends in a fixed 0, as in "move 10 12 0".
    void on_pointer_move(Point p) override { record("move", p, 0); }
    void on_hover_leave(Control*) override { record("leave"); }
    void on_set_focus() override
    {
        // Control handles the focus change first, so an action run from record sees the state
        // after it. The pointer handlers, by contrast, only record.
        Control::on_set_focus();
        record("focus");
    }
    void on_kill_focus() override
    {
        Control::on_kill_focus();
        record("unfocus");
    }
    void on_visible_changed(bool now) override { record(now ? "shown" : "hidden"); }
    void on_enabled_changed(bool now) override { record(now ? "enabled" : "disabled"); }
    void on_timer() override { record("timer"); }
    bool on_char(const String& text) override
    {
        record("char " + narrow(text));
        // Read after record, so an action can still change the answer for the character being
        // handled; on_key_down works the same way.
        return takes_chars;
    }
    bool on_key_down(int key, int flags) override
    {
        record("key " + std::to_string(key) + " " + std::to_string(flags));
        return takes_keys;
    }
    bool on_key_up(int key, int) override
    {
        record("keyup " + std::to_string(key));
        return false;
    }
    void paint(Canvas& canvas, Point clip_position, Point clip_size) override
    {
        // Paints are counted, not recorded, so repainting neither adds to events nor runs action.
        // The fill covers the whole control whatever the clip, and goes down before Control's own
        // painting so as not to cover it.
        ++paints;
        if (fill != no_fill)
            canvas.fill_rect(position(), size(), Colour{GetRValue(fill), GetGValue(fill), GetBValue(fill), 0});
        Control::paint(canvas, clip_position, clip_size);
    }

private:
    void record(const std::string& what, Point p, int flags)
    {
        record(what + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(flags));
    }
    void record(const std::string& event)
    {
        // The event is stored before action runs, so an action finds it last in the list. If the
        // action sets off further events on this probe, they come after the one that caused them.
        events.push_back(event);
        if (action)
            action(event);
    }
};

// A listener that records the notifications that reach it.
class Listener : public ControlListener {
public:
    std::vector<std::string> events;
    void on_click(Control*, ArgumentWord argument) override { events.push_back("click " + std::to_string(argument)); }
    void on_command(const String& command) override { events.push_back("command " + narrow(command)); }
    // std::to_string writes six decimals, so 0.5 is compared as "track 0.500000".
    void on_track(Control*, double value) override { events.push_back("track " + std::to_string(value)); }
    void on_focus_changed() override { events.push_back("focus changed"); }
};

// A form without a skin, placed by hand; it answers can_close as told.
class TestForm : public Form {
public:
    explicit TestForm(Form* parent = nullptr, ControlListener* listener = nullptr, const String& name = u"Test")
        : Form(parent, nullptr, name, listener)
    {}
    // Set to false to make the form refuse to close.
    bool closable = true;
    std::vector<std::string> copied;
    bool can_close() override { return closable; }
    void on_copy_data(const String& text) override { copied.push_back(narrow(text)); }
};

} // namespace ui_test
