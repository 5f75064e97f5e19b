// Whether names are drawn beside the planets, kept in "planets_nm". The
// main frame runs a second instance for the constellation options command,
// on the same value.
#pragma once

#include "app/names_options_dlg.h"

class CPlanetOptionsDlg : public CNamesOptionsDlg {
public:
    static constexpr UINT IDD = 147;

    explicit CPlanetOptionsDlg(CWnd* parent = nullptr);
    ~CPlanetOptionsDlg() override;
};
