// The common part of Find Planet and Find Constellation: a list of names,
// each with the index of its object as item data; OK without a choice counts
// as Cancel.
#pragma once

#include "platform/framework/control_wrappers.h"
#include "platform/framework/dialog.h"

class CFindListDlg : public CDialog {
public:
    static constexpr int kList = 1021;

    // The index of the chosen object, or -1.
    int GetSelection() const { return m_result; }

    int m_result = -1;

protected:
    CFindListDlg(UINT templateId, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Adds one item per object to choose.
    virtual void FillList() = 0;
    void AddItem(const WCHAR* name, int index);

    CListBox m_list;
};
