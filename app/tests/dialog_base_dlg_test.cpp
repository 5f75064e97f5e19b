// The data object as the dialogs use it, the modal guard around them, and
// the input panel that the dialog base lowers when a dialog ends.

#include "app/app_data.h"
#include "app/direction_dlg.h"
#include "app/modal_guard.h"
#include "app/point_dlg.h"

#include "platform/user/shell.h"

#include "app/tests/dialog_test_support.h"

#include <vector>

namespace {

using dialog_test::DialogDriver;
using dialog_test::DialogScript;
using dialog_test::DialogTest;

class DialogBaseTest : public DialogTest {};

// One signed list for both calls, so that a test checks their order as well as their number.
struct RecordingHost final : CModalHost {
    void BeginModal() override { calls.push_back(+1); }
    void EndModal() override { calls.push_back(-1); }
    std::vector<int> calls;
};

TEST_F(DialogBaseTest, MarksTheMainFrameBusyForItsLifetimeAndDoesNothingWithoutOne)
{
    // With neither a host nor a main frame, the guard's whole life in the empty scope must pass
    // without a call on a null pointer.
    ASSERT_EQ(GetAppData()->GetModalHost(), nullptr);
    ASSERT_EQ(GetAppData()->GetMainFrame(), nullptr);
    {
        CModalGuard guard;
    }

    RecordingHost host;
    // The host is a local registered in the shared data object, so it must be taken out before the
    // test ends. Only an EXPECT stands between, which does not return early.
    GetAppData()->SetModalHost(&host);
    {
        CModalGuard guard;
        EXPECT_EQ(host.calls, std::vector<int>{+1});
    }
    GetAppData()->SetModalHost(nullptr);
    EXPECT_EQ(host.calls, (std::vector<int>{+1, -1}));
}

TEST_F(DialogBaseTest, InitMakesTheObjectsAndTrimsOneBackslashOfTheDataFolder)
{
    // A null stored text means the value is absent and the default folder applies. This case has
    // to come first: Init writes "files" back and the registry lasts for the whole test. Just one
    // backslash goes: two at the end leave one, and a lone backslash leaves an empty text.
    const struct {
        const char16_t* stored;
        const char16_t* folder;
    } cases[] = {{nullptr, u"\\Program Files\\Tarq Tech.\\Pelmora\\Data"},
                 {u"\\Data\\\\", u"\\Data\\"},
                 {u"", u""},
                 {u"\\", u""}};
    for (const auto& c : cases) {
        if (c.stored)
            StoreText(u"files", c.stored);
        CAppData data;
        EXPECT_EQ(data.Init(), 1);
        EXPECT_EQ(data.m_productName, u"Pelmora");
        ASSERT_NE(data.GetUnits(), nullptr);
        EXPECT_EQ(data.GetUnits()->GetSystem(), CUnits::kMetric);
        EXPECT_NE(data.m_gpsReceiver, nullptr);
        EXPECT_NE(data.m_gpsPosition, nullptr);
        EXPECT_EQ(data.m_dataFolder, CString(c.folder));
        CString written;
        // The trimmed folder must be stored again, and an empty one still has to exist as a value.
        EXPECT_TRUE(CRegSettings().QueryString(u"files", written));
        EXPECT_EQ(written, CString(c.folder));
    }
}

bool InputPanelUp()
{
    // SHSipInfo needs the structure's size filled in before the call.
    SIPINFO info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(SHSipInfo(SPI_GETSIPINFO, 0, &info, 0));
    return (info.fdwFlags & SIPF_ON) != 0;
}

TEST_F(DialogBaseTest, TheInputPanelIsLeftAsItIsOnOpeningAndForcedDownOnOkAndCancel)
{
    CDirectionDlg direction;
    CPointDlg point;
    // DoModal does not return until its dialog ends, so the steps for both dialogs are laid down
    // beforehand, in the order in which they will open.
    DialogScript script;
    script.expect(CDirectionDlg::IDD, [](DialogDriver& d) {
        EXPECT_FALSE(InputPanelUp());
        SHSipPreference(d.dialog().m_hWnd, SIP_UP); // the user raises it to type
        d.set_text(CDirectionDlg::kAzimuthEdit, u"90");
        d.press_ok();
    });
    script.expect(CPointDlg::IDD, [](DialogDriver& d) {
        EXPECT_TRUE(InputPanelUp()); // up from before: opening leaves it
        d.press_cancel();
    });
    EXPECT_EQ(direction.DoModal(), IDOK);
    EXPECT_FALSE(InputPanelUp());
    // Raised again with no dialog open, so the second script can tell that opening leaves the
    // panel up and that Cancel, not only OK, lowers it.
    SHSipPreference(nullptr, SIP_UP);
    EXPECT_EQ(point.DoModal(), IDCANCEL);
    EXPECT_FALSE(InputPanelUp());
}

} // namespace
