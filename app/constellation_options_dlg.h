// Whether names are drawn beside the constellation figures, kept in
// "const_nm".
#pragma once

#include "app/names_options_dlg.h"

class CConstellationOptionsDlg : public CNamesOptionsDlg {
public:
    static constexpr UINT IDD = 150;

    explicit CConstellationOptionsDlg(CWnd* parent = nullptr);
    ~CConstellationOptionsDlg() override;
};
