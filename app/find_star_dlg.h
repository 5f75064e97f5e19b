// Find Star: a star chosen by HR number typed in the edit, or by proper name
// from the sorted list. The mode and the last HR number are kept in the
// settings, so the next opening shows what was found last.
#pragma once

#include "platform/framework/control_wrappers.h"
#include "platform/framework/dialog.h"
#include "sky/star_names.h"

class CFindStarDlg : public CDialog {
public:
    static constexpr UINT IDD = 145;
    static constexpr int kByHrRadio = 1019;
    static constexpr int kByNameRadio = 1020;
    static constexpr int kNameList = 1021;
    static constexpr int kHrEdit = 1022;
    static constexpr int kModeByHr = 0;
    static constexpr int kModeByName = 1;

    // `names` fills the list; it may be null (an empty list) and must
    // outlive the dialog's run.
    explicit CFindStarDlg(const CStarNames* names = nullptr, CWnd* parent = nullptr);
    ~CFindStarDlg() override;
    void SetStarNames(const CStarNames* names) { names_ = names; }

    // The HR number chosen, or -1 (none chosen by name); a text that is no
    // number gives 0.
    int GetResult() const { return m_result; }

    // "fs_mode" and "fs_lasthr".
    void LoadSettings();
    void SaveSettings() const;

    int m_result = -1;
    CString m_lastHr;
    int m_mode = kModeByHr;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnHrEditFocus();
    void OnNameListFocus();
    void SelectMode(int mode);

    CListBox m_list;
    CEdit m_edit;

    DECLARE_MESSAGE_MAP()

private:
    const CStarNames* names_;
};
