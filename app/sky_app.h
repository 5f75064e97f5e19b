// The planetarium's application object: the start-up (the first-run GPS
// wizard, the splash, the memory probe, the main frame) and, through the
// data object, the program's shared state.
#pragma once

#include "app/first_run.h"

#include "platform/framework/win_app.h"

class CMainFrame;
class CRegSettings;
class CGpsSetupDlg;
class CSplashWnd;

class CSkyApp : public CWinApp {
public:
    static constexpr UINT kSplashBitmap = 1108;
    static constexpr DWORD kSplashWaitMs = 500;
    static constexpr std::size_t kMemoryProbeBytes = 5 * 1024 * 1024;

    // The data object is made before the application object (so that it
    // is destroyed after it).
    CSkyApp();
    ~CSkyApp() override;

    // The start-up; FALSE ends the program without a window.
    BOOL InitInstance() override;
    // Takes down the main frame, which outlives the message loop so that
    // the screen still shows it as the program ends.
    void DestroyMainFrame();
    bool CreateMainFrame();
    // The first-run wizard loop over the start-up's GPS Setup dialog.
    INT_PTR RunGpsWizard(CGpsSetupDlg& setup);

    // The dialogs of the first-run wizard; null: the program's.
    void SetFirstRunDialogs(CGpsFirstRunDialogs* dialogs) { m_firstRunDialogs = dialogs; }

    CRegSettings* m_settings = nullptr;
    CMainFrame* m_mainFrame = nullptr;

protected:
    // Whether the 5 MB the view needs can be had.
    virtual bool ProbeMemory();

private:
    static void ForceInputPanelDown(HWND window);

    CGpsFirstRunDialogs* m_firstRunDialogs = nullptr;
};
