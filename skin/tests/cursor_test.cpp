/*
 * Checks that cursor names parse to the shared system cursors, and that applying a Cursor sets the
 * one it holds, or the arrow if it holds none.
 */
#include "skin/cursor.h"

#include "platform/user/cursors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CursorTest, NamesGiveTheSystemCursorsInTheirExactCase)
{
    struct Case {
        const char16_t* name;
        WORD id;
    };
    // The numbers are the values of the IDC_ constants, such as 32512 for IDC_ARROW.
    const Case cases[] = {
        {u"ARROW", 32512},   {u"HAND", 32649},     {u"IBEAM", 32513},  {u"SIZENESW", 32643},
        {u"SIZENS", 32645},  {u"SIZENWSE", 32642}, {u"SIZEWE", 32644}, {u"WAIT", 32514},
        {u"SIZEALL", 32646}, {u"NO", 32648},       {u"HELP", 32651},   {u"APPSTARTING", 32650},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(WideText(c.name).begin(), WideText(c.name).end()));
        Cursor cursor;
        EXPECT_TRUE(cursor.parse(c.name, c.name + WideText(c.name).size()));
        EXPECT_TRUE(cursor.is_set());
        EXPECT_EQ(cursor.handle(), LoadCursorW(nullptr, MAKEINTRESOURCEW(c.id)));
        EXPECT_EQ(load_system_cursor(c.name), cursor.handle());
    }
    // The whole range must match a name: wrong case, an unlisted name, an empty range and a
    // trailing space all leave the cursor unset.
    for (WideText name : {WideText(u"arrow"), WideText(u"CROSS"), WideText(u""), WideText(u"ARROW ")}) {
        Cursor cursor;
        EXPECT_FALSE(cursor.parse(name.data(), name.data() + name.size()));
        EXPECT_FALSE(cursor.is_set());
    }
    const char narrow[] = "IBEAM";
    Cursor from_narrow;
    // The end is exclusive, so 5 leaves out the terminator.
    EXPECT_TRUE(from_narrow.parse(narrow, narrow + 5));
    EXPECT_EQ(from_narrow.handle(), LoadCursorW(nullptr, IDC_IBEAM));
}

TEST(CursorTest, ApplyUsesTheArrowWhenNoneIsSet)
{
    Cursor wait;
    const WideText name = u"WAIT";
    ASSERT_TRUE(wait.parse(name.data(), name.data() + name.size()));
    const Cursor copy = wait;
    copy.apply();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    // The wait cursor is still current here, so an empty Cursor must actively set the arrow.
    Cursor().apply();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

} // namespace
