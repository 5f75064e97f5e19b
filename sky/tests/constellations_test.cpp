// The constellation figures: reading "const1.txt" against a small star
// lookup, drawing through a recording DC, and the real data folder's file.

#include "sky/constellation_dc_canvas.h"
#include "sky/constellations.h"
#include "sky/precession_matrix.h"
#include "sky/star_catalog.h"
#include "sky/star_hr_index.h"

#include "platform/kernel/device_storage.h"
#include "platform/testing/recording_dc.h"
#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kDeg = 0.017453292519943295;

// Stars by HR number, positions in degrees.
class StarMap final : public CFigureStarLookup {
public:
    // Takes degrees but stores radians, the unit FindStar hands out. Adding a number again
    // replaces its position.
    void Add(int hr, double raDeg, double decDeg) { stars_[hr] = {raDeg * kDeg, decDeg * kDeg}; }
    // An unknown number returns false and leaves *ra and *dec as they were.
    bool FindStar(int hr, double* ra, double* dec) const override
    {
        const auto found = stars_.find(hr);
        if (found == stars_.end())
            return false;
        *ra = found->second.first;
        *dec = found->second.second;
        return true;
    }

private:
    std::map<int, std::pair<double, double>> stars_;
};

class Frame final : public CFigureFrame {
public:
    bool names = true;
    int targetClears = 0;
    bool ShowsConstellationNames() const override { return names; }
    void ClearTargetMarker() override { ++targetClears; }
};

// A canvas that notes which figures were drawn highlighted.
class HighlightCanvas final : public CFigureCanvas {
public:
    // One entry for each BeginFigure call, in drawing order, so the index matches the figure's
    // index as long as every figure is drawn.
    std::vector<bool> figures;
    void BeginFigures() override {}
    void EndFigures() override {}
    void BeginFigure(bool highlighted) override { figures.push_back(highlighted); }
    void MoveTo(POINT) override {}
    void LineTo(POINT) override {}
    void DrawLabel(const CString&, const RECT&) override {}
};

// An observer on the equator at sidereal angle 0, looking north along the
// horizon: stars near the north pole at RA 0 stand above the horizon, at RA
// 12 h below it, and both are in front.
class Constellations : public ::testing::Test {
protected:
    void SetUp() override
    {
        projection.SetScreen(100.0, POINT{120, 135});
        projection.SetView(0.0, 0.0);
        projection.SetObserverFrame(0.0, 0.0);
        projection.halfWidth = 1.0;
        projection.halfHeight = 1.0;
        // Four stars 10 degrees apart on one meridian, so each has a screen point of its own and a
        // pen call can be traced back to its star.
        stars.Add(1, 0.0, 80.0);
        stars.Add(2, 0.0, 70.0);
        stars.Add(3, 0.0, 60.0);
        stars.Add(4, 0.0, 50.0);
        stars.Add(9, 180.0, 75.0); // below the horizon
        canvas.SetTools({sky.dc(), bluePen, yellowPen, nullptr});
        figures.Init(&stars, &projection, &canvas, &frame);
    }
    // The pens are created by the member initialisers, and GoogleTest builds a new fixture object
    // for each test, so each test has its own pair to delete.
    void TearDown() override
    {
        DeleteObject(bluePen);
        DeleteObject(yellowPen);
    }

