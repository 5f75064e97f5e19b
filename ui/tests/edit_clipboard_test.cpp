// The edit field's copy, cut and paste: Unicode text with its terminator,
// only the first line of what is pasted, and nothing at all from a
// clipboard that is busy, out of memory or holds no whole Unicode text.
#include "ui/tests/edit_test_support.h"

#include "ui/clipboard.h"

#include "platform/testing/memory_faults.h"

#include <gtest/gtest.h>

namespace {

using edit_test::EditTest;

class EditClipboardTest : public EditTest {
protected:
    EditClipboardTest()
    {
        open_form();
        name->set_focus();
        name->set_text(u"abcd");
        name->set_selection(1, 3);
        changes.senders.clear();
    }
};

TEST_F(EditClipboardTest, CopyAndCutPutTheSelectionWithItsTerminator)
{
    press('C', {VK_CONTROL});
    EXPECT_EQ(clipboard_units(), String(u"bc") + u'\0');
    name->set_selection(3, 4);
    press(VK_INSERT, {VK_CONTROL});
    EXPECT_EQ(clipboard_units(), String(u"d") + u'\0');
    EXPECT_TRUE(changes.senders.empty());

    name->set_selection(0, 2);
    press('X', {VK_CONTROL});
    EXPECT_EQ(clipboard_units(), String(u"ab") + u'\0');
    EXPECT_EQ(name->get_text(), u"cd");
    name->set_selection(2, 1);
    press(VK_DELETE, {VK_SHIFT});
    EXPECT_EQ(clipboard_units(), String(u"d") + u'\0');
    EXPECT_EQ(name->get_text(), u"c");
    EXPECT_EQ(changes.senders.size(), 2u);

    // An empty selection puts an empty text; a selection past the end
    // copies up to the end.
    name->set_selection(1, 1);
    press('C', {VK_CONTROL});
    EXPECT_EQ(clipboard_units(), String(1, u'\0'));
    name->set_selection(0, 50);
    press('C', {VK_CONTROL});
    EXPECT_EQ(clipboard_units(), String(u"c") + u'\0');
}

TEST_F(EditClipboardTest, PasteTakesTheFirstLineOfWholeUnicodeTextOnly)
{
    struct Case {
        const char* what;
        UINT format;
        std::string bytes;
        const char16_t* text; // after pasting over "bc"
    };
    const Case cases[] = {
        {"one line", CF_UNICODETEXT, utf16_bytes(String(u"XY") + u'\0'), u"aXYd"},
        {"two lines", CF_UNICODETEXT, utf16_bytes(String(u"XY\r\nZW") + u'\0'), u"aXYd"},
        {"a tab ends it too", CF_UNICODETEXT, utf16_bytes(String(u"X\tY") + u'\0'), u"aXd"},
        {"no terminator: the last unit is dropped", CF_UNICODETEXT, utf16_bytes(u"XYZ"), u"aXYd"},
        {"the terminator alone pastes nothing over the selection", CF_UNICODETEXT, std::string(2, '\0'), u"ad"},
        {"a line end first", CF_UNICODETEXT, utf16_bytes(String(u"\nXY") + u'\0'), u"ad"},
        {"an odd size", CF_UNICODETEXT, utf16_bytes(String(u"XY") + u'\0') + "!", u"abcd"},
        {"one byte", CF_UNICODETEXT, "X", u"abcd"},
        {"8-bit text only", CF_TEXT, std::string("XY\0", 3), u"abcd"},
    };
    for (const Case& c : cases) {
        name->set_text(u"abcd");
        name->set_selection(1, 3);
        put_clipboard(c.format, c.bytes);
        press('V', {VK_CONTROL});
        EXPECT_EQ(name->get_text(), c.text) << c.what;
        // The clipboard is free again whatever was on it.
        EXPECT_TRUE(OpenClipboard(nullptr)) << c.what;
        CloseClipboard();
    }
    put_clipboard(CF_UNICODETEXT, utf16_bytes(String(u"Q") + u'\0'));
    name->set_text(u"ab");
    name->set_selection(2, 2);
    press(VK_INSERT, {VK_SHIFT});
    EXPECT_EQ(name->get_text(), u"abQ");
    EXPECT_EQ(name->caret(), 3);
}

TEST_F(EditClipboardTest, ABusyOrExhaustedClipboardChangesNothing)
{
    put_clipboard(CF_UNICODETEXT, utf16_bytes(String(u"old") + u'\0'));
    {
        auto other = open_clipboard_reader(clipboard_text); // somebody else holds it
        press('V', {VK_CONTROL});
        press('C', {VK_CONTROL});
        press('X', {VK_CONTROL});
    }
    // What could not be copied was not cut either.
    EXPECT_EQ(name->get_text(), u"abcd");
    EXPECT_EQ(clipboard_units(), String(u"old") + u'\0');
    EXPECT_TRUE(changes.senders.empty());

    // Without memory the copy still empties the clipboard, and puts nothing.
    {
        platform::testing::LocalAllocFailure no_memory;
        press('C', {VK_CONTROL});
        EXPECT_EQ(clipboard_units(), u"<none>");
        press('X', {VK_CONTROL});
    }
    EXPECT_EQ(name->get_text(), u"abcd");
    EXPECT_TRUE(changes.senders.empty());
}

} // namespace
