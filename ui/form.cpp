/*
 * Ties a skinned form to its window and keeps the state that forms share: the registry, the
 * current modal form and the timer counter. Construction links the window, registers the form,
 * reads the skin and then creates the skin's controls; destruction leaves the registry first and
 * deletes the window last. Repaint requests gather in one dirty rectangle held by the window. A
 * skin refresh rereads the properties, places the window, marks everything dirty and refreshes the
 * menu.
 */
#include "ui/form.h"

#include "ui/control.h"
#include "ui/form_window.h"
#include "ui/menu_manager.h"

#include "skin/properties.h"

#include "runtime/fatal_error.h"
#include "runtime/log.h"
#include "runtime/text_operators.h"

#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/painting.h"
#include "platform/user/shell.h"
#include "platform/user/timers.h"
#include "platform/user/windows.h"

#include "skin/geometry.h"
#include "skin/platform_kind.h"

#include <algorithm>

namespace {

std::vector<Form*>& registry()
{
    // Built at first use, so it is ready however early the first form is constructed.
    static std::vector<Form*> forms;
    return forms;
}

Form*& current_modal_form()
{
    static Form* form = nullptr;
    return form;
}

// Timer ids are handed out once each, so a stopped timer's late WM_TIMER
// never reaches the control that got the next one.
int next_timer_id = 1;

} // namespace

// The Container base receives this before the form's own members are initialised, so during its
// constructor the pointer may be kept but not used as a complete form.
Form::Form(Form* parent, Properties* properties, const String& name, ControlListener* listener)
    : Container(this, properties, name, naming_by_form, listener), window_(new FormWindow(parent, false, true)),
      menu_providers_(this), parent_(parent)
{
    construct();
}

Form::Form(Form* parent, FormWindow* window, Properties* properties, const String& name, ControlListener* listener)
    : Container(this, properties, name, naming_by_form, listener), window_(window), menu_providers_(this),
      parent_(parent)
{
    construct();
}

void Form::construct()
{
    window_->set_form(this);
    registry().push_back(this);
    // Runs before the skin's controls are created, so they find the form placed and its font and
    // background read.
    refresh_form_skin();
    create_skin_children();
}

Form::~Form()
{
    // Done before anything is torn down, so that is_live no longer vouches for a half-destroyed
    // form.
    std::erase(registry(), this);
    if (current_modal_form() == this)
        current_modal_form() = nullptr;
    // The skin's controls may still use the menu providers and the window.
    delete_skin_controls();
    background_.release();
    font_.release();
    // Unlinked before the delete, so the window's destructor cannot reach the form through it.
    window_->set_form(nullptr);
    delete window_;
    window_ = nullptr;
}

const std::vector<Form*>& Form::forms() { return registry(); }

bool Form::is_live(const Form* form)
{
    // Only compares addresses and never follows the pointer, so a pointer to a form already
    // destroyed may be passed.
    const auto& forms = registry();
    return form != nullptr && std::find(forms.begin(), forms.end(), form) != forms.end();
}

Form* Form::modal_form() { return current_modal_form(); }
void Form::set_modal_form(Form* form) { current_modal_form() = form; }

HWND Form::hwnd() const { return window_ != nullptr ? window_->window() : nullptr; }

void Form::set_focus(Control* control) { Container::set_focus(control); }

// Skin --------------------------------------------------------------------

void Form::refresh_skin()
{
    Container::refresh_skin();
    refresh_form_skin();
}

void Form::refresh_form_skin()
{
    background_ = get_picture(u"Background", Picture());
    // The current value is the default, so a skin without this property leaves it unchanged.
    start_position_ = get_integer(u"StartPosition", start_position_);
    // A font that is already valid is kept across skin refreshes.
    if (!font_.is_valid()) {
        const String spec = u"14 1 0 0 Tahoma";
        font_.set_spec(spec.data(), spec.data() + spec.size());
    }
    place();
    invalidate_all();
    refresh_menu();
}

bool Form::can_close() { return true; }

void Form::on_copy_data(const String&) { window_->bring_to_front(); }

void Form::on_picture_failed_to_load(const Picture& picture)
{
    // Only the form at the top of the parent chain shows the box; the forms below pass the picture
    // up, so one failure does not give a message at each level.
    if (parent_ == nullptr) {
        const Properties* skin = properties();
        const String caption = skin != nullptr ? skin->translate(u"on_picture_failed_to_load", u"Out of memory")
                                               : String(u"Out of memory");
        String text;
        if (const PictureKey* key = picture.key()) {
            text << u"name=" << key->name << u"\nscale=" << key->scale << u"\nbase_path=" << key->archive_path;
        }
        show_message(caption, text);
    }
    if (modal_)
        close();
    if (parent_ != nullptr && is_live(parent_))
        parent_->on_picture_failed_to_load(picture);
}

// Painting ----------------------------------------------------------------