    // Altitude above the horizon in radians, negative below it.
    double Elevation(double raDeg, double decDeg) const
    {
        return projection.EquatorialToHorizontal(raDeg * kDeg, decDeg * kDeg).lat;
    }
    // Projects the catalogue position without precession, which matches what Draw does only while
    // no catalogue epoch has been set. A number not in the map would silently give the point of RA
    // 0, Dec 0.
    POINT ScreenOf(int hr) const
    {
        double ra = 0, dec = 0;
        stars.FindStar(hr, &ra, &dec);
        return projection.VectorToScreen(projection.SphericalToVector(ra, dec));
    }
    // Builds the text in the form in which the recording DC notes a call, for example "LineTo(120,
    // 80)".
    static std::string At(const char* call, POINT p)
    {
        return std::string(call) + "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    }
    // Keeps only moves and lines, in the order they were made, so that pen selection and text
    // output do not disturb the comparisons.
    std::vector<std::string> PenCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& call : sky.calls())
            if (call.rfind("MoveToEx(", 0) == 0 || call.rfind("LineTo(", 0) == 0)
                calls.push_back(call);
        return calls;
    }

    // The order matters: figures comes last and is therefore destroyed first, while the objects
    // whose addresses Init received still exist.
    CSkyProjection projection;
    StarMap stars;
    Frame frame;
    platform::testing::RecordingDC sky{240, 270};
    HPEN bluePen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HPEN yellowPen = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
    CConstellationDcCanvas canvas;
    CConstellations figures;
};

// The drawing tests rest on this. If the view or the sign of the altitude changed, they would fail
// with confusing pen calls, whereas this one names the cause.
TEST_F(Constellations, TheSceneHasStarsAboveAndBelowTheHorizon)
{
    EXPECT_GT(Elevation(0.0, 80.0), 0.0);
    EXPECT_GT(Elevation(0.0, 50.0), 0.0);
    EXPECT_LT(Elevation(180.0, 75.0), 0.0);
}

TEST_F(Constellations, ParsesNameLabelPointAndEntries)
{
    // The abbreviation is cut to three characters and the name loses its outer blanks. The next
    // four fields are the label's RA in hours and minutes and its declination in degrees and
    // minutes, where each declination field has its own sign: -5 and -30 make -5.5 degrees.
    figures.ParseLine("Orion , Orion the Hunter ,5,30.5,-5,-30,1,2,-1,3,4\r\n");
    ASSERT_EQ(figures.GetCount(), 1);
    const CConstellationFigure& f = figures.GetFigure(0);
    EXPECT_EQ(std::u16string(f.abbreviation), u"Ori");
    EXPECT_EQ(std::u16string(f.name.GetString()), u"Orion the Hunter");
    // 5 h 30.5 min is 5.50833 h, or about 1.442 radians. The factors are written out because the
    // degree factor below differs from kDeg in its last digits, by more than EXPECT_DOUBLE_EQ
    // tolerates.
    EXPECT_DOUBLE_EQ(f.labelRa, (5 + 30.5 * 0.016666666666666666) * 0.26179938779914164);
    EXPECT_DOUBLE_EQ(f.labelDec, (-5 - 30 * 0.016666666666666666) * 0.01745329251994278);
    EXPECT_EQ(f.highlighted, 0);
    // The trailing CR adds no entry; the pen-up marker is one.
    EXPECT_EQ(f.hrList, (std::vector<int>{1, 2, -1, 3, 4}));
    EXPECT_EQ(f.GetEntryCount(), 5);
    // vectors runs parallel to hrList, with a slot for the pen-up marker too, so one entry index
    // serves both.
    EXPECT_EQ(f.vectors.size(), 5u);
    EXPECT_TRUE(f.IsPenUp(2));
    EXPECT_FALSE(f.IsPenUp(3));
}

TEST_F(Constellations, SkipsZeroFieldsAndIgnoresIncompleteLines)
{
    const char* ignored[] = {
        "Ari,Aries,1,0,20,0",   // six fields: no star field at all
        " ,Aries,1,0,20,0,1,2", // blank abbreviation
        "Ari,  ,1,0,20,0,1,2",  // blank name
        "",
    };
    for (const char* line : ignored)
        figures.ParseLine(line);
    EXPECT_EQ(figures.GetCount(), 0);

    // Empty, zero and non-numeric star fields are dropped without leaving an entry, unlike -1,
    // which stays in the list as a marker.
    figures.ParseLine("Ari,Aries,1,0,20,0,,0,1,x,,2,0");
    ASSERT_EQ(figures.GetCount(), 1);
    EXPECT_EQ(figures.GetFigure(0).hrList, (std::vector<int>{1, 2}));
}

