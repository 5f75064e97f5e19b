// Find Constellation: the loaded figures by full name, alphabetically, each
// with its index in the file as item data.
#pragma once

#include "app/find_list_dlg.h"

class CConstellations;

class CFindConstellationDlg : public CFindListDlg {
public:
    static constexpr UINT IDD = 149;

    // `figures` may be null (an empty list) and must outlive the run.
    explicit CFindConstellationDlg(const CConstellations* figures = nullptr, CWnd* parent = nullptr);

protected:
    void FillList() override;

private:
    const CConstellations* figures_;
};
