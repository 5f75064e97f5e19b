/*
 * Runs the find dialogs for stars, planets and constellations as a user would, then checks the
 * info popup's placement with plain numbers. In the dialog tests a callback is queued with
 * script.expect and runs while the next DoModal is open, so it has to be queued first; it inspects
 * the controls, acts on them and closes the dialog. After that the test reads what the dialog
 * object kept. List checks compare texts together with item data, because the result comes from
 * the data and not from the row.
 */
#include "app/find_constellation_dlg.h"
#include "app/find_planet_dlg.h"
#include "app/find_star_dlg.h"
#include "app/info_popup.h"
#include "app/sky_objects.h"
#include "app/tests/dialog_test_support.h"

#include "sky/constellations.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using dialog_test::DialogDriver;
using dialog_test::DialogScript;

// The list's texts with their item data, top to bottom.
std::vector<std::pair<std::u16string, int>> ListItems(DialogDriver& d, int id)
{
    const HWND list = d.control(id);
    std::vector<std::pair<std::u16string, int>> items;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        WCHAR text[80] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text, static_cast<int>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    }
    return items;
}

class FindDialogsTest : public dialog_test::DialogTest {};

// One dialog object is run four times, so each run starts from what the last one left: the typed
// 3982, then Rigel's 1713 from the list, then -1 for no choice, then 0 for a text.
TEST_F(FindDialogsTest, FindStarListsNamesSortedAndKeepsTheLastHrNumber)
{
    CStarNames names;
    names.ParseLine("2061,Betelgeuse");
    names.ParseLine("1713,Rigel");
    names.ParseLine("424,Polaris");
    CFindStarDlg dialog(&names);
    DialogScript script;
    script.expect(CFindStarDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), u"Find Star");
        EXPECT_TRUE(d.checked(CFindStarDlg::kByHrRadio));
        EXPECT_EQ(d.text(CFindStarDlg::kHrEdit), u"");
        // Polaris was parsed after Rigel but is expected before it, so the order comes from
        // sorting, while each number stays with its name.
        const std::vector<std::pair<std::u16string, int>> expected = {
            {u"Betelgeuse", 2061}, {u"Polaris", 424}, {u"Rigel", 1713}};
        EXPECT_EQ(ListItems(d, CFindStarDlg::kNameList), expected);
        d.set_text(CFindStarDlg::kHrEdit, u"3982");
        d.press_ok();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // 3982 belongs to none of the three names: a typed number is handed back without being looked
    // up in them.
    EXPECT_EQ(dialog.GetResult(), 3982);

    // By name: the chosen star's number becomes the last HR text.
    script.expect(CFindStarDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.text(CFindStarDlg::kHrEdit), u"3982");
        // Focus on the list or the edit chooses the mode.
        SetFocus(d.control(CFindStarDlg::kNameList));
        EXPECT_TRUE(d.checked(CFindStarDlg::kByNameRadio));
        SetFocus(d.control(CFindStarDlg::kHrEdit));
        EXPECT_TRUE(d.checked(CFindStarDlg::kByHrRadio));
        EXPECT_FALSE(d.checked(CFindStarDlg::kByNameRadio));
        d.tap(CFindStarDlg::kByNameRadio);
        // Row 2 of the sorted list is Rigel, although Rigel was the second line parsed.
        d.select(CFindStarDlg::kNameList, 2);
        d.press_ok();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetResult(), 1713);
    EXPECT_EQ(StoredInt(u"fs_mode"), 1);

    // By name without a choice: OK with no number, the command says "Not Found".
    script.expect(CFindStarDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.text(CFindStarDlg::kHrEdit), u"1713");
        EXPECT_TRUE(d.checked(CFindStarDlg::kByNameRadio));
        d.press_ok();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The edit still holds 1713 from the run before, yet the result is -1: in by-name mode the old
    // number must not stand in for a choice.
    EXPECT_EQ(dialog.GetResult(), -1);

    // A text that is no number gives 0.
    script.expect(CFindStarDlg::IDD, [](DialogDriver& d) {
        d.tap(CFindStarDlg::kByHrRadio);
        d.set_text(CFindStarDlg::kHrEdit, u"Vega");
        d.press_ok();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetResult(), 0);
}