TEST_F(Constellations, DrawsSegmentsWithPenUpsAndLiftsThePenAtAStarNotInTheCatalogue)
{
    // 5 is not in the catalogue: 2 and 3 must not be joined across it.
    figures.ParseLine("Uma,Test,0,0,70,0,1,2,5,3,-1,4,1");
    const CConstellationFigure& f = figures.GetFigure(0);
    // The unknown star 5 keeps its entry, so all seven fields count, but that entry acts as a
    // pen-up just like the -1.
    ASSERT_EQ(f.GetEntryCount(), 7);
    EXPECT_TRUE(f.IsPenUp(2));
    figures.Draw();
    // Star 3 gets a move and no line, because the -1 follows it directly. Star 1 is listed twice
    // and is the end of a line the second time.
    EXPECT_EQ(PenCalls(), (std::vector<std::string>{At("MoveToEx", ScreenOf(1)), At("LineTo", ScreenOf(2)),
                                                    At("MoveToEx", ScreenOf(3)), At("MoveToEx", ScreenOf(4)),
                                                    At("LineTo", ScreenOf(1))}));
}

TEST_F(Constellations, StarsBelowTheHorizonBreakTheLine)
{
    // Star 9 is in the catalogue, so it is no pen-up entry; the line breaks there only when
    // drawing finds it below the horizon. Star 1 is then left with a move and no line.
    figures.ParseLine("Tst,Test,0,0,70,0,1,9,2,3");
    figures.Draw();
    EXPECT_EQ(PenCalls(), (std::vector<std::string>{At("MoveToEx", ScreenOf(1)), At("MoveToEx", ScreenOf(2)),
                                                    At("LineTo", ScreenOf(3))}));
}

// The figures are the catalogue's (J2000.0): drawn at the projection's
// moment, lines and names stand where precession has carried them, here
// three quarters of a century on.
TEST_F(Constellations, FiguresAndNamesStandAtTheirPlacesOfDate)
{
    // 75 Julian years after J2000.0: 2451545 + 27393.75 = 2478938.75.
    const double jd = 2451545.0 + 75 * 365.25;
    projection.SetCatalogueEpoch(jd);
    figures.ParseLine("Tst,Test,0,0,65,0,2,3");
    figures.Draw();
    const Matrix3 precession = CatalogueToDateMatrix(jd);
    // Gets the expected points by a separate route: the precession matrix is applied here, then
    // the plain projection, which adds no precession of its own.
    const auto ofDate = [&](Vec3 j2000) { return projection.VectorToScreen(Transform(precession, j2000)); };
    const CConstellationFigure& figure = figures.GetFigure(0);
    EXPECT_EQ(PenCalls(), (std::vector<std::string>{At("MoveToEx", ofDate(figure.GetVector(0))),
                                                    At("LineTo", ofDate(figure.GetVector(1)))}));
    const POINT label = ofDate(figure.labelVector);
    ASSERT_EQ(sky.named("DrawText").size(), 1u);
    // "DrawText(" is nine characters long, so the quoted name has to begin at index 9. The
    // rectangle starts 15 pixels left of the label point, with its top at the point.
    EXPECT_EQ(
        sky.named("DrawText")[0].find("\"Test\", " + std::to_string(label.x - 15) + ", " + std::to_string(label.y)),
        9u);
    // Makes sure the comparison above could fail: in 75 years precession moves a star by about a
    // degree, so drawing without it would give other pixels.
    EXPECT_NE(At("MoveToEx", ofDate(figure.GetVector(0))), At("MoveToEx", ScreenOf(2))) << "a degree moves pixels";
}

