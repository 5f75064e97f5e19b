// One constellation stick figure: its abbreviation and full name, the point
// where its name is written, and its stars by HR number with a unit vector
// each, joined by lines in list order. Places and vectors are the
// catalogue's (equator and equinox J2000.0).
#pragma once

#include "platform/base/types.h"
#include "platform/framework/cstring.h"
#include "sky/vec3.h"

#include <vector>

class CConstellationFigure {
public:
    // Both lists reserve room for this many entries at a time.
    static constexpr int kListGrowth = 10;

    // Both lists emptied.
    void ClearLists();
    // An HR number below 1 lifts the pen; `vector` is the star's unit vector,
    // or the zero vector for a star the catalogue does not hold.
    void AddEntry(int hr, Vec3 vector);

    int GetEntryCount() const { return entryCount; }
    int GetHr(int i) const { return hrList[static_cast<std::size_t>(i)]; }
    Vec3 GetVector(int i) const { return vectors[static_cast<std::size_t>(i)]; }
    // Whether entry i lifts the pen: a pen-up marker, or a star that is not
    // in the catalogue (its zero vector has no place on the sky).
    bool IsPenUp(int i) const;

    WCHAR abbreviation[4] = {};
    CString name;
    double labelRa = 0.0;  // radians
    double labelDec = 0.0; // radians
    Vec3 labelVector{0.0, 0.0, 0.0};
    int highlighted = 0;
    std::vector<int> hrList;
    std::vector<Vec3> vectors;
    int entryCount = 0;
};
