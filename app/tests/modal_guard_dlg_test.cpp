// The data object as the dialogs use it, and the modal guard around them.

#include "app/app_data.h"
#include "app/modal_guard.h"

#include "app/tests/dialog_test_support.h"

#include <vector>

namespace {

using dialog_test::DialogTest;

class ModalGuardTest : public DialogTest {};

// Keeps the calls in order as +1 and -1, so a missing, doubled or reversed call changes the list.
struct RecordingHost final : CModalHost {
    void BeginModal() override { calls.push_back(+1); }
    void EndModal() override { calls.push_back(-1); }
    std::vector<int> calls;
};

TEST_F(ModalGuardTest, MarksTheMainFrameBusyForItsLifetimeAndDoesNothingWithoutOne)
{
    // With neither a host nor a frame set, the guard below has nobody to notify and must still
    // come and go quietly.
    ASSERT_EQ(GetAppData()->GetModalHost(), nullptr);
    ASSERT_EQ(GetAppData()->GetMainFrame(), nullptr);
    { CModalGuard guard; }

    RecordingHost host;
    GetAppData()->SetModalHost(&host);
    {
        CModalGuard guard;
        EXPECT_EQ(host.calls, std::vector<int>{+1});
    }
    // Cleared before the local host goes out of scope, so the data object keeps no pointer to it.
    GetAppData()->SetModalHost(nullptr);
    EXPECT_EQ(host.calls, (std::vector<int>{+1, -1}));
}

TEST_F(ModalGuardTest, InitMakesTheObjectsAndTrimsOneBackslashOfTheDataFolder)
{
    const struct {
        const char16_t* stored;
        const char16_t* folder;
    } cases[] = {{nullptr, u"\\Program Files\\Tarq Tech.\\Pelmora\\Data"},
                 {u"\\Data\\\\", u"\\Data\\"},
                 {u"", u""},
                 {u"\\", u""}};
    for (const auto& c : cases) {
        // Null means that nothing is stored, so that case must come first: Init writes the folder
        // back, and the later cases overwrite it. Of two closing backslashes one stays, and a lone
        // backslash becomes an empty text.
        if (c.stored)
            StoreText(u"files", c.stored);
        // A fresh object for each case, so its folder comes from the stored value and not from an
        // earlier Init.
        CAppData data;
        EXPECT_EQ(data.Init(), 1);
        EXPECT_EQ(data.m_productName, u"Pelmora");
        ASSERT_NE(data.GetUnits(), nullptr);
        EXPECT_EQ(data.GetUnits()->GetSystem(), CUnits::kMetric);
        EXPECT_NE(data.m_gpsReceiver, nullptr);
        EXPECT_NE(data.m_gpsPosition, nullptr);
        EXPECT_EQ(data.m_dataFolder, CString(c.folder));
        CString written;
        EXPECT_TRUE(CRegSettings().QueryString(u"files", written));
        EXPECT_EQ(written, CString(c.folder));
    }
}

} // namespace
