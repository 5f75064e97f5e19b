/*
 * Shortens text to a box by bisecting on the number of units kept, calling the caller's width
 * function at each probe. Both cutters first return text that already fits, then give find_cut a
 * lambda for the piece, a prefix or a suffix, and a width to reserve. The end cutter takes the
 * lower bound of the result and the start cutter the upper.
 */
#include "skin/ellipsis.h"

namespace {

// Halves [lo, hi] of lengths until the boundary between lengths that fit
// (measure + reserve < box) and those that do not; the last lo and hi.
struct Cut {
    std::size_t lo;
    std::size_t hi;
};

template <typename Piece>
Cut find_cut(std::size_t length, int reserve, int box_width, const TextWidth& width, Piece piece)
{
    // With five units of width 10, reserve 10 and box 40, the probes are 2 (30, fits), 3 (40, too
    // wide) and 2 again, giving {2, 3}.
    std::size_t lo = 0;
    std::size_t hi = length;
    for (;;) {
        const std::size_t mid = (lo + hi) / 2;
        if (width(piece(mid)) + reserve >= box_width) {
            // Reached only when not even the empty piece fits: hi has come down to 0, so both
            // bounds are 0.
            if (mid == hi)
                break;
            hi = mid;
        } else {
            if (mid == lo)
                break;
            lo = mid;
        }
    }
    return Cut{lo, hi};
}

bool fits(WideText text, int box_width, const TextWidth& width) { return text.empty() || width(text) < box_width; }

} // namespace

String prepend_char(char16_t character, const String& text)
{
    String result(1, character);
    result += text;
    return result;
}

String ellipsis_at_end(WideText text, int box_width, const TextWidth& width)
{
    if (fits(text, box_width, width))
        return String(text);
    const int ellipsis_width = width(WideText(&ellipsis_character, 1));
    const Cut cut =
        find_cut(text.size(), ellipsis_width, box_width, width, [text](std::size_t n) { return text.substr(0, n); });
    String result(text.substr(0, cut.lo));
    result += ellipsis_character;
    return result;
}

String ellipsis_at_start(WideText text, int box_width, const TextWidth& width)
{
    if (fits(text, box_width, width))
        return String(text);
    const int ellipsis_width = width(WideText(&ellipsis_character, 1));
    const Cut cut = find_cut(text.size(), 2 * ellipsis_width, box_width, width,
                             [text](std::size_t n) { return text.substr(text.size() - n); });
    return prepend_char(ellipsis_character, String(text.substr(text.size() - cut.hi)));
}
