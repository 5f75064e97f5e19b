// Cutting a line of text to a box width with the ellipsis character, for
// any measure of text widths.
//
// A text as wide as the box or wider is cut. Widths grow with the text, so
// the cut is found by halving.
#pragma once

#include "runtime/text_types.h"

#include <functional>

inline constexpr char16_t ellipsis_character = u'\u2026';

using TextWidth = std::function<int(WideText)>;

// The character followed by the text.
String prepend_char(char16_t character, const String& text);

// The text when it fits; else its longest start that fits with "…" after
// it strictly inside the box, then "…" (just "…" when no start fits).
String ellipsis_at_end(WideText text, int box_width, const TextWidth& width);

// The text when it fits; else "…" and an end of the text one unit longer
// than the longest end that fits beside twice the ellipsis's width: the
// drawing clips the unit too many. Just "…" when no end fits.
String ellipsis_at_start(WideText text, int box_width, const TextWidth& width);
