// The constellation stick figures: read once from the data folder's
// "const1.txt", drawn as lines between their stars with the name at each
// figure's label point, one figure highlighted when it was found.
//
// "const1.txt" is 8-bit (Windows-1252) text, one figure a line:
//   abbreviation, full name, label RA hours, minutes, label Dec degrees,
//   minutes, HR numbers...
// separated by "," (a CR before the LF is harmless). Each minutes field
// carries its own sign. An HR number below 0 lifts the pen; fields that read
// as 0 (empty ones too) are skipped. Lines with fewer than 7 fields or an
// empty abbreviation or name are ignored; at most kMaxFigures are read.
#pragma once

#include "platform/base/types.h"
#include "platform/framework/cstring.h"
#include "sky/constellation_figure.h"
#include "sky/constellation_links.h"
#include "sky/sky_projection.h"

#include <array>
#include <cstdio>
#include <string>

class CConstellations {
public:
    static constexpr int kFigureSlots = 100;
    static constexpr int kMaxFigures = 90;
    static constexpr int kMaxFields = 100;
    static constexpr int kFirstHrField = 6; // 0-based
    static constexpr const WCHAR* kFileName = u"const1.txt";

    CConstellations() = default;
    ~CConstellations() = default;
    CConstellations(const CConstellations&) = delete;
    CConstellations& operator=(const CConstellations&) = delete;

    // What loading and drawing use; none is owned, all must outlive the
    // figures' use. The canvas and the frame may be null for a model that is
    // only loaded and asked.
    void Init(const CFigureStarLookup* stars, const CSkyProjection* projection, CFigureCanvas* canvas,
              CFigureFrame* frame);

    // Loads `dataFolder` + "\const1.txt" (a device path).
    void LoadFromFolder(const CString& dataFolder);
    // False, doing nothing, when figures are already loaded; otherwise reads
    // the file and returns true, also when it cannot be opened (then no
    // figure is loaded).
    bool Load(const WCHAR* path);

    // The next line of `file` into `line`, without its line end; false at
    // the end of the file. Real lines are a few hundred bytes: a longer one
    // keeps its first kMaxLineBytes and the rest is skipped, so no line can
    // fill the memory.
    static constexpr int kMaxLineBytes = 4096;
    static bool ReadLine(std::FILE* file, std::string& line);
    // One figure from an 8-bit line, into the next free slot.
    void ParseLine(const char* line);
    // Splits text at any separator; see CStarNames::Tokenize.
    static int Tokenize(const WCHAR* text, const WCHAR* separators, WCHAR* store, WCHAR** fields, int* count);

    // Every figure onto the canvas: lines between the stars above the
    // horizon and in front of the viewer, names when the frame's switch is on
    // and the label point is above the horizon.
    void Draw();

    // The full name of the first figure whose abbreviation matches the first
    // three characters of `abbreviation`; "" when none.
    CString GetName(const WCHAR* abbreviation) const;
    void GetFigures(CConstellationFigure** first, int* count);
    const CConstellationFigure& GetFigure(int i) const { return figures_[static_cast<std::size_t>(i)]; }
    CConstellationFigure& GetFigure(int i) { return figures_[static_cast<std::size_t>(i)]; }
    int GetCount() const { return count_; }

    // Every highlight cleared, then the frame's target marker.
    void ClearHighlight();

private:
    Vec3 ToVector(double ra, double dec) const;
    void DrawFigure(const CConstellationFigure& figure, bool showNames);
    // The screen point of `vector` (a catalogue direction, precessed to the
    // projection's moment) when it is in front of the viewer and above the
    // horizon.
    bool ProjectVisible(Vec3 vector, POINT* point) const;

    const CFigureStarLookup* stars_ = nullptr;
    const CSkyProjection* projection_ = nullptr;
    CFigureCanvas* canvas_ = nullptr;
    CFigureFrame* frame_ = nullptr;
    std::array<CConstellationFigure, kFigureSlots> figures_{};
    int count_ = 0;
};
