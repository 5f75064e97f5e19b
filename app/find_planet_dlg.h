// Find Planet: the shown bodies of the sky objects layer, in table order.
#pragma once

#include "app/find_list_dlg.h"

class CSkyObjects;

class CFindPlanetDlg : public CFindListDlg {
public:
    static constexpr UINT IDD = 146;

    // `objects` may be null (an empty list) and must outlive the run.
    explicit CFindPlanetDlg(const CSkyObjects* objects = nullptr, CWnd* parent = nullptr);
    void SetSkyObjects(const CSkyObjects* objects) { objects_ = objects; }

protected:
    void FillList() override;

private:
    const CSkyObjects* objects_;
};
