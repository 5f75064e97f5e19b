// Whether names are drawn beside the planets. The main frame runs a second
// instance for the constellation options command; both keep "planets_nm".
#pragma once

#include "platform/base/types.h"

class CPlanetOptionsDlg {
public:
    static constexpr UINT IDD = 147;
    static constexpr int kShowNamesCheck = 1023;

    // "planets_nm".
    void LoadSettings();
    void SaveSettings() const;

    int m_showNames = 0;
};
