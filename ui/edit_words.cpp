/*
 * Finds caret positions by scanning UTF-16 units, with no state kept between calls. The moves and
 * word_at clamp their index first; character moves then step off the middle of a surrogate pair,
 * while word moves look only at spaces.
 */
#include "ui/edit_words.h"

#include "runtime/character_class.h"

#include <algorithm>

namespace {

int length_of(const String& text) { return static_cast<int>(text.size()); }

int clamp_index(const String& text, int index) { return std::clamp(index, 0, length_of(text)); }

// Whether there is a space at the index; past either end there is none.
bool space_at(const String& text, int index)
{
    return index >= 0 && index < length_of(text) && is_space(text[static_cast<std::size_t>(index)]);
}

bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

bool inside_character(const String& text, int index)
{
    return index > 0 && index < length_of(text) && is_high_surrogate(text[static_cast<std::size_t>(index - 1)]) &&
           is_low_surrogate(text[static_cast<std::size_t>(index)]);
}

int previous_character(const String& text, int index)
{
    const int i = std::max(clamp_index(text, index) - 1, 0);
    // With one plain unit and a pair, length 3, a step left from 3 lands on 2, inside the pair,
    // and goes on to 1.
    return inside_character(text, i) ? i - 1 : i;
}

int next_character(const String& text, int index)
{
    const int i = std::min(clamp_index(text, index) + 1, length_of(text));
    return inside_character(text, i) ? i + 1 : i;
}

int word_left(const String& text, int caret)
{
    int i = std::max(clamp_index(text, caret) - 1, 0);
    if (i == 0) // the start, even before a leading space: never a step right
        return 0;
    // In "ab cd", caret 5 stops at the space at 2 and returns 3; caret 3 first skips that space
    // and returns 0.
    while (space_at(text, i) && i > 0)
        --i;
    while (!space_at(text, i) && i > 0)
        --i;
    return space_at(text, i) ? i + 1 : i;
}

int word_right(const String& text, int caret)
{
    const int length = length_of(text);
    int i = std::min(clamp_index(text, caret) + 1, length);
    // From 0 in "ab  cd" this loop stops at 2 and the next at 4.
    while (i < length && !space_at(text, i))
        ++i;
    while (i < length && space_at(text, i))
        ++i;
    return i;
}

WordSpan word_at(const String& text, int index)
{
    const int length = length_of(text);
    WordSpan span;
    span.start = span.end = clamp_index(text, index);
    while (span.end < length && !space_at(text, span.end))
        ++span.end;
    while (span.end < length && space_at(text, span.end))
        ++span.end;
    while (span.start > 0 && space_at(text, span.start))
        --span.start;
    while (span.start > 0 && !space_at(text, span.start))
        --span.start;
    // The scan left stopped on the space before the word, not on its first unit.
    if (space_at(text, span.start))
        ++span.start;
    return span;
}
