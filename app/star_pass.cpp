// The star pass: every star of the table down to the magnitude limit, as a
// disc (a 2 x 2 square when faint) or as a sprite picture.
#include "app/sky_objects.h"

namespace {

// One B-V inside each colour class, brightest class first.
constexpr double kClassSamples[5] = {-1.0, 0.1, 0.6, 1.1, 1.6};

} // namespace

void CSkyObjects::DrawStars()
{
    const HDC dc = links_.tools->skyDC;
    const CStarOptions options = links_.view->GetStarOptions();

    HPEN classPens[5];
    for (int c = 0; c < 5; ++c) {
        const COLORREF colour = StarColour(kClassSamples[c]);
        classPens[c] = CreatePen(PS_SOLID, 1, colour);
        classBrushes_[c] = CreateSolidBrush(colour);
    }
    const HBRUSH whiteBrush = CreateSolidBrush(links_.tools->colours[4]);
    const HGDIOBJ oldPen = SelectObject(dc, links_.tools->penWhite);
    const HGDIOBJ oldBrush = SelectObject(dc, whiteBrush);

    // The table is brightest first: the pass ends at the first star fainter
    // than the limit, and the stars after it keep their flags.
    int selectedClass = -1;
    const int drawable = DrawableStars();
    for (int i = 0; i < drawable; ++i) {
        const std::size_t slot = static_cast<std::size_t>(i);
        drawnFlags_[slot] = 0;
        stars_->SetCursor(i);
        double v = 0.0;
        double bv = 0.0;
        double ra = 0.0;
        double dec = 0.0;
        stars_->GetCoordsColour(&v, &bv, &ra, &dec);
        if (v > options.magnitudeLimit)
            break;

        Vec3 view{};
        Vec3 horizontal{};
        const POINT p = links_.projection->CatalogueVectorToScreen(starVectors_[slot], &view, &horizontal);
        if (!links_.projection->IsVisible(view, horizontal))
            continue;
        drawnFlags_[slot] = 1;
        if (options.useColour == 0)
            bv = 0.0;

        if (options.drawMethod != 0) {
            DrawStarSprite(&p, v, bv);
        } else {
            const int colourClass = ColourColumn(bv);
            if (colourClass != selectedClass) {
                SelectObject(dc, classPens[colourClass]);
                SelectObject(dc, classBrushes_[colourClass]);
                selectedClass = colourClass;
            }
            DrawStarDisc(&p, v, bv);
        }
    }

    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    for (int c = 0; c < 5; ++c) {
        DeleteObject(classPens[c]);
        DeleteObject(classBrushes_[c]);
        classBrushes_[c] = nullptr;
    }
    DeleteObject(whiteBrush);
}

void CSkyObjects::DrawStarDisc(const POINT* p, double v, double bv)
{
    const HDC dc = links_.tools->skyDC;
    int radius = 0;
    if (v <= 0.0)
        radius = 4;
    else if (v < 2.0)
        radius = 3;
    else if (v < 3.5)
        radius = 2;
    if (radius > 0) {
        Ellipse(dc, p->x - radius, p->y - radius, p->x + radius + 1, p->y + radius + 1);
        return;
    }
    if (v >= 3.5) {
        const RECT square{p->x - 1, p->y - 1, p->x + 1, p->y + 1};
        const HBRUSH classBrush = classBrushes_[ColourColumn(bv)];
        if (classBrush) {
            FillRect(dc, &square, classBrush);
        } else {
            // Outside a star pass: a brush of its own.
            const HBRUSH brush = CreateSolidBrush(StarColour(bv));
            FillRect(dc, &square, brush);
            DeleteObject(brush);
        }
    }
}

void CSkyObjects::DrawStarSprite(const POINT* p, double v, double bv)
{
    constexpr int size = kSpriteCell;
    // The cell's centre pixel (11, 11 of the 21 x 21 picture taken from
    // one pixel in) lands on the star.
    sprites_.DrawCell(links_.tools->skyDC, p->x - 10, p->y - 10, size * ColourColumn(bv) + 1,
                      size * MagnitudeRow(v) + 1, size);
}
