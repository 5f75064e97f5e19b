/*
 * Forces the input panel down on both ways of closing the dialog, before the base handler ends it.
 */
#include "app/sip_dialog.h"

#include "platform/user/shell.h"

CSipDialog::CSipDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CSipDialog::~CSipDialog() = default;

void CSipDialog::SetInputPanel(bool down)
{
    if (down)
        SHSipPreference(m_hWnd, SIP_FORCEDOWN);
}

BOOL CSipDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // With false this call does nothing, so the panel stays as it was.
    SetInputPanel(false);
    return TRUE;
}

void CSipDialog::OnOK()
{
    SetInputPanel(true);
    CDialog::OnOK();
}

void CSipDialog::OnCancel()
{
    SetInputPanel(true);
    CDialog::OnCancel();
}
