/*
 * Passes the receiver's text to windows by messages and window text; the handles are used as
 * given, so the windows must outlast these objects.
 */
#include "gps/gps_window_outputs.h"

#include "platform/framework/controls/control_messages.h"
#include "platform/user/messages.h"
#include "platform/user/windows.h"

void CEditMonitorOutput::AppendText(const CString& text)
{
    const LRESULT lines = SendMessageW(m_edit, EM_GETLINECOUNT, 0, 0);
    const LRESULT lastLine = SendMessageW(m_edit, EM_LINEINDEX, static_cast<WPARAM>(lines > 0 ? lines - 1 : 0), 0);
    const LRESULT end = lastLine + SendMessageW(m_edit, EM_LINELENGTH, static_cast<WPARAM>(lastLine), 0);
    // Start and end are equal, so nothing is selected and the replacement below only inserts.
    SendMessageW(m_edit, EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(m_edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

void CEditMonitorOutput::ScrollLineDown() { SendMessageW(m_edit, EM_SCROLL, SB_LINEDOWN, 0); }

void CWindowScanProgress::ShowText(const CString& text) { SetWindowTextW(m_window, text); }
