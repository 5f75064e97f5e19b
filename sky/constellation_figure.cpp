/*
 * Keeps a figure's HR numbers and star vectors as two parallel lists, with entryCount following
 * their common size.
 */
#include "sky/constellation_figure.h"

namespace {

template <typename T>
void GrowByStep(std::vector<T>& list)
{
    if (list.size() == list.capacity())
        list.reserve(list.capacity() + CConstellationFigure::kListGrowth);
}

} // namespace

void CConstellationFigure::ClearLists()
{
    hrList.clear();
    vectors.clear();
    entryCount = 0;
}

void CConstellationFigure::AddEntry(int hr, Vec3 vector)
{
    GrowByStep(hrList);
    GrowByStep(vectors);
    hrList.push_back(hr);
    vectors.push_back(vector);
    entryCount = static_cast<int>(hrList.size());
}

// The exact comparison with 0.0 works because a missing star is stored as literal zeros, not as a
// computed value.
bool CConstellationFigure::IsPenUp(int i) const { return GetHr(i) < 1 || Vec3LengthSquared(GetVector(i)) == 0.0; }
