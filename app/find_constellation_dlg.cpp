/*
 * Fills the shared find list with the loaded figures, storing each one's index so that list order
 * does not matter.
 */
#include "app/find_constellation_dlg.h"

#include "sky/constellations.h"

CFindConstellationDlg::CFindConstellationDlg(const CConstellations* figures, CWnd* parent)
    : CFindListDlg(IDD, parent), figures_(figures)
{}

void CFindConstellationDlg::FillList()
{
    if (figures_ == nullptr)
        return;
    for (int i = 0; i < figures_->GetCount(); ++i)
        AddItem(figures_->GetFigure(i).name, i);
}
