// The user-interface state of one command while its update handler runs
// (ON_UPDATE_COMMAND_UI): a menu item or a command bar's tool button.
#pragma once

#include "platform/base/types.h"

class CMenu;
class CWnd;
class CCmdTarget;

class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0; // the menu item's position
    UINT m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr; // the popup holding the item, or null
    // A tool button's bar (with m_nID the button's command), or null.
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    // 0 clears, 1 checks.
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);

    // Runs the target's update handler for the command; TRUE when it had
    // one.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};
