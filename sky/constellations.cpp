/*
 * Turns the lines of the figure file into stick figures and draws them through a projection.
 * ParseLine looks up each star and stores its direction while loading, so Init has to supply the
 * catalogue and the projection before Load. Draw then only projects the stored vectors and passes
 * points to the canvas. count_ ties the two halves together: it is both the number of finished
 * figures and the index of the next free slot.
 */
#include "sky/constellations.h"

#include "platform/base/wide_string.h"
#include "platform/kernel/crt_stdio.h"
#include "sky/star_names.h"
#include "sky/text_lines.h"

#include <vector>

namespace {

constexpr const WCHAR* kSeparators = u",\r\n";
constexpr double kMinutesToUnits = 0.016666666666666666;
constexpr double kHoursToRadians = 0.26179938779914164;
constexpr double kDegreesToRadians = 0.01745329251994278;
// Name boxes are this wide, centred on the label point, and this tall below
// it.
constexpr int kLabelHalfWidth = 15;
constexpr int kLabelHeight = 14;

double ReadDecimal(const WCHAR* field) { return wcstod(field, nullptr); }

CString Trimmed(const WCHAR* field)
{
    CString text(field);
    text.Trim();
    return text;
}

} // namespace

void CConstellations::Init(const CFigureStarLookup* stars, const CSkyProjection* projection, CFigureCanvas* canvas,
                           CFigureFrame* frame)
{
    stars_ = stars;
    projection_ = projection;
    canvas_ = canvas;
    frame_ = frame;
}

void CConstellations::LoadFromFolder(const CString& dataFolder)
{
    CString path = dataFolder;
    path += u"\\";
    path += kFileName;
    Load(path);
}

bool CConstellations::Load(const WCHAR* path)
{
    // A load that yielded no figure leaves count_ at 0, so loading can be tried again.
    if (count_ > 0)
        return false;
    std::FILE* file = _wfopen(path, u"rb");
    if (file == nullptr)
        return true;
    std::string line;
    // count_ rises only for accepted lines, so ignored lines do not use up the limit.
    while (count_ < kMaxFigures && ReadLine(file, line))
        ParseLine(line.c_str());
    std::fclose(file);
    return true;
}

bool CConstellations::ReadLine(std::FILE* file, std::string& line)
{
    char kept[kMaxLineBytes + 1];
    const int taken = ReadTextLine(file, kept, kMaxLineBytes);
    // A NUL byte inside a line ends the text there, as it would for any C
    // string.
    line.assign(kept);
    return taken > 0;
}

int CConstellations::Tokenize(const WCHAR* text, const WCHAR* separators, WCHAR* store, WCHAR** fields, int* count)
{
    return CStarNames::Tokenize(text, separators, store, fields, count);
}

Vec3 CConstellations::ToVector(double ra, double dec) const
{
    // Without a projection no star has a place: every entry lifts the pen.
    if (projection_ == nullptr)
        return Vec3{0.0, 0.0, 0.0};
    return projection_->SphericalToVector(ra, dec);
}

void CConstellations::ParseLine(const char* line)
{
    if (count_ >= kMaxFigures)
        return;
    const std::u16string text = WidenText(line);
    std::vector<WCHAR> store(text.size() + kMaxFields + 1);
    WCHAR* fields[kMaxFields];
    // Goes in as the room in fields and comes back as the number found, which bounds the HR loop
    // below.
    int fieldCount = kMaxFields;
    if (Tokenize(text.c_str(), kSeparators, store.data(), fields, &fieldCount) <= kFirstHrField)
        return;

    const CString abbreviation = Trimmed(fields[0]);
    const CString name = Trimmed(fields[1]);
    // Leaving before the slot is touched keeps count_ unchanged, so the next line can use the same
    // slot.
    if (abbreviation.IsEmpty() || name.IsEmpty())
        return;
    const double labelRa = (ReadDecimal(fields[2]) + ReadDecimal(fields[3]) * kMinutesToUnits) * kHoursToRadians;
    // Degrees and minutes are simply added, so a southern place needs the sign on both: -5 and -30
    // give -5.5 degrees, about -0.096 radians, while -5 and 30 would give -4.5.
    const double labelDec = (ReadDecimal(fields[4]) + ReadDecimal(fields[5]) * kMinutesToUnits) * kDegreesToRadians;

    CConstellationFigure& figure = figures_[static_cast<std::size_t>(count_)];
    figure.ClearLists();
    for (int f = kFirstHrField; f < fieldCount; ++f) {
        const int hr = static_cast<int>(wcstol(fields[f], nullptr, 10));
        // A skipped field does not lift the pen: the stars before and after it stay joined.
        if (hr == 0)
            continue;
        double ra = 0.0;
        double dec = 0.0;
        // A star the catalogue lacks keeps its place in the list with the
        // zero vector, so the drawing lifts the pen there rather than joining
        // its neighbours across it.
        Vec3 vector{0.0, 0.0, 0.0};
        // Pen-up markers never reach the lookup. Without a catalogue each star gets the zero
        // vector, and the figure has a label but no lines.
        if (hr > 0 && stars_ != nullptr && stars_->FindStar(hr, &ra, &dec))
            vector = ToVector(ra, dec);
        figure.AddEntry(hr, vector);
    }

    const int letters = abbreviation.GetLength() < 3 ? abbreviation.GetLength() : 3;
    // All four elements are written, so a slot holds no old letters and the text is terminated
    // even when the abbreviation has three letters or more.
    for (int i = 0; i < 4; ++i)
        figure.abbreviation[i] = i < letters ? abbreviation[i] : 0;
    figure.name = name;
    figure.labelRa = labelRa;
    figure.labelDec = labelDec;
    figure.highlighted = 0;
    figure.labelVector = ToVector(labelRa, labelDec);
    // Raised last, once the slot is complete.
    ++count_;
}

