/*
 * Offers the bodies marked shown by name, each passed on with its table slot, so skipped bodies
 * leave gaps in the numbers.
 */
#include "app/find_planet_dlg.h"

#include "app/sky_objects.h"

CFindPlanetDlg::CFindPlanetDlg(const CSkyObjects* objects, CWnd* parent) : CFindListDlg(IDD, parent), objects_(objects)
{}

void CFindPlanetDlg::FillList()
{
    if (objects_ == nullptr)
        return;
    for (int slot = 0; slot < objects_->GetBodyCount(); ++slot) {
        const CSkyBody& body = objects_->GetBody(slot);
        if (body.shown)
            AddItem(body.name, slot);
    }
}
