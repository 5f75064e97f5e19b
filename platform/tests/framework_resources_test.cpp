// Resource scripts: what they describe, the errors they report, and the
// loaders, which fail on a missing id as the platform does.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/framework.h"
#include "platform/tests/framework_test_support.h"
#include "platform/user/icon.h"

using framework_test::FrameworkTest;
using platform::framework::ResourceTable;

namespace {

// The tests feed short resource scripts to the parser and compare the filled table or the error
// text, then load the same kinds of resource through the Win32 and CBitmap calls. File names in a
// script are resolved by a callback that serves one bitmap from memory and answers nothing for
// other paths, so no disk is touched. The parser tests work on tables of their own, the loader
// test on the table its fixture installs, and the last test on the table built into the program.
bool parse(const std::string& script, ResourceTable& table, std::string& error)
{
    return platform::framework::parse_resource_script(
        script,
        [](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
            if (path == "tools.bmp")
                return framework_test::tool_images_bmp();
            return std::nullopt;
        },
        table, error);
}

TEST(ResourceScript, BadScriptsReportTheLineAndLeaveTheTableAlone)
{
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"string 5 \"a\"\nstring 5 \"b\"\n", "line 2: string 5 is defined twice"},
        {"string 0 \"zero\"\n", "line 1: a string id must be 1 to 65535"},
        {"string 7 \"open\n", "line 1: a text is not closed"},
        {"bitmap 3 \"missing.bmp\"\n", "line 1: cannot read missing.bmp"},
        {"bitmap 3 \"../outside.bmp\"\n", "line 1: a file must lie within the script's folder"},
        {"menu 9\n  item 1 \"A\"\n", "line 3: a block is not closed with end"},
        {"menu 9\n  entry 1 \"A\"\nend\n", "line 2: expected item, popup, separator or end"},
        {"dialog 4 \"D\"\n  slider 1 \"\" 0 0 10 10\nend\n", "line 2: unknown control kind 'slider'"},
        {"dialog 4 \"D\"\n  edit 1 \"\" 0 0 10 10 ES_SHOUTING\nend\n", "line 2: unknown style 'ES_SHOUTING'"},
        {"dialog 4 \"D\"\n  edit 1 \"\" 0 0 10\nend\n", "line 2: expected height"},
        {"dialog 4 \"D\"\n  edit 8 \"\" 0 0 9 9\n  edit 8 \"\" 0 9 9 9\nend\n", "line 3: control 8 is used twice"},
        {"toolbar 2 bitmap 3 size 0 16\nend\n", "line 1: button images are 1 to 64 pixels"},
        {"sprite 1 \"x\"\n", "line 1: unknown statement 'sprite'"},
    };
    for (const auto& c : cases) {
        ResourceTable table;
        // An entry made before the parse shows that a failure adds nothing: string 5 in the first
        // script is valid on its line, yet the count must still be 1 afterwards.
        table.strings[99] = u"kept";
        std::string error;
        EXPECT_FALSE(parse(c.script, table, error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
        EXPECT_EQ(table.strings.size(), 1u);
    }
}

TEST(ResourceScript, DescribesDialogsMenusAndToolbars)
{
    ResourceTable table;
    std::string error;
    ASSERT_TRUE(parse(framework_test::sample_script(), table, error)) << error;
    const auto& dialog = table.dialogs.at(framework_test::kSampleDialog);
    EXPECT_EQ(dialog.caption, u"Sample");
    // The script gives the dialog no position or size, so these are the parser's defaults: 294 -
    // 26 = 268 pixels high.
    EXPECT_EQ(dialog.rect.top, 26);
    EXPECT_EQ(dialog.rect.bottom, 294);
    // Controls keep the order of the script, counting the statics with id -1, so the combo box,
    // ninth in the script, has index 8.
    const auto& combo = dialog.controls[8];
    EXPECT_EQ(combo.className, u"COMBOBOX");
    EXPECT_EQ(combo.id, 1013);
    EXPECT_EQ(combo.items, (std::vector<std::u16string>{u"30 sec", u"1 min", u"5 min"}));
    // The script writes x, y, width and height while the table holds edges: 4 + 100 = 104.
    EXPECT_EQ(combo.rect.right, 104);
    const auto& radio = dialog.controls[5];
    // The script names only WS_GROUP and WS_TABSTOP; the parser adds the child, visible and button
    // type bits. BS_TYPEMASK is in the mask because the button type is a number in the low bits,
    // not a set of separate flags.
    EXPECT_EQ(radio.style & (WS_GROUP | WS_TABSTOP | WS_CHILD | WS_VISIBLE | BS_TYPEMASK),
              static_cast<DWORD>(WS_GROUP | WS_TABSTOP | WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON));
    const auto& bar = table.toolbars.at(framework_test::kToolbar);
    // A separator is kept as a button with id 0, so positions in this list match those in the
    // script.
    EXPECT_EQ(bar.buttons, (std::vector<UINT>{32823, 32822, 0, 32824}));
    const auto& menu = table.menus.at(framework_test::kMenuBar);
    ASSERT_EQ(menu.items.size(), 2u);
    EXPECT_EQ(menu.items[1].id, 32809u);
    EXPECT_EQ(menu.items[1].items[1].flags, static_cast<UINT>(MF_CHECKED));

    // Two scripts may not both define an id of a kind.
    ResourceTable again;
    // On its own this script is valid; the clash with string 32831 of the sample appears only when
    // the two tables are merged.
    ASSERT_TRUE(parse("string 32831 \"Twice\"\n", again, error));
    EXPECT_FALSE(platform::framework::merge_resource_tables(table, std::move(again), error));
    EXPECT_EQ(error, "string 32831 is defined twice");
}

TEST_F(FrameworkTest, LoadersFindResourcesByIdAndFailOnAMissingOne)
{
    HBITMAP images = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCE(framework_test::kToolbarImages));
    ASSERT_NE(images, nullptr);
    BITMAP info{};
    GetObjectW(images, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 64);
    EXPECT_EQ(info.bmHeight, 16);
    DeleteObject(images);

    CBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadBitmap(framework_test::kToolbarImages));
    // The icon is loaded only when no application object exists, so the check below also proves
    // that resources can be found without one.
    HICON icon = AfxGetApp() == nullptr ? LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCE(10)) : nullptr;
    EXPECT_NE(icon, nullptr);
    ASSERT_NE(platform::user::icon_from_handle(icon), nullptr);
    EXPECT_GT(platform::user::icon_from_handle(icon)->width, 0);             // its picture is a live bitmap
    EXPECT_EQ(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCE(10)), icon); // resource icons are shared
    DestroyIcon(icon);

    WCHAR text[16] = {};
    EXPECT_EQ(LoadStringW(AfxGetResourceHandle(), 32809, text, 16), 4);
    EXPECT_EQ(std::u16string(text), u"View");
    // The size counts the terminator: a limit of 3 leaves room for two characters, and the return
    // value counts only those two.
    EXPECT_EQ(LoadStringW(AfxGetResourceHandle(), 32809, text, 3), 2); // cut to fit
    EXPECT_EQ(std::u16string(text), u"Vi");

    HMENU menu = LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCE(framework_test::kMenuBar));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    // The submenu handle belongs to the menu bar and must not be used once the bar is destroyed.
    HMENU view = GetSubMenu(menu, 1);
    EXPECT_EQ(GetMenuItemID(view, 1), 32811u);
    EXPECT_EQ(GetMenuState(view, 32811, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 1), 0u); // the separator
    DestroyMenu(menu);
    EXPECT_FALSE(IsMenu(view)); // destroyed with its menu

    // Clearing the error first makes sure that the code read below was set by the failed load and
    // is not left from an earlier call.
    SetLastError(0);
    EXPECT_EQ(LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCE(4242)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCE(4242)), nullptr);
    EXPECT_EQ(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCE(4242)), nullptr);
    EXPECT_EQ(LoadStringW(AfxGetResourceHandle(), 4242, text, 16), 0);
    // The buffer still held "Vi", so an empty text here means that the failed load wrote a
    // terminator.
    EXPECT_EQ(text[0], 0);
    CBitmap none;
    EXPECT_FALSE(none.LoadBitmap(4242));
}

// This is a plain test without the fixture, because it reads the program's own table and not the
// sample one.
TEST(ProgramResources, TheMenuBarAndToolbarAreCompiledIn)
{
    const auto program = platform::framework::program_resources();
    // The lookup with at() throws on a missing id, so its presence is asserted first.
    ASSERT_TRUE(program->menus.count(139));
    EXPECT_EQ(program->menus.at(139).items.size(), 3u);
    ASSERT_TRUE(program->toolbars.count(140));
    EXPECT_EQ(program->toolbars.at(140).buttons, (std::vector<UINT>{32823, 32822, 32824, 32825}));
    // The toolbar refers to its images by id only, so the bitmap has to be present in the same
    // table.
    EXPECT_TRUE(program->bitmaps.count(program->toolbars.at(140).bitmapId));
}

} // namespace
