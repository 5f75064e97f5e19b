// The command update record.
#include "platform/framework/cmd_ui.h"

#include "platform/framework/command_bar.h"
#include "platform/framework/menu.h"
#include "platform/framework/wnd.h"

void CCmdUI::Enable(BOOL on)
{
    // Set even when there is neither menu nor bar, so a caller can tell that Enable ran.
    m_bEnableChanged = TRUE;
    // The menu wins when both pointers are set. Menu items are addressed by position, tool buttons
    // by command id.
    if (m_pMenu != nullptr)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    else if (m_pOther != nullptr)
        m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? TRUE : FALSE, 0));
}

void CCmdUI::SetCheck(int check)
{
    if (m_pMenu != nullptr)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    else if (m_pOther != nullptr)
        m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(check ? TRUE : FALSE, 0));
}

// Goes through the virtual SetCheck, so an override of that also serves radio items.
void CCmdUI::SetRadio(BOOL on) { SetCheck(on ? 1 : 0); }

// A command without an update handler keeps its state as it stands
// (disableIfNoHandler grays it instead).
BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (target == nullptr)
        return FALSE;
    // Cleared for this command, so a value left by an earlier update does not count.
    m_bEnableChanged = FALSE;
    LRESULT result = 0;
    // The handler receives this record through the extra pointer.
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, &result);
    if (!handled && disableIfNoHandler)
        Enable(FALSE);
    return handled;
}
