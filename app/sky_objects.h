// The sky view's layer of stars and solar-system bodies: the catalogue down
// to magnitude 10 with a unit vector per star and a table from HR number to
// star, the proper names, the Sun, the Moon, the planets and Pluto; drawn
// into the sky buffer down to the Stars options' magnitude limit and at the
// moment of the Time settings.
#pragma once

#include "app/draw_tools.h"
#include "app/masked_bitmap.h"
#include "app/sky_body.h"
#include "app/sky_layer_links.h"
#include "app/sky_view_state.h"

#include "platform/framework/cstring.h"
#include "sky/greek_letters.h"
#include "sky/planet_calculator.h"
#include "sky/sky_projection.h"
#include "sky/star_catalog.h"
#include "sky/star_names.h"

#include <array>
#include <vector>

class CSkyObjects {
public:
    static constexpr int kBodySlots = 16;
    // Stars drawn and hit-tested: the first this many of the table; HR
    // numbers 1 to 9999 are indexed.
    static constexpr int kIndexedStars = 10000;
    static constexpr double kCatalogueLimit = 10.0;

    CSkyObjects();
    ~CSkyObjects() = default;
    CSkyObjects(const CSkyObjects&) = delete;
    CSkyObjects& operator=(const CSkyObjects&) = delete;

    // Star sprite sheet: bitmap 1100, 5 colour columns x 8 magnitude rows
    // of 21 x 21 cells on the key colour RGB(8,8,8).
    static constexpr UINT kSpriteBitmap = 1100;
    static constexpr int kSpriteCell = 21;
    static constexpr COLORREF kSpriteKey = RGB(8, 8, 8);

    // What the layer draws with; none is owned.
    void Init(CSkyProjection* projection, const CDrawTools* tools, const CSkyViewState* view);
    // The projection and the drawing tools that the main frame registered
    // with the data object.
    void Init(const CSkyViewState* frame);

    // Reads "stars7.dat" and "star_names.txt" of the data folder (a device
    // path) and the sprite sheet; a missing file leaves the layer without
    // stars, names or pictures. Init must come first: the projection makes
    // the star vectors, the sky DC takes the sprites.
    void Load(const CString& dataFolder);
    // From the data object's data folder.
    void Load();

    // The star layer and the planet layer, each when its switch is on.
    void Draw();
    void DrawStars();
    void DrawBodies();
    void DrawStarDisc(const POINT* p, double v, double bv);
    void DrawStarSprite(const POINT* p, double v, double bv);
    void DrawBody(int radius, int x, int y, const WCHAR* name, COLORREF colour);

    // Positions of every shown body at the Time settings' moment (nothing
    // before Init), on the equator of date; the Moon where the projection's
    // observer sees it (topocentric).
    void UpdateBodies();
    // The Moon alone, also into *ra and *dec (left untouched when the Moon
    // is not shown).
    void UpdateMoon(double* ra, double* dec);
    // Julian Day of universal time for the Time settings: the local moment
    // less the zone hours (fractions included), on the plain civil
    // calendar. Needs Init.
    double BodyTimeJd() const;

    // Class helpers. Colour classes by B-V: below 0, up to 0.5, 1.0, 1.5,
    // and above; magnitude rows of the sprite sheet, 0 the brightest.
    static COLORREF StarColour(double bv);
    static int ColourColumn(double bv);
    static int MagnitudeRow(double v);
    static int StarSizeClass(double v);

    void InitBodies();
    void BuildStarVectors();
    void LoadSprites();
    CMaskedBitmap& GetSprites() { return sprites_; }

    // What identify, find and the constellation figures read. Star places
    // and vectors are the catalogue's (J2000.0); the projection precesses
    // them to its moment.
    CStarTable* GetStars() const { return stars_; }
    int GetStarCount() const { return stars_ ? stars_->GetCount() : 0; }
    Vec3 GetStarVector(int i) const { return starVectors_[static_cast<std::size_t>(i)]; }
    // The same unit vector as its three parts.
    void GetStarVectorParts(int index, double* x, double* y, double* z) const;
    bool WasDrawn(int i) const { return drawnFlags_[static_cast<std::size_t>(i)] != 0; }
    // The index of the star with this HR number, -1 when none.
    int StarFromHR(int hr) const;
    const CStarNames& GetStarNames() const { return starNames_; }
    const WCHAR (&GetGreekTable() const)[kGreekLetterCount][4] { return greekTable_; }
    CSkyBody& GetBody(int slot) { return bodies_[static_cast<std::size_t>(slot)]; }
    const CSkyBody& GetBody(int slot) const { return bodies_[static_cast<std::size_t>(slot)]; }
    int GetBodyCount() const { return bodyCount_; }

private:
    // Stars drawn: the first min(count, kIndexedStars).
    int DrawableStars() const;
    // Sets the calculator to the Time settings' moment.
    void SetCalculatorTime();
    // The calculator's position of one body into its record.
    void PlaceBody(int slot);

    std::array<CSkyBody, kBodySlots> bodies_{};
    int bodyCount_ = CPlanetCalculator::kBodyCount;
    CStarNames starNames_;
    WCHAR greekTable_[kGreekLetterCount][4] = {};
    std::vector<Vec3> starVectors_;
    std::array<unsigned char, kIndexedStars> drawnFlags_{};
    std::array<int, kIndexedStars> hrIndex_{};
    CMaskedBitmap sprites_;
    CStarTable* stars_ = nullptr; // owned by the catalogue
    CStarCatalog catalogue_;
    CPlanetCalculator calculator_;
    double bodyTimeJd_ = 0.0; // the calculator's moment
    CSkyLayerLinks links_;
    // The pass's class brushes, for the faint stars' squares.
    HBRUSH classBrushes_[5] = {};
};
