/*
 * Splits a range of characters into words and lines. The templates word and line find the end of
 * the piece, hand the piece to from_text and return where to go on; the public functions are their
 * instances for each pairing of widths. To read successive words, call skip_blanks before each
 * read_word, since read_word stops at a blank without passing it.
 */
#include "runtime/text_readers.h"

#include "runtime/character_class.h"
#include "runtime/text_conversion.h"

namespace {

template <class Char>
const Char* first_blank(const Char* first, const Char* last)
{
    while (first != last && !is_space(*first))
        ++first;
    return first;
}

template <class Char>
bool is_line_break(Char c)
{
    return c == Char('\r') || c == Char('\n');
}

template <class Char>
const Char* first_line_break(const Char* first, const Char* last)
{
    while (first != last && !is_line_break(*first))
        ++first;
    return first;
}

// The position after the line end at `end`: two characters for CR LF and
// LF CR, one for any other.
template <class Char>
const Char* after_line_end(const Char* end, const Char* last)
{
    // With no line end left there is nothing to step over.
    if (end == last)
        return last;
    const Char* next = end + 1;
    // Only two different break characters form a pair. "a\n\nb" therefore holds the lines "a", ""
    // and "b", while "a\r\nb" holds just "a" and "b".
    if (next != last && is_line_break(*next) && *next != *end)
        return next + 1;
    return next;
}

// The position returned depends on the scan alone. If the conversion fails, out keeps its former
// content and reading still moves on past the word.
template <class Out, class Char>
const Char* word(Out& out, const Char* first, const Char* last)
{
    const Char* end = first_blank(first, last);
    from_text(out, first, end);
    return end;
}

template <class Out, class Char>
const Char* line(Out& out, const Char* first, const Char* last)
{
    const Char* end = first_line_break(first, last);
    from_text(out, first, end);
    return after_line_end(end, last);
}

} // namespace

// Uses the same is_space test as first_blank, so a word read from the position returned here is
// empty only at last.
const char16_t* skip_blanks(const char16_t* first, const char16_t* last)
{
    while (first != last && is_space(*first))
        ++first;
    return first;
}

const char* skip_blanks(const char* first, const char* last)
{
    while (first != last && is_space(*first))
        ++first;
    return first;
}

const char16_t* read_word(String& out, const char16_t* first, const char16_t* last) { return word(out, first, last); }

const char* read_word(String& out, const char* first, const char* last) { return word(out, first, last); }

const char16_t* read_word(NarrowString& out, const char16_t* first, const char16_t* last)
{
    return word(out, first, last);
}

const char* read_word(NarrowString& out, const char* first, const char* last) { return word(out, first, last); }

const char16_t* read_line(String& out, const char16_t* first, const char16_t* last) { return line(out, first, last); }

const char* read_line(String& out, const char* first, const char* last) { return line(out, first, last); }

const char16_t* read_line(NarrowString& out, const char16_t* first, const char16_t* last)
{
    return line(out, first, last);
}

const char* read_line(NarrowString& out, const char* first, const char* last) { return line(out, first, last); }
