/*
 * Builds an array from HR number to table row once, in the constructor, so lookups need no search;
 * FindStar moves the shared table's cursor to fetch the position.
 */
#include "sky/star_hr_index.h"

#include "platform/base/wide_string.h"

CStarHrIndex::CStarHrIndex(CStarTable* table) : table_(table), index_(kHrLimit, -1)
{
    if (table_ == nullptr)
        return;
    for (int i = 0; i < table_->GetCount(); ++i) {
        table_->SetCursor(i);
        const int hr = _wtoi(table_->GetHr());
        if (hr > 0 && hr < kHrLimit && index_[static_cast<std::size_t>(hr)] < 0)
            index_[static_cast<std::size_t>(hr)] = i;
    }
}

int CStarHrIndex::IndexOf(int hr) const
{
    if (hr < 1 || hr >= kHrLimit)
        return -1;
    return index_[static_cast<std::size_t>(hr)];
}

bool CStarHrIndex::FindStar(int hr, double* ra, double* dec) const
{
    const int i = IndexOf(hr);
    // With a null table each entry stays -1, so table_ is not used below.
    if (i < 0)
        return false;
    table_->SetCursor(i);
    double v = 0.0;
    table_->GetCoords(&v, ra, dec);
    return true;
}