void Form::invalidate(Point position, Point size)
{
    Point origin = position;
    Point extent = size;
    const Point dirty_size = window_->dirty_size();
    // A size of (0, 0) means nothing is dirty yet; merging with it would stretch the area towards
    // its stale origin. Otherwise the two are joined: (10, 10) sized (20, 20) with (40, 5) sized
    // (10, 10) gives origin (10, 5) and size (40, 25).
    if (dirty_size.x != 0 || dirty_size.y != 0) {
        const Point dirty_origin = window_->dirty_origin();
        origin = point_min(dirty_origin, position);
        const Point far = point_max(Point{dirty_origin.x + dirty_size.x, dirty_origin.y + dirty_size.y},
                                    Point{position.x + size.x, position.y + size.y});
        extent = Point{far.x - origin.x, far.y - origin.y};
    }
    window_->set_dirty(origin, extent);
    const RECT rect = make_rect(origin, extent);
    InvalidateRect(hwnd(), &rect, FALSE);
}

void Form::invalidate_all()
{
    window_->set_dirty(Point{0, 0}, size());
    window_->drop_back_buffer();
    InvalidateRect(hwnd(), nullptr, FALSE);
    invalidate(Point{0, 0}, window_->dirty_size());
}

void Form::paint(Canvas& canvas, Point clip_position, Point clip_size)
{
    Container::paint(canvas, clip_position, clip_size);
}

// The window --------------------------------------------------------------

void Form::close()
{
    if (window_->is_combo()) {
        ReleaseCapture(); // losing the capture closes a drop-down
        return;
    }
    get_log() << "Form WM_CLOSE sent\n";
    // SendMessageW returns only once WM_CLOSE has been handled, so its effects on the form have
    // happened by the time close returns.
    SendMessageW(hwnd(), WM_CLOSE, 0, 0);
}

Point Form::get_window_position() const
{
    RECT rect{};
    GetWindowRect(hwnd(), &rect);
    return Point{rect.left, rect.top};
}

void Form::set_visible(bool visible)
{
    // The window itself is asked, so there is no separate flag to keep in step with it.
    if ((IsWindowVisible(hwnd()) != FALSE) == visible)
        return;
    ShowWindow(hwnd(), visible ? SW_SHOW : SW_HIDE);
    invalidate(Point{0, 0}, size());
    window_->menu_manager().show(*this, visible);
}

bool Form::is_visible() const { return IsWindowVisible(hwnd()) != FALSE; }

void Form::set_sip(bool up)
{
    if (!is_smartphone()) // a smartphone has no input panel
        SHSipPreference(hwnd(), up ? SIP_UP : SIP_DOWN);
}

// Timers and keys ---------------------------------------------------------

int Form::start_timer(double seconds)
{
    const int id = next_timer_id++;
    const double milliseconds = seconds * 1000.0;
    // The fraction is cut off: 0.25 seconds gives 250 and 0.0005 gives 0. A negative, oversized or
    // not-a-number duration also gives 0, since converting it to UINT would be undefined.
    const UINT period = milliseconds > 0 && milliseconds < 4294967295.0 ? static_cast<UINT>(milliseconds) : 0;
    SetTimer(hwnd(), static_cast<UINT_PTR>(id), period, nullptr);
    return id;
}

void Form::stop_timer(int timer_id)
{
    // Ids start at 1, so 0 can stand for no timer.
    if (timer_id != 0)
        KillTimer(hwnd(), static_cast<UINT_PTR>(timer_id));
}

bool Form::is_modifier_down(int which)
{
    switch (which) {
    // The high bit of the result is set while the key is down, which makes it negative; the toggle
    // bit does not affect the test.
    case 1: return GetKeyState(VK_SHIFT) < 0;
    case 2: return GetKeyState(VK_CONTROL) < 0;
    case 3: return GetKeyState(VK_MENU) < 0;
    default: return false;
    }
}

// Menus and messages ------------------------------------------------------

void Form::register_menu_main(Control* menu_main)
{
    // One main menu at a time: the old one has to be unregistered before another is registered.
    if (menu_main_ != nullptr)
        gluck(u"Form::register_menu_main", u"Menu main is already exists");
    // Stored before changed is called, so whatever reacts to the change already sees the new menu.
    menu_main_ = menu_main;
    menu_providers_.changed();
}

void Form::unregister_menu_main(Control* menu_main)
{
    // The caller must pass the same menu it registered; null matches only when none is registered.
    if (menu_main != menu_main_)
        gluck(u"Form::unregister_menu_main", u"Menus do not match");
    menu_main_ = nullptr;
    menu_providers_.changed();
}

void Form::refresh_menu()
{
    // Also the case during construction, when the skin is read before any control could register a
    // menu.
    if (menu_main_ == nullptr)
        return;
    window_->menu_manager().invalidate(*this);
    menu_main_->invalidate();
}

int Form::show_message(const Form* form, const String& caption, const String& text)
{
    // The box runs its own message loop until it is dismissed, so other handlers of this thread
    // may run before the call returns.
    return MessageBoxW(form != nullptr ? form->hwnd() : nullptr, text.c_str(), caption.c_str(), MB_OK);
}