TEST_F(Constellations, NamesShowAtLabelPointsAboveTheHorizonWhenSwitchedOn)
{
    figures.ParseLine("Abv,Above,0,0,65,0,1,2");
    // Stars above the horizon, label point (12 h, 75 deg) below it.
    figures.ParseLine("Blw,Below,12,0,75,0,1,2");
    figures.Draw();
    const POINT p = projection.VectorToScreen(figures.GetFigure(0).labelVector);
    // The name's rectangle is 30 pixels wide, centred on the label point, and 14 high below it;
    // DT_NOCLIP lets a longer name run past it.
    EXPECT_EQ(sky.named("DrawText"),
              (std::vector<std::string>{"DrawText(\"Above\", " + std::to_string(p.x - 15) + ", " + std::to_string(p.y) +
                                        ", " + std::to_string(p.x + 15) + ", " + std::to_string(p.y + 14) + ", " +
                                        std::to_string(DT_NOCLIP) + ")"}));
    // Both figures still draw their move and line, 2 x 2 calls: a label point below the horizon
    // hides the name, not the lines.
    EXPECT_EQ(PenCalls().size(), 4u);

    sky.clear();
    frame.names = false;
    figures.Draw();
    EXPECT_TRUE(sky.named("DrawText").empty());
}

TEST_F(Constellations, HighlightIsDrawnAndClearedWithTheTargetMarker)
{
    figures.ParseLine("One,First,0,0,70,0,1,2");
    figures.ParseLine("Two,Second,0,0,70,0,3,4");
    figures.GetFigure(1).highlighted = 1;
    HighlightCanvas highlights;
    // A second Init swaps the canvas and keeps the figures already parsed, along with their
    // highlight flags.
    figures.Init(&stars, &projection, &highlights, &frame);
    figures.Draw();
    EXPECT_EQ(highlights.figures, (std::vector<bool>{false, true}));

    // Clearing goes through to the frame as well, so the highlight and the target marker vanish
    // together.
    figures.ClearHighlight();
    EXPECT_EQ(figures.GetFigure(1).highlighted, 0);
    EXPECT_EQ(frame.targetClears, 1);
}

TEST_F(Constellations, GetNameComparesThreeCharacters)
{
    figures.ParseLine("Ori,Orion,5,0,0,0,1");
    figures.ParseLine("Oct,Octans,21,0,-85,0,2");
    EXPECT_EQ(std::u16string(figures.GetName(u"Oct").GetString()), u"Octans");
    // Only the first three characters count, so "Orix" still finds Ori. "Or" is too short to
    // match, and an abbreviation that is not loaded gives an empty name.
    EXPECT_EQ(std::u16string(figures.GetName(u"Orix").GetString()), u"Orion");
    EXPECT_TRUE(figures.GetName(u"Or").IsEmpty());
    EXPECT_TRUE(figures.GetName(u"Cyg").IsEmpty());
}

TEST(ConstellationsFile, ReadsLongLinesWholeAndAtMostNinetyFigures)
{
    platform::testing::TempDeviceRoot root;
    std::string text;
    // A 300-byte figure: its tail must not become a figure of its own.
    std::string longLine = "Lng,Long,0,0,0,0";
    // 16 characters and 60 fields of 5 make a line of 316. The star map is empty, so these entries
    // are all pen-ups, yet they still count as entries.
    for (int i = 0; i < 60; ++i)
        longLine += ",1000";
    ASSERT_GT(longLine.size(), 200u);
    text += longLine + "\r\n";
    // With the long line this makes 92 figures, of which 90 are kept: index 0 is the long one, 1
    // to 89 are "Figure 1" to "Figure 89", and the last two are dropped. Abbreviations such as F1x
    // recur, and figures that share one are kept apart.
    for (int i = 1; i <= 91; ++i)
        text += "F" + std::to_string(i % 10) + "x,Figure " + std::to_string(i) + ",0,0,0,0,1\n";
    root.write_file("const1.txt", text.substr(0, text.size() - 1)); // no LF after the last line

    CSkyProjection projection;
    StarMap stars;
    CConstellations figures;
    // Loading draws nothing, so it needs no canvas and no frame.
    figures.Init(&stars, &projection, nullptr, nullptr);
    ASSERT_TRUE(figures.Load(u"\\const1.txt"));
    ASSERT_EQ(figures.GetCount(), 90);
    EXPECT_EQ(figures.GetFigure(0).GetEntryCount(), 60);
    EXPECT_EQ(std::u16string(figures.GetFigure(1).name.GetString()), u"Figure 1");
    EXPECT_EQ(std::u16string(figures.GetFigure(89).name.GetString()), u"Figure 89");
    // Loaded once only.
    EXPECT_FALSE(figures.Load(u"\\const1.txt"));
}