// A body's item data is its slot, which differs from its row as soon as a body before it is
// hidden.
TEST_F(FindDialogsTest, FindPlanetListsShownBodiesAndOkWithoutChoiceCancels)
{
    CSkyObjects objects;
    for (int slot = 0; slot < objects.GetBodyCount(); ++slot)
        objects.GetBody(slot).name.Format(u"Body %d", slot);
    // Hiding slot 1 moves the later bodies up one row: row 0 is slot 0, but row 1 is slot 2.
    objects.GetBody(1).shown = 0;
    CFindPlanetDlg dialog(&objects);
    DialogScript script;
    script.expect(CFindPlanetDlg::IDD, [&](DialogDriver& d) {
        EXPECT_EQ(d.caption(), u"Find Planet");
        const auto items = ListItems(d, CFindListDlg::kList);
        ASSERT_EQ(static_cast<int>(items.size()), objects.GetBodyCount() - 1);
        EXPECT_EQ(items[0], std::make_pair(std::u16string(u"Body 0"), 0));
        EXPECT_EQ(items[1], std::make_pair(std::u16string(u"Body 2"), 2));
        d.press_ok();
    });
    // OK with nothing selected ends as a cancel here, unlike the star dialog, which returns IDOK
    // with -1.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetSelection(), -1);
    script.expect(CFindPlanetDlg::IDD, [](DialogDriver& d) {
        d.select(CFindListDlg::kList, 1);
        d.press_ok();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Row 1 was selected and slot 2 comes back; a dialog returning the row would give 1.
    EXPECT_EQ(dialog.GetSelection(), 2);
}

// Callers need the index in parse order, not the sorted row. Orion is parsed first and sorts last,
// so choosing row 2 must give 0.
TEST_F(FindDialogsTest, FindConstellationIsAlphabeticalWithFileOrderData)
{
    CConstellations figures;
    figures.ParseLine("Ori,Orion,5,30,0,0,2061,1713");
    figures.ParseLine("And,Andromeda,1,0,40,0,15,165");
    figures.ParseLine("Cyg,Cygnus,20,30,40,0,7924,7796");
    CFindConstellationDlg dialog(&figures);
    DialogScript script;
    script.expect(CFindConstellationDlg::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), u"Find Constellation");
        const std::vector<std::pair<std::u16string, int>> expected = {{u"Andromeda", 1}, {u"Cygnus", 2}, {u"Orion", 0}};
        EXPECT_EQ(ListItems(d, CFindListDlg::kList), expected);
        d.select(CFindListDlg::kList, 2);
        d.press_ok();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetSelection(), 0);
}

TEST(InfoPopupPlacement, BelowForTheUpperHalfAndAlwaysOnTheScreen)
{
    const SIZE view{240, 270};
    // The box is larger than its content: 100 + 40 = 140 wide and 56 + 12 = 68 high with a title.
    // Its centre lies at 98, hence the left edge at 98 - 70 = 28.
    RECT box = CInfoPopup::PlaceBox(100, 56, true, 100, view);
    EXPECT_EQ(box.top, 150);
    EXPECT_EQ(box.left, 98 - 70);
    EXPECT_EQ(box.right - box.left, 140);
    EXPECT_EQ(box.bottom - box.top, 68);
    // 100 and 101 are the two sides of the switch: at 100 the box starts at 150, at 101 it starts
    // at 10.
    box = CInfoPopup::PlaceBox(100, 56, false, 101, view);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.bottom - box.top, 64); // 4 less without a title

    // A very long name: held within the back buffer and the view.
    box = CInfoPopup::PlaceBox(900, 400, true, 50, view);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 240);
    EXPECT_LE(box.bottom - box.top, CInfoPopup::kBackHeight);
    EXPECT_LE(box.bottom, 270);
    // With the same margin of 40 this box is 230 wide; centred on 98 it would start at 98 - 115 =
    // -17, so it has to be shifted back into the view.
    box = CInfoPopup::PlaceBox(190, 20, false, 150, view);
    EXPECT_GE(box.left, 0);
    EXPECT_LE(box.right, 240);
}

} // namespace
