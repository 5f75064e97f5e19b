// Stars of a table found by HR number (1 to 9999), for the constellation
// figures where no sky layer keeps such an index: the figure tool and the
// sky model's own tests.
#pragma once

#include "sky/constellation_links.h"
#include "sky/star_table.h"

#include <vector>

class CStarHrIndex final : public CFigureStarLookup {
public:
    static constexpr int kHrLimit = 10000;

    // Indexes the stars of `table` by the HR text of each; the table must
    // outlive the index. Where two stars share a number the first is kept.
    explicit CStarHrIndex(CStarTable* table);

    // The table index of the star with this HR number, -1 when none.
    int IndexOf(int hr) const;
    bool FindStar(int hr, double* ra, double* dec) const override;

private:
    CStarTable* table_;
    std::vector<int> index_;
};