TEST(ConstellationsFile, AMissingFileLoadsNoFigure)
{
    platform::testing::TempDeviceRoot root;
    CConstellations figures;
    // True here means that the load was carried out, not that it found anything; the count tells
    // that.
    EXPECT_TRUE(figures.Load(u"\\const1.txt"));
    EXPECT_EQ(figures.GetCount(), 0);
}

TEST(ConstellationsDataFolder, LoadsAllEightyEightFiguresWithEveryStarFound)
{
    const std::filesystem::path root = std::filesystem::path(PELMORA_BINARY_DIR) / "device-root";
    ASSERT_TRUE(std::filesystem::exists(root)) << root << " is made by the device_root target";
    platform::kernel::set_device_root(root);
    const CString folder(u"\\Program Files\\Tarq Tech.\\Pelmora\\Data");

    CStarCatalog catalogue;
    ASSERT_EQ(catalogue.LoadBinary(folder + u"\\stars7.dat"), 1);
    const CStarHrIndex stars(catalogue.FilterByMagnitude(10.0));
    CSkyProjection projection;
    CConstellations figures;
    // The star lookup has to be in place before the file is loaded, because entries get their star
    // vectors as the lines are parsed.
    figures.Init(&stars, &projection, nullptr, nullptr);
    figures.LoadFromFolder(folder);
    // Put back before the checks below, so that a failing ASSERT cannot leave the build's folder
    // set for later tests.
    platform::kernel::set_device_root({});

    ASSERT_EQ(figures.GetCount(), 88);
    int entries = 0;
    for (int i = 0; i < figures.GetCount(); ++i) {
        const CConstellationFigure& f = figures.GetFigure(i);
        for (int e = 0; e < f.GetEntryCount(); ++e) {
            // Only positive entries are star numbers; the -1 markers are pen-ups by design and are
            // left out.
            if (f.GetHr(e) > 0) {
                ++entries;
                EXPECT_FALSE(f.IsPenUp(e)) << "HR " << f.GetHr(e) << " of figure " << i;
            }
        }
        // The label point is the mean direction of the distinct stars.
        std::map<int, Vec3> distinct;
        // Keyed by HR number, so a star the line passes twice weighs once: a figure listed as
        // 4104,3765,3871,4104,4273 has five entries but four stars.
        for (int e = 0; e < f.GetEntryCount(); ++e)
            if (!f.IsPenUp(e))
                distinct[f.GetHr(e)] = f.GetVector(e);
        Vec3 sum{0, 0, 0};
        for (const auto& star : distinct)
            sum = Vec3Add(sum, star.second);
        // Dividing the sum by its own length gives a unit vector straight away, with no need for
        // the number of stars.
        const Vec3 mean = Vec3Scale(sum, 1.0 / Vec3Length(sum));
        // For unit vectors this close the distance equals the angle in radians, so 1e-3 allows
        // about 3.4 arcminutes.
        EXPECT_LT(Vec3Length(Vec3Sub(mean, f.labelVector)), 1e-3) << "figure " << i;
    }
    // Counts entries, not stars: one that a figure passes twice, or that two figures share, is
    // counted each time.
    EXPECT_EQ(entries, 1238);
    EXPECT_EQ(std::u16string(figures.GetName(u"Boo").GetString()), u"Bootes");
    EXPECT_EQ(std::u16string(figures.GetName(u"PsA").GetString()), u"Piscis Austrinus");
}

} // namespace