// Writes *point even when the result is false, so callers must test the result before using it. A
// direction exactly on the horizon counts as hidden. Draw has already made sure that projection_
// is not null.
bool CConstellations::ProjectVisible(Vec3 vector, POINT* point) const
{
    Vec3 view{};
    Vec3 horizontal{};
    *point = projection_->CatalogueVectorToScreen(vector, &view, &horizontal);
    return view.x >= 0.0 && horizontal.z > 0.0;
}

// A line is drawn only between two consecutive entries that are both visible; one that crosses the
// horizon is left out whole, not cut there. With visible stars A, B, a pen-up marker, then C and
// D, the calls are MoveTo A, LineTo B, MoveTo C, LineTo D. The label has its own visibility test
// and can appear when no star does.
void CConstellations::DrawFigure(const CConstellationFigure& figure, bool showNames)
{
    canvas_->BeginFigure(figure.highlighted != 0);
    bool penUp = true;
    for (int i = 0; i < figure.entryCount; ++i) {
        POINT p{};
        if (figure.IsPenUp(i) || !ProjectVisible(figure.GetVector(i), &p)) {
            penUp = true;
            continue;
        }
        if (penUp)
            canvas_->MoveTo(p);
        else
            canvas_->LineTo(p);
        penUp = false;
    }
    POINT label{};
    if (showNames && ProjectVisible(figure.labelVector, &label)) {
        // A label point at (200, 100) gives a box from 185 to 215 across and 100 to 114 down.
        const RECT box{label.x - kLabelHalfWidth, label.y, label.x + kLabelHalfWidth, label.y + kLabelHeight};
        canvas_->DrawLabel(figure.name, box);
    }
}

void CConstellations::Draw()
{
    if (canvas_ == nullptr || projection_ == nullptr)
        return;
    // Asked once per pass, so the whole pass uses one setting; without a frame no names are drawn.
    const bool showNames = frame_ != nullptr && frame_->ShowsConstellationNames();
    canvas_->BeginFigures();
    for (int i = 0; i < count_; ++i)
        DrawFigure(figures_[static_cast<std::size_t>(i)], showNames);
    canvas_->EndFigures();
}

CString CConstellations::GetName(const WCHAR* abbreviation) const
{
    if (abbreviation == nullptr)
        return CString();
    for (int i = 0; i < count_; ++i) {
        const CConstellationFigure& figure = figures_[static_cast<std::size_t>(i)];
        // The comparison is case-sensitive and stops after three characters, so "Orion" finds a
        // figure stored as "Ori".
        if (wcsncmp(figure.abbreviation, abbreviation, 3) == 0)
            return figure.name;
    }
    return CString();
}

// Hands out the figure array itself, not a copy: a highlight set through the pointer shows at the
// next Draw. Only the first *count slots hold figures.
void CConstellations::GetFigures(CConstellationFigure** first, int* count)
{
    *first = figures_.data();
    *count = count_;
}

void CConstellations::ClearHighlight()
{
    for (int i = 0; i < count_; ++i)
        figures_[static_cast<std::size_t>(i)].highlighted = 0;
    if (frame_ != nullptr)
        frame_->ClearTargetMarker();
}
