// Character classes and case mapping of UTF-16 units, from our own rules:
// the host's locale never enters.
#include "platform/base/wide_string.h"

namespace {

// The run from U+2000 stops at U+200A, so the zero-width space U+200B does not count as a space.
bool is_space_unit(WCHAR c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool is_control_unit(WCHAR c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Upper- and lower-case pairs outside ASCII: Latin-1, Latin Extended-A,
// Greek and Cyrillic, the letters of the device's Western and Eastern
// European text.
WCHAR upper_of(WCHAR c)
{
    if (c >= u'a' && c <= u'z')
        return static_cast<WCHAR>(c - 0x20);
    if (c < 0xB5)
        return c;
    // The micro sign's capital is the Greek one, and the mapping goes one way: lower_of turns
    // U+039C into U+03BC, not back into U+00B5.
    if (c == 0xB5)
        return 0x039C;
    // U+00F7 is the division sign, sitting among the letters; lower_of leaves out U+00D7 for the
    // same reason.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<WCHAR>(c - 0x20);
    if (c == 0xFF)
        return 0x0178;
    // The two cases are neighbours here, so parity tells them apart; the exceptions must be
    // settled before the parity tests.
    if (c >= 0x0100 && c <= 0x017F) {
        if (c == 0x0131)
            return u'I';
        if (c == 0x017F)
            return u'S';
        // In these two runs the capitals are odd: U+013A gives U+0139. Elsewhere in the block they
        // are even: U+0101 gives U+0100.
        if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E))
            return (c & 1) == 0 ? static_cast<WCHAR>(c - 1) : c;
        // U+0149 has no single-unit capital; being odd, it would otherwise turn into U+0148.
        if (c == 0x0138 || c == 0x0149)
            return c;
        return (c & 1) == 1 ? static_cast<WCHAR>(c - 1) : c;
    }
    // The final sigma U+03C2 is held back because subtracting 0x20 would give the unassigned
    // U+03A2; it shares the capital U+03A3 with U+03C3.
    if (c >= 0x03B1 && c <= 0x03CB && c != 0x03C2)
        return static_cast<WCHAR>(c - 0x20);
    if (c == 0x03C2)
        return 0x03A3;
    if (c == 0x03AC)
        return 0x0386;
    if (c >= 0x03AD && c <= 0x03AF)
        return static_cast<WCHAR>(c - 0x25);
    if (c == 0x03CC)
        return 0x038C;
    if (c == 0x03CD || c == 0x03CE)
        return static_cast<WCHAR>(c - 0x3F);
    if (c >= 0x0430 && c <= 0x044F)
        return static_cast<WCHAR>(c - 0x20);
    if (c >= 0x0450 && c <= 0x045F)
        return static_cast<WCHAR>(c - 0x50);
    return c;
}

WCHAR lower_of(WCHAR c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<WCHAR>(c + 0x20);
    if (c < 0xC0)
        return c;
    if (c <= 0xDE && c != 0xD7)
        return static_cast<WCHAR>(c + 0x20);
    if (c == 0x0178)
        return 0xFF;
    if (c >= 0x0100 && c <= 0x017F) {
        if (c == 0x0130)
            return u'i';
        if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E))
            return (c & 1) == 1 ? static_cast<WCHAR>(c + 1) : c;
        // U+0138 is even but has no partner; without this test it would become U+0139, a different
        // letter.
        if (c == 0x0131 || c == 0x0138 || c == 0x0149 || c == 0x017F)
            return c;
        return (c & 1) == 0 ? static_cast<WCHAR>(c + 1) : c;
    }
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2)
        return static_cast<WCHAR>(c + 0x20);
    if (c == 0x0386)
        return 0x03AC;
    if (c >= 0x0388 && c <= 0x038A)
        return static_cast<WCHAR>(c + 0x25);
    if (c == 0x038C)
        return 0x03CC;
    if (c == 0x038E || c == 0x038F)
        return static_cast<WCHAR>(c + 0x3F);
    if (c >= 0x0410 && c <= 0x042F)
        return static_cast<WCHAR>(c + 0x20);
    if (c >= 0x0400 && c <= 0x040F)
        return static_cast<WCHAR>(c + 0x50);
    return c;
}

// A unit is a letter when either mapping changes it, so a range added to upper_of or lower_of
// widens this test too. The letters without a mapping are named one by one.
bool is_letter_unit(WCHAR c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    if (c == 0xAA || c == 0xBA || c == 0xDF || c == 0x0138 || c == 0x0149)
        return true;
    return upper_of(c) != c || lower_of(c) != c;
}

bool is_punctuation_unit(WCHAR c)
{
    if (c < 0x80)
        return c > 0x20 && c < 0x7F && !(c >= u'0' && c <= u'9') && !is_letter_unit(c);
    if (c >= 0xA1 && c <= 0xBF)
        return c != 0xAA && c != 0xBA && c != 0xB5;
    return c == 0xD7 || c == 0xF7 || (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) ||
           (c >= 0x20A0 && c <= 0x20CF) || c == 0x2122;
}

} // namespace

// Returns the matching class bits as a mask, so a caller can test the result against zero but not
// against 1.
int iswctype(WCHAR c, int classes)
{
    int found = 0;
    if (is_letter_unit(c)) {
        found |= 0x0100;
        // The mappings decide the case. U+00DF has no capital here and is named; U+00AA and U+0138
        // get the letter bit alone.
        if (lower_of(c) != c)
            found |= _UPPER;
        else if (upper_of(c) != c || c == 0xDF)
            found |= _LOWER;
    }
    if (c >= u'0' && c <= u'9')
        found |= _DIGIT;
    if (is_space_unit(c))
        found |= _SPACE;
    if (is_punctuation_unit(c))
        found |= _PUNCT;
    if (is_control_unit(c))
        found |= _CONTROL;
    if (c == u' ' || c == u'\t' || c == 0xA0)
        found |= _BLANK;
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'))
        found |= _HEX;
    return found & classes;
}

int iswalpha(WCHAR c) { return iswctype(c, _ALPHA); }
int iswupper(WCHAR c) { return iswctype(c, _UPPER); }
int iswlower(WCHAR c) { return iswctype(c, _LOWER); }
int iswdigit(WCHAR c) { return iswctype(c, _DIGIT); }
int iswxdigit(WCHAR c) { return iswctype(c, _HEX); }
int iswspace(WCHAR c) { return iswctype(c, _SPACE); }
int iswpunct(WCHAR c) { return iswctype(c, _PUNCT); }
int iswalnum(WCHAR c) { return iswctype(c, _ALPHA | _DIGIT); }
int iswcntrl(WCHAR c) { return iswctype(c, _CONTROL); }
int iswprint(WCHAR c) { return !is_control_unit(c) && !(c >= 0xD800 && c <= 0xDFFF); }
WCHAR towupper(WCHAR c) { return upper_of(c); }
WCHAR towlower(WCHAR c) { return lower_of(c); }

int _isctype(int c, int classes)
{
    // Negative values and those above 0x7F have no class; the test must precede the cast, which
    // would turn -1 into 0xFFFF.
    if (c < 0 || c > 0x7F)
        return 0;
    return iswctype(static_cast<WCHAR>(c), classes);
}
