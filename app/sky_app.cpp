#include "app/sky_app.h"

#include "app/app_data.h"
#include "app/gps_setup_dlg.h"
#include "app/gps_wizard_dlg.h"
#include "app/main_frame.h"
#include "app/splash_wnd.h"

#include "platform/framework/afx_message_box.h"
#include "platform/kernel/clock.h"
#include "platform/user/cursors.h"
#include "platform/user/input.h"
#include "platform/user/shell.h"

#include <new>

CSkyApp::CSkyApp() : CWinApp(nullptr)
{
    // The data object's construction completes before this object's, so it
    // is destroyed after it at process end.
    m_settings = &GetAppData()->m_settings;
}

CSkyApp::~CSkyApp() = default;

void CSkyApp::ForceInputPanelDown(HWND window) { SHSipPreference(window, SIP_FORCEDOWN); }

bool CSkyApp::ProbeMemory()
{
    char* probe = new (std::nothrow) char[kMemoryProbeBytes];
    if (probe == nullptr)
        return false;
    delete[] probe;
    return true;
}

BOOL CSkyApp::InitInstance()
{
    CAppData& data = *GetAppData();
    data.Init();
    m_settings = &data.m_settings;
    ForceInputPanelDown(GetForegroundWindow());

    // The GPS Setup dialog's load also hands its values to the receiver.
    CGpsWizardDlg wizard;
    CGpsSetupDlg gpsSetup;
    wizard.LoadSettings();
    gpsSetup.LoadSettings();
    if (NeedsGpsWizard(wizard, gpsSetup) && RunGpsWizard(gpsSetup) != IDOK)
        return FALSE;

    CSplashWnd splash;
    if (splash.Create(kSplashBitmap, data.m_productName)) {
        ForceInputPanelDown(splash.m_hWnd);
        ForceInputPanelDown(GetForegroundWindow());
        splash.ShowWindow(SW_SHOW);
        splash.SetForegroundWindow();
        splash.UpdateWindow();
        for (int i = 0; i < 2; ++i) {
            ForceInputPanelDown(splash.m_hWnd);
            ForceInputPanelDown(GetForegroundWindow());
        }
    }
    // Emulation runs start at once.
    if (wizard.m_emu == 0)
        Sleep(kSplashWaitMs);

    if (!ProbeMemory()) {
        splash.DestroyWindow();
        AfxMessageBox(u"Insufficient of memory.");
        return FALSE;
    }
    if (!CreateMainFrame()) {
        splash.DestroyWindow();
        return FALSE;
    }
    m_pMainWnd = m_mainFrame;
    m_mainFrame->MoveWindow(0, 26, 240, 268, TRUE);
    m_mainFrame->ShowWindow(SW_SHOW);
    splash.DestroyWindow();
    m_mainFrame->SetForegroundWindow();
    return TRUE;
}

void CSkyApp::DestroyMainFrame()
{
    if (m_mainFrame != nullptr && m_mainFrame->m_hWnd != nullptr)
        m_mainFrame->DestroyWindow(); // the frame deletes itself
    m_pMainWnd = nullptr;
    m_mainFrame = nullptr;
}

bool CSkyApp::CreateMainFrame()
{
    CAppData& data = *GetAppData();
    LPCTSTR windowClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    auto* frame = new CMainFrame;
    m_mainFrame = frame;
    data.SetMainFrame(frame);
    const RECT rect{0, 30, 240, 260};
    if (!frame->CreateEx(0, windowClass, data.m_productName, WS_VISIBLE, rect, nullptr, 0)) {
        // A frame whose window came and went has deleted itself (and left
        // the data object); one that never got a window is deleted here.
        if (data.GetMainFrame() == frame)
            delete frame;
        data.SetMainFrame(nullptr);
        m_mainFrame = nullptr;
        AfxMessageBox(u"Cann't create the main window");
        return false;
    }
    return true;
}

INT_PTR CSkyApp::RunGpsWizard(CGpsSetupDlg& setup)
{
    CGpsFirstRunDialogs* dialogs = m_firstRunDialogs != nullptr ? m_firstRunDialogs : ProgramFirstRunDialogs();
    return RunFirstRunWizard(*dialogs, setup);
}
