// A skinned form with edit fields for the edit control's tests, and the
// keys, characters and stylus presses a person gives them.
#pragma once

#include "ui/control_edit.h"
#include "ui/control_edit_impl.h"
#include "ui/form.h"
#include "ui/key_code.h"
#include "ui/private_messages.h"
#include "ui/tests/ui_test_support.h"

#include "skin/properties.h"
#include "skin/tests/skin_test_files.h"
#include "skin/tests/test_bmp.h"

#include "runtime/tests/log_test_support.h"

#include "platform/testing/ui_driver.h"
#include "platform/user/clipboard.h"
#include "platform/user/input.h"
#include "platform/user/input_delivery.h"
#include "platform/user/painting.h"
#include "platform/user/local_memory.h"
#include "platform/user/windows.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace edit_test {

// "Name" is a field with a white box, a blue selection, insets of 2 and 3
// and a 14-pixel font; "Digits" is a narrow one for scrolling (digits have
// one advance in the face) that turns green under the stylus; "Locked"
// starts read-only.
inline const char* const skin_text = R"(skin Edits
resolution 240 320

form Edits
    point Size 240 268
    integer StartPosition 3
    control Name
        point Position 10 10
        point Size 120 20
        point BorderMin 2 3
        point BorderMax 4 3
        string Text " ab  cd e "
        picture Normal 0 0 0 0 8 8 8 8 stretch white
        picture Disabled 0 0 0 0 8 8 8 8 stretch grey
        picture Selection 0 0 0 0 8 8 8 8 stretch blue
        font Normal "14 0 0 0 Tahoma"
        color Normal 0 0 0
        color Selection 255 255 0
    end
    control Digits
        point Position 10 40
        point Size 50 20
        point BorderMin 2 2
        picture Normal 0 0 0 0 8 8 8 8 stretch white
        picture Highlighted 0 0 0 0 8 8 8 8 stretch green
        picture Selection 0 0 0 0 8 8 8 8 stretch blue
        font Normal "14 0 0 0 Tahoma"
    end
    control Locked
        point Position 10 70
        point Size 120 20
        string Text "fixed text"
        integer Readonly 1
        picture Normal 0 0 0 0 8 8 8 8 stretch white
        font Normal "14 0 0 0 Tahoma"
    end
end
)";

// Counts what the fields tell their form.
class Changes : public ControlListener {
public:
    std::vector<std::string> senders; // a text change, by the field's id
    std::vector<EditClick> clicks;
    void on_text_changed(Control* sender) override { senders.push_back(ui_test::narrow(sender->id())); }
    void on_click(Control*, ArgumentWord argument) override
    {
        clicks.push_back(*reinterpret_cast<const EditClick*>(argument));
    }
};

class EditTest : public LoggingTest {
protected:
    EditTest()
    {
        root.write_file("skin/white.bmp", solid_bmp(8, 8, 255, 255, 255));
        root.write_file("skin/grey.bmp", solid_bmp(8, 8, 128, 128, 128));
        root.write_file("skin/blue.bmp", solid_bmp(8, 8, 0, 0, 255));
        root.write_file("skin/green.bmp", solid_bmp(8, 8, 0, 255, 0));
        root.write_file("skin/test.skin", as_string(compile_skin(skin_text)));
        properties = std::make_unique<Properties>(u"\\skin\\test.skin", Point{240, 320});
        // The clipboard lives as long as the process.
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }

    // The form, active, with its three fields.
    void open_form()
    {
        form = std::make_unique<Form>(nullptr, properties.get(), u"Edits", &changes);
        name = std::make_unique<ControlEdit>(form.get(), u"Name", naming_by_form);
        digits = std::make_unique<ControlEdit>(form.get(), u"Digits", naming_by_form);
        locked = std::make_unique<ControlEdit>(form.get(), u"Locked", naming_by_form);
        SendMessageW(form->hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
        settle();
    }

    void close_form()
    {
        name.reset();
        digits.reset();
        locked.reset();
        form.reset();
    }

    ~EditTest() override { close_form(); }

    // Dispatches what is waiting the way the form's loop does, and paints.
    void settle()
    {
        pump_messages();
        if (form)
            UpdateWindow(form->hwnd());
    }

    // A key as the keyboard gives it, with the modifiers held meanwhile.
    void press(UINT virtual_key, std::initializer_list<UINT> modifiers = {})
    {
        for (UINT modifier : modifiers)
            platform::user::key_down(modifier);
        PostMessageW(form->hwnd(), WM_KEYDOWN, virtual_key, 0);
        PostMessageW(form->hwnd(), WM_KEYUP, virtual_key, 0);
        settle();
        for (UINT modifier : modifiers)
            platform::user::key_up(modifier);
        settle();
    }

    // Characters as the keyboard's translation gives them.
    void type(const std::u16string& text)
    {
        for (char16_t c : text)
            PostMessageW(form->hwnd(), WM_CHAR, c, 0);
        settle();
    }

    // Where the boundary before the character at the index lies, by the
    // last paint's measures (form coordinates, the field's middle line).
    static Point point_of_index(const ControlEdit& edit, int index, Point border_min)
    {
        const int before = index > 0 ? edit.char_edges()[static_cast<std::size_t>(index - 1)] : 0;
        return Point{edit.position().x + border_min.x + edit.scroll() + before, edit.position().y + edit.size().y / 2};
    }

    POINT on_screen(Point point) const
    {
        POINT screen{point.x, point.y};
        ClientToScreen(form->hwnd(), &screen);
        return screen;
    }

    // The clipboard's Unicode text as it lies there, terminator included.
    static std::u16string clipboard_units()
    {
        std::u16string units;
        if (!OpenClipboard(nullptr))
            return u"<busy>";
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            const std::size_t size = LocalSize(data);
            units.assign(static_cast<const char16_t*>(data), size / 2);
        } else {
            units = u"<none>";
        }
        CloseClipboard();
        return units;
    }

    // Puts bytes on the clipboard as the format, alone.
    static void put_clipboard(UINT format, const std::string& bytes)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HANDLE block = LocalAlloc(LMEM_MOVEABLE, bytes.size());
        ASSERT_NE(block, nullptr);
        std::copy(bytes.begin(), bytes.end(), static_cast<char*>(block));
        ASSERT_NE(SetClipboardData(format, block), nullptr);
        CloseClipboard();
    }

    static std::string utf16_bytes(const std::u16string& text)
    {
        std::string bytes;
        for (char16_t c : text) {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
        return bytes;
    }

    platform::testing::UiSession session;
    std::unique_ptr<Properties> properties;
    Changes changes;
    std::unique_ptr<Form> form;
    std::unique_ptr<ControlEdit> name;
    std::unique_ptr<ControlEdit> digits;
    std::unique_ptr<ControlEdit> locked;
};

} // namespace edit_test
