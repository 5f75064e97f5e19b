/*
 * Ties the constellation figures to the program's shared data. The short Init fetches the links
 * from the data object, and the longer one hands them to the star lookup and the canvas before the
 * base class receives both and the figures are loaded. FindStar then turns an HR number into
 * catalogue coordinates.
 */
#include "app/constellation_layer.h"

#include "app/app_data.h"

bool CSkyObjectsStarLookup::FindStar(int hr, double* ra, double* dec) const
{
    if (skyObjects_ == nullptr || skyObjects_->GetStars() == nullptr)
        return false;
    const int index = skyObjects_->StarFromHR(hr);
    if (index < 0)
        return false;
    CStarTable* stars = skyObjects_->GetStars();
    // GetCoords takes no index and reads at the cursor, so each lookup moves the table's cursor.
    stars->SetCursor(index);
    double v = 0.0;
    stars->GetCoords(&v, ra, dec);
    return true;
}

void CConstellationLayer::Init(CFigureFrame* frame)
{
    const CAppData* data = GetAppData();
    Init(data->GetSkyObjects(), data->GetDrawTools(), data->GetProjection(), frame, data->m_dataFolder);
}

void CConstellationLayer::Init(const CSkyObjects* skyObjects, const CDrawTools* tools, const CSkyProjection* projection,
                               CFigureFrame* frame, const CString& dataFolder)
{
    stars_.SetSkyObjects(skyObjects);
    CConstellationDcCanvas::Tools canvasTools;
    if (tools != nullptr)
        canvasTools = {tools->skyDC, tools->penBlue, tools->penYellow, tools->fontSmall};
    canvas_.SetTools(canvasTools);
    CConstellations::Init(&stars_, projection, tools != nullptr ? &canvas_ : nullptr, frame);
    LoadFromFolder(dataFolder);
}
