// The edit field's back-ends: the control's own editing on a handheld with
// a stylus, and the platform's edit window on a smartphone, kept placed,
// shown, filled and in step with the field.
#include "ui/control_edit_native_impl.h"
#include "ui/control_edit_null_impl.h"
#include "ui/tests/edit_test_support.h"

#include "platform/framework/controls/control_messages.h"
#include "platform/testing/device_kind.h"
#include "platform/testing/pixel_picture.h"

#include "skin/canvas.h"
#include "skin/canvas_impl.h"

#include <gtest/gtest.h>

namespace {

using edit_test::EditTest;

// The windows inside the form's window.
std::vector<HWND> children_of(HWND parent)
{
    std::vector<HWND> found;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        found.push_back(child);
    return found;
}

String window_text(HWND window)
{
    WCHAR text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

// How many pixels of a 240 x 100 green canvas the field paints over.
int painted_pixels(ControlEdit& edit)
{
    const COLORREF green = RGB(0, 255, 0);
    platform::testing::TestCanvas target(240, 100, green);
    {
        Canvas canvas(std::make_unique<CanvasImpl>(target.dc(), Point{0, 0}, Point{240, 100}));
        edit.paint(canvas, Point{0, 0}, Point{240, 100});
    }
    int painted = 0;
    for (const auto& row : platform::testing::read_pixels(target.dc(), 0, 0, 240, 100))
        for (COLORREF pixel : row)
            painted += pixel != green ? 1 : 0;
    return painted;
}

class EditBackEndTest : public EditTest {
protected:
    EditBackEndTest() { set_log_switch(1); }

    ControlEditNativeImpl& native(ControlEdit& edit)
    {
        auto* back_end = dynamic_cast<ControlEditNativeImpl*>(edit.back_end());
        EXPECT_NE(back_end, nullptr);
        return *back_end;
    }

    String log_text()
    {
        get_log().flush();
        return log_file_text();
    }
};

TEST_F(EditBackEndTest, AHandheldWithAStylusEditsInTheControlAndMakesNoWindow)
{
    open_form();
    for (ControlEdit* edit : {name.get(), digits.get(), locked.get()}) {
        ASSERT_NE(dynamic_cast<ControlEditNullImpl*>(edit->back_end()), nullptr);
        EXPECT_TRUE(edit->back_end()->self_drawn());
        EXPECT_FALSE(edit->back_end()->take_focus());
        EXPECT_TRUE(edit->get_gestures());
    }
    EXPECT_TRUE(children_of(form->hwnd()).empty());
    EXPECT_EQ(painted_pixels(*name), 120 * 20); // its box
    EXPECT_EQ(name->get_text(), u" ab  cd e ");
    EXPECT_TRUE(locked->is_readonly());
    EXPECT_FALSE(name->is_readonly());
    // A skin refresh makes a new back-end and keeps what was typed.
    name->set_text(u"typed");
    name->refresh_skin();
    EXPECT_NE(name->back_end(), nullptr);
    EXPECT_EQ(name->get_text(), u"typed");
}

TEST_F(EditBackEndTest, ASmartphoneEditWindowIsPlacedShownFilledAndLockedWithTheField)
{
    platform::testing::set_smartphone(true);
    open_form();
    ControlEditNativeImpl& back_end = native(*name);
    EXPECT_FALSE(back_end.self_drawn());
    HWND edit = back_end.edit_window();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetParent(edit), form->hwnd());
    EXPECT_EQ(back_end.form_window(), form->hwnd());
    EXPECT_EQ(children_of(form->hwnd()).size(), 3u);

    // Placed over the field, shown, filled, with the field's lock.
    RECT rect{};
    GetWindowRect(edit, &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(form->hwnd(), &corner);
    EXPECT_EQ(corner.x, 10);
    EXPECT_EQ(corner.y, 10);
    EXPECT_EQ(rect.right - rect.left, 120);
    EXPECT_EQ(rect.bottom - rect.top, 20);
    EXPECT_TRUE(IsWindowVisible(edit));
    EXPECT_EQ(window_text(edit), u" ab  cd e ");
    EXPECT_EQ(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY, 0);
    EXPECT_NE(GetWindowLongW(native(*locked).edit_window(), GWL_STYLE) & ES_READONLY, 0);

    name->set_rect(Point{20, 30}, Point{80, 24});
    GetWindowRect(edit, &rect);
    corner = POINT{rect.left, rect.top};
    ScreenToClient(form->hwnd(), &corner);
    EXPECT_EQ(corner.x, 20);
    EXPECT_EQ(corner.y, 30);
    EXPECT_EQ(rect.right - rect.left, 80);
    EXPECT_EQ(rect.bottom - rect.top, 24);

    name->set_visible(false);
    EXPECT_FALSE(IsWindowVisible(edit));
    name->set_visible(true);
    EXPECT_TRUE(IsWindowVisible(edit));

    name->set_readonly(true);
    EXPECT_NE(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY, 0);
    name->set_readonly(false);
    EXPECT_EQ(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY, 0);

    name->set_selection(1, 3);
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 1u);
    EXPECT_EQ(to, 3u);

    // Focused, the window takes the focus with everything selected.
    form->set_active(true);
    digits->set_focus();
    name->set_focus();
    EXPECT_EQ(GetFocus(), edit);
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 10u);
    EXPECT_TRUE(name->on_form_activate());
    // A new skin makes a new window, and the focus goes on to it.
    name->refresh_skin();
    EXPECT_EQ(GetFocus(), native(*name).edit_window());
    EXPECT_EQ(window_text(native(*name).edit_window()), u" ab  cd e ");
    edit = native(*name).edit_window();

