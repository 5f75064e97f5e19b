// A region: a set of pixels kept as disjoint rectangles. Device contexts
// clip with it; the windowing layer builds a window's visible region from
// it (the window less its children and the windows above).
#pragma once

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/gdi_clip.h"
#include "platform/gdi/gdi_types.h"

#include <vector>

namespace platform::gdi {

class RectangleSet {
public:
    RectangleSet() = default;
    explicit RectangleSet(const RECT& rect) { add_disjoint(rect); }

    const std::vector<RECT>& rectangles() const { return rectangles_; }
    bool empty() const { return rectangles_.empty(); }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int complexity() const;
    RECT bounds() const;
    bool contains(int x, int y) const;

    void intersect(const RECT& rect);
    void intersect(const RectangleSet& other);
    void subtract(const RECT& rect);
    void subtract(const RectangleSet& other);
    void unite(const RECT& rect);
    void unite(const RectangleSet& other);
    void exclusive_or(const RectangleSet& other);
    void offset(int dx, int dy);

private:
    void add_disjoint(const RECT& rect);

    std::vector<RECT> rectangles_;
};

class Region final : public GdiObject {
public:
    explicit Region(const RectangleSet& set) : GdiObject(ObjectKind::Region), set_(set) {}

    RectangleSet& set() { return set_; }
    const RectangleSet& set() const { return set_; }

private:
    RectangleSet set_;
};

} // namespace platform::gdi
