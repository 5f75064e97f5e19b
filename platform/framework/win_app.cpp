// The application object and its message loop.
#include "platform/framework/win_app.h"

#include <cerrno>

#include "platform/base/codepage.h"

#include "platform/framework/afx_message_box.h"
#include "platform/framework/controls/control_messages.h"
#include "platform/framework/gdi_wrappers.h"
#include "platform/framework/menu.h"
#include "platform/framework/resources.h"
#include "platform/framework/wnd.h"
#include "platform/kernel/module_file_name.h"
#include "platform/user/cursors.h"

namespace {

// Keeps a pointer to the application object, which its constructor sets, and runs the program
// through it. AfxWinMain names the application, calls InitInstance and then Run, whose loop does
// idle work while the queue is empty and then waits for a message. Run and the two pump functions
// offer a message to pre_translate first, and translate and dispatch it only when nobody takes it.
// A pump function that meets WM_QUIT posts it again, so that the outer loop ends too.
CWinApp* g_app = nullptr;

// The name of an application made without one: its title string when the
// program has one, else the program's file name.
void name_the_application(CWinApp& app, std::u16string& name)
{
    if (app.m_pszAppName != nullptr)
        return;
    const auto& strings = platform::framework::resources().strings;
    const auto title = strings.find(AFX_IDS_APP_TITLE);
    name = title != strings.end() ? title->second : platform::utf16_from_utf8(program_invocation_short_name);
    // Points into the string's own buffer, so the string must live as long as the application and
    // stay unchanged; AfxWinMain passes the application's m_appName.
    app.m_pszAppName = name.c_str();
    platform::framework::setMessageBoxCaption(name);
}

// Ends the life of temporary wrappers, so a pointer that CWnd::FromHandle made for a window
// without its own object must not be kept past idle time.
void delete_temporaries()
{
    AfxDeleteTempWindows();
    AfxDeleteTempMenus();
    AfxDeleteTempGdiObjects();
}

// Every window from the one the message is for up to its top-level window
// gets a chance to take it before it is dispatched.
BOOL pre_translate(MSG* message)
{
    // A message without a window skips the walk and goes straight to the application.
    for (HWND window = message->hwnd; window != nullptr; window = ::GetParent(window)) {
        CWnd* wnd = CWnd::FromHandlePermanent(window);
        if (wnd != nullptr && wnd->PreTranslateMessage(message))
            return TRUE;
    }
    return g_app != nullptr && g_app->PreTranslateMessage(message);
}

} // namespace

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app != nullptr ? g_app->m_pMainWnd : nullptr; }

CWinApp::CWinApp(LPCTSTR appName)
{
    g_app = this;
    m_hInstance = AfxGetInstanceHandle();
    if (appName != nullptr) {
        m_appName = appName;
        m_pszAppName = m_appName.c_str();
        platform::framework::setMessageBoxCaption(m_appName);
    }
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

BOOL CWinApp::PreTranslateMessage(MSG*) { return FALSE; }

// FALSE lets Run stop idling and wait; an override that returns TRUE is called again, with a
// higher count, while the queue stays empty.
BOOL CWinApp::OnIdle(LONG)
{
    delete_temporaries();
    return FALSE;
}

int CWinApp::ExitInstance() { return m_exitCode; }

int CWinApp::Run()
{
    MSG message;
    LONG idleCount = 0;
    for (;;) {
        // The peek leaves the message in the queue for GetMessageW below. The count runs 0, 1, 2
        // and so on within one idle period and starts again after it.
        while (!::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idleCount++))
                break;
        idleCount = 0;
        // GetMessageW returns 0 for WM_QUIT, whose wParam is the exit code.
        if (!::GetMessageW(&message, nullptr, 0, 0)) {
            m_exitCode = static_cast<int>(message.wParam);
            break;
        }
        if (!pre_translate(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return ExitInstance();
}

BOOL AfxPumpMessage()
{
    MSG message;
    if (!::GetMessageW(&message, nullptr, 0, 0)) {
        ::PostQuitMessage(static_cast<int>(message.wParam));
        return FALSE;
    }
    if (!pre_translate(&message)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return TRUE;
}

int AfxPumpWaitingMessages()
{
    int count = 0;
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessageW returns WM_QUIT like any other message. Leaving the loop after posting it
        // again matters, since the next peek would fetch it once more.
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (!pre_translate(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ++count;
    }
    return count;
}

HICON CWinApp::LoadIcon(UINT resourceId) const { return ::LoadIconW(m_hInstance, MAKEINTRESOURCE(resourceId)); }
HICON CWinApp::LoadIcon(LPCTSTR resourceName) const { return ::LoadIconW(m_hInstance, resourceName); }
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR name) const { return ::LoadCursorW(nullptr, name); }

int AfxWinMain()
{
    CWinApp* app = g_app;
    if (app == nullptr)
        return 0;
    // Comes before InitInstance, which may already create windows that use these controls.
    platform::framework::register_standard_controls();
    name_the_application(*app, app->m_appName);
    if (!app->InitInstance()) {
        delete_temporaries();
        // CWinApp::Run calls ExitInstance itself, so it is called here only when the loop is never
        // entered.
        return app->ExitInstance();
    }
    const int code = app->Run();
    delete_temporaries();
    return code;
}