    // The field's own editing is out of play: no stylus, keys or characters.
    EXPECT_FALSE(name->hit_test(Point{50, 20}));
    EXPECT_FALSE(name->on_char(u"x"));
    EXPECT_FALSE(name->on_key_down(key_left, VK_LEFT));
    EXPECT_EQ(name->get_text(), u" ab  cd e ");
    EXPECT_EQ(painted_pixels(*name), 0); // the window shows the text

    // Going, the field takes its window with it.
    name.reset();
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(children_of(form->hwnd()).size(), 2u);
}

TEST_F(EditBackEndTest, TheEditWindowsChangesComeBackOnceAndOnlyTheirLengthIsLogged)
{
    platform::testing::set_smartphone(true);
    open_form();
    HWND edit = native(*name).edit_window();
    changes.senders.clear();

    // The window changed by the user: the field follows and tells once.
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"hunter2"));
    EXPECT_EQ(name->get_text(), u"hunter2");
    EXPECT_EQ(changes.senders, std::vector<std::string>{"Name"});
    // A notice that leaves the text as it is tells nothing.
    SendMessageW(form->hwnd(), WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
    EXPECT_EQ(changes.senders.size(), 1u);
    // Another window's notice is not the field's.
    SendMessageW(form->hwnd(), WM_COMMAND, MAKEWPARAM(0, EN_CHANGE),
                 reinterpret_cast<LPARAM>(native(*digits).edit_window()));
    EXPECT_EQ(changes.senders.size(), 1u);

    // The field changed by the program: the window follows, the echo of its
    // notice tells nothing more.
    name->set_text(u"swordfish");
    EXPECT_EQ(window_text(edit), u"swordfish");
    EXPECT_EQ(changes.senders.size(), 2u);

    const String log = log_text();
    EXPECT_NE(log.find(u"ControlEditNativeImpl::ControlEditNativeImpl hwnd="), String::npos);
    EXPECT_NE(log.find(u"ControlEditNativeImpl::on_en_change length=7\n"), String::npos);
    EXPECT_EQ(log.find(u"ControlEditNativeImpl::on_en_change length=9\n"), String::npos);
    EXPECT_EQ(log.find(u"hunter2"), String::npos);
    EXPECT_EQ(log.find(u"swordfish"), String::npos);
}

TEST_F(EditBackEndTest, TheEditWindowsKeysGoToTheFieldsContainerAndItsFocusChangesAreLogged)
{
    platform::testing::set_smartphone(true);
    open_form();
    ui_test::Probe probe(form.get(), u"probe", {0, 200}, {20, 20});
    probe.takes_keys = true;
    probe.set_focus();
    probe.clear();
    HWND edit = native(*name).edit_window();
    SendMessageW(edit, WM_KEYDOWN, 'Q', 0);
    SendMessageW(edit, WM_KEYUP, 'Q', 0);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"key 36 81", "keyup 36"}));

    SetFocus(form->hwnd());
    SetFocus(edit);
    SetFocus(form->hwnd());
    ui_test::TestForm elsewhere;
    SetFocus(edit);
    SetFocus(elsewhere.hwnd());
    const auto decimal = [](HWND window) { return std::to_string(reinterpret_cast<std::uintptr_t>(window)); };
    const std::string first = "ControlEditNativeImpl::WM_SETFOCUS hwnd=" + decimal(edit) +
                              " old_hwnd=" + decimal(form->hwnd()) + " par=" + decimal(GetParent(form->hwnd())) +
                              "\nControlEditNativeImpl::WM_SETFOCUS from us\n";
    const std::string log = ui_test::narrow(log_text());
    EXPECT_NE(log.find(first), std::string::npos) << log;
    EXPECT_NE(log.find("ControlEditNativeImpl::WM_KILLFOCUS to us\n"), std::string::npos);
    EXPECT_NE(log.find("ControlEditNativeImpl::WM_KILLFOCUS to another app\n"), std::string::npos);
}

TEST_F(EditBackEndTest, WithoutAFormWindowTheNativeBackEndActsOnNoWindow)
{
    platform::testing::set_smartphone(true);
    ui_test::Listener listener;
    Container panel(nullptr, nullptr, u"Panel", naming_none, &listener);
    ControlEdit edit(&panel, u"Loose", naming_none);
    ControlEditNativeImpl& back_end = native(edit);
    EXPECT_EQ(back_end.edit_window(), nullptr);
    EXPECT_FALSE(back_end.take_focus());
    edit.set_text(u"still works");
    edit.set_selection(0, 3);
    edit.set_readonly(true);
    edit.set_rect(Point{1, 2}, Point{3, 4});
    EXPECT_EQ(edit.get_text(), u"still works");
}

TEST_F(EditBackEndTest, AnEditWindowDestroyedFromOutsideLeavesTheFieldWithoutAWindow)
{
    platform::testing::set_smartphone(true);
    open_form();
    ControlEditNativeImpl& back_end = native(*name);
    HWND edit = back_end.edit_window();
    DestroyWindow(edit);
    EXPECT_EQ(back_end.edit_window(), nullptr);

    // The field carries on as the program uses it; its notices are no
    // longer the field's.
    changes.senders.clear();
    SendMessageW(form->hwnd(), WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
    EXPECT_TRUE(changes.senders.empty());
    name->set_text(u"later");
    name->set_selection(0, 2);
    name->set_rect(Point{5, 5}, Point{60, 20});
    name->set_visible(false);
    EXPECT_FALSE(name->on_form_activate());
    EXPECT_EQ(name->get_text(), u"later");
    EXPECT_EQ(changes.senders.size(), 1u);
    name.reset();
    EXPECT_EQ(children_of(form->hwnd()).size(), 2u);
}

} // namespace
