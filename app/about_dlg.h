// The plain About box: the program's icon, its name and version; OK only.
#pragma once

#include "platform/framework/framework.h"

class CAboutDlg : public CDialog {
public:
    static constexpr UINT IDD = 138;

    explicit CAboutDlg(CWnd* parent = nullptr);
    ~CAboutDlg() override;
};
