// Modal dialogs from the program's dialog templates. DoModal makes the
// dialog window and its controls from the template, disables the owner,
// sends WM_INITDIALOG (OnInitDialog: the members into the controls) and
// runs a modal loop until EndDialog (the last result given wins). OK
// (IDOK, and Enter, which sends the default id: IDOK unless SetDefID chose
// another) runs OnOK: the controls into the members, validated, then
// EndDialog(IDOK); Cancel (IDCANCEL, Escape) runs OnCancel. A disabled
// default button takes no Enter. Tab moves the focus along the controls
// that take it.
#pragma once

#include "platform/framework/data_exchange.h"
#include "platform/framework/wnd.h"

class CDialog : public CWnd {
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    // The dialog's result: IDOK, IDCANCEL or what EndDialog gave; -1 when
    // the template is missing or the window cannot be made.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* dx);
    // FALSE when validation failed (the dialog stays as it is).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id);
    DWORD GetDefID() const;

    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Whether the modal loop is running.
    bool IsModal() const { return m_inModalLoop; }
    // Whether EndDialog has been called since DoModal began.
    bool HasEnded() const { return m_ended; }

private:
    bool create_from_template();
    void move_focus(bool forward) const;

    int m_nModalResult = -1;
    bool m_ended = false;
    bool m_inModalLoop = false;
    UINT m_defaultId = IDOK;
};

namespace platform::framework {

// Told when a modal dialog has been shown (after WM_INITDIALOG, painted);
// it may act on the dialog, and end it. Tests install one; the program has
// none.
class DialogObserver {
public:
    virtual ~DialogObserver() = default;
    virtual void dialog_shown(CDialog& dialog, UINT templateId) = 0;
};
DialogObserver* set_dialog_observer(DialogObserver* observer);

} // namespace platform::framework
