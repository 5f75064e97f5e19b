/*
 * Loads the star catalogue and the look of the solar system bodies, and starts each drawing pass
 * over them. Init must come before Load, because the star vectors need the linked projection and
 * the sprites need the linked drawing tools. Load filters the catalogue by magnitude, then builds
 * one vector per kept star and the HR table that StarFromHR reads. Draw paints the stars first, so
 * the bodies lie over them.
 */
#include "app/sky_objects.h"

#include "app/app_data.h"

#include "platform/base/wide_string.h"

namespace {

struct BodyLook {
    const WCHAR* name;
    int radius;
    COLORREF colour;
};

// In the slot numbering of the planet calculator.
constexpr BodyLook kBodyLooks[CPlanetCalculator::kBodyCount] = {
    {u"Sun", 7, RGB(255, 255, 0)},      {u"Moon", 6, RGB(255, 255, 255)},   {u"Mercury", 2, RGB(255, 255, 0)},
    {u"Venus", 4, RGB(255, 255, 0)},    {u"Mars", 2, RGB(200, 100, 0)},     {u"Jupiter", 4, RGB(255, 255, 150)},
    {u"Saturnus", 2, RGB(255, 255, 0)}, {u"Uranus", 2, RGB(200, 200, 255)}, {u"Neptune", 2, RGB(200, 200, 255)},
    {u"Pluto", 2, RGB(200, 200, 255)},
};

} // namespace

CSkyObjects::CSkyObjects()
{
    FillGreekAbbrevTable(greekTable_);
    // -1 marks an HR number without a star, since 0 is a valid star index.
    hrIndex_.fill(-1);
    drawnFlags_.fill(1);
}

void CSkyObjects::Init(CSkyProjection* projection, const CDrawTools* tools, const CSkyViewState* view)
{
    links_ = {projection, tools, view};
}

void CSkyObjects::Init(const CSkyViewState* frame) { links_ = CSkyLayerLinks::FromAppData(frame); }

void CSkyObjects::Load() { Load(GetAppData()->m_dataFolder); }

void CSkyObjects::Load(const CString& dataFolder)
{
    catalogue_.LoadBinary(dataFolder + u"\\stars7.dat");
    stars_ = catalogue_.FilterByMagnitude(kCatalogueLimit);
    starNames_.Load(dataFolder + u"\\star_names.txt");
    BuildStarVectors();
    InitBodies();
    LoadSprites();
}

void CSkyObjects::LoadSprites()
{
    if (links_.tools)
        sprites_.Load(kSpriteBitmap, links_.tools->skyDC, kSpriteKey);
}

void CSkyObjects::BuildStarVectors()
{
    // Entries from an earlier load refer to positions in the old filtered list, so the table is
    // cleared before it is refilled.
    hrIndex_.fill(-1);
    drawnFlags_.fill(1);
    starVectors_.clear();
    // Without a catalogue or a projection the vectors stay empty, and DrawableStars then gives 0.
    if (!stars_ || !links_.projection)
        return;
    const int count = stars_->GetCount();
    starVectors_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        stars_->SetCursor(i);
        double v = 0.0;
        double ra = 0.0;
        double dec = 0.0;
        stars_->GetCoords(&v, &ra, &dec);
        starVectors_[static_cast<std::size_t>(i)] = links_.projection->SphericalToVector(ra, dec);
        // A later star with the same HR number wins.
        const int hr = _wtoi(stars_->GetHr());
        // _wtoi gives 0 for text that is not a number, so such a star gets a vector but no entry
        // in the HR table.
        if (hr > 0 && hr < kIndexedStars)
            hrIndex_[static_cast<std::size_t>(hr)] = i;
    }
}

void CSkyObjects::InitBodies()
{
    for (int slot = 0; slot < CPlanetCalculator::kBodyCount; ++slot) {
        CSkyBody& body = bodies_[static_cast<std::size_t>(slot)];
        // Starting from a fresh body sets shown back to 1 and zeroes the position until the next
        // update.
        body = CSkyBody{};
        body.name = kBodyLooks[slot].name;
        body.radius = kBodyLooks[slot].radius;
        body.colour = kBodyLooks[slot].colour;
    }
}

void CSkyObjects::GetStarVectorParts(int index, double* x, double* y, double* z) const
{
    const Vec3 v = GetStarVector(index);
    *x = v.x;
    *y = v.y;
    *z = v.z;
}

int CSkyObjects::StarFromHR(int hr) const
{
    if (hr <= 0 || hr >= kIndexedStars)
        return -1;
    return hrIndex_[static_cast<std::size_t>(hr)];
}

int CSkyObjects::DrawableStars() const
{
    const int count = static_cast<int>(starVectors_.size());
    return count < kIndexedStars ? count : kIndexedStars;
}

void CSkyObjects::Draw()
{
    // A call before Init, or without a sky DC, draws nothing.
    if (!links_.IsComplete())
        return;
    if (links_.view->IsStarLayerOn())
        DrawStars();
    if (links_.view->IsPlanetLayerOn())
        DrawBodies();
}
