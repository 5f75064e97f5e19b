// The dialog base of the place, time and view dialogs that take typed
// values: the soft input panel is forced down when the dialog is confirmed
// or cancelled, so it does not stay up over the view.
#pragma once

#include "platform/framework/framework.h"

class CSipDialog : public CDialog {
public:
    explicit CSipDialog(UINT templateId, CWnd* parent = nullptr);
    ~CSipDialog() override;

    // Down forces the panel down; up leaves it as the user has it.
    void SetInputPanel(bool down);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
};
