// The application object: one per program, constructed statically before
// start-up. The program's entry runs AfxWinMain, which calls InitInstance
// and, when that succeeds, the message loop (Run) until WM_QUIT.
#pragma once

#include "platform/framework/cmd_target.h"
#include "platform/framework/cstring.h"
#include "platform/framework/resource_loaders.h"
#include "platform/user/messages.h"
#include "platform/user/windows.h"

class CWnd;

// The string resource with the application's name.
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

class CWinApp : public CCmdTarget {
public:
    // The application's name (the caption of AfxMessageBox); null takes
    // the application title string (AFX_IDS_APP_TITLE) when the program
    // has one, else the program's file name, as the program starts.
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    // Start-up; FALSE ends the program without a message loop.
    virtual BOOL InitInstance();
    // The message loop: returns ExitInstance's result after WM_QUIT.
    virtual int Run();
    // Returns the exit code: WM_QUIT's.
    virtual int ExitInstance();
    // Called when the queue runs empty; the framework frees its temporary
    // wrappers here. TRUE asks for another call before waiting.
    virtual BOOL OnIdle(LONG count);
    virtual BOOL PreTranslateMessage(MSG* message);

    // The icon from the program's icon resources.
    HICON LoadIcon(UINT resourceId) const;
    HICON LoadIcon(LPCTSTR resourceName) const;
    HCURSOR LoadStandardCursor(LPCTSTR name) const;

    CWnd* GetMainWnd() const { return m_pMainWnd; }

private:
    std::u16string m_appName;
    int m_exitCode = 0;
    friend int AfxWinMain();
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Runs the application object: InitInstance, then Run. Returns the exit
// code (0 when InitInstance failed, or no application exists).
int AfxWinMain();

// Pumps one message through the framework (the window's
// PreTranslateMessage, then TranslateMessage and DispatchMessage); FALSE
// on WM_QUIT, which is left for the caller's loop.
BOOL AfxPumpMessage();
// Dispatches, the same way, every message waiting now (input, sent, posted,
// paint, due timers) without waiting for more; WM_QUIT is left in the
// queue. Returns the number dispatched.
int AfxPumpWaitingMessages();
