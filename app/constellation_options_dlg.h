// Whether names are drawn beside the constellation figures, kept in
// "const_nm".
#pragma once

#include "platform/base/types.h"

class CConstellationOptionsDlg {
public:
    static constexpr UINT IDD = 150;
    static constexpr int kShowNamesCheck = 1023;

    // "const_nm".
    void LoadSettings();
    void SaveSettings() const;

    int m_showNames = 0;
};
