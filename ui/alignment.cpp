/*
 * Turns skin alignment text into codes by its position in a three-name table.
 */
#include "ui/alignment.h"

namespace {

int index_of(const String& text, const char16_t* const (&names)[3])
{
    for (int i = 0; i < 3; ++i) {
        if (text == names[i])
            return i;
    }
    // Index 1 is the centred name in both tables; "top" in lower case ends here.
    return 1;
}

} // namespace

int horizontal_alignment_from(const String& text)
{
    static const char16_t* const names[3] = {u"LEFT", u"CENTER", u"RIGHT"};
    return index_of(text, names);
}

int vertical_alignment_from(const String& text)
{
    static const char16_t* const names[3] = {u"TOP", u"VCENTER", u"BOTTOM"};
    return index_of(text, names);
}
