// The Find Constellation command.
#include "app/identify.h"

#include "platform/framework/afx_message_box.h"
#include "sky/constellations.h"
#include "sky/sky_projection.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308402;
constexpr double kWidestZoomBelow = 20.0;

} // namespace

// The dialog supplies an index into the loaded figures; cancelling leaves the current highlight
// and view untouched.
void CSkyFinder::FindConstellation(CConstellations& figures)
{
    int index = -1;
    if (!host_->RunFindConstellationDialog(&index))
        return;
    // OK with no figure chosen leaves -1 here, which ends in the message before GetFigure can be
    // given a bad index.
    if (index < 0 || index >= figures.GetCount()) {
        AfxMessageBox(u"Not Found", MB_OK);
        return;
    }
    figures.ClearHighlight();
    CConstellationFigure& figure = figures.GetFigure(index);
    figure.highlighted = 1;
    // The label point is the catalogue's: turn to where it stands at the date.
    const CoordPair label = projection_->CatalogueToDate(figure.labelRa, figure.labelDec);
    const CoordPair horizontal = projection_->EquatorialToHorizontal(label.lon, label.lat);
    // Angles are in radians until converted for the host; an altitude of exactly 0 counts as not
    // risen.
    if (horizontal.lat > 0) {
        host_->SetViewDirection(horizontal.lon * kDegreesPerRadian, horizontal.lat * kDegreesPerRadian, 90.0);
    } else if (!OfferTimeAdjust(label.lon, label.lat, host_->GetLatitude(), kKindConstellation, 0)) {
        return;
    }
    // Only a narrow view is changed: zoom 10 becomes 20, while 35 stays.
    if (host_->GetZoom() < kWidestZoomBelow)
        host_->SetZoom(kWidestZoomBelow);
    host_->ShowConstellationsWithNames();
    host_->SetProjectionDirty();
    host_->Redraw();
}
